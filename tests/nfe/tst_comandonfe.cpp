// tarvelune --emitir-nfe on a fresh demo: the XML it writes is accepted by
// xmllint against the official schema and verified by the xmlsec1 command (an
// independent verifier), which refuses it after one changed byte; refusals
// come with the exit status and a Portuguese message.
#include "shell/ExecucaoPrograma.h"

#include "nfe/validacao/ValidacaoNFe.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace tarvelune;
using namespace tarvelune::test;

namespace {

// Runs an outside tool and waits up to 60 seconds. It returns the tool's exit code, or -1 on a
// timeout or a crash. On a timeout `saida` is left untouched.
int executar(const QString& programa, const QStringList& argumentos, QString* saida = nullptr)
{
    QProcess processo;
    // With both channels merged, the text of a failure (xmllint's or xmlsec1's messages) reaches
    // `saida` and can be shown by QVERIFY2.
    processo.setProcessChannelMode(QProcess::MergedChannels);
    processo.start(programa, argumentos);
    if (!processo.waitForFinished(60000))
        return -1;
    if (saida)
        *saida = QString::fromUtf8(processo.readAll());
    return processo.exitStatus() == QProcess::NormalExit ? processo.exitCode() : -1;
}

// The program run with `entrada` on its standard input.
Run comEntrada(const QStringList& argumentos, const QByteArray& entrada)
{
    // Like runProgram, but it feeds `entrada` to the program's standard input, waits up to 120
    // seconds and keeps standard output and standard error apart in the Run.
    QProcess processo;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    // The child gets the test's environment except for its QT_QPA_PLATFORM setting.
    ambiente.remove(QStringLiteral("QT_QPA_PLATFORM"));
    processo.setProcessEnvironment(ambiente);
    processo.start(QStringLiteral(TARVELUNE_EXECUTABLE), argumentos);
    // If the program fails to start or to finish, an empty Run comes back and the caller's
    // exit-code check fails.
    if (!processo.waitForStarted())
        return {};
    processo.write(entrada);
    // Closing the channel gives the program end of file after the password line, so a read of
    // standard input cannot wait forever.
    processo.closeWriteChannel();
    if (!processo.waitForFinished(120000))
        return {};
    return {processo.exitStatus() == QProcess::NormalExit ? processo.exitCode() : -1,
            QString::fromUtf8(processo.readAllStandardOutput()), QString::fromUtf8(processo.readAllStandardError())};
}

} // namespace

// Drives the built executable as a subprocess on a fresh demo folder per test. It checks the exit
// status, the messages and the files written, and uses outside tools to check the XML.
class TestComandoNFe : public QObject {
    Q_OBJECT

private slots:
    void emiteVerificaERecusa()
    {
        // Skips when either tool is missing; both are needed for the checks below.
        for (const char* ferramenta : {"xmllint", "xmlsec1"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(ferramenta)).isEmpty())
                QSKIP("xmllint and xmlsec1 are installed by scripts/install-deps.sh");
        QTemporaryDir pasta;
        QVERIFY(pasta.isValid());
        const QString demo = pasta.filePath(QStringLiteral("demo"));
        const Run criada = runProgram({QStringLiteral("--criar-demo"), demo});
        QVERIFY2(criada.exitCode == 0, qPrintable(criada.err));
        const QString config = QDir(demo).filePath(QStringLiteral("Zelvarin.ocx"));
        const QString pem = QDir(demo).filePath(QStringLiteral("certificado-demo-homologacao.pem"));
        QVERIFY(QFile::exists(pem));
        // The password file beside the certificate must be readable by neither group nor others.
        QVERIFY(!(QFile::permissions(QDir(demo).filePath(QStringLiteral("certificado-demo-homologacao.pfx.senha")))
                  & (QFileDevice::ReadGroup | QFileDevice::ReadOther)));

        // The first demo sale: goods, installments, a taxpayer client.
        const QString xml = pasta.filePath(QStringLiteral("nfe.xml"));
        const Run emitida = runProgram({QStringLiteral("--config"), config, QStringLiteral("--emitir-nfe"),
                                        QStringLiteral("1"), QStringLiteral("--saida"), xml});
        QVERIFY2(emitida.exitCode == 0, qPrintable(emitida.err));
        // The message ends with the access key. The export check below takes the key as the
        // message's last word.
        QVERIFY2(emitida.out.startsWith(QStringLiteral("NF-e emitida: número 1, série 1, chave 35")), qPrintable(emitida.out));

        QString texto;
        const QString esquema = QDir(nfe::pastaEsquemasNFe()).filePath(QStringLiteral("nfe_v4.00.xsd"));
        // The output is kept in `texto`, but QCOMPARE only compares the exit code.
        QCOMPARE(executar(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--schema"), esquema, xml},
                          &texto),
                 0);
        // --id-attr:Id makes xmlsec1 treat the Id attribute of infNFe in the NFe namespace as an
        // XML ID, so the signature's reference to that element can be found. The demo PEM is the
        // trusted certificate.
        const QStringList verificar{QStringLiteral("--verify"), QStringLiteral("--trusted-pem"), pem,
                                    QStringLiteral("--id-attr:Id"),
                                    QStringLiteral("http://www.portalfiscal.inf.br/nfe:infNFe")};
        QVERIFY2(executar(QStringLiteral("xmlsec1"), verificar + QStringList{xml}, &texto) == 0, qPrintable(texto));

        // One changed byte of infNFe and the signature no longer verifies.
        QFile arquivo(xml);
        QVERIFY(arquivo.open(QIODevice::ReadOnly));
        QByteArray bytes = arquivo.readAll();
        arquivo.close();
        // Adding 7, the length of "<vProd>", points at the first character of the value. For
        // "<vProd>100.00" the '1' becomes '2', and a '9' turns into '8', so the value stays
        // numeric and only the signed content differs.
        const qsizetype posicao = bytes.indexOf("<vProd>") + 7;
        bytes[posicao] = bytes[posicao] == '9' ? '8' : char(bytes[posicao] + 1);
        const QString mudado = pasta.filePath(QStringLiteral("mudado.xml"));
        QFile saida(mudado);
        QVERIFY(saida.open(QIODevice::WriteOnly) && saida.write(bytes) == bytes.size());
        saida.close();
        // Only a non-zero status is required here; the tool's output is not captured.
        QVERIFY(executar(QStringLiteral("xmlsec1"), verificar + QStringList{mudado}) != 0);

        // The same sale again, a sale of services, a line refused.
        const Run denovo = runProgram({QStringLiteral("--config"), config, QStringLiteral("--emitir-nfe"), QStringLiteral("1")});
        // Exit code 1 marks a refusal by the rules (a sale already noted, a sale of services).
        // Code 2 marks a bad argument, such as "um" where a number is expected.
        QCOMPARE(denovo.exitCode, 1);
        QVERIFY2(denovo.err.contains(QStringLiteral("NF-e não emitida: A transação 1 já possui a Nota Fiscal")),
                 qPrintable(denovo.err));
        const Run servicos = runProgram({QStringLiteral("--config"), config, QStringLiteral("--emitir-nfe"), QStringLiteral("3")});
        QCOMPARE(servicos.exitCode, 1);
        QVERIFY2(servicos.err.contains(QStringLiteral("tem serviços")), qPrintable(servicos.err));
        const Run linha = runProgram({QStringLiteral("--config"), config, QStringLiteral("--emitir-nfe"), QStringLiteral("um")});
        QCOMPARE(linha.exitCode, 2);

        // Without --saida the XML goes to standard output.
        const Run padrao = runProgram({QStringLiteral("--config"), config, QStringLiteral("--emitir-nfe"), QStringLiteral("2")});
        QCOMPARE(padrao.exitCode, 0);
        // The XML goes to standard output instead of a file. nNF 2 shows it is the second note
        // numbered in the series.
        QVERIFY(padrao.out.startsWith(QStringLiteral("<?xml")));
        QVERIFY(padrao.out.contains(QStringLiteral("<nNF>2</nNF>")));

        // The period's files for the accountant.
        const QString exportadas = pasta.filePath(QStringLiteral("contador"));
        QVERIFY(QDir().mkpath(exportadas));
        // Dates use the day/month/year form. Today's range covers both notes emitted above.
        const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        const Run exportacao = runProgram({QStringLiteral("--config"), config, QStringLiteral("--exportar-nfe"), exportadas,
                                           QStringLiteral("--de"), hoje, QStringLiteral("--ate"), hoje});
        QVERIFY2(exportacao.exitCode == 0, qPrintable(exportacao.err));
        QVERIFY2(exportacao.out.startsWith(QStringLiteral("Exportação efetuada: 2 NF-e")), qPrintable(exportacao.out));
        const QStringList arquivos = QDir(exportadas).entryList({QStringLiteral("*-nfe.xml")}, QDir::Files, QDir::Name);
        QCOMPARE(arquivos.size(), 2);
        // Exported files are named after the key plus "-nfe.xml". The first note's export must be
        // byte-for-byte the file written with --saida.
        QFile primeiro(QDir(exportadas).filePath(emitida.out.section(u' ', -1).trimmed() + QStringLiteral("-nfe.xml")));
        QVERIFY(primeiro.open(QIODevice::ReadOnly));
        QFile original(xml);
        QVERIFY(original.open(QIODevice::ReadOnly));
        QCOMPARE(primeiro.readAll(), original.readAll());
        // A range with no notes still succeeds, reporting 0.
        const QString amanha = QDate::currentDate().addDays(1).toString(QStringLiteral("dd/MM/yyyy"));
        const Run vazia = runProgram({QStringLiteral("--config"), config, QStringLiteral("--exportar-nfe"), exportadas,
                                      QStringLiteral("--de"), amanha, QStringLiteral("--ate"), amanha});
        QVERIFY(vazia.out.startsWith(QStringLiteral("Exportação efetuada: 0 NF-e")));
        // A start date after the end date is a bad argument, so the exit code is 2.
        QCOMPARE(runProgram({QStringLiteral("--config"), config, QStringLiteral("--exportar-nfe"), exportadas,
                             QStringLiteral("--de"), amanha, QStringLiteral("--ate"), hoje})
                     .exitCode,
                 2);
        // A folder that does not exist is a refusal with exit code 1, not a bad argument.
        QCOMPARE(runProgram({QStringLiteral("--config"), config, QStringLiteral("--exportar-nfe"),
                             pasta.filePath(QStringLiteral("nao-existe")), QStringLiteral("--de"), hoje,
                             QStringLiteral("--ate"), hoje})
                     .exitCode,
                 1);
    }

    // The demo's certificate password lives in its owner-only file and
    // nowhere else: not in the configuration, not in the database. Without
    // the file a script hands it over on standard input, never as an argument.
    void senhaSoNoArquivoOuNaEntrada()
    {
        QTemporaryDir pasta;
        QVERIFY(pasta.isValid());
        const QString demo = pasta.filePath(QStringLiteral("demo"));
        const Run criada = runProgram({QStringLiteral("--criar-demo"), demo});
        QVERIFY2(criada.exitCode == 0, qPrintable(criada.err));
        const QString config = QDir(demo).filePath(QStringLiteral("Zelvarin.ocx"));
        const QString arquivoSenha = QDir(demo).filePath(QStringLiteral("certificado-demo-homologacao.pfx.senha"));
        QFile guardada(arquivoSenha);
        QVERIFY(guardada.open(QIODevice::ReadOnly));
        // trimmed drops the line break, so the search below looks for the password itself.
        const QByteArray senha = guardada.readAll().trimmed();
        guardada.close();
        // At least 8 bytes, so finding it in another file is unlikely to be chance.
        QVERIFY(senha.size() >= 8);
        int lidos = 0;
        // Hidden files and subfolders are included so that no file of the demo is skipped.
        QDirIterator arquivos(demo, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (arquivos.hasNext()) {
            const QString caminho = arquivos.next();
            if (caminho == arquivoSenha)
                continue;
            QFile f(caminho);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY2(!f.readAll().contains(senha), qPrintable(caminho));
            ++lidos;
        }
        QVERIFY(lidos >= 2); // the configuration and the database at least

        // Once the file is moved out of the demo folder, the program has no stored password and
        // must be given one.
        QVERIFY(QFile::rename(arquivoSenha, pasta.filePath(QStringLiteral("fora.senha"))));
        const QStringList emitir{QStringLiteral("--config"), config, QStringLiteral("--emitir-nfe"), QStringLiteral("1"),
                                 QStringLiteral("--saida"), pasta.filePath(QStringLiteral("nfe.xml"))};
        const Run semArquivo = runProgram(emitir);
        QCOMPARE(semArquivo.exitCode, 1);
        QVERIFY2(semArquivo.err.contains(QStringLiteral("A senha do certificado digital não foi informada")),
                 qPrintable(semArquivo.err));
        // --senha-na-entrada makes the program read the password as a line from standard input,
        // not from its arguments.
        const QStringList naEntrada = emitir + QStringList{QStringLiteral("--senha-na-entrada")};
        const Run errada = comEntrada(naEntrada, "errada\n");
        QCOMPARE(errada.exitCode, 1);
        QVERIFY2(errada.err.contains(QStringLiteral("A senha do certificado digital está errada")), qPrintable(errada.err));
        const Run certa = comEntrada(naEntrada, senha + '\n');
        QVERIFY2(certa.exitCode == 0, qPrintable(certa.err));
        // Number 1 again: the two earlier attempts on this fresh demo emitted nothing.
        QVERIFY2(certa.out.startsWith(QStringLiteral("NF-e emitida: número 1")), qPrintable(certa.out));
    }
};

QTEST_GUILESS_MAIN(TestComandoNFe)
#include "tst_comandonfe.moc"
