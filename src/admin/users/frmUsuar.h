#pragma once
#include "common/ui/JanelaRegistro.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace tarvelune::cadastros {
class ListaPesquisa;
}

namespace tarvelune::admin {

// "Usuários do Sistema": makes a party a user, with login, password, group
// and experience level. The password field starts empty: a user's stored
// password is never shown; typing one replaces it. Centred when it first
// shows; closing it asks nothing.
class frmUsuar : public JanelaRegistro {
    Q_OBJECT
public:
    explicit frmUsuar(QWidget* parent = nullptr);

    QRadioButton* OptPessoa[3] = {nullptr, nullptr, nullptr}; // indices 1 and 2
    QLabel* lblDescricao = nullptr;
    cadastros::ListaPesquisa* cmbDescricao = nullptr;
    QToolButton* btnFuncionario = nullptr;
    QLabel* lblGrupo = nullptr;
    cadastros::ListaPesquisa* cmbGrupo = nullptr;
    QToolButton* btnGrupo = nullptr;
    QLabel* lblLogin = nullptr;
    QLineEdit* txtLogin = nullptr;
    QLabel* lblSenha = nullptr;
    QLineEdit* txtSenha = nullptr;
    QGroupBox* fraExperiencia = nullptr;
    QRadioButton* optExperiencia[2] = {nullptr, nullptr};

public slots:
    void cmbDescricao_DropDown();
    void cmbDescricao_Click(int indice);
    void cmbGrupo_DropDown();
    void cmbGrupo_Click(int indice);
    void btnGravar_Click() override;
    void btnExcluir_Click() override;
    void btnLimpar_Click() override;

private:
    void limpar();
    qint64 pessoaEscolhida() const;
    qint64 grupoEscolhido() const;
    QWidget* campoDe(const QString& nome) const;
    QWidget* rotuloDe(const QString& nome) const;

    QButtonGroup* m_tipoPessoa = nullptr;
    bool m_usuarioExistente = false;
};

} // namespace tarvelune::admin
