#pragma once
#include <QList>
#include <QWidget>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace tarvelune::duplicatas {

// "Emissão de Duplicatas": the unprinted duplicata installments of noted
// transactions of the unit, checked to print on rptDupli. "Imprimir" marks
// them printed once the user confirms the print came out right; "Testar"
// prints and marks nothing.
class frmEDupl : public QWidget {
    Q_OBJECT
public:
    explicit frmEDupl(QWidget* parent = nullptr);

    QLabel* lblCabecalho = nullptr;
    QListWidget* lstVenda = nullptr;
    QCheckBox* chkTodas = nullptr;
    QPushButton* btnGravar = nullptr;
    QPushButton* btnTestar = nullptr;
    QPushButton* btnSair = nullptr;

    // The installments checked, in list order.
    QList<qint64> escolhidas() const;

public slots:
    void montarLista();
    void chkTodas_Click();
    void btnGravar_Click() { msImprimir(false); }
    void btnTestar_Click() { msImprimir(true); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void msImprimir(bool teste);

    bool m_posicionada = false;
};

} // namespace tarvelune::duplicatas
