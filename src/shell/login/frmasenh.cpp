/*
 * Builds the password change window and runs its save button. Three masked fields are checked in
 * order: that each is filled, the current password, the confirmation, then the new-password rules.
 * After the user confirms, gravarNovaSenha writes the hash and the fields are cleared. A field
 * that fails is marked and the click stops there, and each check that passes clears its mark.
 * Form_Load runs once, on the first show.
 */
#include "shell/login/frmasenh.h"

#include "common/security/PasswordRules.h"
#include "common/checks/CheckCourse.h"
#include "common/checks/FieldChecks.h"
#include "common/messages/MostrarResultado.h"
#include "common/messages/StatusMessage.h"
#include "common/messages/UserMessages.h"
#include "common/session/Session.h"
#include "common/sql/Statements.h"
#include "common/ui/BusyPointer.h"
#include "common/ui/FieldServices.h"
#include "common/ui/Formulario.h"
#include "common/ui/NomesJanelas.h"
#include "common/ui/WindowPlacement.h"
#include "platform/ui/Dialogs.h"
#include "shell/login/PasswordChange.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvelune {

namespace {

// A masked input of at most 50 characters; its object name matches the field named in a refusal,
// as gravarNovaSenha names "txt_nova".
QLineEdit* campoSenha(QWidget* parent, const char* nome, const QString& dica)
{
    auto* campo = new QLineEdit(parent);
    campo->setObjectName(QString::fromLatin1(nome));
    campo->setEchoMode(QLineEdit::Password);
    campo->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    campo->setMaxLength(50);
    campo->setToolTip(dica);
    return campo;
}

// The busy pointer for as long as a click runs.
struct Ocupado {
    // The busy pointer is set on construction and the default is restored on destruction, so every
    // return from the click restores it.
    Ocupado() { ponteiroAmpulheta(); }
    ~Ocupado() { ponteiroPadrao(); }
};

} // namespace

frmasenh::frmasenh(QWidget* parent) : QWidget(parent)
{
    setObjectName(janelas::frmasenh);
    setWindowTitle(QStringLiteral("Alteração de Senha"));

    lblAtual = novoRotulo(QStringLiteral("lblAtual"), QStringLiteral("Senha atual"), this);
    lblNova = novoRotulo(QStringLiteral("lblNova"), QStringLiteral("Nova senha"), this);
    lblConf = novoRotulo(QStringLiteral("lblConf"), QStringLiteral("Confirmação"), this);
    txt_atual = campoSenha(this, "txt_atual", QStringLiteral(" Digite sua senha atual "));
    txt_nova = campoSenha(this, "txt_nova", QStringLiteral(" Digite sua nova senha "));
    txt_conf = campoSenha(this, "txt_conf", QStringLiteral(" Digite novamente a sua nova senha "));
    lblAtual->setBuddy(txt_atual);
    lblNova->setBuddy(txt_nova);
    lblConf->setBuddy(txt_conf);

    btnGravar = new QPushButton(QStringLiteral("&Gravar"), this);
    btnGravar->setObjectName(QStringLiteral("btnGravar"));
    btnSair = new QPushButton(QStringLiteral("&Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));

    auto* campos = new QGridLayout;
    campos->addWidget(lblAtual, 0, 0);
    campos->addWidget(txt_atual, 0, 1);
    campos->addWidget(lblNova, 1, 0);
    campos->addWidget(txt_nova, 1, 1);
    campos->addWidget(lblConf, 2, 0);
    campos->addWidget(txt_conf, 2, 1);
    txt_atual->setMinimumWidth(200);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnGravar);
    botoes->addWidget(btnSair);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(campos);
    layout->addLayout(botoes);

    for (QLineEdit* campo : {txt_atual, txt_nova, txt_conf}) {
        selecionarTextoAoFocar(campo);
        // Enter in any of the three fields clicks Gravar.
        enterAcionaBotao(campo, btnGravar);
    }
    connect(btnGravar, &QPushButton::clicked, this, &frmasenh::btnGravar_Click);
    connect(btnSair, &QPushButton::clicked, this, &frmasenh::btnSair_Click);
}

// Form_Load waits for the first show rather than the constructor, and m_carregado keeps later
// shows from clearing the fields again.
void frmasenh::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_carregado) {
        m_carregado = true;
        Form_Load();
    }
}

void frmasenh::Form_Load()
{
    gfCentralizarTela(this);
    gfExibirMensagemStatus(QString());
    limparCampos();
}

void frmasenh::limparCampos()
{
    txt_atual->clear();
    txt_nova->clear();
    txt_conf->clear();
}

void frmasenh::btnGravar_Click()
{
    Ocupado ocupado;
    const NivelExperiencia nivel = sessao().nivelExperiencia;
    // The checks stop at the first empty field, so only that one is marked.
    if (!gfCampoInformado(txt_atual, lblAtual, nivel) || !gfCampoInformado(txt_nova, lblNova, nivel)
        || !gfCampoInformado(txt_conf, lblConf, nivel))
        return;

    const qint64 pessoaId = sessao().pessoaIdUsuario;
    const SituacaoTrocaSenha situacao =
        verificarTrocaSenha(bancoAtual(), pessoaId, txt_atual->text(), txt_nova->text(), txt_conf->text());
    // The stored password is read once: verificarTrocaSenha answers for both the current password
    // and the confirmation, and a wrong current password is reported first.
    if (situacao == SituacaoTrocaSenha::AtualNaoConfere) {
        reprovarCampo(txt_atual, lblAtual, mensagemTrocaSenha(situacao), nivel, false);
        return;
    }
    aprovarCampo(lblAtual);
    if (situacao == SituacaoTrocaSenha::ConfirmacaoNaoConfere) {
        reprovarCampo(txt_conf, lblConf, mensagemTrocaSenha(situacao), nivel, false);
        return;
    }
    aprovarCampo(lblConf);
    // The rules are checked here as well, so a refusal marks the field before the confirmation
    // dialog; gravarNovaSenha checks them again.
    if (const QString problema = problemaNovaSenha(txt_nova->text()); !problema.isEmpty()) {
        reprovarCampo(txt_nova, lblNova, problema, nivel, false);
        return;
    }
    aprovarCampo(lblNova);

    if (!confirmar(QStringLiteral("Confirma a gravação ?")))
        return;
    // A false outcome ends the click with the fields still as typed.
    if (!mostrarGravacao(gravarNovaSenha(txt_nova->text(), contextoDaSessao(PermissaoTela::Gravacao))))
        return;
    // The pointer is reset before the success message so it is not busy while the dialog waits;
    // Ocupado resets it again on return.
    ponteiroPadrao();
    dialogs().message(QStringLiteral("Gravação efetuada com êxito."), tituloUsuario(), DialogIcon::None);
    // Cleared after success so the next change starts empty, with focus on the current password.
    limparCampos();
    txt_atual->setFocus();
}

void frmasenh::btnSair_Click()
{
    close();
}

} // namespace tarvelune
