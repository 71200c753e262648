#pragma once
#include <QDialog>

class QGroupBox;
class QProgressBar;
class QPushButton;
class QTreeWidget;

namespace tarvelune {

// "Pesquisa de " + kind: the generic search window. The caller puts the kind
// of record in gsParametro and opens it modally; the user ticks rows and
// "&Requisitar" hands their identifiers back in gsRetorno ("4,12"); "&Sair"
// (or closing) hands back empty text. The list is filled once, as the window
// first shows, so the ticks survive a switch to another window and back.
class frmPGene : public QDialog {
    Q_OBJECT
public:
    explicit frmPGene(QWidget* parent = nullptr);

    QTreeWidget* lstGenerico = nullptr;
    QPushButton* btnRequisitar = nullptr;
    QPushButton* btnSair = nullptr;
    QGroupBox* fraAguarde = nullptr;     // "Montando a Lista. Aguarde....."
    QProgressBar* prgAguarde = nullptr;

public slots:
    void btnRequisitar_Click();
    void btnSair_Click();
    // Fills the list for the kind (also run by the first showing).
    void msMontar();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void msColunas();

    QString m_tipo;
    bool m_montada = false;
};

} // namespace tarvelune
