/*
 * Builds a SHA-256 fingerprint of a transaction by feeding every stored field, in a fixed order,
 * into one hasher. Each value goes in either as one 8-byte integer or as a length-prefixed run of
 * bytes, and each list is preceded by its count, so neighbouring fields and lists cannot run into
 * each other. The header goes first, then the item lines with their serial ids, the service lines,
 * the installments with their settlements and last the note number. The order of the writes is
 * part of the result, so reordering them gives every transaction a different fingerprint.
 */
#include "transactions/sales/ImpressaoTransacao.h"

#include <QCryptographicHash>

namespace tarvelune::transacoes {

namespace {

class Impressao {
public:
    Impressao& operator<<(qint64 v)
    {
        // The value's own bytes go in, in the machine's byte order, always 8 of them.
        m_hash.addData(QByteArrayView(reinterpret_cast<const char*>(&v), sizeof v));
        return *this;
    }
    Impressao& operator<<(int v) { return *this << static_cast<qint64>(v); }
    // A flag takes the same 8-byte slot as a number, written as 0 or 1.
    Impressao& operator<<(bool v) { return *this << static_cast<qint64>(v ? 1 : 0); }
    Impressao& operator<<(const QString& v)
    {
        // The byte count goes first so that "ab" then "c" and "a" then "bc" hash differently.
        const QByteArray bytes = v.toUtf8();
        *this << static_cast<qint64>(bytes.size());
        m_hash.addData(bytes);
        return *this;
    }
    // An invalid or null date still takes its slot, written as -1.
    Impressao& operator<<(const QDate& v) { return *this << (v.isValid() ? v.toJulianDay() : qint64(-1)); }
    // Money is written as its whole number of cents.
    Impressao& operator<<(const Dinheiro& v) { return *this << v.centavos(); }
    // Whatever its decimals, one value gives one fingerprint.
    Impressao& operator<<(const Quantidade& v) { return *this << v.comCasas(Quantidade::maxCasas).unidades(); }
    QByteArray resultado() const { return m_hash.result(); }

private:
    QCryptographicHash m_hash{QCryptographicHash::Sha256};
};

void cabecalho(Impressao& i, const CabecalhoTransacao& c)
{
    const TotaisCabecalho& t = c.totais;
    i << c.id << c.unidade << c.centroCusto << c.situacao << static_cast<int>(c.tipo) << c.senso << c.modeloNF
      << c.serieNF << c.notaFiscalTerceiro << c.numeroNotaFiscalTerceiro << c.data << c.natureza << c.consumidorFinal
      << c.condicaoPagamento << c.tipoLancamento << c.percentualComissaoVenda << c.pessoa << c.logradouro
      << c.numero << c.complemento << c.cep << c.bairro << c.telefone1 << c.pontoDeReferencia << c.transportador
      << c.vendedor;
    i << t.produtos << t.ipi << t.icms << t.baseICMS << t.baseSubstituicao << t.substituicao << t.servicos
      << t.issRetido << t.issDevido << t.pisRetido << t.irrfRetido << t.inssRetido << t.transacao;
    i << c.valorFrete << c.fretePagoPessoa << c.outrasInformacoes << c.dataInclusao << c.usuarioInclusao
      << c.dataAlteracao << c.usuarioAlteracao << c.numeroPedido << c.quantidade << c.especie << c.marca
      << c.numeroVolume << c.pesoBruto << c.pesoLiquido << c.placaVeiculo << c.ufPlacaVeiculo << c.valorSeguro
      << c.valorOutrasDespesas << c.frenteCaixa << c.grupoTabelaPreco << c.notaFiscalManual << c.numeroNotaManual
      << c.producao << c.unificadora << c.unificada;
}

void item(Impressao& i, const LinhaItem& l)
{
    // The presence flag comes before the currency fields, so a line without a currency cannot hash
    // like one that has it.
    i << l.id << l.produto << l.centroCusto << l.valorUnitario << l.quantidade << l.moeda.has_value();
    if (l.moeda)
        i << l.moeda->moeda << l.moeda->cotacao << l.moeda->dataCotacao << l.moeda->valorUnitario;
    i << l.valorItemOriginal << l.percentualDescontoCliente << l.percentualDescontoConcedido
      << l.tributacao.aliquotaIPI << l.tributacao.aliquotaICMS << l.valorIPI << l.valorICMS << l.baseIPI << l.baseICMS << l.baseSubstituicao
      << l.valorSubstituicao << static_cast<qint64>(l.series.size());
    // Only each serial's id is written, after the count of serials.
    for (const SerieLinha& s : l.series)
        i << s.id;
}

void servico(Impressao& i, const LinhaServico& l)
{
    const TributacaoServico& t = l.tributacao;
    const ValoresServico& v = l.valores;
    i << l.id << l.servico << l.centroCusto << l.complemento << l.valorUnitario << l.quantidade << t.iss << t.pis
      << t.cssl << t.inss << t.cofins << t.irrf << t.retemISS << t.retemINSS << t.retemPIS << t.retemIRRF
      << v.issRetido << v.issPagar << v.pis << v.cofins << v.cssl << v.irrf << v.inss;
}

void parcela(Impressao& i, const Parcela& p)
{
    i << p.id << p.numero << p.situacao << p.sensoLancamento << p.tipoLancamento << p.condicaoPagamento
      << p.centroCusto << p.planoConta << p.pessoa << p.notaFiscal << p.emissao << p.vencimento << p.valor << p.saldo
      << p.numeroDocumento << p.descricao << p.dataInclusao << p.usuarioInclusao
      << static_cast<qint64>(p.baixas.size());
    for (const BaixaParcela& b : p.baixas)
        i << b.id << b.contaCaixa << b.contaMovimento << b.tipoLancamento << b.descricao << b.numeroDocumento
          << b.valor << b.data << b.usuarioInclusao;
}

} // namespace

// The order of writes is header, then items, services and installments each after its count, then
// the note number, and it must match between the two fingerprints being compared.
QByteArray impressaoDigital(const Transacao& t)
{
    Impressao i;
    cabecalho(i, t.cabecalho);
    i << static_cast<qint64>(t.itens.size());
    for (const LinhaItem& l : t.itens)
        item(i, l);
    i << static_cast<qint64>(t.servicos.size());
    for (const LinhaServico& l : t.servicos)
        servico(i, l);
    i << static_cast<qint64>(t.parcelas.size());
    for (const Parcela& p : t.parcelas)
        parcela(i, p);
    i << t.numeroNota;
    return i.resultado();
}

} // namespace tarvelune::transacoes
