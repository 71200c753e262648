// The person's controls the party and the employee windows share behave the
// same on both: the kind changes the document's mask and the captions, keeps
// the digits typed and makes the activity list read the kind's table.
#include "PessoasFixture.h"
#include "registers/RegistersFixture.h"
#include "support/SchemaFixture.h"

#include "platform/ui/ScriptedDialogs.h"
#include "registers/parties/ControlesPessoa.h"
#include "registers/parties/PainelPessoa.h"
#include "registers/parties/ParametrosCadastroPessoa.h"
#include "registers/parties/frmcli.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

using namespace tarvelune;
using namespace tarvelune::pessoas;
using namespace tarvelune::test;

class TestPainelPessoa : public QObject {
    Q_OBJECT

private slots:
    void init() { prepararSessaoCadastros(); }

    // The party window gets default ParametrosCadastroPessoa, while the employee window gets an
    // empty QVariant.
    void theKindOfPersonOnBothWindows_data()
    {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QVariant>("parametros");
        QTest::newRow("parties") << "frmcli" << QVariant::fromValue(ParametrosCadastroPessoa{});
        QTest::newRow("employees") << "frmFunci" << QVariant();
    }

    void theKindOfPersonOnBothWindows()
    {
        QFETCH(QString, janela);
        QFETCH(QVariant, parametros);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        ScriptedDialogs dialogs;
        // The window is opened by name, and the cast checks that both windows are a PainelPessoa.
        QWidget* aberta = abrirJanela(janela, parametros);
        QVERIFY(aberta);
        auto* p = dynamic_cast<PainelPessoa*>(aberta);
        QVERIFY(p);

        // Starts with a natural person: CPF mask, personal captions and the marital-status list.
        p->optFisica->click();
        QCOMPARE(QStringList({p->lblCNPJ->text(), p->lblIE->text(), p->lblRazao->text(), p->lblAtividade->text()}),
                 QStringList({"C.P.F.", "R.G.", "Nome", "Est. Civil"}));
        QCOMPARE(p->txtCNPJ->inputMask(), QStringLiteral("999.999.999-99;_"));
        // A marital status is chosen, so the switch below can show that it is cleared.
        QVERIFY(escolherNaLista(p->cmbAtividade, QStringLiteral("Solteiro")));
        QVERIFY(escolhidoEm(p->cmbAtividade) != 0);
        // The cursor goes to position 0, so the eleven typed digits fill the mask from its first
        // slot.
        p->txtCNPJ->setFocus();
        p->txtCNPJ->setCursorPosition(0);
        QTest::keyClicks(p->txtCNPJ, QStringLiteral("52998224725"));

        p->optJuridica->click();
        QCOMPARE(QStringList({p->lblCNPJ->text(), p->lblIE->text(), p->lblRazao->text(), p->lblAtividade->text()}),
                 QStringList({"C.N.P.J.", "I.E.", "Razão", "Atividade"}));
        QCOMPARE(p->txtCNPJ->inputMask(), QStringLiteral("99.999.999/9999-99;_"));
        // normalizarDocumento drops the mask characters, so the same eleven digits must survive
        // the change from the CPF mask to the CNPJ mask.
        QCOMPARE(normalizarDocumento(p->txtCNPJ->text()), QStringLiteral("52998224725"));
        // The marital status chosen means nothing for a company.
        QCOMPARE(escolhidoEm(p->cmbAtividade), qint64(0));
        // The list now reads the company activities, so a marital status can no longer be found in
        // it.
        QVERIFY(!escolherNaLista(p->cmbAtividade, QStringLiteral("Solteiro")));
        QVERIFY(escolherNaLista(p->cmbAtividade, QStringLiteral("Diversos")));
        // Closes the window so the next data row opens a fresh one.
        fecharJanela(aberta);
    }
};

QTEST_MAIN(TestPainelPessoa)
#include "tst_painelpessoa.moc"
