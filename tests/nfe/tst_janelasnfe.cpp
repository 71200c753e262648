// The windows of the NF-e's data driven offscreen as a clerk does: the
// unit's NF-e settings (frmCNFe) with the certificate tried and its
// password kept or forgotten, and the party window's NF-e frame, whose
// indicator and e-mail come out in the note's dest.
#include "NFeFixture.h"
#include "RespostasSenha.h"

#include "registers/RegistersFixture.h"

#include "common/checks/LabelColour.h"
#include "common/messages/StatusMessage.h"
#include "common/ui/WindowRegistry.h"
#include "nfe/assinatura/SenhaCertificado.h"
#include "nfe/documento/DadosNFe.h"
#include "nfe/documento/XmlNFe.h"
#include "nfe/janelas/EmissaoNFeJanela.h"
#include "nfe/janelas/frmCNFe.h"
#include "nfe/validacao/ValidacaoNFe.h"
#include "platform/ui/ScriptedDialogs.h"
#include "registers/parties/ParametrosCadastroPessoa.h"
#include "registers/parties/QuadroNFePessoa.h"
#include "registers/parties/frmcli.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

using namespace tarvelune;
using namespace tarvelune::test;

namespace {

// True when the label's current colour is exactly the colour the windows give a field refused on
// validation.
bool vermelho(QWidget* rotulo) { return corRotulo(rotulo) == QColor(kCorRotuloInvalido); }

// Types the text as a clerk would, then fires the field's end-of-editing check by hand, since no
// focus change happens to trigger it in the test.
void digitarCampo(QLineEdit* campo, const QString& texto)
{
    campo->setFocus();
    // Selecting everything first makes the typed text replace what the field held instead of being
    // appended to it.
    campo->selectAll();
    QTest::keyClicks(campo, texto);
    // Emitting the signal runs whatever the window hangs on editingFinished, so a label turns red
    // or back right after this call returns.
    QMetaObject::invokeMethod(campo, "editingFinished");
}

// Returns the text of the first nome element inside the first grupo element, or an empty string
// when either is absent or the element is empty. For example, given <dest><IE>123</IE></dest> with
// grupo dest and nome IE, it returns 123.
QString campoXml(const QByteArray& xml, const QString& grupo, const QString& nome)
{
    // Without the DotMatchesEverything option, '.' does not cross line breaks, so the group's
    // opening tag, the field and the group's closing tag must lie on one line of the XML.
    const QRegularExpression er(QStringLiteral("<%1>.*?<%2>([^<]*)</%2>.*?</%1>").arg(grupo, nome));
    return er.match(QString::fromUtf8(xml)).captured(1);
}

} // namespace

class TestJanelasNFe : public QObject {
    Q_OBJECT

    QTemporaryDir m_pasta;
    // Path of the company's test certificate, created once for every test; its password is
    // segredo.
    QString m_certificado;

private slots:
    // Runs once before all tests: builds the certificate in the temporary folder and deletes the
    // password file written beside it.
    void initTestCase()
    {
        QVERIFY(m_pasta.isValid());
        m_certificado = m_pasta.filePath(QStringLiteral("empresa.pfx"));
        QVERIFY(certificadoTeste(m_certificado, QStringLiteral("segredo"), Validade::Vigente, kCnpjDemo,
                                 QStringLiteral("DISTRIBUIDORA EXEMPLO")));
        // The remove must succeed, so the certificate helper always leaves a password file.
        // Deleting it is what lets configuracaoDaUnidade start at "Não guardada" and ask for the
        // password.
        QVERIFY(QFile::remove(nfe::caminhoSenha(m_certificado)));
    }
    // Runs before each test. Forgetting the session passwords keeps one typed in an earlier test
    // from skipping a prompt in a later one.
    void init()
    {
        prepararSessaoCadastros();
        nfe::registrarJanelasNFe(WindowRegistry::instance());
        nfe::SenhasDaSessao::instancia().esquecerTodas();
    }

    // The demo's settings shown; a wrong series marked as typed and refused;
    // the settings saved; the certificate tried with its password asked; the
    // password kept in an owner-only file, then forgotten.
    void configuracaoDaUnidade()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararDemoNFe(db.db(), m_certificado));
        ScriptedDialogs dialogs;
        auto* j = abrirJanelaComo<nfe::frmCNFe>(QStringLiteral("frmCNFe"));
        QVERIFY(j);
        QCOMPARE(j->windowTitle(), QStringLiteral("Configuração da NF-e (Unidade Operacional)"));
        // The window opens on unit 7, whose NFeUnidade row the demo set up and which the later
        // reads of lerConfiguracaoNFe use.
        QCOMPARE(j->unidadeAtual(), qint64(7));
        QCOMPARE(j->txtCNPJ->text(), QStringLiteral("11.222.333/0001-81"));
        QCOMPARE(j->txtIE->text(), QStringLiteral("110042490114"));
        QCOMPARE(j->cmbCRT->currentData().toInt(), nfe::kCrtNormal);
        QCOMPARE(j->txtSerie->text(), QStringLiteral("1"));
        QVERIFY(j->optHomologacao->isChecked());
        QCOMPARE(QDir::fromNativeSeparators(j->txtCertificado->text()), m_certificado);
        QVERIFY(!j->chkGerarIBSCBS->isChecked());
        QVERIFY(j->lblSituacaoSenha->text().startsWith(QStringLiteral("Não guardada")));

        // The branch shows its own regime.
        QVERIFY(j->cmbUnidade->count() >= 2);
        // The other unit is taken as the smallest party id below -1; the window must accept it and
        // show that unit's Simples regime.
        const qint64 filial = contar(db.db(), QStringLiteral("SELECT MIN(PessoaID) FROM Pessoa WHERE PessoaID < -1"));
        QVERIFY(j->escolherUnidade(filial));
        QCOMPARE(j->cmbCRT->currentData().toInt(), nfe::kCrtSimples);
        // Switching back to unit 7 makes the edits and saves below apply to it.
        QVERIFY(j->escolherUnidade(7));

        // Checked where typed: the series, and a file that is no A1 certificate.
        digitarCampo(j->txtSerie, QStringLiteral("x"));
        QVERIFY(vermelho(j->lblSerie));
        QVERIFY(currentStatusText().contains(QStringLiteral("de 0 a 999")));
        // The field holds at most three characters, so 1000 is cut to 100 and an out-of-range
        // series can only arrive as non-digits.
        j->txtSerie->setText(QStringLiteral("1000")); // longer than the field takes
        QCOMPARE(j->txtSerie->text(), QStringLiteral("100"));
        // Retyped so the save below meets an invalid series.
        digitarCampo(j->txtSerie, QStringLiteral("x"));
        dialogs.clear();
        j->btnGravar->click();
        QVERIFY(dialogs.texts().filter(QStringLiteral("Confirma")).isEmpty()); // refused before the question
        QCOMPARE(contar(db.db(), QStringLiteral("SELECT SerieNFe FROM NFeUnidade WHERE UnidadeOperacionalID = 7")), qint64(1));
        digitarCampo(j->txtSerie, QStringLiteral("7"));
        QVERIFY(!vermelho(j->lblSerie));
        // A path to a file that is not an A1 certificate is refused as soon as it is typed.
        digitarCampo(j->txtCertificado, m_pasta.filePath(QStringLiteral("empresa.pem")));
        QVERIFY(vermelho(j->lblCertificado));
        // Chosen in the file chooser, for A1 files.
        dialogs.queueFileName(m_certificado);
        j->btnProcurarCertificado->click();
        QCOMPARE(QDir::fromNativeSeparators(j->txtCertificado->text()), m_certificado);
        QVERIFY(!vermelho(j->lblCertificado));

        // Saved after the question.
        j->optProducao->click();
        j->chkGerarIBSCBS->setChecked(true);
        j->cmbCRT->setCurrentIndex(j->cmbCRT->findData(nfe::kCrtSimplesExcesso));
        // Answers Yes to "Confirma a gravação ?"; without a queued answer the save would not
        // proceed.
        dialogs.queueAnswer(DialogAnswer::Yes);
        j->btnGravar->click();
        QVERIFY2(dialogs.texts().contains(QStringLiteral("Confirma a gravação ?")), qPrintable(dialogs.texts().join(u'|')));
        const nfe::ConfiguracaoNFe gravada = **nfe::lerConfiguracaoNFe(db.db(), 7);
        QCOMPARE(gravada.serie, 7);
        QCOMPARE(gravada.crt, nfe::kCrtSimplesExcesso);
        QCOMPARE(gravada.ambiente, nfe::Ambiente::Producao);
        QVERIFY(gravada.gerarIBSCBS);
        QCOMPARE(gravada.caminhoCertificado, m_certificado);

        // Tried: a wrong password says so; the right one shows the holder
        // and is kept for the session.
        {
            // Queues one answer for the password prompt; pedidos counts how many times the prompt
            // was shown.
            RespostasSenha respostas({QStringLiteral("errada")});
            dialogs.clear();
            j->btnTestarCertificado->click();
            QCOMPARE(respostas.pedidos, 1);
            QVERIFY2(dialogs.texts().join(u'|').contains(QStringLiteral("A senha do certificado digital está errada")),
                     qPrintable(dialogs.texts().join(u'|')));
            // A rejected password is not kept in the session.
            QVERIFY(!nfe::SenhasDaSessao::instancia().senha(m_certificado));
        }
        {
            // A new RespostasSenha in a new scope, so pedidos counts only this test's prompt.
            RespostasSenha respostas({QStringLiteral("segredo")});
            dialogs.clear();
            j->btnTestarCertificado->click();
            QCOMPARE(respostas.pedidos, 1);
            const QString texto = dialogs.texts().join(u'|');
            QVERIFY2(texto.contains(QStringLiteral("Titular: DISTRIBUIDORA EXEMPLO")) && texto.contains(QStringLiteral("C.N.P.J.: 11.222.333/0001-81"))
                         && texto.contains(QStringLiteral("pode assinar as NF-e desta unidade")),
                     qPrintable(texto));
            QCOMPARE(nfe::SenhasDaSessao::instancia().senha(m_certificado), std::optional<QString>(QStringLiteral("segredo")));
            QVERIFY(j->lblSituacaoSenha->text().startsWith(QStringLiteral("Digitada nesta sessão")));
        }
        salvarImagemJanela(j, QStringLiteral("frmCNFe"));

        // Kept in the owner-only file beside the certificate, then forgotten.
        dialogs.queueAnswer(DialogAnswer::Yes);
        j->btnGuardarSenha->click();
        const QString arquivo = nfe::caminhoSenha(m_certificado);
        QVERIFY(QFile::exists(arquivo));
        // No read or write bit for group or others may be set on the kept password file.
        QCOMPARE(QFile::permissions(arquivo) & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                                                | QFileDevice::WriteOther),
                 QFileDevice::Permissions());
        QCOMPARE(nfe::senhaGuardada(m_certificado).valor(), QStringLiteral("segredo"));
        QVERIFY(j->lblSituacaoSenha->text().startsWith(QStringLiteral("Guardada no arquivo")));
        // Once the password is kept in the file, keeping it again is disabled.
        QVERIFY(!j->btnGuardarSenha->isEnabled());
        dialogs.queueAnswer(DialogAnswer::Yes);
        j->btnEsquecerSenha->click();
        QVERIFY(!QFile::exists(arquivo));
        QVERIFY(!nfe::SenhasDaSessao::instancia().senha(m_certificado));
        QVERIFY(j->lblSituacaoSenha->text().startsWith(QStringLiteral("Não guardada")));
        j->close();
    }

    // A certificate of another company, tried: refused naming both CNPJs
    // and showing whose it is.
    void certificadoDeOutraEmpresa()
    {
        // Second certificate, same password, issued to another CNPJ. Its password file stays
        // beside it because only the first certificate's file was removed.
        const QString outra = m_pasta.filePath(QStringLiteral("outra.pfx"));
        QVERIFY(certificadoTeste(outra, QStringLiteral("segredo"), Validade::Vigente, kCnpjOutraEmpresa,
                                 QStringLiteral("OUTRA EMPRESA")));
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararDemoNFe(db.db(), outra));
        ScriptedDialogs dialogs;
        auto* j = abrirJanelaComo<nfe::frmCNFe>(QStringLiteral("frmCNFe"));
        QVERIFY(j);
        // Because the password file exists, the test runs without a prompt; the empty answer list
        // and zero pedidos prove no prompt was asked.
        QVERIFY(j->lblSituacaoSenha->text().startsWith(QStringLiteral("Guardada no arquivo"))); // no prompt then
        RespostasSenha respostas({});
        j->btnTestarCertificado->click();
        QCOMPARE(respostas.pedidos, 0);
        const QString texto = dialogs.texts().join(u'|');
        QVERIFY2(texto.contains(QStringLiteral("é do C.N.P.J. 99.888.777/0001-66, de outra empresa"))
                     && texto.contains(QStringLiteral("Titular: OUTRA EMPRESA")),
                 qPrintable(texto));
        // The mismatch also marks the certificate field red, not just the message.
        QVERIFY(vermelho(j->lblCertificado));
        j->close();
    }

    // The party window's NF-e frame: a company with its IE is a taxpayer
    // until told otherwise; a taxpayer without IE and a bad e-mail are
    // refused on their fields; what is saved comes out in dest.
    void destinatarioNoCadastro()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        Database& banco = db.db();
        QVERIFY(prepararDemoNFe(banco, m_certificado));
        // The demo client is found by its CNPJ, and every update below targets that PessoaID.
        const qint64 cliente =
            contar(banco, QStringLiteral("SELECT PessoaID FROM Pessoa WHERE CpfCnpj = '45278123000127'"));
        // What the party window requires of a company besides.
        QVERIFY(banco.exec(SqlStatement(QStringLiteral("UPDATE Pessoa SET NomeFantasia = 'Bom Preço', Ccm = '1234567', "
                                                       "NomeContato = 'Ana', AtividadeComercialID = -1 WHERE PessoaID = ?"),
                                        {cliente})).ok);
        ScriptedDialogs dialogs;
        auto* j = abrirJanelaComo<pessoas::frmcli>(
            QStringLiteral("frmcli"), QVariant::fromValue(pessoas::ParametrosCadastroPessoa{pessoas::ModoPessoa::Cadastro}));
        QVERIFY(j);
        // The NF-e frame is shown in registration mode before any party is loaded.
        QVERIFY(j->fraNFe->isVisible());
        QVERIFY(j->carregarPessoa(cliente));
        // Loaded with its IE, the company starts as an ICMS contributor.
        QCOMPARE(j->fraNFe->indicador(), pessoas::kIndicadorContribuinte);
        QCOMPARE(j->fraNFe->txtEmailNFe->text(), QStringLiteral("nfe@bompreco.example"));
        salvarImagemJanela(j, QStringLiteral("frmcli-nfe"));

        // A bad e-mail: warned as typed, refused by the save on its field.
        digitarCampo(j->fraNFe->txtEmailNFe, QStringLiteral("xml@semdominio"));
        QVERIFY(vermelho(j->fraNFe->lblEmailNFe));
        dialogs.queueAnswer(DialogAnswer::Yes);
        j->btnGravar->click();
        QVERIFY(vermelho(j->fraNFe->lblEmailNFe));
        QCOMPARE(gfNuloTexto(banco.scalar(SqlStatement(QStringLiteral("SELECT EmailNFe FROM NFePessoa WHERE PessoaID = ?"),
                                                       {cliente}))),
                 QStringLiteral("nfe@bompreco.example"));

        // A taxpayer without its IE: marked as chosen, refused by the save.
        digitarCampo(j->fraNFe->txtEmailNFe, QStringLiteral("xml@bompreco.example"));
        // The current IE is kept so it can be typed back after the ISENTO case.
        const QString ie = j->txtIE->text();
        // With the indicator still saying contributor, an IE of ISENTO conflicts with it and the
        // indicator's label turns red on typing.
        digitarCampo(j->txtIE, QStringLiteral("ISENTO"));
        QVERIFY(vermelho(j->fraNFe->lblIndicadorIE));
        dialogs.queueAnswer(DialogAnswer::Yes);
        j->btnGravar->click();
        QVERIFY(vermelho(j->fraNFe->lblIndicadorIE));
        QVERIFY(currentStatusText().contains(QStringLiteral("Um contribuinte do ICMS precisa da Inscrição Estadual")));

        // Exempt, with its IE back and the new e-mail: saved with the party.
        digitarCampo(j->txtIE, ie);
        j->fraNFe->cmbIndicadorIE->setCurrentIndex(j->fraNFe->cmbIndicadorIE->findData(pessoas::kIndicadorIsento));
        // Clearing first means the diagnostic on failure shows only this save's dialogs.
        dialogs.clear();
        dialogs.queueAnswer(DialogAnswer::Yes);
        j->btnGravar->click();
        QVERIFY2(currentStatusText().contains(QStringLiteral("Gravação efetuada")), qPrintable(currentStatusText() + dialogs.texts().join(u'|')));
        // contar runs the query and returns its single value, here the stored indicator.
        QCOMPARE(contar(banco, QStringLiteral("SELECT IndicadorIE FROM NFePessoa WHERE PessoaID = %1").arg(cliente)),
                 qint64(pessoas::kIndicadorIsento));
        j->close();

        // The note's dest says so, and the schema takes it.
        const nfe::ConfiguracaoNFe configuracao = **nfe::lerConfiguracaoNFe(banco, 7);
        Lido<nfe::DocumentoNFe> montado =
            nfe::montarDocumentoNFe(banco, configuracao, transacaoDemo(banco, QStringLiteral("45278123000127"), 1));
        QVERIFY2(montado, qPrintable(montado.erro()));
        nfe::DocumentoNFe d = *montado;
        // Number, cNF, emission time and key are fixed by hand so xmlNFe writes the same document
        // on every run.
        d.numero = 1;
        d.codigoNumerico = QStringLiteral("12345678");
        d.emissao = QDateTime(QDate(2026, 1, 5), QTime(10, 0), Qt::OffsetFromUTC, -3 * 3600);
        d.chave = QStringLiteral("35260111222333000181550010000000011123456781");
        const QByteArray xml = nfe::xmlNFe(d);
        QCOMPARE(campoXml(xml, QStringLiteral("dest"), QStringLiteral("indIEDest")), QStringLiteral("2"));
        QCOMPARE(campoXml(xml, QStringLiteral("dest"), QStringLiteral("email")), QStringLiteral("xml@bompreco.example"));
        // Empty means the exempt party's IE is either absent or empty in dest; campoXml returns
        // empty in both cases.
        QVERIFY(campoXml(xml, QStringLiteral("dest"), QStringLiteral("IE")).isEmpty());
        // The XML must pass the schema check with no errors; on failure the first error's message
        // is shown, or the read error if the check could not run.
        const Lido<QList<nfe::ErroEsquema>> erros = nfe::errosEsquemaNFe(xml, false);
        QVERIFY2(erros && erros->isEmpty(), erros ? qPrintable(erros->value(0).mensagem) : qPrintable(erros.erro()));

        // Without an NF-e e-mail the party's own goes, unless longer than the
        // note takes (left out, not cut into another address).
        for (const auto& [email, esperado] :
             {std::pair{QStringLiteral("compras@bompreco.com.br"), QStringLiteral("compras@bompreco.com.br")},
              std::pair{QString(70, u'c') + QStringLiteral("@bompreco.com.br"), QString()}}) {
            QVERIFY(banco.exec(SqlStatement(QStringLiteral("UPDATE NFePessoa SET EmailNFe = NULL WHERE PessoaID = ?"), {cliente})).ok);
            QVERIFY(banco.exec(SqlStatement(QStringLiteral("UPDATE Pessoa SET Email = ? WHERE PessoaID = ?"), {email, cliente})).ok);
            const Lido<nfe::DocumentoNFe> outro =
                nfe::montarDocumentoNFe(banco, configuracao, transacaoDemo(banco, QStringLiteral("45278123000127"), 1));
            QVERIFY2(outro, qPrintable(outro.erro()));
            QCOMPARE(outro->destinatario.email, esperado);
        }
    }

    // A company stored as not a contributor for want of an I.E. becomes one
    // when its I.E. is typed; an indicator stated otherwise stays.
    void indicadorGuardadoSemIESegueAIE()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        Database& banco = db.db();
        QVERIFY(prepararDemoNFe(banco, m_certificado));
        const qint64 cliente =
            contar(banco, QStringLiteral("SELECT PessoaID FROM Pessoa WHERE CpfCnpj = '45278123000127'"));
        QVERIFY(banco.exec(SqlStatement(QStringLiteral("UPDATE Pessoa SET IeRg = NULL WHERE PessoaID = ?"), {cliente})).ok);
        QVERIFY(banco.exec(SqlStatement(QStringLiteral("UPDATE NFePessoa SET IndicadorIE = 9 WHERE PessoaID = ?"),
                                        {cliente})).ok);
        ScriptedDialogs dialogs;
        auto* j = abrirJanelaComo<pessoas::frmcli>(
            QStringLiteral("frmcli"), QVariant::fromValue(pessoas::ParametrosCadastroPessoa{pessoas::ModoPessoa::Cadastro}));
        QVERIFY(j);
        QVERIFY(j->carregarPessoa(cliente));
        QCOMPARE(j->fraNFe->indicador(), pessoas::kIndicadorNaoContribuinte);
        // Typing an IE changes a stored non-contributor indicator to contributor.
        digitarCampo(j->txtIE, QStringLiteral("116.946.308.117"));
        QCOMPARE(j->fraNFe->indicador(), pessoas::kIndicadorContribuinte);

        // An indicator of exempt is kept as stored: reloading shows it, and typing a new IE leaves
        // it alone.
        QVERIFY(banco.exec(SqlStatement(QStringLiteral("UPDATE NFePessoa SET IndicadorIE = 2 WHERE PessoaID = ?"),
                                        {cliente})).ok);
        QVERIFY(j->carregarPessoa(cliente));
        QCOMPARE(j->fraNFe->indicador(), pessoas::kIndicadorIsento);
        digitarCampo(j->txtIE, QStringLiteral("116.946.308.118"));
        QCOMPARE(j->fraNFe->indicador(), pessoas::kIndicadorIsento);
        j->close();
    }

    // A new company: the indicator follows the IE typed until one is chosen.
    void indicadorSugeridoParaNovaPessoa()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        ScriptedDialogs dialogs;
        auto* j = abrirJanelaComo<pessoas::frmcli>(
            QStringLiteral("frmcli"), QVariant::fromValue(pessoas::ParametrosCadastroPessoa{pessoas::ModoPessoa::Cadastro}));
        QVERIFY(j);
        // A blank new party starts as not a contributor.
        QCOMPARE(j->fraNFe->indicador(), pessoas::kIndicadorNaoContribuinte);
        digitarCampo(j->txtIE, QStringLiteral("110.042.490.114"));
        QCOMPARE(j->fraNFe->indicador(), pessoas::kIndicadorContribuinte);
        // Switching to a natural person sets the suggestion back to non-contributor; switching to
        // a company brings it back to contributor while the IE is still there.
        j->optFisica->click();
        QCOMPARE(j->fraNFe->indicador(), pessoas::kIndicadorNaoContribuinte);
        j->optJuridica->click();
        QCOMPARE(j->fraNFe->indicador(), pessoas::kIndicadorContribuinte);
        const int isento = j->fraNFe->cmbIndicadorIE->findData(pessoas::kIndicadorIsento);
        j->fraNFe->cmbIndicadorIE->setCurrentIndex(isento);
        // setCurrentIndex does not emit activated, which QComboBox emits only on user choice.
        // Emitting it marks the indicator as chosen, so the next IE typed no longer changes it.
        emit j->fraNFe->cmbIndicadorIE->activated(isento);
        digitarCampo(j->txtIE, QStringLiteral("110.042.490.115"));
        QCOMPARE(j->fraNFe->indicador(), pessoas::kIndicadorIsento);
        j->close();
    }
};

QTEST_MAIN(TestJanelasNFe)
#include "tst_janelasnfe.moc"
