/*
 * Builds two stock-item reports, each run inside gerarNaUnidade and each starting by clearing the
 * workstation's earlier rows through GravacaoTrabalho::limpar. The item list writes one
 * RelatorioProduto row per item through escreverLinhas, then reads this workstation's rows back
 * sorted by description and code. The composition tree nests three queries: the composed items,
 * then the sub-groups of their components, then the components of each sub-group. At each level it
 * writes one row with only its own column filled, and connectors in the other columns mark the
 * depth. The same rows are collected into g.tabela in the order written, so that report needs no
 * read-back.
 */
#include "reports/itens/RelatorioItens.h"

#include "common/format/BrNumber.h"
#include "common/money/Dinheiro.h"
#include "common/sql/NullValues.h"
#include "common/sql/UnidadeTrabalho.h"
#include "platform/db/Database.h"

namespace tarvelune::relatorios {

namespace {

// Column order of the RelatorioProduto rows. The row lambda in gerarItensEstoque returns its
// values in this order, and the read-back passes the list as the column names.
const QStringList kColunasProduto{QStringLiteral("Codigo"), QStringLiteral("Descricao"), QStringLiteral("ValorReais")};
// First column: an item line or a sub-group connector. Second column: a sub-group name or a
// component connector. Third column: a component's text.
const QStringList kColunasComposicao{QStringLiteral("NomeProduto"), QStringLiteral("NomeSubGrupo"),
                                     QStringLiteral("NomeComposto")};

// Converts a read value through gfNuloTexto, then drops leading and trailing blanks before the
// text is joined into a tree line.
QString aparado(const QVariant& valor)
{
    return gfNuloTexto(valor).trimmed();
}

} // namespace

// 24 characters in all. frmRelCP compares NomeProduto with this exact string to tell sub-group
// rows from item rows, so any change to the width must hold for both files.
QString conectorSubGrupo()
{
    return QString(12, QLatin1Char(' ')) + QString(12, QLatin1Char('-'));
}

// 40 characters in all, longer than the sub-group connector. It is only ever written to the second
// column, so it never appears in NomeProduto.
QString conectorComponente()
{
    return QString(12, QLatin1Char(' ')) + QString(28, QLatin1Char('-'));
}

Geracao gerarItensEstoque(const ContextoOperacao& contexto, const FiltroItensEstoque& filtro,
                          const Progresso& progresso)
{
    return gerarNaUnidade(contexto, [&](Escrita& escrita, Geracao& g) {
        Database& banco = escrita.banco();
        // Rows are tagged with filtro.estacao. Clearing first keeps an earlier run's rows out of
        // the read-back, which filters on the same workstation.
        GravacaoTrabalho linhas(escrita, QStringLiteral("RelatorioProduto"), kColunasProduto, filtro.estacao);
        if (Resultado r = linhas.limpar(); !r.ok())
            return r;
        // The inner join on SubGrupoProduto leaves out any item whose SubGrupoProdutoID has no
        // matching sub-group.
        SqlStatement consulta("SELECT a.ProdutoID, a.Codigo, a.Descricao, a.ValorReais, b.Descricao as GrupoDescricao "
                              "FROM Produto a, SubGrupoProduto b WHERE a.SubGrupoProdutoID = b.SubGrupoProdutoID");
        // A zero filter adds no condition. The ids are passed as bound parameters.
        if (filtro.subGrupo > 0)
            consulta.append(" AND a.SubGrupoProdutoID = ?", {filtro.subGrupo});
        if (filtro.centroCusto > 0)
            consulta.append(" AND a.CentroCustoID = ?", {filtro.centroCusto});
        const Lido<TabelaRelatorio> itens = lerTabela(banco, consulta);
        if (!itens)
            return falhaLeitura(itens.erro());
        const int total = itens->quantidade();
        // The group name comes from the first row read, so with no rows the text stays "Filtro: ".
        // Example: subGrupo 7 with GrupoDescricao "Bebidas" gives "Filtro:  grupo: Bebidas", with
        // two blanks.
        g.filtro = QStringLiteral("Filtro: ");
        if (total > 0)
            g.filtro += filtro.subGrupo > 0
                            ? QStringLiteral(" grupo: ") + gfNuloTexto(itens->valor(0, QStringLiteral("GrupoDescricao")))
                            : QStringLiteral(" todos os grupos.");
        // escreverLinhas asks for one row per index from 0 to total-1. ValorReais passes through
        // Dinheiro before it is written. A failure or a cancel returns here, before the read-back,
        // so g.tabela is never filled.
        if (Resultado r = escreverLinhas(linhas, total, [&](int i) {
                return QVariantList{itens->texto(i, QStringLiteral("Codigo")), itens->texto(i, QStringLiteral("Descricao")),
                                    Dinheiro::deVariant(itens->valor(i, QStringLiteral("ValorReais"))).paraVariant()};
            }, progresso, g, false);
            !r.ok() || g.cancelado)
            return r;
        // estacaoOuAtual resolves an empty estacao to this workstation. Only that workstation's
        // rows come back, sorted by description and then code rather than in write order.
        const Lido<TabelaRelatorio> lidas =
            lerTabela(banco,
                      SqlStatement("SELECT Codigo, Descricao, ValorReais FROM RelatorioProduto WHERE NumeroHD = ? "
                                   "ORDER BY Descricao, Codigo",
                                   {estacaoOuAtual(filtro.estacao)}),
                      kColunasProduto);
        if (!lidas)
            return falhaLeitura(lidas.erro());
        g.tabela = *lidas;
        return Resultado::sucesso();
    });
}

Geracao gerarComposicao(const ContextoOperacao& contexto, const FiltroComposicao& filtro, const Progresso& progresso)
{
    return gerarNaUnidade(contexto, [&](Escrita& escrita, Geracao& g) {
        Database& banco = escrita.banco();
        GravacaoTrabalho linhas(escrita, QStringLiteral("RelatorioComposicao"), kColunasComposicao, filtro.estacao);
        if (Resultado r = linhas.limpar(); !r.ok())
            return r;
        // The rows are appended to g.tabela as they are written, so its columns are set before the
        // first row.
        g.tabela.colunas = kColunasComposicao;
        // Every tree row goes both to the in-memory table and to the work table, in that order.
        const auto escrever = [&](const QString& produto, const QString& subGrupo, const QString& composto) {
            // The connectors keep their leading blanks: an empty text alone is Null.
            const auto valor = [](const QString& t) { return t.isEmpty() ? nuloDe(QMetaType::QString) : QVariant(t); };
            const QVariantList linha{valor(produto), valor(subGrupo), valor(composto)};
            g.tabela.linhas << linha;
            return linhas.adicionar(linha);
        };

        // DISTINCT is needed because the join yields one row per composition line, so an item with
        // three components would otherwise appear three times. The id breaks ties between equal
        // descriptions.
        SqlStatement consulta("SELECT DISTINCT a.ProdutoID, a.Codigo, a.Descricao FROM Produto a, ProdutoComposicao b "
                              "WHERE a.ProdutoID = b.ProdutoOriginalID");
        if (filtro.produto > 0)
            consulta.append(" AND a.ProdutoID = ?", {filtro.produto});
        consulta.append(" ORDER BY a.Descricao, a.ProdutoID");
        const Lido<TabelaRelatorio> compostos = lerTabela(banco, consulta);
        if (!compostos)
            return falhaLeitura(compostos.erro());
        const int total = compostos->quantidade();
        for (int i = 0; i < total; ++i) {
            const qint64 item = gfNuloInteiro(compostos->valor(i, QStringLiteral("ProdutoID")));
            // Item row: code and description joined by " - " in the first column, for example
            // "0012 - Kit Lanche". The other two columns become Null.
            if (Resultado r = escrever(aparado(compostos->valor(i, QStringLiteral("Codigo"))) + QStringLiteral(" - ")
                                           + aparado(compostos->valor(i, QStringLiteral("Descricao"))),
                                       QString(), QString());
                !r.ok())
                return r;
            // These are the sub-groups of the item's components, not of the item itself, and each
            // is listed once per composed item.
            const Lido<TabelaRelatorio> subGrupos = lerTabela(
                banco, SqlStatement("SELECT DISTINCT c.SubGrupoProdutoID, c.Descricao FROM ProdutoComposicao a, "
                                    "Produto b, SubGrupoProduto c WHERE a.ProdutoCompostoID = b.ProdutoID AND "
                                    "b.SubGrupoProdutoID = c.SubGrupoProdutoID AND a.ProdutoOriginalID = ? "
                                    "ORDER BY c.Descricao, c.SubGrupoProdutoID",
                                    {item}));
            if (!subGrupos)
                return falhaLeitura(subGrupos.erro());
            for (int s = 0; s < subGrupos->quantidade(); ++s) {
                const qint64 subGrupo = gfNuloInteiro(subGrupos->valor(s, QStringLiteral("SubGrupoProdutoID")));
                // Sub-group row: the 24-character connector in the first column and the sub-group
                // name in the second.
                if (Resultado r = escrever(conectorSubGrupo(), aparado(subGrupos->valor(s, QStringLiteral("Descricao"))),
                                           QString());
                    !r.ok())
                    return r;
                // These are the components of this item within this sub-group. The inner join with
                // UnidadeMedida drops any component whose unit has no match.
                const Lido<TabelaRelatorio> componentes = lerTabela(
                    banco, SqlStatement("SELECT a.Quantidade, b.ProdutoID, b.Descricao, d.Simbologia as DescricaoUnidade "
                                        "FROM ProdutoComposicao a, Produto b, SubGrupoProduto c, UnidadeMedida d "
                                        "WHERE a.ProdutoCompostoID = b.ProdutoID AND b.SubGrupoProdutoID = "
                                        "c.SubGrupoProdutoID AND b.UnidadeMedidaID = d.UnidadeMedidaID AND "
                                        "a.ProdutoOriginalID = ? AND b.SubGrupoProdutoID = ? "
                                        "ORDER BY b.Descricao, b.ProdutoID",
                                        {item, subGrupo}));
                if (!componentes)
                    return falhaLeitura(componentes.erro());
                for (int c = 0; c < componentes->quantidade(); ++c) {
                    // The quantity is read with 5 decimals. The third column becomes
                    // "<description> (<quantity> <unit symbol>)".
                    const Quantidade quantidade =
                        Quantidade::deVariant(componentes->valor(c, QStringLiteral("Quantidade")), 5);
                    const QString composto = aparado(componentes->valor(c, QStringLiteral("Descricao")))
                                             + QStringLiteral(" (") + quantidade.formatar() + QStringLiteral(" ")
                                             + aparado(componentes->valor(c, QStringLiteral("DescricaoUnidade")))
                                             + QStringLiteral(")");
                    // Component row: the first column is empty, so it becomes Null, and frmRelCP
                    // does not count it as an item.
                    if (Resultado r = escrever(QString(), conectorComponente(), composto); !r.ok())
                        return r;
                }
            }
            // Progress is reported per composed item, after all of its rows are written: item i
            // gives i+1 of total. A cancel returns success without reaching concluir.
            if (!seguir(progresso, i + 1, total)) {
                g.cancelado = true;
                return Resultado::sucesso();
            }
        }
        // Only an uncancelled run reaches this point, and concluir's result becomes the run's
        // result.
        return linhas.concluir();
    });
}

} // namespace tarvelune::relatorios
