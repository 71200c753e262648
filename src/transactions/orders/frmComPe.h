#pragma once
#include "common/grid/DeclaracoesGrade.h"
#include "transactions/orders/Pedidos.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace tarvelune::cadastros {
class ListaPesquisa;
}

namespace tarvelune::transacoes {

// "Importação de Pedido": the order of that number shown (its client, lines,
// services and installments), the nature and the freight chosen, and
// "&Importar", which makes it a new transaction of the window's kind. An
// order that is not there (or of another kind) is told in the status bar
// and cannot be imported.
class frmComPe : public QDialog {
    Q_OBJECT
public:
    // `contexto`: the transaction window's (its unit, user, date and permission).
    frmComPe(const ContextoOperacao& contexto, qint64 senso, TipoTransacao tipo, qint64 pedido,
             const QString& legendaJanela, QWidget* parent = nullptr);

    QLineEdit* txtPedido = nullptr;
    QLineEdit* txtDataPedido = nullptr;
    QLineEdit* txtSituacao = nullptr;
    QLabel* lblNatureza = nullptr;
    QLineEdit* txtNatureza = nullptr;
    cadastros::ListaPesquisa* cmbNatureza = nullptr;
    QTabWidget* tabPedido = nullptr;
    QLineEdit* txtCnpj = nullptr;
    QLineEdit* txtCodigo = nullptr;
    QLineEdit* txtNome = nullptr;
    QLineEdit* txtEndereco = nullptr;
    QLineEdit* txtNumero = nullptr;
    QLineEdit* txtComplemento = nullptr;
    QLineEdit* txtCep = nullptr;
    QLineEdit* txtBairro = nullptr;
    QLineEdit* txtCidade = nullptr;
    QLineEdit* txtUF = nullptr;
    QLineEdit* txtTelefone = nullptr;
    QLineEdit* txtEmail = nullptr;
    GradeLinhas* grdParcelas = nullptr;
    GradeLinhas* grdItens = nullptr;
    GradeLinhas* grdServicos = nullptr;
    QLabel* panTotal = nullptr;
    QLabel* lblFrete = nullptr;
    QLineEdit* txtFrete = nullptr;
    QCheckBox* chkFrete = nullptr;
    QPushButton* btnImportar = nullptr;
    QPushButton* btnSair = nullptr;

    // The transaction the import made; 0 until one did.
    qint64 transacaoImportada() const { return m_transacao; }

public slots:
    void btnImportar_Click();

private:
    void montar();
    void mostrarPedido();

    ContextoOperacao m_contexto;
    qint64 m_senso;
    TipoTransacao m_tipo;
    qint64 m_pedido;
    qint64 m_transacao = 0;
    ModeloGrade<ParcelaPedido>* m_parcelas = nullptr;
    ModeloGrade<LinhaPedido>* m_itens = nullptr;
    ModeloGrade<LinhaPedido>* m_servicos = nullptr;
};

} // namespace tarvelune::transacoes
