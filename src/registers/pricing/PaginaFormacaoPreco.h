#pragma once
#include "registers/pricing/FormacaoPreco.h"

#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tarvelune::cadastros {

// "Formatação de Preço": the cost-plus worksheet of the loaded item. Every
// step of the computation is shown again as an input changes, and a price
// below the item's cost is flagged.
class PaginaFormacaoPreco : public QWidget {
    Q_OBJECT
public:
    explicit PaginaFormacaoPreco(QWidget* parent = nullptr);

    // Shows the item's sale value in the decision field and its stored
    // worksheet, when it has one.
    void carregar(qint64 produto, const Dinheiro& valorReais);
    void limpar();
    void definirPrecoPraticado(const Dinheiro& valor);

    QLineEdit* txtAValorCompra = nullptr;
    QLineEdit* txtAIPI = nullptr;
    QLineEdit* txtAValorIPI = nullptr;
    QLineEdit* txtAICMS = nullptr;
    QLineEdit* txtAValorICMS = nullptr;
    QLineEdit* txtAFrete = nullptr;
    QLineEdit* txtAICMSFrete = nullptr;
    QLineEdit* txtAValorICMSFrete = nullptr;
    QLineEdit* txtAOutrosCustos = nullptr;
    QLabel* lblATotalCompra = nullptr;
    QLabel* lblACustoTotal = nullptr;
    QLineEdit* txtBCustoFixo = nullptr;
    QLineEdit* txCCustoFixo = nullptr;
    QLabel* lblDCustoFixo = nullptr;
    QLineEdit* txtDIPI = nullptr;
    QLineEdit* txtDICMS = nullptr;
    QLineEdit* txtDSimples = nullptr;
    QLineEdit* txtDComissao = nullptr;
    QLineEdit* txtDFrete = nullptr;
    QLineEdit* txtDEncargos = nullptr;
    QLineEdit* txtDLucro = nullptr;
    QLabel* lblDTotal = nullptr;
    QLabel* lblEDivisor = nullptr;
    QLabel* lblEMultiplicador = nullptr;
    QLabel* lblFPrecoVenda = nullptr;
    QLineEdit* txtFPrecoPraticado = nullptr;
    QLabel* lblAlertaPreco = nullptr;
    QPushButton* btnGravarFormatacaoPreco = nullptr;
    QPushButton* btnSairFormacaoPreco = nullptr;

    // The worksheet as the fields stand (empty or unreadable fields count 0).
    EntradaFormacaoPreco entrada() const;

public slots:
    void btnGravarFormatacaoPreco_Click();
    // Shows every computed step for the fields as they stand.
    void recalcular();

signals:
    void sair();
    // The user took the computed price as the item's sale value.
    void novoPrecoDeVenda(const Dinheiro& valor);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* campo(const char* nome, QWidget* pai);
    QLabel* rotulo(const char* nome, const QString& texto, QWidget* pai);
    QLabel* calculado(const char* nome, QWidget* pai);
    bool verificar();
    void mostrarResultado(const ResultadoFormacaoPreco& r);

    qint64 m_produto = 0;
    QList<QLineEdit*> m_campos;
    QHash<QLineEdit*, QLabel*> m_rotulos;
};

} // namespace tarvelune::cadastros
