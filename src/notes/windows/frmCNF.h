#pragma once
#include "common/grid/DeclaracoesGrade.h"
#include "notes/layout/LinhaLayout.h"
#include "notes/windows/FormularioNota.h"

#include <QHash>
#include <QPoint>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QUndoStack;

namespace tarvelune::notas {

// "Layout de Nota Fiscal": the layout rows of the current unit and a note
// type in a grid, one row edited at a time; beside it the note drawn at true
// scale, where fields are moved by dragging or with the arrow keys (kept
// until "Gravar posições", the last moves undoable); the test page; layout
// export and import; and the paper, shift and details windows.
class frmCNF : public QWidget {
    Q_OBJECT
public:
    explicit frmCNF(QWidget* parent = nullptr);

    QLabel* lblTipoNF = nullptr;
    QComboBox* cmbTipoNF = nullptr;
    GradeLinhas* grdAcesso = nullptr;
    QLabel* lblCampo = nullptr;
    QLabel* panCampo = nullptr;
    QCheckBox* chkNegrito = nullptr;
    QCheckBox* chkOmitir = nullptr;
    QLabel* lblTamanho = nullptr;
    QLineEdit* txtTamanho = nullptr;
    QLabel* lblLinha = nullptr;
    QLineEdit* txtLinha = nullptr;
    QLabel* lblColuna = nullptr;
    QLineEdit* txtColuna = nullptr;
    QLabel* lblOrdem = nullptr;
    QLineEdit* txtOrdem = nullptr;
    QPushButton* btnImportar = nullptr;
    QPushButton* btnExportar = nullptr;
    QPushButton* btnPapel = nullptr;
    QPushButton* btnAjuste = nullptr;
    QPushButton* btnDetalhe = nullptr;
    QPushButton* btnGravar = nullptr;
    QPushButton* btnSairProduto = nullptr;
    // The drawn form and its tools.
    FormularioNota* gfxFormulario = nullptr;
    QComboBox* cmbEscala = nullptr;
    QPushButton* btnDesfazer = nullptr;
    QPushButton* btnGravarPosicoes = nullptr;
    QPushButton* btnPaginaTeste = nullptr;

    int tipoNotaSelecionado() const;
    // The field whose row is in the edit fields; 0 when none.
    int campoEmEdicao() const { return m_campoEmEdicao; }
    // Positions moved on the form and not saved yet: field -> (column, line).
    const QHash<int, QPoint>& posicoesPendentes() const { return m_pendentes; }
    // The grid row of a field; -1 when it is not shown.
    int linhaDaGrade(int campoNotaId) const;

    // Places fields at (column, line) on the form and in the grid, as pending
    // positions (the undo stack runs these).
    void aplicarPosicoes(const QHash<int, QPoint>& posicoes);

public slots:
    void cmbTipoNF_Click();
    void grdAcesso_Click();
    void btnGravar_Click();
    void btnPapel_Click();
    void btnAjuste_Click();
    void btnDetalhe_Click();
    void btnImportar_Click();
    void btnExportar_Click();
    void btnGravarPosicoes_Click();
    void btnDesfazer_Click();
    void btnPaginaTeste_Click();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void montarGrade();
    void limparEdicao();
    void carregarLinha(int campoNotaId);
    void aoEscolherNoFormulario(int campoNotaId);
    void aoMoverNoFormulario(const QList<MovimentoCampo>& movimentos);
    void atualizarBotoesPosicao();
    // Pending moves are saved or dropped before anything rereads the layout;
    // false when the user chose to stay.
    bool resolverPendentes();
    bool gravarPendentes();
    // Opens the paper, shift or details window for the note type, modally.
    void abrirJanelaDoTipo(const QString& nome);

    Layout m_layout;              // as read from the database
    ModeloGrade<LinhaLayout>* m_linhasGrade = nullptr; // the layout as shown, with the pending moves
    QHash<int, QPoint> m_pendentes;
    QUndoStack* m_desfazer = nullptr;
    int m_campoEmEdicao = 0;
    int m_tipoAnterior = 0;
    bool m_posicionada = false;
};

} // namespace tarvelune::notas
