#include "receivables/JanelaRecebiveis.h"

#include "common/messages/UserMessages.h"
#include "common/ui/WindowPlacement.h"
#include "receivables/ControlesRecebiveis.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPushButton>

namespace tarvelune::recebiveis {

JanelaRecebiveis::JanelaRecebiveis(const QString& nome, const QString& titulo, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(nome);
    setWindowTitle(titulo);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    m_alteracoes.perguntarAoFechar(this);
}

void JanelaRecebiveis::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_posicionada) {
        m_posicionada = true;
        gfCentralizarTela(qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this);
    }
}

void JanelaRecebiveis::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        btnSair->click();
        return;
    }
    QWidget::keyPressEvent(event);
}


QHBoxLayout* JanelaRecebiveis::montarBotoes()
{
    const BotoesCadastro botoes = novosBotoesCadastro(this);
    btnGravar = botoes.gravar;
    btnExcluir = botoes.excluir;
    btnLimpar = botoes.limpar;
    btnSair = botoes.sair;
    connect(btnGravar, &QPushButton::clicked, this, &JanelaRecebiveis::btnGravar_Click);
    connect(btnExcluir, &QPushButton::clicked, this, &JanelaRecebiveis::btnExcluir_Click);
    connect(btnLimpar, &QPushButton::clicked, this, &JanelaRecebiveis::btnLimpar_Click);
    return botoes.linha;
}

void JanelaRecebiveis::btnLimpar_Click()
{
    limpar();
    cmbDescricao->setFocus();
}

void JanelaRecebiveis::mostrarNoCampo(const Resultado& resultado, const QHash<QString, CampoNaTela>& campos)
{
    const CampoNaTela campo = campos.value(resultado.campo);
    mostrarGravacao(resultado, campo.campo, campo.rotulo);
}

void JanelaRecebiveis::gravarConfirmado(const std::function<Resultado()>& gravar,
                                        const QHash<QString, CampoNaTela>& campos)
{
    if (!confirmar(QStringLiteral("Confirma a gravação ?")))
        return;
    const Resultado r = gravar();
    if (!r.ok()) {
        mostrarNoCampo(r, campos);
        return;
    }
    mostrarGravacao(r);
    limpar();
    cmbDescricao->setFocus();
}

void JanelaRecebiveis::excluirConfirmado(qint64 id, const std::function<Resultado()>& excluir)
{
    if (id == 0 || !confirmar(QStringLiteral("Confirma a exclusão ?")))
        return;
    if (!mostrarGravacao(excluir(), nullptr, nullptr, true))
        return;
    limpar();
    cmbDescricao->setFocus();
}

} // namespace tarvelune::recebiveis
