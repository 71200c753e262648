#pragma once
#include "nfe/cadastros/FiscalProduto.h"
#include "registers/pattern/ComplementoCadastro.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tarvelune::nfe {

// The "NF-e" page of the items window: the item's NCM, CEST, GTIN and origin
// of the goods, shown with the item, checked as they are typed and saved
// with it (in the item's document).
class PaginaNFeProduto : public cadastros::ComplementoCadastro {
    Q_OBJECT
public:
    explicit PaginaNFeProduto(QWidget* parent);

    QLabel* lblNCM = nullptr;
    QLineEdit* txtNCM = nullptr;
    QPushButton* btnNCMClassificacao = nullptr;
    QLabel* lblCEST = nullptr;
    QLineEdit* txtCEST = nullptr;
    QLabel* lblGTIN = nullptr;
    QLineEdit* txtGTIN = nullptr;
    QLabel* lblOrigem = nullptr;
    QComboBox* cmbOrigem = nullptr;

    QString titulo() const override;
    void carregar(qint64 produto) override;
    bool verificar() override;
    cadastros::EscritaComplementar escrita() const override;
    bool alterado() const override;
    CampoNaTela campoNaTela(const QString& coluna) const override;

    // The codes as the fields hold them.
    FiscalProduto fiscalDaTela() const;

private:
    void mostrar(const FiscalProduto& fiscal);
    // The check of what was typed so far: the field's label red and the
    // message in the status bar, or black again.
    void conferirDigitado(QLineEdit* campo);

    FiscalProduto m_carregado;
    QString m_ncmClassificacao;
};

} // namespace tarvelune::nfe
