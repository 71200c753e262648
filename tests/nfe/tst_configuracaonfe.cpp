// The unit's NF-e settings and the certificate's password, on a real
// database: what is saved is read back and each refusal names its field;
// a certificate is tried with its password; the password is asked until it
// opens the certificate, kept for the session only, or kept in a file its
// owner alone reads, and never reaches the database.
#include "NFeFixture.h"

#include "nfe/assinatura/SenhaCertificado.h"
#include "nfe/configuracao/RegrasConfiguracaoNFe.h"
#include "nfe/emissao/EmissaoNFe.h"
#include "support/ContextoTeste.h"

#include <QDirIterator>

#include <sys/stat.h>

using namespace tarvelune;
using namespace tarvelune::test;

namespace {

nfe::ConfiguracaoNFe configuracao(qint64 unidade, int crt, int serie, nfe::Ambiente ambiente, const QString& certificado,
                                  bool ibscbs)
{
    nfe::ConfiguracaoNFe c;
    c.unidade = unidade;
    c.crt = crt;
    c.serie = serie;
    c.ambiente = ambiente;
    c.caminhoCertificado = certificado;
    c.gerarIBSCBS = ibscbs;
    return c;
}

// Whether any file of the folder (the database with its journal, the
// configuration) holds the text; the password files aside.
bool pastaContem(const QString& pasta, const QByteArray& texto)
{
    QDirIterator arquivos(pasta, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (arquivos.hasNext()) {
        const QString caminho = arquivos.next();
        if (caminho.endsWith(QLatin1String(".senha")))
            continue;
        QFile f(caminho);
        if (f.open(QIODevice::ReadOnly) && f.readAll().contains(texto))
            return true;
    }
    return false;
}

} // namespace

class TestConfiguracaoNFe : public QObject {
    Q_OBJECT

    CertificadosTeste m_certificados;

private slots:
    void initTestCase()
    {
        QVERIFY(m_certificados.criar());
        // The tests ask for the passwords themselves: no file beside the certificates.
        for (const QString& c : {m_certificados.valido, m_certificados.vencido, m_certificados.outraEmpresa})
            QVERIFY(QFile::remove(nfe::caminhoSenha(c)));
    }
    void init() { nfe::SenhasDaSessao::instancia().esquecerTodas(); }

    // A unit without settings gets its row; saving again changes it; the
    // other unit's row is left alone.
    void gravaELe()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        Database& banco = test.db();
        QVERIFY(prepararDemoNFe(banco, m_certificados.valido));
        const qint64 filial = contar(banco, QStringLiteral("SELECT MIN(PessoaID) FROM Pessoa WHERE PessoaID < -1"));
        QVERIFY(filial < -1);
        QVERIFY(banco.exec(SqlStatement(QStringLiteral("DELETE FROM NFeUnidade WHERE UnidadeOperacionalID = 7"), {})).ok);
        QVERIFY(!nfe::lerConfiguracaoNFe(banco, 7)->has_value());

        const nfe::ConfiguracaoNFe nova = configuracao(7, nfe::kCrtMei, 0, nfe::Ambiente::Producao, m_certificados.valido, true);
        const Resultado r = nfe::gravarConfiguracaoNFe(contextoDeTeste(&banco), nova);
        QVERIFY2(r.ok(), qPrintable(r.mensagem + u' ' + r.detalhe));
        QCOMPARE(r.id, qint64(7));
        nfe::ConfiguracaoNFe lida = **nfe::lerConfiguracaoNFe(banco, 7);
        QCOMPARE(lida.crt, nfe::kCrtMei);
        QCOMPARE(lida.serie, 0);
        QCOMPARE(lida.ambiente, nfe::Ambiente::Producao);
        QCOMPARE(lida.caminhoCertificado, m_certificados.valido);
        QVERIFY(lida.gerarIBSCBS);

        const nfe::ConfiguracaoNFe mudada = configuracao(7, nfe::kCrtNormal, 999, nfe::Ambiente::Homologacao, QString(), false);
        QVERIFY(nfe::gravarConfiguracaoNFe(contextoDeTeste(&banco), mudada).ok());
        lida = **nfe::lerConfiguracaoNFe(banco, 7);
        QCOMPARE(lida.crt, nfe::kCrtNormal);
        QCOMPARE(lida.serie, 999);
        QCOMPARE(lida.ambiente, nfe::Ambiente::Homologacao);
        QVERIFY(lida.caminhoCertificado.isEmpty());
        QVERIFY(!lida.gerarIBSCBS);
        QCOMPARE(contar(banco, QStringLiteral("SELECT COUNT(*) FROM NFeUnidade WHERE UnidadeOperacionalID = 7")), qint64(1));
        QCOMPARE((**nfe::lerConfiguracaoNFe(banco, filial)).crt, nfe::kCrtSimples);

        // A group that may only read the window writes nothing.
        const Resultado lendo = nfe::gravarConfiguracaoNFe(contextoDeTeste(&banco, 7, PermissaoTela::Leitura), nova);
        QCOMPARE(lendo.situacao, Situacao::SemPermissao);
        QCOMPARE((**nfe::lerConfiguracaoNFe(banco, 7)).serie, 999);

        // The issuer's data come from the unit's party.
        const nfe::EmitenteDaUnidade emitente = **nfe::lerEmitenteDaUnidade(banco, 7);
        QCOMPARE(emitente.cnpj, QString::fromLatin1(kCnpjDemo));
        QCOMPARE(emitente.ie, QStringLiteral("110042490114"));
        QVERIFY(!nfe::lerEmitenteDaUnidade(banco, 8)->has_value()); // an ordinary party is no unit
        QCOMPARE(nfe::lerUnidades(banco)->size(), 2);
    }

    void recusas_data()
    {
        QTest::addColumn<int>("crt");
        QTest::addColumn<int>("serie");
        QTest::addColumn<QString>("certificado");
        QTest::addColumn<qint64>("unidade");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("regime não escolhido") << 0 << 1 << QString() << qint64(7) << "CRT" << "Informe o regime tributário";
        QTest::newRow("regime inexistente") << 5 << 1 << QString() << qint64(7) << "CRT" << "Informe o regime tributário";
        QTest::newRow("série negativa") << 1 << -1 << QString() << qint64(7) << "SerieNFe" << "de 0 a 999";
        QTest::newRow("série acima de 999") << 1 << 1000 << QString() << qint64(7) << "SerieNFe" << "de 0 a 999";
        QTest::newRow("certificado que não é A1") << 1 << 1 << "certificado.pem" << qint64(7) << "CaminhoCertificado"
                                                  << "é um arquivo .pfx ou .p12";
        QTest::newRow("certificado ausente") << 1 << 1 << "nenhum.pfx" << qint64(7) << "CaminhoCertificado"
                                             << "não existe";
        QTest::newRow("parte que não é unidade") << 1 << 1 << QString() << qint64(8) << "" << "Escolha a unidade";
    }
    void recusas()
    {
        QFETCH(int, crt);
        QFETCH(int, serie);
        QFETCH(QString, certificado);
        QFETCH(qint64, unidade);
        QFETCH(QString, campo);
        QFETCH(QString, mensagem);
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        Database& banco = test.db();
        QVERIFY(prepararDemoNFe(banco, m_certificados.valido));
        const QString caminho = certificado.isEmpty() ? QString() : m_certificados.pasta.filePath(certificado);
        const Resultado r = nfe::gravarConfiguracaoNFe(
            contextoDeTeste(&banco), configuracao(unidade, crt, serie, nfe::Ambiente::Homologacao, caminho, false));
        QCOMPARE(r.situacao, Situacao::Recusado);
        QCOMPARE(r.campo, campo);
        QVERIFY2(r.mensagem.contains(mensagem), qPrintable(r.mensagem));
        QCOMPARE((**nfe::lerConfiguracaoNFe(banco, 7)).caminhoCertificado, m_certificados.valido); // unchanged
    }

    // The certificate tried as the window's button does: its holder, CNPJ
    // and validity, or why it cannot sign the unit's notes.
    void experimentaCertificado_data()
    {
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<bool>("aceito");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("certo") << "valido.pfx" << "segredo" << true << "";
        QTest::newRow("senha errada") << "valido.pfx" << "errada" << false << "A senha do certificado digital está errada";
        QTest::newRow("vencido") << "vencido.p12" << "segredo" << false << "O certificado digital venceu em";
        QTest::newRow("de outra empresa") << "outra.pfx" << "segredo" << false
                                          << "O certificado digital é do C.N.P.J. 99.888.777/0001-66, de outra empresa";
    }
    void experimentaCertificado()
    {
        QFETCH(QString, arquivo);
        QFETCH(QString, senha);
        QFETCH(bool, aceito);
        QFETCH(QString, mensagem);
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        QVERIFY(prepararDemoNFe(test.db(), m_certificados.valido));
        nfe::CertificadoA1 lido;
        const Resultado r = nfe::experimentarCertificado(test.db(), 7, m_certificados.pasta.filePath(arquivo), senha,
                                                         tarvelune::clock().now(), &lido);
        QCOMPARE(r.ok(), aceito);
        QVERIFY2(aceito ? r.mensagem.isEmpty() : r.mensagem.startsWith(mensagem), qPrintable(r.mensagem));
        if (senha == u"segredo") {
            const QString descricao = nfe::descricaoCertificado(lido);
            QVERIFY2(descricao.contains(QStringLiteral("Titular: ")) && descricao.contains(QStringLiteral("Validade: de ")),
                     qPrintable(descricao));
            QVERIFY(descricao.contains(arquivo == u"outra.pfx" ? QStringLiteral("C.N.P.J.: 99.888.777/0001-66")
                                                               : QStringLiteral("C.N.P.J.: 11.222.333/0001-81")));
        } else {
            QVERIFY(lido.pkcs12.isEmpty());
        }
    }

    // Asked until it opens the certificate, saying so after a wrong one;
    // kept for the session; given up, nothing; the file beside the
    // certificate wins over asking.
    void senhaPedidaNaSessao()
    {
        QStringList respostas{QStringLiteral("errada"), QStringLiteral("segredo")};
        QStringList avisos;
        const nfe::PedirSenha pedir = [&](const QString& aviso) -> std::optional<QString> {
            avisos << aviso;
            if (respostas.isEmpty())
                return std::nullopt;
            return respostas.takeFirst();
        };
        nfe::SenhasDaSessao sessao;
        const Lido<QString> primeira = nfe::senhaDoCertificado(m_certificados.valido, pedir, sessao);
        QVERIFY2(primeira, qPrintable(primeira.erro()));
        QCOMPARE(*primeira, QStringLiteral("segredo"));
        QCOMPARE(avisos.size(), 2);
        QVERIFY(avisos.at(0).isEmpty());
        QVERIFY2(avisos.at(1).startsWith(QString::fromUtf8(nfe::kSenhaCertificadoErrada))
                     && avisos.at(1).endsWith(QStringLiteral("Digite a senha novamente.")),
                 qPrintable(avisos.at(1)));

        // The session keeps it: not asked again, for the same file however it is named.
        avisos.clear();
        QCOMPARE(nfe::senhaDoCertificado(m_certificados.pasta.path() + QStringLiteral("/./valido.pfx"), pedir, sessao).valor(),
                 QStringLiteral("segredo"));
        QVERIFY(avisos.isEmpty());
        QVERIFY(!sessao.senha(m_certificados.vencido));

        // Given up: refused, nothing kept.
        const Lido<QString> desistiu = nfe::senhaDoCertificado(m_certificados.vencido, pedir, sessao);
        QVERIFY(!desistiu);
        QCOMPARE(desistiu.erro(), QString::fromUtf8(nfe::kSenhaNaoInformada));
        QVERIFY(!sessao.senha(m_certificados.vencido));

        // A password the session kept that no longer opens the file (another
        // certificate put in its place): forgotten and asked again, saying so.
        sessao.guardar(m_certificados.valido, QStringLiteral("a do certificado anterior"));
        respostas = {QStringLiteral("segredo")};
        avisos.clear();
        QCOMPARE(nfe::senhaDoCertificado(m_certificados.valido, pedir, sessao).valor(), QStringLiteral("segredo"));
        QCOMPARE(avisos.size(), 1);
        QVERIFY(avisos.at(0).startsWith(QString::fromUtf8(nfe::kSenhaCertificadoErrada)));
        QCOMPARE(sessao.senha(m_certificados.valido), std::optional<QString>(QStringLiteral("segredo")));

        // Forgotten: asked again.
        QVERIFY(nfe::esquecerSenha(m_certificados.valido, sessao).ok());
        respostas = {QStringLiteral("segredo")};
        avisos.clear();
        QCOMPARE(nfe::senhaDoCertificado(m_certificados.valido, pedir, sessao).valor(), QStringLiteral("segredo"));
        QCOMPARE(avisos.size(), 1);
    }

    // Kept in the file beside the certificate, 0600 whatever the umask,
    // only once it opens the certificate; read from there without asking;
    // forgotten, the file is gone.
    void senhaGuardadaEmArquivo()
    {
        QTemporaryDir pasta;
        const QString certificado = pasta.filePath(QStringLiteral("empresa.pfx"));
        QVERIFY(QFile::copy(m_certificados.valido, certificado));
        QVERIFY(!nfe::senhaEmArquivo(certificado));
        const Resultado errada = nfe::guardarSenhaEmArquivo(certificado, QStringLiteral("errada"));
        QCOMPARE(errada.situacao, Situacao::Recusado);
        QVERIFY(!QFile::exists(nfe::caminhoSenha(certificado)));

        const mode_t antes = umask(0);
        const Resultado guardada = nfe::guardarSenhaEmArquivo(certificado, QStringLiteral("segredo"));
        umask(antes);
        QVERIFY2(guardada.ok(), qPrintable(guardada.mensagem + u' ' + guardada.detalhe));
        QCOMPARE(QFile::permissions(nfe::caminhoSenha(certificado)) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser
                                                                         | QFileDevice::ReadOwner | QFileDevice::WriteOwner),
                 QFileDevice::Permissions());
        QVERIFY(nfe::senhaEmArquivo(certificado));
        QCOMPARE(nfe::senhaGuardada(certificado).valor(), QStringLiteral("segredo"));

        nfe::SenhasDaSessao sessao;
        bool perguntou = false;
        const nfe::PedirSenha pedir = [&](const QString&) -> std::optional<QString> {
            perguntou = true;
            return std::nullopt;
        };
        QCOMPARE(nfe::senhaDoCertificado(certificado, pedir, sessao).valor(), QStringLiteral("segredo"));
        QVERIFY(!perguntou);

        QVERIFY(nfe::esquecerSenha(certificado, sessao).ok());
        QVERIFY(!QFile::exists(nfe::caminhoSenha(certificado)));
        QVERIFY(!nfe::senhaDoCertificado(certificado, pedir, sessao));
        QVERIFY(perguntou);
    }

    // The NF-e made with a password typed in the session: nothing of it in
    // the database (the file itself grepped on SQLite).
    void senhaNuncaNoBanco()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        Database& banco = test.db();
        QVERIFY(prepararDemoNFe(banco, m_certificados.valido));
        const QString senha = QStringLiteral("segredo");
        QVERIFY(nfe::gravarConfiguracaoNFe(contextoDeTeste(&banco),
                                           configuracao(7, nfe::kCrtNormal, 1, nfe::Ambiente::Homologacao, m_certificados.valido, true))
                    .ok());
        nfe::SenhasDaSessao sessao;
        const Lido<QString> digitada =
            nfe::senhaDoCertificado(m_certificados.valido, [&](const QString&) { return std::optional<QString>(senha); }, sessao);
        QVERIFY(digitada);
        nfe::NFeEmitida emitida;
        const Resultado r = nfe::emitirNFe(contextoDeTeste(&banco), transacaoDemo(banco, QStringLiteral("45278123000127"), 1),
                                           *digitada, emitida);
        QVERIFY2(r.ok(), qPrintable(r.mensagem + u' ' + r.detalhe));
        QVERIFY(!emitida.xml.contains(senha.toUtf8()));
        QCOMPARE(contar(banco, QStringLiteral("SELECT COUNT(*) FROM NFeUnidade WHERE CaminhoCertificado LIKE '%segredo%'")),
                 qint64(0));
        if (test.engine() == TestEngine::Sqlite) {
            QVERIFY(banco.exec(SqlStatement(QStringLiteral("PRAGMA wal_checkpoint(FULL)"), {})).ok);
            QVERIFY(!pastaContem(test.folder(), senha.toUtf8()));
            QVERIFY(pastaContem(test.folder(), emitida.chave.toUtf8())); // the grep sees what was written
        }
    }
};

QTEST_GUILESS_MAIN(TestConfiguracaoNFe)
#include "tst_configuracaonfe.moc"
