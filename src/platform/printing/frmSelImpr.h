#pragma once
#include <QWidget>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;

namespace tarvelune {

class PrinterListView;

// "Selecionar Impressora": shows the installed printers, makes the one
// double-clicked the current printer and prints a test page on it.
class frmSelImpr : public QWidget {
    Q_OBJECT
public:
    explicit frmSelImpr(QWidget* parent = nullptr);

    QGroupBox* fraImpressora = nullptr;
    QLabel* lblPrinter = nullptr;
    QGroupBox* fraExibicao = nullptr;
    // 0 "Ícones Grandes", 1 "Ícones Pequenos", 2 "Lista", 3 "Detalhes".
    QButtonGroup* optExibicao = nullptr;
    PrinterListView* lvCad = nullptr;
    QPushButton* btnTestar = nullptr;
    QPushButton* btnSair = nullptr;

    // Shows the current printer and lists the installed ones.
    void msMontarLista();

public slots:
    void optExibicao_Click(int index);
    void lvCad_DblClick(const QString& deviceName);
    void btnTestar_Click();
    void btnSair_Click();
};

} // namespace tarvelune
