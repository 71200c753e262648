#pragma once
#include "common/lookups/RecordField.h"
#include "registers/parties/DadosPessoa.h"
#include "registers/parties/RegrasPessoa.h"
#include "registers/pattern/ListaPesquisa.h"

#include <QLineEdit>
#include <QString>

class QButtonGroup;
class QGridLayout;
class QGroupBox;
class QLabel;
class QObject;
class QRadioButton;
class QToolButton;
class QWidget;

namespace tarvelune::pessoas {

// The controls of a person that the party window and the employee window both
// keep on their main page: the kind (Física / Jurídica), the CPF or CNPJ and
// the code with their search buttons, the name, and Fantasia, I.E. / R.G.,
// I.Munic., Contato, Atividade / Est. Civil and E-mail. A window derives from
// the panel, so the controls are its own members; it makes them part by part,
// in the order Tab and Enter go through them, with its own controls between
// the parts, and lays them out.
class PainelPessoa {
public:
    QRadioButton* optFisica = nullptr;   // optTipoPessoa(0)
    QRadioButton* optJuridica = nullptr; // optTipoPessoa(1)
    QLabel* lblCNPJ = nullptr;
    QLineEdit* txtCNPJ = nullptr;
    QToolButton* btnBuscarCnpj = nullptr;
    QLabel* lblCodigo = nullptr;
    QLineEdit* txtCodigo = nullptr;
    QToolButton* btnBuscarCodigo = nullptr;
    QLabel* lblRazao = nullptr;
    cadastros::ListaPesquisa* cmbRazao = nullptr;
    QLabel* lblFantasia = nullptr;
    QLineEdit* txtFantasia = nullptr;
    QLabel* lblIE = nullptr;
    QLineEdit* txtIE = nullptr;
    QLabel* lblCCM = nullptr;
    QLineEdit* txtCCM = nullptr;
    QLabel* lblContato = nullptr;
    QLineEdit* txtContato = nullptr;
    QLabel* lblAtividade = nullptr;
    cadastros::ListaPesquisa* cmbAtividade = nullptr;
    QLabel* lblEmail = nullptr;
    QLineEdit* txtEmail = nullptr;

protected:
    // The captions start as the kind `tipoInicial` shows them.
    explicit PainelPessoa(int tipoInicial) : m_tipoInicial(tipoInicial) {}
    ~PainelPessoa() = default;

    // "Tipo": Física and Jurídica in a frame of `pagina`, one group of
    // `dono`, which tells the option clicked (0 Física, 1 Jurídica).
    QGroupBox* montarTipo(QWidget* pagina, QObject* dono);
    // The document and the code, each with its search button, on row `linha`
    // of `grade`.
    void montarDocumento(QWidget* pagina, QGridLayout* grade, int linha);
    // The name: a list of the people, or a name of at most `maximo` characters typed.
    void montarNome(QWidget* pagina, int maximo);
    // Fantasia, I.E. / R.G., I.Munic. and Contato.
    void montarDados(QWidget* pagina);
    // Atividade (a legal person) or Est. Civil (a physical one): the list
    // fills itself with the entries of the kind chosen when it drops down.
    void montarAtividade(QWidget* pagina);
    void montarEmail(QWidget* pagina);

    QButtonGroup* grupoTipo = nullptr;

    // The kind: its option checked, the document's mask (the digits typed are
    // kept) and the captions of the document, I.E. / R.G., the name and the
    // activity; what was chosen in the activity list no longer applies.
    void aplicarTipo(int tipoPessoa);

    // The fields of the panel from a person read (DadosPessoa,
    // DadosFuncionario), and back; the kind and the activity are the window's.
    template <class Dados>
    void mostrarPessoa(const Dados& d);
    template <class Dados>
    void lerPessoa(Dados& d) const;

private:
    bool juridicaNoInicio() const { return m_tipoInicial == kPessoaJuridica; }
    int m_tipoInicial;
};

template <class Dados>
void PainelPessoa::mostrarPessoa(const Dados& d)
{
    txtCNPJ->setText(d.cpfCnpj);
    txtCodigo->setText(d.codigo);
    mostrarRegistro(cmbRazao, d.id, d.nome);
    txtFantasia->setText(d.nomeFantasia);
    txtIE->setText(d.ieRg);
    txtCCM->setText(d.ccm);
    txtContato->setText(d.nomeContato);
    txtEmail->setText(d.email);
}

template <class Dados>
void PainelPessoa::lerPessoa(Dados& d) const
{
    d.nome = cmbRazao->currentText().trimmed();
    d.cpfCnpj = normalizarDocumento(txtCNPJ->text());
    d.codigo = txtCodigo->text().trimmed();
    d.nomeFantasia = txtFantasia->text().trimmed();
    d.ieRg = txtIE->text().trimmed();
    d.ccm = txtCCM->text().trimmed();
    d.nomeContato = txtContato->text().trimmed();
    d.email = txtEmail->text().trimmed();
}

} // namespace tarvelune::pessoas
