// The unit of work: one write transaction per document, identifiers for a
// header and its lines, the whole document again on an identifier race, the
// permission checked once, updates of removed records refused, the
// statement builder's schema check; on each engine, with two writers at once,
// and killed mid-write.
#include "support/ContextoTeste.h"
#include "support/SchemaFixture.h"
#include "support/TestDatabase.h"

#include "common/sql/Comando.h"
#include "common/sql/Statements.h"
#include "common/sql/UnidadeTrabalho.h"
#include "platform/db/ColumnTypes.h"
#include "platform/db/Database.h"
#include "platform/db/SqliteCopy.h"

#include <QProcess>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <csignal>
#include <thread>

#include <sqlite3.h>

using namespace tarvelune;
using namespace tarvelune::test;

Q_DECLARE_METATYPE(tarvelune::Situacao)

namespace {

constexpr int kLinhasPorDocumento = 40;

// A document of the tests: a header and its lines in two tables of their own.
void criarTabelasDocumento(Database& db)
{
    const Dialect motor = db.engine();
    const QString inteiro = columnType(motor, ColumnKind::Long);
    for (const QString& ddl :
         {QStringLiteral("CREATE TABLE Doc (DocID %1 PRIMARY KEY, Nome %2 NOT NULL)")
              .arg(inteiro, columnType(motor, ColumnKind::Text, 30)),
          QStringLiteral("CREATE TABLE DocLinha (DocLinhaID %1 PRIMARY KEY, DocID %1 NOT NULL, Ordem %1 NOT NULL)")
              .arg(inteiro),
          QStringLiteral("CREATE UNIQUE INDEX IDX_Doc_Nome ON Doc (Nome)")}) {
        const DbResult feito = db.exec(ddl);
        QVERIFY2(feito.ok, qPrintable(feito.description));
    }
}

qint64 contar(Database& db, const QString& consulta)
{
    return db.scalar(consulta).toLongLong();
}

// How a document's rows are written: one statement after another, or
// (`juntas`) the identifiers taken at once and the rows handed over together.
enum class Escrever { UmAUm, Juntas };

} // namespace

Q_DECLARE_METATYPE(Escrever)

namespace {

// Writes a header named `nome` with `linhas` lines; `antes` runs after the
// identifiers are taken and before anything is inserted.
Resultado escreverDocumento(Escrita& escrita, const QString& nome, int linhas,
                            const std::function<void(qint64 doc, qint64 primeiraLinha)>& antes = {},
                            Escrever modo = Escrever::UmAUm)
{
    if (modo == Escrever::Juntas)
        escrita.anteciparIds({QStringLiteral("Doc"), QStringLiteral("DocLinha")});
    const qint64 doc = escrita.novoId(QStringLiteral("Doc"));
    QList<qint64> ids;
    for (int i = 0; i < linhas; ++i)
        ids.append(escrita.novoId(QStringLiteral("DocLinha")));
    if (antes)
        antes(doc, ids.value(0));
    QList<SqlStatement> insercoes{SqlStatement("INSERT INTO Doc (DocID, Nome) VALUES (?, ?)", {doc, nome})};
    for (int i = 0; i < linhas; ++i)
        insercoes.append(
            SqlStatement("INSERT INTO DocLinha (DocLinhaID, DocID, Ordem) VALUES (?, ?, ?)", {ids.at(i), doc, i}));
    if (Resultado r = modo == Escrever::Juntas ? escrita.executarInsercoes(insercoes) : escrita.executar(insercoes);
        !r.ok())
        return r;
    return Resultado::sucesso(doc);
}

// The connection of a test database, told to a child process.
void passarConexao(QProcessEnvironment& ambiente, const ConnectionParameters& p)
{
    ambiente.insert("TARVELUNE_ESCRITOR", "1");
    ambiente.insert("TARVELUNE_ESCRITOR_DIALETO", dialectName(p.dialect));
    ambiente.insert("TARVELUNE_ESCRITOR_ARQUIVO", p.sqliteFile);
    ambiente.insert("TARVELUNE_ESCRITOR_SERVIDOR", p.host);
    ambiente.insert("TARVELUNE_ESCRITOR_PORTA", QString::number(p.port));
    ambiente.insert("TARVELUNE_ESCRITOR_USUARIO", p.user);
    ambiente.insert("TARVELUNE_ESCRITOR_BASE", p.databaseName);
    ambiente.insert("TARVELUNE_ESCRITOR_ODBC", p.odbcConnection);
}

// The child: writes documents without end, printing a line after each commit.
int escritorSemFim()
{
    ConnectionParameters p;
    p.dialect = dialectFromName(qEnvironmentVariable("TARVELUNE_ESCRITOR_DIALETO"));
    p.sqliteFile = qEnvironmentVariable("TARVELUNE_ESCRITOR_ARQUIVO");
    p.host = qEnvironmentVariable("TARVELUNE_ESCRITOR_SERVIDOR");
    p.port = qEnvironmentVariableIntValue("TARVELUNE_ESCRITOR_PORTA");
    p.user = qEnvironmentVariable("TARVELUNE_ESCRITOR_USUARIO");
    p.databaseName = qEnvironmentVariable("TARVELUNE_ESCRITOR_BASE");
    p.odbcConnection = qEnvironmentVariable("TARVELUNE_ESCRITOR_ODBC");
    Database db;
    if (!db.open(p)) {
        fprintf(stderr, "%s\n", qPrintable(db.openError()));
        return 2;
    }
    const ContextoOperacao contexto = contextoDeTeste(&db);
    for (int n = 0;; ++n) {
        const Resultado r = gravarDocumento(contexto, [&](Escrita& escrita) {
            return escreverDocumento(escrita, QStringLiteral("filho %1 %2").arg(QCoreApplication::applicationPid()).arg(n),
                                     kLinhasPorDocumento);
        });
        if (!r.ok()) {
            fprintf(stderr, "%s %s\n", qPrintable(r.mensagem), qPrintable(r.detalhe));
            return 1;
        }
        printf("%d\n", n);
        fflush(stdout);
    }
}

} // namespace

class TestUnidadeTrabalho : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        resetSessao();
        sessao().nomeEmpresa = QStringLiteral("Empresa Teste Ltda");
    }

    // Without the write permission nothing runs, with the wording of the kind of write.
    void semPermissaoNadaRoda_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("gravação") << int(TipoEscrita::Gravacao)
                                  << "Gravação de Registros não permitida para este Grupo de Usuários";
        QTest::newRow("exclusão") << int(TipoEscrita::Exclusao)
                                  << "Exclusão de Registros não permitida para este Grupo de Usuários";
    }
    void semPermissaoNadaRoda()
    {
        QFETCH(int, tipo);
        QFETCH(QString, mensagem);
        TARVELUNE_OPEN_TEST_DATABASE(test);
        criarTabelasDocumento(test.db());
        bool rodou = false;
        const Resultado r = UnidadeTrabalho(contextoDeTeste(&test.db(), 7, PermissaoTela::Leitura), TipoEscrita(tipo))
                                .executar([&](Escrita& escrita) {
                                    rodou = true;
                                    return escreverDocumento(escrita, "x", 1);
                                });
        QCOMPARE(r.situacao, Situacao::SemPermissao);
        QCOMPARE(r.mensagem, mensagem);
        QVERIFY(!rodou);
        QCOMPARE(contar(test.db(), "SELECT COUNT(*) FROM Doc"), 0);
    }

    void documentoInteiroOuNada_data()
    {
        QTest::addColumn<Escrever>("modo");
        QTest::newRow("um a um") << Escrever::UmAUm;
        QTest::newRow("juntas") << Escrever::Juntas;
    }
    // A header and its lines take consecutive identifiers after the highest
    // stored one, and a failure on the last line leaves nothing of the document.
    void documentoInteiroOuNada()
    {
        QFETCH(Escrever, modo);
        TARVELUNE_OPEN_TEST_DATABASE(test);
        criarTabelasDocumento(test.db());
        QVERIFY(test.db().exec("INSERT INTO DocLinha (DocLinhaID, DocID, Ordem) VALUES (41, 0, 0)").ok);
        const ContextoOperacao contexto = contextoDeTeste(&test.db());
        const Resultado feito = gravarDocumento(
            contexto, [&](Escrita& escrita) { return escreverDocumento(escrita, "primeiro", 3, {}, modo); });
        QVERIFY2(feito.ok(), qPrintable(feito.mensagem + feito.detalhe));
        QCOMPARE(feito.id, qint64(1));
        QCOMPARE(contar(test.db(), "SELECT MIN(DocLinhaID) FROM DocLinha WHERE DocID = 1"), 42);
        QCOMPARE(contar(test.db(), "SELECT MAX(DocLinhaID) FROM DocLinha WHERE DocID = 1"), 44);

        const Resultado falhou = gravarDocumento(contexto, [&](Escrita& escrita) {
            if (Resultado r = escreverDocumento(escrita, "segundo", 5, {}, modo); !r.ok())
                return r;
            return escrita.executar(SqlStatement("INSERT INTO DocLinha (DocLinhaID, DocID, Ordem) VALUES (?, ?, ?)",
                                                 {999, 2, QVariant()}));
        });
        QCOMPARE(falhou.situacao, Situacao::Falhou);
        QCOMPARE(contar(test.db(), "SELECT COUNT(*) FROM Doc"), 1);
        QCOMPARE(contar(test.db(), "SELECT COUNT(*) FROM DocLinha"), 4);
        QVERIFY(!test.db().inTransaction());
    }

    // Another workstation takes the header's identifier between the read of
    // the highest key and the insert: the whole document runs again with new
    // identifiers, and what the first try wrote is gone. On a server the
    // other workstation is a second connection; on SQLite, whose immediate
    // transaction keeps every other writer out, the colliding row is written
    // inside the try itself (and rolled back with it).
    void corridaDeIdentificadorRepeteODocumento_data() { documentoInteiroOuNada_data(); }
    void corridaDeIdentificadorRepeteODocumento()
    {
        QFETCH(Escrever, modo);
        TARVELUNE_OPEN_TEST_DATABASE(test);
        criarTabelasDocumento(test.db());
        std::unique_ptr<Database> outra = test.openAnother();
        QVERIFY(outra);
        const bool servidor = test.db().engine() != Dialect::Sqlite;
        Database& quemColide = servidor ? *outra : test.db();
        int tentativas = 0;
        const Resultado r = gravarDocumento(contextoDeTeste(&test.db()), [&](Escrita& escrita) {
            ++tentativas;
            return escreverDocumento(escrita, "meu", 3, [&](qint64 doc, qint64 linha) {
                if (tentativas == 1) {
                    QVERIFY(quemColide.exec(SqlStatement("INSERT INTO Doc (DocID, Nome) VALUES (?, 'outro')", {doc})).ok);
                    QVERIFY(quemColide.exec(SqlStatement("INSERT INTO DocLinha (DocLinhaID, DocID, Ordem) "
                                                         "VALUES (?, ?, 0)",
                                                         {linha + 2, doc}))
                                .ok);
                }
            }, modo);
        });
        QVERIFY2(r.ok(), qPrintable(r.mensagem + r.detalhe));
        QCOMPARE(tentativas, 2);
        QCOMPARE(contar(test.db(), "SELECT COUNT(*) FROM Doc WHERE Nome = 'meu'"), 1);
        QCOMPARE(contar(test.db(), "SELECT COUNT(*) FROM DocLinha WHERE DocID = " + QString::number(r.id)), 3);
        QCOMPARE(contar(test.db(), "SELECT COUNT(*) FROM Doc"), servidor ? 2 : 1);
        QCOMPARE(contar(test.db(), "SELECT COUNT(*) FROM DocLinha"), servidor ? 4 : 3);
    }

    // Two workstations saving at once on a server: the second waits for the
    // first's identifiers instead of taking the same ones, so neither document
    // runs again (under load, a document that kept losing the race was lost).
    void escritoresSimultaneosNaoDisputamIdentificadores()
    {
        TARVELUNE_OPEN_TEST_DATABASE(test);
        if (test.db().engine() == Dialect::Sqlite)
            QSKIP("the embedded engine lets one writer in at a time");
        criarTabelasDocumento(test.db());
        const ConnectionParameters parametros = test.parameters();
        std::atomic<bool> tomados{false};
        std::atomic<int> tentativasDaOutra{0};
        Resultado daOutra;
        std::thread outraEstacao([&] {
            Database db;
            if (!db.open(parametros)) {
                tomados = true;
                return;
            }
            daOutra = gravarDocumento(contextoDeTeste(&db), [&](Escrita& escrita) {
                ++tentativasDaOutra;
                return escreverDocumento(escrita, "da outra", 3, [&](qint64, qint64) {
                    tomados = true;
                    QThread::msleep(400); // holds its identifiers, not yet written
                });
            });
        });
        while (!tomados)
            QThread::msleep(5);
        int tentativas = 0;
        const Resultado minha = gravarDocumento(contextoDeTeste(&test.db()), [&](Escrita& escrita) {
            ++tentativas;
            return escreverDocumento(escrita, "minha", 3);
        });
        outraEstacao.join();
        QVERIFY2(daOutra.ok(), qPrintable(daOutra.mensagem + daOutra.detalhe));
        QVERIFY2(minha.ok(), qPrintable(minha.mensagem + minha.detalhe));
        QCOMPARE(tentativasDaOutra.load(), 1);
        QCOMPARE(tentativas, 1);
        QVERIFY(minha.id > daOutra.id);
        QCOMPARE(contar(test.db(), "SELECT COUNT(*) FROM DocLinha"), 6);
    }

    // A repeated value of another unique column is no race: told at once, not retried.
    void duplicadoDeNegocioNaoRepete()
    {
        TARVELUNE_OPEN_TEST_DATABASE(test);
        criarTabelasDocumento(test.db());
        QVERIFY(test.db().exec("INSERT INTO Doc (DocID, Nome) VALUES (1, 'único')").ok);
        int tentativas = 0;
        const Resultado r = gravarDocumento(contextoDeTeste(&test.db()), [&](Escrita& escrita) {
            ++tentativas;
            return escreverDocumento(escrita, "único", 2);
        });
        QCOMPARE(r.situacao, Situacao::Duplicado);
        QCOMPARE(r.mensagem, kRegistroJaExiste);
        QCOMPARE(tentativas, 1);
        QCOMPARE(contar(test.db(), "SELECT COUNT(*) FROM DocLinha"), 0);
    }

    // Saving a record another workstation deleted: refused as such, and the
    // document's earlier statements are undone.
    void alteracaoDeRegistroRemovido()
    {
        TARVELUNE_OPEN_TEST_DATABASE(test);
        criarTabelasDocumento(test.db());
        QVERIFY(test.db().exec("INSERT INTO Doc (DocID, Nome) VALUES (1, 'um')").ok);
        std::unique_ptr<Database> outra = test.openAnother();
        QVERIFY(outra->exec("DELETE FROM Doc WHERE DocID = 1").ok);
        const Resultado r = gravarDocumento(contextoDeTeste(&test.db()), [&](Escrita& escrita) {
            if (Resultado feito = escrita.executar(SqlStatement("INSERT INTO DocLinha (DocLinhaID, DocID, Ordem) "
                                                                "VALUES (1, 1, 0)"));
                !feito.ok())
                return feito;
            return escrita.alterar(SqlStatement("UPDATE Doc SET Nome = ? WHERE DocID = ?", {"novo", 1}));
        });
        QCOMPARE(r.situacao, Situacao::Recusado);
        QCOMPARE(r.mensagem, kRegistroRemovido);
        QCOMPARE(contar(test.db(), "SELECT COUNT(*) FROM DocLinha"), 0);
        QCOMPARE(contar(test.db(), "SELECT COUNT(*) FROM Doc"), 0);
    }

    // A unit of work inside another joins it: the inner failure undoes the
    // outer statements too, and the identifiers go on from the outer ones.
    // Another workstation holds the data past the wait: the write fails and
    // says the database is in use, in Portuguese, rather than only "Erro na
    // gravação do registro."; the engine's words stay in the detail.
    void gravacaoBloqueadaDizQueABaseEstaEmUso()
    {
        TARVELUNE_OPEN_TEST_DATABASE(test);
        criarTabelasDocumento(test.db());
        std::unique_ptr<Database> outra = test.openAnother();
        QVERIFY(outra);
        if (test.db().engine() == Dialect::Sqlite) {
            // The whole file is the other's; this connection waits a moment only.
            QVERIFY(outra->begin());
            sqlite3_busy_timeout(sqliteHandle(test.db().handle()), 200);
        } else {
            QVERIFY(outra->begin());
            QVERIFY(outra->exec("LOCK TABLE Doc IN EXCLUSIVE MODE").ok);
            QVERIFY(test.db().exec("SET lock_timeout = '200ms'").ok);
        }
        const Resultado r = gravarDocumento(contextoDeTeste(&test.db()),
                                            [&](Escrita& escrita) { return escreverDocumento(escrita, "bloqueado", 1); });
        outra->rollback();
        QCOMPARE(r.situacao, Situacao::Falhou);
        QVERIFY2(r.mensagem.startsWith("Erro na gravação do registro.\r"), qPrintable(r.mensagem));
        QVERIFY2(r.mensagem.contains("em uso por outr"), qPrintable(r.mensagem));
        QVERIFY2(!r.mensagem.contains("lock"), qPrintable(r.mensagem));
        QVERIFY(!r.detalhe.isEmpty());
        QVERIFY(!test.db().inTransaction());
        QCOMPARE(contar(test.db(), "SELECT COUNT(*) FROM Doc"), 0);
    }

    void unidadeDentroDeOutra()
    {
        TARVELUNE_OPEN_TEST_DATABASE(test);
        criarTabelasDocumento(test.db());
        const ContextoOperacao contexto = contextoDeTeste(&test.db());
        const Resultado r = gravarDocumento(contexto, [&](Escrita& fora) {
            if (Resultado feito = escreverDocumento(fora, "fora", 1); !feito.ok())
                return feito;
            return gravarDocumento(contexto, [&](Escrita& dentro) {
                if (&dentro != &fora || dentro.novoId("Doc") != 2)
                    return Resultado::falhou("a unidade interna não se juntou à externa");
                return dentro.executar(SqlStatement("INSERT INTO Doc (DocID, Nome) VALUES (?, ?)", {2, QVariant()}));
            });
        });
        QCOMPARE(r.situacao, Situacao::Falhou);
        QVERIFY2(r.mensagem != QStringLiteral("a unidade interna não se juntou à externa"), qPrintable(r.mensagem));
        QCOMPARE(contar(test.db(), "SELECT COUNT(*) FROM Doc"), 0);
        QCOMPARE(contar(test.db(), "SELECT COUNT(*) FROM DocLinha"), 0);
    }

    // The builder names columns; one the schema does not declare stops the
    // statement before it reaches the engine, and a text longer than its
    // declared column is refused with the column.
    void construtorConfereOEsquema_data()
    {
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<int>("situacao");
        QTest::addColumn<QString>("campo");
        QTest::newRow("declarada") << "Descricao" << "Ferramentas" << int(Situacao::Ok) << "";
        QTest::newRow("mal escrita") << "Descriçao" << "Ferramentas" << int(Situacao::Falhou) << "";
        QTest::newRow("inexistente") << "Descricao2" << "Ferramentas" << int(Situacao::Falhou) << "";
        QTest::newRow("longa demais") << "Descricao" << QString(51, QChar(u'x')) << int(Situacao::Recusado)
                                      << "Descricao";
    }
    void construtorConfereOEsquema()
    {
        QFETCH(QString, coluna);
        QFETCH(QString, valor);
        QFETCH(int, situacao);
        QFETCH(QString, campo);
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        const SqlStatement comando =
            Comando::inserir("Marca").valor("MarcaID", 900).valor(coluna, valor).valor("UnidadeOperacionalID", 7).sql();
        QCOMPARE(comando.buildError.isEmpty(), situacao != int(Situacao::Falhou));
        const Resultado r = gravarDocumento(contextoDeTeste(&test.db()), [&](Escrita& e) { return e.executar(comando); });
        QCOMPARE(int(r.situacao), situacao);
        QCOMPARE(r.campo, campo);
        if (situacao == int(Situacao::Falhou))
            QVERIFY2(r.detalhe.contains(coluna), qPrintable(r.detalhe));
        QCOMPARE(contar(test.db(), "SELECT COUNT(*) FROM Marca WHERE MarcaID = 900"), situacao == int(Situacao::Ok) ? 1 : 0);
    }

    void construtorMontaAlteracaoEExclusao()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        const ContextoOperacao contexto = contextoDeTeste(&test.db());
        QVERIFY(gravarDocumento(contexto, [](Escrita& e) {
                    return e.executar(Comando::inserir("Marca")
                                          .valor("MarcaID", 900)
                                          .valor("Descricao", "d'Ávila")
                                          .fixo("UnidadeOperacionalID", "7")
                                          .sql());
                }).ok());
        const SqlStatement alteracao = Comando::alterar("Marca").valor("Descricao", "Nova").onde("MarcaID", 900).sql();
        QCOMPARE(alteracao.text, QStringLiteral("UPDATE Marca SET Descricao = ? WHERE MarcaID = ?"));
        QVERIFY(gravarDocumento(contexto, [&](Escrita& e) { return e.alterar(alteracao); }).ok());
        QCOMPARE(test.db().scalar("SELECT Descricao FROM Marca WHERE MarcaID = 900").toString(), QStringLiteral("Nova"));
        // Without a condition an UPDATE or DELETE would touch every row: never built.
        QVERIFY(!Comando::excluir("Marca").sql().buildError.isEmpty());
        QVERIFY(gravarDocumento(contexto, [](Escrita& e) {
                    return e.alterar(Comando::excluir("Marca").onde("MarcaID", 900).sql());
                }).ok());
        QCOMPARE(contar(test.db(), "SELECT COUNT(*) FROM Marca WHERE MarcaID = 900"), 0);
    }

    // A writer killed at any instant leaves whole documents only.
    void escritorMortoNaoDeixaDocumentoPela()
    {
        TARVELUNE_OPEN_TEST_DATABASE(test);
        criarTabelasDocumento(test.db());
        for (int rodada = 0; rodada < 4; ++rodada) {
            QProcess filho;
            QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
            passarConexao(ambiente, test.parameters());
            filho.setProcessEnvironment(ambiente);
            filho.start(QCoreApplication::applicationFilePath(), {});
            QVERIFY(filho.waitForStarted());
            // Killed after a few documents, mid-way through one (the timing varies by round).
            int vistos = 0;
            while (vistos < 3 + rodada && filho.waitForReadyRead(30000))
                while (filho.canReadLine()) {
                    filho.readLine();
                    ++vistos;
                }
            QVERIFY2(vistos >= 3 + rodada, filho.readAllStandardError().constData());
            QThread::usleep(static_cast<unsigned long>(300 * rodada));
            ::kill(static_cast<pid_t>(filho.processId()), SIGKILL);
            QVERIFY(filho.waitForFinished(30000));
        }
        const qint64 documentos = contar(test.db(), "SELECT COUNT(*) FROM Doc");
        QVERIFY(documentos >= 3);
        QCOMPARE(contar(test.db(), "SELECT COUNT(*) FROM DocLinha"), documentos * kLinhasPorDocumento);
        QCOMPARE(contar(test.db(), "SELECT COUNT(*) FROM Doc d WHERE (SELECT COUNT(*) FROM DocLinha l "
                                   "WHERE l.DocID = d.DocID) <> " + QString::number(kLinhasPorDocumento)),
                 0);
    }
};

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet("TARVELUNE_ESCRITOR")) {
        QCoreApplication app(argc, argv);
        return escritorSemFim();
    }
    QCoreApplication app(argc, argv);
    TestUnidadeTrabalho test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_unidadetrabalho.moc"
