// Values handed to a window when it is opened, and the choice it hands back,
// without anything passing through the session.
#include "common/session/Session.h"
#include "common/ui/WindowRegistry.h"

#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QtTest>

using namespace tarvelune;

namespace {

struct ParametrosTeste {
    QString modo;
    qint64 id = 0;
};

// A small picker: shows what it was opened with and hands back a choice.
class JanelaEscolha : public QDialog {
public:
    explicit JanelaEscolha(const ParametrosTeste& parametros) : parametros(parametros)
    {
        auto* campo = new QLineEdit(parametros.modo, this);
        campo->setObjectName(QStringLiteral("txtModo"));
    }
    void escolher(qint64 id)
    {
        WindowRegistry::devolverEscolha(this, QVariant::fromValue(id));
        close();
    }
    ParametrosTeste parametros;
};

} // namespace

Q_DECLARE_METATYPE(ParametrosTeste)

class TestWindowParameters : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        resetSessao();
        WindowRegistry::instance().setHost(nullptr);
        WindowRegistry::instance().addComParametros(
            QStringLiteral("frmTesteEscolha"),
            [](const QVariant& p) { return new JanelaEscolha(p.value<ParametrosTeste>()); }, Acesso::Livre);
    }
    void cleanup() { WindowRegistry::instance().remove(QStringLiteral("frmTesteEscolha")); }

    void parametersReachTheWindowAndTheChoiceComesBack()
    {
        AberturaJanela abertura;
        abertura.parametros = QVariant::fromValue(ParametrosTeste{QStringLiteral("CAD"), 42});
        QVariant recebida;
        abertura.aoEscolher = [&recebida](const QVariant& escolha) { recebida = escolha; };
        QPointer<QWidget> aberta = WindowRegistry::instance().open(QStringLiteral("frmTesteEscolha"), abertura);
        auto* janela = dynamic_cast<JanelaEscolha*>(aberta.data());
        QVERIFY(janela);
        QCOMPARE(janela->parametros.modo, QStringLiteral("CAD"));
        QCOMPARE(janela->parametros.id, qint64(42));
        janela->escolher(7);
        QCOMPARE(recebida.toLongLong(), qint64(7));
    }

    void eachOpeningHasItsOwnValues()
    {
        AberturaJanela primeira;
        primeira.parametros = QVariant::fromValue(ParametrosTeste{QStringLiteral("V"), 1});
        auto* a = dynamic_cast<JanelaEscolha*>(WindowRegistry::instance().open(QStringLiteral("frmTesteEscolha"), primeira));
        auto* b = dynamic_cast<JanelaEscolha*>(WindowRegistry::instance().open(QStringLiteral("frmTesteEscolha")));
        QVERIFY(a && b);
        QCOMPARE(a->parametros.modo, QStringLiteral("V"));
        QVERIFY(b->parametros.modo.isEmpty()); // no leftover from the opening before
        b->escolher(3);                        // nobody asked: nothing happens
        a->close();
    }

    void modalChoiceIsReturned()
    {
        AberturaJanela abertura;
        abertura.parametros = QVariant::fromValue(ParametrosTeste{QStringLiteral("S"), 0});
        QTimer::singleShot(0, [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* janela = dynamic_cast<JanelaEscolha*>(w); janela && janela->isVisible())
                    janela->escolher(99);
        });
        const QVariant escolha = WindowRegistry::instance().escolher(QStringLiteral("frmTesteEscolha"), abertura);
        QCOMPARE(escolha.toLongLong(), qint64(99));
    }

    void modalWindowClosedWithoutChoice()
    {
        QTimer::singleShot(0, [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* janela = dynamic_cast<JanelaEscolha*>(w); janela && janela->isVisible())
                    janela->reject();
        });
        const QVariant escolha = WindowRegistry::instance().escolher(QStringLiteral("frmTesteEscolha"));
        QVERIFY(!escolha.isValid());
    }
};

QTEST_MAIN(TestWindowParameters)
#include "tst_windowparameters.moc"
