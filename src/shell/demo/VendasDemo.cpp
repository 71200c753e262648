/*
 * Records the demo's sales history for one unit. First it reads the unit's clients, with their
 * commercial addresses, into transaction headers. It then builds six transactions of different
 * types, handing them out to those clients in turn, and saves each with gravarTransacao. After
 * that, compraInicial saves a supplier invoice from a month earlier through gravarDocumento, and
 * preencherPedidosDemo writes the orders. The first failure stops the run and is returned as an
 * ApplyResult.
 */
#include "shell/demo/VendasDemo.h"

#include "shell/demo/CadastrosDemo.h"

#include "shell/demo/InsercaoDemo.h"
#include "shell/demo/PedidosDemo.h"

#include "common/sql/NullValues.h"
#include "platform/db/Database.h"
#include "schema/model/Ddl.h"
#include "schema/create/NewDatabase.h"
#include "common/sql/UnidadeTrabalho.h"
#include "transactions/sales/ComandosTransacao.h"
#include "transactions/sales/GravacaoTransacao.h"
#include "transactions/sales/ParametrosFiscais.h"
#include "transactions/sales/RecalculoTransacao.h"

#include <QRegularExpression>

#include <iterator>

namespace tarvelune {

namespace {

using schema::ApplyResult;
using namespace transacoes;

// Builds an item line from a demo item. The price text is read with five decimals as the unit
// price, and read again as money for the original value. IPI comes from the item's text rate and
// ICMS is fixed at 18. All three parses must succeed.
LinhaItem linha(const ItemDemo& item, int quantidade)
{
    LinhaItem l;
    l.produto = item.id;
    l.valorUnitario = *Quantidade::ler(QString::fromLatin1(item.preco), 5);
    l.quantidade = Quantidade::inteiro(quantidade);
    l.valorItemOriginal = *Dinheiro::ler(QString::fromLatin1(item.preco));
    l.tributacao.aliquotaIPI = *Quantidade::ler(QString::fromLatin1(item.ipi), 2);
    l.tributacao.aliquotaICMS = Quantidade::inteiro(18);
    return l;
}

// Transacao.TipoTransacaoID of a purchase.
constexpr int kCompra = 5;

// The stock the day starts with: the supplier's invoice of a month ago for the
// items bought for resale (the meeting set is sold as its parts), entered as an
// incoming transaction with the note's number.
Resultado compraInicial(const ContextoOperacao& contexto, const CadastrosDemo& cadastros, const QDate& hoje)
{
    const Lido<ParametrosFiscais> parametros = lerParametrosFiscais(*contexto.banco);
    if (!parametros)
        return Resultado::falhaGravacao(parametros.erro());
    Transacao t;
    CabecalhoTransacao& h = t.cabecalho;
    h.tipo = static_cast<TipoTransacao>(kCompra);
    h.senso = kSensoEntrada;
    h.unidade = contexto.unidade;
    h.natureza = cadastros.naturezaEntrada;
    h.pessoa = cadastros.fornecedor;
    h.vendedor = cadastros.comprador;
    h.transportador = cadastros.transportador;
    h.data = hoje.addDays(-30);
    h.centroCusto = 1;
    h.notaFiscalTerceiro = true;
    h.numeroNotaFiscalTerceiro = QStringLiteral("004521");
    h.dataInclusao = h.data;
    h.usuarioInclusao = contexto.usuario;
    // Quantities for the first three items. The loop stops at whichever runs out first, this array
    // or the register's items.
    const int quantidades[] = {40, 12, 30};
    for (int i = 0; i < int(std::size(quantidades)) && i < cadastros.itens.size(); ++i) {
        ItemDemo item = cadastros.itens.at(i);
        // The items are bought at cost: the item's price is replaced by its cost before the line
        // is built.
        item.preco = item.custo;
        LinhaItem l = linha(item, quantidades[i]);
        l.centroCusto = 1;
        t.itens << l;
    }
    // The totals are recalculated with the fiscal parameters before any row is written.
    recalcularValores(t, *parametros);
    return gravarDocumento(contexto, [&](Escrita& e) {
        // The header's id is set before the items, because inserirItem takes the header along with
        // each line. On success the result carries this id.
        h.id = e.novoId(QStringLiteral("Transacao"));
        if (Resultado r = e.executar(inserirCabecalho(h)); !r.ok())
            return r;
        for (LinhaItem& l : t.itens) {
            l.id = e.novoId(QStringLiteral("TransacaoProduto"));
            if (Resultado r = e.executar(inserirItem(h, l)); !r.ok())
                return r;
        }
        return Resultado::sucesso(h.id);
    });
}

} // namespace

ApplyResult preencherVendasDemo(Database& db, qint64 unidade, const QDate& hoje, const CadastrosDemo& cadastros)
{
    InsercaoDemo c(db);
    const qint64 venda = cadastros.naturezaVenda;
    const qint64 outraSaida = cadastros.naturezaOutraSaida;
    const qint64 prestacao = cadastros.naturezaServico;
    const qint64 servico = cadastros.servico;
    const qint64 prazo = cadastros.condicaoPrazo;
    const qint64 aVista = cadastros.condicaoVista;
    const QList<ItemDemo>& itens = cadastros.itens;

    // The unit's clients with their commercial address.
    QList<CabecalhoTransacao> clientes;
    // The clients are people of class 1 in this unit that have a type-2 address. The unit itself
    // and non-positive ids are excluded. Ordering by id makes the rotation below repeatable.
    Rows r = db.query(SqlStatement(
        "SELECT a.PessoaID, d.Logradouro, d.Numero, d.Cep, d.BairroID, d.Telefone1, d.PontoDeReferencia "
        "FROM Pessoa a, PessoaEndereco d, Pessoa_ClassePessoa k "
        "WHERE d.PessoaID = a.PessoaID AND d.TipoEnderecoID = 2 AND k.PessoaID = a.PessoaID AND k.ClassePessoaID = 1 "
        "AND a.UnidadeOperacionalID = ? AND a.PessoaID > 0 AND a.PessoaID <> ? ORDER BY a.PessoaID",
        {unidade, unidade}));
    while (r.next()) {
        CabecalhoTransacao h;
        h.pessoa = gfNuloInteiro(r.value(0));
        h.logradouro = gfNuloTexto(r.value(1));
        h.numero = gfNuloTexto(r.value(2));
        // The CEP is kept as digits only, so "01310-100" becomes "01310100".
        h.cep = gfNuloTexto(r.value(3)).remove(QRegularExpression(QStringLiteral("\\D")));
        h.bairro = gfNuloInteiro(r.value(4));
        h.telefone1 = gfNuloTexto(r.value(5));
        h.pontoDeReferencia = gfNuloTexto(r.value(6));
        clientes.append(h);
    }
    // With no client, or a failed query, the run ends before anything is written. The failure
    // detail is either "nenhum" or the query's error.
    if (!r.ok() || clientes.isEmpty())
        return ApplyResult::failure(QStringLiteral("clientes da unidade"), r.ok() ? QStringLiteral("nenhum") : r.error());

    ContextoOperacao contexto;
    contexto.banco = &db;
    contexto.unidade = unidade;
    contexto.usuario = schema::kAdministradorPessoaID;
    contexto.data = hoje;
    contexto.permissao = PermissaoTela::Gravacao;

    struct Demo {
        TipoTransacao tipo;
        qint64 natureza;
        qint64 condicao;
        QList<std::pair<int, int>> itens; // item index, quantity
        int servicos;                     // hours of assembly
        int diasAtras;
    };
    // Item indexes go up to 2, so the register must hold at least three items.
    const Demo vendas[] = {
        {TipoTransacao::Venda, venda, prazo, {{0, 4}, {2, 4}}, 0, 20},
        {TipoTransacao::Venda, venda, aVista, {{1, 1}}, 0, 12},
        {TipoTransacao::Prestacao, prestacao, prazo, {}, 6, 9},
        {TipoTransacao::Prestacao, prestacao, aVista, {}, 2, 3},
        {TipoTransacao::VendaPrestacao, venda, prazo, {{0, 8}, {1, 1}}, 3, 5},
        {TipoTransacao::OutraSaida, outraSaida, aVista, {{2, 2}}, 0, 1},
    };
    int vez = 0;
    for (const Demo& d : vendas) {
        Transacao t;
        // Each transaction starts from a client's header, taken in turn, so it carries that
        // client's address.
        t.cabecalho = clientes.at(vez++ % clientes.size());
        CabecalhoTransacao& h = t.cabecalho;
        h.tipo = d.tipo;
        h.natureza = d.natureza;
        h.condicaoPagamento = d.condicao;
        // The cash condition maps to TipoLancamento 5 and any other condition to 1, as the orders
        // do.
        h.tipoLancamento = d.condicao == aVista ? 5 : 1;
        h.data = hoje.addDays(-d.diasAtras);
        h.centroCusto = 1;
        h.vendedor = cadastros.vendedor;
        h.transportador = cadastros.transportador;
        // Service-only transactions use note model 100; all others use model 1.
        h.modeloNF = d.tipo == TipoTransacao::Prestacao ? 100 : 1;
        for (const auto& [indice, quantidade] : d.itens)
            t.itens << linha(itens[indice], quantidade);
        // Hours of assembly become one service line at 150 per hour with 5% ISS, so 6 hours give
        // 900.
        if (d.servicos > 0) {
            LinhaServico s;
            s.servico = servico;
            s.complemento = QStringLiteral("Montagem no local");
            s.valorUnitario = Quantidade::inteiro(150);
            s.quantidade = Quantidade::inteiro(d.servicos);
            s.tributacao.iss = Quantidade::inteiro(5);
            t.servicos << s;
        }
        // The first save that fails stops the run, and its message and detail are kept through
        // falhar.
        if (const Resultado feito = gravarTransacao(contexto, t); !feito.ok()) {
            c.falhar(QStringLiteral("gravarTransacao"), feito);
            return c.resultado();
        }
    }
    // Recorded after the sales so that the demo's first transactions are its
    // sales (the manual's examples emit transaction 1).
    if (const Resultado feito = compraInicial(contexto, cadastros, hoje); !feito.ok()) {
        c.falhar(QStringLiteral("compra inicial"), feito);
        return c.resultado();
    }
    // Orders of the ordering program, to be imported into sales.
    QList<qint64> pessoas;
    // The order writer gets the clients' ids in the same order used for the sales above.
    for (const CabecalhoTransacao& h : std::as_const(clientes))
        pessoas << h.pessoa;
    QList<ItemPedidoDemo> pedidos;
    for (const ItemDemo& item : itens)
        pedidos << ItemPedidoDemo{item.id, item.preco, QString::fromLatin1(item.ipi).toInt()};
    return preencherPedidosDemo(db, unidade, hoje, pessoas, pedidos, servico, prazo, aVista,
                                cadastros.vendedor);
}

} // namespace tarvelune
