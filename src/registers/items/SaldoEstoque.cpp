/*
 * Computes an item's stock balance in a unit. The balance starts from the balance stored for the
 * last closed month and adds the movements dated after it: sales and other outgoing transactions,
 * incoming ones, production output and consumption, and adjustments. Reservations can optionally
 * be taken off. gfSaldoEstoque gets one item's figures from a single statement of scalar
 * sub-selects, read by position. saldosDoSubGrupo gets the same figures for every item of a
 * sub-group through grouped queries, one per field, merged into a hash. Every total is summed
 * exactly in the engine at SaldoEstoque::casas places, and fecharSaldo combines the parts in the
 * same way for both.
 */
#include "registers/items/SaldoEstoque.h"

#include "common/sql/NullValues.h"
#include "common/sql/SomaExata.h"
#include "common/sql/Statements.h"
#include "platform/db/Database.h"

#include <QSet>

namespace tarvelune::cadastros {

namespace {

// A movement total, summed by the engine in whole units of the five decimals
// a quantity carries (0,1 + 0,2 is 0,3 whatever the number of rows).
QString soma(const Database& banco, const QString& coluna)
{
    // The SQL text of the sum depends on the engine, so each query builds it from the connection
    // it will run on.
    return somaExataSQL(coluna, SaldoEstoque::casas, banco.engine());
}

// A sum as read, or the reason it is none, kept in `erro` (the first one).
Quantidade somada(const QVariant& valor, QString& erro)
{
    // Only the first failure is kept. Later fields are still read, and the caller checks erro once
    // after all of them.
    const Lido<Quantidade> lida = somaExataLida(valor, SaldoEstoque::casas);
    if (!lida && erro.isEmpty())
        erro = lida.erro();
    return *lida;
}

// The movement window: from the month after the last closed one. Without a
// closed month every movement counts.
void desde(SqlStatement& consulta, const QString& coluna, const QDate& inicio)
{
    // An invalid start date adds no filter at all, so every movement ever recorded counts.
    if (inicio.isValid())
        consulta.append(QStringLiteral(" AND %1 >= ?").arg(coluna), {inicio});
}

void fecharSaldo(SaldoEstoque& s, bool subtrairReservado)
{
    // Example: closed 10, in 5, out 3, produced 0, consumed 2, adjusted -1 gives 9.
    s.saldo = s.fechado + s.entradas - s.saidas + s.produzidos - s.consumidos + s.acertados;
    // reservado arrives negated, so adding it subtracts. In the example, a reservation of 4 gives
    // 9 + (-4) = 5.
    if (subtrairReservado)
        s.saldo = s.saldo + s.reservado;
}

} // namespace

// Returns an invalid date, not a failure, when the unit has no configuration row or its column is
// Null.
Lido<QDate> ultimoMesFechado(Database& banco, qint64 unidade)
{
    Rows linha = banco.query(SqlStatement(
        "SELECT  UltimoMesFechado FROM ConfiguracaoUnidadeOperacional WHERE UnidadeOperacionalID = ?", {unidade}));
    if (!linha.ok())
        return Lido<QDate>::falha(linha.error());
    return linha.next() ? gfNuloData(linha.value(0)) : QDate();
}

Lido<SaldoEstoque> gfSaldoEstoque(Database& banco, qint64 produto, qint64 unidade, const OpcoesSaldo& opcoes)
{
    SaldoEstoque s;
    const Lido<QDate> fechado = ultimoMesFechado(banco, unidade);
    if (!fechado)
        return Lido<SaldoEstoque>::falha(fechado.erro());
    const QDate mes = *fechado;
    // The window starts one month after the stored closing date. Without a closed month, inicio
    // stays invalid and desde leaves the window open.
    const QDate inicio = mes.isValid() ? mes.addMonths(1) : QDate();

    // Every part in one statement: one trip to the database per balance.
    SqlStatement consulta("SELECT (");
    // With a closed month, the stored balance for that month, item and unit is selected. Without
    // one, a constant 0 takes its place.
    if (mes.isValid())
        consulta.append("SELECT  Saldo FROM SaldoProduto WHERE MesFechamento = ? AND ProdutoID = ? "
                        "AND UnidadeOperacionalID = ?",
                        {mes, produto, unidade});
    else
        consulta.append("SELECT 0");
    consulta.append(") AS Fechado");

    // A sale gathered into a unifying transaction is counted through the
    // unifying one only; a transaction from before unification existed has
    // no flag and counts.
    consulta.append(QStringLiteral(", (SELECT  %1 FROM TransacaoProduto a, Transacao b, Natureza c "
                                   "WHERE a.TransacaoID = b.TransacaoID AND b.NaturezaID = c.NaturezaID AND a.ProdutoID = ?")
                        .arg(soma(banco, QStringLiteral("a.Quantidade"))),
                    {produto});
    desde(consulta, QStringLiteral("b.Data"), inicio);
    // SensoID 2 is what this column calls Saidas. Only outgoing rows are filtered on Unificadora,
    // so incoming ones count whatever that flag holds.
    consulta.append(" AND c.InfluenciaEstoque = 1 AND COALESCE(b.Unificadora, 0) = 0 AND b.SensoID = 2 "
                    "AND b.UnidadeOperacionalID = ?) AS Saidas",
                    {unidade});

    consulta.append(QStringLiteral(", (SELECT  %1 FROM TransacaoProduto a, Transacao b, Natureza c "
                                   "WHERE a.TransacaoID = b.TransacaoID AND b.NaturezaID = c.NaturezaID AND a.ProdutoID = ?")
                        .arg(soma(banco, QStringLiteral("a.Quantidade"))),
                    {produto});
    desde(consulta, QStringLiteral("b.Data"), inicio);
    // Incoming movements use SensoID 1 with the same stock-influence filter, and no unification
    // filter.
    consulta.append(" AND c.InfluenciaEstoque = 1 AND b.SensoID = 1 AND b.UnidadeOperacionalID = ?) AS Entradas",
                    {unidade});

    consulta.append(QStringLiteral(", (SELECT  %1 FROM Producao a, ProducaoProdutoProduzido b "
                                   "WHERE a.ProducaoID = b.ProducaoID AND a.TipoProducaoID = 1 AND b.ProdutoID = ?")
                        .arg(soma(banco, QStringLiteral("b.Quantidade"))),
                    {produto});
    desde(consulta, QStringLiteral("a.DataProducao"), inicio);
    // Production output counts only rows with TipoProducaoID 1 and Terceirizada 0, as written in
    // the join.
    consulta.append(" AND a.Terceirizada = 0 AND a.UnidadeOperacionalID = ?) AS Produzidos", {unidade});

    consulta.append(QStringLiteral(", (SELECT  %1 FROM ProducaoProduto a, Producao b "
                                   "WHERE a.ProducaoID = b.ProducaoID AND b.TipoProducaoID = 1 AND a.ProdutoID = ?")
                        .arg(soma(banco, QStringLiteral("a.QuantidadeEnviada"))),
                    {produto});
    desde(consulta, QStringLiteral("b.DataProducao"), inicio);
    consulta.append(" AND b.Terceirizada = 0");
    // A positive producaoExcluida leaves that one production's consumption out of the total.
    if (opcoes.producaoExcluida > 0)
        consulta.append(" AND a.ProducaoID <> ?", {opcoes.producaoExcluida});
    consulta.append(" AND b.UnidadeOperacionalID = ?) AS Consumidos", {unidade});

    consulta.append(
        QStringLiteral(", (SELECT  %1 FROM AcertoEstoque WHERE ProdutoID = ?").arg(soma(banco, QStringLiteral("Quantidade"))),
        {produto});
    desde(consulta, QStringLiteral("DataAcerto"), inicio);
    consulta.append(" AND UnidadeOperacionalID = ?) AS Acertados", {unidade});

    // Reservations of every unit.
    consulta.append(QStringLiteral(", (SELECT %1 FROM EstoqueReservado WHERE ProdutoID = ?) AS Reservado")
                        .arg(soma(banco, QStringLiteral("Quantidade"))),
                    {produto});

    // The statement always returns one row, because each part is a scalar sub-select. An engine
    // error is the only failure here.
    Rows r = banco.query(consulta);
    if (!r.ok())
        return Lido<SaldoEstoque>::falha(r.error());
    if (r.next()) {
        // By position: the columns come in the order of the statement.
        QString erro;
        // The stored closed balance is read as a plain value, not through the exact-sum reader,
        // because it is not a sum.
        s.fechado = Quantidade::deVariant(r.value(0), SaldoEstoque::casas);
        s.saidas = somada(r.value(1), erro);
        s.entradas = somada(r.value(2), erro);
        s.produzidos = somada(r.value(3), erro);
        s.consumidos = somada(r.value(4), erro);
        s.acertados = somada(r.value(5), erro);
        // The reservation is negated as it is read, which is what fecharSaldo expects.
        s.reservado = -somada(r.value(6), erro);
        if (!erro.isEmpty())
            return Lido<SaldoEstoque>::falha(erro);
    }
    // fecharSaldo also runs when no row came back, which leaves every part at its default.
    fecharSaldo(s, opcoes.subtrairReservado);
    return s;
}

// Every item of the sub-group is listed first, whatever its unit, so items with no movement still
// get an entry. Grouped rows for keys outside that list are ignored.
Lido<QHash<qint64, SaldoEstoque>> saldosDoSubGrupo(Database& banco, qint64 subGrupo, qint64 unidade,
                                                   bool subtrairReservado)
{
    using Saldos = QHash<qint64, SaldoEstoque>;
    Saldos saldos;
    Rows itens = banco.query(SqlStatement("SELECT ProdutoID FROM Produto WHERE SubGrupoProdutoID = ?", {subGrupo}));
    if (!itens.ok())
        return Lido<Saldos>::falha(itens.error());
    while (itens.next())
        saldos.insert(gfNuloInteiro(itens.value(0)), SaldoEstoque{});

    const Lido<QDate> fechado = ultimoMesFechado(banco, unidade);
    if (!fechado)
        return Lido<Saldos>::falha(fechado.erro());
    const QDate mes = *fechado;
    const QDate inicio = mes.isValid() ? mes.addMonths(1) : QDate();
    QString erro;
    // The statement is taken by value, so GROUP BY is appended to a copy. The pointer to a member
    // chooses which field the grouped totals go into.
    auto acumular = [&](SqlStatement consulta, Quantidade SaldoEstoque::*campo) {
        consulta.append(" GROUP BY p.ProdutoID");
        Rows linhas = banco.query(consulta);
        // A failed query records the first error and adds nothing. The other queries still run,
        // and the whole result fails at the end.
        if (!linhas.ok() && erro.isEmpty())
            erro = linhas.error();
        while (linhas.next()) {
            auto it = saldos.find(gfNuloInteiro(linhas.value(0)));
            if (it != saldos.end())
                (*it).*campo = somada(linhas.value(1), erro);
        }
    };

    // Without a closed month, every item's closed balance stays at its default.
    if (mes.isValid())
        acumular(SqlStatement(QStringLiteral("SELECT p.ProdutoID, %1 FROM SaldoProduto s, Produto p "
                                             "WHERE s.ProdutoID = p.ProdutoID AND p.SubGrupoProdutoID = ? "
                                             "AND s.MesFechamento = ? AND s.UnidadeOperacionalID = ?")
                                  .arg(soma(banco, QStringLiteral("s.Saldo"))),
                              {subGrupo, mes, unidade}),
                 &SaldoEstoque::fechado);

    // One query per direction, 2 for outgoing and 1 for incoming. The unification filter is added
    // only for outgoing, just as in gfSaldoEstoque.
    for (const int senso : {2, 1}) {
        SqlStatement movimento(QStringLiteral("SELECT p.ProdutoID, %1 FROM TransacaoProduto a, Transacao b, "
                                              "Natureza c, Produto p WHERE a.TransacaoID = b.TransacaoID "
                                              "AND b.NaturezaID = c.NaturezaID AND a.ProdutoID = p.ProdutoID "
                                              "AND p.SubGrupoProdutoID = ?")
                                   .arg(soma(banco, QStringLiteral("a.Quantidade"))),
                               {subGrupo});
        desde(movimento, QStringLiteral("b.Data"), inicio);
        movimento.append(" AND c.InfluenciaEstoque = 1 AND b.SensoID = ?", {senso});
        if (senso == 2)
            movimento.append(" AND COALESCE(b.Unificadora, 0) = 0");
        movimento.append(" AND b.UnidadeOperacionalID = ?", {unidade});
        acumular(movimento, senso == 2 ? &SaldoEstoque::saidas : &SaldoEstoque::entradas);
    }

    SqlStatement produzidos(QStringLiteral("SELECT p.ProdutoID, %1 FROM Producao a, ProducaoProdutoProduzido b, "
                                           "Produto p WHERE a.ProducaoID = b.ProducaoID AND a.TipoProducaoID = 1 "
                                           "AND b.ProdutoID = p.ProdutoID AND p.SubGrupoProdutoID = ?")
                                .arg(soma(banco, QStringLiteral("b.Quantidade"))),
                            {subGrupo});
    desde(produzidos, QStringLiteral("a.DataProducao"), inicio);
    produzidos.append(" AND a.Terceirizada = 0 AND a.UnidadeOperacionalID = ?", {unidade});
    acumular(produzidos, &SaldoEstoque::produzidos);

    SqlStatement consumidos(QStringLiteral("SELECT p.ProdutoID, %1 FROM ProducaoProduto a, Producao b, "
                                           "Produto p WHERE a.ProducaoID = b.ProducaoID AND b.TipoProducaoID = 1 "
                                           "AND a.ProdutoID = p.ProdutoID AND p.SubGrupoProdutoID = ?")
                                .arg(soma(banco, QStringLiteral("a.QuantidadeEnviada"))),
                            {subGrupo});
    desde(consumidos, QStringLiteral("b.DataProducao"), inicio);
    consumidos.append(" AND b.Terceirizada = 0 AND b.UnidadeOperacionalID = ?", {unidade});
    acumular(consumidos, &SaldoEstoque::consumidos);

    SqlStatement acertados(QStringLiteral("SELECT p.ProdutoID, %1 FROM AcertoEstoque a, Produto p "
                                          "WHERE a.ProdutoID = p.ProdutoID AND p.SubGrupoProdutoID = ?")
                               .arg(soma(banco, QStringLiteral("a.Quantidade"))),
                           {subGrupo});
    desde(acertados, QStringLiteral("a.DataAcerto"), inicio);
    acertados.append(" AND a.UnidadeOperacionalID = ?", {unidade});
    acumular(acertados, &SaldoEstoque::acertados);

    // Reservations are summed across every unit, with no unit filter, as in the single-item
    // balance.
    acumular(SqlStatement(QStringLiteral("SELECT p.ProdutoID, %1 FROM EstoqueReservado r, Produto p "
                                         "WHERE r.ProdutoID = p.ProdutoID AND p.SubGrupoProdutoID = ?")
                              .arg(soma(banco, QStringLiteral("r.Quantidade"))),
                          {subGrupo}),
             &SaldoEstoque::reservado);

    if (!erro.isEmpty())
        return Lido<Saldos>::falha(erro);
    // The reservation is negated here, after all reads, so fecharSaldo subtracts it when asked.
    for (SaldoEstoque& s : saldos) {
        s.reservado = -s.reservado;
        fecharSaldo(s, subtrairReservado);
    }
    return saldos;
}

// A balance equal to the minimum or the maximum is Normal. When both tests hold, for example
// minimum 10, maximum 5 and balance 7, the later maximum test wins and the result is
// AcimaDoMaximo.
SituacaoSaldo situacaoSaldo(const Quantidade& saldo, const Quantidade& minimo, const Quantidade& maximo)
{
    SituacaoSaldo situacao = SituacaoSaldo::Normal;
    if (minimo > saldo)
        situacao = SituacaoSaldo::AbaixoDoMinimo;
    if (maximo < saldo)
        situacao = SituacaoSaldo::AcimaDoMaximo;
    return situacao;
}

// Two steps. First the latest date among the item's transactions of type 5 with SensoID 1 in the
// unit is found. Then the highest unit value on that date is taken, so several rows on one day
// yield their maximum.
Lido<Dinheiro> mfPegarUltimoCustoCompra(Database& banco, qint64 produto, qint64 unidade)
{
    Rows data = banco.query(SqlStatement(
        "SELECT  MAX(b.Data) as UltimaData  FROM TransacaoProduto a, Transacao b WHERE a.TransacaoID = b.TransacaoID "
        "AND a.ProdutoID = ? AND b.TipoTransacaoID = 5 AND b.SensoID = 1 AND b.UnidadeOperacionalID = ?",
        {produto, unidade}));
    if (!data.ok())
        return Lido<Dinheiro>::falha(data.error());
    const QDate ultima = data.next() ? gfNuloData(data.value(0)) : QDate();
    // An item with no such transaction costs a default Dinheiro, and no second query runs.
    if (!ultima.isValid())
        return Dinheiro();
    Rows valor = banco.query(SqlStatement("SELECT  max(a.ValorUnitario) as ValorUnitario  FROM TransacaoProduto a, "
                                          "Transacao b WHERE a.TransacaoID = b.TransacaoID AND a.ProdutoID = ? "
                                          "AND b.TipoTransacaoID = 5 AND b.SensoID = 1 AND b.Data = ? "
                                          "AND b.UnidadeOperacionalID = ?",
                                          {produto, ultima, unidade}));
    if (!valor.ok())
        return Lido<Dinheiro>::falha(valor.error());
    return Dinheiro::deVariant(valor.next() ? valor.value(0) : QVariant());
}

} // namespace tarvelune::cadastros
