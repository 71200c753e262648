#pragma once
#include "nfe/assinatura/SenhaCertificado.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tarvelune::nfe {

// "Senha do Certificado Digital": asks the certificate's password before the
// NF-e are signed (none kept in a file beside it, none typed yet in this
// session). The password is shown as asterisks; OK (or Enter) hands it over,
// Cancelar (or Escape) gives up.
class frmSenhaCertificado : public QDialog {
    Q_OBJECT
public:
    frmSenhaCertificado(const QString& caminhoCertificado, const QString& aviso, QWidget* parent = nullptr);

    QLabel* lblExplicacao = nullptr;
    QLabel* lblAviso = nullptr;
    QLabel* lblSenha = nullptr;
    QLineEdit* txtSenha = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancelar = nullptr;

    QString senha() const;
};

// Asks in frmSenhaCertificado, over `janela`, for the certificate of `caminho`.
PedirSenha pedirSenhaNaTela(const QString& caminhoCertificado, QWidget* janela);

} // namespace tarvelune::nfe
