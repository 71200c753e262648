#pragma once
#include "registers/parties/DadosPessoa.h"

#include <QGroupBox>

class QComboBox;
class QLabel;
class QLineEdit;

namespace tarvelune {
struct CampoNaTela;
}

namespace tarvelune::pessoas {

// The party as the recipient of an NF-e, on the party window's main page:
// the State-registration indicator and the e-mail the XML is sent to,
// saved with the party.
class QuadroNFePessoa : public QGroupBox {
    Q_OBJECT
public:
    explicit QuadroNFePessoa(QWidget* parent);

    QLabel* lblIndicadorIE = nullptr;
    QComboBox* cmbIndicadorIE = nullptr;
    QLabel* lblEmailNFe = nullptr;
    QLineEdit* txtEmailNFe = nullptr;

    void limpar();
    void mostrar(const DadosPessoa& dados);
    void ler(DadosPessoa& dados) const;
    int indicador() const;
    void definirIndicador(int indicador);
    // Until the user picks an indicator for a new party, it follows the
    // kind of person and the State registration typed.
    void sugerir(int tipoPessoa, const QString& ieRg);
    // The field a rule names (IndicadorIE, EmailNFe); none for another.
    CampoNaTela campoNaTela(const QString& coluna) const;

private:
    bool m_escolhido = false;
};

} // namespace tarvelune::pessoas
