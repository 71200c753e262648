#pragma once
#include "schema/create/NewDatabase.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace tarvelune {

// "Nova Base de Dados": asks for the company name and the administrator's
// login and password (typed twice) of a database about to be created.
class frmNovaBase : public QDialog {
    Q_OBJECT
public:
    explicit frmNovaBase(QWidget* parent = nullptr);

    // The values typed, once the dialog was accepted.
    schema::NewCompany empresa() const;

    QLineEdit* txtEmpresa = nullptr;
    QLineEdit* txtUsuario = nullptr;
    QLineEdit* txtSenha = nullptr;
    QLineEdit* txtConfirmacao = nullptr;
    QPushButton* btnCriar = nullptr;
    QPushButton* btnCancelar = nullptr;

public slots:
    void btnCriar_Click();
};

} // namespace tarvelune
