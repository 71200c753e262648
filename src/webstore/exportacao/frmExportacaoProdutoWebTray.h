#pragma once
#include <QList>
#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace tarvelune {
class EscolhaPasta;
namespace cadastros {
class ListaPesquisa;
}
} // namespace tarvelune

namespace tarvelune::loja {

// "Exportação de Itens - Tray Commerce": writes the item files and the
// day's stock file of the web items into the chosen folder, for every
// sub-group or the chosen ones, optionally only the cheapest item of each
// supplier in each sub-group.
class frmExportacaoProdutoWebTray : public QWidget {
    Q_OBJECT
public:
    explicit frmExportacaoProdutoWebTray(QWidget* parent = nullptr);

    QGroupBox* fraTipoArquivo = nullptr;
    QCheckBox* chkItem = nullptr;
    QCheckBox* chkEstoque = nullptr;
    QGroupBox* fraSubgrupo = nullptr;
    QRadioButton* optSubgrupoTodos = nullptr;
    QRadioButton* optSubgrupo = nullptr;
    cadastros::ListaPesquisa* cmbSubgrupo = nullptr;
    QPushButton* btnPesquisarSubGrupo = nullptr;
    QCheckBox* chkGerarProdutos = nullptr;
    EscolhaPasta* pasta = nullptr;
    QProgressBar* pgbProgresso = nullptr;
    QPushButton* btnGravar = nullptr;
    QPushButton* btnLimpar = nullptr;
    QPushButton* btnSair = nullptr;

    // The sub-groups chosen (empty: all).
    QList<qint64> subgruposEscolhidos() const;

public slots:
    void btnGravar_Click();
    void btnLimpar_Click();
    void btnPesquisarSubGrupo_Click();
    void chkItem_Click();

private:
    void habilitarLista(bool habilitar);
};

} // namespace tarvelune::loja
