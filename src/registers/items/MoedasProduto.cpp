#include "registers/items/MoedasProduto.h"

#include "common/sql/Statements.h"
#include "common/sql/NullValues.h"
#include "platform/db/Database.h"
#include "registers/pattern/GravacaoTransacional.h"

#include <cstdlib>

namespace tarvelune::cadastros {

namespace {

MoedaProduto lida(const Rows& r)
{
    return {gfNuloInteiro(r.value(QStringLiteral("ProdutoMoedaID"))),
            {gfNuloInteiro(r.value(QStringLiteral("MoedaID"))), Dinheiro::deVariant(r.value(QStringLiteral("QuantidadeMoeda")))},
            gfNuloTexto(r.value(QStringLiteral("DescricaoMoeda"))), gfNuloSimNao(r.value(QStringLiteral("Padrao")))};
}

} // namespace

QList<MoedaProduto> moedasDoProduto(qint64 produto)
{
    QList<MoedaProduto> moedas;
    Rows r = bancoAtual().query(SqlStatement(
        "SELECT  a.ProdutoMoedaID, a.QuantidadeMoeda, a.Padrao, b.MoedaID, b.Descricao as DescricaoMoeda "
        "FROM ProdutoMoeda a, Moeda b Where a.MoedaID = b.MoedaID AND ProdutoID = ? ORDER BY b.Descricao",
        {produto}));
    while (r.next())
        moedas.append(lida(r));
    return moedas;
}

std::optional<MoedaProduto> lerMoedaProduto(qint64 id)
{
    Rows r = bancoAtual().query(SqlStatement(
        "SELECT  a.ProdutoMoedaID,  a.QuantidadeMoeda,  a.Padrao,  b.MoedaID,  b.Descricao as DescricaoMoeda  "
        "FROM ProdutoMoeda a, Moeda b WHERE a.MoedaID = b.MoedaID AND a.ProdutoMoedaID = ?",
        {id}));
    if (!r.next())
        return std::nullopt;
    return lida(r);
}

std::optional<bool> moedaDuplicada(qint64 produto, qint64 moeda, qint64 id)
{
    SqlStatement consulta(" select ProdutoMoedaID from ProdutoMoeda where MoedaID = ?", {moeda});
    if (id != 0)
        consulta.append(" and ProdutoMoedaID <> ?", {id});
    consulta.append(" AND ProdutoID = ?", {produto});
    Rows r = bancoAtual().query(consulta);
    if (!r.ok())
        return std::nullopt;
    return r.next();
}

bool produtoTemMoedaPadrao(qint64 produto)
{
    Rows r = bancoAtual().query(
        SqlStatement(" SELECT ProdutoMoedaID FROM ProdutoMoeda WHERE ProdutoID = ? AND Padrao = 1", {produto}));
    return r.next();
}

DecisaoPadrao decidirPadrao(bool insercao, bool existePadrao, bool marcada, bool marcadaAoCarregar)
{
    if (!existePadrao)
        return {true, 1, false};
    if (insercao)
        return marcada ? DecisaoPadrao{true, 1, true} : DecisaoPadrao{true, 0, false};
    if (marcada == marcadaAoCarregar)
        return {true, marcada ? 1 : 0, false};
    if (marcada)
        return {true, 1, true};
    return {false, 0, false};
}

Resultado gravarMoedaProduto(qint64 id, qint64 produto, const ValorEmMoeda& preco, bool marcada,
                             bool marcadaAoCarregar, qint64 unidade, int permissao)
{
    const DecisaoPadrao decisao = decidirPadrao(id == 0, produtoTemMoedaPadrao(produto), marcada, marcadaAoCarregar);
    if (!decisao.gravar)
        return Resultado::sucesso();
    const qint64 moeda = preco.moeda;
    const QVariant valor = preco.valor.paraVariant();
    QList<SqlStatement> antes;
    if (decisao.zerarOutras)
        antes.append(SqlStatement("UPDATE ProdutoMoeda SET Padrao = 0 WHERE ProdutoID = ?", {produto}));
    if (id != 0) {
        antes.append(SqlStatement(
            "UPDATE ProdutoMoeda SET MoedaID = ?, Padrao = ?, QuantidadeMoeda = ? WHERE ProdutoMoedaID = ?",
            {moeda, decisao.padrao, valor, id}));
        return comChave(gravarEmTransacao(antes, permissao), id);
    }
    return gravarEmTransacao(
        antes, QStringLiteral("ProdutoMoeda"),
        [&](qint64 novo) {
            return SqlStatement("INSERT INTO ProdutoMoeda (UnidadeOperacionalID,ProdutoMoedaID, ProdutoID, MoedaID, "
                                "Padrao,QuantidadeMoeda) VALUES (?, ?, ?, ?, ?, ?) ",
                                {unidade, novo, produto, moeda, decisao.padrao, valor});
        },
        permissao);
}

bool exclusaoMoedaRecusada(qint64 id, int moedasNaGrade)
{
    Rows r = bancoAtual().query(
        SqlStatement("SELECT ProdutoMoedaID, Padrao FROM ProdutoMoeda WHERE ProdutoMoedaID = ?", {id}));
    if (!r.next())
        return false;
    return std::abs(gfNuloInteiro(r.value(QStringLiteral("Padrao")))) == 1 && moedasNaGrade > 1;
}

Resultado excluirMoedaProduto(qint64 id, int permissao)
{
    return executarGravacao(SqlStatement("DELETE FROM ProdutoMoeda WHERE ProdutoMoedaID = ?", {id}), permissao);
}

} // namespace tarvelune::cadastros
