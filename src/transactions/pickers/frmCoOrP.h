#pragma once
#include "common/grid/DeclaracoesGrade.h"
#include "transactions/pickers/Historicos.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace tarvelune {
class CampoData;
} // namespace tarvelune

namespace tarvelune::transacoes {

// The production runs of a kind in a period ("Histórico de Controle de
// Produção" or "Histórico de Ordem de Produção"); Requisitar (or a double
// click) hands back the run clicked.
class frmCoOrP : public QDialog {
    Q_OBJECT
public:
    explicit frmCoOrP(const ParametrosOrdemProducao& parametros, QWidget* parent = nullptr);

    QLabel* lblDataInicial = nullptr;
    CampoData* txtDataInicial = nullptr;
    QLabel* lblDataFinal = nullptr;
    CampoData* txtDataFinal = nullptr;
    GradeLinhas* grdVenda = nullptr;
    QPushButton* btnRequisitar = nullptr;
    QPushButton* btnLimpar = nullptr;
    QPushButton* btnSair = nullptr;

    qint64 escolhaAtual() const { return m_escolha; }

public slots:
    void montarGrade();
    void btnRequisitar_Click();
    void btnLimpar_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void escolhido(const tarvelune::transacoes::EscolhaOrdemProducao& escolha);

private:
    void datasPadrao();
    ParametrosOrdemProducao m_parametros;
    ModeloGrade<OrdemProducao>* m_ordens = nullptr;
    qint64 m_escolha = 0;
};

} // namespace tarvelune::transacoes
