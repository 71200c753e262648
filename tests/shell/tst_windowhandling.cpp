// What users of the main window meet when they work with several windows:
// Qt's own texts in Portuguese, the "Janelas" menu and new windows opened in
// cascade, a window the group may not use never showing, unsaved typing not
// dropped by a change of unit or by Escape, the status bar that cuts long
// messages short, the program's icon and the frame buttons. With
// TARVELUNE_SCREENSHOTS naming a folder (best under Xvfb with
// QT_QPA_PLATFORM=xcb) it also takes the pictures of the documentation.
#include "ProgramaDeTeste.h"
#include "common/AccessFixture.h"
#include "common/lookups/UnitList.h"
#include "common/messages/StatusMessage.h"
#include "common/session/Session.h"
#include "common/ui/ProgramEnd.h"
#include "common/ui/RotuloReduzido.h"
#include "common/ui/WindowRegistry.h"
#include "platform/system/Clock.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/QtTranslations.h"
#include "platform/ui/ScriptedDialogs.h"
#include "receivables/RegistrarRecebiveis.h"
#include "registers/RegistrarCadastros.h"
#include "registers/pattern/frmCadastro.h"
#include "registers/pattern/ListaPesquisa.h"
#include "shell/mainwindow/ChildWindows.h"
#include "shell/mainwindow/MenuMnemonics.h"
#include "shell/mainwindow/ProgramIcon.h"
#include "shell/mainwindow/frmMDI.h"
#include "support/SchemaFixture.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace tarvelune;
using namespace tarvelune::test;

namespace {

// Counts the windows of a name that were ever shown.
class ContadorExibicoes : public QObject {
public:
    // The filter is installed on the whole application in the constructor and removed in the
    // destructor, so the count covers only the counter's lifetime.
    explicit ContadorExibicoes(QString nome) : m_nome(std::move(nome)) { qApp->installEventFilter(this); }
    ~ContadorExibicoes() override { qApp->removeEventFilter(this); }
    int exibicoes = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Counts by object name, so any widget with the watched name counts, whether or not it is
        // a sub-window.
        if (event->type() == QEvent::Show && watched->objectName() == m_nome)
            ++exibicoes;
        // The base result is passed on, so no event is stopped.
        return QObject::eventFilter(watched, event);
    }

private:
    QString m_nome;
};

QMdiSubWindow* subJanelaDe(QWidget* janela)
{
    // A widget inside the MDI area has its QMdiSubWindow as parent; a null or top-level widget
    // gives null.
    return janela ? qobject_cast<QMdiSubWindow*>(janela->parentWidget()) : nullptr;
}

QStringList titulosAbertos(QMdiArea* area)
{
    QStringList titulos;
    // In creation order; hidden sub-windows and ones without a widget are left out, so a window
    // that is closing but not yet deleted does not count.
    for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder))
        if (sub->isVisible() && sub->widget())
            titulos << sub->widget()->windowTitle();
    return titulos;
}

// The entries of the "Janelas" menu below its separator, as the menu shows them when it opens.
QStringList janelasDoMenu(QMenu* menu, QList<QAction*>* acoes = nullptr)
{
    // The menu fills in its window entries when about to show, so the signal is emitted first.
    // Every action after the separator is taken, a ticked one with " *" appended, e.g. "&3 Grupos
    // de Itens *".
    emit menu->aboutToShow();
    QStringList textos;
    bool abaixo = false;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator()) {
            abaixo = true;
            continue;
        }
        if (!abaixo)
            continue;
        textos << action->text() + (action->isChecked() ? QStringLiteral(" *") : QString());
        if (acoes)
            acoes->append(action);
    }
    return textos;
}

} // namespace

// The clock fixed in init lives in m_clock and is dropped in cleanup, after each test's windows.
class TestWindowHandling : public QObject {
    Q_OBJECT

    std::unique_ptr<FixedClock> m_clock;

    // Adds the company and a second unit with ID -2, which the unit-change tests switch to from
    // unit 7.
    static bool baseComDuasUnidades(Database& db)
    {
        return semJanelasIniciais(db) && definirEmpresa(db, QStringLiteral("Distribuidora Exemplo Ltda"),
                                                        QStringLiteral("11222333000181"))
            && adicionarUnidade(db, -2, QStringLiteral("Distribuidora Exemplo Ltda - Filial Campinas"),
                                QStringLiteral("11222333000262"));
    }

    // The main window loaded and shown, at `tamanho` when one is given; then
    // waited for until it is active or, for `Exposta`, only on screen.
    enum class Espera { Ativa, Exposta };
    // Returns false if msCarregar fails, before anything is shown; Exposta only waits for the
    // window to be on screen, while Ativa also waits for it to become active.
    static bool mostrarPrincipal(frmMDI& w, QSize tamanho = {}, Espera espera = Espera::Ativa)
    {
        if (!w.msCarregar())
            return false;
        if (tamanho.isValid())
            w.resize(tamanho);
        w.show();
        return espera == Espera::Ativa ? QTest::qWaitForWindowActive(&w) : QTest::qWaitForWindowExposed(&w);
    }

    // Processes events so the triggered action's sub-window exists and is active, then returns
    // that active sub-window's widget, or null if none is active.
    static QWidget* abrir(frmMDI& w, const QString& chave)
    {
        w.acao(chave)->trigger();
        QCoreApplication::processEvents();
        QMdiSubWindow* ativa = w.mdiArea->activeSubWindow();
        return ativa ? ativa->widget() : nullptr;
    }

private slots:
    void initTestCase()
    {
        semLugaresGuardados();
        // The program-end action is replaced with one that does nothing; cleanupTestCase sets it
        // back to an empty function.
        definirEncerramento([](int) {});
        // The register windows are registered once for all test functions.
        registrarCadastros(WindowRegistry::instance());
    }
    void cleanupTestCase() { definirEncerramento({}); }

    void init()
    {
        semLugaresGuardados();
        resetSessao();
        Session& s = sessao();
        s.nomeUsuario = QStringLiteral("MARIA");
        s.nomeEmpresa = QStringLiteral("Distribuidora Exemplo Ltda");
        s.pessoaIdUsuario = 2;
        s.grupoUsuarioId = 1;
        s.nivelExperiencia = NivelExperiencia::Experiente;
        s.tipoEmpresa = QStringLiteral("123");
        s.versaoBase = 68;
        s.dataJornada = QDate(2026, 7, 14);
        m_clock = std::make_unique<FixedClock>(QDateTime(QDate(2026, 7, 14), QTime(9, 30)));
    }

    void cleanup()
    {
        // A copy of the list is taken first, since deleting changes it. The frmMDI each test
        // builds on the stack is already destroyed by now, so only stray parentless windows are
        // deleted here.
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget* window : windows)
            if (!window->parentWidget())
                delete window;
        m_clock.reset();
    }

    void qtsOwnButtonsSpeakPortuguese()
    {
        // The check fails with the hint when the Portuguese Qt translations cannot be installed.
        QVERIFY2(instalarTraducoesQt(*QCoreApplication::instance()),
                 "Qt's Portuguese translations are not installed (scripts/install-deps.sh)");
        QMessageBox caixa;
        caixa.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QCOMPARE(semTeclaDeAcesso(caixa.button(QMessageBox::Yes)->text()), QStringLiteral("Sim"));
        QCOMPARE(semTeclaDeAcesso(caixa.button(QMessageBox::No)->text()), QStringLiteral("Não"));
        QCOMPARE(semTeclaDeAcesso(caixa.button(QMessageBox::Cancel)->text()), QStringLiteral("Cancelar"));
    }

    void aLongStatusMessageIsCutShortAndTheWindowKeepsItsSize()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(baseComDuasUnidades(db.db()));
        ScriptedDialogs dialogs;
        frmMDI w;
        // 800x600 keeps the status panel much narrower than the long message.
        QVERIFY(mostrarPrincipal(w, QSize(800, 600), Espera::Exposta));
        const QSize antes = w.size();
        const int minimoAntes = w.minimumSizeHint().width();

        // The refusal of a delete, which names what still uses the record, made long.
        QString longa = QStringLiteral("Exclusão não permitida: este registro está sendo utilizado em ");
        // Twelve repetitions make the message far longer than the panel can show.
        for (int i = 1; i <= 12; ++i)
            longa += QStringLiteral("Sub-Grupos de Itens %1, ").arg(i);
        longa += QStringLiteral("Itens de Estoque.");
        gfExibirMensagemStatus(longa);
        QCoreApplication::processEvents();

        // Neither the window nor its minimum size hint may grow with the text.
        QCOMPARE(w.size(), antes);
        QCOMPARE(w.minimumSizeHint().width(), minimoAntes);
        auto* painel = qobject_cast<RotuloReduzido*>(w.painel(1));
        QVERIFY(painel);
        // The panel shows a shorter text ending in U+2026, while the tooltip and currentStatusText
        // keep the whole message with the trailing space the status call adds.
        QVERIFY(painel->text().endsWith(QChar(0x2026)));
        QVERIFY(painel->text().size() < longa.size());
        QCOMPARE(painel->toolTip(), longa + u' ');
        QCOMPARE(currentStatusText(), longa + u' ');

        // A short one is shown whole.
        gfExibirMensagemStatus(QStringLiteral("Gravação efetuada com êxito."));
        QCOMPARE(painel->text(), QStringLiteral("Gravação efetuada com êxito. "));
        // A message that fits leaves the tooltip empty.
        QCOMPARE(painel->toolTip(), QString());
    }

    void theUnitListShowsEveryEntryWhole()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(baseComDuasUnidades(db.db()));
        ScriptedDialogs dialogs;
        frmMDI w;
        // Narrower than the toolbar's buttons and the list together.
        QVERIFY(mostrarPrincipal(w, QSize(800, 600), Espera::Exposta));
        // The entry of unit -2 as the list shows it, name and formatted number together.
        const QString longa = QStringLiteral("Distribuidora Exemplo Ltda - Filial Campinas - 11.222.333/0002-62");
        QVERIFY(w.cmbUnidade->findText(longa) >= 0);
        // Still on the toolbar, at its right end, readable though narrow.
        QVERIFY(w.cmbUnidade->isVisible());
        // Even at 800 pixels the list keeps at least twenty average characters of width, and its
        // right edge stays within 40 pixels of the window's.
        QVERIFY(w.cmbUnidade->width() >= w.cmbUnidade->fontMetrics().averageCharWidth() * 20);
        const QPoint fim = w.cmbUnidade->mapTo(&w, QPoint(w.cmbUnidade->width(), 0));
        QVERIFY2(fim.x() > w.width() - 40, qPrintable(QString::number(fim.x())));
        w.cmbUnidade->showPopup();
        // The dropped-down view is wider than the longest entry, though the closed list is
        // narrower.
        QVERIFY(w.cmbUnidade->view()->width() > w.cmbUnidade->view()->fontMetrics().horizontalAdvance(longa));
        w.cmbUnidade->hidePopup();

        // With room for it, the chosen entry shows whole, the longest too.
        w.resize(1366, 700);
        w.cmbUnidade->setCurrentIndex(w.cmbUnidade->findText(longa));
        QCoreApplication::processEvents();
        const int texto = w.cmbUnidade->fontMetrics().horizontalAdvance(longa);
        // With 1366 pixels the closed list shows the chosen longest entry whole.
        QVERIFY2(w.cmbUnidade->width() > texto, qPrintable(QStringLiteral("%1 <= %2").arg(w.cmbUnidade->width()).arg(texto)));
        // Its label keeps beside it, whatever room is left over.
        auto* rotulo = w.findChild<QLabel*>(QStringLiteral("lblUnidade"));
        QVERIFY(rotulo);
        // The label stays within 20 pixels of the list's left edge.
        QVERIFY2(w.cmbUnidade->geometry().left() - rotulo->geometry().right() < 20,
                 qPrintable(QStringLiteral("%1 .. %2").arg(rotulo->geometry().right()).arg(w.cmbUnidade->geometry().left())));

        // Filled again (after the company data changed): still whole.
        const QString maisLonga = longa + QStringLiteral(" - Depósito Central de Distribuição");
        w.cmbUnidade->addItem(maisLonga, qint64(-3));
        // A later-added longer entry must widen the view's minimum width too, and the closed list
        // follows when it is chosen.
        QVERIFY(w.cmbUnidade->view()->minimumWidth() > w.cmbUnidade->fontMetrics().horizontalAdvance(maisLonga));
        w.cmbUnidade->setCurrentIndex(w.cmbUnidade->findText(maisLonga));
        QCoreApplication::processEvents();
        QVERIFY(w.cmbUnidade->width() > w.cmbUnidade->fontMetrics().horizontalAdvance(maisLonga));
    }

    void aWindowTheGroupMayNotOpenNeverShows_data()
    {
        QTest::addColumn<int>("concessao"); // -1 none, 0 read, 1 write
        QTest::newRow("not allowed") << -1;
        QTest::newRow("read only") << 0;
    }
    void aWindowTheGroupMayNotOpenNeverShows()
    {
        QFETCH(int, concessao);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(baseComDuasUnidades(db.db()));
        // Group 2 may use unit 7. The frmmarca grant is added only for the rows that have one, and
        // it is read-only there.
        QVERIFY(adicionarGrupo(db.db(), 2, QStringLiteral("Vendas")));
        QVERIFY(permitirUnidade(db.db(), 7, 2, true));
        if (concessao >= 0)
            QVERIFY(permitirTela(db.db(), QStringLiteral("frmmarca"), 2, concessao == 1));
        sessao().grupoUsuarioId = 2;
        ScriptedDialogs dialogs;
        frmMDI w;
        QVERIFY(mostrarPrincipal(w));

        // Made after the main window is shown, so only the showing of the brands window is
        // counted.
        ContadorExibicoes contador(QStringLiteral("frmmarca"));
        w.acao(QStringLiteral("mnuCadItemMarcas"))->trigger();
        QCoreApplication::processEvents();
        if (concessao < 0) {
            // Without a grant the refusal names the window's title, and no sub-window exists at
            // all, not even a hidden one.
            QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("Acesso não permitido à tela Marcas.")});
            QCOMPARE(contador.exibicoes, 0);
            QVERIFY(w.mdiArea->subWindowList().isEmpty());
        } else {
            QCOMPARE(dialogs.texts(), QStringList());
            QCOMPARE(contador.exibicoes, 1);
            // A read-only grant still opens the window.
            QCOMPARE(titulosAbertos(w.mdiArea), QStringList{QStringLiteral("Marcas")});
        }
    }

    void theWindowsMenuArrangesTheWindowsAndSwitchesBetweenThem()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(baseComDuasUnidades(db.db()));
        ScriptedDialogs dialogs;
        frmMDI w;
        QVERIFY(mostrarPrincipal(w, QSize(1100, 800)));
        auto* menu = w.findChild<QMenu*>(QStringLiteral("mnuJanelas"));
        QVERIFY(menu);
        QCOMPARE(semTeclaDeAcesso(menu->title()), QStringLiteral("Janelas"));
        QCOMPARE(janelasDoMenu(menu), QStringList());
        // With no windows open, Cascade is disabled.
        QVERIFY(!menu->findChild<QAction*>(QStringLiteral("mnuJanCascata"))->isEnabled());

        QWidget* marcas = abrir(w, QStringLiteral("mnuCadItemMarcas"));
        QWidget* medidas = abrir(w, QStringLiteral("mnuCadItemUnidades"));
        QWidget* grupos = abrir(w, QStringLiteral("mnuCadItemGrupos"));
        QVERIFY(marcas && medidas && grupos);
        QCOMPARE(titulosAbertos(w.mdiArea), QStringList({"Marcas", "Unidades de Medida", "Grupos de Itens"}));

        // Each new window opens one step below and to the right of the one before.
        const QPoint p1 = subJanelaDe(marcas)->pos();
        const QPoint p2 = subJanelaDe(medidas)->pos();
        const QPoint p3 = subJanelaDe(grupos)->pos();
        QVERIFY2(p2 != p1 && p3 != p2, qPrintable(QStringLiteral("%1,%2 %3,%4 %5,%6")
                                                      .arg(p1.x()).arg(p1.y()).arg(p2.x()).arg(p2.y()).arg(p3.x()).arg(p3.y())));
        QVERIFY(p2.x() > p1.x() && p2.y() > p1.y());
        // An equal difference between successive positions means a constant cascade step.
        QCOMPARE(p3 - p2, p2 - p1);

        // The open windows, the active one ticked; choosing one brings it up.
        QList<QAction*> acoes;
        // Entries are numbered in creation order; the last opened is the active one and is ticked.
        QCOMPARE(janelasDoMenu(menu, &acoes),
                 QStringList({"&1 Marcas", "&2 Unidades de Medida", "&3 Grupos de Itens *"}));
        // Choosing an entry activates its window, and the tick moves with it.
        acoes.at(0)->trigger();
        QCOMPARE(w.mdiArea->activeSubWindow(), subJanelaDe(marcas));
        QCOMPARE(janelasDoMenu(menu), QStringList({"&1 Marcas *", "&2 Unidades de Medida", "&3 Grupos de Itens"}));

        // Side by side: no window covers another.
        menu->findChild<QAction*>(QStringLiteral("mnuJanLadoALado"))->trigger();
        const QRect r1 = subJanelaDe(marcas)->geometry();
        const QRect r2 = subJanelaDe(medidas)->geometry();
        const QRect r3 = subJanelaDe(grupos)->geometry();
        // After the side-by-side arrangement no two of the three windows overlap.
        QVERIFY(!r1.intersects(r2) && !r1.intersects(r3) && !r2.intersects(r3));

        // Cascade: stepped again, each title bar in sight.
        menu->findChild<QAction*>(QStringLiteral("mnuJanCascata"))->trigger();
        QCoreApplication::processEvents();
        QList<QPoint> posicoes;
        // Taken in stacking order; distinct positions show the cascade stepped the windows again.
        for (QMdiSubWindow* sub : w.mdiArea->subWindowList(QMdiArea::StackingOrder))
            posicoes << sub->pos();
        QCOMPARE(posicoes.size(), 3);
        QVERIFY(posicoes.at(0) != posicoes.at(1) && posicoes.at(1) != posicoes.at(2));

        // A closed window leaves the list.
        w.mdiArea->setActiveSubWindow(subJanelaDe(medidas));
        subJanelaDe(medidas)->close();
        QCOMPARE(janelasDoMenu(menu).size(), 2);
    }

    // "Lado a Lado" arranges the windows inside the work area: the main
    // window keeps its size, no window grows, a window of fixed size keeps
    // its size, and the windows that fit their cells cover none of the others.
    // Afterwards a change of the main window's size leaves them as they are.
    void sideBySideStaysInsideTheWorkArea()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(baseComDuasUnidades(db.db()));
        ScriptedDialogs dialogs;
        frmMDI w;
        QVERIFY(mostrarPrincipal(w, QSize(1024, 720)));
        const QSize principal = w.size();
        QVERIFY(abrir(w, QStringLiteral("mnuCadItemItens")));
        QVERIFY(abrir(w, QStringLiteral("mnuCadItemMarcas")));
        QVERIFY(abrir(w, QStringLiteral("mnuCadItemUnidades")));
        // Opened through the registry rather than the menu; it has to land in the work area as a
        // sub-window.
        QWidget* grupos = WindowRegistry::instance().open(QStringLiteral("frmGTpre"));
        QVERIFY(grupos && subJanelaDe(grupos));
        QCoreApplication::processEvents();
        QHash<QMdiSubWindow*, QSize> antes;
        for (QMdiSubWindow* sub : w.mdiArea->subWindowList())
            antes.insert(sub, sub->size());
        QCOMPARE(antes.size(), 4);

        // The menu is brought up to date, as a user opening it would, before the action is
        // triggered.
        janelasDoMenu(w.findChild<QMenu*>(QStringLiteral("mnuJanelas")));
        w.findChild<QAction*>(QStringLiteral("mnuJanLadoALado"))->trigger();
        QCoreApplication::processEvents();
        QCOMPARE(w.size(), principal);
        const QRect area = w.mdiArea->viewport()->rect();
        QList<QRect> cabem;
        for (auto it = antes.cbegin(); it != antes.cend(); ++it) {
            const QRect r = it.key()->geometry();
            const QString nome = it.key()->widget()->objectName();
            QVERIFY2(area.contains(r), qPrintable(nome));
            // No window may grow, and the fixed-size one must keep exactly its size.
            QVERIFY2(r.width() <= it.value().width() && r.height() <= it.value().height(), qPrintable(nome));
            if (it.key()->widget() == grupos)
                QCOMPARE(r.size(), it.value());
            // The items window needs nearly the whole area; the others fit cells of their own.
            if (nome != QLatin1String("frmprod"))
                cabem << r;
        }
        QCOMPARE(cabem.size(), 3);
        for (int i = 0; i < cabem.size(); ++i)
            for (int j = i + 1; j < cabem.size(); ++j)
                QVERIFY(!cabem.at(i).intersects(cabem.at(j)));

        // The arranged geometries are stored, so a resize can be shown to leave them as they are.
        QHash<QMdiSubWindow*, QRect> arrumadas;
        for (QMdiSubWindow* sub : w.mdiArea->subWindowList())
            arrumadas.insert(sub, sub->geometry());
        w.resize(900, 650);
        QCoreApplication::processEvents();
        for (auto it = arrumadas.cbegin(); it != arrumadas.cend(); ++it)
            QCOMPARE(it.key()->geometry(), it.value());
        w.mdiArea->closeAllSubWindows();
    }

    // Opened while another window is maximised, a window of fixed size shows
    // at its own size instead of stretched over the work area.
    void aWindowOfFixedSizeIsNeverMaximised()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(baseComDuasUnidades(db.db()));
        ScriptedDialogs dialogs;
        frmMDI w;
        QVERIFY(mostrarPrincipal(w, QSize(1024, 720)));
        QWidget* marcas = abrir(w, QStringLiteral("mnuCadItemMarcas"));
        QVERIFY(marcas);
        // The brands window is maximised first, so the fixed-size window opens while the area is
        // in maximised mode.
        subJanelaDe(marcas)->showMaximized();
        QCoreApplication::processEvents();
        QWidget* grupos = WindowRegistry::instance().open(QStringLiteral("frmGTpre"));
        QVERIFY(grupos);
        QMdiSubWindow* sub = subJanelaDe(grupos);
        // Polled, since the sub-window's state may settle only after further events; it then sits
        // at its minimum size, narrower than the area, and is the active one.
        QTRY_VERIFY(!sub->isMaximized());
        QCOMPARE(grupos->size(), grupos->minimumSize());
        QVERIFY(sub->size().width() < w.mdiArea->viewport()->width());
        QCOMPARE(w.mdiArea->activeSubWindow(), sub);
        w.mdiArea->closeAllSubWindows();
    }

    void changingTheUnitAsksBeforeUnsavedTypingIsDropped_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<int>("resposta"); // -1 no question expected
        QTest::addColumn<bool>("fica");
        QTest::addColumn<qint64>("unidade");
        // Nothing typed closes the window without asking and switches to unit -2. Typed with No
        // keeps the window and unit 7; typed with Yes closes it and switches.
        QTest::newRow("nothing typed: closes without asking") << "" << -1 << false << qint64(-2);
        QTest::newRow("typed, No: stays with the old unit") << "Tramontina" << int(DialogAnswer::No) << true
                                                            << qint64(7);
        QTest::newRow("typed, Yes: closes, the new unit") << "Tramontina" << int(DialogAnswer::Yes) << false
                                                          << qint64(-2);
    }
    void changingTheUnitAsksBeforeUnsavedTypingIsDropped()
    {
        QFETCH(QString, digitado);
        QFETCH(int, resposta);
        QFETCH(bool, fica);
        QFETCH(qint64, unidade);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(baseComDuasUnidades(db.db()));
        ScriptedDialogs dialogs;
        frmMDI w;
        QVERIFY(mostrarPrincipal(w));
        auto* marcas = qobject_cast<cadastros::frmCadastro*>(abrir(w, QStringLiteral("mnuCadItemMarcas")));
        QVERIFY(marcas);
        // The window is deleted when it closes, so its typed text is read through a QPointer, and
        // only in the case that keeps it.
        QPointer<cadastros::frmCadastro> guarda(marcas);
        marcas->cmbDescricao->setEditText(digitado);
        if (resposta >= 0)
            dialogs.queueAnswer(DialogAnswer(resposta));

        const int outra = w.cmbUnidade->findData(qint64(-2));
        w.cmbUnidade->setCurrentIndex(outra);
        // setCurrentIndex does not emit activated, the signal of a user's choice, so the choice is
        // completed by emitting it by hand.
        emit w.cmbUnidade->activated(outra);
        QCoreApplication::processEvents();

        if (resposta < 0) {
            QCOMPARE(dialogs.texts(), QStringList());
        } else {
            QCOMPARE(dialogs.texts(),
                     QStringList{"A tela Marcas tem alterações não gravadas. Deseja fechá-la sem gravar?"});
            QCOMPARE(dialogs.last()->icon, DialogIcon::Question);
            // The question carries the Question icon and the session user's name as its title.
            QCOMPARE(dialogs.last()->title, QStringLiteral("MARIA"));
        }
        QCOMPARE(titulosAbertos(w.mdiArea), fica ? QStringList{"Marcas"} : QStringList{});
        // Answering No also returns the current unit to 7.
        QCOMPARE(unidadeOperacionalAtual(), unidade);
        if (fica)
            QCOMPARE(guarda->cmbDescricao->currentText(), digitado);
    }

    void escapeClosesAWindowAndAsksWhenSomethingIsUnsaved()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(baseComDuasUnidades(db.db()));
        ScriptedDialogs dialogs;
        frmMDI w;
        QVERIFY(mostrarPrincipal(w));

        // Nothing typed: gone at once.
        auto* marcas = qobject_cast<cadastros::frmCadastro*>(abrir(w, QStringLiteral("mnuCadItemMarcas")));
        QVERIFY(marcas);
        marcas->cmbDescricao->setFocus();
        // Escape goes to whatever widget holds the focus in the window.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        QCOMPARE(titulosAbertos(w.mdiArea), QStringList());
        QCOMPARE(dialogs.texts(), QStringList());

        // Typed in a further field: asked; No keeps it, Yes closes it.
        auto* medidas = qobject_cast<cadastros::frmCadastro*>(abrir(w, QStringLiteral("mnuCadItemUnidades")));
        QVERIFY(medidas);
        auto* simbolo = medidas->findChild<QLineEdit*>(QStringLiteral("txtSimbolo"));
        simbolo->setFocus();
        // Typing in a field other than the description also counts as unsaved.
        QTest::keyClicks(simbolo, "KG");
        dialogs.queueAnswer(DialogAnswer::No);
        QTest::keyClick(simbolo, Qt::Key_Escape);
        QCOMPARE(dialogs.texts(),
                 QStringList{"A tela Unidades de Medida tem alterações não gravadas. Deseja fechá-la sem gravar?"});
        QCOMPARE(titulosAbertos(w.mdiArea), QStringList{"Unidades de Medida"});
        // After No the window stays and keeps the typed text.
        QCOMPARE(simbolo->text(), QStringLiteral("KG"));
        dialogs.queueAnswer(DialogAnswer::Yes);
        QTest::keyClick(simbolo, Qt::Key_Escape);
        QCoreApplication::processEvents();
        QCOMPARE(titulosAbertos(w.mdiArea), QStringList());

        // Escape in an open list only closes the list.
        marcas = qobject_cast<cadastros::frmCadastro*>(abrir(w, QStringLiteral("mnuCadItemMarcas")));
        QVERIFY(marcas);
        marcas->cmbDescricao->showPopup();
        // The open list takes the Escape itself, and the window stays open.
        QTest::keyClick(marcas->cmbDescricao->view(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        QCOMPARE(titulosAbertos(w.mdiArea), QStringList{"Marcas"});
    }

    void ctrlF4AndCtrlWCloseTheWindowInFront_data()
    {
        QTest::addColumn<QKeySequence>("teclas");
        QTest::newRow("Ctrl+F4") << QKeySequence(Qt::CTRL | Qt::Key_F4);
        QTest::newRow("Ctrl+W") << QKeySequence(Qt::CTRL | Qt::Key_W);
    }
    void ctrlF4AndCtrlWCloseTheWindowInFront()
    {
        QFETCH(QKeySequence, teclas);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(baseComDuasUnidades(db.db()));
        ScriptedDialogs dialogs;
        frmMDI w;
        QVERIFY(mostrarPrincipal(w));
        QVERIFY(abrir(w, QStringLiteral("mnuCadItemMarcas")));
        auto* medidas = qobject_cast<cadastros::frmCadastro*>(abrir(w, QStringLiteral("mnuCadItemUnidades")));
        QVERIFY(medidas);
        // Sent to the focused widget, inside the last opened window; nothing was typed, so it
        // closes without a question and only Marcas is left.
        QTest::keySequence(QApplication::focusWidget(), teclas);
        QCoreApplication::processEvents();
        QCOMPARE(titulosAbertos(w.mdiArea), QStringList{"Marcas"});
        QVERIFY(dialogs.texts().isEmpty());
    }

    // Alt and a letter presses the button of the window in front: the menu bar
    // takes other letters ("Ferramentas" is not Alt+E while "&Excluir" is).
    void theButtonsOfTheWindowInFrontKeepTheirAltKeys()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(baseComDuasUnidades(db.db()));
        QVERIFY(executar(db.db(), QStringLiteral("INSERT INTO Marca (MarcaID, Descricao, UnidadeOperacionalID)"
                                                 " VALUES (1, 'Tramontina', 7)")));
        ScriptedDialogs dialogs;
        frmMDI w;
        QVERIFY(mostrarPrincipal(w));
        // One letter per top-level menu, its mnemonic in upper case, or '?' when a menu has none.
        const auto letrasDoMenu = [&w] {
            QString letras;
            for (QAction* menu : w.menuBar()->actions()) {
                const QKeySequence tecla = QKeySequence::mnemonic(menu->text());
                letras += tecla.isEmpty() ? QChar(u'?') : QChar(tecla[0].key()).toUpper();
            }
            return letras;
        };
        const QString semJanela = letrasDoMenu();
        QVERIFY2(!semJanela.contains(u'?'), qPrintable(semJanela));
        // Every menu has a letter, and none of G, E, L and S is among them.
        for (const QChar botao : QStringLiteral("GELS"))
            QVERIFY2(!semJanela.contains(botao), qPrintable(semJanela));

        auto* marcas = qobject_cast<cadastros::frmCadastro*>(abrir(w, QStringLiteral("mnuCadItemMarcas")));
        QVERIFY(marcas);
        marcas->cmbDescricao->showPopup();
        // Choosing the first entry of the list loads the record with MarcaID 1 inserted above.
        QTest::keyClick(marcas->cmbDescricao->view(), Qt::Key_Down);
        QTest::keyClick(marcas->cmbDescricao->view(), Qt::Key_Return);
        QCOMPARE(marcas->registroAtual(), qint64(1));
        // Makes the main window active so the Alt key reaches the window in front.
        QApplication::setActiveWindow(&w);
        dialogs.queueAnswer(DialogAnswer::No);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
        // The button's own short press, then its click.
        QTRY_COMPARE(dialogs.texts(), QStringList{"Confirma a exclusão ?"});
        // The menu letters are unchanged and the Ferramentas menu did not open, so Alt+E went to
        // the button.
        QCOMPARE(letrasDoMenu(), semJanela);
        QVERIFY(!w.findChild<QMenu*>(QStringLiteral("mnuFerramentas"))->isVisible());
    }

    // The windows with a layout of their own ask as the registers do: nothing
    // typed closes at once; something typed asks, and No keeps it.
    void escapeAsksInTheWindowsOfTheirOwnLayout_data()
    {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QString>("campo");
        QTest::newRow("parties") << "frmcli" << "txtFantasia";
        QTest::newRow("employees") << "frmFunci" << "txtEmail";
        QTest::newRow("items") << "frmprod" << "txtLocal";
        QTest::newRow("services") << "frmServi" << "txtCodigo";
        QTest::newRow("payment conditions") << "frmCondP" << "txtQuantidade";
        QTest::newRow("banks") << "frmBanco" << "txtFantasia";
        QTest::newRow("accounts") << "frmConta" << "txtAgencia";
        QTest::newRow("retention messages") << "frmMsnRe" << "txtIss";
    }
    void escapeAsksInTheWindowsOfTheirOwnLayout()
    {
        QFETCH(QString, janela);
        QFETCH(QString, campo);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(baseComDuasUnidades(db.db()));
        // The receivables windows are registered too before any row opens its window.
        registrarRecebiveis(WindowRegistry::instance());
        ScriptedDialogs dialogs;
        frmMDI w;
        QVERIFY(mostrarPrincipal(w));
        auto abrirJanela = [&]() -> QWidget* {
            WindowRegistry::instance().open(janela);
            QCoreApplication::processEvents();
            QMdiSubWindow* ativa = w.mdiArea->activeSubWindow();
            return ativa ? ativa->widget() : nullptr;
        };
        auto escape = [](QWidget* alvo) {
            QTest::keyClick(alvo, Qt::Key_Escape);
            QCoreApplication::processEvents();
        };

        QWidget* aberta = abrirJanela();
        QVERIFY(aberta);
        // Trimmed, since the expected question quotes the title without surrounding whitespace.
        const QString titulo = aberta->windowTitle().trimmed();
        auto* texto = aberta->findChild<QLineEdit*>(campo);
        // The field must be enabled for Escape and typing to reach it.
        QVERIFY(texto && texto->isEnabled());
        escape(texto);
        QCOMPARE(dialogs.texts(), QStringList());
        QCOMPARE(titulosAbertos(w.mdiArea), QStringList());

        aberta = abrirJanela();
        QVERIFY(aberta);
        texto = aberta->findChild<QLineEdit*>(campo);
        texto->setFocus();
        QTest::keyClicks(texto, "12");
        dialogs.queueAnswer(DialogAnswer::No);
        escape(texto);
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("A tela %1 tem alterações não gravadas. Deseja fechá-la sem gravar?")
                                                  .arg(titulo)});
        QCOMPARE(titulosAbertos(w.mdiArea).size(), 1);
        // Checked with contains, not equality, so a field that formats what is typed still passes.
        QVERIFY(texto->text().contains(QStringLiteral("12")));
        dialogs.queueAnswer(DialogAnswer::Yes);
        escape(texto);
        QCOMPARE(titulosAbertos(w.mdiArea), QStringList());
    }

    void theProgramsIconAndTheFrameButtons()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(baseComDuasUnidades(db.db()));
        ScriptedDialogs dialogs;
        frmMDI w;
        QVERIFY(mostrarPrincipal(w));
        // Equal cache keys mean the main window carries the very icon iconePrograma returns.
        QCOMPARE(w.windowIcon().cacheKey(), iconePrograma().cacheKey());
        QVERIFY(!iconePrograma().pixmap(32).isNull());

        // A register: a sizeable frame without minimise and maximise buttons, and the program's icon.
        QWidget* marcas = abrir(w, QStringLiteral("mnuCadItemMarcas"));
        QMdiSubWindow* sub = subJanelaDe(marcas);
        QVERIFY(sub);
        // The register sub-window has a close button but no maximise hint, and it shows the
        // program's icon.
        QVERIFY(!sub->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(sub->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        QCOMPARE(sub->windowIcon().cacheKey(), iconePrograma().cacheKey());

        // A window of fixed size gets no maximise button; one that may grow keeps it.
        QWidget fixa;
        fixa.setFixedSize(300, 200);
        // molduraDaJanelaFilha works the flags out from the widget: a fixed size drops the
        // maximise hint, and a free size keeps it.
        QVERIFY(!molduraDaJanelaFilha(&fixa).testFlag(Qt::WindowMaximizeButtonHint));
        QWidget livre;
        QVERIFY(molduraDaJanelaFilha(&livre).testFlag(Qt::WindowMaximizeButtonHint));
    }

    void screenshots()
    {
        const QString pasta = qEnvironmentVariable("TARVELUNE_SCREENSHOTS");
        // Skipped also when the engine is not SQLite, though the message mentions only the folder.
        if (pasta.isEmpty() || testEngine() != TestEngine::Sqlite)
            QSKIP("TARVELUNE_SCREENSHOTS names no folder");
        QVERIFY(QDir().mkpath(pasta));
        instalarTraducoesQt(*QCoreApplication::instance());
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(baseComDuasUnidades(db.db()));
        frmMDI w;
        QVERIFY(w.msCarregar());
        w.resize(1024, 720);
        w.show();
        // Without a window manager (plain Xvfb) a window is shown but never made active.
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::qWait(200);
        // Processes events and waits 300 ms for painting. It then grabs the screen region under
        // the main window's frame, so the decorations and any popup over it come out in the
        // picture.
        const auto tela = [&w](const QString& arquivo) {
            QCoreApplication::processEvents();
            QTest::qWait(300);
            const QRect area(w.frameGeometry().topLeft(), w.frameGeometry().size());
            return w.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).save(arquivo);
        };

        // The question of a save, with the desktop's box.
        {
            ScriptedDialogs scripted;
            abrir(w, QStringLiteral("mnuCadItemMarcas"));
            abrir(w, QStringLiteral("mnuCadItemUnidades"));
            abrir(w, QStringLiteral("mnuCadItemGrupos"));
        }
        bool tirada = false;
        // Half a second in, the box is grabbed and closed with No so ask returns; with no box
        // there, tirada stays false and the test fails.
        QTimer::singleShot(500, [&] {
            auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!caixa)
                return;
            tirada = caixa->grab().save(QDir(pasta).filePath(QStringLiteral("question.png")));
            caixa->button(QMessageBox::No)->click();
        });
        dialogs().ask(QStringLiteral("Confirma a gravação ?"), sessao().nomeUsuario, DialogAnswer::No);
        QVERIFY(tirada);

        // The "Janelas" menu open over the three windows.
        auto* menu = w.findChild<QMenu*>(QStringLiteral("mnuJanelas"));
        // Making the menu's action active opens the menu on screen.
        w.menuBar()->setActiveAction(menu->menuAction());
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QVERIFY(tela(QDir(pasta).filePath(QStringLiteral("windows-menu.png"))));
        menu->hide();
        w.menuBar()->setActiveAction(nullptr);

        // The windows side by side, the price-table groups (of fixed size) among them.
        {
            ScriptedDialogs scripted;
            WindowRegistry::instance().open(QStringLiteral("frmGTpre"));
            // The side-by-side arrangement is called directly, with the fixed-size window opened
            // just before.
            organizarLadoALado(w.mdiArea);
        }
        QVERIFY(tela(QDir(pasta).filePath(QStringLiteral("janelas_lado_a_lado.png"))));

        // The unit list dropped down.
        w.cmbUnidade->showPopup();
        QVERIFY(QTest::qWaitForWindowExposed(w.cmbUnidade->view()->window()));
        QVERIFY(tela(QDir(pasta).filePath(QStringLiteral("unit-list.png"))));
        w.cmbUnidade->hidePopup();
        {
            // Closing the windows under scripted dialogs keeps any closing question from needing
            // the desktop's box.
            ScriptedDialogs scripted;
            w.mdiArea->closeAllSubWindows();
        }
    }
};

QTEST_MAIN(TestWindowHandling)
#include "tst_windowhandling.moc"
