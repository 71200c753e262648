/*
 * Lists the orders of one direction and kind, for a period and optionally one party, and hands the
 * order the user picks back to the caller. The constructor builds the filters, the read-only grid
 * and the connections, then runs Limpar and Pesquisar so the window opens already listing the
 * default period. Each search replaces m_linhas, the window's own copy of the listing. Sorting
 * reorders that copy and pushes it back into the model, so grid rows and m_linhas stay in the same
 * order. Requisitar reads the current row's order number into m_escolhido and closes the dialog as
 * accepted.
 */
#include "transactions/orders/frmCoOrc.h"

#include "common/checks/FieldChecks.h"
#include "common/grid/GradeLinhas.h"
#include "common/grid/ModeloGrade.h"
#include "common/lookups/CodeLookups.h"
#include "common/lookups/GeneralLists.h"
#include "common/lookups/ListFill.h"
#include "common/messages/MostrarResultado.h"
#include "common/session/Session.h"
#include "common/ui/Botao.h"
#include "common/ui/FieldServices.h"
#include "common/ui/Formulario.h"
#include "common/ui/MaskedFields.h"
#include "common/ui/WindowPlacement.h"
#include "registers/items/MontagemTela.h"
#include "registers/pattern/ListaPesquisa.h"
#include "transactions/sales/ControlesVenda.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tarvelune::transacoes {

using cadastros::ListaPesquisa;

// Only the three service and sale kinds get a suffix; OutraSaida falls through with an empty one,
// so its caption is just "Histórico de Pedidos".
QString legendaHistoricoPedidos(TipoTransacao tipo)
{
    QString sufixo;
    switch (tipo) {
    case TipoTransacao::Venda:
        sufixo = QStringLiteral(" de Venda");
        break;
    case TipoTransacao::Prestacao:
        sufixo = QStringLiteral(" de Prestação de Serviços");
        break;
    case TipoTransacao::VendaPrestacao:
        sufixo = QStringLiteral(" de Venda / Prestação de Serviços");
        break;
    case TipoTransacao::OutraSaida:
        break;
    }
    return QStringLiteral("Histórico de Pedidos") + sufixo;
}

frmCoOrc::frmCoOrc(qint64 senso, TipoTransacao tipo, QWidget* parent) : QDialog(parent), m_senso(senso), m_tipo(tipo)
{
    setObjectName(QStringLiteral("frmCoOrc"));
    setWindowTitle(legendaHistoricoPedidos(tipo));

    lblTipo = novoRotulo(QStringLiteral("lblTipo"), QStringLiteral("Classificação"), this);
    cmbTipo = cadastros::novaLista(QStringLiteral("cmbTipo"), this);
    lblTipo->setBuddy(cmbTipo);
    lblPessoa = novoRotulo(QStringLiteral("lblPessoa"), QStringLiteral("Cliente"), this);
    txtCpfCnpj = novoCampo(QStringLiteral("txtCpfCnpj"), this, {.maximo = 18, .larguraMaxima = 140});
    cmbPessoa = cadastros::novaLista(QStringLiteral("cmbPessoa"), this, true);
    lblPessoa->setBuddy(cmbPessoa);
    lblDataInicial = novoRotulo(QStringLiteral("lblDataInicial"), QStringLiteral("Período de"), this);
    txtDataInicial = novoCampoData(QStringLiteral("txtDataInicial"), this, 120);
    lblDataFinal = novoRotulo(QStringLiteral("lblDataFinal"), QStringLiteral("até"), this);
    txtDataFinal = novoCampoData(QStringLiteral("txtDataFinal"), this, 120);

    auto* filtros = new QHBoxLayout;
    filtros->addWidget(lblTipo);
    filtros->addWidget(cmbTipo);
    filtros->addSpacing(12);
    filtros->addWidget(lblPessoa);
    filtros->addWidget(txtCpfCnpj);
    filtros->addWidget(cmbPessoa, 1);
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(lblDataInicial);
    periodo->addWidget(txtDataInicial);
    periodo->addWidget(lblDataFinal);
    periodo->addWidget(txtDataFinal);
    periodo->addStretch();

    m_pedidos = new ModeloGrade<PedidoListado>(
        {
            coluna(QStringLiteral("Número"), &PedidoListado::numero).comLargura(75),
            coluna(QStringLiteral("Data"), &PedidoListado::data).comLargura(85),
            coluna(QStringLiteral("Cliente"), &PedidoListado::cliente).comLargura(230),
            coluna(QStringLiteral("Vendedor"), &PedidoListado::vendedor).comLargura(160),
            coluna(QStringLiteral("Condição"), &PedidoListado::condicao).comLargura(130),
            coluna(QStringLiteral("Valor Total"), &PedidoListado::total),
        },
        this);
    m_pedidos->definirSomenteLeitura(true);
    grdPedido = novaGradeLinhas(QStringLiteral("grdPedido"), m_pedidos, this);

    btnPesquisar = novoBotao(QStringLiteral("btnPesquisar"), QStringLiteral("&Pesquisar"), this);
    btnRequisitar = novoBotao(QStringLiteral("btnRequisitar"), QStringLiteral("&Requisitar"), this);
    btnLimpar = novoBotao(QStringLiteral("btnLimpar"), QStringLiteral("&Limpar"), this);
    btnSair = novoBotao(QStringLiteral("btnSair"), QStringLiteral("&Sair"), this);
    auto* botoes = linhaDeBotoes({btnPesquisar, btnRequisitar, btnLimpar, btnSair});
    auto* corpo = new QVBoxLayout(this);
    corpo->addLayout(filtros);
    corpo->addLayout(periodo);
    corpo->addWidget(grdPedido, 1);
    corpo->addLayout(botoes);
    resize(860, 440);

    // The class list is filled from the ClassePessoa table. Its chosen entry both scopes the party
    // list and decides whether the party filter applies at all.
    gfMontarComboFixaPesquisa(cmbTipo, lblTipo, QStringLiteral("ClassePessoa"), QStringLiteral("ClassePessoaID"),
                              QStringLiteral("Descricao"), false);
    connect(cmbTipo, qOverload<int>(&QComboBox::activated), this, [this] { classeEscolhida(); });
    // The party list is rebuilt each time it opens, from the class chosen at that moment, so a
    // class change never leaves stale parties behind.
    connect(cmbPessoa, &ListaPesquisa::abrindo, this, [this] {
        const QString classe = QString::number(idDaLista(cmbTipo));
        cmbPessoa->substituirEntradas([classe](QComboBox* c) { gfMontarComboPessoa(c, nullptr, classe, true, false); });
    });
    // Enter with a blank CPF/CNPJ does nothing; otherwise the lookup runs within the chosen class
    // and fills the party list from the match.
    connect(txtCpfCnpj, &QLineEdit::returnPressed, this, [this] {
        if (!txtCpfCnpj->text().trimmed().isEmpty())
            gfBuscarPessoaCPFCNPJ(txtCpfCnpj->text(), txtCpfCnpj, cmbPessoa, QString::number(idDaLista(cmbTipo)));
    });
    enterAcionaBotao(txtDataInicial, btnPesquisar);
    enterAcionaBotao(txtDataFinal, btnPesquisar);
    connect(btnPesquisar, &QPushButton::clicked, this, &frmCoOrc::btnPesquisar_Click);
    connect(btnRequisitar, &QPushButton::clicked, this, &frmCoOrc::btnRequisitar_Click);
    connect(btnLimpar, &QPushButton::clicked, this, &frmCoOrc::btnLimpar_Click);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    // The double-clicked row is made current first, because btnRequisitar_Click reads the grid's
    // current row rather than the clicked index.
    connect(grdPedido, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& indice) {
        grdPedido->selecionarLinha(indice.row());
        btnRequisitar_Click();
    });
    connect(grdPedido->horizontalHeader(), &QHeaderView::sectionClicked, this, &frmCoOrc::ordenar);
    // Limpar must run before Pesquisar here: it sets the default dates that the first search uses.
    btnLimpar_Click();
    btnPesquisar_Click();
}

// Resetting the number field and the party list keeps a party of the previous class from surviving
// into the next search.
void frmCoOrc::classeEscolhida()
{
    // The party field is named by the first word of the class.
    const QString classe = cmbTipo->currentText().trimmed();
    // For example, a class "Fornecedor Nacional" relabels the party field "Fornecedor"; no class
    // restores "Cliente".
    lblPessoa->setText(classe.isEmpty() ? QStringLiteral("Cliente") : classe.section(QLatin1Char(' '), 0, 0));
    txtCpfCnpj->clear();
    esvaziarLista(cmbPessoa);
}

// Sorts ascending only, by the clicked column's index. Column 0 compares the numeric order rather
// than its "0####" text, and every other index, including 5, compares the total. Because the sort
// is stable, rows that tie keep their previous order. For example, sorting by Cliente and then by
// Data leaves each date's orders in client order.
void frmCoOrc::ordenar(int coluna)
{
    const auto chave = [coluna](const PedidoListado& a, const PedidoListado& b) {
        switch (coluna) {
        case 0:
            return a.pedido < b.pedido;
        case 1:
            return a.data < b.data;
        case 2:
            return a.cliente.localeAwareCompare(b.cliente) < 0;
        case 3:
            return a.vendedor.localeAwareCompare(b.vendedor) < 0;
        case 4:
            return a.condicao.localeAwareCompare(b.condicao) < 0;
        default:
            return a.total < b.total;
        }
    };
    std::stable_sort(m_linhas.begin(), m_linhas.end(), chave);
    m_pedidos->definirLinhas(m_linhas);
}

void frmCoOrc::btnPesquisar_Click()
{
    const NivelExperiencia nivel = sessao().nivelExperiencia;
    // A date is only validated when it is filled; an empty field skips its check and leaves that
    // end of the period open.
    if ((!txtDataInicial->vazio() && !gfDataInformada(txtDataInicial, lblDataInicial, nivel))
        || (!txtDataFinal->vazio() && !gfDataInformada(txtDataFinal, lblDataFinal, nivel)))
        return;
    FiltroPedidos f;
    f.senso = m_senso;
    f.tipo = m_tipo;
    // An empty date field becomes a null QDate, which the filter reads as an open end.
    f.inicio = txtDataInicial->data().value_or(QDate());
    f.fim = txtDataFinal->data().value_or(QDate());
    // The party only counts when a class is chosen; with no class the filter gets 0, meaning any
    // party, even if a party list still shows an entry.
    f.pessoa = idDaLista(cmbTipo) != 0 ? idDaLista(cmbPessoa) : 0;
    const Lido<QList<PedidoListado>> lista = pesquisarPedidos(contextoDaSessao(PermissaoTela::Leitura), f);
    // On a failed read the message is shown and the previous listing stays in the grid and in
    // m_linhas.
    if (!lista) {
        mostrarResultado(lista.resultado());
        return;
    }
    m_linhas = *lista;
    m_pedidos->definirLinhas(m_linhas);
}

void frmCoOrc::btnRequisitar_Click()
{
    const int linha = grdPedido->linhaAtual();
    // With no current row, or a row past the model's end, nothing is chosen and the dialog stays
    // open.
    if (linha < 0 || linha >= m_pedidos->rowCount())
        return;
    // The model's row order matches m_linhas after any sort, so the row index picks the order that
    // is shown.
    m_escolhido = m_pedidos->linha(linha).pedido;
    accept();
}

void frmCoOrc::btnLimpar_Click()
{
    // The default period runs from fifteen days before the session's date up to it. For example, a
    // session date of the 20th gives the 5th through the 20th.
    const QDate hoje = contextoDaSessao(PermissaoTela::Leitura).data;
    txtDataInicial->definirData(hoje.addDays(-15));
    txtDataFinal->definirData(hoje);
    gfPosicionarComboFixa(cmbTipo, 1);
    // Called explicitly so the party label, number field and party list follow the repositioned
    // class list.
    classeEscolhida();
    m_linhas.clear();
    m_pedidos->limpar();
    txtDataInicial->setFocus();
}

} // namespace tarvelune::transacoes
