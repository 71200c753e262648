/*
 * Serves the printing of duplicatas from unprinted installments. parcelasNaoImpressas lists them
 * and linhaParcela formats each as a fixed-width list row. For each installment chosen,
 * dadosDaParcela builds the form's data with the company and drawee. After printing,
 * marcarImpressas stamps every printed installment with its duplicata number and the working date
 * in one write, and reports those another workstation had already stamped.
 */
#include "receivables/duplicatas/ParcelasDuplicata.h"

#include "common/format/BrDate.h"
#include "common/sql/LerLinha.h"
#include "common/sql/NullValues.h"
#include "common/sql/ChaveTransacao.h"
#include "common/sql/UnidadeTrabalho.h"
#include "platform/db/Database.h"

namespace tarvelune::duplicatas {

namespace {

QString coluna(const QString& texto, int largura)
{
    // Cuts, then pads with spaces, so each column has exactly the given width. For example,
    // ("ABC", 5) gives "ABC  " and ("ABCDEFG", 5) gives "ABCDE".
    return texto.left(largura).leftJustified(largura, QLatin1Char(' '));
}

// Installments replaced by a unified duplicata are printed no more.
constexpr int kSituacaoUnificada = 12;

} // namespace

QString numeroDuplicata(const QString& numeroNota, int parcela)
{
    // The note number is trimmed and the installment is not padded: (" 000045", 3) gives
    // "000045-3" and (" 000045", 12) gives "000045-12".
    return numeroNota.trimmed() + QLatin1Char('-') + QString::number(parcela);
}

Lido<QList<ParcelaDuplicata>> parcelasNaoImpressas(Database& banco, qint64 unidade)
{
    // The inner joins leave out installments without a transaction, person or note. A null
    // situation or cancelled flag counts as 0, so such rows are kept unless they are unified.
    // LancamentoID breaks ties between rows with the same client and due date.
    return lerLinhas<ParcelaDuplicata>(
        banco,
        SqlStatement(QStringLiteral("SELECT c.LancamentoID, d.NumeroNota, b.Nome, c.DataVencimento, c.NumeroParcela, "
                                    "c.ValorOriginal FROM Lancamento c INNER JOIN Transacao a ON a.TransacaoID = c.TransacaoID "
                                    "INNER JOIN Pessoa b ON b.PessoaID = c.PessoaID "
                                    "INNER JOIN NotaFiscal d ON d.NotaFiscalID = c.NotaFiscalID "
                                    "WHERE c.DataImpressao IS NULL AND c.TipoLancamentoID = 1 AND a.UnidadeOperacionalID = ? "
                                    "AND COALESCE(d.Cancelado, 0) = 0 AND COALESCE(c.SituacaoID, 0) <> ? "
                                    "ORDER BY b.Nome, c.DataVencimento, c.LancamentoID"),
                     {unidade, kSituacaoUnificada}),
        [](const Rows& r) {
            return ParcelaDuplicata{gfNuloInteiro(r.value(QStringLiteral("LancamentoID"))),
                                    gfNuloTexto(r.value(QStringLiteral("NumeroNota"))).trimmed(),
                                    gfNuloTexto(r.value(QStringLiteral("Nome"))).trimmed(),
                                    gfNuloData(r.value(QStringLiteral("DataVencimento"))),
                                    static_cast<int>(gfNuloInteiro(r.value(QStringLiteral("NumeroParcela")))),
                                    Dinheiro::deVariant(r.value(QStringLiteral("ValorOriginal")))};
        });
}

QString linhaParcela(const ParcelaDuplicata& p)
{
    // The widths add up to 105 characters. The value is right-aligned in 18 and then padded to 30,
    // so for example "1.234,56" gets 10 leading and 12 trailing spaces.
    return coluna(p.numeroNota, 12) + coluna(p.cliente, 43) + coluna(formatDataBr(p.vencimento), 16)
           + coluna(QString::number(p.parcela), 4) + coluna(p.valor.formatar().rightJustified(18, QLatin1Char(' ')), 30);
}

Lido<std::optional<DadosDuplicata>> dadosDaParcela(Database& banco, qint64 lancamentoId, qint64 unidade,
                                                   const QDate& dataTrabalho)
{
    using Leitura = Lido<std::optional<DadosDuplicata>>;
    // Carries the drawee's PessoaID beside the form data, since DadosDuplicata has no field for it
    // and the drawee is read afterwards.
    struct Linha {
        qint64 pessoa = 0;
        DadosDuplicata dados;
    };
    // The LEFT JOINs still yield a form for an installment without a note or transaction. The note
    // fields then come out as whatever the gfNulo helpers give for null.
    const auto lida = lerLinha(
        banco,
        SqlStatement(QStringLiteral("SELECT c.PessoaID, c.NumeroParcela, c.ValorOriginal, c.DataVencimento, d.NumeroNota, "
                                    "d.DataEmissao, a.ValorTotalTransacao FROM Lancamento c "
                                    "LEFT JOIN Transacao a ON a.TransacaoID = c.TransacaoID "
                                    "LEFT JOIN NotaFiscal d ON d.NotaFiscalID = c.NotaFiscalID WHERE c.LancamentoID = ?"),
                     {lancamentoId}),
        [&](Rows& r) {
            Linha l;
            l.pessoa = gfNuloInteiro(r.value(QStringLiteral("PessoaID")));
            DadosDuplicata& d = l.dados;
            // The issue date is the working date passed in, not any date stored on the entry.
            d.dataEmissao = dataTrabalho;
            d.parcela = static_cast<int>(gfNuloInteiro(r.value(QStringLiteral("NumeroParcela"))));
            d.valor = Dinheiro::deVariant(r.value(QStringLiteral("ValorOriginal")));
            d.vencimento = gfNuloData(r.value(QStringLiteral("DataVencimento")));
            d.numeroNota = gfNuloTexto(r.value(QStringLiteral("NumeroNota"))).trimmed();
            // The number is rebuilt from the note and installment, the same way marcarImpressas
            // writes it, so paper and record match.
            d.numero = numeroDuplicata(d.numeroNota, d.parcela);
            d.dataNota = gfNuloData(r.value(QStringLiteral("DataEmissao")));
            d.valorNota = Dinheiro::deVariant(r.value(QStringLiteral("ValorTotalTransacao")));
            return l;
        });
    // A read error becomes a failure. A missing installment becomes an empty optional instead.
    if (!lida)
        return Leitura::falha(lida.erro());
    if (!lida->has_value())
        return std::optional<DadosDuplicata>();
    DadosDuplicata dados = (*lida)->dados;
    // The unit identifier is looked up as a PessoaID to find the issuing company.
    const auto empresa = lerPessoaDuplicata(banco, unidade);
    if (!empresa)
        return Leitura::falha(empresa.erro());
    const auto sacado = lerPessoaDuplicata(banco, (*lida)->pessoa);
    if (!sacado)
        return Leitura::falha(sacado.erro());
    // Either party may be empty when no person was found; textosDuplicata then leaves its lines
    // blank.
    dados.empresa = *empresa;
    dados.sacado = *sacado;
    return std::optional<DadosDuplicata>(dados);
}

MarcacaoImpressao marcarImpressas(const ContextoOperacao& contexto, const QList<qint64>& lancamentos)
{
    MarcacaoImpressao marcacao;
    marcacao.resultado = gravarDocumento(contexto, [&](Escrita& escrita) {
        marcacao.jaImpressas.clear(); // a document that runs again starts over
        QStringList chaves;
        // The keys reserved are the installment identifiers as text, one for each, reserved before
        // any of them is read.
        for (const qint64 id : lancamentos)
            chaves << QString::number(id);
        // Two workstations marking one installment take turns; the second sees the first's mark.
        if (Resultado r = escrita.reservarChave(QStringLiteral("LancamentoDuplicata"), chaves); !r.ok())
            return r;
        // The installments' transactions are reserved as well, before the reads below, so the
        // reads see state the other writers have finished with.
        if (Resultado r = reservarTransacoesDasParcelas(escrita, lancamentos); !r.ok())
            return r;
        for (const qint64 id : lancamentos) {
            Rows r = escrita.banco().query(SqlStatement(
                QStringLiteral("SELECT c.DataImpressao, c.NumeroDocumento, c.NumeroParcela, d.NumeroNota FROM Lancamento c "
                               "LEFT JOIN NotaFiscal d ON d.NotaFiscalID = c.NotaFiscalID WHERE c.LancamentoID = ?"),
                {id}));
            if (!r.ok())
                return Resultado::falhaGravacao(r.error());
            // One vanished installment refuses the whole write, so none of the batch is marked.
            if (!r.next())
                return Resultado::recusado(QString(), kRegistroRemovido);
            // An installment already stamped keeps its stored number and date. Only its number is
            // reported.
            if (!r.value(QStringLiteral("DataImpressao")).isNull()) {
                marcacao.jaImpressas << gfNuloTexto(r.value(QStringLiteral("NumeroDocumento"))).trimmed();
                continue;
            }
            const QString numero =
                numeroDuplicata(gfNuloTexto(r.value(QStringLiteral("NumeroNota"))),
                                static_cast<int>(gfNuloInteiro(r.value(QStringLiteral("NumeroParcela")))));
            // The DataImpressao IS NULL condition repeats the check above in the UPDATE itself, so
            // an existing stamp is not overwritten.
            if (Resultado feito = escrita.alterar(SqlStatement(
                    QStringLiteral("UPDATE Lancamento SET NumeroDocumento = ?, DataImpressao = ? "
                                   "WHERE LancamentoID = ? AND DataImpressao IS NULL"),
                    {numero, contexto.data, id}));
                !feito.ok())
                return feito;
        }
        return Resultado::sucesso();
    });
    // resultado holds the write's outcome. jaImpressas holds what the last run of the document
    // collected.
    return marcacao;
}

} // namespace tarvelune::duplicatas
