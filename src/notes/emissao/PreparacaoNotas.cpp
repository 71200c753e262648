/*
 * Builds a print run from the chosen transactions. The unit's emission settings and number picture
 * are read once. Each choice then gets a number in its series, its layout, details and transaction
 * are read, its content is assembled and written to this workstation's work rows, and it is laid
 * out as a sheet. The first failed read or write returns that error, and the sheets built so far
 * are dropped. The numbers are not recorded here; registrarNotas checks them again when the run is
 * confirmed.
 */
#include "notes/emissao/PreparacaoNotas.h"

#include "notes/emissao/ConteudoNota.h"
#include "notes/layout/DetalhesNota.h"
#include "notes/layout/LayoutNota.h"
#include "notes/numeracao/NumeracaoNota.h"
#include "transactions/sales/LeituraTransacao.h"

#include <QHash>

namespace tarvelune::notas {

Lido<LoteNotas> prepararNotas(const ContextoOperacao& contexto, const QString& numeroHD,
                              const QList<EscolhaNota>& escolhas, qint64 primeiroNumero, const SaidaNotas& saida)
{
    using LidoLote = Lido<LoteNotas>;
    Database& banco = contexto.conexao();
    const Lido<ConfiguracaoEmissao> configuracao = lerConfiguracaoEmissao(banco, contexto);
    if (!configuracao)
        return LidoLote::falha(configuracao.erro());
    const Lido<QString> formatacao = formatacaoNumeroNota(banco, contexto.unidade);
    if (!formatacao)
        return LidoLote::falha(formatacao.erro());
    // These are the run-wide values that every sheet's layout shares: the exit date and time
    // typed, and the company's discount and retention flags.
    DadosImpressao dados;
    dados.dataSaida = saida.data;
    dados.horaSaida = saida.hora;
    dados.imprimirDescontoEspecial = configuracao->imprimirDescontoEspecial;
    dados.retencaoIss = configuracao->retencaoIss;
    dados.retencaoInss = configuracao->retencaoInss;
    dados.retencaoPis = configuracao->retencaoPis;
    dados.retencaoIrrf = configuracao->retencaoIrrf;

    LoteNotas lote;
    QHash<int, qint64> proximos; // by series
    for (const EscolhaNota& escolha : escolhas) {
        const int serie = serieDoTipo(escolha.tipoTransacao);
        // The first series met takes primeiroNumero, and each later new series asks once for its
        // next free number. For example, choices in series 1, 2, 1 with primeiroNumero 50 and 12
        // free in series 2 get 50, 12, 51.
        if (!proximos.contains(serie)) {
            if (proximos.isEmpty()) {
                proximos[serie] = primeiroNumero;
            } else {
                const Lido<qint64> proximo = proximoNumeroNota(banco, contexto.unidade, escolha.tipoTransacao);
                if (!proximo)
                    return LidoLote::falha(proximo.erro());
                proximos[serie] = *proximo;
            }
        }
        // The post-increment hands out the current number and leaves the next one for the series'
        // following note.
        const qint64 numero = proximos[serie]++;
        const int tipoNota = tipoNotaDaTransacao(configuracao->notaUnificada, escolha.tipoTransacao);
        // This is the complete layout, installment fields included, unlike lerLayout.
        const LeituraLayout layout = lerLayoutCompleto(banco, contexto.unidade, tipoNota);
        if (!layout.ok)
            return LidoLote::falha(layout.erro);
        const DetalhesNota detalhes = lerDetalhesNota(banco, contexto.unidade, tipoNota);
        // What the transaction holds, read before the note is made from it:
        // a change after this read, even one the note already shows, makes
        // its record refuse the run.
        const Lido<std::optional<transacoes::Transacao>> transacao = transacoes::lerTransacao(banco, escolha.transacao);
        if (!transacao)
            return LidoLote::falha(transacao.erro());
        NotaImpressa impressa{escolha.transacao, numero};
        // A transaction that is no longer found leaves the fingerprint and total empty;
        // registrarNotas then refuses it as no longer existing.
        if (transacao->has_value()) {
            impressa.impressao = (*transacao)->impressao;
            impressa.total = (*transacao)->cabecalho.totais.transacao;
        }
        const Lido<ConteudoNota> conteudo =
            montarConteudoNota(banco, contexto, *configuracao, escolha.transacao, tipoNota,
                               formatarNumeroNota(numero, *formatacao));
        if (!conteudo)
            return LidoLote::falha(conteudo.erro());
        // Work rows of this workstation only: whoever may open the window writes them.
        const Resultado trabalho =
            gravarTrabalhoNota(contexto.comPermissao(PermissaoTela::Gravacao), numeroHD, *conteudo);
        if (!trabalho.ok())
            return LidoLote::falha(trabalho.detalhe.isEmpty() ? trabalho.mensagem : trabalho.detalhe);
        lote.folhas << disporNota(*conteudo, layout.linhas, detalhes, dados);
        lote.notas << impressa;
    }
    return lote;
}

} // namespace tarvelune::notas
