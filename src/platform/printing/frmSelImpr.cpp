/*
 * Qt form for choosing the printer. The constructor builds the current-printer box, the four
 * view-mode radio buttons, the PrinterListView and the buttons, wires their signals and then fills
 * the list. Each handler that changes something calls msMontarLista, which reads the installed
 * printer() afresh to set the label and rebuild the list. Testar prints the test page on that
 * printer, and Sair closes the enclosing sub-window frame or the form itself.
 */
#include "platform/printing/frmSelImpr.h"

#include "platform/printing/Printer.h"
#include "platform/printing/PrinterListView.h"
#include "platform/printing/TestPage.h"
#include "platform/ui/Dialogs.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace tarvelune {

frmSelImpr::frmSelImpr(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmSelImpr"));
    setWindowTitle(QStringLiteral("Selecionar Impressora"));

    fraImpressora = new QGroupBox(QStringLiteral("Impressora Atual"), this);
    fraImpressora->setObjectName(QStringLiteral("fraImpressora"));
    lblPrinter = new QLabel(fraImpressora);
    lblPrinter->setObjectName(QStringLiteral("lblPrinter"));
    auto* printerLayout = new QHBoxLayout(fraImpressora);
    printerLayout->addWidget(lblPrinter);

    fraExibicao = new QGroupBox(QStringLiteral("Modo de Exibição"), this);
    fraExibicao->setObjectName(QStringLiteral("fraExibicao"));
    optExibicao = new QButtonGroup(this);
    optExibicao->setObjectName(QStringLiteral("optExibicao"));
    auto* modeLayout = new QHBoxLayout(fraExibicao);
    const QStringList captions{QStringLiteral("Ícones &Grandes"), QStringLiteral("Ícones &Pequenos"),
                               QStringLiteral("&Lista"), QStringLiteral("&Detalhes")};
    for (int i = 0; i < captions.size(); ++i) {
        auto* option = new QRadioButton(captions[i], fraExibicao);
        option->setObjectName(QStringLiteral("optExibicao_%1").arg(i));
        // Each button's id equals its caption index, and idClicked passes that id to
        // optExibicao_Click as the index into modes.
        optExibicao->addButton(option, i);
        modeLayout->addWidget(option);
    }
    // Large icons starts checked; setChecked emits no idClicked, so optExibicao_Click does not run
    // for it.
    optExibicao->button(0)->setChecked(true);

    lvCad = new PrinterListView(this);
    lvCad->setObjectName(QStringLiteral("lvCad"));
    lvCad->setToolTip(QStringLiteral("Duplo Clique na Impressora Para Selecionar"));
    lvCad->setMinimumSize(460, 200);

    btnTestar = new QPushButton(QStringLiteral("&Testar"), this);
    btnTestar->setObjectName(QStringLiteral("btnTestar"));
    btnSair = new QPushButton(QStringLiteral("&Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnTestar);
    buttons->addWidget(btnSair);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraImpressora);
    layout->addWidget(fraExibicao);
    layout->addWidget(lvCad, 1);
    layout->addLayout(buttons);

    connect(optExibicao, &QButtonGroup::idClicked, this, &frmSelImpr::optExibicao_Click);
    connect(lvCad, &PrinterListView::entryDoubleClicked, this, &frmSelImpr::lvCad_DblClick);
    connect(btnTestar, &QPushButton::clicked, this, &frmSelImpr::btnTestar_Click);
    connect(btnSair, &QPushButton::clicked, this, &frmSelImpr::btnSair_Click);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // The shortcut fires while focus is anywhere inside the form, not only on the form itself, so
    // Escape acts like Sair.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, &frmSelImpr::btnSair_Click);

    // The list is filled once here; after this only the handlers below refresh it.
    msMontarLista();
}

void frmSelImpr::msMontarLista()
{
    Printer& current = printer();
    const QString currentDevice = current.deviceName();
    lblPrinter->setText(currentDevice);
    lvCad->clear();
    for (const PrinterInfo& info : current.printers()) {
        // Entries are matched by device name, so the current printer gets "Default" and every
        // other one "Printer"; two printers sharing a name would both get "Default".
        const bool isCurrent = info.deviceName == currentDevice;
        lvCad->addEntry(info.deviceName, info.driverName,
                        isCurrent ? QStringLiteral("Default") : QStringLiteral("Printer"));
    }
}

void frmSelImpr::optExibicao_Click(int index)
{
    static const PrinterListView::ViewMode modes[] = {
        PrinterListView::ViewMode::LargeIcons, PrinterListView::ViewMode::SmallIcons,
        PrinterListView::ViewMode::List, PrinterListView::ViewMode::Details};
    // Ids outside 0 to 3 are ignored, which keeps the lookup inside the four-entry modes array.
    if (index < 0 || index > 3)
        return;
    lvCad->setViewMode(modes[index]);
    msMontarLista();
}

void frmSelImpr::lvCad_DblClick(const QString& deviceName)
{
    // selectPrinter's result is ignored; an unknown name leaves the current printer as it was, and
    // the refresh shows no change.
    printer().selectPrinter(deviceName);
    msMontarLista();
}

void frmSelImpr::btnTestar_Click()
{
    Printer& current = printer();
    // The dialog appears only when the page failed and lastError has text; a failure that sets no
    // error shows nothing.
    if (!printTestPage(current) && !current.lastError().isEmpty())
        dialogs().message(current.lastError(), windowTitle(), DialogIcon::Error);
}

void frmSelImpr::btnSair_Click()
{
    // Inside the main window the sub-window frame is what closes.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->close();
    else
        close();
}

} // namespace tarvelune
