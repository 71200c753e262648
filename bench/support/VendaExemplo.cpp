#include "support/VendaExemplo.h"

#include "platform/db/Database.h"

#include <QSqlQuery>

namespace tarvelune::bench {

using namespace tarvelune::transacoes;

namespace {

bool executar(Database& db, const QString& texto, const QVariantList& valores = {})
{
    return db.exec(SqlStatement(texto, valores)).ok;
}

} // namespace

bool prepararCadastrosVenda(Database& db, int linhas)
{
    bool ok = executar(db, "INSERT INTO UnidadeMedida (UnidadeMedidaID, Descricao, UnidadeOperacionalID) "
                           "VALUES (1, 'UN', 7)")
              && executar(db, "INSERT INTO Marca (MarcaID, Descricao, UnidadeOperacionalID) VALUES (1, 'Geral', 7)")
              && executar(db, "INSERT INTO Natureza (NaturezaID, Descricao, Codigo, SensoID, InfluenciaEstoque, "
                              "TipoNatureza, PlanoContaID, UnidadeOperacionalID) VALUES (1, 'Venda', '5102', 2, 1, 2, "
                              "1, 7)")
              && executar(db, "INSERT INTO Pessoa (PessoaID, Nome, UnidadeOperacionalID) VALUES (50, 'Cliente', 7)")
              && executar(db, "INSERT INTO PessoaCliente (PessoaID, UnidadeOperacionalID, CentroCustoID) "
                              "VALUES (50, 7, 1)")
              && executar(db, "INSERT INTO CondicaoPagamento (CondicaoPagamentoID, Descricao, Entrada, "
                              "QuantidadeParcelas, Periodo, DiasPrimeiraParcela, Juros, TipoJuros, TaxaJuros, "
                              "TipoLancamentoID, UnidadeOperacionalID) VALUES (10, '12x', 0, 12, 30, 30, 1, 'C', 1.99, "
                              "1, 7)");
    for (int i = 1; ok && i <= linhas; ++i)
        ok = executar(db, "INSERT INTO Produto (ProdutoID, Codigo, Descricao, UnidadeMedidaID, MarcaID, ValorReais, "
                          "ExibirSaida, DescontoBaseICMS, DescontoBaseIPI, UnidadeOperacionalID, CentroCustoID) "
                          "VALUES (?, ?, ?, 1, 1, 10, 1, 0, 0, 7, 1)",
                      {i, QStringLiteral("R%1").arg(i), QStringLiteral("Item %1").arg(i)});
    return ok;
}

Transacao vendaExemplo(int linhas)
{
    Transacao t;
    CabecalhoTransacao& c = t.cabecalho;
    c.data = kDataExemplo;
    c.centroCusto = 1;
    c.natureza = 1;
    c.pessoa = 50;
    c.tipoLancamento = 1;
    c.condicaoPagamento = 10;
    for (int i = 1; i <= linhas; ++i) {
        LinhaItem l;
        l.produto = i;
        l.valorUnitario = Quantidade::de(1000000 + i * 12345, 5);
        l.quantidade = Quantidade::de(100 + i, 2);
        l.valorItemOriginal = Dinheiro::deCentavos(l.valorUnitario.comCasas(2).unidades());
        l.tributacao.aliquotaIPI = Quantidade::inteiro(10);
        l.tributacao.aliquotaICMS = Quantidade::inteiro(18);
        t.itens << l;
    }
    return t;
}

bool gravarVendaAMao(Database& db, const Transacao& venda, const ChavesAMao& chaves)
{
    QSqlDatabase h = db.handle();
    const qint64 id = chaves.transacao;
    QSqlQuery cabecalho(h);
    cabecalho.prepare("INSERT INTO Transacao (TransacaoID, UnidadeOperacionalID, CentroCustoID, SituacaoID, "
                      "TipoTransacaoID, SensoID, Data, NaturezaID, CondicaoPagamentoID, TipoLancamentoID, "
                      "PessoaID, ValorTotalProdutos, ValorTotalIPI, ValorTotalICMS, ValorTotalTransacao, "
                      "OutrasInformacoes) VALUES (?, 7, 1, 1, 1, 2, ?, 1, 10, 1, 50, 0, 0, 0, 0, '.')");
    cabecalho.addBindValue(id);
    cabecalho.addBindValue(kDataExemplo);
    if (!cabecalho.exec())
        return false;
    QSqlQuery linha(h);
    linha.prepare("INSERT INTO TransacaoProduto (TransacaoProdutoID, TransacaoID, ProdutoID, UnidadeOperacionalID, "
                  "CentroCustoID, ValorUnitario, Quantidade, ValorAliquotaICMS, ValorICMS, ValorAliquotaIPI, "
                  "ValorIPI, ValorItemOriginal, ValorBaseCalculoICMS, ValorBaseCalculoIPI) "
                  "VALUES (?, ?, ?, 7, 1, ?, ?, 18, ?, 10, ?, ?, ?, ?)");
    qint64 idLinha = chaves.linha;
    for (const LinhaItem& l : venda.itens) {
        const Dinheiro bruto = l.subtotal();
        for (const QVariant& v : {QVariant(idLinha++), QVariant(id), QVariant(l.produto), l.valorUnitario.paraVariant(),
                                  l.quantidade.paraVariant(), bruto.percentual(Quantidade::inteiro(18)).paraVariant(),
                                  bruto.percentual(Quantidade::inteiro(10)).paraVariant(),
                                  l.valorItemOriginal.paraVariant(), bruto.paraVariant(), bruto.paraVariant()})
            linha.addBindValue(v);
        if (!linha.exec())
            return false;
    }
    QSqlQuery parcela(h);
    parcela.prepare("INSERT INTO Lancamento (LancamentoID, UnidadeOperacionalID, CentroCustoID, "
                    "CondicaoPagamentoID, SituacaoID, SensoLancamentoID, TipoLancamentoID, PlanoContaID, PessoaID, "
                    "TransacaoID, DataEmissao, DataVencimento, ValorOriginal, ValorOriginalSaldo, NumeroParcela, "
                    "Descricao) VALUES (?, 7, 1, 10, 5, 1, 1, 1, 50, ?, ?, ?, ?, ?, ?, ?)");
    qint64 idParcela = chaves.parcela;
    for (int n = 1; n <= kParcelasExemplo; ++n) {
        for (const QVariant& v : {QVariant(idParcela++), QVariant(id), QVariant(kDataExemplo), QVariant(kDataExemplo.addDays(30 * n)),
                                  QVariant(1000.0), QVariant(1000.0), QVariant(n),
                                  QVariant(QStringLiteral("Cliente - Transacao: %1").arg(id))})
            parcela.addBindValue(v);
        if (!parcela.exec())
            return false;
    }
    return true;
}

} // namespace tarvelune::bench
