/*
 * Reads one transaction whole from the database. A header query comes first, and its id then keys
 * separate queries for item lines, serial numbers, service lines, installments, their settlements
 * and the note number. Each query runs only while the ones before it have succeeded, and the first
 * engine error fails the whole read, with nothing partial returned. The fingerprint is computed
 * last, over everything read. atualizarGravadoFora reads again and compares fingerprints to take
 * in installments and a note that were written elsewhere.
 */
#include "transactions/sales/LeituraTransacao.h"

#include "common/sql/NullValues.h"
#include "platform/db/Database.h"
#include "transactions/sales/ImpressaoTransacao.h"

#include <QHash>

namespace tarvelune::transacoes {

namespace {

template <class T>
using LidoOpcional = Lido<std::optional<T>>;

// The columns of a result by name, looked up once per query rather than for
// every value of every row.
class Campos {
public:
    // Columns are inserted from last to first, so when two names match once case-folded, the first
    // column's index wins the hash.
    explicit Campos(const Rows& linhas) : m_linhas(linhas)
    {
        for (int i = linhas.columnCount() - 1; i >= 0; --i)
            m_indices.insert(linhas.columnName(i).toCaseFolded(), i);
    }
    // The cache is keyed by the literal's address, so the same text at another address is simply
    // looked up again. A name the result lacks maps to -1 and falls back to the lookup by name in
    // Rows.
    QVariant operator[](const char* coluna) const
    {
        // The names are the readers' literals: each is looked up on the first row only.
        auto lugar = m_lugares.constFind(coluna);
        if (lugar == m_lugares.constEnd())
            lugar = m_lugares.insert(coluna, m_indices.value(QString::fromLatin1(coluna).toCaseFolded(), -1));
        return *lugar < 0 ? m_linhas.value(QString::fromLatin1(coluna)) : m_linhas.value(*lugar);
    }

private:
    // Values are read from the row Rows is currently on, so a Campos must not outlive the Rows it
    // was built on.
    const Rows& m_linhas;
    QHash<QString, int> m_indices;
    // This is filled lazily from the const operator[], which is why it is mutable.
    mutable QHash<const char*, int> m_lugares;
};

Dinheiro dinheiro(const Campos& r, const char* coluna)
{
    return Dinheiro::deVariant(r[coluna]);
}

// `casas` is the number of decimals the stored value is read with.
Quantidade numero(const Campos& r, const char* coluna, int casas)
{
    return Quantidade::deVariant(r[coluna], casas);
}

qint64 inteiro(const Campos& r, const char* coluna)
{
    return gfNuloInteiro(r[coluna]);
}

QString texto(const Campos& r, const char* coluna)
{
    return gfNuloTexto(r[coluna]);
}

bool simNao(const Campos& r, const char* coluna)
{
    return gfNuloSimNao(r[coluna]);
}

QDate data(const Campos& r, const char* coluna)
{
    return gfNuloData(r[coluna]);
}

CabecalhoTransacao cabecalhoDe(const Campos& r)
{
    CabecalhoTransacao c;
    c.id = inteiro(r, "TransacaoID");
    c.unidade = inteiro(r, "UnidadeOperacionalID");
    c.centroCusto = inteiro(r, "CentroCustoID");
    c.situacao = inteiro(r, "SituacaoID");
    // The stored id is cast to the enum without any check of its range.
    c.tipo = static_cast<TipoTransacao>(inteiro(r, "TipoTransacaoID"));
    c.senso = inteiro(r, "SensoID");
    c.modeloNF = inteiro(r, "ModeloNFID");
    c.serieNF = inteiro(r, "SerieNFID");
    c.notaFiscalTerceiro = simNao(r, "NotaFiscalTerceiro");
    c.numeroNotaFiscalTerceiro = texto(r, "NumeroNotaFiscalTerceiro");
    c.data = data(r, "Data");
    c.natureza = inteiro(r, "NaturezaID");
    c.consumidorFinal = simNao(r, "ConsumidorFinal");
    c.condicaoPagamento = inteiro(r, "CondicaoPagamentoID");
    c.tipoLancamento = inteiro(r, "TipoLancamentoID");
    c.percentualComissaoVenda = numero(r, "PercentualComissaoVenda", 2);
    c.pessoa = inteiro(r, "PessoaID");
    c.logradouro = texto(r, "Logradouro");
    c.numero = texto(r, "Numero");
    c.complemento = texto(r, "Complemento");
    c.cep = texto(r, "Cep");
    c.bairro = inteiro(r, "BairroID");
    c.telefone1 = texto(r, "Telefone1");
    c.pontoDeReferencia = texto(r, "PontoDeReferencia");
    c.transportador = inteiro(r, "TransportadorID");
    c.vendedor = inteiro(r, "VendedorID");
    TotaisCabecalho& t = c.totais;
    t.produtos = dinheiro(r, "ValorTotalProdutos");
    t.ipi = dinheiro(r, "ValorTotalIPI");
    // The ICMS total is a four-decimal quantity, not money.
    t.icms = numero(r, "ValorTotalICMS", 4);
    t.baseICMS = dinheiro(r, "ValorBaseCalculoICMS");
    t.baseSubstituicao = dinheiro(r, "TotalBaseCalculoICMSSubst");
    t.substituicao = dinheiro(r, "TotalICMSSubst");
    t.servicos = dinheiro(r, "ValorTotalServicos");
    t.issRetido = dinheiro(r, "ValorTotalISSRetido");
    t.issDevido = dinheiro(r, "ValorTotalISSDevido");
    t.pisRetido = dinheiro(r, "ValorTotalPISRetido");
    t.irrfRetido = dinheiro(r, "ValorTotalIRRFRetido");
    t.inssRetido = dinheiro(r, "ValorTotalINSSRetido");
    t.transacao = dinheiro(r, "ValorTotalTransacao");
    c.valorFrete = dinheiro(r, "ValorFrete");
    c.fretePagoPessoa = simNao(r, "FretePagoPessoa");
    c.outrasInformacoes = gfTextoPonto(r["OutrasInformacoes"]);
    c.dataInclusao = data(r, "DataInclusao");
    c.usuarioInclusao = inteiro(r, "UsuarioInclusao");
    c.dataAlteracao = data(r, "DataAlteracao");
    c.usuarioAlteracao = inteiro(r, "UsuarioAlteracao");
    c.numeroPedido = texto(r, "NumeroPedido");
    c.quantidade = texto(r, "Quantidade");
    c.especie = texto(r, "Especie");
    c.marca = texto(r, "Marca");
    c.numeroVolume = texto(r, "NumeroVolume");
    c.pesoBruto = texto(r, "PesoBruto");
    c.pesoLiquido = texto(r, "PesoLiquido");
    c.placaVeiculo = texto(r, "PlacaVeiculo");
    c.ufPlacaVeiculo = texto(r, "UFPlacaVeiculo");
    c.valorSeguro = dinheiro(r, "ValorSeguro");
    c.valorOutrasDespesas = dinheiro(r, "ValorOutrasDespesas");
    c.frenteCaixa = simNao(r, "FrenteCaixa");
    c.grupoTabelaPreco = inteiro(r, "GrupoTabelaPrecoID");
    c.notaFiscalManual = simNao(r, "NotaFiscalManual");
    c.numeroNotaManual = texto(r, "NumeroNotaManual");
    c.producao = inteiro(r, "ProducaoID");
    c.unificadora = simNao(r, "Unificadora");
    c.unificada = inteiro(r, "Unificada");
    return c;
}

LinhaItem itemDe(const Campos& r)
{
    LinhaItem l;
    l.id = inteiro(r, "TransacaoProdutoID");
    // This marks the line as read from storage. verificarLimitesLinhas checks only unmarked lines
    // of a saved transaction.
    l.guardada = true;
    l.produto = inteiro(r, "ProdutoID");
    l.centroCusto = inteiro(r, "CentroCustoID");
    l.valorUnitario = numero(r, "ValorUnitario", 5);
    l.quantidade = numero(r, "Quantidade", 5);
    // A MoedaID of 0 means the line has no foreign-currency price, and moeda stays empty.
    if (inteiro(r, "MoedaID") != 0)
        l.moeda = PrecoEmMoeda{inteiro(r, "MoedaID"), numero(r, "ValorCotacao", 5), data(r, "DataCotacao"),
                               dinheiro(r, "ValorUnitarioEmMoeda")};
    l.valorItemOriginal = dinheiro(r, "ValorItemOriginal");
    l.percentualDescontoCliente = numero(r, "PercentualDescontoCliente", 2);
    l.percentualDescontoConcedido = numero(r, "PercentualDescontoConcedido", 5);
    l.tributacao.aliquotaIPI = numero(r, "ValorAliquotaIPI", 2);
    l.tributacao.aliquotaICMS = numero(r, "ValorAliquotaICMS", 5);
    // The four tax settings below come from the joined Produto row, not from the line row itself.
    l.tributacao.reducaoBaseIPI = numero(r, "DescontoBaseIPI", 2);
    l.tributacao.reducaoBaseICMS = numero(r, "DescontoBaseICMS", 2);
    l.tributacao.margemSubstituicao = numero(r, "IVASubstituicaoTributaria", 2);
    l.tributacao.separarSubstituicao = simNao(r, "SepararICMSSubst");
    l.valorIPI = dinheiro(r, "ValorIPI");
    l.valorICMS = numero(r, "ValorICMS", 4);
    l.baseIPI = dinheiro(r, "ValorBaseCalculoIPI");
    l.baseICMS = dinheiro(r, "ValorBaseCalculoICMS");
    l.baseSubstituicao = dinheiro(r, "ValorBaseCalculoICMSSubst");
    l.valorSubstituicao = dinheiro(r, "ValorICMSSubst");
    return l;
}

LinhaServico servicoDe(const Campos& r)
{
    LinhaServico l;
    l.id = inteiro(r, "TransacaoServicoID");
    l.guardada = true;
    l.servico = inteiro(r, "ServicoID");
    l.centroCusto = inteiro(r, "CentroCustoID");
    l.complemento = texto(r, "ComplementoServico");
    l.valorUnitario = numero(r, "ValorUnitario", 5);
    l.quantidade = numero(r, "Quantidade", 5);
    TributacaoServico& t = l.tributacao;
    t.iss = numero(r, "PercentualISS", 5);
    t.pis = numero(r, "PercentualPIS", 5);
    t.cssl = numero(r, "PercentualCSSL", 5);
    t.inss = numero(r, "PercentualINSS", 5);
    t.cofins = numero(r, "PercentualCofins", 5);
    t.irrf = numero(r, "PercentualIRRF", 5);
    t.retemISS = simNao(r, "RetencaoISS");
    t.retemINSS = simNao(r, "RetencaoINSS");
    t.retemPIS = simNao(r, "RetencaoPIS");
    t.retemIRRF = simNao(r, "RetencaoIRRF");
    ValoresServico& v = l.valores;
    v.issRetido = dinheiro(r, "ValorISSRetido");
    v.issPagar = dinheiro(r, "ValorISSPagar");
    v.pis = dinheiro(r, "ValorPIS");
    v.cofins = dinheiro(r, "ValorCofins");
    v.cssl = dinheiro(r, "ValorCSSL");
    v.irrf = dinheiro(r, "ValorIRRF");
    v.inss = dinheiro(r, "ValorINSS");
    return l;
}

Parcela parcelaDe(const Campos& r)
{
    Parcela p;
    p.id = inteiro(r, "LancamentoID");
    // The installment number is narrowed from qint64 to int.
    p.numero = static_cast<int>(inteiro(r, "NumeroParcela"));
    p.situacao = inteiro(r, "SituacaoID");
    p.sensoLancamento = inteiro(r, "SensoLancamentoID");
    p.tipoLancamento = inteiro(r, "TipoLancamentoID");
    p.condicaoPagamento = inteiro(r, "CondicaoPagamentoID");
    p.centroCusto = inteiro(r, "CentroCustoID");
    p.planoConta = inteiro(r, "PlanoContaID");
    p.pessoa = inteiro(r, "PessoaID");
    p.notaFiscal = inteiro(r, "NotaFiscalID");
    p.emissao = data(r, "DataEmissao");
    p.vencimento = data(r, "DataVencimento");
    p.valor = dinheiro(r, "ValorOriginal");
    p.saldo = dinheiro(r, "ValorOriginalSaldo");
    p.numeroDocumento = texto(r, "NumeroDocumento");
    p.descricao = texto(r, "Descricao");
    p.dataInclusao = data(r, "DataInclusao");
    p.usuarioInclusao = inteiro(r, "UsuarioInclusao");
    return p;
}

BaixaParcela baixaDe(const Campos& r)
{
    BaixaParcela b;
    b.id = inteiro(r, "LancamentoBaixasID");
    b.contaCaixa = inteiro(r, "ContaCaixaID");
    b.contaMovimento = inteiro(r, "ContaMovimentoID");
    b.tipoLancamento = inteiro(r, "TipoLancamentoID");
    b.descricao = texto(r, "Descricao");
    b.numeroDocumento = texto(r, "NumeroDocumentoBaixa");
    b.valor = dinheiro(r, "ValorOriginalBaixa");
    b.data = data(r, "DataBaixa");
    b.usuarioInclusao = inteiro(r, "UsuarioInclusao");
    return b;
}

// Runs `consulta` and hands each row to `linha`; the engine's error, or empty.
template <class F>
QString cadaLinha(Database& banco, const SqlStatement& consulta, F&& linha)
{
    Rows r = banco.query(consulta);
    if (!r.ok())
        return r.error();
    // Built once, before the first row, so that each column name is resolved a single time for the
    // whole query.
    const Campos campos(r);
    while (r.next())
        linha(campos);
    return {};
}

// Shared by lerTransacao and carregarTransacao, and the second appends " AND ..." conditions. The
// text must therefore end with the id condition, and its placeholder comes first among the
// parameters.
const char* const kColunasCabecalho =
    "SELECT TransacaoID, UnidadeOperacionalID, CentroCustoID, SituacaoID, TipoTransacaoID, SensoID, ModeloNFID, "
    "SerieNFID, NotaFiscalTerceiro, NumeroNotaFiscalTerceiro, Data, NaturezaID, ConsumidorFinal, CondicaoPagamentoID, "
    "TipoLancamentoID, PercentualComissaoVenda, PessoaID, Logradouro, Numero, Complemento, Cep, BairroID, Telefone1, "
    "PontoDeReferencia, TransportadorID, VendedorID, ValorTotalProdutos, ValorTotalIPI, ValorTotalICMS, "
    "ValorBaseCalculoICMS, TotalBaseCalculoICMSSubst, TotalICMSSubst, ValorTotalServicos, ValorTotalISSRetido, "
    "ValorTotalISSDevido, ValorTotalPISRetido, ValorTotalIRRFRetido, ValorTotalINSSRetido, ValorTotalTransacao, "
    "ValorFrete, FretePagoPessoa, OutrasInformacoes, DataInclusao, UsuarioInclusao, DataAlteracao, UsuarioAlteracao, "
    "NumeroPedido, Quantidade, Especie, Marca, NumeroVolume, PesoBruto, PesoLiquido, PlacaVeiculo, UFPlacaVeiculo, "
    "ValorSeguro, ValorOutrasDespesas, FrenteCaixa, GrupoTabelaPrecoID, NotaFiscalManual, NumeroNotaManual, "
    "ProducaoID, Unificadora, Unificada FROM Transacao WHERE TransacaoID = ?";

// Only the first header row is used. No row gives an empty optional, not a failure. Every later
// query is keyed by the id read from that header.
LidoOpcional<Transacao> lerFiltrada(Database& banco, SqlStatement consultaCabecalho)
{
    using Resposta = LidoOpcional<Transacao>;
    Rows r = banco.query(consultaCabecalho);
    if (!r.ok())
        return Resposta::falha(r.error());
    if (!r.next())
        return std::optional<Transacao>();
    Transacao t;
    // The temporary Campos reads the header while r stands on its first row.
    t.cabecalho = cabecalhoDe(Campos(r));
    const qint64 id = t.cabecalho.id;

    QString erro = cadaLinha(
        banco,
        SqlStatement("SELECT b.TransacaoProdutoID, b.ProdutoID, b.CentroCustoID, b.ValorUnitario, b.Quantidade, "
                     "b.MoedaID, b.ValorCotacao, b.DataCotacao, b.ValorUnitarioEmMoeda, b.ValorItemOriginal, "
                     "b.PercentualDescontoCliente, b.PercentualDescontoConcedido, b.ValorAliquotaIPI, "
                     "b.ValorAliquotaICMS, b.ValorIPI, b.ValorICMS, b.ValorBaseCalculoIPI, b.ValorBaseCalculoICMS, "
                     "b.ValorBaseCalculoICMSSubst, b.ValorICMSSubst, a.DescontoBaseIPI, a.DescontoBaseICMS, "
                     "a.IVASubstituicaoTributaria, a.SepararICMSSubst FROM TransacaoProduto b LEFT JOIN Produto a "
                     "ON a.ProdutoID = b.ProdutoID WHERE b.TransacaoID = ? ORDER BY b.TransacaoProdutoID",
                     {id}),
        [&](const Campos& linha) { t.itens.append(itemDe(linha)); });
    // Serials are read only when there are item lines. Each serial goes to the first line with the
    // same product, so with two lines of product 7 every serial of product 7 lands on the first
    // one. A serial whose product has no line is dropped.
    if (erro.isEmpty() && !t.itens.isEmpty())
        erro = cadaLinha(banco,
                         SqlStatement("SELECT ProdutoSerieID, ProdutoID, NumeroSerie FROM ProdutoSerie "
                                      "WHERE TransacaoID = ? ORDER BY ProdutoSerieID",
                                      {id}),
                         [&](const Campos& linha) {
                             const qint64 produto = inteiro(linha, "ProdutoID");
                             for (LinhaItem& l : t.itens)
                                 if (l.produto == produto) {
                                     l.series.append({inteiro(linha, "ProdutoSerieID"), texto(linha, "NumeroSerie")});
                                     break;
                                 }
                         });
    // erro keeps the first failure, and each later query is skipped once it is set.
    if (erro.isEmpty())
        erro = cadaLinha(banco,
                         SqlStatement("SELECT TransacaoServicoID, ServicoID, CentroCustoID, ComplementoServico, "
                                      "ValorUnitario, Quantidade, PercentualISS, PercentualPIS, PercentualCSSL, "
                                      "PercentualINSS, PercentualCofins, PercentualIRRF, RetencaoISS, RetencaoINSS, "
                                      "RetencaoPIS, RetencaoIRRF, ValorISSRetido, ValorISSPagar, ValorPIS, ValorCofins, "
                                      "ValorCSSL, ValorIRRF, ValorINSS FROM TransacaoServico WHERE TransacaoID = ? "
                                      "ORDER BY TransacaoServicoID",
                                      {id}),
                         [&](const Campos& linha) { t.servicos.append(servicoDe(linha)); });
    // Sorting by due date, then by id, gives the installments their due-date order.
    if (erro.isEmpty())
        erro = cadaLinha(banco,
                         SqlStatement("SELECT LancamentoID, NumeroParcela, SituacaoID, SensoLancamentoID, "
                                      "TipoLancamentoID, CondicaoPagamentoID, CentroCustoID, PlanoContaID, PessoaID, "
                                      "NotaFiscalID, DataEmissao, DataVencimento, ValorOriginal, ValorOriginalSaldo, "
                                      "NumeroDocumento, Descricao, DataInclusao, UsuarioInclusao FROM Lancamento "
                                      "WHERE TransacaoID = ? ORDER BY DataVencimento, LancamentoID",
                                      {id}),
                         [&](const Campos& linha) { t.parcelas.append(parcelaDe(linha)); });
    if (erro.isEmpty() && !t.parcelas.isEmpty()) {
        // Maps installment id to its position, so each settlement row finds its installment
        // without a scan.
        QHash<qint64, qsizetype> posicao;
        for (qsizetype i = 0; i < t.parcelas.size(); ++i)
            posicao.insert(t.parcelas.at(i).id, i);
        // The join restricts settlements to installments of this transaction, that is, to ids
        // placed in posicao above.
        erro = cadaLinha(banco,
                         SqlStatement("SELECT b.LancamentoBaixasID, b.LancamentoID, b.ContaCaixaID, b.ContaMovimentoID, "
                                      "b.TipoLancamentoID, b.Descricao, b.NumeroDocumentoBaixa, b.ValorOriginalBaixa, "
                                      "b.DataBaixa, b.UsuarioInclusao FROM LancamentoBaixas b, Lancamento a "
                                      "WHERE a.LancamentoID = b.LancamentoID AND a.TransacaoID = ? "
                                      "ORDER BY b.LancamentoBaixasID",
                                      {id}),
                         [&](const Campos& linha) {
                             t.parcelas[posicao.value(inteiro(linha, "LancamentoID"))].baixas.append(baixaDe(linha));
                         });
    }
    // Only the first note by NotaFiscalID is kept. A transaction with no note keeps an empty
    // number.
    if (erro.isEmpty())
        erro = cadaLinha(banco,
                         SqlStatement("SELECT NumeroNota FROM NotaFiscal WHERE TransacaoID = ? ORDER BY NotaFiscalID",
                                      {id}),
                         [&](const Campos& linha) {
                             if (t.numeroNota.isEmpty())
                                 t.numeroNota = texto(linha, "NumeroNota");
                         });
    // Any failure discards everything read so far.
    if (!erro.isEmpty())
        return Resposta::falha(erro);
    // The fingerprint is taken last, over the finished value, so that it covers every list read
    // above.
    t.impressao = impressaoDigital(t);
    return std::optional<Transacao>(std::move(t));
}

} // namespace

Lido<std::optional<Transacao>> lerTransacao(Database& banco, qint64 id)
{
    // No filter beyond the id: any sense, kind or unit is found.
    return lerFiltrada(banco, SqlStatement(QString::fromLatin1(kColunasCabecalho), {id}));
}

Lido<bool> atualizarGravadoFora(Database& banco, Transacao& transacao)
{
    // An unsaved transaction (id 0) has nothing stored to compare with.
    if (transacao.cabecalho.id == 0)
        return false;
    const Lido<std::optional<Transacao>> lida = lerTransacao(banco, transacao.cabecalho.id);
    if (!lida)
        return Lido<bool>::falha(lida.erro());
    // A transaction no longer stored, or one whose fingerprint is unchanged, is left as it is.
    if (!lida->has_value() || (*lida)->impressao == transacao.impressao)
        return false;
    // The stored rows with the installments and the note as held: the same
    // fingerprint means nothing but those changed.
    Transacao comAsAntigas = **lida;
    comAsAntigas.parcelas = transacao.parcelas;
    comAsAntigas.numeroNota = transacao.numeroNota;
    if (impressaoDigital(comAsAntigas) != transacao.impressao)
        return false;
    // The header and lines are kept as held, and they equal the stored ones because the two
    // fingerprints matched. Only the installments and the note are replaced.
    transacao.parcelas = (*lida)->parcelas;
    transacao.numeroNota = (*lida)->numeroNota;
    // The stored fingerprint is adopted, so the next save compares against the rows as they are
    // now.
    transacao.impressao = (*lida)->impressao;
    return true;
}

Lido<std::optional<Transacao>> carregarTransacao(const ContextoOperacao& contexto, qint64 id, TipoTransacao tipo)
{
    SqlStatement consulta(QString::fromLatin1(kColunasCabecalho), {id});
    // The parameters follow the order of the appended placeholders, after the id already bound.
    consulta.append(QStringLiteral(" AND SensoID = ? AND TipoTransacaoID = ? AND UnidadeOperacionalID = ?"),
                    {kSensoSaida, static_cast<int>(tipo), contexto.unidade});
    return lerFiltrada(contexto.conexao(), consulta);
}

QString mensagemTransacaoInexistente(qint64 numero)
{
    return QStringLiteral("A Transação número %1 não existe no Banco de Dados.").arg(numero);
}

} // namespace tarvelune::transacoes
