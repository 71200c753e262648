// A sale saved, read and deleted whole on each engine: what a save leaves is
// what a read gives, a second workstation's save over a changed sale is
// refused, a failed save leaves nothing, the note locks the lines, deleting
// removes every row of the sale, the installments are settled once, the
// stock held by others follows the lines, and many stations saving new sales
// at once each get theirs.
#include "VendasFixture.h"
#include "support/ContextoTeste.h"
#include "support/SchemaFixture.h"

#include "common/sql/NullValues.h"
#include "common/sql/UnidadeTrabalho.h"
#include "platform/db/Database.h"
#include "transactions/sales/GravacaoTransacao.h"
#include "transactions/sales/LeituraTransacao.h"
#include "transactions/sales/LimiteCredito.h"
#include "transactions/sales/NaturezasTransacao.h"
#include "transactions/sales/SeriesTransacao.h"

#include <QMutex>
#include <QThread>
#include <QtTest>

#include <memory>

using namespace tarvelune;
using namespace tarvelune::transacoes;
using namespace tarvelune::test;

namespace {

qint64 contar(Database& db, const QString& texto, const QVariantList& valores = {})
{
    return gfNuloInteiro(db.scalar(SqlStatement(texto, valores)));
}

qint64 linhasDa(Database& db, const char* tabela, qint64 transacao)
{
    return contar(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TransacaoID = ?").arg(QLatin1String(tabela)),
                  {transacao});
}

Transacao lida(Database& db, qint64 id)
{
    const Lido<std::optional<Transacao>> l = lerTransacao(db, id);
    return l && l->has_value() ? **l : Transacao{};
}

QStringList valoresParcelas(const Transacao& t)
{
    QStringList r;
    for (const Parcela& p : t.parcelas)
        r << p.valor.formatar();
    return r;
}

} // namespace

class TestGravacaoVenda : public QObject {
    Q_OBJECT

private slots:
    // Saved, then read: the same transaction, lines, totals, installments
    // and fingerprint. Saving it again unchanged keeps every row; a changed
    // line changes its row and the installments.
    void savedIsWhatIsRead()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        QVERIFY(prepararVendas());
        const ContextoOperacao contexto = contextoDeTeste(&test.db());
        Transacao t = novaVenda(TipoTransacao::VendaPrestacao);
        t.cabecalho.outrasInformacoes = QStringLiteral("Entregar pela manhã\r\nPortão azul");
        t.itens << linhaItem(1, "10", "3") << linhaItem(2, "0,33333", "3");
        t.servicos << linhaServico("100", "1,5");
        const Resultado r = gravarTransacao(contexto, t);
        QVERIFY2(r.ok(), qPrintable(r.mensagem + ' ' + r.detalhe));
        QVERIFY(t.cabecalho.id > 0);
        QCOMPARE(r.id, t.cabecalho.id);
        // 30,00 + 1,00 + IPI 3,00 + 0,10 + services 150,00
        QCOMPARE(t.cabecalho.totais.transacao.formatar(), QStringLiteral("184,10"));
        QCOMPARE(valoresParcelas(t), (QStringList{"61,37", "61,37", "61,36"}));
        QCOMPARE(t.cabecalho.logradouro, QStringLiteral("Rua das Flores"));

        const Transacao relida = lida(test.db(), t.cabecalho.id);
        QCOMPARE(relida, t);
        QCOMPARE(contar(test.db(), "SELECT COUNT(*) FROM Transacao"), 1);
        QCOMPARE(linhasDa(test.db(), "TransacaoProduto", t.cabecalho.id), 2);
        QCOMPARE(linhasDa(test.db(), "TransacaoServico", t.cabecalho.id), 1);
        QCOMPARE(linhasDa(test.db(), "Lancamento", t.cabecalho.id), 3);
        QCOMPARE(Dinheiro::deVariant(test.db().scalar(SqlStatement(
                     "SELECT ValorTotalTransacao FROM Transacao WHERE TransacaoID = ?", {t.cabecalho.id}))),
                 Dinheiro::deCentavos(18410));
        QCOMPARE(gfNuloTexto(test.db().scalar(SqlStatement(
                     "SELECT Descricao FROM Lancamento WHERE NumeroParcela = 1 AND TransacaoID = ?",
                     {t.cabecalho.id}))),
                 QStringLiteral("Cliente Teste - Transacao: %1").arg(t.cabecalho.id));

        const QList<Parcela> antes = t.parcelas;
        QVERIFY(gravarTransacao(contexto, t).ok());
        QCOMPARE(t.parcelas, antes); // the same rows, not written again
        QCOMPARE(lida(test.db(), t.cabecalho.id), t);

        t.itens[0].quantidade = Quantidade::inteiro(4);
        t.itens[0].guardada = false;
        QVERIFY(gravarTransacao(contexto, t).ok());
        QCOMPARE(t.itens[0].valorIPI.formatar(), QStringLiteral("4,00"));
        QCOMPARE(t.cabecalho.totais.transacao.formatar(), QStringLiteral("195,10"));
        QCOMPARE(valoresParcelas(t), (QStringList{"65,03", "65,03", "65,04"}));
        QCOMPARE(lida(test.db(), t.cabecalho.id), t);
        QCOMPARE(contar(test.db(), "SELECT COUNT(*) FROM Lancamento"), 3);

        t.itens.removeLast();
        QVERIFY(gravarTransacao(contexto, t).ok());
        QCOMPARE(linhasDa(test.db(), "TransacaoProduto", t.cabecalho.id), 1);
        QCOMPARE(lida(test.db(), t.cabecalho.id), t);
    }

    // A transaction is found only by the window of its own kind, in its unit.
    void theKindFilter()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        QVERIFY(prepararVendas());
        const ContextoOperacao contexto = contextoDeTeste(&test.db());
        Transacao t = novaVenda();
        QVERIFY(gravarTransacao(contexto, t).ok());
        const qint64 id = t.cabecalho.id;
        QVERIFY(carregarTransacao(contexto, id, TipoTransacao::Venda)->has_value());
        QVERIFY(!carregarTransacao(contexto, id, TipoTransacao::Prestacao)->has_value());
        QVERIFY(!carregarTransacao(contextoDeTeste(&test.db(), -2), id, TipoTransacao::Venda)->has_value());
        QCOMPARE(mensagemTransacaoInexistente(id),
                 QStringLiteral("A Transação número %1 não existe no Banco de Dados.").arg(id));

        QCOMPARE(naturezaPorCodigo(test.db(), "5949", TipoTransacao::OutraSaida)->value().id, qint64(2));
        QVERIFY(!naturezaPorCodigo(test.db(), "5102", TipoTransacao::OutraSaida)->has_value());
        QCOMPARE(naturezaPorCodigo(test.db(), "5102", TipoTransacao::Venda)->value().id, qint64(1));
        QVERIFY(!naturezaPorCodigo(test.db(), "5949", TipoTransacao::Venda)->has_value());
    }

    // Two workstations load one sale; the first saves; the second's save and
    // deletion are refused, and nothing of them is written. A sale another
    // workstation deleted is not written again.
    void secondWorkstationIsRefused()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        QVERIFY(prepararVendas());
        std::unique_ptr<Database> outra = test.openAnother();
        const ContextoOperacao aqui = contextoDeTeste(&test.db());
        const ContextoOperacao la = contextoDeTeste(outra.get());
        Transacao t = novaVenda();
        t.itens << linhaItem(1, "10", "1");
        QVERIFY(gravarTransacao(aqui, t).ok());

        Transacao minha = lida(test.db(), t.cabecalho.id);
        Transacao dela = lida(*outra, t.cabecalho.id);
        minha.cabecalho.valorFrete = Dinheiro::deCentavos(500);
        QVERIFY(gravarTransacao(aqui, minha).ok());
        dela.itens << linhaItem(2, "5", "1");
        const Resultado r = gravarTransacao(la, dela);
        QCOMPARE(r.situacao, Situacao::Recusado);
        QCOMPARE(r.mensagem, QString::fromUtf8(kTransacaoAlterada));
        QCOMPARE(dela.itens.last().id, qint64(0)); // left as it was
        QCOMPARE(linhasDa(test.db(), "TransacaoProduto", t.cabecalho.id), 1);
        QCOMPARE(excluirTransacao(la, lida(*outra, t.cabecalho.id)).ok(), true);
        QCOMPARE(contar(test.db(), "SELECT COUNT(*) FROM Transacao"), 0);

        const Resultado sumida = gravarTransacao(aqui, minha);
        QCOMPARE(sumida.situacao, Situacao::Recusado);
        QCOMPARE(sumida.mensagem, kRegistroRemovido);
        QCOMPARE(contar(test.db(), "SELECT COUNT(*) FROM TransacaoProduto"), 0);
        QCOMPARE(contar(test.db(), "SELECT COUNT(*) FROM Lancamento"), 0);

        // A deletion from a stale copy is refused too.
        Transacao outraVenda = novaVenda();
        QVERIFY(gravarTransacao(aqui, outraVenda).ok());
        const Transacao velha = outraVenda;
        outraVenda.cabecalho.numeroPedido = QStringLiteral("P-1");
        QVERIFY(gravarTransacao(aqui, outraVenda).ok());
        QCOMPARE(excluirTransacao(la, velha).mensagem, QString::fromUtf8(kTransacaoAlterada));
    }

    // A save that fails halfway (an item that does not exist) leaves nothing
    // new in the database and the transaction in memory as it was.
    void aFailedSaveLeavesNothing()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        QVERIFY(prepararVendas());
        const ContextoOperacao contexto = contextoDeTeste(&test.db());
        Transacao nova = novaVenda();
        nova.itens << linhaItem(1, "10", "1") << linhaItem(999, "10", "1");
        const Transacao antes = nova;
        QCOMPARE(gravarTransacao(contexto, nova).situacao, Situacao::Falhou);
        QCOMPARE(nova, antes);
        for (const char* tabela : {"Transacao", "TransacaoProduto", "Lancamento"})
            QCOMPARE(contar(test.db(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela))), 0);

        nova.itens.removeLast();
        QVERIFY(gravarTransacao(contexto, nova).ok());
        Transacao editada = nova;
        editada.cabecalho.valorFrete = Dinheiro::deCentavos(10000);
        editada.itens << linhaItem(999, "1", "1");
        QCOMPARE(gravarTransacao(contexto, editada).situacao, Situacao::Falhou);
        QCOMPARE(lida(test.db(), nova.cabecalho.id), nova);

        // Without the fields a sale is stored with: refused on the field.
        Transacao semCliente = novaVenda();
        semCliente.cabecalho.pessoa = 0;
        const Resultado r = gravarTransacao(contexto, semCliente);
        QCOMPARE(r.situacao, Situacao::Recusado);
        QCOMPARE(r.campo, QStringLiteral("txtCliente"));
    }

    // A text longer than its column refuses the save on that column before
    // any row is written, also where a server takes the rows in one statement.
    void aTextLongerThanItsColumnIsRefusedOnIt()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        QVERIFY(prepararVendas());
        Transacao nova = novaVenda();
        nova.itens << linhaItem(1, "10", "1");
        nova.cabecalho.logradouro = QString(101, QLatin1Char('x'));
        const Resultado r = gravarTransacao(contextoDeTeste(&test.db()), nova);
        QCOMPARE(r.situacao, Situacao::Recusado);
        QCOMPARE(r.campo, QStringLiteral("Logradouro"));
        for (const char* tabela : {"Transacao", "TransacaoProduto", "Lancamento"})
            QCOMPARE(contar(test.db(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela))), 0);
    }

    // A printed note freezes the lines and installments of a sale: the
    // header alone may be saved (the installments keep their tie to the
    // note), and the sale cannot be deleted.
    void theNoteLocksTheSale()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        QVERIFY(prepararVendas());
        const ContextoOperacao contexto = contextoDeTeste(&test.db());
        Transacao t = novaVenda();
        t.itens << linhaItem(1, "10", "3");
        QVERIFY(gravarTransacao(contexto, t).ok());
        const qint64 id = t.cabecalho.id;
        QVERIFY(executar("INSERT INTO NotaFiscal (NotaFiscalID, TransacaoID, NumeroNota, UnidadeOperacionalID) "
                         "VALUES (1, ?, '000015', 7)",
                         {id}));
        QVERIFY(executar("UPDATE Lancamento SET NotaFiscalID = 1 WHERE TransacaoID = ?", {id}));

        Transacao comNota = lida(test.db(), id);
        QVERIFY(comNota.travadaPorNota());
        Transacao linhaNova = comNota;
        linhaNova.itens << linhaItem(2, "5", "1");
        QCOMPARE(gravarTransacao(contexto, linhaNova).mensagem, QString::fromUtf8(kTransacaoComNota));

        comNota.cabecalho.valorFrete = Dinheiro::deCentavos(2000);
        comNota.cabecalho.numeroPedido = QStringLiteral("PED-9");
        QVERIFY(gravarTransacao(contexto, comNota).ok());
        QCOMPARE(contar(test.db(), "SELECT COUNT(*) FROM Lancamento WHERE NotaFiscalID = 1"), 3);
        QCOMPARE(lida(test.db(), id), comNota);

        const Resultado exclusao = excluirTransacao(contexto, comNota);
        QCOMPARE(exclusao.situacao, Situacao::Recusado);
        QCOMPARE(exclusao.mensagem, QString::fromUtf8(kExclusaoComNota));
        QCOMPARE(contar(test.db(), "SELECT COUNT(*) FROM Transacao"), 1);

        // A service rendering is not locked by its note.
        Transacao servico = novaVenda(TipoTransacao::Prestacao);
        servico.servicos << linhaServico("100", "1");
        QVERIFY(gravarTransacao(contexto, servico).ok());
        QVERIFY(executar("INSERT INTO NotaFiscal (NotaFiscalID, TransacaoID, NumeroNota, UnidadeOperacionalID) "
                         "VALUES (2, ?, '16', 7)",
                         {servico.cabecalho.id}));
        servico = lida(test.db(), servico.cabecalho.id);
        QVERIFY(!servico.travadaPorNota());
        servico.servicos[0].quantidade = Quantidade::inteiro(2);
        servico.servicos[0].guardada = false;
        QVERIFY(gravarTransacao(contexto, servico).ok());
        QCOMPARE(servico.cabecalho.totais.servicos.formatar(), QStringLiteral("200,00"));
    }

    // Deleting removes the lines, installments, settlements and stock held by
    // others, and releases what had been unified into the sale.
    void deletingRemovesEveryRow()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        QVERIFY(prepararVendas());
        const ContextoOperacao contexto = contextoDeTeste(&test.db());
        Transacao t = novaVenda(TipoTransacao::VendaPrestacao);
        t.cabecalho.natureza = 3;
        t.cabecalho.condicaoPagamento = 11;
        t.cabecalho.tipoLancamento = 5;
        t.itens << linhaItem(1, "10", "2,5") << linhaItem(2, "1", "4");
        t.servicos << linhaServico("80", "1");
        QVERIFY(gravarTransacao(contexto, t).ok());
        const qint64 id = t.cabecalho.id;
        Transacao unificada = novaVenda();
        QVERIFY(gravarTransacao(contexto, unificada).ok());
        QVERIFY(executar("UPDATE Transacao SET Unificada = ?, NotaFiscalManual = 1 WHERE TransacaoID = ?",
                         {id, unificada.cabecalho.id}));
        QVERIFY(executar("INSERT INTO ProdutoSerie (ProdutoSerieID, ProdutoID, NumeroSerie) VALUES (1, 1, 'SN-1')"));
        t.itens[0].series = {{1, QString()}};
        QVERIFY(gravarTransacao(contexto, t).ok());
        QCOMPARE(linhasDa(test.db(), "ProdutoSerie", id), 1);
        QCOMPARE(contar(test.db(), "SELECT COUNT(*) FROM LancamentoBaixas"), 2);
        QCOMPARE(linhasDa(test.db(), "EstoqueTerceiro", id), 2);

        QVERIFY(excluirTransacao(contexto, t).ok());
        for (const char* tabela : {"TransacaoProduto", "TransacaoServico", "Lancamento", "EstoqueTerceiro"})
            QCOMPARE(linhasDa(test.db(), tabela, id), 0);
        QCOMPARE(contar(test.db(), "SELECT COUNT(*) FROM LancamentoBaixas"), 0);
        QCOMPARE(contar(test.db(), "SELECT COUNT(*) FROM Transacao WHERE TransacaoID = ?", {id}), 0);
        QCOMPARE(contar(test.db(), "SELECT Unificada FROM Transacao WHERE TransacaoID = ?", {unificada.cabecalho.id}),
                 0);
        QCOMPARE(contar(test.db(), "SELECT COUNT(*) FROM ProdutoSerie WHERE TransacaoID IS NULL"), 1);
        QCOMPARE(excluirTransacao(contexto, t).mensagem, kRegistroRemovido);
    }

    // The serial numbers of an item line: tied to the sale (its client and
    // date) as the line is saved, read back on the line in key order, the
    // ones dropped released whole; one sold on another sale or of another
    // item is refused and the save leaves everything as it was.
    void serialNumbersOfItemLines()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        QVERIFY(prepararVendas());
        Database& db = test.db();
        const ContextoOperacao contexto = contextoDeTeste(&db);
        QVERIFY(executar("INSERT INTO ProdutoSerie (ProdutoSerieID, ProdutoID, NumeroSerie) VALUES "
                         "(1, 1, 'S-001'), (2, 1, 'S-002'), (3, 1, 'S-003'), (5, 2, 'P-005')"));
        QVERIFY(executar("INSERT INTO ProdutoSerie (ProdutoSerieID, ProdutoID, TransacaoID, PessoaID, NumeroSerie) "
                         "VALUES (4, 1, 9999, 2, 'S-004')"));
        QCOMPARE(temNumerosSerie(db, 1, 7).valor(), true);
        QCOMPARE(temNumerosSerie(db, 1, 8).valor(), false);
        QCOMPARE(temNumerosSerie(db, 9, 7).valor(), false);

        Transacao t = novaVenda();
        t.itens << linhaItem(1, "100", "2");
        t.itens[0].series = {{2, QStringLiteral("S-002")}, {1, QStringLiteral("S-001")}};
        QVERIFY(gravarTransacao(contexto, t).ok());
        const qint64 id = t.cabecalho.id;
        const QList<SerieLinha> doisPrimeiros{{1, QStringLiteral("S-001")}, {2, QStringLiteral("S-002")}};
        QCOMPARE(t.itens[0].series, doisPrimeiros);
        QCOMPARE(lida(db, id).itens[0].series, doisPrimeiros);
        QCOMPARE(contar(db, "SELECT COUNT(*) FROM ProdutoSerie WHERE TransacaoID = ? AND PessoaID = 50", {id}), 2);
        QCOMPARE(db.scalar(SqlStatement("SELECT DataVenda FROM ProdutoSerie WHERE ProdutoSerieID = 1")).toDate(),
                 QDate(2024, 3, 10));
        QVERIFY(gravarTransacao(contexto, t).ok()); // what was saved is what is read

        // Another choice: the dropped one is free again, for anyone.
        t.itens[0].series = {{3, QString()}, {2, QString()}};
        QVERIFY(gravarTransacao(contexto, t).ok());
        QCOMPARE(lida(db, id).itens[0].series,
                 (QList<SerieLinha>{{2, QStringLiteral("S-002")}, {3, QStringLiteral("S-003")}}));
        QCOMPARE(contar(db, "SELECT COUNT(*) FROM ProdutoSerie WHERE ProdutoSerieID = 1 AND TransacaoID IS NULL "
                            "AND PessoaID IS NULL AND DataVenda IS NULL"),
                 1);

        // Sold elsewhere, or of another item: refused, nothing changes.
        const QList<std::pair<qint64, QString>> recusas{
            {4, QString::fromUtf8(kSerieVendida).arg(QStringLiteral("S-004"))},
            {5, QString::fromUtf8(kSerieDeOutroItem).arg(QStringLiteral("P-005"))}};
        for (const auto& [serie, mensagem] : recusas) {
            Transacao outra = lida(db, id);
            outra.itens[0].series = {{2, QString()}, {serie, QString()}};
            const Resultado r = gravarTransacao(contexto, outra);
            QVERIFY(!r.ok());
            QCOMPARE(r.mensagem, mensagem);
            QCOMPARE(contar(db, "SELECT COUNT(*) FROM ProdutoSerie WHERE TransacaoID = ?", {id}), 2);
            QCOMPARE(contar(db, "SELECT TransacaoID FROM ProdutoSerie WHERE ProdutoSerieID = 4"), 9999);
        }

        // The line removed: its serial numbers are released.
        t = lida(db, id);
        t.itens.clear();
        QVERIFY(gravarTransacao(contexto, t).ok());
        QCOMPARE(contar(db, "SELECT COUNT(*) FROM ProdutoSerie WHERE TransacaoID = ?", {id}), 0);
        QCOMPARE(contar(db, "SELECT COUNT(*) FROM ProdutoSerie WHERE PessoaID IS NULL"), 4);
    }

    // A condition with a cash account: every installment settled by exactly
    // one settlement, save after save, none left of replaced installments.
    void installmentsAreSettledOnce()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        QVERIFY(prepararVendas());
        const ContextoOperacao contexto = contextoDeTeste(&test.db());
        Transacao t = novaVenda();
        t.cabecalho.condicaoPagamento = 11;
        t.cabecalho.tipoLancamento = 5;
        t.itens << linhaItem(1, "10", "3", "0");
        QVERIFY(gravarTransacao(contexto, t).ok());
        for (int vez = 0; vez < 2; ++vez) {
            QCOMPARE(contar(test.db(), "SELECT COUNT(*) FROM Lancamento WHERE SituacaoID = 6"), 2);
            QCOMPARE(contar(test.db(), "SELECT COUNT(*) FROM LancamentoBaixas"), 2);
            QCOMPARE(contar(test.db(), "SELECT COUNT(*) FROM LancamentoBaixas b, Lancamento a WHERE "
                                       "a.LancamentoID = b.LancamentoID AND b.ValorOriginalBaixa = a.ValorOriginal "
                                       "AND b.DataBaixa = a.DataVencimento AND b.ContaCaixaID = 1"),
                     2);
            if (vez == 0) {
                t.itens << linhaItem(2, "1", "1", "0");
            } else {
                t.itens[1].quantidade = Quantidade::inteiro(7);
                t.itens[1].guardada = false;
            }
            QVERIFY(gravarTransacao(contexto, t).ok());
        }
        QCOMPARE(contar(test.db(), "SELECT COUNT(*) FROM LancamentoBaixas"), 2);
        QCOMPARE(contar(test.db(), "SELECT COUNT(*) FROM Lancamento"), 2);
        QCOMPARE(gfNuloTexto(test.db().scalar(SqlStatement("SELECT MIN(Descricao) FROM LancamentoBaixas"))),
                 QStringLiteral("Recto. cfe. Dinheiro/docto n.º  - Cliente Teste"));
    }

    // The client's credit: the sale's own new installments count (those the
    // condition settles at once too: they are settled only once the change
    // is saved), other sales' open ones too; a header save is not checked
    // again.
    void theCreditLimit()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        QVERIFY(prepararVendas());
        const ContextoOperacao contexto = contextoDeTeste(&test.db());
        QVERIFY(executar("UPDATE Pessoa SET LimiteCredito = 1000, BloquearLimiteCredito = 1 WHERE PessoaID = 50"));
        Transacao primeira = novaVenda();
        primeira.itens << linhaItem(1, "500", "1", "0");
        QVERIFY(gravarTransacao(contexto, primeira).ok());

        Transacao segunda = novaVenda();
        segunda.itens << linhaItem(2, "499,50", "1", "0");
        const Resultado r = gravarTransacao(contexto, segunda);
        QCOMPARE(r.situacao, Situacao::Recusado);
        QCOMPARE(r.mensagem, mensagemLimiteCredito());
        QCOMPARE(contar(test.db(), "SELECT COUNT(*) FROM Transacao"), 1);

        segunda.itens[0].valorUnitario = Quantidade::inteiro(499);
        QVERIFY(gravarTransacao(contexto, segunda).ok());
        // Editing the first sale counts its new installments, not its old ones.
        primeira.itens[0].valorUnitario = Quantidade::de(50050, 2);
        primeira.itens[0].guardada = false;
        QCOMPARE(gravarTransacao(contexto, primeira).situacao, Situacao::Recusado);
        primeira.cabecalho.condicaoPagamento = 11;
        primeira.cabecalho.tipoLancamento = 5;
        QCOMPARE(gravarTransacao(contexto, primeira).situacao, Situacao::Recusado);
        QCOMPARE(contar(test.db(), "SELECT COUNT(*) FROM LancamentoBaixas"), 0);

        // The header saved from its page: the window checked what the client
        // owed before; the save does not check the new installments again.
        Transacao cabecalho = lerTransacao(test.db(), primeira.cabecalho.id)->value();
        cabecalho.cabecalho.valorFrete = Dinheiro::deCentavos(100);
        QCOMPARE(gravarTransacao(contexto, cabecalho).situacao, Situacao::Recusado);
        QVERIFY(gravarTransacao(contexto, cabecalho, Alteracao::Cabecalho).ok());
        QCOMPARE(cabecalho.cabecalho.totais.transacao.formatar(), QStringLiteral("501,00"));
        // Nor the recalculation after the general surcharge rewrote the lines (+10 %).
        QVERIFY(executar("UPDATE TransacaoProduto SET ValorUnitario = 550 WHERE TransacaoID = ?",
                         {primeira.cabecalho.id}));
        Transacao recalculada;
        QVERIFY(recalcularGravada(contexto, primeira.cabecalho.id, recalculada).ok());
        QCOMPARE(recalculada.cabecalho.totais.transacao.formatar(), QStringLiteral("551,00"));
    }

    // A header save does not settle the installments a condition with a
    // cash account makes; the next change of the lines does.
    void aHeaderSaveDoesNotSettle()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        QVERIFY(prepararVendas());
        const ContextoOperacao contexto = contextoDeTeste(&test.db());
        Transacao t = novaVenda();
        t.cabecalho.condicaoPagamento = 11;
        t.cabecalho.tipoLancamento = 5;
        t.itens << linhaItem(1, "10", "3", "0");
        QVERIFY(gravarTransacao(contexto, t).ok());
        QCOMPARE(contar(test.db(), "SELECT COUNT(*) FROM LancamentoBaixas"), 2);
        // The same installments: kept as they are, settled.
        t.cabecalho.outrasInformacoes = QStringLiteral("Entregar pela manhã");
        QVERIFY(gravarTransacao(contexto, t, Alteracao::Cabecalho).ok());
        QCOMPARE(contar(test.db(), "SELECT COUNT(*) FROM Lancamento WHERE SituacaoID = 6"), 2);
        // New installments (the freight changed the total): open, unsettled.
        t.cabecalho.valorFrete = Dinheiro::deCentavos(1000);
        QVERIFY(gravarTransacao(contexto, t, Alteracao::Cabecalho).ok());
        QCOMPARE(contar(test.db(), "SELECT COUNT(*) FROM Lancamento WHERE SituacaoID = 5"), 2);
        QCOMPARE(contar(test.db(), "SELECT COUNT(*) FROM LancamentoBaixas"), 0);
        QCOMPARE(Dinheiro::deVariant(test.db().scalar(SqlStatement("SELECT SUM(ValorOriginal) FROM Lancamento")))
                     .formatar(),
                 QStringLiteral("40,00"));
        t.itens << linhaItem(2, "1", "1", "0");
        QVERIFY(gravarTransacao(contexto, t).ok());
        QCOMPARE(contar(test.db(), "SELECT COUNT(*) FROM Lancamento WHERE SituacaoID = 6"), 2);
        QCOMPARE(contar(test.db(), "SELECT COUNT(*) FROM LancamentoBaixas"), 2);
    }

    // The stock held by others follows the lines and the nature.
    void stockHeldByOthers()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        QVERIFY(prepararVendas());
        const ContextoOperacao contexto = contextoDeTeste(&test.db());
        Transacao t = novaVenda();
        t.cabecalho.natureza = 3;
        t.itens << linhaItem(1, "10", "2,5");
        QVERIFY(gravarTransacao(contexto, t).ok());
        const qint64 id = t.cabecalho.id;
        QCOMPARE(Quantidade::deVariant(test.db().scalar(SqlStatement(
                                           "SELECT Quantidade FROM EstoqueTerceiro WHERE TransacaoID = ?", {id})),
                                       2)
                     .formatar(),
                 QStringLiteral("2,50"));
        // A line added afterwards is there too (not only after a header save).
        t.itens << linhaItem(2, "1", "4");
        QVERIFY(gravarTransacao(contexto, t).ok());
        QCOMPARE(linhasDa(test.db(), "EstoqueTerceiro", id), 2);
        t.cabecalho.natureza = 1;
        QVERIFY(gravarTransacao(contexto, t).ok());
        QCOMPARE(linhasDa(test.db(), "EstoqueTerceiro", id), 0);
    }

    // The unit's note model limits the lines: a fourth item is refused where
    // it takes three; the lines already stored stand.
    void theLineLimitOfTheNote()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        QVERIFY(prepararVendas());
        const ContextoOperacao contexto = contextoDeTeste(&test.db());
        QVERIFY(criarItem(3, "P3", "Arruela"));
        QVERIFY(criarItem(4, "P4", "Rebite"));
        Transacao t = novaVenda();
        t.itens << linhaItem(1, "1", "1") << linhaItem(2, "1", "1") << linhaItem(3, "1", "1");
        QVERIFY(gravarTransacao(contexto, t).ok());
        QVERIFY(executar("INSERT INTO ModeloNotaUnidadeOperacional (ModeloNotaUnidadeOperacionalID, "
                         "UnidadeOperacionalID, TipoNotaID, ModeloNFID, NumeroMaximoItens) VALUES (1, 7, 1, 1, 2)"));
        t.cabecalho.numeroPedido = QStringLiteral("P-2");
        QVERIFY(gravarTransacao(contexto, t).ok());
        QVERIFY(executar("UPDATE ModeloNotaUnidadeOperacional SET NumeroMaximoItens = 3"));
        t.itens << linhaItem(4, "1", "1");
        const Resultado r = gravarTransacao(contexto, t);
        QCOMPARE(r.situacao, Situacao::Recusado);
        QCOMPARE(r.mensagem, QStringLiteral("Limite máximo de itens por venda é de 3"));
    }

    // With sales below zero stock forbidden, an item already below zero is
    // refused; a stock that cannot be read is a failure, never a zero.
    void stockBelowZero()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        QVERIFY(prepararVendas());
        const ContextoOperacao contexto = contextoDeTeste(&test.db());
        QVERIFY(executar("UPDATE Configuracao SET BloqueioVendaNegativa = 1"));
        QVERIFY(criarMovimento(900, 1, 5, 2, QDate(2024, 3, 1)));
        Transacao t = novaVenda();
        t.itens << linhaItem(1, "10", "1");
        const Resultado r = gravarTransacao(contexto, t);
        QCOMPARE(r.situacao, Situacao::Recusado);
        QCOMPARE(r.mensagem, QString::fromUtf8(kProdutoSemSaldo));
        t.itens[0].produto = 2;
        QVERIFY(gravarTransacao(contexto, t).ok());

        QVERIFY(executar("DROP TABLE AcertoEstoque"));
        t.itens << linhaItem(1, "10", "1");
        QCOMPARE(gravarTransacao(contexto, t).situacao, Situacao::Falhou);
    }

    // Several workstations saving new sales at once: each sale is stored
    // once, whole, under identifiers of its own (a taken identifier makes the
    // whole document run again).
    void manyStationsSaveAtOnce()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        QVERIFY(prepararVendas());
        constexpr int kEstacoes = 3;
        constexpr int kVezes = 8;
        QMutex trava;
        QStringList erros;
        std::vector<std::unique_ptr<QThread>> estacoes;
        const ConnectionParameters parametros = test.parameters();
        for (int e = 0; e < kEstacoes; ++e) {
            estacoes.emplace_back(QThread::create([&] {
                Database db;
                if (!db.open(parametros)) {
                    QMutexLocker l(&trava);
                    erros << db.openError();
                    return;
                }
                const ContextoOperacao contexto = contextoDeTeste(&db);
                for (int vez = 0; vez < kVezes; ++vez) {
                    Transacao t = novaVenda();
                    t.itens << linhaItem(1, "10", "1") << linhaItem(2, "3", "2");
                    const Resultado r = gravarTransacao(contexto, t);
                    if (!r.ok()) {
                        QMutexLocker l(&trava);
                        erros << r.mensagem + ' ' + r.detalhe;
                    }
                }
            }));
            estacoes.back()->start();
        }
        for (auto& estacao : estacoes)
            QVERIFY(estacao->wait(300000));
        QVERIFY2(erros.isEmpty(), qPrintable(erros.join('\n')));
        QCOMPARE(contar(test.db(), "SELECT COUNT(*) FROM Transacao"), kEstacoes * kVezes);
        QCOMPARE(contar(test.db(), "SELECT COUNT(*) FROM TransacaoProduto"), 2 * kEstacoes * kVezes);
        QCOMPARE(contar(test.db(), "SELECT COUNT(*) FROM Lancamento"), 3 * kEstacoes * kVezes);
        QCOMPARE(contar(test.db(), "SELECT COUNT(*) FROM Lancamento a, Transacao t WHERE a.TransacaoID = t.TransacaoID "
                                   "AND a.Descricao = 'Cliente Teste - Transacao: ' || CAST(t.TransacaoID AS VARCHAR(20))"),
                 3 * kEstacoes * kVezes);
    }
};

QTEST_GUILESS_MAIN(TestGravacaoVenda)
#include "tst_gravacaovenda.moc"
