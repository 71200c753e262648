/*
 * Reads sales orders (a Pedido with its PreviaTransacao and client) to list them, show one, or
 * import one as a transaction. pesquisarPedidos and lerPedido only read through the context's
 * connection. importarPedido works inside gravarDocumento: it reserves the order's key, builds a
 * Transacao through montarTransacao and hands it to gravarTransacao. The company flag
 * ImportarPedidoAprovado, read by somenteAprovados, limits both the list and the import to
 * approved orders.
 */
#include "transactions/orders/Pedidos.h"

#include "common/format/Documents.h"
#include "common/sql/NullValues.h"
#include "common/sql/UnidadeTrabalho.h"
#include "platform/db/Database.h"
#include "transactions/sales/GravacaoTransacao.h"
#include "transactions/sales/LeituraLinhas.h"

namespace tarvelune::transacoes {

namespace {

QVariant v(const Rows& r, const char* coluna)
{
    return r.value(QString::fromLatin1(coluna));
}

QString texto(const Rows& r, const char* coluna)
{
    return gfNuloTexto(v(r, coluna)).trimmed();
}

qint64 inteiro(const Rows& r, const char* coluna)
{
    return gfNuloInteiro(v(r, coluna));
}

// casas goes to Quantidade::deVariant; callers pass 5 for item unit prices and ICMS figures, and 2
// for quantities and percentages.
Quantidade numero(const Rows& r, const char* coluna, int casas)
{
    return Quantidade::deVariant(v(r, coluna), casas);
}

Dinheiro dinheiro(const Rows& r, const char* coluna)
{
    return Dinheiro::deVariant(v(r, coluna));
}

// The order's common record with its Pedido row, of the window's direction
// and kind, in the unit.
SqlStatement consultaPedido(qint64 unidade, qint64 pedido, qint64 senso, TipoTransacao tipo)
{
    // The bindings are given in the order senso, tipo, pedido, unidade, matching the placeholders.
    // An order of another unit, direction or kind yields no row.
    return SqlStatement(
        "SELECT a.CentroCustoID, a.PedidoID, a.SituacaoID, b.PreviaTransacaoID, b.DataInclusao, b.TipoLancamentoID, "
        "b.CondicaoPagamentoID, b.PlanoContaID, b.CondicaoPagamento, b.VendedorID, b.PrazoEntrega, b.Descricao, "
        "b.EnderecoClienteID, b.ValorTotalPreviaTransacao, c.PessoaID, c.TipoPessoaID, c.Nome, c.Codigo, c.CpfCnpj, "
        "c.Email FROM Pedido a, PreviaTransacao b, Pessoa c WHERE a.PedidoID = b.PedidoID "
        "AND b.ClienteID = c.PessoaID AND b.SensoID = ? AND b.TipoPreviaTransacaoID = ? AND a.PedidoID = ? "
        "AND b.UnidadeOperacionalID = ?",
        {senso, static_cast<int>(tipo), pedido, unidade});
}

// What the import takes from the order.
struct PedidoLido {
    qint64 previa = 0;
    qint64 centroCusto = 0;
    qint64 cliente = 0;
    qint64 vendedor = 0;
    qint64 tipoLancamento = 0;
    qint64 condicao = 0;
    QString descricao;
    qint64 situacao = 0;
};

// Whether the company imports only approved orders.
Lido<bool> somenteAprovados(Database& banco)
{
    Rows r = banco.query(SqlStatement("SELECT ImportarPedidoAprovado FROM Configuracao"));
    // A query failure comes back as a failed Lido, which both callers pass on, so nothing is
    // listed or imported.
    if (!r.ok())
        return Lido<bool>::falha(r.error());
    // With no Configuracao row the answer is false, so every order is allowed; only the first row
    // is read.
    return r.next() && gfNuloSimNao(r.value(0));
}

// Maps one PreviaTransacaoProduto row, read by column name from a SELECT *, into an item line.
LinhaItem linhaItemDoPedido(const Rows& r)
{
    LinhaItem l;
    // As the order holds it: its price and taxes stand.
    l.guardada = true;
    l.produto = inteiro(r, "ProdutoID");
    l.centroCusto = inteiro(r, "CentroCustoID");
    l.valorUnitario = numero(r, "ValorUnitario", 5);
    l.quantidade = numero(r, "Quantidade", 2);
    l.valorItemOriginal = dinheiro(r, "ValorItemOriginal");
    l.percentualDescontoCliente = numero(r, "PercentualDescontoCliente", 2);
    l.percentualDescontoConcedido = numero(r, "PercentualDescontoConcedido", 2);
    l.tributacao.aliquotaICMS = numero(r, "ValorAliquotaICMS", 5);
    l.tributacao.aliquotaIPI = numero(r, "ValorAliquotaIPI", 2);
    l.valorICMS = numero(r, "ValorICMS", 5);
    l.valorIPI = dinheiro(r, "ValorIPI");
    l.baseICMS = dinheiro(r, "ValorBaseCalculoICMS");
    l.baseIPI = dinheiro(r, "ValorBaseCalculoIPI");
    l.baseSubstituicao = dinheiro(r, "ValorBaseCalculoICMSSubst");
    l.valorSubstituicao = dinheiro(r, "ValorICMSSubst");
    return l;
}

LinhaServico linhaServicoDoPedido(const Rows& r)
{
    LinhaServico l;
    l.guardada = true;
    l.servico = inteiro(r, "ServicoID");
    l.centroCusto = inteiro(r, "CentroCustoID");
    // Service unit prices are read with 2 decimals, where item prices take 5.
    l.valorUnitario = numero(r, "ValorUnitario", 2);
    l.quantidade = numero(r, "Quantidade", 2);
    TributacaoServico& t = l.tributacao;
    t.iss = numero(r, "PercentualISS", 2);
    t.pis = numero(r, "PercentualPIS", 2);
    t.cssl = numero(r, "PercentualCSSL", 2);
    t.inss = numero(r, "PercentualINSS", 2);
    t.cofins = numero(r, "PercentualCofins", 2);
    t.irrf = numero(r, "PercentualIRRF", 2);
    t.retemISS = gfNuloSimNao(v(r, "RetencaoISS"));
    t.retemINSS = gfNuloSimNao(v(r, "RetencaoINSS"));
    t.retemPIS = gfNuloSimNao(v(r, "RetencaoPIS"));
    t.retemIRRF = gfNuloSimNao(v(r, "RetencaoIRRF"));
    ValoresServico& s = l.valores;
    s.issRetido = dinheiro(r, "ValorISSRetido");
    s.issPagar = dinheiro(r, "ValorISSPagar");
    s.pis = dinheiro(r, "ValorPIS");
    s.cofins = dinheiro(r, "ValorCofins");
    s.cssl = dinheiro(r, "ValorCSSL");
    s.irrf = dinheiro(r, "ValorIRRF");
    s.inss = dinheiro(r, "ValorINSS");
    return l;
}

// The transaction the order becomes, read inside the import.
Resultado montarTransacao(Database& banco, const ContextoOperacao& contexto, const ImportacaoPedido& imp,
                          Transacao& t)
{
    // Only the first matching row is used; the query is bound to the context's unit and the
    // request's direction and kind.
    const Lido<std::optional<PedidoLido>> pedido = lerPrimeira<PedidoLido>(
        banco, consultaPedido(contexto.unidade, imp.pedido, imp.senso, imp.tipo), [](const Rows& r) {
            // Brace initialisation is positional, so this order must follow PedidoLido's fields:
            // previa, centroCusto, cliente, vendedor, tipoLancamento, condicao, descricao,
            // situacao.
            return PedidoLido{inteiro(r, "PreviaTransacaoID"), inteiro(r, "CentroCustoID"), inteiro(r, "PessoaID"),
                              inteiro(r, "VendedorID"),        inteiro(r, "TipoLancamentoID"),
                              inteiro(r, "CondicaoPagamentoID"), gfNuloTexto(v(r, "Descricao")),
                              inteiro(r, "SituacaoID")};
        });
    // A read failure is returned as its Resultado. A missing order is refused with a message
    // naming the number padded to five digits.
    if (!pedido)
        return pedido.resultado();
    if (!pedido->has_value())
        return Resultado::recusado(QStringLiteral("txtImpPedidoVenda"), mensagemPedidoInexistente(imp.pedido));
    const PedidoLido& p = **pedido;
    // Typing the number does not get round the approval the history asks for.
    const Lido<bool> aprovados = somenteAprovados(banco);
    if (!aprovados)
        return aprovados.resultado();
    // With the flag on, an order whose SituacaoID is not kPedidoAprovado is refused, even when its
    // number was typed in rather than picked from the list.
    if (*aprovados && p.situacao != kPedidoAprovado)
        return Resultado::recusado(QStringLiteral("txtImpPedidoVenda"), mensagemPedidoNaoAprovado(imp.pedido));

    // Cost centre, payment condition, entry kind, client, seller and description come from the
    // order. Kind, direction, nature and freight come from the request, and the date comes from
    // the context, not from the order.
    CabecalhoTransacao& c = t.cabecalho;
    c.centroCusto = p.centroCusto;
    c.tipo = imp.tipo;
    c.senso = imp.senso;
    c.data = contexto.data;
    c.natureza = imp.natureza;
    c.condicaoPagamento = p.condicao;
    c.tipoLancamento = p.tipoLancamento;
    c.pessoa = p.cliente;
    c.vendedor = p.vendedor;
    c.valorFrete = imp.frete;
    c.fretePagoPessoa = imp.fretePagoPessoa;
    c.outrasInformacoes = p.descricao;
    // Holds the padded text, e.g. order 42 becomes "00042"; importarPedido looks for earlier
    // transactions by this same text.
    c.numeroPedido = numeroPedidoMostrado(imp.pedido);

    // The client's address of TipoEnderecoID 2 is copied into the header. Without one the import
    // is refused with kPedidoSemEndereco; with several, only the first row returned is used.
    Rows endereco = banco.query(SqlStatement("SELECT Logradouro, Numero, Complemento, Cep, BairroID, Telefone1, "
                                             "PontoDeReferencia FROM PessoaEndereco WHERE PessoaID = ? "
                                             "AND TipoEnderecoID = 2",
                                             {p.cliente}));
    // A failure of this read is reported as falhaGravacao, not as the plain read result used for
    // the order itself.
    if (!endereco.ok())
        return Resultado::falhaGravacao(endereco.error());
    if (!endereco.next())
        return Resultado::recusado(QString(), QString::fromUtf8(kPedidoSemEndereco));
    c.logradouro = gfNuloTexto(endereco.value(0));
    c.numero = gfNuloTexto(endereco.value(1));
    c.complemento = gfNuloTexto(endereco.value(2));
    c.cep = gfNuloTexto(endereco.value(3));
    c.bairro = gfNuloInteiro(endereco.value(4));
    c.telefone1 = gfNuloTexto(endereco.value(5));
    c.pontoDeReferencia = gfNuloTexto(endereco.value(6));

    // Item lines are copied in their stored order, each marked guardada so that its stored price
    // and taxes are kept.
    const Lido<QList<LinhaItem>> itens = lerLinhas<LinhaItem>(
        banco,
        SqlStatement("SELECT * FROM PreviaTransacaoProduto WHERE PreviaTransacaoID = ? ORDER BY PreviaTransacaoProdutoID",
                     {p.previa}),
        linhaItemDoPedido);
    if (!itens)
        return itens.resultado();
    t.itens = *itens;
    // Service lines are read only for Prestacao and VendaPrestacao; for every other kind the
    // order's service lines are left out.
    if (imp.tipo == TipoTransacao::Prestacao || imp.tipo == TipoTransacao::VendaPrestacao) {
        const Lido<QList<LinhaServico>> servicos = lerLinhas<LinhaServico>(
            banco,
            SqlStatement("SELECT * FROM PreviaTransacaoServico WHERE PreviaTransacaoID = ? "
                         "ORDER BY PreviaTransacaoServicoID",
                         {p.previa}),
            linhaServicoDoPedido);
        if (!servicos)
            return servicos.resultado();
        t.servicos = *servicos;
    }
    return Resultado::sucesso();
}

} // namespace

// Pads with zeros to at least five digits: 42 gives "00042", while 123456 stays "123456".
QString numeroPedidoMostrado(qint64 pedido)
{
    return QStringLiteral("%1").arg(pedido, 5, 10, QLatin1Char('0'));
}

QString mensagemPedidoInexistente(qint64 pedido)
{
    return QStringLiteral("O Pedido número ") + numeroPedidoMostrado(pedido)
           + QStringLiteral(" não existe no Banco de Dados.");
}

QString mensagemPedidoNaoAprovado(qint64 pedido)
{
    return QStringLiteral("O Pedido número ") + numeroPedidoMostrado(pedido)
           + QStringLiteral(" não está aprovado e não pode ser importado.");
}

QString mensagemPedidoJaImportado(qint64 pedido, qint64 transacao)
{
    return QStringLiteral("O Pedido número %1 já foi importado na Transação número %2.")
        .arg(numeroPedidoMostrado(pedido))
        .arg(transacao);
}

Lido<QList<PedidoListado>> pesquisarPedidos(const ContextoOperacao& contexto, const FiltroPedidos& f)
{
    Database& banco = contexto.conexao();
    const Lido<bool> aprovados = somenteAprovados(banco);
    if (!aprovados)
        return Lido<QList<PedidoListado>>::falha(aprovados.erro());
    SqlStatement consulta(
        "SELECT a.OrdemServicoID, a.OrcamentoID, a.PedidoID, a.PreviaTransacaoID, a.DataInclusao, "
        "a.ValorTotalPreviaTransacao, a.CondicaoPagamentoID, Cli.Nome AS ClienteNome, Ven.Nome AS VendedorNome, "
        "Con.Descricao AS CondicaoNome FROM PreviaTransacao a "
        "INNER JOIN Pessoa Cli ON a.ClienteID = Cli.PessoaID INNER JOIN Pessoa Ven ON a.VendedorID = Ven.PessoaID "
        "INNER JOIN Pedido Ped ON a.PedidoID = Ped.PedidoID "
        "LEFT JOIN CondicaoPagamento Con ON Con.CondicaoPagamentoID = a.CondicaoPagamentoID "
        "WHERE a.SensoID = ? AND a.TipoPreviaTransacaoID = ? AND a.UnidadeOperacionalID = ?",
        {f.senso, static_cast<int>(f.tipo), contexto.unidade});
    // When only approved orders may be imported, the list shows only those, matching the check in
    // montarTransacao.
    if (*aprovados)
        consulta.append(QStringLiteral(" AND Ped.SituacaoID = ?"), {kPedidoAprovado});
    // Both ends count whole days: for inicio on the 10th the condition is DataInclusao > the 9th,
    // and for fim on the 20th it is < the 21st.
    if (f.inicio.isValid())
        consulta.append(QStringLiteral(" AND a.DataInclusao > ?"), {f.inicio.addDays(-1)});
    if (f.fim.isValid())
        consulta.append(QStringLiteral(" AND a.DataInclusao < ?"), {f.fim.addDays(1)});
    // A pessoa of 0 means no client filter.
    if (f.pessoa != 0)
        consulta.append(QStringLiteral(" AND a.ClienteID = ?"), {f.pessoa});
    // Newest first, then by client name, then the highest order number first; the empty list adds
    // text only.
    consulta.append(QStringLiteral(" ORDER BY a.DataInclusao DESC, Cli.Nome, a.PedidoID DESC"), {});
    return lerLinhas<PedidoListado>(banco, consulta, [](const Rows& r) {
        PedidoListado p;
        p.pedido = inteiro(r, "PedidoID");
        p.numero = numeroPedidoMostrado(p.pedido);
        p.data = gfNuloData(v(r, "DataInclusao"));
        p.cliente = texto(r, "ClienteNome");
        p.vendedor = texto(r, "VendedorNome");
        p.condicao = texto(r, "CondicaoNome");
        p.total = dinheiro(r, "ValorTotalPreviaTransacao");
        return p;
    });
}

Lido<std::optional<PedidoMostrado>> lerPedido(const ContextoOperacao& contexto, qint64 pedido, qint64 senso,
                                              TipoTransacao tipo)
{
    using R = Lido<std::optional<PedidoMostrado>>;
    Database& banco = contexto.conexao();
    qint64 previa = 0;
    qint64 situacao = 0;
    // The lambda also stores PreviaTransacaoID and SituacaoID in the locals by reference. The
    // later reads of the situation text, installments and lines need them, and PedidoMostrado
    // keeps only the description.
    const Lido<std::optional<PedidoMostrado>> lido = lerPrimeira<PedidoMostrado>(
        banco, consultaPedido(contexto.unidade, pedido, senso, tipo), [&](const Rows& r) {
            PedidoMostrado p;
            p.pedido = inteiro(r, "PedidoID");
            previa = inteiro(r, "PreviaTransacaoID");
            situacao = inteiro(r, "SituacaoID");
            p.data = gfNuloData(v(r, "DataInclusao"));
            p.cliente = inteiro(r, "PessoaID");
            p.tipoPessoa = int(inteiro(r, "TipoPessoaID"));
            p.cpfCnpj = gfFormatarCPFCNPJ(texto(r, "CpfCnpj"), p.tipoPessoa);
            p.codigo = texto(r, "Codigo");
            p.nome = texto(r, "Nome").toUpper();
            p.email = texto(r, "Email");
            p.total = dinheiro(r, "ValorTotalPreviaTransacao");
            return p;
        });
    // A failed read, or an empty optional for a missing order, is returned as it came.
    if (!lido || !lido->has_value())
        return lido;
    PedidoMostrado p = **lido;
    // The situation's description, trimmed, is shown in place of its id.
    p.situacao = gfNuloTexto(banco.scalar(SqlStatement("SELECT Descricao FROM Situacao WHERE SituacaoID = ?",
                                                       {situacao})))
                     .trimmed();
    Rows e = banco.query(SqlStatement(
        "SELECT a.Logradouro, a.Numero, a.Complemento, a.Cep, a.Telefone1, b.Descricao AS Bairro, "
        "c.Descricao AS Cidade, c.PrefixoDDD, d.UF FROM PessoaEndereco a LEFT JOIN Bairro b ON b.BairroID = a.BairroID "
        "LEFT JOIN Cidade c ON c.CidadeID = b.CidadeID LEFT JOIN Estado d ON d.EstadoID = c.EstadoID "
        "WHERE a.PessoaID = ? AND a.TipoEnderecoID = 2",
        {p.cliente}));
    if (!e.ok())
        return R::falha(e.error());
    // A missing address is not an error here: the address fields stay empty, whereas the import
    // refuses such an order.
    if (e.next()) {
        p.logradouro = texto(e, "Logradouro");
        p.numeroEndereco = texto(e, "Numero");
        p.complemento = texto(e, "Complemento");
        p.cep = gfFormatarCEP(texto(e, "Cep"));
        p.bairro = texto(e, "Bairro");
        p.cidade = texto(e, "Cidade");
        p.uf = texto(e, "UF");
        // The city's area prefix goes in parentheses before the number when there is one, e.g.
        // prefix 11 and 3333-4444 give "(11) 3333-4444"; otherwise only the number is shown.
        const QString ddd = texto(e, "PrefixoDDD");
        p.telefone = (ddd.isEmpty() ? QString() : QStringLiteral("(") + ddd + QStringLiteral(") "))
                     + texto(e, "Telefone1");
    }
    // Installments come in due-date order.
    const Lido<QList<ParcelaPedido>> parcelas = lerLinhas<ParcelaPedido>(
        banco,
        SqlStatement("SELECT a.ValorParcela, a.DataVencimento FROM PreviaTransacaoParcela a "
                     "WHERE a.PreviaTransacaoID = ? ORDER BY a.DataVencimento",
                     {previa}),
        [](const Rows& r) { return ParcelaPedido{gfNuloData(v(r, "DataVencimento")), dinheiro(r, "ValorParcela")}; });
    if (!parcelas)
        return R::falha(parcelas.erro());
    p.parcelas = *parcelas;
    const auto linha = [](const Rows& r) {
        LinhaPedido l;
        l.referencia = texto(r, "Codigo");
        l.descricao = texto(r, "Descricao");
        l.valorUnitario = numero(r, "ValorUnitario", 2);
        l.quantidade = numero(r, "Quantidade", 2);
        l.iss = numero(r, "PercentualISS", 2);
        l.medida = texto(r, "Simbologia");
        return l;
    };
    // Both line lists use the same reader; the product query selects 0 AS PercentualISS so that
    // the column exists for it too.
    const Lido<QList<LinhaPedido>> servicos = lerLinhas<LinhaPedido>(
        banco,
        SqlStatement("SELECT b.Codigo, b.Descricao, a.ValorUnitario, a.Quantidade, a.PercentualISS, c.Simbologia "
                     "FROM PreviaTransacaoServico a INNER JOIN Servico b ON b.ServicoID = a.ServicoID "
                     "LEFT JOIN UnidadeMedida c ON c.UnidadeMedidaID = b.UnidadeMedidaID "
                     "WHERE a.PreviaTransacaoID = ? ORDER BY a.PreviaTransacaoServicoID",
                     {previa}),
        linha);
    const Lido<QList<LinhaPedido>> itens = lerLinhas<LinhaPedido>(
        banco,
        SqlStatement("SELECT b.Codigo, b.Descricao, a.ValorUnitario, a.Quantidade, 0 AS PercentualISS, c.Simbologia "
                     "FROM PreviaTransacaoProduto a INNER JOIN Produto b ON b.ProdutoID = a.ProdutoID "
                     "LEFT JOIN UnidadeMedida c ON c.UnidadeMedidaID = b.UnidadeMedidaID "
                     "WHERE a.PreviaTransacaoID = ? ORDER BY a.PreviaTransacaoProdutoID",
                     {previa}),
        linha);
    // Both reads run before any error is checked; the first non-empty error, services before
    // items, is returned.
    for (const QString& erro : {servicos.erro(), itens.erro()})
        if (!erro.isEmpty())
            return R::falha(erro);
    p.servicos = *servicos;
    p.itens = *servicos + *itens;
    return std::optional<PedidoMostrado>(p);
}

Resultado importarPedido(const ContextoOperacao& contexto, const ImportacaoPedido& imp, qint64& transacao)
{
    qint64 nova = 0;
    // Everything inside runs through the same Escrita e, using its connection and context for
    // every read and write.
    const Resultado r = gravarDocumento(contexto, [&](Escrita& e) {
        // Held until the import ends: a second import of the order waits here,
        // then finds the first one's transaction.
        if (Resultado r = e.reservarChave(QStringLiteral("ImportacaoPedido"), {QString::number(imp.pedido)}); !r.ok())
            return r;
        Transacao t;
        if (Resultado r = montarTransacao(e.banco(), e.contexto(), imp, t); !r.ok())
            return r;
        const CabecalhoTransacao& c = t.cabecalho;
        // An earlier import is found by padded order number, client, direction and unit, not by
        // the order id. The lowest TransacaoID found is the one named in the message.
        Rows anterior = e.banco().query(
            SqlStatement("SELECT TransacaoID FROM Transacao WHERE NumeroPedido = ? AND PessoaID = ? "
                         "AND SensoID = ? AND UnidadeOperacionalID = ? ORDER BY TransacaoID",
                         {c.numeroPedido, c.pessoa, c.senso, e.contexto().unidade}));
        if (!anterior.ok())
            return Resultado::falhaGravacao(anterior.error());
        if (anterior.next())
            return Resultado::duplicado(QStringLiteral("txtImpPedidoVenda"),
                                        mensagemPedidoJaImportado(imp.pedido, gfNuloInteiro(anterior.value(0))));
        // The transaction engine writes it: totals from the copied lines, the
        // installments from the order's condition, in this same transaction.
        if (Resultado r = gravarTransacao(e.contexto(), t, Alteracao::Importacao); !r.ok())
            return r;
        // The new id is taken from t's header once gravarTransacao has returned, and is also
        // carried in the successful Resultado.
        nova = t.cabecalho.id;
        return Resultado::sucesso(nova);
    });
    // transacao is written only on success; on any failure the caller's value is left unchanged.
    if (r.ok())
        transacao = nova;
    return r;
}

} // namespace tarvelune::transacoes
