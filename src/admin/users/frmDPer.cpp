/*
 * Builds the small dialog that asks whether the group's window permissions or unit permissions are
 * to be edited. The answer is stored in m_escolha for the caller to read after exec(). Continuar
 * maps the checked radio button to Telas or Unidades and accepts; Sair records Nenhuma and
 * rejects.
 */
#include "admin/users/frmDPer.h"

#include "common/ui/NomesJanelas.h"
#include "common/ui/WindowPlacement.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tarvelune::admin {

frmDPer::frmDPer(QWidget* parent) : QDialog(parent)
{
    setObjectName(janelas::frmDPer);
    setWindowTitle(QStringLiteral("Tipo de Permissão"));
    auto* corpo = new QVBoxLayout(this);
    auto* moldura = new QGroupBox(this);
    auto* opcoes = new QVBoxLayout(moldura);
    const QString legendas[2] = {QStringLiteral("Permissão de acesso às Telas"),
                                 QStringLiteral("Permissão de acesso às Unidades Operacionais")};
    for (int i = 0; i < 2; ++i) {
        optTipo[i] = new QRadioButton(legendas[i], moldura);
        optTipo[i]->setObjectName(QStringLiteral("optTipo(%1)").arg(i));
        opcoes->addWidget(optTipo[i]);
    }
    // With the first option pre-checked, Continuar always yields a choice.
    optTipo[0]->setChecked(true);
    corpo->addWidget(moldura);

    auto* botoes = new QHBoxLayout;
    btnContinuar = new QPushButton(QStringLiteral("&Continuar"), this);
    btnContinuar->setObjectName(QStringLiteral("btnContinuar"));
    // Continuar is the default button, so Enter continues. Sair has auto-default turned off so
    // that it does not take Enter when it has focus.
    btnContinuar->setDefault(true);
    btnSair = new QPushButton(QStringLiteral("&Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    btnSair->setAutoDefault(false);
    botoes->addStretch();
    botoes->addWidget(btnContinuar);
    botoes->addWidget(btnSair);
    corpo->addLayout(botoes);
    connect(btnContinuar, &QPushButton::clicked, this, &frmDPer::btnContinuar_Click);
    connect(btnSair, &QPushButton::clicked, this, &frmDPer::btnSair_Click);
    adjustSize();
    gfCentralizarTela(this);
}

void frmDPer::btnContinuar_Click()
{
    // There are only two options, so anything other than the first means units.
    m_escolha = optTipo[0]->isChecked() ? Escolha::Telas : Escolha::Unidades;
    accept();
}

void frmDPer::btnSair_Click()
{
    // Closing the dialog any other way also leaves m_escolha at its initial Nenhuma.
    m_escolha = Escolha::Nenhuma;
    reject();
}

} // namespace tarvelune::admin
