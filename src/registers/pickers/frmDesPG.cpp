/*
 * Builds and runs a dialog that applies one percentage, either a discount or a signed surcharge,
 * to every item line of the transaction named in its parameters. Gravar runs the steps in this
 * order: check that the field is filled, parse it, ask for confirmation, then apply under a busy
 * pointer. Only when the save succeeds does it hand the transaction back, first through the
 * escolhido signal, then through the window registry, and then close with accept. Sair and any
 * failed step leave the transaction as it was.
 */
#include "registers/pickers/frmDesPG.h"

#include "common/checks/CheckCourse.h"
#include "common/checks/FieldChecks.h"
#include "common/messages/MostrarResultado.h"
#include "common/messages/StatusMessage.h"
#include "common/messages/UserMessages.h"
#include "common/session/Session.h"
#include "common/ui/BusyPointer.h"
#include "common/ui/FieldServices.h"
#include "common/ui/NomesJanelas.h"
#include "common/ui/WindowRegistry.h"
#include "registers/items/MontagemTela.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvelune::cadastros {

frmDesPG::frmDesPG(const ParametrosDescontoGeral& parametros, QWidget* parent)
    : QDialog(parent), m_parametros(parametros)
{
    setObjectName(janelas::frmDesPG);
    setWindowTitle(QStringLiteral("Alteração Geral s/ Itens"));
    lblPercentualDesconto =
        novoRotulo(QStringLiteral("lblPercentualDesconto"), QStringLiteral("Desconto/Acrescimo Geral (%)"), this);
    txtPercentualDesconto = novoCampo(QStringLiteral("txtPercentualDesconto"), this, {.maximo = 12, .numero = true});
    txtPercentualDesconto->setToolTip(QStringLiteral("Um acréscimo leva o sinal + (por exemplo +10)"));
    btnGravar = novoBotao(QStringLiteral("btnGravar"), QStringLiteral("&Gravar"), this);
    btnSair = novoBotao(QStringLiteral("btnSair"), QStringLiteral("&Sair"), this);
    auto* campos = new QGridLayout;
    linhaCampo(campos, 0, 0, lblPercentualDesconto, txtPercentualDesconto);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnGravar);
    botoes->addWidget(btnSair);
    auto* corpo = new QVBoxLayout(this);
    corpo->addLayout(campos);
    corpo->addLayout(botoes);
    // Enter in the percentage field presses Gravar, so typing a value and pressing Enter starts
    // the whole save path.
    enterAcionaBotao(txtPercentualDesconto, btnGravar);
    connect(btnGravar, &QPushButton::clicked, this, &frmDesPG::btnGravar_Click);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
}

void frmDesPG::btnGravar_Click()
{
    const NivelExperiencia nivel = sessao().nivelExperiencia;
    if (!gfCampoInformado(txtPercentualDesconto, lblPercentualDesconto, nivel))
        return;
    // An empty optional means the text did not parse as a percentage; the field is refused and
    // focus stays on it.
    const std::optional<PercentualGeral> p = lerPercentualGeral(txtPercentualDesconto->text());
    if (!p) {
        reprovarCampo(txtPercentualDesconto, lblPercentualDesconto,
                      QStringLiteral("O campo %1 precisa ser numérico.").arg(legendaEntreAspas(lblPercentualDesconto)),
                      nivel, true);
        return;
    }
    // Declining the confirmation leaves the dialog open with the typed value kept.
    if (!confirmar(QStringLiteral("Confirma a gravação ?")))
        return;
    Resultado feito;
    {
        // The busy pointer is scoped to this block, so it is released before mostrarGravacao shows
        // the outcome.
        Ampulheta ampulheta;
        // The item lines of a sale may be rewritten by whoever may change the sale.
        feito = aplicarPercentualGeral(m_parametros.transacao, *p, m_parametros.consumidorFinal,
                                       contextoDaSessao(PermissaoTela::Gravacao));
    }
    // On failure the dialog stays open, so the user can correct the value and try again.
    if (!mostrarGravacao(feito))
        return;
    // The choice is sent out only after a successful save, and accept comes last, once both the
    // signal and the registry have received it.
    const EscolhaDescontoGeral escolha{m_parametros.transacao};
    emit escolhido(escolha);
    WindowRegistry::devolverEscolha(this, QVariant::fromValue(escolha));
    accept();
}

} // namespace tarvelune::cadastros
