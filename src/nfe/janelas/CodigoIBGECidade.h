#pragma once
#include "registers/pattern/ComplementoCadastro.h"

class QLabel;
class QLineEdit;

namespace tarvelune::nfe {

// The cities window's frame "NF-e": the city's IBGE municipality code, shown
// with the city, checked against the state chosen in the window and saved
// with it.
class CodigoIBGECidade : public cadastros::ComplementoCadastro {
    Q_OBJECT
public:
    explicit CodigoIBGECidade(QWidget* parent);

    QLabel* lblCodigoIBGE = nullptr;
    QLineEdit* txtCodigoIBGE = nullptr;

    QString titulo() const override;
    bool emPagina() const override { return false; }
    void carregar(qint64 cidade) override;
    bool verificar() override;
    cadastros::EscritaComplementar escrita() const override;
    bool alterado() const override;
    CampoNaTela campoNaTela(const QString& coluna) const override;

private:
    // The UF of the state chosen in the window.
    QString ufEscolhida() const;
    QString m_carregado;
};

} // namespace tarvelune::nfe
