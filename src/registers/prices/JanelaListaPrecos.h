#pragma once
#include "registers/prices/ListaPrecos.h"

#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace tarvelune {
class GradeLinhas;
}

namespace tarvelune::precos {

// The window both price lists are made of: the class (items or services),
// the origins of the items, the search by reference or description, and the
// grid of current sale values. The menu's printable list and the search list
// of the item and service windows differ in their buttons and what a double
// click does.
class JanelaListaPrecos : public QWidget {
    Q_OBJECT
public:
    explicit JanelaListaPrecos(const QString& nome, QWidget* parent = nullptr);

    QGroupBox* fraClasse = nullptr;
    QRadioButton* optProdutos = nullptr;
    QRadioButton* optServicos = nullptr;
    QGroupBox* fraOrigem = nullptr;
    QCheckBox* chkNacional = nullptr;
    QCheckBox* chkImportado = nullptr;
    QGroupBox* fraProcurarPor = nullptr;
    QRadioButton* optReferencia = nullptr;
    QRadioButton* optDescricao = nullptr;
    QGroupBox* fraPesquisa = nullptr;
    QLabel* lblProcurar = nullptr;
    QLineEdit* txtProcurar = nullptr;
    QToolButton* btnProcurar = nullptr;
    QGroupBox* fraProgresso = nullptr;
    QProgressBar* prgLista = nullptr;
    GradeLinhas* grdLista = nullptr;
    QPushButton* btnImprimir = nullptr;
    QPushButton* btnRequisitar = nullptr;
    QPushButton* btnSair = nullptr;

    ModeloListaPrecos* modelo() const { return m_modelo; }
    // The row the search or the user made current; -1 without one.
    int linhaAtual() const;

public slots:
    // Builds the list for the chosen class and origins.
    void montarLista();
    // Finds the search text from the first row; the row found becomes current.
    void procurar();

protected:
    void showEvent(QShowEvent* event) override;
    FiltroLista filtro() const;
    // A double click (or Enter) on a row.
    virtual void aoEscolherLinha(int linha) = 0;

private:
    void aoMudarClasse();
    void selecionarLinha(int linha);

    ModeloListaPrecos* m_modelo = nullptr;
    QButtonGroup* m_classes = nullptr;
    bool m_posicionada = false;
};

} // namespace tarvelune::precos
