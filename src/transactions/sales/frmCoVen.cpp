/*
 * Lets the user pick one transaction of the window's kind from a list. The constructor builds a
 * date range, a class choice (client, salesman or carrier) with a person list filtered by that
 * class, and a read-only grid, then runs a first search straight away. Pesquisar checks both
 * dates, builds a FiltroTransacoes from the kind, period, class and person, and fills the grid.
 * Requisitar stores the id of the current grid row and accepts the dialog, so the caller reads
 * escolhida() only after an accepted exec. Limpar empties the filters and the grid but does not
 * search again.
 */
#include "transactions/sales/frmCoVen.h"

#include "common/checks/FieldChecks.h"
#include "common/grid/GradeLinhas.h"
#include "common/grid/ModeloGrade.h"
#include "common/lookups/GeneralLists.h"
#include "common/lookups/ListFill.h"
#include "common/messages/MostrarResultado.h"
#include "common/session/Session.h"
#include "common/ui/Botao.h"
#include "common/ui/FieldServices.h"
#include "common/ui/Formulario.h"
#include "common/ui/NomesJanelas.h"
#include "common/ui/MaskedFields.h"
#include "registers/items/MontagemTela.h"
#include "registers/pattern/ListaPesquisa.h"
#include "transactions/sales/ControlesVenda.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tarvelune::transacoes {

using cadastros::ListaPesquisa;

frmCoVen::frmCoVen(TipoTransacao tipo, QWidget* parent) : QDialog(parent), m_tipo(tipo)
{
    setObjectName(janelas::frmCoVen);
    setWindowTitle(QStringLiteral("Histórico de Transações"));
    lblDataInicial = novoRotulo(QStringLiteral("lblDataInicial"), QStringLiteral("Período de"), this);
    txtDataInicial = novoCampoData(QStringLiteral("txtDataInicial"), this, 120);
    lblDataFinal = novoRotulo(QStringLiteral("lblDataFinal"), QStringLiteral("até"), this);
    txtDataFinal = novoCampoData(QStringLiteral("txtDataFinal"), this, 120);
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(lblDataInicial);
    periodo->addWidget(txtDataInicial);
    periodo->addWidget(lblDataFinal);
    periodo->addWidget(txtDataFinal);
    periodo->addStretch();

    auto* fraPessoa = new QGroupBox(QStringLiteral("Classificação"), this);
    fraPessoa->setObjectName(QStringLiteral("fraPessoa"));
    optCliente = new QRadioButton(QStringLiteral("Cliente"), fraPessoa);
    optCliente->setObjectName(QStringLiteral("optCliente"));
    optVendedor = new QRadioButton(QStringLiteral("Vendedor"), fraPessoa);
    optVendedor->setObjectName(QStringLiteral("optVendedor"));
    optTransportador = new QRadioButton(QStringLiteral("Transportadora"), fraPessoa);
    optTransportador->setObjectName(QStringLiteral("optTransportador"));
    optCliente->setChecked(true);
    cmbPessoa = cadastros::novaLista(QStringLiteral("cmbPessoa"), fraPessoa, true);
    auto* pessoa = new QHBoxLayout(fraPessoa);
    pessoa->addWidget(optCliente);
    pessoa->addWidget(optVendedor);
    pessoa->addWidget(optTransportador);
    pessoa->addWidget(cmbPessoa, 1);

    // The first column holds the transaction id and is hidden; Requisitar reads the id from it.
    m_transacoes = new ModeloGrade<TransacaoListada>(
        {
            coluna(QString(), &TransacaoListada::id).escondida(),
            coluna(QStringLiteral("Data"), &TransacaoListada::data).comLargura(85),
            coluna(QStringLiteral("Cliente"), &TransacaoListada::cliente).comLargura(220),
            coluna(QStringLiteral("Vendedor"), &TransacaoListada::vendedor).comLargura(160),
            coluna(QStringLiteral("Número NF"), &TransacaoListada::numeroNota).comLargura(95),
            coluna(QStringLiteral("Condição"), &TransacaoListada::condicao).comLargura(130),
            coluna(QStringLiteral("Valor Total"), &TransacaoListada::total),
        },
        this);
    // Read-only, so the grid is only for choosing a row.
    m_transacoes->definirSomenteLeitura(true);
    grdVenda = novaGradeLinhas(QStringLiteral("grdVenda"), m_transacoes, this);

    btnPesquisar = novoBotao(QStringLiteral("btnPesquisar"), QStringLiteral("&Pesquisar"), this);
    btnRequisitar = novoBotao(QStringLiteral("btnRequisitar"), QStringLiteral("&Requisitar"), this);
    btnLimpar = novoBotao(QStringLiteral("btnLimpar"), QStringLiteral("&Limpar"), this);
    btnSair = novoBotao(QStringLiteral("btnSair"), QStringLiteral("&Sair"), this);
    auto* botoes = linhaDeBotoes({btnPesquisar, btnRequisitar, btnLimpar, btnSair});
    auto* corpo = new QVBoxLayout(this);
    corpo->addLayout(periodo);
    corpo->addWidget(fraPessoa);
    corpo->addWidget(grdVenda, 1);
    corpo->addLayout(botoes);
    resize(820, 420);

    auto* opcoes = new QButtonGroup(this);
    for (QRadioButton* o : {optCliente, optVendedor, optTransportador})
        opcoes->addButton(o);
    // Switching class empties the person list, because the person chosen there belongs to the
    // class that was selected before.
    connect(opcoes, &QButtonGroup::buttonClicked, this, [this] { esvaziarLista(cmbPessoa); });
    // The list is refilled each time it opens, with people of the class selected at that moment,
    // so the entries always match the radio buttons.
    connect(cmbPessoa, &ListaPesquisa::abrindo, this, [this] {
        const QString classes = QString::number(classe());
        cmbPessoa->substituirEntradas([classes](QComboBox* c) { gfMontarComboPessoa(c, nullptr, classes, true, false); });
    });
    // Enter in either date field runs the search.
    enterAcionaBotao(txtDataInicial, btnPesquisar);
    enterAcionaBotao(txtDataFinal, btnPesquisar);
    connect(btnPesquisar, &QPushButton::clicked, this, &frmCoVen::btnPesquisar_Click);
    connect(btnRequisitar, &QPushButton::clicked, this, &frmCoVen::btnRequisitar_Click);
    connect(btnLimpar, &QPushButton::clicked, this, &frmCoVen::btnLimpar_Click);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    // A double click first makes the clicked row current, because btnRequisitar_Click takes the
    // grid's current row and not the index of the click.
    connect(grdVenda, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& indice) {
        grdVenda->selecionarLinha(indice.row());
        btnRequisitar_Click();
    });
    // An initial search runs as the dialog opens, with whatever the fields hold at that point.
    btnPesquisar_Click();
}

int frmCoVen::classe() const
{
    // Maps the radio buttons to the class code used in the filter and in the person lookup:
    // Vendedor gives 2, Transportadora gives 6, and anything else, Cliente included, gives 1.
    return optVendedor->isChecked() ? 2 : (optTransportador->isChecked() ? 6 : 1);
}

void frmCoVen::btnPesquisar_Click()
{
    const NivelExperiencia nivel = sessao().nivelExperiencia;
    // The search stops at the first invalid date, so no query runs; each check is given its own
    // label and the session's experience level.
    if (!gfDataValida(txtDataInicial, lblDataInicial, nivel) || !gfDataValida(txtDataFinal, lblDataFinal, nivel))
        return;
    FiltroTransacoes f;
    f.tipo = m_tipo;
    // An empty date field becomes a null QDate in the filter.
    f.inicio = txtDataInicial->data().value_or(QDate());
    f.fim = txtDataFinal->data().value_or(QDate());
    f.classe = classe();
    f.pessoa = idDaLista(cmbPessoa);
    // The read runs with a Leitura permission context; if it fails, the result is shown and the
    // grid keeps its previous rows.
    const Lido<QList<TransacaoListada>> lista = pesquisarTransacoes(contextoDaSessao(PermissaoTela::Leitura), f);
    if (!lista) {
        mostrarResultado(lista.resultado());
        return;
    }
    m_transacoes->definirLinhas(*lista);
}

void frmCoVen::btnRequisitar_Click()
{
    const int linha = grdVenda->linhaAtual();
    // With no current row, or a row outside the model, nothing is chosen and the dialog stays
    // open.
    if (linha < 0 || linha >= m_transacoes->rowCount())
        return;
    // Takes the id from the hidden first column of that row; escolhida() returns it once the
    // dialog closes.
    m_escolhida = m_transacoes->linha(linha).id;
    accept();
}

void frmCoVen::btnLimpar_Click()
{
    // Clearing puts back empty dates, the Cliente class and an empty person list, and empties the
    // grid without running a search.
    txtDataInicial->definirData(QDate());
    txtDataFinal->definirData(QDate());
    optCliente->setChecked(true);
    esvaziarLista(cmbPessoa);
    m_transacoes->limpar();
    txtDataInicial->setFocus();
}

} // namespace tarvelune::transacoes
