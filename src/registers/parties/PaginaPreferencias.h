#pragma once
#include "registers/parties/DadosPessoa.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tarvelune::cadastros {
class ListaPesquisa;
enum class TabelaDesconto;
}

namespace tarvelune::pessoas {

// The preferences page of a party: the carrier, salesman, payment type,
// payment condition and price table a sale starts with, the standard
// discounts and the observation.
class PaginaPreferencias : public QWidget {
    Q_OBJECT
public:
    explicit PaginaPreferencias(QWidget* parent = nullptr);

    // False, with the field marked, when a discount is not a number.
    bool verificar();
    PreferenciasPessoa preferencias() const;
    void mostrar(const PreferenciasPessoa& preferencias);
    void limpar();
    // The party whose per-item discounts the discount buttons open (0: none).
    void definirPessoa(qint64 pessoaId);

    cadastros::ListaPesquisa* cmbTransportador = nullptr;
    cadastros::ListaPesquisa* cmbVendedor = nullptr;
    cadastros::ListaPesquisa* cmbTipoPagamento = nullptr;
    cadastros::ListaPesquisa* cmbCondicao = nullptr;
    cadastros::ListaPesquisa* cmbTabelaPreco = nullptr;
    QLineEdit* txtDesconto = nullptr;
    QLineEdit* txtDescontoICMS = nullptr;
    QLineEdit* txtDescontoIPI = nullptr;
    QPlainTextEdit* txtObservacao = nullptr;
    QPushButton* btnGravarPreferencia = nullptr;
    // The party's discounts item by item (on the price, on the ICMS base, on
    // the IPI base) and on a whole filtered list of items at once.
    QPushButton* btnProdutoIndividual = nullptr;
    QPushButton* btnProdutosLote = nullptr;
    QPushButton* btnDescontoProdutoICMS = nullptr;
    QPushButton* btnDescontoProdutoIPI = nullptr;

private:
    void abrirDescontos(const QString& janela, cadastros::TabelaDesconto tabela);

    qint64 m_pessoaId = 0;
    QLabel* lblDesconto = nullptr;
    QLabel* lblDescontoICMS = nullptr;
    QLabel* lblDescontoIPI = nullptr;
};

} // namespace tarvelune::pessoas
