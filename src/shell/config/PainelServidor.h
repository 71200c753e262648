#pragma once
#include "common/session/Session.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tarvelune {

// The PostgreSQL server of the configuration window: address, port, database,
// user and password, and "Testar conexão". The password is typed hidden and
// written only to the configuration file.
class PainelServidor : public QWidget {
    Q_OBJECT
public:
    explicit PainelServidor(QWidget* parent = nullptr);

    QLineEdit* txtServidor = nullptr;
    QLineEdit* txtPorta = nullptr;
    QLineEdit* txtNomeBase = nullptr;
    QLineEdit* txtUsuario = nullptr;
    QLineEdit* txtSenha = nullptr;
    QPushButton* btnTestar = nullptr;

    // Shows a configuration's server values (a POSTGRESQL one; the defaults otherwise).
    void mostrar(const ConfigValues& config);
    // The configuration the fields make.
    ConfigValues valores() const;
    // The first field that is missing or wrong, with why (information box
    // texts); nullptr when the fields make a usable configuration.
    QLineEdit* campoRecusado(QString& motivo) const;
};

} // namespace tarvelune
