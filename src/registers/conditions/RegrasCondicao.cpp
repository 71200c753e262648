/*
 * Holds the payment-condition rules that run without a window. verificarValores checks the fields
 * alone and returns the first refusal, naming its column. verificar adds the duplicate queries,
 * and gravar runs permission, read-only and value checks before its write. Inside that write,
 * gravar reserves a key, checks duplicates again, then updates or inserts. excluir refuses a
 * condition still named by sales, receivables or clients, and ler rebuilds a condition from its
 * row. In the table the entry and interest choices are a 0/1 flag plus an optional percentage, or
 * an "S"/"C" kind and a rate.
 */
#include "registers/conditions/RegrasCondicao.h"

#include "common/sql/NullValues.h"
#include "common/sql/Statements.h"
#include "common/sql/UnidadeTrabalho.h"
#include "platform/db/Database.h"

namespace tarvelune::condicoes {

// The checks run in a fixed order and stop at the first refusal, so the form points at a single
// field at a time.
Resultado RegrasCondicao::verificarValores(const CondicaoPagamento& c)
{
    // Checked after trimming: a description of blanks counts as empty, and the length limit
    // applies to the text without outer spaces.
    const QString descricao = c.descricao.trimmed();
    if (descricao.isEmpty())
        return Resultado::recusado(QStringLiteral("Descricao"), QStringLiteral("Informe o campo \"Descrição\"."));
    // The column holds 50 characters.
    if (descricao.size() > 50)
        return Resultado::recusado(QStringLiteral("Descricao"),
                                   QStringLiteral("\"Descrição\" deve conter no máximo 50 caracteres."));
    // 0 means no payment type was chosen; the form's type list gives 0 when nothing is selected.
    if (c.tipoLancamentoId == 0)
        return Resultado::recusado(QStringLiteral("TipoLancamentoID"), QStringLiteral("Escolha o Tipo de Pagamento."));
    if (c.entrada == Entrada::Percentual) {
        // The percentage must lie in (0, 100]: exactly 100 is accepted and makes the whole total
        // the down payment.
        if (c.percentualEntrada.isZero() || c.percentualEntrada.isNegativo())
            return Resultado::recusado(QStringLiteral("PercentualEntrada"), QString::fromUtf8(kEntradaZero));
        if (c.percentualEntrada > Quantidade::inteiro(100))
            return Resultado::recusado(QStringLiteral("PercentualEntrada"),
                                       QStringLiteral("Com Entrada (%) deve ser no máximo 100."));
    }
    // Fewer than one installment is refused before the upper limit is checked.
    if (c.quantidadeParcelas < 1)
        return Resultado::recusado(QStringLiteral("QuantidadeParcelas"),
                                   QStringLiteral("\"Quantidade de Parcelas\" deve ser maior do que Zero."));
    // Each installment becomes a receivable of its own: a count nobody sells
    // in would have the preview and the sale build millions of them.
    if (c.quantidadeParcelas > kMaximoParcelas)
        return Resultado::recusado(QStringLiteral("QuantidadeParcelas"),
                                   QStringLiteral("\"Quantidade de Parcelas\" deve ser no máximo %1.").arg(kMaximoParcelas));
    // With a down payment the other installments share the rest: at least two in all.
    if (c.entrada != Entrada::Sem && c.quantidadeParcelas < 2)
        return Resultado::recusado(QStringLiteral("QuantidadeParcelas"),
                                   QStringLiteral("Com Entrada, a \"Quantidade de Parcelas\" deve ser pelo menos 2."));
    // Zero is accepted for the period and for the days to the first installment; only negative
    // values are refused.
    if (c.periodo < 0)
        return Resultado::recusado(QStringLiteral("Periodo"), QStringLiteral("\"Periodicidade\" não pode ser negativa."));
    if (c.diasPrimeiraParcela < 0)
        return Resultado::recusado(QStringLiteral("DiasPrimeiraParcela"),
                                   QStringLiteral("\"Dias da primeira parcela\" não pode ser negativo."));
    // The rate is checked only when interest is on, and a rate of zero passes.
    if (c.juros != Juros::Sem && c.taxaJuros.isNegativo())
        return Resultado::recusado(QStringLiteral("TaxaJuros"), QStringLiteral("\"Taxa a.m.\" não pode ser negativa."));
    // Choosing a settlement kind without picking its account is refused; with ContaBaixa::Nenhuma,
    // contaId is not looked at.
    if (c.conta != ContaBaixa::Nenhuma && c.contaId == 0)
        return Resultado::recusado(QStringLiteral("Conta"), QStringLiteral("Conta deve ser selecionada."));
    // The success carries the condition's id, which is 0 for a condition not yet saved.
    return Resultado::sucesso(c.id);
}

Resultado RegrasCondicao::verificar(const CondicaoPagamento& c, const ContextoOperacao& contexto)
{
    // The value checks run first, so a condition already refused never reaches the database.
    if (Resultado r = verificarValores(c); !r.ok())
        return r;
    // Runs on the session's connection, outside a write; gravar repeats the same queries inside
    // its write.
    return verificarUnicos(contexto.conexao(), c);
}

// One condition of a description per kind of entry, and one money condition.
Resultado RegrasCondicao::verificarUnicos(Database& banco, const CondicaoPagamento& c)
{
    const QString descricao = c.descricao.trimmed();
    // The trimmed description is compared for equality in the way the database compares the
    // column.
    SqlStatement duplicada(QStringLiteral("select CondicaoPagamentoID from CondicaoPagamento where Descricao = ?"),
                           {descricao});
    // When editing, the condition's own row is left out, so saving it with its name unchanged is
    // not a duplicate.
    if (c.id != 0)
        duplicada.append(QStringLiteral(" and CondicaoPagamentoID <> ?"), {c.id});
    // The same description may appear under different payment types; it is a duplicate only within
    // one type.
    duplicada.append(QStringLiteral(" AND TipoLancamentoID = ?"), {c.tipoLancamentoId});
    if (Resultado r = duplicadoSeExiste(banco, duplicada, QStringLiteral("Descricao"), kRegistroJaExiste); !r.ok())
        return r;

    if (c.tipoLancamentoId == kTipoDinheiro) {
        // The literal 5 matches kTipoDinheiro. Rows with an id of zero or below are not counted,
        // so one money condition may exist besides them.
        SqlStatement dinheiro(QStringLiteral(
            "select CondicaoPagamentoID from CondicaoPagamento where TipoLancamentoID = 5 and CondicaoPagamentoID > 0"));
        if (c.id != 0)
            dinheiro.append(QStringLiteral(" AND CondicaoPagamentoID <> ?"), {c.id});
        // Both refusals name the Descricao column, so the form points at the description field
        // either way.
        if (Resultado r = duplicadoSeExiste(banco, dinheiro, QStringLiteral("Descricao"), QString::fromUtf8(kDinheiroUnico));
            !r.ok())
            return r;
    }
    return Resultado::sucesso(c.id);
}

Resultado RegrasCondicao::gravar(const CondicaoPagamento& c, const ContextoOperacao& contexto)
{
    // Permission is checked first, before any other check or query.
    if (!contexto.podeGravar())
        return Resultado::semPermissao(textoRecusaGravacao(false));
    // The unit goes only into the INSERT; the UPDATE writes neither UnidadeOperacionalID nor
    // TipoLancamentoID.
    const qint64 unidade = contexto.unidade;
    // Ids from 1 down, other than 0, are refused here before any value check.
    if (somenteLeitura(c.id))
        return Resultado::recusado(QString(), QStringLiteral("Esta condição de pagamento não pode ser alterada."));
    if (Resultado r = verificarValores(c); !r.ok())
        return r;

    // The Entrada column is only a flag. "Com Entrada no valor das Parcelas" is stored as flag 1
    // with a null percentage, and ler turns flag 1 with a zero percentage back into that option.
    const QVariant entrada = c.entrada == Entrada::Sem ? 0 : 1;
    // The percentage and rate are written with two decimals, the same scale that ler reads them
    // back with.
    const QVariant percentual = c.entrada == Entrada::Percentual ? c.percentualEntrada.comCasas(2).paraVariant() : nuloDe(QMetaType::Double);
    const QVariant juros = c.juros == Juros::Sem ? 0 : 1;
    // "S" for simple interest and "C" for compound; ler takes "S" as simple and any other text as
    // compound.
    const QVariant tipoJuros = c.juros == Juros::Sem ? nuloDe(QMetaType::QString)
                                                     : QVariant(c.juros == Juros::Simples ? QStringLiteral("S")
                                                                                          : QStringLiteral("C"));
    const QVariant taxa = c.juros == Juros::Sem ? nuloDe(QMetaType::Double) : c.taxaJuros.comCasas(2).paraVariant();
    // The settlement account goes with the condition in the same statement:
    // a refused or failed save changes neither.
    const QVariant caixa = idOuNulo(c.conta == ContaBaixa::Caixa ? c.contaId : 0);
    const QVariant corrente = idOuNulo(c.conta == ContaBaixa::Corrente ? c.contaId : 0);
    // The lambda's outcome is the outcome of the save.
    return gravarDocumento(contexto, [&](Escrita& escrita) {
        // Checked again inside the write: what holds now holds at commit.
        if (Resultado r = escrita.reservarChave(QStringLiteral("CondicaoPagamento"),
                                                {c.descricao.trimmed(), QStringLiteral("dinheiro")});
            !r.ok())
            return r;
        // Runs on the write's connection, so it sees the rows as they stand inside the write
        // rather than as verificar saw them before it.
        if (Resultado r = verificarUnicos(escrita.banco(), c); !r.ok())
            return r;
        if (c.id != 0) {
            // An edit keeps its id, and comChave attaches it to the outcome, as the header
            // promises for the condition's id.
            return comChave(
                escrita.alterar(SqlStatement(
                    QStringLiteral("UPDATE CondicaoPagamento SET Descricao = ?, QuantidadeParcelas = ?, Periodo = ?, "
                                   "DiasPrimeiraParcela = ?, Entrada = ?, PercentualEntrada = ?, ContaCaixaID = ?, "
                                   "ContaMovimentoID = ?, Juros = ?, TipoJuros = ?, TaxaJuros = ? "
                                   "WHERE CondicaoPagamentoID = ?"),
                    {c.descricao.trimmed(), c.quantidadeParcelas, c.periodo, c.diasPrimeiraParcela, entrada, percentual,
                     caixa, corrente, juros, tipoJuros, taxa, c.id})),
                c.id);
        }
        // The new id is taken inside the same write as the INSERT that uses it.
        const qint64 id = escrita.novoId(QStringLiteral("CondicaoPagamento"));
        return comChave(
            escrita.executar(SqlStatement(
                QStringLiteral("INSERT INTO CondicaoPagamento (UnidadeOperacionalID,TipoLancamentoID,CondicaoPagamentoID,"
                               "Descricao,Entrada,PercentualEntrada,QuantidadeParcelas,Periodo,DiasPrimeiraParcela,Juros,"
                               "TipoJuros,TaxaJuros,ContaCaixaID,ContaMovimentoID) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                {unidade, c.tipoLancamentoId, id, c.descricao.trimmed(), entrada, percentual, c.quantidadeParcelas,
                 c.periodo, c.diasPrimeiraParcela, juros, tipoJuros, taxa, caixa, corrente})),
            id);
    });
}

Resultado RegrasCondicao::excluir(qint64 id, const ContextoOperacao& contexto)
{
    if (!contexto.podeGravar())
        return Resultado::semPermissao(textoRecusaGravacao(true));
    // Id 0 names no saved condition; it is refused together with the read-only ids, before a write
    // is opened.
    if (id == 0 || somenteLeitura(id))
        return Resultado::recusado(QString(), QStringLiteral("Esta condição de pagamento não pode ser excluída."));
    return excluirDocumento(contexto, [&](Escrita& escrita) {
        // Sales, installments and client preferences that still name it keep it.
        for (const char* tabela : {"Transacao", "Lancamento", "PessoaCliente"}) {
            bool usada = false;
            // A failed query returns its own outcome, so an unreadable table never counts as
            // unused.
            if (Resultado r = escrita.existe(SqlStatement(QStringLiteral("SELECT CondicaoPagamentoID FROM %1 "
                                                                         "WHERE CondicaoPagamentoID = ?")
                                                              .arg(QString::fromLatin1(tabela)),
                                                          {id}),
                                             usada);
                !r.ok())
                return r;
            // The message is the same whichever of the three tables holds the id.
            if (usada)
                return Resultado::recusado(
                    QString(), QStringLiteral("Esta exclusão não pode ser efetuada, pois esta condição de pagamento é "
                                              "usada por vendas, lançamentos ou clientes."));
        }
        // Reached only when none of the three tables names the id.
        return comChave(escrita.executar(SqlStatement(
                            QStringLiteral("DELETE FROM CondicaoPagamento WHERE CondicaoPagamentoID = ?"), {id})),
                        id);
    });
}

std::optional<CondicaoPagamento> RegrasCondicao::carregar(Database& banco, qint64 id)
{
    // Returns ler's value alone. Callers that must tell a failed read from a missing row use ler
    // instead.
    return ler(banco, id).valor();
}

Lido<std::optional<CondicaoPagamento>> RegrasCondicao::ler(Database& banco, qint64 id)
{
    // Columns are then read by name from a.*, so their order in the table does not matter.
    Rows linha = banco.query(
        SqlStatement(QStringLiteral("SELECT  a.* FROM CondicaoPagamento a WHERE CondicaoPagamentoID = ?"), {id}));
    if (!linha.ok())
        return Lido<std::optional<CondicaoPagamento>>::falha(linha.error());
    // No row is a successful read of nothing: an empty optional, not a failure.
    if (!linha.next())
        return std::optional<CondicaoPagamento>();
    CondicaoPagamento c;
    c.id = id;
    c.tipoLancamentoId = gfNuloInteiro(linha.value(QStringLiteral("TipoLancamentoID")));
    c.descricao = gfNuloTexto(linha.value(QStringLiteral("Descricao")));
    // The counts are narrowed to int, the type of the struct's fields.
    c.quantidadeParcelas = static_cast<int>(gfNuloInteiro(linha.value(QStringLiteral("QuantidadeParcelas"))));
    c.periodo = static_cast<int>(gfNuloInteiro(linha.value(QStringLiteral("Periodo"))));
    c.diasPrimeiraParcela = static_cast<int>(gfNuloInteiro(linha.value(QStringLiteral("DiasPrimeiraParcela"))));
    // Any percentage but zero is a percentage entry (0,4 % included).
    const Quantidade percentual = Quantidade::deVariant(linha.value(QStringLiteral("PercentualEntrada")), 2);
    // The flag decides first. Flag 0 gives Sem whatever percentage is stored; flag 1 with a
    // nonzero percentage gives Percentual, and flag 1 with zero gives NoValorDasParcelas. Example:
    // flag 1 with 0,40 is Percentual.
    if (!gfNuloSimNao(linha.value(QStringLiteral("Entrada"))))
        c.entrada = Entrada::Sem;
    else if (!percentual.isZero())
        c.entrada = Entrada::Percentual;
    else
        c.entrada = Entrada::NoValorDasParcelas;
    // The percentage is kept only for Percentual; for the other options it stays zero even if the
    // row holds one.
    if (c.entrada == Entrada::Percentual)
        c.percentualEntrada = percentual;
    if (gfNuloSimNao(linha.value(QStringLiteral("Juros")))) {
        // Trimmed and compared without case, so "s " reads as simple; any other text, an empty one
        // included, reads as compound.
        c.juros = gfNuloTexto(linha.value(QStringLiteral("TipoJuros"))).trimmed().compare(QStringLiteral("S"),
                                                                                        Qt::CaseInsensitive)
                          == 0
                      ? Juros::Simples
                      : Juros::Compostos;
        // The rate is read only when the interest flag is on; otherwise it stays zero.
        c.taxaJuros = Quantidade::deVariant(linha.value(QStringLiteral("TaxaJuros")), 2);
    }
    const qint64 caixa = gfNuloInteiro(linha.value(QStringLiteral("ContaCaixaID")));
    const qint64 corrente = gfNuloInteiro(linha.value(QStringLiteral("ContaMovimentoID")));
    // ContaCaixaID is tried first; ContaMovimentoID counts only when the cash account is 0.
    if (caixa != 0) {
        c.conta = ContaBaixa::Caixa;
        c.contaId = caixa;
    } else if (corrente != 0) {
        c.conta = ContaBaixa::Corrente;
        c.contaId = corrente;
    }
    return std::optional<CondicaoPagamento>(c);
}

} // namespace tarvelune::condicoes
