/*
 * Builds the modal dialog that asks for the certificate password and wraps it in a PedirSenha
 * callback. Each call of the callback opens a fresh dialog over the given window's top-level
 * widget. It yields the typed text, or nothing when the user cancels.
 */
#include "nfe/janelas/frmSenhaCertificado.h"

#include "common/checks/LabelColour.h"
#include "common/ui/Formulario.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvelune::nfe {

frmSenhaCertificado::frmSenhaCertificado(const QString& caminhoCertificado, const QString& aviso, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSenhaCertificado"));
    setWindowTitle(QStringLiteral("Senha do Certificado Digital"));
    setModal(true);

    lblExplicacao = new QLabel(
        QStringLiteral("Digite a senha do certificado digital (A1) para assinar a NF-e.\n"
                       "Ela fica na memória só até o programa ser fechado.\nArquivo: %1")
            .arg(QDir::toNativeSeparators(caminhoCertificado)),
        this);
    lblExplicacao->setObjectName(QStringLiteral("lblExplicacao"));
    lblExplicacao->setWordWrap(true);
    lblAviso = new QLabel(aviso, this);
    lblAviso->setObjectName(QStringLiteral("lblAviso"));
    lblAviso->setWordWrap(true);
    // The warning line only takes space when the caller passed a text; an empty aviso leaves just
    // the explanation and the field.
    lblAviso->setVisible(!aviso.isEmpty());
    marcarRotuloInvalido(lblAviso);

    lblSenha = novoRotulo(QStringLiteral("lblSenha"), QStringLiteral("&Senha"), this);
    txtSenha = new QLineEdit(this);
    txtSenha->setObjectName(QStringLiteral("txtSenha"));
    txtSenha->setEchoMode(QLineEdit::Password);
    txtSenha->setMinimumWidth(240);
    // As buddy of the "&Senha" label, Alt+S moves the focus to the password field.
    lblSenha->setBuddy(txtSenha);

    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    // As the default button, it accepts the dialog when Enter is pressed in the password field.
    btnOK->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));

    auto* campos = new QHBoxLayout;
    campos->addWidget(lblSenha);
    campos->addWidget(txtSenha, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnOK);
    botoes->addWidget(btnCancelar);
    auto* corpo = new QVBoxLayout(this);
    corpo->addWidget(lblExplicacao);
    corpo->addWidget(lblAviso);
    corpo->addLayout(campos);
    corpo->addLayout(botoes);
    // As tall as its texts: the wrapped warning shows or hides.
    corpo->setSizeConstraint(QLayout::SetFixedSize);
    // Keeps the explanation at least 460 pixels wide, so the file path and the warning wrap at
    // that width.
    lblExplicacao->setMinimumWidth(460);

    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    txtSenha->setFocus();
}

QString frmSenhaCertificado::senha() const { return txtSenha->text(); }

PedirSenha pedirSenhaNaTela(const QString& caminhoCertificado, QWidget* janela)
{
    // QPointer becomes null if the window is destroyed before the callback runs, so the dialog
    // then opens with no parent instead of over a deleted widget.
    QPointer<QWidget> pai(janela);
    return [caminhoCertificado, pai](const QString& aviso) -> std::optional<QString> {
        // Each call builds and runs its own dialog on the stack. The aviso is whatever the caller
        // passes for that attempt.
        frmSenhaCertificado pedido(caminhoCertificado, aviso, pai ? pai->window() : nullptr);
        if (pedido.exec() != QDialog::Accepted)
            return std::nullopt;
        return pedido.senha();
    };
}

} // namespace tarvelune::nfe
