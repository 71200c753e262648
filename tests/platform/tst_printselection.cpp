// The printer-selection window with real widgets: the list of installed
// printers, choosing one by double click, the view modes and the test page.
#include "platform/printing/PrinterListView.h"
#include "platform/printing/RecordingPrinter.h"
#include "platform/printing/frmSelImpr.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTreeView>
#include <QtTest>

using namespace tarvelune;

namespace {

// The first printer handed to the recorder; the tests expect it to be current when the window
// opens, with its name in the label and the "Default" icon key on its row.
const PrinterInfo kLaser{QStringLiteral("Laser Escritório"), QStringLiteral("HP LaserJet 4")};
const PrinterInfo kMatricial{QStringLiteral("Matricial Notas"), QStringLiteral("Epson FX-890")};

// Looks up one of the four view-mode radio buttons by object name, with index 0 to 3 in the order
// large icons, small icons, list, details; the result is dereferenced unchecked by callers, so the
// window must create every one of them.
QRadioButton* option(frmSelImpr& window, int index)
{
    return window.findChild<QRadioButton*>(QStringLiteral("optExibicao_%1").arg(index));
}

// Double-clicks the given row of whatever view the list is showing now; the window must be shown,
// because visualRect is only valid for a row laid out on screen.
void doubleClickEntry(PrinterListView& list, int row)
{
    QAbstractItemView* view = list.view();
    // Column 0 holds the printer name, so its rectangle is clickable in icon, list and details
    // modes alike.
    const QRect rect = view->visualRect(list.model()->index(row, 0));
    QVERIFY(rect.isValid());
    // A double click is a press and release followed by a double-click event.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, rect.center());
}

} // namespace

class TestPrintSelection : public QObject {
    Q_OBJECT

private slots:
    // The recorder is created before the window, and the window's label and list then show exactly
    // its two printers in the order given.
    void windowListsTheInstalledPrinters()
    {
        RecordingPrinter recorder({kLaser, kMatricial});
        frmSelImpr window;
        QCOMPARE(window.windowTitle(), QStringLiteral("Selecionar Impressora"));
        // With nothing chosen yet, the label names the first printer of the recorder.
        QCOMPARE(window.findChild<QLabel*>(QStringLiteral("lblPrinter"))->text(), kLaser.deviceName);
        QCOMPARE(window.fraImpressora->title(), QStringLiteral("Impressora Atual"));
        QCOMPARE(window.fraExibicao->title(), QStringLiteral("Modo de Exibição"));
        const QStringList captions{QStringLiteral("Ícones &Grandes"), QStringLiteral("Ícones &Pequenos"),
                                   QStringLiteral("&Lista"), QStringLiteral("&Detalhes")};
        // Only option 0, large icons, starts checked; the other three start unchecked.
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(option(window, i)->text(), captions[i]);
            QCOMPARE(option(window, i)->isChecked(), i == 0);
        }
        QCOMPARE(window.findChild<QPushButton*>(QStringLiteral("btnTestar"))->text(), QStringLiteral("&Testar"));
        QCOMPARE(window.findChild<QPushButton*>(QStringLiteral("btnSair"))->text(), QStringLiteral("&Sair"));

        auto* list = window.findChild<PrinterListView*>(QStringLiteral("lvCad"));
        QVERIFY(list);
        QCOMPARE(list->toolTip(), QStringLiteral("Duplo Clique na Impressora Para Selecionar"));
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->text(0), kLaser.deviceName);
        QCOMPARE(list->driver(0), kLaser.driverName);
        // The current printer's row carries the icon key "Default" and every other row "Printer",
        // which is how the later tests see the selection move.
        QCOMPARE(list->iconKey(0), QStringLiteral("Default"));
        QCOMPARE(list->text(1), kMatricial.deviceName);
        QCOMPARE(list->driver(1), kMatricial.driverName);
        QCOMPARE(list->iconKey(1), QStringLiteral("Printer"));
        // The model has two columns, name and driver, which only the details view shows as headed
        // columns.
        QCOMPARE(list->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nome da Impressora"));
        QCOMPARE(list->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Driver da Impressora"));
        QCOMPARE(list->model()->index(1, 0).data(Qt::ToolTipRole).toString(),
                 QStringLiteral("Duplo Clique na Impressora Para Selecionar"));
    }

    // Runs the double-click test once in an icon view (option 0) and once in the tree view (option
    // 3), since the two views handle mouse events separately.
    void doubleClickMakesThePrinterCurrent_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("large icons") << 0;
        QTest::newRow("details") << 3;
    }

    void doubleClickMakesThePrinterCurrent()
    {
        QFETCH(int, mode);
        RecordingPrinter recorder({kLaser, kMatricial});
        frmSelImpr window;
        // The window must be exposed before the click, or the rows have no visual rectangles to
        // hit.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The mode is switched first, so the double click goes to the view of that mode.
        option(window, mode)->click();
        doubleClickEntry(*window.lvCad, 1);

        // Example: a double click on row 1 makes the global current printer the matrix printer and
        // copies its name into the label.
        QCOMPARE(printer().deviceName(), kMatricial.deviceName);
        QCOMPARE(window.lblPrinter->text(), kMatricial.deviceName);
        // The list is rebuilt with the same two rows, and the "Default" key moves from row 0 to
        // row 1.
        QCOMPARE(window.lvCad->count(), 2);
        QCOMPARE(window.lvCad->iconKey(0), QStringLiteral("Printer"));
        QCOMPARE(window.lvCad->iconKey(1), QStringLiteral("Default"));
    }

    // index is the option clicked, mode the expected view mode, details whether a tree view is
    // expected, and listMode and flow the expected QListView settings; the details row fills those
    // last two with 0 because they are not checked there.
    void viewModeOptionsSwitchTheView_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("details");
        QTest::addColumn<int>("listMode");
        QTest::addColumn<int>("flow");
        QTest::newRow("Ícones Grandes") << 0 << int(PrinterListView::ViewMode::LargeIcons) << false
                                        << int(QListView::IconMode) << int(QListView::LeftToRight);
        QTest::newRow("Ícones Pequenos") << 1 << int(PrinterListView::ViewMode::SmallIcons) << false
                                         << int(QListView::ListMode) << int(QListView::LeftToRight);
        QTest::newRow("Lista") << 2 << int(PrinterListView::ViewMode::List) << false << int(QListView::ListMode)
                               << int(QListView::TopToBottom);
        QTest::newRow("Detalhes") << 3 << int(PrinterListView::ViewMode::Details) << true << 0 << 0;
    }

    void viewModeOptionsSwitchTheView()
    {
        QFETCH(int, index);
        QFETCH(int, mode);
        QFETCH(bool, details);
        QFETCH(int, listMode);
        QFETCH(int, flow);
        RecordingPrinter recorder({kLaser, kMatricial});
        frmSelImpr window;
        window.show();
        // Start from another mode, so that every choice is a change.
        option(window, index == 3 ? 0 : 3)->click();
        option(window, index)->click();

        QCOMPARE(int(window.lvCad->viewMode()), mode);
        QAbstractItemView* view = window.lvCad->view();
        // The list shows one view at a time, and the view for the chosen mode must be the current
        // page and visible.
        QCOMPARE(window.lvCad->currentWidget(), static_cast<QWidget*>(view));
        QVERIFY(view->isVisible());
        if (details) {
            auto* tree = qobject_cast<QTreeView*>(view);
            QVERIFY(tree);
            // Details mode must show both the header and the driver column.
            QVERIFY(!tree->isHeaderHidden());
            QVERIFY(!tree->isColumnHidden(1));
        } else {
            auto* icons = qobject_cast<QListView*>(view);
            QVERIFY(icons);
            QCOMPARE(int(icons->viewMode()), listMode);
            QCOMPARE(int(icons->flow()), flow);
        }
        // The list is filled again, with the same entries.
        QCOMPARE(window.lvCad->count(), 2);
        QCOMPARE(window.lvCad->text(1), kMatricial.deviceName);
    }

    // Hovering must move the current row and selection without choosing the printer.
    void movingTheMouseOverAnEntrySelectsIt()
    {
        RecordingPrinter recorder({kLaser, kMatricial});
        frmSelImpr window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        option(window, 3)->click();
        QAbstractItemView* view = window.lvCad->view();
        const QModelIndex second = window.lvCad->model()->index(1, 0);
        // A move without buttons, as the window system delivers it.
        const QPoint at = view->visualRect(second).center();
        // The move carries no pressed button, so it is a plain hover rather than a drag.
        QMouseEvent move(QEvent::MouseMove, at, view->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &move);
        // Row 1 becomes current and selected from the move alone.
        QCOMPARE(view->currentIndex().row(), 1);
        QVERIFY(view->selectionModel()->isRowSelected(1, QModelIndex()));
        // Hovering does not choose the printer.
        QCOMPARE(printer().deviceName(), kLaser.deviceName);
    }

    // The test page goes to the printer that is current when the window is opened.
    void testButtonPrintsTheTestPageOnTheCurrentPrinter()
    {
        RecordingPrinter recorder({kLaser, kMatricial});
        // The matrix printer is made current before the window is built, so the page must name it
        // rather than the first printer.
        recorder.selectPrinter(kMatricial.deviceName);
        frmSelImpr window;
        // Drops what was recorded while the window was being built, so only the test page is
        // compared.
        recorder.clear();
        window.btnTestar->click();
        // The page is a title, a rule of 50 dashes, then the name and driver of the current
        // printer.
        QCOMPARE(recorder.texts(), (QStringList{QStringLiteral("TESTE DE IMPRESSÃO"), QString(50, QLatin1Char('-')),
                                                QStringLiteral("Nome da Impressora: Matricial Notas"),
                                                QStringLiteral("Driver da Impressora: Epson FX-890")}));
        // The document must be closed after its last line.
        QCOMPARE(recorder.entries().last().kind, RecordingPrinter::Entry::Kind::EndDoc);
    }

    void failedTestPageIsReported()
    {
        // Captures the message boxes the window raises, so the test can read them without showing
        // them.
        ScriptedDialogs scripted;
        RecordingPrinter recorder({kLaser});
        frmSelImpr window;
        // The failure is armed after the window is built, so only the test page fails, and its
        // message must reach the dialog word for word.
        recorder.failNextDocument(QStringLiteral("Não foi possível iniciar a impressão em Laser Escritório."));
        window.btnTestar->click();
        QCOMPARE(scripted.texts(), QStringList{QStringLiteral("Não foi possível iniciar a impressão em Laser Escritório.")});
        // The failure is shown with the error icon.
        QCOMPARE(scripted.last()->icon, DialogIcon::Error);
    }

    void exitAndEscapeCloseTheWindow()
    {
        RecordingPrinter recorder({kLaser});
        frmSelImpr window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The exit button only hides the window, which is why it can be shown again below.
        window.btnSair->click();
        QVERIFY(!window.isVisible());

        window.show();
        // The window must be active before the key press, or the Escape key does not reach the
        // focused view.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.lvCad->view()->setFocus();
        // Escape pressed on the list view, not on a button, must still close the window.
        QTest::keyClick(window.lvCad->view(), Qt::Key_Escape);
        QVERIFY(!window.isVisible());
    }
};

// Creates the application object and runs every private slot as a test, feeding each _data slot's
// rows to its matching test.
QTEST_MAIN(TestPrintSelection)
#include "tst_printselection.moc"
