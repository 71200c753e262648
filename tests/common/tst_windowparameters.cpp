// Values handed to a window when it is opened, and the choice it hands back,
// without anything passing through the session.
#include "common/session/Session.h"
#include "common/ui/WindowRegistry.h"
#include "shell/WindowCatalog.h"

#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QtTest>

using namespace tarvelune;

namespace {

// Values the test window takes when opened. It is declared as a metatype below so that it can
// travel inside a QVariant.
struct ParametrosTeste {
    QString modo;
    qint64 id = 0;
};

// A second value type that no registered window takes, used to provoke refusals.
struct OutrosParametros {
    qint64 valor = 0;
};

// A small picker: shows what it was opened with and hands back a choice.
class JanelaEscolha : public QDialog {
public:
    // Keeps its own copy of the values it was opened with and shows their mode in a field named
    // txtModo.
    explicit JanelaEscolha(const ParametrosTeste& parametros) : parametros(parametros)
    {
        auto* campo = new QLineEdit(parametros.modo, this);
        campo->setObjectName(QStringLiteral("txtModo"));
    }
    // Hands the id back through the registry, which passes it to the aoEscolher of the opening
    // that made this window, then closes the window. When that opening set no receiver, nothing is
    // delivered.
    void escolher(qint64 id)
    {
        WindowRegistry::devolverEscolha(this, QVariant::fromValue(id));
        close();
    }
    ParametrosTeste parametros;
};

} // namespace

Q_DECLARE_METATYPE(ParametrosTeste)
Q_DECLARE_METATYPE(OutrosParametros)

class TestWindowParameters : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        resetSessao();
        // Clears any host window left by another test before the test windows are registered.
        WindowRegistry::instance().setHost(nullptr);
        // Registered again for every test and removed in cleanup, so each test sees exactly these
        // two windows and no registration outlives it. The first factory takes ParametrosTeste;
        // the second takes no values.
        WindowRegistry::instance().addComParametros<ParametrosTeste>(
            QStringLiteral("frmTesteEscolha"), [](const ParametrosTeste& p) { return new JanelaEscolha(p); },
            Acesso::Livre);
        WindowRegistry::instance().add(QStringLiteral("frmTesteSemParametros"), [] { return new QDialog; },
                                       Acesso::Livre);
    }
    void cleanup()
    {
        WindowRegistry::instance().remove(QStringLiteral("frmTesteEscolha"));
        WindowRegistry::instance().remove(QStringLiteral("frmTesteSemParametros"));
    }

    void parametersReachTheWindowAndTheChoiceComesBack()
    {
        AberturaJanela abertura;
        abertura.parametros = QVariant::fromValue(ParametrosTeste{QStringLiteral("CAD"), 42});
        QVariant recebida;
        // The receiver writes into a local. The comparison right after escolher shows that the
        // choice arrives before escolher returns.
        abertura.aoEscolher = [&recebida](const QVariant& escolha) { recebida = escolha; };
        QPointer<QWidget> aberta = WindowRegistry::instance().open(QStringLiteral("frmTesteEscolha"), abertura);
        // open returns a plain widget, so the cast both reaches the parameters and confirms that
        // this name's factory built the window.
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
        // The second opening passes no values, so its window must get a default-constructed
        // ParametrosTeste, not the first opening's values.
        auto* b = dynamic_cast<JanelaEscolha*>(WindowRegistry::instance().open(QStringLiteral("frmTesteEscolha")));
        QVERIFY(a && b);
        QCOMPARE(a->parametros.modo, QStringLiteral("V"));
        QVERIFY(b->parametros.modo.isEmpty()); // no leftover from the opening before
        b->escolher(3);                        // nobody asked: nothing happens
        a->close();
    }

    // An opening that brings values of another type than the window takes
    // (or values to a window that takes none) opens nothing; the window is
    // not even made.
    void parametersOfTheWrongTypeAreRefused_data()
    {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QVariant>("parametros");
        QTest::newRow("another struct") << "frmTesteEscolha" << QVariant::fromValue(OutrosParametros{1});
        QTest::newRow("a plain value") << "frmTesteEscolha" << QVariant(QStringLiteral("CAD"));
        QTest::newRow("a window that takes none")
            << "frmTesteSemParametros" << QVariant::fromValue(ParametrosTeste{QStringLiteral("V"), 1});
    }

    void parametersOfTheWrongTypeAreRefused()
    {
        QFETCH(QString, janela);
        QFETCH(QVariant, parametros);
        // Counting top-level widgets before and after shows that a refused window was never
        // constructed.
        const int antes = QApplication::topLevelWidgets().size();
        const QRegularExpression aviso(QStringLiteral("refused an opening with parameters"));
        // Each of the two calls below is expected to log one matching warning, so the message is
        // ignored twice.
        QTest::ignoreMessage(QtWarningMsg, aviso);
        QTest::ignoreMessage(QtWarningMsg, aviso);
        AberturaJanela abertura;
        abertura.parametros = parametros;
        QVERIFY(!WindowRegistry::instance().open(janela, abertura));
        // escolher refuses in the same way and returns an invalid QVariant, as it does for a
        // window closed without a choice.
        QVERIFY(!WindowRegistry::instance().escolher(janela, abertura).isValid());
        QCOMPARE(QApplication::topLevelWidgets().size(), antes);
    }

    // Every window of the program: an opening with values of a type no
    // window takes is refused, whatever the window.
    void everyRegisteredWindowRefusesForeignParameters()
    {
        // Registers the program's whole catalog. The size check keeps the loop from passing just
        // because the catalog is empty.
        registrarJanelas();
        QStringList abertas;
        const QStringList nomes = WindowRegistry::instance().names();
        QVERIFY(nomes.size() > 40);
        for (const QString& nome : nomes) {
            AberturaJanela abertura;
            abertura.parametros = QVariant::fromValue(OutrosParametros{7});
            // One refusal warning is expected per window.
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("refused an opening")));
            // A window that opens anyway is deleted at once so it does not linger, and its name is
            // collected for the failure message.
            if (QWidget* aberta = WindowRegistry::instance().open(nome, abertura)) {
                abertas << nome;
                delete aberta;
            }
        }
        QVERIFY2(abertas.isEmpty(), qPrintable(abertas.join(QLatin1Char(' '))));
    }

    void modalChoiceIsReturned()
    {
        AberturaJanela abertura;
        abertura.parametros = QVariant::fromValue(ParametrosTeste{QStringLiteral("S"), 0});
        // The zero-delay timer fires only once escolher has shown the picker and entered its modal
        // loop. It then finds the visible picker and makes the choice for it.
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
        // Opened with no values, the picker gets default ones. Rejecting it leaves escolher with
        // no choice, so it returns an invalid QVariant.
        const QVariant escolha = WindowRegistry::instance().escolher(QStringLiteral("frmTesteEscolha"));
        QVERIFY(!escolha.isValid());
    }
};

QTEST_MAIN(TestWindowParameters)
#include "tst_windowparameters.moc"
