/*
 * Shared record-editing window. The constructor sets its frame and, when asked, ties the close
 * question to temAlteracoes(). montarBotoes builds the button row, with Gravar and Excluir in
 * their own writing group. A permission property, read from the window or from any ancestor,
 * decides read-only mode; it is applied again on every show and on every change of that property.
 * Only the first show centres the window and calls aoMostrarPrimeiraVez.
 */
#include "common/ui/JanelaRegistro.h"

#include "common/access/AccessControl.h"
#include "common/ui/Botao.h"
#include "common/ui/FecharJanela.h"
#include "common/ui/GrupoGravacao.h"
#include "common/ui/WindowPlacement.h"

#include <QDynamicPropertyChangeEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPushButton>

namespace tarvelune {

JanelaRegistro::JanelaRegistro(const QString& nome, const QString& titulo, Opcoes opcoes, QWidget* parent)
    : QWidget(parent)
    , m_opcoes(opcoes)
{
    setObjectName(nome);
    setWindowTitle(titulo);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    // The lambda runs at close time, not now, so it calls the subclass's temAlteracoes() and not
    // the base version.
    if (opcoes.testFlag(Opcao::PerguntarAoFechar))
        perguntarAoFechar(this, [this] { return temAlteracoes(); });
}

int JanelaRegistro::permissao() const
{
    return permissaoDe(this);
}

bool JanelaRegistro::temAlteracoes() const
{
    return m_alteracoes.temAlteracoes();
}

void JanelaRegistro::btnSair_Click()
{
    fecharJanela(this);
}

QHBoxLayout* JanelaRegistro::montarBotoes(QWidget* pai)
{
    // Only Gravar and Excluir go into the writing group, so aplicarSomenteLeitura disables them
    // while Limpar and Sair stay usable.
    QWidget* gravacao = novoGrupoGravacao(pai);
    btnGravar = novoBotao(QStringLiteral("btnGravar"), QStringLiteral("&Gravar"), gravacao);
    btnExcluir = novoBotao(QStringLiteral("btnExcluir"), QStringLiteral("&Excluir"), gravacao);
    gravacao->layout()->addWidget(btnGravar);
    gravacao->layout()->addWidget(btnExcluir);
    btnLimpar = novoBotao(QStringLiteral("btnLimpar"), QStringLiteral("&Limpar"), pai);
    btnSair = novoBotao(QStringLiteral("btnSair"), QStringLiteral("&Sair"), pai);
    auto* linha = new QHBoxLayout;
    // The stretch comes first, so the four buttons sit at the right edge of the row; the layout
    // has no parent until the caller adds it.
    linha->addStretch();
    linha->addWidget(gravacao);
    linha->addWidget(btnLimpar);
    linha->addWidget(btnSair);
    connect(btnGravar, &QPushButton::clicked, this, &JanelaRegistro::btnGravar_Click);
    connect(btnExcluir, &QPushButton::clicked, this, &JanelaRegistro::btnExcluir_Click);
    connect(btnLimpar, &QPushButton::clicked, this, &JanelaRegistro::btnLimpar_Click);
    connect(btnSair, &QPushButton::clicked, this, &JanelaRegistro::btnSair_Click);
    return linha;
}

bool JanelaRegistro::somenteLeitura() const
{
    // Before the check has run (or for a window that is not checked) nothing
    // is known yet: the buttons stay as they are and the writers refuse.
    for (const QWidget* w = this; w; w = w->parentWidget())
        if (w->property(kPropriedadePermissao).isValid())
            return permissao() == 0;
    return false;
}

void JanelaRegistro::aplicarPermissao()
{
    aplicarSomenteLeitura(this, somenteLeitura());
}

bool JanelaRegistro::event(QEvent* event)
{
    // The check sets the group's permission each time the window becomes active.
    if (event->type() == QEvent::DynamicPropertyChange
        && static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == kPropriedadePermissao)
        aplicarPermissao();
    return QWidget::event(event);
}

void JanelaRegistro::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // This runs on every show, not just the first, so a window hidden and shown again picks up a
    // permission that changed meanwhile.
    aplicarPermissao();
    // m_mostrada keeps centring and aoMostrarPrimeiraVez to the first show only.
    if (m_mostrada)
        return;
    m_mostrada = true;
    if (m_opcoes.testFlag(Opcao::Centralizar))
        gfCentralizarTela(qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this);
    aoMostrarPrimeiraVez();
}

void JanelaRegistro::keyPressEvent(QKeyEvent* event)
{
    // Escape goes through btnSair_Click, so it asks the same unsaved-changes question as Sair.
    // Without the option, Escape goes to QWidget like any other key.
    if (m_opcoes.testFlag(Opcao::EscapeSai) && event->key() == Qt::Key_Escape) {
        btnSair_Click();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace tarvelune
