/*
 * Declares the observation picker dialog. Its widgets are public so the calling window can reach
 * them. Its slots handle the search, a row click and the request, and escolhido carries the
 * resulting EscolhaHistorico.
 */
#pragma once
#include "common/grid/DeclaracoesGrade.h"
#include "transactions/pickers/Historicos.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tarvelune::transacoes {

// "Histórico de Observações": the standard observation texts; Requisitar
// (or a double click) hands back the one clicked.
class frmCoHis : public QDialog {
    Q_OBJECT
public:
    explicit frmCoHis(QWidget* parent = nullptr);

    QRadioButton* optDescricao = nullptr;
    QRadioButton* optHistorico = nullptr;
    QLabel* lblProcurar = nullptr;
    QLineEdit* txtProcurar = nullptr;
    QPushButton* btnProcurar = nullptr;
    GradeLinhas* grdVenda = nullptr;
    QPushButton* btnRequisitar = nullptr;
    QPushButton* btnSair = nullptr;

    // Returns the last row clicked, or the default EscolhaHistorico when none was; the value is
    // still readable after Sair.
    EscolhaHistorico escolhaAtual() const { return m_escolha; }

public slots:
    void btnProcurar_Click();
    // linha indexes m_historicos; an index out of range leaves the choice unchanged.
    void grdVenda_Click(int linha);
    void btnRequisitar_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void escolhido(const tarvelune::transacoes::EscolhaHistorico& escolha);

private:
    ModeloGrade<Historico>* m_historicos = nullptr;
    // Set only by grdVenda_Click; a search that selects a row does not change it here.
    EscolhaHistorico m_escolha;
};

} // namespace tarvelune::transacoes
