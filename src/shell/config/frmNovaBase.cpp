/*
 * Builds the dialog that gathers a new company's name and its administrator's login and password,
 * the password typed twice. It accepts only when schema::validarNovaEmpresa finds no problem and
 * both password fields match.
 */
#include "shell/config/frmNovaBase.h"

#include "common/ui/NomesJanelas.h"
#include "platform/ui/Dialogs.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvelune {

namespace {
const char* const kTitulo = "Nova Base de Dados";

// maximo caps how many characters can be typed; senha masks what is typed.
QLineEdit* campo(QWidget* parent, const char* nome, int maximo, bool senha)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(nome));
    edit->setMaxLength(maximo);
    if (senha)
        edit->setEchoMode(QLineEdit::Password);
    return edit;
}
} // namespace

frmNovaBase::frmNovaBase(QWidget* parent) : QDialog(parent)
{
    setObjectName(janelas::frmNovaBase);
    setWindowTitle(QString::fromUtf8(kTitulo));

    txtEmpresa = campo(this, "txtEmpresa", 100, false);
    txtUsuario = campo(this, "txtUsuario", 50, false);
    txtSenha = campo(this, "txtSenha", 128, true);
    txtConfirmacao = campo(this, "txtConfirmacao", 128, true);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Nome da Empresa"), txtEmpresa);
    form->addRow(QStringLiteral("Login do Administrador"), txtUsuario);
    form->addRow(QStringLiteral("Senha"), txtSenha);
    form->addRow(QStringLiteral("Confirmação da Senha"), txtConfirmacao);

    btnCriar = new QPushButton(QStringLiteral("&Criar"), this);
    btnCriar->setObjectName(QStringLiteral("btnCriar"));
    btnCriar->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnCriar);
    buttons->addWidget(btnCancelar);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(btnCriar, &QPushButton::clicked, this, &frmNovaBase::btnCriar_Click);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

schema::NewCompany frmNovaBase::empresa() const
{
    schema::NewCompany values;
    values.nomeEmpresa = txtEmpresa->text().trimmed();
    values.usuario = txtUsuario->text().trimmed();
    // The password is kept untrimmed, unlike the name and login, so any spaces typed in it count.
    values.senha = txtSenha->text();
    return values;
}

void frmNovaBase::btnCriar_Click()
{
    // The validator's message comes first, and the two passwords are compared only when validation
    // passed. Focus goes to the login when it is empty after a company name, or to the password
    // when it is empty after a login, and otherwise stays on the company name. Example: "ACME"
    // with no login puts the cursor in the login field.
    QString problema = schema::validarNovaEmpresa(empresa());
    QLineEdit* foco = txtEmpresa;
    if (problema.isEmpty() && txtSenha->text() != txtConfirmacao->text()) {
        problema = QStringLiteral("A confirmação não confere com a senha.");
        foco = txtConfirmacao;
    } else if (txtUsuario->text().trimmed().isEmpty() && !txtEmpresa->text().trimmed().isEmpty()) {
        foco = txtUsuario;
    } else if (txtSenha->text().isEmpty() && !txtUsuario->text().trimmed().isEmpty()) {
        foco = txtSenha;
    }
    if (!problema.isEmpty()) {
        dialogs().message(problema, QString::fromUtf8(kTitulo), DialogIcon::Information);
        foco->setFocus();
        return;
    }
    // Accepted only when no problem remains, so empresa() is read from checked values.
    accept();
}

} // namespace tarvelune
