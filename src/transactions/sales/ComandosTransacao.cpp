/*
 * Builds the SQL statements that save a transaction: its header (Transacao), product lines
 * (TransacaoProduto), service lines (TransacaoServico), installments (Lancamento) and their
 * settlements (LancamentoBaixas), each as an insert or an update through Comando. For each table,
 * one helper in the anonymous namespace lists the columns that an insert and an update share. The
 * public functions add only what differs: on insert, the key, the parent link and the inclusion
 * columns; on update, the alteration columns and the WHERE key. normalizarTextos prepares a
 * Transacao before these are built, and verificarCabecalho refuses a header that lacks a required
 * field.
 */
#include "transactions/sales/ComandosTransacao.h"

#include "common/sql/Comando.h"
#include "common/sql/NullValues.h"

namespace tarvelune::transacoes {

namespace {

// Booleans are stored as 1 or 0.
QVariant sn(bool valor)
{
    return valor ? 1 : 0;
}

// An invalid date is written as null; a valid one is written as itself.
QVariant data(const QDate& d)
{
    return dataOuNula(d.isValid() ? std::optional<QDate>(d) : std::nullopt);
}

// The header's columns a save writes on an insert and an update alike.
Comando& colunasCabecalho(Comando& k, const CabecalhoTransacao& c)
{
    const TotaisCabecalho& t = c.totais;
    // centroCusto and grupoTabelaPreco are written as they are, without idOuNulo. An empty
    // outrasInformacoes is written as "." rather than as null or an empty string. normalizarTextos
    // turns a "." back into empty, so this text survives a save and a reload.
    return k.valor("CentroCustoID", c.centroCusto)
        .valor("ModeloNFID", idOuNulo(c.modeloNF))
        .valor("SerieNFID", idOuNulo(c.serieNF))
        .valor("NotaFiscalTerceiro", sn(c.notaFiscalTerceiro))
        .valor("NumeroNotaFiscalTerceiro", textoOuNulo(c.numeroNotaFiscalTerceiro))
        .valor("Data", data(c.data))
        .valor("NaturezaID", idOuNulo(c.natureza))
        .valor("ConsumidorFinal", sn(c.consumidorFinal))
        .valor("CondicaoPagamentoID", idOuNulo(c.condicaoPagamento))
        .valor("TipoLancamentoID", idOuNulo(c.tipoLancamento))
        .valor("PercentualComissaoVenda", c.percentualComissaoVenda.paraVariant())
        .valor("PessoaID", idOuNulo(c.pessoa))
        .valor("Logradouro", textoOuNulo(c.logradouro))
        .valor("Numero", textoOuNulo(c.numero))
        .valor("Complemento", textoOuNulo(c.complemento))
        .valor("Cep", textoOuNulo(c.cep))
        .valor("BairroID", idOuNulo(c.bairro))
        .valor("Telefone1", textoOuNulo(c.telefone1))
        .valor("PontoDeReferencia", textoOuNulo(c.pontoDeReferencia))
        .valor("TransportadorID", idOuNulo(c.transportador))
        .valor("VendedorID", idOuNulo(c.vendedor))
        .valor("ValorTotalProdutos", t.produtos.paraVariant())
        .valor("ValorTotalIPI", t.ipi.paraVariant())
        .valor("ValorTotalICMS", t.icms.paraVariant())
        .valor("ValorBaseCalculoICMS", t.baseICMS.paraVariant())
        .valor("TotalBaseCalculoICMSSubst", t.baseSubstituicao.paraVariant())
        .valor("TotalICMSSubst", t.substituicao.paraVariant())
        .valor("ValorTotalServicos", t.servicos.paraVariant())
        .valor("ValorTotalISSRetido", t.issRetido.paraVariant())
        .valor("ValorTotalISSDevido", t.issDevido.paraVariant())
        .valor("ValorTotalPISRetido", t.pisRetido.paraVariant())
        .valor("ValorTotalIRRFRetido", t.irrfRetido.paraVariant())
        .valor("ValorTotalINSSRetido", t.inssRetido.paraVariant())
        .valor("ValorTotalTransacao", t.transacao.paraVariant())
        .valor("ValorFrete", c.valorFrete.paraVariant())
        .valor("FretePagoPessoa", sn(c.fretePagoPessoa))
        .valor("OutrasInformacoes", c.outrasInformacoes.isEmpty() ? QStringLiteral(".") : c.outrasInformacoes)
        .valor("NumeroPedido", textoOuNulo(c.numeroPedido))
        .valor("Quantidade", textoOuNulo(c.quantidade))
        .valor("Especie", textoOuNulo(c.especie))
        .valor("Marca", textoOuNulo(c.marca))
        .valor("NumeroVolume", textoOuNulo(c.numeroVolume))
        .valor("PesoBruto", textoOuNulo(c.pesoBruto))
        .valor("PesoLiquido", textoOuNulo(c.pesoLiquido))
        .valor("PlacaVeiculo", textoOuNulo(c.placaVeiculo))
        .valor("UFPlacaVeiculo", textoOuNulo(c.ufPlacaVeiculo))
        .valor("ValorSeguro", c.valorSeguro.paraVariant())
        .valor("ValorOutrasDespesas", c.valorOutrasDespesas.paraVariant())
        .valor("FrenteCaixa", sn(c.frenteCaixa))
        .valor("GrupoTabelaPrecoID", c.grupoTabelaPreco)
        .valor("NotaFiscalManual", sn(c.notaFiscalManual))
        .valor("NumeroNotaManual", textoOuNulo(c.numeroNotaManual));
}

// The unit comes from the header, so every line carries the unit of its transaction.
Comando& colunasItem(Comando& k, const CabecalhoTransacao& c, const LinhaItem& l)
{
    // With no PrecoEmMoeda, MoedaID gets idOuNulo(0), and the quote, its date and the unit price
    // in currency get nulls typed as Double or QDate.
    const std::optional<PrecoEmMoeda>& m = l.moeda;
    return k.valor("UnidadeOperacionalID", c.unidade)
        .valor("CentroCustoID", l.centroCusto)
        .valor("ProdutoID", idOuNulo(l.produto))
        .valor("ValorUnitario", l.valorUnitario.paraVariant())
        .valor("Quantidade", l.quantidade.paraVariant())
        .valor("ValorAliquotaICMS", l.tributacao.aliquotaICMS.paraVariant())
        .valor("ValorICMS", l.valorICMS.paraVariant())
        .valor("ValorAliquotaIPI", l.tributacao.aliquotaIPI.paraVariant())
        .valor("ValorIPI", l.valorIPI.paraVariant())
        .valor("MoedaID", idOuNulo(m ? m->moeda : 0))
        .valor("ValorCotacao", m ? m->cotacao.paraVariant() : nuloDe(QMetaType::Double))
        .valor("DataCotacao", m ? data(m->dataCotacao) : nuloDe(QMetaType::QDate))
        .valor("ValorUnitarioEmMoeda", m ? m->valorUnitario.paraVariant() : nuloDe(QMetaType::Double))
        .valor("ValorItemOriginal", l.valorItemOriginal.paraVariant())
        .valor("PercentualDescontoCliente", l.percentualDescontoCliente.paraVariant())
        .valor("PercentualDescontoConcedido", l.percentualDescontoConcedido.paraVariant())
        .valor("ValorBaseCalculoICMS", l.baseICMS.paraVariant())
        .valor("ValorBaseCalculoIPI", l.baseIPI.paraVariant())
        .valor("ValorBaseCalculoICMSSubst", l.baseSubstituicao.paraVariant())
        .valor("ValorICMSSubst", l.valorSubstituicao.paraVariant());
}

// The unit comes from the header here too; the four retention flags are stored as 1 or 0.
Comando& colunasServico(Comando& k, const CabecalhoTransacao& c, const LinhaServico& l)
{
    const TributacaoServico& t = l.tributacao;
    const ValoresServico& v = l.valores;
    return k.valor("UnidadeOperacionalID", c.unidade)
        .valor("CentroCustoID", l.centroCusto)
        .valor("ServicoID", idOuNulo(l.servico))
        .valor("ComplementoServico", textoOuNulo(l.complemento))
        .valor("ValorUnitario", l.valorUnitario.paraVariant())
        .valor("Quantidade", l.quantidade.paraVariant())
        .valor("PercentualISS", t.iss.paraVariant())
        .valor("PercentualPIS", t.pis.paraVariant())
        .valor("PercentualCSSL", t.cssl.paraVariant())
        .valor("PercentualINSS", t.inss.paraVariant())
        .valor("PercentualCofins", t.cofins.paraVariant())
        .valor("PercentualIRRF", t.irrf.paraVariant())
        .valor("RetencaoISS", sn(t.retemISS))
        .valor("RetencaoINSS", sn(t.retemINSS))
        .valor("RetencaoPIS", sn(t.retemPIS))
        .valor("RetencaoIRRF", sn(t.retemIRRF))
        .valor("ValorISSRetido", v.issRetido.paraVariant())
        .valor("ValorISSPagar", v.issPagar.paraVariant())
        .valor("ValorPIS", v.pis.paraVariant())
        .valor("ValorCofins", v.cofins.paraVariant())
        .valor("ValorCSSL", v.cssl.paraVariant())
        .valor("ValorIRRF", v.irrf.paraVariant())
        .valor("ValorINSS", v.inss.paraVariant());
}

// Neither the unit nor the transaction is written here; only inserirParcela adds them, so
// alterarParcela needs no header.
Comando& colunasParcela(Comando& k, const Parcela& p)
{
    return k.valor("CentroCustoID", p.centroCusto)
        .valor("CondicaoPagamentoID", idOuNulo(p.condicaoPagamento))
        .valor("SituacaoID", p.situacao)
        .valor("SensoLancamentoID", p.sensoLancamento)
        .valor("TipoLancamentoID", idOuNulo(p.tipoLancamento))
        .valor("PlanoContaID", idOuNulo(p.planoConta))
        .valor("PessoaID", idOuNulo(p.pessoa))
        .valor("DataEmissao", data(p.emissao))
        .valor("DataVencimento", data(p.vencimento))
        .valor("ValorOriginal", p.valor.paraVariant())
        .valor("ValorOriginalSaldo", p.saldo.paraVariant())
        .valor("NumeroParcela", p.numero)
        .valor("NumeroDocumento", textoOuNulo(p.numeroDocumento))
        .valor("Descricao", textoOuNulo(p.descricao));
}

// The one value b.valor fills both ValorOriginalBaixa and ValorTotalBaixa, and b.data fills both
// DataBaixa and DataBaixaSistema.
Comando& colunasBaixa(Comando& k, const BaixaParcela& b)
{
    return k.valor("ContaCaixaID", idOuNulo(b.contaCaixa))
        .valor("ContaMovimentoID", idOuNulo(b.contaMovimento))
        .valor("TipoLancamentoID", idOuNulo(b.tipoLancamento))
        .valor("Descricao", textoOuNulo(b.descricao))
        .valor("NumeroDocumentoBaixa", textoOuNulo(b.numeroDocumento))
        .valor("ValorOriginalBaixa", b.valor.paraVariant())
        .valor("ValorTotalBaixa", b.valor.paraVariant())
        .valor("DataBaixa", data(b.data))
        .valor("DataBaixaSistema", data(b.data))
        .valor("UsuarioInclusao", idOuNulo(b.usuarioInclusao));
}

} // namespace

// The key c.id is written as given, so the caller must have set it. The type is written as its
// integer value. The inclusion columns exist only on insert, so no update rewrites who created the
// row or when.
SqlStatement inserirCabecalho(const CabecalhoTransacao& c)
{
    Comando k = Comando::inserir(QStringLiteral("Transacao"));
    k.valor("TransacaoID", c.id)
        .valor("UnidadeOperacionalID", c.unidade)
        .valor("SituacaoID", c.situacao)
        .valor("TipoTransacaoID", static_cast<int>(c.tipo))
        .valor("SensoID", c.senso)
        .valor("DataInclusao", data(c.dataInclusao))
        .valor("UsuarioInclusao", idOuNulo(c.usuarioInclusao));
    return colunasCabecalho(k, c).sql();
}

// The unit, situation, type and senso are written only on insert, so an update leaves them
// unchanged; only the shared columns and the alteration columns change, matched by TransacaoID.
SqlStatement alterarCabecalho(const CabecalhoTransacao& c)
{
    Comando k = Comando::alterar(QStringLiteral("Transacao"));
    colunasCabecalho(k, c)
        .valor("DataAlteracao", data(c.dataAlteracao))
        .valor("UsuarioAlteracao", idOuNulo(c.usuarioAlteracao))
        .onde("TransacaoID", c.id);
    return k.sql();
}

SqlStatement inserirItem(const CabecalhoTransacao& c, const LinhaItem& l)
{
    Comando k = Comando::inserir(QStringLiteral("TransacaoProduto"));
    // c.id must already be the header's key, because the line is linked to it here.
    k.valor("TransacaoProdutoID", l.id).valor("TransacaoID", c.id);
    return colunasItem(k, c, l).sql();
}

SqlStatement alterarItem(const CabecalhoTransacao& c, const LinhaItem& l)
{
    Comando k = Comando::alterar(QStringLiteral("TransacaoProduto"));
    // The row is matched by its own key only, and TransacaoID is not written again.
    colunasItem(k, c, l).onde("TransacaoProdutoID", l.id);
    return k.sql();
}

SqlStatement inserirServico(const CabecalhoTransacao& c, const LinhaServico& l)
{
    Comando k = Comando::inserir(QStringLiteral("TransacaoServico"));
    k.valor("TransacaoServicoID", l.id).valor("TransacaoID", c.id);
    return colunasServico(k, c, l).sql();
}

SqlStatement alterarServico(const CabecalhoTransacao& c, const LinhaServico& l)
{
    Comando k = Comando::alterar(QStringLiteral("TransacaoServico"));
    colunasServico(k, c, l).onde("TransacaoServicoID", l.id);
    return k.sql();
}

SqlStatement inserirParcela(const CabecalhoTransacao& c, const Parcela& p)
{
    Comando k = Comando::inserir(QStringLiteral("Lancamento"));
    // The unit and transaction come from the header, and the invoice link is set only on insert.
    k.valor("LancamentoID", p.id)
        .valor("UnidadeOperacionalID", c.unidade)
        .valor("TransacaoID", c.id)
        .valor("NotaFiscalID", idOuNulo(p.notaFiscal))
        .valor("DataInclusao", data(p.dataInclusao))
        .valor("UsuarioInclusao", idOuNulo(p.usuarioInclusao));
    return colunasParcela(k, p).sql();
}

SqlStatement alterarParcela(const Parcela& p)
{
    Comando k = Comando::alterar(QStringLiteral("Lancamento"));
    // Without a header, the update leaves the unit, the transaction and the invoice link as they
    // were.
    colunasParcela(k, p).onde("LancamentoID", p.id);
    return k.sql();
}

SqlStatement inserirBaixa(qint64 parcela, const BaixaParcela& b)
{
    Comando k = Comando::inserir(QStringLiteral("LancamentoBaixas"));
    // parcela is the Lancamento key that this settlement belongs to.
    k.valor("LancamentoBaixasID", b.id).valor("LancamentoID", parcela);
    return colunasBaixa(k, b).sql();
}

SqlStatement alterarBaixa(const BaixaParcela& b)
{
    Comando k = Comando::alterar(QStringLiteral("LancamentoBaixas"));
    // The update is matched by the settlement's own key and does not change its LancamentoID.
    colunasBaixa(k, b).onde("LancamentoBaixasID", b.id);
    return k.sql();
}

// Every header text listed here is trimmed, but among the product lines only the cost centre is
// touched. A line whose centroCusto is 0 takes the header's: with a header cost centre of 7, such
// a line is saved with 7.
void normalizarTextos(Transacao& t)
{
    CabecalhoTransacao& c = t.cabecalho;
    for (QString* texto : {&c.numeroNotaFiscalTerceiro, &c.logradouro, &c.numero, &c.complemento, &c.cep,
                           &c.telefone1, &c.pontoDeReferencia, &c.numeroPedido, &c.quantidade, &c.especie, &c.marca,
                           &c.numeroVolume, &c.pesoBruto, &c.pesoLiquido, &c.placaVeiculo, &c.ufPlacaVeiculo,
                           &c.numeroNotaManual, &c.outrasInformacoes})
        *texto = texto->trimmed();
    // The comparison comes after trimming, so " . " also becomes empty.
    if (c.outrasInformacoes == QStringLiteral("."))
        c.outrasInformacoes.clear();
    // A line without a cost centre of its own takes the transaction's.
    for (LinhaItem& l : t.itens)
        if (l.centroCusto == 0)
            l.centroCusto = c.centroCusto;
    for (LinhaServico& l : t.servicos) {
        l.complemento = l.complemento.trimmed();
        if (l.centroCusto == 0)
            l.centroCusto = c.centroCusto;
    }
    // For installments and their settlements, only the document numbers and descriptions are
    // trimmed.
    for (Parcela& p : t.parcelas) {
        p.numeroDocumento = p.numeroDocumento.trimmed();
        p.descricao = p.descricao.trimmed();
        for (BaixaParcela& b : p.baixas) {
            b.descricao = b.descricao.trimmed();
            b.numeroDocumento = b.numeroDocumento.trimmed();
        }
    }
}

// The fields are checked in the order of the table, and 0 or an invalid date counts as missing.
// Only the first gap is reported, with the object name of its widget. For example, with a valid
// date and centroCusto 0, the header is refused on "cmbCusto" for "C. Custo", and the nature is
// not looked at.
Resultado verificarCabecalho(const CabecalhoTransacao& c)
{
    const struct {
        bool informado;
        const char* campo;
        const char* rotulo;
    } campos[] = {
        {c.data.isValid(), "txtDataTransacao", "Data"},
        {c.centroCusto != 0, "cmbCusto", "C. Custo"},
        {c.natureza != 0, "txtNatureza", "CFOP/Natureza de Operação"},
        {c.pessoa != 0, "txtCliente", "Cliente"},
        {c.tipoLancamento != 0, "cmbTipoPagamento", "Tipo de Pagto."},
        {c.condicaoPagamento != 0, "cmbCondicoes", "Condição de Pagto."},
    };
    for (const auto& campo : campos)
        if (!campo.informado)
            return Resultado::recusado(QString::fromLatin1(campo.campo),
                                       QStringLiteral("O campo \"%1\" precisa ser informado.")
                                           .arg(QString::fromUtf8(campo.rotulo)));
    return Resultado::sucesso();
}

} // namespace tarvelune::transacoes
