/*
 * Prepares a fixed sale for the transaction benchmarks and writes and reads it by hand, as the
 * baseline the program's own paths are measured against. prepararCadastrosVenda inserts the rows
 * the sale refers to, using the ids that vendaExemplo and contextoExemplo use: unit 7, client 50,
 * nature 1, condition 10 and products 1..linhas. GravacaoAMao keeps one prepared QSqlQuery per
 * statement text and saves a sale inside its own transaction, under keys derived from the tables'
 * maxima. LeituraAMao prepares its seven queries on the first call and reruns them for each sale
 * id.
 */
#include "support/VendaExemplo.h"

#include "platform/db/Database.h"
#include "transactions/sales/ComandosTransacao.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace tarvelune::bench {

using namespace tarvelune::transacoes;

namespace {

bool executar(Database& db, const QString& texto, const QVariantList& valores = {})
{
    // Only success is reported; the database's error text is dropped.
    return db.exec(SqlStatement(texto, valores)).ok;
}

} // namespace

bool prepararCadastrosVenda(Database& db, int linhas)
{
    // The && chain stops at the first failed insert, and the loop below only runs while every
    // insert has succeeded.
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
    // Products are numbered 1..linhas, the ids vendaExemplo puts on its lines, with codes R1, R2,
    // ... and descriptions Item 1, Item 2, ...
    for (int i = 1; ok && i <= linhas; ++i)
        ok = executar(db, "INSERT INTO Produto (ProdutoID, Codigo, Descricao, UnidadeMedidaID, MarcaID, ValorReais, "
                          "ExibirSaida, DescontoBaseICMS, DescontoBaseIPI, UnidadeOperacionalID, CentroCustoID) "
                          "VALUES (?, ?, ?, 1, 1, 10, 1, 0, 0, 7, 1)",
                      {i, QStringLiteral("R%1").arg(i), QStringLiteral("Item %1").arg(i)});
    return ok;
}

ContextoOperacao contextoExemplo(Database& db)
{
    ContextoOperacao contexto;
    contexto.banco = &db;
    contexto.unidade = 7;
    contexto.usuario = 2;
    contexto.data = kDataExemplo;
    contexto.permissao = PermissaoTela::Gravacao;
    return contexto;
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
    // The sale carries items only; its installment list stays empty.
    return t;
}

namespace {

QVariant ligado(const QVariant& valor)
{
    // Booleans are bound as the integers 1 and 0; every other value passes through unchanged.
    return valor.typeId() == QMetaType::Bool ? QVariant(valor.toBool() ? 1 : 0) : valor;
}

} // namespace

QSqlQuery& GravacaoAMao::preparada(const QString& texto)
{
    // operator[] inserts a null pointer on the first lookup of a text, so each distinct text is
    // prepared once. The query lives on the heap behind the shared_ptr, so a reference returned
    // here stays valid when later inserts rehash the table.
    std::shared_ptr<QSqlQuery>& q = m_preparadas[texto];
    if (!q) {
        q = std::make_shared<QSqlQuery>(m_db.handle());
        // A failed prepare is only logged; the query stays cached, and its exec then reports the
        // failure.
        if (!q->prepare(texto))
            qWarning("hand path: %s", qPrintable(q->lastError().text()));
    }
    return *q;
}

bool GravacaoAMao::executar(const QString& texto, const QVariantList& valores)
{
    QSqlQuery& q = preparada(texto);
    // Placeholders are bound by position 0..n-1, in the order of the ? marks in the text.
    for (qsizetype i = 0; i < valores.size(); ++i)
        q.bindValue(int(i), ligado(valores.at(i)));
    if (!q.exec()) {
        qWarning("hand path: %s", qPrintable(q.lastError().text()));
        return false;
    }
    return true;
}

bool GravacaoAMao::executarLinhas(const QList<SqlStatement>& linhas)
{
    if (linhas.isEmpty())
        return true;
    // On any engine other than PostgreSQL, each row's statement runs on its own, prepared once per
    // text.
    if (m_db.engine() != Dialect::PostgreSql) {
        for (const SqlStatement& s : linhas)
            if (!executar(s.text, s.values))
                return false;
        return true;
    }
    // INSERT INTO t (...) VALUES (?, ...), (?, ...), ...
    const QString& primeira = linhas.first().text;
    // Every row is taken to have the first row's text, and only the tuple after VALUES is
    // repeated; 8 is the length of " VALUES ". For example, three rows of INSERT INTO T (a, b)
    // VALUES (?, ?) become ... VALUES (?, ?), (?, ?), (?, ?) with six values. Each row count gives
    // a different text and so its own prepared statement.
    const qsizetype valores = primeira.indexOf(QStringLiteral(" VALUES "));
    const QString tupla = primeira.mid(valores + 8);
    QString texto = primeira;
    QVariantList todos = linhas.first().values;
    for (qsizetype i = 1; i < linhas.size(); ++i) {
        texto += QStringLiteral(", ") + tupla;
        todos += linhas.at(i).values;
    }
    return executar(texto, todos);
}

qint64 GravacaoAMao::gravar(Transacao venda)
{
    const bool servidor = m_db.engine() == Dialect::PostgreSql;
    // Everything below runs in one transaction; any failure rolls it back and returns 0.
    if (!m_db.begin())
        return 0;
    bool ok = true;
    // Transaction-scoped advisory locks are released at commit or rollback. They make concurrent
    // savers on the server wait for each other before reading the maxima, so two of them cannot
    // take the same keys.
    if (servidor)
        ok = executar(QStringLiteral("SELECT pg_advisory_xact_lock(?), pg_advisory_xact_lock(?), "
                                     "pg_advisory_xact_lock(?)"),
                      {qint64(71), qint64(72), qint64(73)});
    QSqlQuery& maiores = preparada(QStringLiteral("SELECT (SELECT MAX(TransacaoID) FROM Transacao), "
                                                  "(SELECT MAX(TransacaoProdutoID) FROM TransacaoProduto), "
                                                  "(SELECT MAX(LancamentoID) FROM Lancamento)"));
    ok = ok && maiores.exec() && maiores.next();
    if (!ok) {
        m_db.rollback();
        return 0;
    }
    const qint64 id = maiores.value(0).toLongLong() + 1;
    qint64 linha = maiores.value(1).toLongLong() + 1;
    qint64 parcela = maiores.value(2).toLongLong() + 1;
    // Frees the result set before the inserts run on the same connection.
    maiores.finish();
    // venda is a copy, so the caller's sale keeps its own keys; the header gets its key before any
    // builder reads it.
    venda.cabecalho.id = id;
    const SqlStatement cabecalho = transacoes::inserirCabecalho(venda.cabecalho);
    QList<SqlStatement> itens, parcelas;
    for (LinhaItem& l : venda.itens) {
        l.id = linha++;
        itens << transacoes::inserirItem(venda.cabecalho, l);
    }
    for (Parcela& p : venda.parcelas) {
        p.id = parcela++;
        parcelas << transacoes::inserirParcela(venda.cabecalho, p);
    }
    // The header row goes in before its items and installments, whose builders were given the
    // header.
    ok = executar(cabecalho.text, cabecalho.values) && executarLinhas(itens) && executarLinhas(parcelas);
    // A failed commit is handled like a failed insert: roll back and return 0.
    if (!ok || !m_db.commit()) {
        m_db.rollback();
        return 0;
    }
    return id;
}

int LeituraAMao::ler(qint64 transacao)
{
    static const char* const kConsultas[] = {
        "SELECT TransacaoID, UnidadeOperacionalID, CentroCustoID, SituacaoID, TipoTransacaoID, SensoID, ModeloNFID, "
        "SerieNFID, NotaFiscalTerceiro, NumeroNotaFiscalTerceiro, Data, NaturezaID, ConsumidorFinal, "
        "CondicaoPagamentoID, TipoLancamentoID, PercentualComissaoVenda, PessoaID, Logradouro, Numero, Complemento, "
        "CEP, BairroID, Telefone1, PontoDeReferencia, TransportadorID, VendedorID, ValorTotalProdutos, ValorTotalIPI, "
        "ValorTotalICMS, ValorBaseCalculoICMS, TotalBaseCalculoICMSSubst, TotalICMSSubst, ValorTotalServicos, "
        "ValorTotalISSRetido, ValorTotalISSDevido, ValorTotalPISRetido, ValorTotalIRRFRetido, ValorTotalINSSRetido, "
        "ValorTotalTransacao, ValorFrete, FretePagoPessoa, OutrasInformacoes, DataInclusao, UsuarioInclusao, "
        "DataAlteracao, UsuarioAlteracao, NumeroPedido, Quantidade, Especie, Marca, NumeroVolume, PesoBruto, "
        "PesoLiquido, PlacaVeiculo, UFPlacaVeiculo, ValorSeguro, ValorOutrasDespesas, FrenteCaixa, "
        "GrupoTabelaPrecoID, NotaFiscalManual, NumeroNotaManual, ProducaoID, Unificadora, Unificada FROM Transacao "
        "WHERE TransacaoID = ?",
        "SELECT b.TransacaoProdutoID, b.ProdutoID, b.CentroCustoID, b.ValorUnitario, b.Quantidade, b.MoedaID, "
        "b.ValorCotacao, b.DataCotacao, b.ValorUnitarioEmMoeda, b.ValorItemOriginal, b.PercentualDescontoCliente, "
        "b.PercentualDescontoConcedido, b.ValorAliquotaIPI, b.ValorAliquotaICMS, b.ValorIPI, b.ValorICMS, "
        "b.ValorBaseCalculoIPI, b.ValorBaseCalculoICMS, b.ValorBaseCalculoICMSSubst, b.ValorICMSSubst, "
        "a.DescontoBaseIPI, a.DescontoBaseICMS, a.IVASubstituicaoTributaria, a.SepararICMSSubst FROM TransacaoProduto b "
        "LEFT JOIN Produto a ON a.ProdutoID = b.ProdutoID WHERE b.TransacaoID = ? ORDER BY b.TransacaoProdutoID",
        "SELECT ProdutoSerieID, ProdutoID, NumeroSerie FROM ProdutoSerie WHERE TransacaoID = ? ORDER BY ProdutoSerieID",
        "SELECT TransacaoServicoID, ServicoID, CentroCustoID, ComplementoServico, ValorUnitario, Quantidade, "
        "PercentualISS, PercentualPIS, PercentualCSSL, PercentualINSS, PercentualCofins, PercentualIRRF, RetencaoISS, "
        "RetencaoINSS, RetencaoPIS, RetencaoIRRF, ValorISSRetido, ValorISSPagar, ValorPIS, ValorCofins, ValorCSSL, "
        "ValorIRRF, ValorINSS FROM TransacaoServico WHERE TransacaoID = ? ORDER BY TransacaoServicoID",
        "SELECT LancamentoID, NumeroParcela, SituacaoID, SensoLancamentoID, TipoLancamentoID, CondicaoPagamentoID, "
        "CentroCustoID, PlanoContaID, PessoaID, NotaFiscalID, DataEmissao, DataVencimento, ValorOriginal, "
        "ValorOriginalSaldo, NumeroDocumento, Descricao, DataInclusao, UsuarioInclusao FROM Lancamento "
        "WHERE TransacaoID = ? ORDER BY DataVencimento, LancamentoID",
        "SELECT b.LancamentoBaixasID, b.LancamentoID, b.ContaCaixaID, b.ContaMovimentoID, b.TipoLancamentoID, "
        "b.Descricao, b.NumeroDocumentoBaixa, b.ValorOriginalBaixa, b.DataBaixa, b.UsuarioInclusao "
        "FROM LancamentoBaixas b, Lancamento a WHERE a.LancamentoID = b.LancamentoID AND a.TransacaoID = ? "
        "ORDER BY b.LancamentoBaixasID",
        "SELECT NumeroNota FROM NotaFiscal WHERE TransacaoID = ? ORDER BY NotaFiscalID"};
    // Prepared on the first call only; later calls reuse the queries with a new id.
    if (m_consultas.isEmpty())
        for (const char* texto : kConsultas) {
            auto q = std::make_shared<QSqlQuery>(m_db.handle());
            // Forward-only lets the driver skip keeping rows already passed, since each row is
            // read once.
            q->setForwardOnly(true);
            if (!q->prepare(QString::fromLatin1(texto)))
                return -1;
            m_consultas << q;
        }
    int lidas = 0;
    for (const std::shared_ptr<QSqlQuery>& q : std::as_const(m_consultas)) {
        // Each query has one placeholder, the sale's TransacaoID.
        q->bindValue(0, transacao);
        if (!q->exec())
            return -1;
        const int colunas = q->record().count();
        // Every column of every row is fetched and discarded, so the time covers reading the
        // values and not just running the query. The count adds up the rows over all seven
        // queries.
        while (q->next()) {
            for (int c = 0; c < colunas; ++c)
                q->value(c);
            ++lidas;
        }
        // Releases the result before the next query runs on the connection.
        q->finish();
    }
    return lidas;
}

} // namespace tarvelune::bench
