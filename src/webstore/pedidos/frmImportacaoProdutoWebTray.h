#pragma once
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tarvelune {
class EscolhaPasta;
namespace cadastros {
class ListaPesquisa;
}
} // namespace tarvelune

namespace tarvelune::loja {

// "Importação de Vendas - Tray Commerce": one order file of the chosen
// folder recorded as a sale of the current unit, with the nature, salesman,
// cost centre and payment type chosen here; when anything in the file fails
// its checks the error file says what, and nothing is written.
class frmImportacaoProdutoWebTray : public QWidget {
    Q_OBJECT
public:
    explicit frmImportacaoProdutoWebTray(QWidget* parent = nullptr);

    QLabel* lblNatureza = nullptr;
    QLineEdit* txtNatureza = nullptr;
    QPushButton* btnRaioNatureza = nullptr;
    cadastros::ListaPesquisa* cmbNatureza = nullptr;
    QLabel* lblVendedor = nullptr;
    QLineEdit* txtVendedor = nullptr;
    QPushButton* btnRaioVendedor = nullptr;
    cadastros::ListaPesquisa* cmbVendedor = nullptr;
    QLabel* lblCusto = nullptr;
    QComboBox* cmbCusto = nullptr;
    QLabel* lblTipoPagamento = nullptr;
    cadastros::ListaPesquisa* cmbTipoPagamento = nullptr;
    EscolhaPasta* pasta = nullptr;
    QListWidget* File1 = nullptr;
    QPushButton* btnGravar = nullptr;
    QPushButton* btnSair = nullptr;

public slots:
    void btnGravar_Click();
    void btnRaioNatureza_Click();
    void btnRaioVendedor_Click();

private:
    void listarArquivos(const QString& pasta);
};

} // namespace tarvelune::loja
