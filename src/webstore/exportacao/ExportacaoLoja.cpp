/*
 * Builds the web-store export from the database and writes it. listaExportacao orders the item
 * keys by sub-group, supplier and price; arquivoItem and arquivoEstoque turn items into line lists
 * that linhasLoja encodes; exportarLoja checks the options, runs the list and writes the files
 * through gravarArquivoLoja while reporting progress. A failed query ends the work at once and is
 * passed up as a Lido failure, so files already written stay in the folder.
 */
#include "webstore/exportacao/ExportacaoLoja.h"

#include "common/sql/NullValues.h"
#include "platform/db/Database.h"
#include "registers/items/SaldoEstoque.h"
#include "webstore/ArquivoLoja.h"
#include "webstore/exportacao/NumerosLoja.h"

#include <QDir>

namespace tarvelune::loja {

namespace {

// Reads the first column of each row as an integer key; a negative maximo reads every row,
// otherwise reading stops at maximo keys, so maximo 1 keeps only the first row in the query's
// order.
Lido<QList<qint64>> identificadores(Database& banco, const SqlStatement& consulta, int maximo = -1)
{
    Rows r = banco.query(consulta);
    if (!r.ok())
        return Lido<QList<qint64>>::falha(r.error());
    QList<qint64> ids;
    while ((maximo < 0 || ids.size() < maximo) && r.next())
        ids.append(gfNuloInteiro(r.value(0)));
    return ids;
}

// A date for the store files, e.g. 5 November 2008 gives "05/11/2008"; a null or invalid date
// gives empty text, which leaves that line blank.
QString data(const QVariant& valor)
{
    const QDate d = gfNuloData(valor);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// The available stock (the reserved quantity taken off) and the physical one.
struct Estoques {
    Quantidade disponivel;
    Quantidade fisico;
};
// Two balance reads of the same item and unit: the first with the reserved quantity subtracted,
// the second with default options; either failure ends the read.
Lido<Estoques> estoquesDe(Database& banco, qint64 produto, qint64 unidade)
{
    cadastros::OpcoesSaldo opcoes;
    opcoes.subtrairReservado = true;
    const Lido<cadastros::SaldoEstoque> disponivel = cadastros::gfSaldoEstoque(banco, produto, unidade, opcoes);
    if (!disponivel)
        return Lido<Estoques>::falha(disponivel.erro());
    const Lido<cadastros::SaldoEstoque> fisico = cadastros::gfSaldoEstoque(banco, produto, unidade);
    if (!fisico)
        return Lido<Estoques>::falha(fisico.erro());
    return Estoques{disponivel->saldo, fisico->saldo};
}

} // namespace

Lido<QList<qint64>> listaExportacao(Database& banco, qint64 unidade, const OpcoesExportacao& o)
{
    // The unit filter stays even when sub-groups are named, so a named sub-group of another unit
    // yields nothing.
    SqlStatement consulta(QStringLiteral("SELECT SubGrupoProdutoID FROM SubGrupoProduto WHERE UnidadeOperacionalID = ?"),
                          {unidade});
    if (!o.subgrupos.isEmpty()) {
        QStringList marcas;
        QVariantList valores;
        for (const qint64 id : o.subgrupos) {
            marcas << QStringLiteral("?");
            valores << id;
        }
        // One placeholder per key: sub-groups {3, 7} give " AND SubGrupoProdutoID IN (?,?)" bound
        // to 3 and 7.
        consulta.append(QStringLiteral(" AND SubGrupoProdutoID IN (") + marcas.join(u',') + u')', valores);
    }
    // Ordering by key makes the list, and so the stock file's lines and the order of the item
    // files, repeat from run to run.
    consulta.append(QStringLiteral(" ORDER BY SubGrupoProdutoID"));
    const Lido<QList<qint64>> subgrupos = identificadores(banco, consulta);
    if (!subgrupos)
        return subgrupos;
    QList<qint64> lista;
    for (const qint64 subgrupo : *subgrupos) {
        // Only suppliers of the sub-group's items that have a web record in the unit; a sub-group
        // without such items adds nothing.
        const Lido<QList<qint64>> fornecedores = identificadores(
            banco, SqlStatement(QStringLiteral("SELECT DISTINCT b.FornecedorID FROM Produto a, ProdutoWeb b "
                                               "WHERE a.ProdutoID = b.ProdutoID AND a.UnidadeOperacionalID = "
                                               "b.UnidadeOperacionalID AND a.SubGrupoProdutoID = ? AND "
                                               "a.UnidadeOperacionalID = ? ORDER BY b.FornecedorID"),
                                {subgrupo, unidade}));
        if (!fornecedores)
            return fornecedores;
        for (const qint64 fornecedor : *fornecedores) {
            // Items come by ValorReais, ties by ProdutoID; with somenteMaisBaratos the cap of 1
            // keeps just the first, so of two items at 9.90 the lower ProdutoID is kept.
            const Lido<QList<qint64>> itens = identificadores(
                banco,
                SqlStatement(QStringLiteral("SELECT a.ProdutoID FROM Produto a, ProdutoWeb b WHERE a.ProdutoID = "
                                            "b.ProdutoID AND a.UnidadeOperacionalID = b.UnidadeOperacionalID AND "
                                            "a.SubGrupoProdutoID = ? AND b.FornecedorID = ? AND "
                                            "b.UnidadeOperacionalID = ? ORDER BY a.ValorReais, a.ProdutoID"),
                             {subgrupo, fornecedor, unidade}),
                o.somenteMaisBaratos ? 1 : -1);
            if (!itens)
                return itens;
            lista += *itens;
        }
    }
    return lista;
}

namespace {

// The last purchase price the store is told: the unit value of the item's
// most recent incoming line in the unit, whatever kind of entry it came in
// ("Entrada", "Outra Entrada", ...); the latest written wins among lines of
// one day. 0 when the item never came in.
Lido<Dinheiro> ultimoPrecoDeEntrada(Database& banco, qint64 produto, qint64 unidade)
{
    Rows r = banco.query(SqlStatement(
        QStringLiteral("SELECT a.ValorUnitario FROM TransacaoProduto a, Transacao b WHERE a.TransacaoID = "
                       "b.TransacaoID AND a.ProdutoID = ? AND b.SensoID = 1 AND b.UnidadeOperacionalID = ? "
                       "ORDER BY b.Data DESC, b.TransacaoID DESC, a.TransacaoProdutoID DESC"),
        {produto, unidade}));
    if (!r.ok())
        return Lido<Dinheiro>::falha(r.error());
    // The query's first row is the newest line, so only it is read; no row gives a default-built
    // Dinheiro.
    return r.next() ? Dinheiro::deVariant(r.value(0)) : Dinheiro();
}

} // namespace

Lido<QByteArray> arquivoItem(Database& banco, qint64 produto, qint64 unidade)
{
    Rows r = banco.query(SqlStatement(
        QStringLiteral("SELECT a.Codigo, a.Descricao, a.ValorReais, a.PesoLiquido, a.QuantidadeMinima, a.MarcaID, "
                       "b.CodigoCategoria, b.PesoCubico, b.DataInicioOferta, b.DataFinalOferta, b.PrecoOferta, "
                       "b.TipoApresentacao, b.TipoDestaque, b.CodigoMercadoLivre, b.Modelo, b.Garantia, "
                       "b.Disponibilidade, b.FreteGratis, b.NaoEnviar FROM Produto a, ProdutoWeb b WHERE a.ProdutoID "
                       "= b.ProdutoID AND a.UnidadeOperacionalID = b.UnidadeOperacionalID AND a.ProdutoID = ? AND "
                       "a.UnidadeOperacionalID = ? AND a.ValorReais > 0"),
        {produto, unidade}));
    if (!r.ok())
        return Lido<QByteArray>::falha(r.error());
    // No matching row is not an error: the empty content goes back as a success.
    if (!r.next())
        return QByteArray();
    // Both helpers read the current row of r by column name, so they are valid only after the
    // r.next() above.
    const auto v = [&](const char* coluna) { return r.value(QString::fromLatin1(coluna)); };
    const auto texto = [&](const char* coluna) { return gfNuloTexto(v(coluna)); };

    const Lido<Dinheiro> custo = ultimoPrecoDeEntrada(banco, produto, unidade);
    if (!custo)
        return Lido<QByteArray>::falha(custo.erro());
    const Lido<Estoques> estoques = estoquesDe(banco, produto, unidade);
    if (!estoques)
        return Lido<QByteArray>::falha(estoques.erro());
    // Compared below with the available stock: that line reads "0" when the stock is under this
    // minimum, e.g. 2 available against a minimum of 5, and "1" otherwise, equality included.
    const Quantidade minimo = Quantidade::deVariant(v("QuantidadeMinima"), Quantidade::maxCasas);

    Rows marca = banco.query(
        SqlStatement(QStringLiteral("SELECT Descricao FROM Marca WHERE MarcaID = ?"), {gfNuloInteiro(v("MarcaID"))}));
    if (!marca.ok())
        return Lido<QByteArray>::falha(marca.error());
    // A brand that is not found leaves the brand line empty rather than failing.
    const QString descricaoMarca = marca.next() ? gfNuloTexto(marca.value(0)) : QString();

    Rows compativeis = banco.query(
        SqlStatement(QStringLiteral("SELECT b.Codigo FROM ProdutoCompatibilidade a, Produto b WHERE "
                                    "a.ProdutoCompativelID = b.ProdutoID AND a.ProdutoOriginalID = ? AND "
                                    "a.UnidadeOperacionalID = ? ORDER BY a.ProdutoCompatibilidadeID"),
                     {produto, unidade}));
    if (!compativeis.ok())
        return Lido<QByteArray>::falha(compativeis.error());
    QStringList codigosCompativeis;
    // Exactly four compatible codes: the first four links in ProdutoCompatibilidadeID order,
    // padded with "0", so two links give code, code, "0", "0" and a fifth link is dropped.
    while (codigosCompativeis.size() < 4 && compativeis.next())
        codigosCompativeis << gfNuloTexto(compativeis.value(0));
    while (codigosCompativeis.size() < 4)
        codigosCompativeis << QStringLiteral("0");

    const QString codigo = texto("Codigo");
    // The 25 lines are these 14, the four compatible codes and 7 more. The fourth joins price and
    // last purchase cost, e.g. "12.50|8.00"; weights go in thousandths, empty for zero; a null
    // offer price leaves its line empty rather than "0.00".
    QStringList linhas{codigo,
                       QString::number(gfNuloInteiro(v("CodigoCategoria"))),
                       texto("Descricao"),
                       textoDecimal(Dinheiro::deVariant(v("ValorReais"))) + u'|' + textoDecimal(*custo),
                       textoMilesimos(Quantidade::deVariant(v("PesoLiquido"), Quantidade::maxCasas)),
                       textoMilesimos(Quantidade::deVariant(v("PesoCubico"), Quantidade::maxCasas)),
                       textoDecimal(estoques->disponivel),
                       estoques->disponivel < minimo ? QStringLiteral("0") : QStringLiteral("1"),
                       data(v("DataInicioOferta")),
                       data(v("DataFinalOferta")),
                       v("PrecoOferta").isNull() ? QString() : textoDecimal(Dinheiro::deVariant(v("PrecoOferta"))),
                       QString::number(gfNuloInteiro(v("TipoApresentacao"))),
                       QString::number(gfNuloInteiro(v("TipoDestaque"))),
                       descricaoMarca};
    linhas += codigosCompativeis;
    // The item code appears a second time here, as the 21st line.
    linhas += {texto("CodigoMercadoLivre"), texto("Modelo"), codigo,        texto("Garantia"),
               texto("Disponibilidade"),    texto("FreteGratis"), texto("NaoEnviar")};
    return linhasLoja(linhas);
}

// One line per key of the list, in its order; a key with no Produto row in the unit gives an empty
// line so the positions still match the list.
Lido<QByteArray> arquivoEstoque(Database& banco, const QList<qint64>& lista, qint64 unidade)
{
    QStringList linhas;
    for (const qint64 produto : lista) {
        Rows r = banco.query(SqlStatement(QStringLiteral("SELECT Codigo, ValorReais, PesoLiquido, Descricao FROM "
                                                         "Produto WHERE ProdutoID = ? AND UnidadeOperacionalID = ?"),
                                          {produto, unidade}));
        if (!r.ok())
            return Lido<QByteArray>::falha(r.error());
        if (!r.next()) {
            linhas << QString();
            continue;
        }
        const Lido<Estoques> estoques = estoquesDe(banco, produto, unidade);
        if (!estoques)
            return Lido<QByteArray>::falha(estoques.erro());
        // Seven fields joined by '|': code, description, available and physical stock, price, net
        // weight with two decimals, and a constant "0.00", e.g.
        // "A1|Parafuso|3.00|5.00|12.50|0.25|0.00".
        linhas << QStringList{gfNuloTexto(r.value(QStringLiteral("Codigo"))),
                              gfNuloTexto(r.value(QStringLiteral("Descricao"))),
                              textoDecimal(estoques->disponivel),
                              textoDecimal(estoques->fisico),
                              textoDecimal(Dinheiro::deVariant(r.value(QStringLiteral("ValorReais")))),
                              textoDecimal(Quantidade::deVariant(r.value(QStringLiteral("PesoLiquido")),
                                                                 Quantidade::maxCasas)),
                              QStringLiteral("0.00")}
                      .join(u'|');
    }
    return linhasLoja(linhas);
}

QString nomeArquivoEstoque(const QDate& data)
{
    return data.toString(QStringLiteral("dd-MM-yyyy")) + QStringLiteral(".txt");
}

Resultado exportarLoja(const ContextoOperacao& contexto, const OpcoesExportacao& o, QStringList* gravados,
                       const std::function<void(int, int)>& progresso)
{
    // Both checks come before any query, so a refusal leaves the folder untouched; empty folder
    // text is refused like a missing folder.
    if (!o.itens && !o.estoque)
        return Resultado::recusado(QStringLiteral("fraTipoArquivo"), QString::fromUtf8(kTipoArquivo));
    if (o.pasta.isEmpty() || !QDir(o.pasta).exists())
        return Resultado::recusado(QStringLiteral("panCaminho"),
                                   QStringLiteral("A pasta ") + o.pasta + QStringLiteral(" não existe."));
    Database& banco = contexto.conexao();
    const qint64 unidade = contexto.unidade;
    const Lido<QList<qint64>> lista = listaExportacao(banco, unidade, o);
    if (!lista)
        return lista.resultado();
    // An empty selection is a refusal with no control named, and no file is written.
    if (lista->isEmpty())
        return Resultado::recusado(QString(), QString::fromUtf8(kNenhumItemExportado));
    const QDir pasta(o.pasta);
    // Items are counted once; both phases report against this total.
    const int total = int(lista->size());
    if (o.itens) {
        int feitos = 0;
        // Items are written one by one as <ProdutoID>.txt; the first failure returns at once,
        // leaving the files of earlier items in place.
        for (const qint64 produto : *lista) {
            const Lido<QByteArray> conteudo = arquivoItem(banco, produto, unidade);
            if (!conteudo)
                return conteudo.resultado();
            const QString nome = QString::number(produto) + QStringLiteral(".txt");
            if (Resultado r = gravarArquivoLoja(pasta.filePath(nome), *conteudo); !r.ok())
                return r;
            if (gravados)
                gravados->append(nome);
            if (progresso)
                progresso(++feitos, total);
        }
    }
    if (o.estoque) {
        // The stock phase starts the progress over at 0 and reports the total once its single file
        // is written; the file covers the same list and is named from the working date in
        // contexto.
        if (progresso)
            progresso(0, total);
        const Lido<QByteArray> conteudo = arquivoEstoque(banco, *lista, unidade);
        if (!conteudo)
            return conteudo.resultado();
        const QString nome = nomeArquivoEstoque(contexto.data);
        if (Resultado r = gravarArquivoLoja(pasta.filePath(nome), *conteudo); !r.ok())
            return r;
        if (gravados)
            gravados->append(nome);
        if (progresso)
            progresso(total, total);
    }
    // Success carries the number of items in the list, also when only the stock file was written.
    return Resultado::sucesso(total);
}

} // namespace tarvelune::loja
