/*
 * Builds the PostgreSQL server panel: five fields and a test button in a four-column grid, with
 * Enter moving from field to field. mostrar loads a configuration into the fields, and valores
 * reads them back as a POSTGRESQL configuration. campoRecusado checks the fields in the order they
 * appear before they are used. The panel keeps no state apart from its widgets, and the
 * constructor ends by calling mostrar with an empty configuration so the defaults appear.
 */
#include "shell/config/PainelServidor.h"

#include "common/ui/Botao.h"
#include "common/ui/FieldServices.h"
#include "common/ui/Formulario.h"
#include "shell/config/Connection.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tarvelune {

namespace {

// Shown whenever a configuration gives no port; 5432 is PostgreSQL's standard port.
constexpr int kPortaPadrao = 5432;
const char* const kBasePadrao = "tarvelune";

} // namespace

PainelServidor::PainelServidor(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("panServidor"));
    txtServidor = novoCampo(QStringLiteral("txtServidor"), this, {.maximo = 255});
    txtServidor->setPlaceholderText(QStringLiteral("nome ou endereço IP"));
    // At most five digits, and the validator narrows them to 1 through 65535.
    txtPorta = novoCampo(QStringLiteral("txtPorta"), this, {.maximo = 5, .numero = true, .larguraMaxima = 80});
    txtPorta->setValidator(new QIntValidator(1, 65535, txtPorta));
    txtNomeBase = novoCampo(QStringLiteral("txtNomeBase"), this, {.maximo = 63});
    txtUsuario = novoCampo(QStringLiteral("txtUsuario"), this, {.maximo = 63});
    txtSenha = novoCampo(QStringLiteral("txtSenha"), this, {.maximo = 128});
    txtSenha->setEchoMode(QLineEdit::Password);
    btnTestar = novoBotao(QStringLiteral("btnTestar"), QStringLiteral("&Testar conexão"), this);

    auto* grade = new QGridLayout(this);
    grade->setContentsMargins(0, 0, 0, 0);
    linhaCampo(grade, 0, 0, novoRotulo(QStringLiteral("lblServidor"), QStringLiteral("Servidor"), this), txtServidor);
    linhaCampo(grade, 0, 2, novoRotulo(QStringLiteral("lblPorta"), QStringLiteral("Porta"), this), txtPorta);
    linhaCampo(grade, 1, 0, novoRotulo(QStringLiteral("lblNomeBase"), QStringLiteral("Base de Dados"), this),
               txtNomeBase, 3);
    linhaCampo(grade, 2, 0, novoRotulo(QStringLiteral("lblUsuario"), QStringLiteral("Usuário"), this), txtUsuario, 3);
    linhaCampo(grade, 3, 0, novoRotulo(QStringLiteral("lblSenha"), QStringLiteral("Senha"), this), txtSenha, 3);
    auto* teste = new QHBoxLayout;
    teste->addStretch();
    teste->addWidget(btnTestar);
    // The test button's row spans all four grid columns, and the stretch pushes the button to the
    // right.
    grade->addLayout(teste, 4, 0, 1, 4);
    grade->setColumnStretch(1, 1);

    // Enter moves from field to field; from the password it tests the connection.
    for (QLineEdit* campo : {txtServidor, txtPorta, txtNomeBase, txtUsuario})
        enterMoveParaProximo(campo);
    enterAcionaBotao(txtSenha, btnTestar);

    // An empty configuration is not POSTGRESQL, so this shows an empty server, port 5432 and
    // database "tarvelune".
    mostrar({});
}

void PainelServidor::mostrar(const ConfigValues& config)
{
    QString host;
    int porta = -1;
    // Only a POSTGRESQL configuration fills host, user and password. For any other type the user
    // and password fields keep whatever they held.
    if (config.tipoAcesso == u"POSTGRESQL") {
        splitHostPort(config.servidor.trimmed(), host, porta);
        txtUsuario->setText(config.usuario);
        txtSenha->setText(config.senha);
    }
    // A host given without a port leaves -1 and shows 5432. "db.local:6543" shows host db.local
    // and port 6543.
    if (porta <= 0)
        porta = kPortaPadrao;
    txtServidor->setText(host);
    txtPorta->setText(QString::number(porta));
    txtNomeBase->setText(config.tipoAcesso == u"POSTGRESQL" && !config.nomeBase.trimmed().isEmpty()
                             ? config.nomeBase.trimmed()
                             : QString::fromLatin1(kBasePadrao));
}

ConfigValues PainelServidor::valores() const
{
    ConfigValues config;
    config.tipoAcesso = QStringLiteral("POSTGRESQL");
    const QString porta = txtPorta->text().trimmed();
    // The port is appended only when one was typed, so "db" and "5433" make "db:5433". The
    // password alone is not trimmed, so its spaces count.
    config.servidor = txtServidor->text().trimmed() + (porta.isEmpty() ? QString() : u':' + porta);
    config.nomeBase = txtNomeBase->text().trimmed();
    config.usuario = txtUsuario->text().trimmed();
    config.senha = txtSenha->text();
    return config;
}

QLineEdit* PainelServidor::campoRecusado(QString& motivo) const
{
    // The checks follow the fields' order, and the password may be empty. An empty port passes
    // here; valores then writes the host alone, which mostrar later shows as 5432.
    if (txtServidor->text().trimmed().isEmpty()) {
        motivo = QStringLiteral("Informe o servidor de base de dados.");
        return txtServidor;
    }
    // hasAcceptableInput applies the 1..65535 validator, so "0" or "70000" is refused.
    if (!txtPorta->text().trimmed().isEmpty() && !txtPorta->hasAcceptableInput()) {
        motivo = QStringLiteral("A porta deve ser um número de 1 a 65535.");
        return txtPorta;
    }
    if (txtNomeBase->text().trimmed().isEmpty()) {
        motivo = QStringLiteral("Informe o nome da base de dados.");
        return txtNomeBase;
    }
    if (txtUsuario->text().trimmed().isEmpty()) {
        motivo = QStringLiteral("Informe o usuário do servidor.");
        return txtUsuario;
    }
    return nullptr;
}

} // namespace tarvelune
