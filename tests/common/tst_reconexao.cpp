// A PostgreSQL server stopped and started under a running program: the
// operation the loss cuts fails with the connection's message and leaves
// nothing written; the next save works on the same Database, with no restart
// of the program. Runs alone (it restarts the test server).
#include "support/ContextoTeste.h"
#include "support/SchemaFixture.h"

#include "common/sql/UnidadeTrabalho.h"
#include "platform/db/Database.h"

#include <QProcess>
#include <QtTest>

using namespace tarvelune;
using namespace tarvelune::test;

namespace {

Resultado gravarMarca(const ContextoOperacao& contexto, qint64 id, const QString& descricao)
{
    return gravarDocumento(contexto, [&](Escrita& e) {
        return e.executar(SqlStatement("INSERT INTO Marca (MarcaID, Descricao, UnidadeOperacionalID) VALUES (?, ?, 7)",
                                       {id, descricao}));
    });
}

// Stops the test server and starts it again (pg_ctl restart, fast: every
// session ends at once), as its owner.
bool reiniciarServidor(Database& db, QString& erro)
{
    const QString dados = db.scalar(QStringLiteral("SHOW data_directory")).toString();
    if (dados.isEmpty()) {
        erro = QStringLiteral("data_directory not readable");
        return false;
    }
    QProcess pgctl;
    pgctl.setProcessChannelMode(QProcess::MergedChannels);
    pgctl.start(QStringLiteral("sh"),
                {QStringLiteral("-c"),
                 QStringLiteral("PGBIN=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -1); "
                                "if [ \"$(id -u)\" -eq 0 ]; then run='runuser -u postgres --'; else run=''; fi; "
                                "$run \"$PGBIN/pg_ctl\" -D \"$1\" -l \"$1/../server.log\" -m fast -w restart"),
                 QStringLiteral("sh"), dados});
    if (!pgctl.waitForFinished(60000) || pgctl.exitCode() != 0) {
        erro = QString::fromLocal8Bit(pgctl.readAll());
        return false;
    }
    return true;
}

} // namespace

class TestReconexao : public QObject {
    Q_OBJECT

private slots:
    void aSaveAfterTheServerRestartedWorks()
    {
        if (testEngine() != TestEngine::PostgreSql)
            QSKIP("the server's connection only");
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        const ContextoOperacao contexto = contextoDeTeste(&test.db());
        QVERIFY(gravarMarca(contexto, 1, QStringLiteral("Antes")).ok());

        QString erro;
        QVERIFY2(reiniciarServidor(test.db(), erro), qPrintable(erro));
        const Resultado depois = gravarMarca(contexto, 2, QStringLiteral("Depois"));
        QVERIFY2(depois.ok(), qPrintable(depois.mensagem + ' ' + depois.detalhe));
        QCOMPARE(test.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Marca")).toInt(), 2);
        // And a reading after another restart.
        QVERIFY2(reiniciarServidor(test.db(), erro), qPrintable(erro));
        QCOMPARE(test.db().scalar(QStringLiteral("SELECT Descricao FROM Marca WHERE MarcaID = 2")).toString(),
                 QStringLiteral("Depois"));
    }

    // The session ended by the server in the middle of a save: that save
    // fails with the connection's message and writes nothing; the next works.
    void aSaveCutMidwayFailsWholeAndTheNextWorks()
    {
        if (testEngine() != TestEngine::PostgreSql)
            QSKIP("the server's connection only");
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        const ContextoOperacao contexto = contextoDeTeste(&test.db());
        std::unique_ptr<Database> outra = test.openAnother();
        const qint64 sessao = test.db().scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
        const Resultado cortada = gravarDocumento(contexto, [&](Escrita& e) {
            if (Resultado r = e.executar(SqlStatement(
                    "INSERT INTO Marca (MarcaID, Descricao, UnidadeOperacionalID) VALUES (10, 'Metade', 7)"));
                !r.ok())
                return r;
            outra->scalar(SqlStatement("SELECT pg_terminate_backend(?)", {sessao}));
            return e.executar(
                SqlStatement("INSERT INTO Marca (MarcaID, Descricao, UnidadeOperacionalID) VALUES (11, 'Outra', 7)"));
        });
        QVERIFY(!cortada.ok());
        QVERIFY2(cortada.mensagem.contains(QStringLiteral("conexão com a base de dados")),
                 qPrintable(cortada.mensagem + ' ' + cortada.detalhe));
        QCOMPARE(outra->scalar(QStringLiteral("SELECT COUNT(*) FROM Marca")).toInt(), 0);
        const Resultado seguinte = gravarMarca(contexto, 12, QStringLiteral("Seguinte"));
        QVERIFY2(seguinte.ok(), qPrintable(seguinte.mensagem + ' ' + seguinte.detalhe));
        QCOMPARE(outra->scalar(QStringLiteral("SELECT COUNT(*) FROM Marca")).toInt(), 1);
    }
};

QTEST_GUILESS_MAIN(TestReconexao)
#include "tst_reconexao.moc"
