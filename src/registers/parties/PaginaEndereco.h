#pragma once
#include "common/messages/MostrarResultado.h"
#include "registers/parties/DadosPessoa.h"
#include "registers/parties/RegrasPessoa.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace tarvelune::cadastros {
class ListaPesquisa;
}

namespace tarvelune::pessoas {

// One address page of a party: street, number, complement, postal code with
// its look-up, district (which brings city, state and dialling prefix),
// telephones, fax and reference point, and the page's own buttons. Controls
// are named with the page's index: "txtEndereco(1)" on the commercial page.
class PaginaEndereco : public QWidget {
    Q_OBJECT
public:
    PaginaEndereco(int indice, QWidget* parent = nullptr);

    int indice() const { return m_indice; }
    int tipoEndereco() const { return m_indice + 1; }

    // The address the fields hold, for the party.
    EnderecoPessoa endereco(qint64 pessoaId) const;
    void mostrar(const EnderecoPessoa& endereco);
    void limpar();
    qint64 enderecoId() const { return m_enderecoId; }
    void definirEnderecoId(qint64 id);

    // The control that holds a column ("Logradouro"), and its label.
    QWidget* controle(const QString& coluna) const;
    QWidget* rotulo(const QString& coluna) const;
    CampoNaTela campoNaTela(const QString& coluna) const { return {controle(coluna), rotulo(coluna)}; }

    // Saves the page's address of the party after "Confirma a gravação ?"
    // (a refused field marked first, nothing asked); true when it was saved,
    // with the page then holding the stored address's identifier.
    bool gravar(qint64 pessoaId, const ContextoOperacao& contexto, bool exigirReferencia = true);
    // Deletes the page's stored address after "Confirma a exclusão ?" and
    // clears the page; true when it went.
    bool excluir(int permissao);

    QLineEdit* txtEndereco = nullptr;
    QLineEdit* txtNumero = nullptr;
    QLineEdit* txtComplemento = nullptr;
    QLineEdit* txtCep = nullptr;
    QToolButton* bntRaioCEP = nullptr;
    cadastros::ListaPesquisa* cmbBairro = nullptr;
    QLineEdit* txtCidade = nullptr;
    QLineEdit* txtUF = nullptr;
    QLineEdit* txtDDD = nullptr;
    QLineEdit* txtFone1 = nullptr;
    QLineEdit* txtFone2 = nullptr;
    QLineEdit* txtFax = nullptr;
    QLineEdit* txtPonto = nullptr;
    QPushButton* btnGravarEndereco = nullptr;
    QPushButton* btnExcluirEndereco = nullptr;
    QPushButton* btnLimparEndereco = nullptr;
    QPushButton* btnSairEndereco = nullptr;

public slots:
    void bntRaioCEP_Click();

private:
    void escolherBairro(qint64 bairroId);
    void mostrarBairro(qint64 bairroId);

    int m_indice;
    qint64 m_enderecoId = 0;
    QLabel* lblEndereco = nullptr;
    QLabel* lblNumero = nullptr;
    QLabel* lblCep = nullptr;
    QLabel* lblBairro = nullptr;
    QLabel* lblFone = nullptr;
    QLabel* lblPonto = nullptr;
};

// The captions of the address pages, by type 1 to 4.
QString legendaEndereco(int tipo);

} // namespace tarvelune::pessoas
