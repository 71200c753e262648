#pragma once
#include "common/lookups/ParametrosPesquisaGenerica.h"

#include <QDialog>

class QGroupBox;
class QProgressBar;
class QPushButton;
class QTreeWidget;

namespace tarvelune {

// "Pesquisa de " + kind: the generic search window, opened modally; the user
// ticks rows and "&Requisitar" hands their identifiers back to the opener as
// text ("4,12", WindowRegistry::devolverEscolha); "&Sair" (or closing) hands
// nothing back. The list is filled once, as the window
// first shows, so the ticks survive a switch to another window and back.
class frmPGene : public QDialog {
    Q_OBJECT
public:
    explicit frmPGene(const ParametrosPesquisaGenerica& parametros = {}, QWidget* parent = nullptr);

    // The identifiers handed back by "&Requisitar" ("4,12"); empty otherwise.
    QString escolhidos() const { return m_escolhidos; }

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
    QString m_escolhidos;
    bool m_montada = false;
};

} // namespace tarvelune
