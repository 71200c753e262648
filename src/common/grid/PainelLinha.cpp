/*
 * Builds the panel that edits one grid row. It has a two-column grid of labelled fields above a
 * row of right-aligned buttons, and each button's click is relayed as one of the panel's signals.
 * Fields are added after construction with adicionarCampo. definirEditando enables Excluir only
 * while the panel is told it is editing.
 */
#include "common/grid/PainelLinha.h"

#include "common/ui/Botao.h"
#include "common/ui/FieldServices.h"
#include "common/ui/GrupoGravacao.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvelune {

PainelLinha::PainelLinha(const QString& sufixo, QWidget* parent, bool comSair)
    : QWidget(parent)
{
    // The names follow the suffix: "Indice" gives panIndice, btnGravarIndice, btnExcluirIndice and
    // so on.
    setObjectName(QStringLiteral("pan") + sufixo);
    m_campos = new QGridLayout;
    // The field column takes the spare width, while labels keep their own width.
    m_campos->setColumnStretch(1, 1);
    // A window the group may only read disables the writing pair.
    QWidget* gravacao = novoGrupoGravacao(this);
    btnGravar = novoBotao(QStringLiteral("btnGravar") + sufixo, QStringLiteral("&Gravar"), gravacao);
    btnExcluir = novoBotao(QStringLiteral("btnExcluir") + sufixo, QStringLiteral("&Excluir"), gravacao);
    gravacao->layout()->addWidget(btnGravar);
    gravacao->layout()->addWidget(btnExcluir);
    btnLimpar = novoBotao(QStringLiteral("btnLimpar") + sufixo, QStringLiteral("&Limpar"), this);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(gravacao);
    botoes->addWidget(btnLimpar);
    if (comSair) {
        btnSair = novoBotao(QStringLiteral("btnSair") + sufixo, QStringLiteral("&Sair"), this);
        botoes->addWidget(btnSair);
        connect(btnSair, &QPushButton::clicked, this, &PainelLinha::sair);
    }
    auto* corpo = new QVBoxLayout(this);
    corpo->setContentsMargins(0, 0, 0, 0);
    corpo->addLayout(m_campos);
    corpo->addLayout(botoes);

    connect(btnGravar, &QPushButton::clicked, this, &PainelLinha::gravar);
    connect(btnExcluir, &QPushButton::clicked, this, &PainelLinha::excluir);
    connect(btnLimpar, &QPushButton::clicked, this, &PainelLinha::limpar);
    // Starts with Excluir disabled, since no row is being edited yet.
    definirEditando(false);
}

void PainelLinha::adicionarCampo(QLabel* rotulo, QWidget* campo)
{
    const int linha = m_campos->rowCount();
    rotulo->setParent(this);
    campo->setParent(this);
    // The label's mnemonic moves the focus to its field.
    rotulo->setBuddy(campo);
    m_campos->addWidget(rotulo, linha, 0);
    m_campos->addWidget(campo, linha, 1);
    // Lists keep Enter for choosing their entry.
    if (qobject_cast<QLineEdit*>(campo)) {
        selecionarTextoAoFocar(campo);
        enterAcionaBotao(campo, btnGravar);
    }
}

void PainelLinha::definirEditando(bool editando)
{
    btnExcluir->setEnabled(editando);
}

} // namespace tarvelune
