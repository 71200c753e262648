/*
 * Builds the starting values of item and service lines, and reads the descriptions and the pack
 * and production contents that the line grids need. padroesDoItem and padroesDoServico read the
 * header of the given Transacao (client, price group, nature, delivery district) to find
 * client-specific prices and rates. Each stops at the first failed query and returns its error.
 * The price and ICMS choices themselves come from precoDeLista, precoComDesconto and
 * aliquotaICMSDoItem, and this file only gathers their inputs.
 */
#include "transactions/sales/PadroesLinha.h"

#include "common/sql/NullValues.h"
#include "platform/db/Database.h"
#include "registers/discounts/Descontos.h"
#include "registers/items/SaldoEstoque.h"
#include "transactions/sales/LeituraLinhas.h"
#include "transactions/sales/NaturezasTransacao.h"
#include "transactions/sales/PadroesCliente.h"
#include "transactions/sales/PrecoItem.h"

#include <QSet>

namespace tarvelune::transacoes {

namespace {

using cadastros::TabelaDesconto;

// Duplicate ids are dropped through QSet, and the IN list is sized to the distinct count. An empty
// list returns an empty hash without a query. The table name gives both the table and its id
// column: "Produto" yields SELECT ProdutoID, Codigo, Descricao FROM Produto WHERE ProdutoID IN
// (...). Ids without a row are simply absent from the hash.
Lido<QHash<qint64, Descrito>> descricoes(Database& banco, const QString& tabela, const QList<qint64>& ids)
{
    QHash<qint64, Descrito> r;
    const QList<qint64> unicos = QSet<qint64>(ids.begin(), ids.end()).values();
    if (unicos.isEmpty())
        return r;
    QVariantList valores;
    for (qint64 id : unicos)
        valores << id;
    const Lido<QList<Descrito>> lidos = lerLinhas<Descrito>(
        banco,
        SqlStatement(QStringLiteral("SELECT %1ID, Codigo, Descricao FROM %1 WHERE %1ID IN (%2)")
                         .arg(tabela, marcadores(unicos.size())),
                     valores),
        [](const Rows& l) {
            return Descrito{gfNuloInteiro(l.value(0)), gfNuloTexto(l.value(1)).trimmed(), gfNuloTexto(l.value(2)).trimmed()};
        });
    if (!lidos)
        return Lido<QHash<qint64, Descrito>>::falha(lidos.erro());
    for (const Descrito& d : *lidos)
        r.insert(d.id, d);
    return r;
}

// One number of a query; none when there is no row or it is Null.
Lido<std::optional<QVariant>> valorOpcional(Database& banco, const SqlStatement& consulta)
{
    const Lido<std::optional<QVariant>> v =
        lerPrimeira<QVariant>(banco, consulta, [](const Rows& r) { return r.value(0); });
    // A failure is returned unchanged. A missing row and a Null value both become an empty
    // optional, so callers treat "no entry" and "entry without a value" alike.
    if (!v || !v->has_value() || (*v)->isNull())
        return v ? Lido<std::optional<QVariant>>(std::optional<QVariant>()) : v;
    return v;
}

// Lets each early return name only the result type.
template <class T>
Lido<T> falhaDe(const QString& erro)
{
    return Lido<T>::falha(erro);
}

} // namespace

Lido<QHash<qint64, Descrito>> descricoesDosItens(Database& banco, const QList<qint64>& produtos)
{
    return descricoes(banco, QStringLiteral("Produto"), produtos);
}

Lido<QHash<qint64, Descrito>> descricoesDosServicos(Database& banco, const QList<qint64>& servicos)
{
    return descricoes(banco, QStringLiteral("Servico"), servicos);
}

Lido<PadroesItem> padroesDoItem(Database& banco, const Transacao& t, qint64 produto, const ParametrosFiscais& p,
                                qint64 unidade)
{
    using R = PadroesItem;
    const CabecalhoTransacao& c = t.cabecalho;
    Rows item = banco.query(SqlStatement("SELECT ValorReais, ValorRevenda, AliquotaIPI, IVASubstituicaoTributaria, "
                                         "SepararICMSSubst, CentroCustoID FROM Produto WHERE ProdutoID = ?",
                                         {produto}));
    if (!item.ok())
        return falhaDe<R>(item.error());
    // A missing product is an error rather than an empty result, because the line cannot be priced
    // without it.
    if (!item.next())
        return falhaDe<R>(QStringLiteral("O item %1 não existe no Banco de Dados.").arg(produto));

    R r;
    LinhaItem& l = r.linha;
    l.produto = produto;
    l.centroCusto = gfNuloInteiro(item.value(QStringLiteral("CentroCustoID")));

    FontesPreco fontes;
    fontes.valorReais = Dinheiro::deVariant(item.value(QStringLiteral("ValorReais")));
    fontes.valorRevenda = Dinheiro::deVariant(item.value(QStringLiteral("ValorRevenda")));
    fontes.utilizarRevendedorConsumidor = p.utilizarRevendedorConsumidor;
    fontes.consumidorFinal = c.consumidorFinal;
    // A price group of 0 means no table. With a group, a missing table row leaves valorTabela
    // unset, and precoDeLista chooses from the other sources.
    fontes.comTabela = c.grupoTabelaPreco != 0;
    if (fontes.comTabela) {
        const Lido<std::optional<QVariant>> tabela = valorOpcional(
            banco, SqlStatement("SELECT ValorVenda FROM TabelaPreco WHERE ProdutoID = ? AND GrupoTabelaPrecoID = ?",
                                {produto, c.grupoTabelaPreco}));
        if (!tabela)
            return falhaDe<R>(tabela.erro());
        if (tabela->has_value())
            fontes.valorTabela = Dinheiro::deVariant(**tabela);
    }
    const Dinheiro lista = precoDeLista(fontes);

    // The client's discount for the item, else its discount for everything.
    Lido<std::optional<QVariant>> desconto = valorOpcional(
        banco, SqlStatement("SELECT PercentualDesconto FROM DescontoClienteProduto WHERE ProdutoID = ? AND ClienteID = ?",
                            {produto, c.pessoa}));
    // The item-specific discount wins. Only when it has no row or is Null is the client's general
    // discount read. A failed first query skips the second, and its error is returned.
    if (desconto && !desconto->has_value())
        desconto = valorOpcional(banco,
                                 SqlStatement("SELECT DescontoPadrao FROM PessoaCliente WHERE PessoaID = ?", {c.pessoa}));
    if (!desconto)
        return falhaDe<R>(desconto.erro());
    // With no discount anywhere, the percentage is 0 with 2 decimals.
    const Quantidade percentual =
        desconto->has_value() ? Quantidade::deVariant(**desconto, 2) : Quantidade::de(0, 2);

    l.valorItemOriginal = lista;
    l.percentualDescontoCliente = percentual;
    l.percentualDescontoConcedido = percentual;
    // A positive percentage discounts the list price. Otherwise the cents become a 2-decimal
    // quantity, so 1250 cents gives 12.50. Either way the unit value carries 5 decimals.
    l.valorUnitario = (percentual > Quantidade() ? precoComDesconto(lista, percentual)
                                                 : Quantidade::de(lista.centavos(), 2))
                          .comCasas(5);
    TributacaoItem& trib = l.tributacao;
    trib.aliquotaIPI = Quantidade::deVariant(item.value(QStringLiteral("AliquotaIPI")), 2);
    trib.reducaoBaseIPI = cadastros::descontoBase(banco, TabelaDesconto::BaseIPI, c.pessoa, produto).comCasas(2);
    trib.reducaoBaseICMS = cadastros::descontoBase(banco, TabelaDesconto::BaseICMS, c.pessoa, produto).comCasas(2);
    trib.margemSubstituicao = Quantidade::deVariant(item.value(QStringLiteral("IVASubstituicaoTributaria")), 2);
    trib.separarSubstituicao = gfNuloSimNao(item.value(QStringLiteral("SepararICMSSubst")));

    // The ICMS rate: from the state of the client's billing address, shown
    // only when the delivery address has a state.
    FontesAliquotaICMS icms;
    icms.simplesICMS = p.regime.simplesICMS;
    icms.utilizarRevendedorConsumidor = p.utilizarRevendedorConsumidor;
    icms.consumidorFinal = c.consumidorFinal;
    icms.aliquotaICMSProduto = p.aliquotaICMSProduto;
    // Type 3 is the billing address. Without one, temEnderecoCobranca stays false and the state
    // percentages keep their defaults.
    Rows estado = banco.query(
        SqlStatement("SELECT b.PercentualICMS, b.PercentualICMSRevenda FROM Estado b, PessoaEndereco c, Bairro d, "
                     "Cidade e WHERE c.PessoaID = ? AND c.TipoEnderecoID = 3 AND c.BairroID = d.BairroID "
                     "AND d.CidadeID = e.CidadeID AND e.EstadoID = b.EstadoID",
                     {c.pessoa}));
    if (!estado.ok())
        return falhaDe<R>(estado.error());
    if (estado.next()) {
        icms.temEnderecoCobranca = true;
        icms.percentualICMSEstado = Quantidade::deVariant(estado.value(0), 2);
        icms.percentualICMSRevendaEstado = Quantidade::deVariant(estado.value(1), 2);
    }
    // An unknown nature id leaves codigoNatureza empty instead of failing.
    const Lido<std::optional<NaturezaTransacao>> natureza = lerNatureza(banco, c.natureza);
    if (!natureza)
        return falhaDe<R>(natureza.erro());
    if (natureza->has_value())
        icms.codigoNatureza = (*natureza)->codigo;
    const Lido<std::optional<LocalBairro>> entrega = lerLocalBairro(banco, c.bairro);
    if (!entrega)
        return falhaDe<R>(entrega.erro());
    // The delivery state is 0 when the header's district is not found.
    const qint64 estadoEntrega = entrega->has_value() ? (*entrega)->estado : 0;
    // The per-state item rate is read only when the parameters ask for product rates and there is
    // a delivery state. It keeps 5 decimals, unlike the other rates.
    if (p.aliquotaICMSProduto && estadoEntrega != 0) {
        const Lido<std::optional<QVariant>> doItem = valorOpcional(
            banco, SqlStatement("SELECT AliquotaICMS FROM ProdutoAliquota WHERE ProdutoID = ? AND EstadoID = ?",
                                {produto, estadoEntrega}));
        if (!doItem)
            return falhaDe<R>(doItem.erro());
        if (doItem->has_value())
            icms.aliquotaProdutoEstado = Quantidade::deVariant(**doItem, 5);
    }
    // Without a delivery state, aliquotaICMS stays empty and the line's ICMS rate is left
    // untouched.
    if (estadoEntrega != 0)
        r.aliquotaICMS = aliquotaICMSDoItem(icms);
    if (r.aliquotaICMS)
        trib.aliquotaICMS = *r.aliquotaICMS;

    const Lido<cadastros::SaldoEstoque> saldo = cadastros::gfSaldoEstoque(banco, produto, unidade);
    if (!saldo)
        return falhaDe<R>(saldo.erro());
    r.estoque = saldo->saldo;
    // Only a negative balance counts as out of stock; zero does not.
    r.semSaldo = p.bloqueioVendaNegativa && saldo->saldo.isNegativo();
    r.moedas = cadastros::moedasDoProduto(banco, produto);
    return r;
}

Lido<LinhaServico> padroesDoServico(Database& banco, const Transacao& t, qint64 servico)
{
    using R = LinhaServico;
    const CabecalhoTransacao& c = t.cabecalho;
    Rows s = banco.query(SqlStatement("SELECT ValorReais, PercentualISS, PercentualPIS, PercentualCSSL, PercentualINSS, "
                                      "PercentualCofins, PercentualIRRF, RetencaoISS, RetencaoPIS, RetencaoINSS, "
                                      "RetencaoIRRF, CentroCustoID FROM Servico WHERE ServicoID = ?",
                                      {servico}));
    if (!s.ok())
        return falhaDe<R>(s.error());
    // As with items, a missing service is an error.
    if (!s.next())
        return falhaDe<R>(QStringLiteral("O serviço %1 não existe no Banco de Dados.").arg(servico));
    LinhaServico l;
    l.servico = servico;
    l.centroCusto = gfNuloInteiro(s.value(QStringLiteral("CentroCustoID")));
    TributacaoServico& trib = l.tributacao;
    const auto percentual = [&](const char* coluna) {
        return Quantidade::deVariant(s.value(QLatin1String(coluna)), 2);
    };
    trib.iss = percentual("PercentualISS");
    trib.pis = percentual("PercentualPIS");
    trib.cssl = percentual("PercentualCSSL");
    trib.inss = percentual("PercentualINSS");
    trib.cofins = percentual("PercentualCofins");
    trib.irrf = percentual("PercentualIRRF");
    trib.retemISS = gfNuloSimNao(s.value(QStringLiteral("RetencaoISS")));
    trib.retemPIS = gfNuloSimNao(s.value(QStringLiteral("RetencaoPIS")));
    trib.retemINSS = gfNuloSimNao(s.value(QStringLiteral("RetencaoINSS")));
    trib.retemIRRF = gfNuloSimNao(s.value(QStringLiteral("RetencaoIRRF")));
    Dinheiro valor = Dinheiro::deVariant(s.value(QStringLiteral("ValorReais")));

    // The city of the client's billing address may tax the service otherwise.
    const Lido<std::optional<QVariant>> daCidade = valorOpcional(
        banco, SqlStatement("SELECT b.AliquotaISS FROM Servico a, ServicoAliquota b, PessoaEndereco c, Bairro d "
                            "WHERE a.ServicoID = ? AND c.PessoaID = ? AND a.ServicoID = b.ServicoID "
                            "AND c.BairroID = d.BairroID AND b.CidadeID = d.CidadeID AND c.TipoEnderecoID = 3",
                            {servico, c.pessoa}));
    if (!daCidade)
        return falhaDe<R>(daCidade.erro());
    // A city rate of zero does not replace the service's own ISS.
    if (daCidade->has_value()) {
        const Quantidade aliquota = Quantidade::deVariant(**daCidade, 2);
        if (!aliquota.isZero())
            trib.iss = aliquota;
    }
    // With a price group, the table price replaces the service's own price. Unlike items, a
    // missing table row gives a unit value of zero.
    if (c.grupoTabelaPreco != 0) {
        const Lido<std::optional<QVariant>> tabela = valorOpcional(
            banco, SqlStatement("SELECT ValorVenda FROM TabelaPreco WHERE ServicoID = ? AND GrupoTabelaPrecoID = ?",
                                {servico, c.grupoTabelaPreco}));
        if (!tabela)
            return falhaDe<R>(tabela.erro());
        valor = tabela->has_value() ? Dinheiro::deVariant(**tabela) : Dinheiro();
    }
    // The cents become a 2-decimal quantity: 8000 cents gives 80.00.
    l.valorUnitario = Quantidade::de(valor.centavos(), 2);
    return l;
}

Lido<QList<ItemQuantidade>> itensDoPacote(Database& banco, qint64 pacote)
{
    // Ordered by the pack line id, so lines come out in the order they were stored.
    return lerLinhas<ItemQuantidade>(
        banco,
        SqlStatement("SELECT PacoteVendaItemID, Quantidade, ProdutoID FROM PacoteVendaItem WHERE PacoteVendaID = ? "
                     "ORDER BY PacoteVendaItemID",
                     {pacote}),
        [](const Rows& r) {
            return ItemQuantidade{gfNuloInteiro(r.value(QStringLiteral("ProdutoID"))),
                                  Quantidade::deVariant(r.value(QStringLiteral("Quantidade")), 2)};
        });
}

Lido<QList<ItemQuantidade>> itensDaProducao(Database& banco, qint64 producao)
{
    return lerLinhas<ItemQuantidade>(
        banco,
        SqlStatement("SELECT a.ProdutoID, a.QuantidadeEnviada FROM ProducaoProduto a WHERE a.ProducaoID = ? "
                     "ORDER BY a.ProducaoProdutoID",
                     {producao}),
        [](const Rows& r) {
            return ItemQuantidade{gfNuloInteiro(r.value(0)), Quantidade::deVariant(r.value(1), 2)};
        });
}

Lido<bool> gruposDeServicoMisturados(Database& banco, qint64 unidade, const Transacao& t)
{
    const Lido<std::optional<QVariant>> eletronica = valorOpcional(
        banco, SqlStatement("SELECT NotaFiscalEletronica FROM ModeloNotaUnidadeOperacional "
                            "WHERE UnidadeOperacionalID = ? AND TipoNotaID IN (2, 3) AND NotaFiscalEletronica <> 0",
                            {unidade}));
    if (!eletronica)
        return Lido<bool>::falha(eletronica.erro());
    // With no electronic note model (no row or a Null value) or with no service lines, the answer
    // is false and the groups are never queried.
    if (!eletronica->has_value() || t.servicos.isEmpty())
        return false;
    QVariantList ids;
    for (const LinhaServico& l : t.servicos)
        ids << l.servico;
    const Lido<QList<qint64>> grupos = lerLinhas<qint64>(
        banco,
        SqlStatement(QStringLiteral("SELECT DISTINCT b.GrupoServicoID FROM Servico a, SubGrupoServico b "
                                    "WHERE a.SubGrupoServicoID = b.SubGrupoServicoID AND a.ServicoID IN (%1)")
                         .arg(marcadores(ids.size())),
                     ids),
        [](const Rows& r) { return gfNuloInteiro(r.value(0)); });
    if (!grupos)
        return Lido<bool>::falha(grupos.erro());
    // More than one distinct group means the services are mixed. A service whose subgroup has no
    // match contributes no group.
    return grupos->size() > 1;
}

} // namespace tarvelune::transacoes
