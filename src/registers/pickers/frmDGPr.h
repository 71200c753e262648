/*
 * Declares a widget for giving one discount to a whole filtered list of items at once. Its public
 * fields are the filters (four kind and origin check boxes, a reference range and five lookup
 * lists), a button that builds the item list, a check box for the whole list, a progress bar with
 * a percentage label, and the discount field with its save, clear and exit buttons. The four slots
 * are the actions behind those buttons.
 */
#pragma once
#include "registers/pickers/ParametrosEscolha.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;

namespace tarvelune::cadastros {

// Only declared here, so the header needs no full definition of the lookup list.
class ListaPesquisa;

// "Descontos por Produto em Lote": one discount for a whole filtered list of
// items at once; items the party already has a discount for keep theirs.
class frmDGPr : public QWidget {
    Q_OBJECT
public:
    explicit frmDGPr(const ParametrosDescontoCliente& parametros, QWidget* parent = nullptr);

    QCheckBox* chkMateriaPrima = nullptr;
    QCheckBox* chkRevenda = nullptr;
    QCheckBox* chkImportado = nullptr;
    QCheckBox* chkNacional = nullptr;
    QLineEdit* txtReferenciaInicial = nullptr;
    QLineEdit* txtReferenciaFinal = nullptr;
    ListaPesquisa* cmbGrupo = nullptr;
    ListaPesquisa* cmbUnidade = nullptr;
    ListaPesquisa* cmbMarca = nullptr;
    ListaPesquisa* cmbCusto = nullptr;
    ListaPesquisa* cmbClassificacao = nullptr;
    QPushButton* btnMontar = nullptr;
    QTreeWidget* lstItens = nullptr;
    QCheckBox* chkMarcarTodos = nullptr;
    QProgressBar* prgProgresso = nullptr;
    QLabel* lblPercentual = nullptr;
    QLabel* lblDesconto = nullptr;
    QLineEdit* txtDesconto = nullptr;
    QPushButton* btnGravar = nullptr;
    QPushButton* btnLimpar = nullptr;
    QPushButton* btnSair = nullptr;

public slots:
    void btnMontar_Click();
    void chkMarcarTodos_Click();
    void btnGravar_Click();
    void btnLimpar_Click();

private:
    // Reports progress as a count of items done out of a total.
    void progresso(int feitos, int total);
    int permissao() const;
    // Held by value, so it stays valid after the caller's object is gone.
    ParametrosDescontoCliente m_parametros;
};

} // namespace tarvelune::cadastros
