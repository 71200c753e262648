/*
 * Asks, after a currency rate changes, whether to rewrite the item values in Reais. Continuar runs
 * the update through atualizarValoresEmReais only when the first option is checked, shows the
 * outcome and closes the dialog accepted. Sair closes it rejected.
 */
#include "registers/pricing/frmAtVal.h"

#include "common/messages/MostrarResultado.h"
#include "common/messages/StatusMessage.h"
#include "common/ui/BusyPointer.h"
#include "common/ui/NomesJanelas.h"
#include "registers/items/MontagemTela.h"
#include "registers/pricing/Cotacao.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tarvelune::cadastros {

frmAtVal::frmAtVal(const ParametrosAtualizacaoValores& parametros, QWidget* parent)
    : QDialog(parent), m_parametros(parametros)
{
    setObjectName(janelas::frmAtVal);
    setWindowTitle(QStringLiteral("Atualização de valores em Reais de Itens"));
    optAtualizar = new QRadioButton(QStringLiteral("Desejo atualizar os valores em Reais dos Itens que possuem esta "
                                                   "moeda como padrão, de acordo com o último índice"),
                                    this);
    optAtualizar->setObjectName(QStringLiteral("optAtualizar"));
    optSomenteIndice = new QRadioButton(QStringLiteral("Desejo atualizar somente o índice da moeda sem alterar os "
                                                       "valores em Reais dos Itens na base de dados"),
                                        this);
    optSomenteIndice->setObjectName(QStringLiteral("optSomenteIndice"));
    // Neither is chosen until the user chooses.
    auto* grupo = new QButtonGroup(this);
    // The ids 0 and 1 are only the group's; the slot reads each button's isChecked directly.
    grupo->addButton(optAtualizar, 0);
    grupo->addButton(optSomenteIndice, 1);
    btnContinuar = novoBotao(QStringLiteral("btnContinuar"), QStringLiteral("&Continuar"), this);
    btnSair = novoBotao(QStringLiteral("btnSair"), QStringLiteral("&Sair"), this);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnContinuar);
    botoes->addWidget(btnSair);
    auto* corpo = new QVBoxLayout(this);
    corpo->addWidget(optAtualizar);
    corpo->addWidget(optSomenteIndice);
    corpo->addSpacing(8);
    corpo->addLayout(botoes);
    // The dialog takes the layout's size and cannot be resized.
    corpo->setSizeConstraint(QLayout::SetFixedSize);
    connect(btnContinuar, &QPushButton::clicked, this, &frmAtVal::btnContinuar_Click);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
}

void frmAtVal::btnContinuar_Click()
{
    // The "only the index" option, or no option at all, leads straight to accept() with no write.
    if (optAtualizar->isChecked()) {
        Resultado feito;
        {
            // The busy pointer lives only in this block, so it is gone before the outcome is
            // shown.
            Ampulheta ampulheta;
            // The currencies window opens this only for a user who may write.
            feito = atualizarValoresEmReais(m_parametros.moeda, contextoDaSessao(PermissaoTela::Gravacao));
        }
        mostrarGravacao(feito);
    }
    // Reached on every path, a failed update included, so the caller always sees the dialog
    // accepted.
    accept();
}

} // namespace tarvelune::cadastros
