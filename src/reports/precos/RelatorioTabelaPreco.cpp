/*
 * Builds the price list. First it refuses invalid filters. Then it picks one of four queries, by
 * items or services and by price table or register, and reads the client's discounts when the
 * origin is DescontoCliente. It writes value, discount and net for each row into
 * RelatorioTabelaPreco for the workstation, and reads the rows back with DISTINCT in the order
 * chosen. The filter text is set before any row is written.
 */
#include "reports/precos/RelatorioTabelaPreco.h"

#include "common/money/Dinheiro.h"
#include "common/sql/NullValues.h"
#include "common/sql/UnidadeTrabalho.h"
#include "platform/db/Database.h"

#include <QHash>

namespace tarvelune::relatorios {

namespace {

// Column order of the work rows. The row lambda and the read-back both follow it.
const QStringList kColunas{QStringLiteral("Referencia"), QStringLiteral("Descricao"), QStringLiteral("Marca"),
                           QStringLiteral("UnidadeMedida"), QStringLiteral("Valor"), QStringLiteral("ValorDesconto"),
                           QStringLiteral("ValorVenda")};

// The choice is two by two. Items from a price table take TabelaPreco.ValorVenda for group
// f.escolhido. Items from the register take Produto.ValorReais, and so does the client origin,
// since it is neither a table nor a service.
SqlStatement consulta(const FiltroTabelaPreco& f)
{
    const bool tabela = f.origem == OrigemTabelaPreco::TabelaPreco;
    if (f.tipo == TipoTabelaPreco::Itens) {
        if (tabela)
            return SqlStatement("SELECT a.ProdutoID, a.Codigo, a.Descricao, b.Simbologia, d.Descricao as DescricaoMarca, "
                                "e.ValorVenda FROM Produto a, UnidadeMedida b, Marca d, TabelaPreco e "
                                "WHERE a.UnidadeMedidaID = b.UnidadeMedidaID AND a.MarcaID = d.MarcaID AND "
                                "a.ProdutoID = e.ProdutoID AND e.GrupoTabelaPrecoID = ?",
                                {f.escolhido});
        SqlStatement s("SELECT a.ProdutoID, a.Codigo, a.Descricao, b.Simbologia, d.Descricao as DescricaoMarca, "
                       "a.ValorReais FROM Produto a, UnidadeMedida b, Marca d "
                       "WHERE a.UnidadeMedidaID = b.UnidadeMedidaID AND a.MarcaID = d.MarcaID");
        // somenteExibidos applies only to items read from the register. It is ignored on the table
        // and service queries.
        if (f.somenteExibidos)
            s.append(" AND a.ExibirSaida = 1");
        return s;
    }
    // For services, the SubGrupoServico description is aliased DescricaoMarca, so the Marca column
    // shows the sub-group.
    if (tabela)
        return SqlStatement("SELECT a.ServicoID, a.Codigo, a.Descricao, a.SubGrupoServicoID, b.Simbologia, "
                            "c.Descricao as DescricaoMarca, e.ValorVenda FROM Servico a, UnidadeMedida b, "
                            "SubGrupoServico c, TabelaPreco e WHERE a.UnidadeMedidaID = b.UnidadeMedidaID AND "
                            "a.SubGrupoServicoID = c.SubGrupoServicoID AND a.ServicoID = e.ServicoID AND "
                            "e.GrupoTabelaPrecoID = ?",
                            {f.escolhido});
    return SqlStatement("SELECT a.ServicoID, a.Codigo, a.Descricao, a.SubGrupoServicoID, b.Simbologia, "
                        "c.Descricao as DescricaoMarca, a.ValorReais FROM Servico a, UnidadeMedida b, "
                        "SubGrupoServico c WHERE a.UnidadeMedidaID = b.UnidadeMedidaID AND "
                        "a.SubGrupoServicoID = c.SubGrupoServicoID");
}

// Returns the ORDER BY list, made of read-back column names. Descricao breaks to the closing
// return, which gives "Descricao, Referencia".
QString ordem(OrdemTabelaPreco o)
{
    switch (o) {
    case OrdemTabelaPreco::Referencia: return QStringLiteral("Referencia, Descricao");
    case OrdemTabelaPreco::Marca: return QStringLiteral("Marca, Descricao, Referencia");
    case OrdemTabelaPreco::Descricao: break;
    }
    return QStringLiteral("Descricao, Referencia");
}

// The client's discount on each item: its row for the item, else its
// default discount, else none.
struct DescontosCliente {
    // Maps a product id to its discount; for an item listed more than once, the first row read is
    // kept.
    QHash<qint64, Quantidade> porItem;
    // The default when the client has no DescontoPadrao row: zero, with 5 decimals.
    Quantidade padrao = Quantidade::de(0, 5);

    // An item without its own row takes the default discount.
    Quantidade de(qint64 produto) const { return porItem.value(produto, padrao); }
};

Lido<DescontosCliente> lerDescontos(Database& banco, qint64 cliente)
{
    DescontosCliente d;
    // The rows are ordered by DescontoClienteProdutoID, so for a duplicated item the row with the
    // lowest id wins through the contains check.
    Rows itens = banco.query(SqlStatement(
        "SELECT ProdutoID, PercentualDesconto FROM DescontoClienteProduto WHERE ClienteID = ? "
        "ORDER BY DescontoClienteProdutoID",
        {cliente}));
    if (!itens.ok())
        return Lido<DescontosCliente>::falha(itens.error());
    while (itens.next()) {
        const qint64 produto = gfNuloInteiro(itens.value(0));
        if (!d.porItem.contains(produto))
            d.porItem.insert(produto, Quantidade::deVariant(itens.value(1), 5));
    }
    // Only the first row is used. With no row, padrao keeps its zero.
    Rows padrao = banco.query(SqlStatement("SELECT DescontoPadrao FROM PessoaCliente WHERE PessoaID = ?", {cliente}));
    if (!padrao.ok())
        return Lido<DescontosCliente>::falha(padrao.error());
    if (padrao.next())
        d.padrao = Quantidade::deVariant(padrao.value(0), 5);
    return d;
}

} // namespace

// Example: items with origin TabelaPreco and textoEscolhido "Varejo" give "Tabela de Preço de
// Itens de Estoque - Varejo". The client origin gives " - Cliente: " followed by the name in upper
// case.
QString textoFiltroTabelaPreco(const FiltroTabelaPreco& filtro)
{
    QString texto = QStringLiteral("Tabela de Preço de ")
                    + (filtro.tipo == TipoTabelaPreco::Itens ? QStringLiteral("Itens de Estoque")
                                                             : QStringLiteral("Serviços"));
    switch (filtro.origem) {
    case OrigemTabelaPreco::TabelaPreco: return texto + QStringLiteral(" - ") + filtro.textoEscolhido;
    case OrigemTabelaPreco::Cadastro: return texto + QStringLiteral(" - Geral");
    case OrigemTabelaPreco::DescontoCliente: break;
    }
    return texto + QStringLiteral(" - Cliente: ") + filtro.textoEscolhido.toUpper();
}

Geracao gerarTabelaPreco(const ContextoOperacao& contexto, const FiltroTabelaPreco& filtro, const Progresso& progresso)
{
    const bool cliente = filtro.origem == OrigemTabelaPreco::DescontoCliente;
    // Both refusals return before gerarNaUnidade, so nothing is cleared or written. Each names the
    // field that should take focus.
    if (cliente && filtro.tipo == TipoTabelaPreco::Servicos) {
        Geracao g;
        g.resultado = Resultado::recusado(QStringLiteral("optOrigem(2)"),
                                          QStringLiteral("O desconto por cliente vale só para itens de estoque."));
        return g;
    }
    // Only the Cadastro origin works without a chosen table or client id.
    if (filtro.origem != OrigemTabelaPreco::Cadastro && filtro.escolhido == 0) {
        Geracao g;
        g.resultado = Resultado::recusado(QStringLiteral("cmbDescricao"),
                                          cliente ? QStringLiteral("Escolha o cliente na lista.")
                                                  : QStringLiteral("Escolha a tabela de preço na lista."));
        return g;
    }
    return gerarNaUnidade(contexto, [&](Escrita& escrita, Geracao& g) {
        Database& banco = escrita.banco();
        g.filtro = textoFiltroTabelaPreco(filtro);
        GravacaoTrabalho linhas(escrita, QStringLiteral("RelatorioTabelaPreco"), kColunas, filtro.estacao);
        if (Resultado r = linhas.limpar(); !r.ok())
            return r;
        // Outside the client origin, descontos stays empty and is never read.
        DescontosCliente descontos;
        if (cliente) {
            const Lido<DescontosCliente> lidos = lerDescontos(banco, filtro.escolhido);
            if (!lidos)
                return falhaLeitura(lidos.erro());
            descontos = *lidos;
        }
        const Lido<TabelaRelatorio> precos = lerTabela(banco, consulta(filtro));
        if (!precos)
            return falhaLeitura(precos.erro());
        // The column must match the query chosen: ValorVenda for a price table, ValorReais for the
        // register or the client origin.
        const QString colunaValor = filtro.origem == OrigemTabelaPreco::TabelaPreco ? QStringLiteral("ValorVenda")
                                                                                    : QStringLiteral("ValorReais");
        if (Resultado r = escreverLinhas(linhas, precos->quantidade(), [&](int i) {
                const Dinheiro valor = Dinheiro::deVariant(precos->valor(i, colunaValor));
                Dinheiro desconto;
                // A discount is taken only for a client. Otherwise desconto keeps its default, and
                // the net column is valor minus that default. Services never reach this line with
                // a client, since they are refused above, so ProdutoID is always present here.
                if (cliente)
                    desconto =
                        valor.percentual(descontos.de(gfNuloInteiro(precos->valor(i, QStringLiteral("ProdutoID")))));
                return QVariantList{precos->texto(i, QStringLiteral("Codigo")), precos->texto(i, QStringLiteral("Descricao")),
                                    precos->texto(i, QStringLiteral("DescricaoMarca")),
                                    precos->texto(i, QStringLiteral("Simbologia")), valor.paraVariant(),
                                    desconto.paraVariant(), (valor - desconto).paraVariant()};
            }, progresso, g, false);
            !r.ok() || g.cancelado)
            return r;
        // DISTINCT merges identical rows, such as the same line written twice. The ORDER BY text
        // comes only from the fixed strings in ordem, and only this workstation's rows are read.
        const Lido<TabelaRelatorio> lidas = lerTabela(
            banco,
            SqlStatement(QStringLiteral("SELECT DISTINCT Referencia, Descricao, Marca, UnidadeMedida, Valor, "
                                        "ValorDesconto, ValorVenda FROM RelatorioTabelaPreco WHERE NumeroHD = ? "
                                        "ORDER BY %1")
                             .arg(ordem(filtro.ordem)),
                         {estacaoOuAtual(filtro.estacao)}),
            kColunas);
        if (!lidas)
            return falhaLeitura(lidas.erro());
        g.tabela = *lidas;
        return Resultado::sucesso();
    });
}

} // namespace tarvelune::relatorios
