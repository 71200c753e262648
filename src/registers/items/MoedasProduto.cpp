/*
 * Keeps an item's prices in foreign currencies, one of which may be flagged as the default. Reads
 * join Moeda for the description. moedaDuplicada and produtoTemMoedaPadrao are probes for the
 * screen, while gravarMoedaProduto repeats the default read and the duplicate check inside one
 * gravarDocumento write. decidirPadrao turns the checkbox state and the stored default into what
 * that write does. exclusaoMoedaRecusada is meant to be asked before excluirMoedaProduto.
 */
#include "registers/items/MoedasProduto.h"

#include "common/sql/Statements.h"
#include "common/sql/NullValues.h"
#include "platform/db/Database.h"
#include "common/sql/UnidadeTrabalho.h"
#include "registers/pattern/GravacaoTransacional.h"

#include <cstdlib>

namespace tarvelune::cadastros {

namespace {

MoedaProduto lida(const Rows& r)
{
    // The nested braces build the ValorEmMoeda from MoedaID and QuantidadeMoeda.
    return {gfNuloInteiro(r.value(QStringLiteral("ProdutoMoedaID"))),
            {gfNuloInteiro(r.value(QStringLiteral("MoedaID"))), Dinheiro::deVariant(r.value(QStringLiteral("QuantidadeMoeda")))},
            gfNuloTexto(r.value(QStringLiteral("DescricaoMoeda"))), gfNuloSimNao(r.value(QStringLiteral("Padrao")))};
}

SqlStatement consultaMoeda(qint64 produto, qint64 moeda, qint64 id)
{
    return consultaLinhaRepetida(QStringLiteral("ProdutoMoeda"), QStringLiteral("MoedaID"), moeda,
                                 QStringLiteral("ProdutoID"), produto, id);
}

SqlStatement consultaPadrao(qint64 produto)
{
    // Finds any row of the item flagged Padrao = 1; used by the screen probe and inside the save.
    return SqlStatement(" SELECT ProdutoMoedaID FROM ProdutoMoeda WHERE ProdutoID = ? AND Padrao = 1", {produto});
}

} // namespace

QList<MoedaProduto> moedasDoProduto(Database& banco, qint64 produto)
{
    QList<MoedaProduto> moedas;
    Rows r = banco.query(SqlStatement(
        "SELECT  a.ProdutoMoedaID, a.QuantidadeMoeda, a.Padrao, b.MoedaID, b.Descricao as DescricaoMoeda "
        "FROM ProdutoMoeda a, Moeda b Where a.MoedaID = b.MoedaID AND ProdutoID = ? ORDER BY b.Descricao",
        {produto}));
    while (r.next())
        moedas.append(lida(r));
    return moedas;
}

std::optional<MoedaProduto> lerMoedaProduto(Database& banco, qint64 id)
{
    Rows r = banco.query(SqlStatement(
        "SELECT  a.ProdutoMoedaID,  a.QuantidadeMoeda,  a.Padrao,  b.MoedaID,  b.Descricao as DescricaoMoeda  "
        "FROM ProdutoMoeda a, Moeda b WHERE a.MoedaID = b.MoedaID AND a.ProdutoMoedaID = ?",
        {id}));
    if (!r.next())
        return std::nullopt;
    return lida(r);
}

std::optional<bool> moedaDuplicada(Database& banco, qint64 produto, qint64 moeda, qint64 id)
{
    Rows r = banco.query(consultaMoeda(produto, moeda, id));
    if (!r.ok())
        return std::nullopt;
    return r.next();
}

bool produtoTemMoedaPadrao(Database& banco, qint64 produto)
{
    Rows r = banco.query(consultaPadrao(produto));
    return r.next();
}

// Cases are checked in order. With no default stored, 1 is written whatever the box says. An
// insert writes 1 and clears the others when checked, else 0. An update with the box unchanged
// rewrites its flag. An update newly checked writes 1 and clears the others. An update newly
// unchecked writes nothing. Example: insercao=false, existePadrao=true, marcada=false,
// marcadaAoCarregar=true gives {false,0,false}.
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
                             bool marcadaAoCarregar, const ContextoOperacao& contexto)
{
    const qint64 moeda = preco.moeda;
    const QVariant valor = preco.valor.paraVariant();
    return gravarDocumento(contexto, [&](Escrita& escrita) {
        // The key is reserved first, and the default read and decision then happen inside this
        // document rather than relying on the screen's earlier probe.
        if (Resultado r = escrita.reservarChave(QStringLiteral("ProdutoMoeda"), {QString::number(produto)}); !r.ok())
            return r;
        bool existePadrao = false;
        if (Resultado r = escrita.existe(consultaPadrao(produto), existePadrao); !r.ok())
            return r;
        const DecisaoPadrao decisao = decidirPadrao(id == 0, existePadrao, marcada, marcadaAoCarregar);
        // When there is nothing to write, it returns success with no key and skips the duplicate
        // check.
        if (!decisao.gravar)
            return Resultado::sucesso();
        if (Resultado r = duplicadoSeExiste(escrita.banco(), consultaMoeda(produto, moeda, id), QStringLiteral("MoedaID"),
                                            kRegistroJaExiste);
            !r.ok())
            return r;
        // The other rows are cleared before this row is written, so the 1 written below is not
        // wiped with them.
        if (decisao.zerarOutras) {
            if (Resultado r = escrita.executar(
                    SqlStatement("UPDATE ProdutoMoeda SET Padrao = 0 WHERE ProdutoID = ?", {produto}));
                !r.ok())
                return r;
        }
        if (id != 0)
            return comChave(escrita.alterar(SqlStatement("UPDATE ProdutoMoeda SET MoedaID = ?, Padrao = ?, "
                                                         "QuantidadeMoeda = ? WHERE ProdutoMoedaID = ?",
                                                         {moeda, decisao.padrao, valor, id})),
                            id);
        // The new key is drawn inside the same document as the insert.
        const qint64 novo = escrita.novoId(QStringLiteral("ProdutoMoeda"));
        return comChave(escrita.executar(SqlStatement("INSERT INTO ProdutoMoeda (UnidadeOperacionalID,ProdutoMoedaID, "
                                                      "ProdutoID, MoedaID, Padrao,QuantidadeMoeda) "
                                                      "VALUES (?, ?, ?, ?, ?, ?) ",
                                                      {contexto.unidade, novo, produto, moeda, decisao.padrao, valor})),
                        novo);
    });
}

bool exclusaoMoedaRecusada(Database& banco, qint64 id, int moedasNaGrade)
{
    Rows r = banco.query(
        SqlStatement("SELECT ProdutoMoedaID, Padrao FROM ProdutoMoeda WHERE ProdutoMoedaID = ?", {id}));
    if (!r.next())
        return false;
    // abs accepts -1 as well as 1 as the default flag. Example: a default row with 3 rows in the
    // grid is refused, while the same row alone is not. A missing row is never refused.
    return std::abs(gfNuloInteiro(r.value(QStringLiteral("Padrao")))) == 1 && moedasNaGrade > 1;
}

Resultado excluirMoedaProduto(qint64 id, const ContextoOperacao& contexto)
{
    return executarGravacao(SqlStatement("DELETE FROM ProdutoMoeda WHERE ProdutoMoedaID = ?", {id}), contexto);
}

} // namespace tarvelune::cadastros
