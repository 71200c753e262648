// Every entry of the main window's menus that opens a window either opens a
// window of the program, or is grey for a reason the menu catalogue states;
// no entry is grey by accident and no stated reason outlives its window.
#include "ProgramaDeTeste.h"
#include "common/AccessFixture.h"
#include "common/lookups/UnitList.h"
#include "common/session/Session.h"
#include "common/ui/WindowRegistry.h"
#include "platform/ui/ScriptedDialogs.h"
#include "shell/mainwindow/MenuCatalog.h"
#include "shell/mainwindow/MenuVisibility.h"
#include "shell/mainwindow/frmMDI.h"
#include "support/SchemaFixture.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QtTest>

using namespace tarvelune;
using namespace tarvelune::test;

namespace {

// The names of the windows shown meanwhile.
class JanelasMostradas : public QObject {
public:
    JanelasMostradas() { qApp->installEventFilter(this); }
    ~JanelasMostradas() override { qApp->removeEventFilter(this); }
    QStringList nomes;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (w->isWindow() || qobject_cast<QMdiSubWindow*>(w->parentWidget()))
                nomes << w->objectName().toLower();
        }
        return QObject::eventFilter(watched, event);
    }
};

void entradasDeJanela(const QList<EntradaMenu>& arvore, QList<const EntradaMenu*>& entradas)
{
    for (const EntradaMenu& entrada : arvore) {
        if (entrada.tipo == EntradaMenu::Tipo::Janela)
            entradas << &entrada;
        entradasDeJanela(entrada.itens, entradas);
    }
}

} // namespace

class TestMenuEntries : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { prepararProgramaDeTeste(); }
    void cleanupTestCase() { encerrarProgramaDeTeste(); }

    void everyEntryOpensItsWindowOrIsGreyForAStatedReason()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(semJanelasIniciais(db.db()));
        sessaoDoAdministrador();
        ScriptedDialogs dialogs;
        frmMDI w;
        QVERIFY(w.msCarregar());
        w.show();

        QList<const EntradaMenu*> entradas;
        entradasDeJanela(arvoreMenus(), entradas);
        QVERIFY(entradas.size() > 50);
        const WindowRegistry& registro = WindowRegistry::instance();
        // Hidden, an entry is grey for the company's activities or its database.
        const QSet<QString> ocultas = entradasOcultas(sessao().tipoEmpresa, false) + entradasOcultasDoDialeto(db.dialect());
        QSet<QString> ausentesNoMenu;
        for (const EntradaMenu* entrada : std::as_const(entradas)) {
            QAction* acao = w.acao(entrada->chave);
            QVERIFY2(acao, qPrintable(entrada->chave));
            QCOMPARE(acao->isVisible(), !ocultas.contains(entrada->chave));
            const QString motivo = janelasAusentes().value(entrada->janela);
            if (!registro.contains(entrada->janela)) {
                QVERIFY2(!acao->isEnabled(), qPrintable(entrada->chave));
                QVERIFY2(!motivo.isEmpty(), qPrintable(entrada->chave + QLatin1Char(' ') + entrada->janela));
                ausentesNoMenu << entrada->janela;
                continue;
            }
            QVERIFY2(motivo.isEmpty(), qPrintable(entrada->janela + QStringLiteral(" is there: ") + motivo));
            if (!acao->isVisible())
                continue;
            QVERIFY2(acao->isEnabled(), qPrintable(entrada->chave));

            // Modal windows are closed as soon as they show, so the entry returns.
            JanelasMostradas mostradas;
            QTimer fechaModal;
            connect(&fechaModal, &QTimer::timeout, this, [] {
                if (QWidget* modal = QApplication::activeModalWidget())
                    modal->close();
            });
            fechaModal.start(0);
            acao->trigger();
            fechaModal.stop();
            QVERIFY2(mostradas.nomes.contains(entrada->janela.toLower()),
                     qPrintable(entrada->chave + QStringLiteral(": ") + mostradas.nomes.join(QLatin1Char(' '))));
            w.mdiArea->closeAllSubWindows();
            // The closed windows go away, and the entries they held grey come back.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        // Every stated reason is about a window the menu opens and the program has not.
        for (auto it = janelasAusentes().cbegin(); it != janelasAusentes().cend(); ++it)
            QVERIFY2(ausentesNoMenu.contains(it.key()), qPrintable(it.key()));
    }

    // A group that may use no controlled window: no menu entry and no
    // toolbar button shows one; each opening is refused with the access box.
    void aGroupWithoutTheWindowsOpensNoneOfThem()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(semJanelasIniciais(db.db()));
        sessaoDoAdministrador();
        QVERIFY(adicionarGrupo(db.db(), 5, QStringLiteral("Vendas")));
        ScriptedDialogs dialogs;
        for (int i = 0; i < 400; ++i)
            dialogs.queueAnswer(DialogAnswer::No);
        frmMDI w;
        QVERIFY(w.msCarregar());
        w.show();
        sessao().grupoUsuarioId = 5;
        const WindowRegistry& registro = WindowRegistry::instance();
        QSet<QString> controladas;
        for (const QString& nome : registro.names())
            if (registro.isControlled(nome))
                controladas << nome.toLower();
        int recusas = 0;
        for (QAction* acao : w.findChildren<QAction*>()) {
            // The exit entry ends the program (and closes its connection).
            if (!acao->isEnabled() || !acao->isVisible() || acao->menu()
                || acao->objectName() == QLatin1String("mnuSaida"))
                continue;
            const qint64 grupoAntes = sessao().grupoUsuarioId;
            JanelasMostradas mostradas;
            QTimer fechaModal;
            connect(&fechaModal, &QTimer::timeout, this, [] {
                if (QWidget* modal = QApplication::activeModalWidget())
                    modal->close();
            });
            fechaModal.start(0);
            const int antes = dialogs.texts().size();
            acao->trigger();
            fechaModal.stop();
            QVERIFY2(db.db().isOpen(), qPrintable(QStringLiteral("closed by ") + acao->objectName()));
            for (const QString& nome : std::as_const(mostradas.nomes))
                QVERIFY2(!controladas.contains(nome), qPrintable(acao->objectName() + QStringLiteral(": ") + nome
                                                                 + QStringLiteral(" grupo %1: ").arg(grupoAntes)
                                                                 + dialogs.texts().mid(antes).join(u'|')));
            // An entry that logs another user in (the login window closed at
            // once) leaves the group as it was.
            sessao().grupoUsuarioId = 5;
            for (qsizetype i = antes; i < dialogs.texts().size(); ++i)
                if (dialogs.texts().at(i).startsWith(QStringLiteral("Acesso não permitido à tela")))
                    ++recusas;
            w.mdiArea->closeAllSubWindows();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        QVERIFY(recusas > 20);
        sessao().grupoUsuarioId = 1;
    }
};

QTEST_MAIN(TestMenuEntries)
#include "tst_menuentries.moc"
