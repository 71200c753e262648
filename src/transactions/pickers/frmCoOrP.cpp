/*
 * Builds the production-run picker for the kind given in ParametrosOrdemProducao. The period
 * defaults to the fifteen days before the session's working date through that date. montarGrade
 * refills the grid at construction, on Enter in either date, and on Limpar. m_escolha holds the id
 * of the last row chosen and is reset to 0 on every refill, so it never refers to an older list.
 * Requisitar always emits escolhido and accepts, but passes only a positive id to WindowRegistry.
 */
#include "transactions/pickers/frmCoOrP.h"

#include "common/ui/Botao.h"
#include "common/checks/FieldChecks.h"
#include "common/grid/GradeLinhas.h"
#include "common/grid/ModeloGrade.h"
#include "common/lookups/UnitList.h"
#include "common/session/Session.h"
#include "common/sql/Statements.h"
#include "common/ui/MaskedFields.h"
#include "transactions/sales/ControlesVenda.h"
#include "common/ui/NomesJanelas.h"
#include "common/ui/WindowRegistry.h"
#include "registers/items/MontagemTela.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace tarvelune::transacoes {

using namespace tarvelune::cadastros;

frmCoOrP::frmCoOrP(const ParametrosOrdemProducao& parametros, QWidget* parent)
    : QDialog(parent), m_parametros(parametros)
{
    setObjectName(janelas::frmCoOrP);
    // tipoProducao 1 gives the control title; any other value gives the order title.
    setWindowTitle(parametros.tipoProducao == 1 ? QStringLiteral("Histórico de Controle de Produção")
                                                : QStringLiteral("Histórico de Ordem de Produção"));
    lblDataInicial = novoRotulo(QStringLiteral("lblDataInicial"), QStringLiteral("Período de"), this);
    txtDataInicial = novoCampoData(QStringLiteral("txtDataInicial"), this, 120);
    lblDataFinal = novoRotulo(QStringLiteral("lblDataFinal"), QStringLiteral("até"), this);
    txtDataFinal = novoCampoData(QStringLiteral("txtDataFinal"), this, 120);
    // Integer division gives 166. The emission and start columns use this width, and the last
    // column stretches over the rest.
    constexpr int kLarguraData = 2500 / 15;
    const Qt::Alignment esquerda = Qt::AlignLeft | Qt::AlignVCenter;
    m_ordens = new ModeloGrade<OrdemProducao>(
        {coluna(QString(), &OrdemProducao::id).escondida(),
         coluna(QStringLiteral("Data de Emissão"), &OrdemProducao::emissao).comLargura(kLarguraData).alinhada(esquerda),
         coluna(QStringLiteral("Data de Início Previsto"), &OrdemProducao::inicioPrevisto)
             .comLargura(kLarguraData)
             .alinhada(esquerda),
         coluna(QStringLiteral("Data de Término Previsto"), &OrdemProducao::terminoPrevisto).alinhada(esquerda)},
        this);
    // The rows can only be chosen, never edited in the grid.
    m_ordens->definirSomenteLeitura(true);
    grdVenda = new GradeLinhas(this);
    grdVenda->setObjectName(QStringLiteral("grdVenda"));
    grdVenda->definirModelo(m_ordens);
    grdVenda->horizontalHeader()->setStretchLastSection(true);
    // A click only chooses the row: a double click or Enter on it requests it.
    grdVenda->installEventFilter(this);
    btnRequisitar = novoBotao(QStringLiteral("btnRequisitar"), QStringLiteral("&Requisitar"), this);
    btnLimpar = novoBotao(QStringLiteral("btnLimpar"), QStringLiteral("&Limpar"), this);
    btnSair = novoBotao(QStringLiteral("btnSair"), QStringLiteral("&Sair"), this);
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(lblDataInicial);
    periodo->addWidget(txtDataInicial);
    periodo->addWidget(lblDataFinal);
    periodo->addWidget(txtDataFinal);
    periodo->addStretch();
    auto* botoes = linhaDeBotoes({btnRequisitar, btnLimpar, btnSair});
    auto* corpo = new QVBoxLayout(this);
    corpo->addLayout(periodo);
    corpo->addWidget(grdVenda, 1);
    corpo->addLayout(botoes);
    resize(560, 380);

    // Only Enter refreshes the list: a date typed and then left without Enter does not reload it.
    connect(txtDataInicial, &QLineEdit::returnPressed, this, &frmCoOrP::montarGrade);
    connect(txtDataFinal, &QLineEdit::returnPressed, this, &frmCoOrP::montarGrade);
    // linha must be a valid row of m_ordens, because this lambda indexes it without any check.
    connect(grdVenda, &GradeLinhas::linhaEscolhida, this, [this](int linha) { m_escolha = m_ordens->linha(linha).id; });
    connect(grdVenda, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& indice) {
        // The double-clicked row is recorded first, so the id handed back is that row's.
        m_escolha = m_ordens->linha(indice.row()).id;
        btnRequisitar_Click();
    });
    connect(btnRequisitar, &QPushButton::clicked, this, &frmCoOrP::btnRequisitar_Click);
    connect(btnLimpar, &QPushButton::clicked, this, &frmCoOrP::btnLimpar_Click);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    // The default dates are set before the first montarGrade, so the first list covers the default
    // period.
    datasPadrao();
    montarGrade();
}

void frmCoOrP::datasPadrao()
{
    // The dates come from the session's working date, not the system clock. A working day D gives
    // the period D−15 through D, sixteen days counting both ends.
    const QDate hoje = sessao().dataJornada;
    txtDataInicial->definirData(hoje.addDays(-15));
    txtDataFinal->definirData(hoje);
}

void frmCoOrP::montarGrade()
{
    // A date typed wrong is told in the status bar only and leaves the grid.
    for (const auto& [campo, rotulo] : {std::pair{txtDataInicial, lblDataInicial}, std::pair{txtDataFinal, lblDataFinal}})
        if (!campo->vazio() && !gfDataInformada(campo, rotulo, NivelExperiencia::Experiente))
            return;
    m_ordens->definirLinhas(
        ordensDeProducao(bancoAtual(), m_parametros, txtDataInicial->data().value_or(QDate()),
                         txtDataFinal->data().value_or(QDate()), unidadeOperacionalAtual()));
    // The old ids no longer match the rows shown, so the choice is cleared.
    m_escolha = 0;
}

void frmCoOrP::btnRequisitar_Click()
{
    // m_escolha is 0 when no row was chosen since the last refill.
    const EscolhaOrdemProducao escolha{m_escolha};
    emit escolhido(escolha);
    // Listeners of the signal see 0 as well, but the registry receives only a real run.
    if (m_escolha > 0)
        WindowRegistry::devolverEscolha(this, QVariant::fromValue(escolha));
    // The dialog closes as accepted even when nothing was chosen.
    accept();
}

void frmCoOrP::btnLimpar_Click()
{
    // Limpar restores the default period, reloads the list (which also clears the choice) and puts
    // the cursor in the initial date.
    datasPadrao();
    montarGrade();
    txtDataInicial->setFocus();
}

bool frmCoOrP::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grdVenda && event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        const int linha = grdVenda->linhaAtual();
        // Only a row shown as chosen: the view's current cell alone is not a choice.
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && linha >= 0
            && grdVenda->selectionModel()->isRowSelected(linha, {})) {
            m_escolha = m_ordens->linha(linha).id;
            btnRequisitar_Click();
            // Returning true consumes the key, so the view does not also handle this Enter.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace tarvelune::transacoes
