/*
 * A window that shows the chart of accounts as a tree and lets the user pick one account. The
 * direction in ParametrosPlanoContas sets the caption and the hint when the window is built. The
 * tree is then loaded once from the current database and unit, and fully expanded. Each item keeps
 * its node key in Qt::UserRole. A double click turns that key into an account identifier through
 * contaDoNo and hands it back through WindowRegistry before closing. Sair, Escape and double
 * clicks on group or sub-group nodes hand nothing back.
 */
#include "registers/accounts/frmPPlan.h"

#include "common/lookups/UnitList.h"
#include "common/ui/Botao.h"
#include "common/sql/Statements.h"
#include "common/ui/NomesJanelas.h"
#include "common/ui/WindowPlacement.h"
#include "common/ui/WindowRegistry.h"
#include "registers/accounts/ArvorePlanoContas.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tarvelune::cadastros {

namespace {

// Mirrors the node tree recursively. Top-level nodes go straight into the tree widget when pai is
// null, and deeper ones under their parent item. The node key is stored under Qt::UserRole for
// trvPlano_DblClick to read.
void adicionarNos(QTreeWidgetItem* pai, QTreeWidget* arvore, const QList<NoPlanoContas>& nos)
{
    for (const NoPlanoContas& no : nos) {
        auto* item = pai ? new QTreeWidgetItem(pai) : new QTreeWidgetItem(arvore);
        item->setText(0, no.texto);
        item->setData(0, Qt::UserRole, no.chave);
        adicionarNos(item, arvore, no.filhos);
    }
}

} // namespace

frmPPlan::frmPPlan(const ParametrosPlanoContas& parametros, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(janelas::frmPPlan);
    const qint64 senso = parametros.senso;
    setWindowTitle(tituloPara(senso));

    lblDica = new QLabel(dicaPara(senso), this);
    lblDica->setObjectName(QStringLiteral("lblDica"));
    trvPlano = new QTreeWidget(this);
    trvPlano->setObjectName(QStringLiteral("trvPlano"));
    trvPlano->setHeaderHidden(true);
    trvPlano->setToolTip(QStringLiteral("Clique 2 vezes sobre a conta para selecioná-la."));
    trvPlano->setMinimumSize(420, 360);
    btnSair = novoBotao(QStringLiteral("btnSair"), QStringLiteral("&Sair"), this);
    connect(btnSair, &QPushButton::clicked, this, &QWidget::close);
    auto* corpo = new QVBoxLayout(this);
    corpo->addWidget(lblDica);
    corpo->addWidget(trvPlano);
    corpo->addLayout(linhaDeBotoes({btnSair}));

    // The chart is read only here. Accounts added while the window is open will not appear until
    // it is opened again.
    adicionarNos(nullptr, trvPlano, lerPlanoContas(bancoAtual(), unidadeOperacionalAtual()));
    trvPlano->expandAll();
    connect(trvPlano, &QTreeWidget::itemDoubleClicked, this, &frmPPlan::trvPlano_DblClick);
}

// Directions 1, 2 and 3 have their own captions. Any other value, including the default 0, gets
// the general caption.
QString frmPPlan::tituloPara(qint64 senso)
{
    switch (senso) {
    case 1:
        return QStringLiteral("Plano de Contas Financeiro - Natureza de Operação - Despesas");
    case 2:
        return QStringLiteral("Plano de Contas Financeiro - Natureza de Operação - Receitas");
    case 3:
        return QStringLiteral("Plano de Contas Financeiro - Natureza de Operação - Fiscal/Não Financeiros");
    default:
        return QStringLiteral("Plano de contas Financeiro");
    }
}

// Uses the same mapping as tituloPara. Any value other than 1 to 3 only explains the double click.
QString frmPPlan::dicaPara(qint64 senso)
{
    switch (senso) {
    case 1:
        return QStringLiteral("Selecione apenas contas de DESPESAS. (clique 2 vezes sobre a conta)");
    case 2:
        return QStringLiteral("Selecione apenas contas de RECEITAS. (clique 2 vezes sobre a conta)");
    case 3:
        return QStringLiteral("Selecione apenas contas FISCAIS/NÃO FINANCEIROS. (clique 2 vezes sobre a conta)");
    default:
        return QStringLiteral("Clique 2 vezes sobre a conta para selecioná-la.");
    }
}

void frmPPlan::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Centres only on the first show, so hiding and showing the window again leaves it where the
    // user put it.
    if (!m_posicionada) {
        m_posicionada = true;
        gfCentralizarTela(this);
    }
}

void frmPPlan::keyPressEvent(QKeyEvent* event)
{
    // Escape closes the window and chooses nothing, as Sair does.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    // Every key but Escape keeps its usual tree and widget handling.
    QWidget::keyPressEvent(event);
}

void frmPPlan::trvPlano_DblClick(QTreeWidgetItem* item)
{
    if (!item)
        return;
    // The key put there by adicionarNos. Group and sub-group nodes give no value, and the window
    // stays open.
    const std::optional<qint64> conta = contaDoNo(item->data(0, Qt::UserRole).toString());
    if (!conta)
        return;
    // The identifier is handed back as a qint64 before the window closes.
    WindowRegistry::devolverEscolha(this, QVariant::fromValue(*conta));
    close();
}

} // namespace tarvelune::cadastros
