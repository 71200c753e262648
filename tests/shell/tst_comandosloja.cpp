// The two store commands run end to end on the demo database, as a
// scheduler runs them: the export writes the files, the import records an
// order once (exit 0), and an order refused writes its error file (exit 1).
#include "../webstore/PedidosFixture.h"
#include "ExecucaoPrograma.h"

#include "common/sql/NullValues.h"
#include "platform/db/Database.h"
#include "shell/config/ConfigFile.h"
#include "shell/startup/ProgramStart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace tarvelune;
using tarvelune::test::Run;
using tarvelune::test::runProgram;

namespace {

// Logs the statement text and the engine's description on failure, so a failed QVERIFY in the
// setup shows which statement broke.
bool executar(Database& db, const QString& texto, const QVariantList& valores = {})
{
    const DbResult r = db.exec(SqlStatement(texto, valores));
    if (!r.ok)
        qWarning() << texto << r.description;
    return r.ok;
}

} // namespace

class TestComandosLoja : public QObject {
    Q_OBJECT

private slots:
    void exportarEImportar()
    {
        QTemporaryDir pasta;
        QVERIFY(pasta.isValid());
        const QString dados = QDir(pasta.path()).filePath(QStringLiteral("dados"));
        // --criar-demo builds the demo company in dados; every later run uses the configuration
        // file written into that folder.
        QCOMPARE(runProgram({QStringLiteral("--criar-demo"), dados}).exitCode, 0);
        // The folder of the company's data is its owner's only.
        QCOMPARE(QFileInfo(dados).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther
                                                   | QFileDevice::WriteGroup | QFileDevice::WriteOther),
                 QFileDevice::Permissions());
        const QString config = QDir(dados).filePath(QStringLiteral("Zelvarin.ocx"));
        {
            // Every demo item on the store (the demo gives some their web data), a
            // salesman with a CPF, items P1 and P2.
            setConfigFilePath(config);
            // The block ends this connection's lifetime before the child processes open the same
            // database.
            Database db;
            QCOMPARE(conectarBase(db), ConnectionOutcome::Connected);
            // Subgroup 901 is created for unit 7 and every unit 7 item is moved into it, then
            // CAD-01 and LUM-01 are recoded as P1 and P2.
            QVERIFY(executar(db, "INSERT INTO SubGrupoProduto (SubGrupoProdutoID, GrupoProdutoID, Descricao, "
                                 "UnidadeOperacionalID) VALUES (901, 1, 'Loja', 7)"));
            QVERIFY(executar(db, "UPDATE Produto SET SubGrupoProdutoID = 901 WHERE UnidadeOperacionalID = 7"));
            QVERIFY(executar(db, "UPDATE Produto SET Codigo = 'P1' WHERE Codigo = 'CAD-01' AND UnidadeOperacionalID = 7"));
            QVERIFY(executar(db, "UPDATE Produto SET Codigo = 'P2' WHERE Codigo = 'LUM-01' AND UnidadeOperacionalID = 7"));
            // Only items without a ProdutoWeb row get one, so web data the demo already gave some
            // items is kept and no ProdutoID is duplicated.
            QVERIFY(executar(db, "INSERT INTO ProdutoWeb (ProdutoID, UnidadeOperacionalID, FornecedorID, "
                                 "CodigoCategoria, TipoApresentacao, TipoDestaque, PesoCubico) SELECT ProdutoID, 7, 2, "
                                 "5, 0, 0, 1 FROM Produto WHERE UnidadeOperacionalID = 7 "
                                 "AND ProdutoID NOT IN (SELECT ProdutoID FROM ProdutoWeb)"));
            // Person 2 receives the CPF that the import later passes to --vendedor in punctuated
            // form, plus class 2.
            QVERIFY(executar(db, "UPDATE Pessoa SET CpfCnpj = '52998224725' WHERE PessoaID = 2"));
            QVERIFY(executar(db, "INSERT INTO Pessoa_ClassePessoa (PessoaID, ClassePessoaID) VALUES (2, 2)"));
        }

        const QString saida = QDir(pasta.path()).filePath(QStringLiteral("loja"));
        QVERIFY(QDir().mkpath(saida));
        const Run exportacao = runProgram({QStringLiteral("--exportar-loja"), saida, QStringLiteral("--config"), config});
        QVERIFY2(exportacao.exitCode == 0, qPrintable(exportacao.err));
        // The demo's four items: one file each and the stock file.
        QVERIFY2(exportacao.out.startsWith(QStringLiteral("Exportação efetuada: 4 itens, 5 arquivos")),
                 qPrintable(exportacao.out));
        const QStringList arquivos = QDir(saida).entryList(QDir::Files);
        // Four items give four item files plus the stock file, 5 files in the folder.
        QCOMPARE(arquivos.size(), 5);

        const QString pedido = QDir(pasta.path()).filePath(QStringLiteral("pedido10045.txt"));
        {
            QFile f(pedido);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The demo's sales user holds the fixture's CPF: another buyer.
            QStringList linhas = test::pedidoPessoaFisica();
            linhas[7] = QStringLiteral("CPF: 390533447-05");
            f.write(test::arquivoPedido(linhas));
        }
        // The same argument list runs twice: the first run must import and the second must be
        // refused as a repeat. Below, it is also altered and cut short to check argument errors.
        const QStringList importar{QStringLiteral("--importar-pedido"), pedido, QStringLiteral("--natureza"),
                                   QStringLiteral("5102"), QStringLiteral("--vendedor"), QStringLiteral("529.982.247-25"),
                                   QStringLiteral("--tipo-pagamento"), QStringLiteral("1"), QStringLiteral("--config"),
                                   config};
        const Run primeira = runProgram(importar);
        const QString erros = QDir(pasta.path()).filePath(QStringLiteral("Erros_pedido10045.txt"));
        // On failure the message appends the error file's contents, if the import wrote one, to
        // stderr.
        QVERIFY2(primeira.exitCode == 0, qPrintable(primeira.err + QString::fromLatin1([&] {
                                                      QFile f(erros);
                                                      return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
                                                  }())));
        QVERIFY2(primeira.out.startsWith(QStringLiteral("Pedido importado: transação ")), qPrintable(primeira.out));
        QVERIFY(!QFile::exists(erros));

        // Running the same order again gives exit 1. stderr names the error file, which is
        // readable by its owner only and holds exactly the refusal bytes compared below.
        const Run segunda = runProgram(importar);
        QCOMPARE(segunda.exitCode, 1);
        QVERIFY2(segunda.err.contains(QStringLiteral("Erros_pedido10045.txt")), qPrintable(segunda.err));
        QFile arquivoErros(erros);
        QVERIFY(arquivoErros.open(QIODevice::ReadOnly));
        QCOMPARE(arquivoErros.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
                 QFileDevice::Permissions());
        QCOMPARE(arquivoErros.readAll(), QByteArray("Pedido 10045 j\xE1 foi importado.\r\n"));

        // A choice that names nothing refuses the line; a missing one too.
        QStringList semNatureza = importar;
        // Index 3 is the value after --natureza. An unknown value, and a list cut right after it
        // with no seller or payment type, both end with exit 2, distinct from the exit 1 of a
        // refused order.
        semNatureza[3] = QStringLiteral("9999");
        QCOMPARE(runProgram(semNatureza).exitCode, 2);
        QCOMPARE(runProgram(importar.mid(0, 4)).exitCode, 2);

        {
            Database db;
            QCOMPARE(conectarBase(db), ConnectionOutcome::Connected);
            // After the successful import, the repeat and the two argument errors, exactly one
            // transaction carries order number 10045.
            QCOMPARE(gfNuloInteiro(db.scalar(SqlStatement("SELECT COUNT(*) FROM Transacao WHERE NumeroPedido = '10045'"))),
                     1);
        }

        // A damaged database is told as damaged, not as one to upgrade.
        QString base;
        // QDir::Size lists the largest file first, so base keeps the first entry: the largest file
        // in the data folder.
        for (const QFileInfo& arquivo : QDir(dados).entryInfoList(QDir::Files, QDir::Size))
            if (base.isEmpty())
                base = arquivo.absoluteFilePath(); // the largest: the database
        QFile danificada(base);
        QVERIFY(danificada.open(QIODevice::ReadWrite));
        // Cutting the file to half its size must be reported as a damaged database (text with
        // "danificada") and never as one to upgrade (no "atualizá-la").
        QVERIFY(danificada.resize(danificada.size() / 2));
        danificada.close();
        const Run comDano = runProgram({QStringLiteral("--exportar-loja"), saida, QStringLiteral("--config"), config});
        QCOMPARE(comDano.exitCode, 1);
        QVERIFY2(comDano.err.contains(QStringLiteral("danificada")) && !comDano.err.contains(QStringLiteral("atualizá-la")),
                 qPrintable(comDano.err));
    }
};

QTEST_GUILESS_MAIN(TestComandosLoja)
#include "tst_comandosloja.moc"
