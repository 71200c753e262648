/*
 * Reads and writes the three lists attached to an item (ICMS rates per state, bill-of-materials
 * components and compatible items) and the item's options fields. Each list has the same shape: a
 * list query joined to the referenced table for display names, a single-row read by key, a
 * duplicate probe for the screen, a save and a delete. The save hands gravarLinhaDeLista three
 * things: the in-write duplicate check, an insert builder that takes the new key, and an update.
 * The probe and the in-save check are built from one consulta* helper per list, so both test the
 * same thing. Deletes go straight to executarGravacao.
 */
#include "registers/items/LinhasProduto.h"

#include "common/sql/Statements.h"
#include "common/sql/NullValues.h"
#include "platform/db/Database.h"
#include "registers/pattern/GravacaoTransacional.h"

namespace tarvelune::cadastros {

namespace {

// Reads a column of the current row by its Latin-1 name and passes it through gfNuloInteiro, so
// every key read here follows one null rule.
qint64 inteiro(const Rows& r, const char* coluna)
{
    return gfNuloInteiro(r.value(QString::fromLatin1(coluna)));
}

// Text counterpart of inteiro, through gfNuloTexto.
QString texto(const Rows& r, const char* coluna)
{
    return gfNuloTexto(r.value(QString::fromLatin1(coluna)));
}

// Gives the screen's duplicate probes three answers. nullopt means the query failed, so a failed
// check is not mistaken for a clear one. Otherwise the answer is true when at least one row came
// back.
std::optional<bool> existe(Database& banco, const SqlStatement& consulta)
{
    Rows r = banco.query(consulta);
    if (!r.ok())
        return std::nullopt;
    return r.next();
}

// Builds a rate from the current row. The rate is read with 2 decimals, the same scale
// gravarAliquotaProduto uses before writing.
AliquotaProduto aliquotaLida(const Rows& r)
{
    return {inteiro(r, "ProdutoAliquotaID"), inteiro(r, "EstadoID"), texto(r, "NomeEstado"),
            Quantidade::deVariant(r.value(QStringLiteral("AliquotaICMS")), 2)};
}

// Rates repeat on EstadoID under the same ProdutoID. id is the row being edited. One query serves
// both aliquotaDuplicada and the check inside the save.
SqlStatement consultaAliquota(qint64 produto, qint64 estado, qint64 id)
{
    return consultaLinhaRepetida(QStringLiteral("ProdutoAliquota"), QStringLiteral("EstadoID"), estado,
                                 QStringLiteral("ProdutoID"), produto, id);
}

// Components repeat on ProdutoCompostoID under the same ProdutoOriginalID.
SqlStatement consultaComponente(qint64 produto, qint64 componente, qint64 id)
{
    return consultaLinhaRepetida(QStringLiteral("ProdutoComposicao"), QStringLiteral("ProdutoCompostoID"), componente,
                                 QStringLiteral("ProdutoOriginalID"), produto, id);
}

// Compatible items repeat on ProdutoCompativelID under the same ProdutoOriginalID.
SqlStatement consultaCompativel(qint64 produto, qint64 compativel, qint64 id)
{
    return consultaLinhaRepetida(QStringLiteral("ProdutoCompatibilidade"), QStringLiteral("ProdutoCompativelID"),
                                 compativel, QStringLiteral("ProdutoOriginalID"), produto, id);
}

// The line's duplicate check as it runs inside its save.
std::function<Resultado(Database&)> semRepetir(const SqlStatement& consulta, const QString& campo)
{
    // Copies the statement and column name into the returned function, because gravarLinhaDeLista
    // calls it later, inside the write. campo and kRegistroJaExiste go to duplicadoSeExiste as
    // they are.
    return [consulta, campo](Database& banco) { return duplicadoSeExiste(banco, consulta, campo, kRegistroJaExiste); };
}

} // namespace

QList<AliquotaProduto> aliquotasDoProduto(Database& banco, qint64 produto)
{
    QList<AliquotaProduto> linhas;
    // Joins Estado for the display name and orders by it, so the grid lists states by name rather
    // than by key.
    Rows r = banco.query(SqlStatement(
        "SELECT  a.ProdutoAliquotaID, a.AliquotaICMS, b.EstadoID, b.Nome as NomeEstado FROM ProdutoAliquota a, "
        "Estado b Where a.EstadoID = b.EstadoID AND ProdutoID = ? ORDER BY b.Nome",
        {produto}));
    while (r.next())
        linhas.append(aliquotaLida(r));
    return linhas;
}

std::optional<AliquotaProduto> lerAliquotaProduto(Database& banco, qint64 id)
{
    Rows r = banco.query(SqlStatement(
        "SELECT  a.ProdutoAliquotaID,  a.AliquotaICMS,  b.EstadoID,  b.Nome as NomeEstado  FROM ProdutoAliquota a, "
        "Estado b WHERE a.EstadoID = b.EstadoID AND a.ProdutoAliquotaID = ?",
        {id}));
    // Any key with no row gives nullopt.
    if (!r.next())
        return std::nullopt;
    return aliquotaLida(r);
}

std::optional<bool> aliquotaDuplicada(Database& banco, qint64 produto, qint64 estado, qint64 id)
{
    return existe(banco, consultaAliquota(produto, estado, id));
}

Resultado gravarAliquotaProduto(qint64 id, qint64 produto, qint64 estado, const Quantidade& aliquota,
                                const ContextoOperacao& contexto)
{
    // Brought to 2 decimals once here, so the insert and the update write the same value.
    const QVariant valor = aliquota.comCasas(2).paraVariant();
    return gravarLinhaDeLista(
        contexto, QStringLiteral("ProdutoAliquota"), produto, id,
        semRepetir(consultaAliquota(produto, estado, id), QStringLiteral("EstadoID")),
        [&](qint64 novo) {
            return SqlStatement("INSERT INTO ProdutoAliquota (UnidadeOperacionalID,ProdutoAliquotaID, ProdutoID, "
                                "EstadoID, AliquotaICMS) VALUES (?, ?, ?, ?, ?) ",
                                {contexto.unidade, novo, produto, estado, valor});
        },
        SqlStatement("UPDATE ProdutoAliquota SET EstadoID = ?, AliquotaICMS = ? WHERE ProdutoAliquotaID = ?",
                     {estado, valor, id}));
}

Resultado excluirAliquotaProduto(qint64 id, const ContextoOperacao& contexto)
{
    // Deletes by key alone; no duplicate or existence check runs here.
    return executarGravacao(SqlStatement("DELETE FROM ProdutoAliquota WHERE ProdutoAliquotaID = ?", {id}), contexto);
}

QList<ComponenteProduto> componentesDoProduto(Database& banco, qint64 produto)
{
    QList<ComponenteProduto> linhas;
    // The LEFT JOIN keeps components whose item has no matching unit of measure. Those rows still
    // appear, with DescricaoMedida passed through texto.
    Rows r = banco.query(SqlStatement(
        "SELECT  a.ProdutoComposicaoID, a.Quantidade, a.Perda, b.Codigo, b.Descricao as DescricaoProduto, "
        "b.ProdutoID, c.Descricao as DescricaoMedida FROM ProdutoComposicao a, Produto b LEFT JOIN UnidadeMedida c "
        "ON b.UnidadeMedidaID = c.UnidadeMedidaID Where a.ProdutoCompostoID = b.ProdutoID "
        "AND ProdutoOriginalID = ? ORDER BY b.Descricao",
        {produto}));
    while (r.next())
        linhas.append({inteiro(r, "ProdutoComposicaoID"), inteiro(r, "ProdutoID"), texto(r, "Codigo"),
                       texto(r, "DescricaoProduto"), texto(r, "DescricaoMedida"),
                       Quantidade::deVariant(r.value(QStringLiteral("Quantidade")), 5), gfNuloSimNao(r.value(QStringLiteral("Perda")))});
    return linhas;
}

std::optional<ComponenteProduto> lerComponenteProduto(Database& banco, qint64 id)
{
    Rows r = banco.query(SqlStatement(
        "SELECT  a.ProdutoComposicaoID,  a.Quantidade,  a.Perda,  b.ProdutoID,  b.Codigo, b.Descricao as "
        "DescricaoProduto  FROM ProdutoComposicao a, Produto b WHERE a.ProdutoCompostoID = b.ProdutoID "
        "AND a.ProdutoComposicaoID = ?",
        {id}));
    if (!r.next())
        return std::nullopt;
    // This query does not join UnidadeMedida. medida therefore starts empty and is filled by a
    // second query on the component's own ProdutoID.
    ComponenteProduto c{inteiro(r, "ProdutoComposicaoID"), inteiro(r, "ProdutoID"), texto(r, "Codigo"),
                        texto(r, "DescricaoProduto"), QString(), Quantidade::deVariant(r.value(QStringLiteral("Quantidade")), 5),
                        gfNuloSimNao(r.value(QStringLiteral("Perda")))};
    c.medida = medidaDoProduto(banco, c.componente);
    return c;
}

QString medidaDoProduto(Database& banco, qint64 produto)
{
    // Inner join: an item without a matching unit gives no row, and the scalar's result still goes
    // through gfNuloTexto.
    return gfNuloTexto(banco.scalar(
        SqlStatement("SELECT b.Descricao  FROM Produto a, UnidadeMedida b WHERE a.UnidadeMedidaID = b.UnidadeMedidaID "
                     "AND a.ProdutoID = ?",
                     {produto})));
}

std::optional<bool> componenteDuplicado(Database& banco, qint64 produto, qint64 componente, qint64 id)
{
    return existe(banco, consultaComponente(produto, componente, id));
}

Resultado gravarComponenteProduto(qint64 id, qint64 produto, qint64 componente, const Quantidade& quantidade,
                                  bool perda, const ContextoOperacao& contexto)
{
    // Brought to 5 decimals once, shared by the insert and the update.
    const QVariant valor = quantidade.comCasas(5).paraVariant();
    return gravarLinhaDeLista(
        contexto, QStringLiteral("ProdutoComposicao"), produto, id,
        semRepetir(consultaComponente(produto, componente, id), QStringLiteral("ProdutoCompostoID")),
        [&](qint64 novo) {
            return SqlStatement("INSERT INTO ProdutoComposicao (UnidadeOperacionalID,ProdutoComposicaoID, "
                                "ProdutoOriginalID, ProdutoCompostoID, Quantidade,Perda) VALUES (?, ?, ?, ?, ?, ?) ",
                                {contexto.unidade, novo, produto, componente, valor, perda ? 1 : 0});
        },
        SqlStatement("UPDATE ProdutoComposicao SET ProdutoCompostoID = ?, Quantidade = ?, Perda = ? "
                     "WHERE ProdutoComposicaoID = ?",
                     {componente, valor, perda ? 1 : 0, id}));
}

Resultado excluirComponenteProduto(qint64 id, const ContextoOperacao& contexto)
{
    return executarGravacao(SqlStatement("DELETE FROM ProdutoComposicao WHERE ProdutoComposicaoID = ?", {id}),
                            contexto);
}

QList<CompativelProduto> compativeisDoProduto(Database& banco, qint64 produto)
{
    QList<CompativelProduto> linhas;
    Rows r = banco.query(SqlStatement(
        "SELECT  a.ProdutoCompatibilidadeID, b.ProdutoID, b.Codigo, b.Descricao as DescricaoProduto "
        "FROM ProdutoCompatibilidade a, Produto b Where a.ProdutoCompativelID = b.ProdutoID "
        "AND ProdutoOriginalID = ? ORDER BY b.Descricao",
        {produto}));
    while (r.next())
        linhas.append({inteiro(r, "ProdutoCompatibilidadeID"), inteiro(r, "ProdutoID"), texto(r, "Codigo"),
                       texto(r, "DescricaoProduto")});
    return linhas;
}

std::optional<CompativelProduto> lerCompativelProduto(Database& banco, qint64 id)
{
    Rows r = banco.query(SqlStatement(
        "SELECT  a.ProdutoCompatibilidadeID,  b.ProdutoID,  b.Codigo, b.Descricao as DescricaoProduto  "
        "FROM ProdutoCompatibilidade a, Produto b WHERE a.ProdutoCompativelID = b.ProdutoID "
        "AND a.ProdutoCompatibilidadeID = ?",
        {id}));
    if (!r.next())
        return std::nullopt;
    return CompativelProduto{inteiro(r, "ProdutoCompatibilidadeID"), inteiro(r, "ProdutoID"), texto(r, "Codigo"),
                             texto(r, "DescricaoProduto")};
}

std::optional<bool> compativelDuplicado(Database& banco, qint64 produto, qint64 compativel, qint64 id)
{
    return existe(banco, consultaCompativel(produto, compativel, id));
}

Resultado gravarCompativelProduto(qint64 id, qint64 produto, qint64 compativel, const ContextoOperacao& contexto)
{
    return gravarLinhaDeLista(
        contexto, QStringLiteral("ProdutoCompatibilidade"), produto, id,
        semRepetir(consultaCompativel(produto, compativel, id), QStringLiteral("ProdutoCompativelID")),
        [&](qint64 novo) {
            return SqlStatement("INSERT INTO ProdutoCompatibilidade (UnidadeOperacionalID,ProdutoCompatibilidadeID, "
                                "ProdutoOriginalID, ProdutoCompativelID ) VALUES (?, ?, ?, ?) ",
                                {contexto.unidade, novo, produto, compativel});
        },
        SqlStatement("UPDATE ProdutoCompatibilidade SET ProdutoCompativelID = ? WHERE ProdutoCompatibilidadeID = ?",
                     {compativel, id}));
}

Resultado excluirCompativelProduto(qint64 id, const ContextoOperacao& contexto)
{
    return executarGravacao(SqlStatement("DELETE FROM ProdutoCompatibilidade WHERE ProdutoCompatibilidadeID = ?", {id}),
                            contexto);
}

OpcoesProduto lerOpcoesProduto(Database& banco, qint64 produto)
{
    Rows r = banco.query(SqlStatement(
        "SELECT  Abreviacao,  DescricaoLonga,  Observacao  FROM Produto WHERE ProdutoID = ?", {produto}));
    // An item key with no row gives an OpcoesProduto with all fields empty.
    if (!r.next())
        return {};
    // The brace order follows the struct (abreviacao, observacao, descricaoLonga), not the SELECT
    // order. The last two go through gfTextoPonto.
    return {gfNuloTexto(r.value(QStringLiteral("Abreviacao"))), gfTextoPonto(r.value(QStringLiteral("Observacao"))),
            gfTextoPonto(r.value(QStringLiteral("DescricaoLonga")))};
}

Resultado gravarOpcoesProduto(qint64 produto, const OpcoesProduto& opcoes, const ContextoOperacao& contexto)
{
    // Parameters follow the SET order, with DescricaoLonga before Observacao. Keep the two lists
    // in step when editing either.
    return executarGravacao(SqlStatement("UPDATE Produto SET Abreviacao = ?, DescricaoLonga = ?, Observacao = ?  "
                                         "WHERE ProdutoID = ?",
                                         {opcoes.abreviacao, opcoes.descricaoLonga, opcoes.observacao, produto}),
                            contexto);
}

} // namespace tarvelune::cadastros
