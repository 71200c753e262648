/*
 * Builds and writes a new receivable duplicata. In unified mode it replaces a client's selected
 * open duplicatas and takes their summed value. In avulsa mode it carries a typed number and
 * value. duplicatasAbertas lists the candidates. prepararDuplicata checks the request, predicts
 * the entry's identifier and number and fills the form data for printing. After printing,
 * gravarDuplicata receives the same request and prepared duplicata and repeats every check inside
 * one write under reserved keys. It inserts the entry, preferring the predicted identifier, and
 * sets the replaced ones to unified. The printed value and number must still match what it finds,
 * or the write is refused.
 */
#include "receivables/duplicatas/Unificacao.h"

#include "common/sql/Comando.h"
#include "common/sql/LerLinha.h"
#include "common/sql/NullValues.h"
#include "common/sql/Statements.h"
#include "common/sql/UnidadeTrabalho.h"
#include "platform/db/Database.h"

namespace tarvelune::duplicatas {

namespace {

bool soDigitos(const QString& t)
{
    // Empty text is not all digits, so numeroNaLista returns it unchanged rather than padding it.
    if (t.isEmpty())
        return false;
    for (const QChar c : t)
        if (!c.isDigit())
            return false;
    return true;
}

// A replaced duplicata as it stands in the database.
struct Substituida {
    // LancamentoID, read back so the caller can tell which entries were found.
    qint64 id = 0;
    qint64 pessoa = 0;
    // SituacaoID, checked by conferirSubstituidas against the open, overdue, unified and paid
    // situations.
    int situacao = 0;
    QString numero;
    Dinheiro valor;
};

// Builds one placeholder per identifier with marcadores. Both callers reach it only after
// verificarPedido has refused an empty selection. Due-date order here becomes the order of the
// numbers printed under "Duplicatas Unificadas".
Lido<QList<Substituida>> lerSubstituidas(Database& banco, const QList<qint64>& ids)
{
    QVariantList valores;
    for (const qint64 id : ids)
        valores << id;
    return lerLinhas<Substituida>(
        banco,
        SqlStatement(QStringLiteral("SELECT LancamentoID, PessoaID, SituacaoID, NumeroDocumento, ValorOriginal "
                                    "FROM Lancamento WHERE LancamentoID IN (%1) ORDER BY DataVencimento, LancamentoID")
                         .arg(marcadores(ids.size())),
                     valores),
        [](const Rows& r) {
            return Substituida{gfNuloInteiro(r.value(QStringLiteral("LancamentoID"))),
                               gfNuloInteiro(r.value(QStringLiteral("PessoaID"))),
                               static_cast<int>(gfNuloInteiro(r.value(QStringLiteral("SituacaoID")))),
                               gfNuloTexto(r.value(QStringLiteral("NumeroDocumento"))).trimmed(),
                               Dinheiro::deVariant(r.value(QStringLiteral("ValorOriginal")))};
        });
}

// Every replaced duplicata is there, of the party and open.
Resultado conferirSubstituidas(const QList<Substituida>& lidas, const NovaDuplicata& nova)
{
    // The IN query returns each existing entry once. So a deleted entry, or an identifier selected
    // twice, gives fewer rows than selected, for example 3 selected, 1 deleted, 2 read, and the
    // request is refused.
    if (lidas.size() != nova.substituidas.size())
        return Resultado::recusado(QStringLiteral("lstLancamentos"), kRegistroRemovido);
    for (const Substituida& s : lidas) {
        // Messages name the duplicata as the list shows it, for example 45 as 00045.
        const QString numero = numeroNaLista(s.numero);
        if (s.pessoa != nova.pessoa)
            return Resultado::recusado(QStringLiteral("lstLancamentos"),
                                       QStringLiteral("A duplicata %1 não é do cliente escolhido.").arg(numero));
        // Unified and paid situations get their own messages first. Past them, only open or
        // overdue passes.
        if (s.situacao == kSituacaoUnificado)
            return Resultado::recusado(QStringLiteral("lstLancamentos"),
                                       QStringLiteral("A duplicata %1 já foi unificada.").arg(numero));
        if (s.situacao == kSituacaoBaixado)
            return Resultado::recusado(QStringLiteral("lstLancamentos"),
                                       QStringLiteral("A duplicata %1 já foi baixada.").arg(numero));
        if (s.situacao != kSituacaoAberto && s.situacao != kSituacaoAtrasado)
            return Resultado::recusado(QStringLiteral("lstLancamentos"),
                                       QStringLiteral("A duplicata %1 não está em aberto.").arg(numero));
    }
    return Resultado::sucesso();
}

Dinheiro somaSubstituidas(const QList<Substituida>& lidas)
{
    // Starts from a default Dinheiro, which is what an empty list returns.
    Dinheiro soma;
    for (const Substituida& s : lidas)
        soma += s.valor;
    return soma;
}

// Checks the fields in form order and reports only the first one missing. The returned control
// name tells the window where the problem is.
Resultado verificarPedido(const NovaDuplicata& nova)
{
    if (nova.centroCusto == 0)
        return Resultado::recusado(QStringLiteral("cmbCusto"), QStringLiteral("Informe o campo \"Centro de Custo\"."));
    if (!nova.emissao.isValid())
        return Resultado::recusado(QStringLiteral("txtDataEmissao"), QStringLiteral("Informe o campo \"Emissão\"."));
    if (!nova.vencimento.isValid())
        return Resultado::recusado(QStringLiteral("txtDataVencimento"), QStringLiteral("Informe o campo \"Vencimento\"."));
    if (nova.pessoa == 0)
        return Resultado::recusado(QStringLiteral("txtCliente"), QStringLiteral("Informe o campo \"CNPJ/CPF\"."));
    if (nova.modo == ModoDuplicata::Avulsa) {
        if (nova.numeroAvulsa.trimmed().isEmpty())
            return Resultado::recusado(QStringLiteral("txtNumeroDuplicata"),
                                       QStringLiteral("Informe o campo \"Nº Duplicata\"."));
        // Zero or a negative value is refused as if the field were empty.
        if (nova.valorAvulsa <= Dinheiro())
            return Resultado::recusado(QStringLiteral("txtValorDuplicata"),
                                       QStringLiteral("Informe o campo \"Valor Duplicata\"."));
    } else if (nova.substituidas.isEmpty()) {
        return Resultado::recusado(QStringLiteral("lstLancamentos"),
                                   QStringLiteral("Nenhuma duplicata foi selecionada na lista."));
    }
    return Resultado::sucesso();
}

} // namespace

QString numeroNaLista(const QString& numeroDocumento)
{
    const QString t = numeroDocumento.trimmed();
    // Pads only short all-digit numbers to five: "45" gives "00045". "12345", "000123" and "123-4"
    // stay as they are.
    return soDigitos(t) && t.size() < 5 ? t.rightJustified(5, QLatin1Char('0')) : t;
}

Lido<QList<DuplicataAberta>> duplicatasAbertas(Database& banco, qint64 pessoa, qint64 unidade)
{
    // Open candidates are situations 3 and 5 with a non-empty number, of type 1 and sense 1, in
    // this unit. They come in due-date order, with LancamentoID breaking ties.
    return lerLinhas<DuplicataAberta>(
        banco,
        SqlStatement(QStringLiteral("SELECT a.Nome, b.LancamentoID, b.NumeroDocumento, b.DataEmissao, b.DataVencimento, "
                                    "b.ValorOriginal FROM Pessoa a, Lancamento b WHERE a.PessoaID = b.PessoaID "
                                    "AND b.PessoaID = ? AND b.SituacaoID IN (3, 5) AND b.NumeroDocumento <> '' "
                                    "AND b.TipoLancamentoID = 1 AND b.SensoLancamentoID = 1 "
                                    "AND b.UnidadeOperacionalID = ? ORDER BY b.DataVencimento ASC, b.LancamentoID"),
                     {pessoa, unidade}),
        [](const Rows& r) {
            return DuplicataAberta{gfNuloInteiro(r.value(QStringLiteral("LancamentoID"))),
                                   gfNuloTexto(r.value(QStringLiteral("NumeroDocumento"))).trimmed(),
                                   gfNuloTexto(r.value(QStringLiteral("Nome"))).trimmed(),
                                   gfNuloData(r.value(QStringLiteral("DataEmissao"))),
                                   gfNuloData(r.value(QStringLiteral("DataVencimento"))),
                                   Dinheiro::deVariant(r.value(QStringLiteral("ValorOriginal")))};
        });
}

// Sum of the listed values, for display; an empty list gives a default Dinheiro.
Dinheiro somaDuplicatas(const QList<DuplicataAberta>& duplicatas)
{
    Dinheiro soma;
    for (const DuplicataAberta& d : duplicatas)
        soma += d.valor;
    return soma;
}

QString numeroDocumentoNovo(ModoDuplicata modo, qint64 lancamentoId, const QString& numeroAvulsa)
{
    // Unified: identifier 123 gives "00123- U". Avulsa: typed "45" gives "00045- A" and typed
    // "AB1" gives "AB1- A".
    const QString numero = modo == ModoDuplicata::Unificada ? numeroNaLista(QString::number(lancamentoId))
                                                            : numeroNaLista(numeroAvulsa);
    return numero + (modo == ModoDuplicata::Unificada ? QStringLiteral("- U") : QStringLiteral("- A"));
}

PreparoDuplicata prepararDuplicata(Database& banco, const NovaDuplicata& nova, qint64 unidade, const QDate& dataTrabalho)
{
    PreparoDuplicata preparo;
    // An incomplete request fails before anything is read from the database.
    if (Resultado r = verificarPedido(nova); !r.ok()) {
        preparo.resultado = r;
        return preparo;
    }
    DuplicataPreparada& p = preparo.duplicata;
    QStringList numeros;
    if (nova.modo == ModoDuplicata::Unificada) {
        // The replaced entries are read and checked now, and their sum becomes the printed value.
        // gravarDuplicata later compares that value with a fresh sum.
        const auto lidas = lerSubstituidas(banco, nova.substituidas);
        if (!lidas) {
            preparo.resultado = lidas.resultado();
            return preparo;
        }
        if (Resultado r = conferirSubstituidas(*lidas, nova); !r.ok()) {
            preparo.resultado = r;
            return preparo;
        }
        p.valor = somaSubstituidas(*lidas);
        for (const Substituida& s : *lidas)
            numeros << numeroNaLista(s.numero);
    } else {
        p.valor = nova.valorAvulsa;
    }
    // The predicted identifier is chaveExtrema's result plus one. It is only a prediction:
    // gravarDuplicata uses it only if it is still free.
    const Lido<qint64> maior = chaveExtrema(banco, QStringLiteral("Lancamento"), true);
    if (!maior) {
        preparo.resultado = maior.resultado();
        return preparo;
    }
    p.lancamentoId = *maior + 1;
    // In unified mode the printed number comes from the predicted identifier, so it matches the
    // entry when that identifier can be used.
    p.numeroDocumento = numeroDocumentoNovo(nova.modo, p.lancamentoId, nova.numeroAvulsa);

    const auto empresa = lerPessoaDuplicata(banco, unidade);
    const auto sacado = lerPessoaDuplicata(banco, nova.pessoa);
    // Both parties are read before checking. A failure of the company read is reported ahead of
    // the drawee's.
    if (!empresa || !sacado) {
        preparo.resultado = !empresa ? empresa.resultado() : sacado.resultado();
        return preparo;
    }
    // Names the predicted identifier in list form, 123 giving 00123, followed by the drawee's
    // name, or nothing when no drawee was found.
    p.descricao = QStringLiteral("Valor ref. a Duplicata n.º ") + numeroNaLista(QString::number(p.lancamentoId))
                  + QStringLiteral(" Unificada - ") + (sacado->has_value() ? (*sacado)->nome : QString());
    DadosDuplicata& d = p.dados;
    d.empresa = *empresa;
    d.sacado = *sacado;
    d.dataEmissao = nova.emissao;
    d.numero = p.numeroDocumento;
    d.valor = p.valor;
    d.parcela = 1;
    d.vencimento = nova.vencimento;
    // There is no note, so the note's date is the working date and its total is the duplicata's
    // own value.
    d.dataNota = dataTrabalho;
    d.valorNota = p.valor;
    // Avulsa mode has no replaced numbers, so this line stays empty on the form.
    if (!numeros.isEmpty())
        d.duplicatasUnificadas = QStringLiteral("Duplicatas Unificadas: ") + numeros.join(QStringLiteral("; "));
    // Success carries the predicted identifier.
    preparo.resultado = Resultado::sucesso(p.lancamentoId);
    return preparo;
}

Resultado gravarDuplicata(const ContextoOperacao& contexto, const NovaDuplicata& nova, const DuplicataPreparada& p)
{
    // The request and the replaced entries are checked again inside the write, because other
    // workstations may have changed them since printing.
    return gravarDocumento(contexto, [&](Escrita& escrita) {
        if (Resultado r = verificarPedido(nova); !r.ok())
            return r;
        QStringList chaves;
        // The keys are the replaced entries' identifiers; in avulsa mode the list usually holds
        // none.
        for (const qint64 id : nova.substituidas)
            chaves << QString::number(id);
        // Two workstations unifying one duplicata take turns; the second sees the first's work.
        if (Resultado r = escrita.reservarChave(QStringLiteral("LancamentoUnificado"), chaves); !r.ok())
            return r;
        if (nova.modo == ModoDuplicata::Unificada) {
            const auto lidas = lerSubstituidas(escrita.banco(), nova.substituidas);
            if (!lidas)
                return Resultado::falhaGravacao(lidas.erro());
            if (Resultado r = conferirSubstituidas(*lidas, nova); !r.ok())
                return r;
            // The printed value must equal a fresh sum. For example, a form printed for 300,00 is
            // refused if one of its duplicatas went from 100,00 to 150,00.
            if (somaSubstituidas(*lidas) != p.valor)
                return Resultado::recusado(QStringLiteral("lstLancamentos"),
                                           QStringLiteral("O valor de uma das duplicatas selecionadas foi alterado por "
                                                          "outra estação de trabalho. Imprima a duplicata novamente."));
        }
        // The paper carries the duplicata's number and the entry is written
        // with it, under the identifier predicted at print time while that
        // one is free, else the next free one: other entries written
        // meanwhile change nothing. Only a unified duplicata already written
        // with the same number (another workstation's, printed at the same
        // moment) stops it; an avulsa one carries the typed number, which
        // may repeat.
        if (nova.modo == ModoDuplicata::Unificada) {
            // The number is reserved before the existence check, so two writes of the same number
            // cannot both see it free.
            if (Resultado r = escrita.reservarChave(QStringLiteral("DuplicataUnificada"), {p.numeroDocumento}); !r.ok())
                return r;
            bool usado = false;
            if (Resultado r = escrita.existe(SqlStatement(QStringLiteral("SELECT LancamentoID FROM Lancamento WHERE "
                                                                         "NumeroDocumento = ?"),
                                                          {p.numeroDocumento}),
                                             usado);
                !r.ok())
                return r;
            if (usado)
                return Resultado::recusado(QStringLiteral("txtNumeroDuplicata"),
                                           QStringLiteral("O número %1 foi usado por outra estação de trabalho. "
                                                          "Imprima a duplicata novamente.")
                                               .arg(p.numeroDocumento));
        }
        // For example, predicted 124 while novoId gives 126: if 124 is still free it is used, so
        // the paper's number and identifier agree. If 124 was taken, 126 is used.
        qint64 id = escrita.novoId(QStringLiteral("Lancamento"));
        if (id != p.lancamentoId) {
            bool tomado = false;
            if (Resultado r = escrita.existe(SqlStatement(QStringLiteral("SELECT LancamentoID FROM Lancamento WHERE "
                                                                         "LancamentoID = ?"),
                                                          {p.lancamentoId}),
                                             tomado);
                !r.ok())
                return r;
            if (!tomado && p.lancamentoId > 0)
                id = p.lancamentoId;
        }
        Comando k = Comando::inserir(QStringLiteral("Lancamento"));
        k.valor("LancamentoID", id)
            .valor("UnidadeOperacionalID", contexto.unidade)
            .valor("CentroCustoID", nova.centroCusto)
            .valor("SituacaoID", nova.vencimento < contexto.data ? kSituacaoAtrasado : kSituacaoAberto)
            .valor("SensoLancamentoID", 1)
            .valor("TipoLancamentoID", 1)
            .valor("PessoaID", nova.pessoa)
            .valor("Descricao", p.descricao)
            .valor("NumeroDocumento", p.numeroDocumento)
            .valor("DataEmissao", nova.emissao)
            .valor("DataVencimento", nova.vencimento)
            .valor("ValorOriginal", p.valor.paraVariant())
            .valor("NumeroParcela", 1)
            .valor("UsuarioInclusao", idOuNulo(contexto.usuario))
            .valor("DataInclusao", contexto.data);
        // The new entry is inserted before the replaced ones are changed, so a failed insert
        // leaves them open.
        if (Resultado r = escrita.executar(k.sql()); !r.ok())
            return r;
        for (const qint64 substituida : nova.substituidas) {
            // The IN (3, 5) condition leaves any entry that is no longer open or overdue
            // unchanged.
            if (Resultado r = escrita.alterar(SqlStatement(
                    QStringLiteral("UPDATE Lancamento SET SituacaoID = ? WHERE LancamentoID = ? AND SituacaoID IN (3, 5)"),
                    {kSituacaoUnificado, substituida}));
                !r.ok())
                return r;
        }
        // The key returned is the identifier actually written, which can differ from the
        // prediction.
        return comChave(Resultado::sucesso(), id);
    });
}

} // namespace tarvelune::duplicatas
