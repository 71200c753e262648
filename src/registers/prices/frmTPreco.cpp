/*
 * Edits the prices of one price table: a search list names the table and two PaginaPreco pages,
 * products and services, show and edit its prices. The chosen table's key is the list's tag, and
 * each change of it (choosing, typing over the name, returning from the group or copy window)
 * rebuilds both grids through montarGrades. The pages only ask for actions: their save, delete,
 * clear and exit signals reach gravar, excluir, limpar and the window close, which check the
 * fields, call the price rules and refresh the page that asked.
 */
#include "registers/prices/frmTPreco.h"

#include "common/access/AccessControl.h"
#include "common/checks/CheckCourse.h"
#include "common/checks/FieldChecks.h"
#include "common/lookups/GeneralLists.h"
#include "common/messages/MostrarResultado.h"
#include "common/messages/StatusMessage.h"
#include "common/messages/UserMessages.h"
#include "common/session/Session.h"
#include "common/sql/NullValues.h"
#include "common/sql/Statements.h"
#include "common/ui/BusyPointer.h"
#include "common/ui/FieldValues.h"
#include "common/ui/NomesJanelas.h"
#include "common/ui/WindowPlacement.h"
#include "common/ui/WindowRegistry.h"
#include "registers/pattern/GravacaoTransacional.h"
#include "registers/pattern/ListaPesquisa.h"
#include "registers/prices/PaginaPreco.h"
#include "registers/services/JanelaApoio.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tarvelune::precos {

using cadastros::ListaPesquisa;

frmTPreco::frmTPreco(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(janelas::frmTPreco);
    setWindowTitle(QStringLiteral("Tabela de Preços de Venda e Serviços"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);

    lblDescricao = novoRotulo(QStringLiteral("lblDescricao"), QStringLiteral("Descrição"), this);
    cmbDescricao = new ListaPesquisa(this);
    cmbDescricao->setObjectName(QStringLiteral("cmbDescricao"));
    cmbDescricao->setMinimumWidth(320);
    btnGrupo = new QToolButton(this);
    btnGrupo->setObjectName(QStringLiteral("btnGrupo"));
    btnGrupo->setText(QStringLiteral("..."));
    btnGrupo->setToolTip(QStringLiteral("Grupo de Tabelas de Preço"));
    btnCopiar = new QToolButton(this);
    btnCopiar->setObjectName(QStringLiteral("btnCopiar"));
    btnCopiar->setText(QStringLiteral("Duplicar"));
    btnCopiar->setToolTip(QStringLiteral("Duplicar Tabelas de Preço"));
    auto* linhaTabela = new QHBoxLayout;
    linhaTabela->addWidget(lblDescricao);
    linhaTabela->addWidget(cmbDescricao, 1);
    linhaTabela->addWidget(btnGrupo);
    linhaTabela->addWidget(btnCopiar);

    tabPrecos = new QTabWidget(this);
    tabPrecos->setObjectName(QStringLiteral("tabPrecos"));
    pagProduto = new PaginaPreco(TipoPreco::Produto, tabPrecos);
    pagServico = new PaginaPreco(TipoPreco::Servico, tabPrecos);
    tabPrecos->addTab(pagProduto, QStringLiteral("Itens / Produtos"));
    tabPrecos->addTab(pagServico, QStringLiteral("Serviços"));

    auto* corpo = new QVBoxLayout(this);
    corpo->addLayout(linhaTabela);
    corpo->addWidget(tabPrecos, 1);
    servicos::escapeFecha(this);

    // On opening, the product grid is rebuilt for key 0 before the table names are reloaded; the
    // services grid is left as it is.
    connect(cmbDescricao, &ListaPesquisa::abrindo, this, [this] {
        pagProduto->montarGrade(0);
        cmbDescricao->substituirEntradas([this](QComboBox* lista) {
            gfMontarComboPesquisa(lista, lblDescricao, QStringLiteral("GrupoTabelaPreco"),
                                  QStringLiteral("GrupoTabelaPrecoID"), QStringLiteral("Descricao"));
        });
    });
    connect(cmbDescricao, &ListaPesquisa::escolhida, this, &frmTPreco::escolherTabela);
    // Typing over the chosen table names no table any more.
    connect(cmbDescricao->lineEdit(), &QLineEdit::textEdited, this, [this] {
        definirTagCampo(cmbDescricao, QString());
        montarGrades();
    });
    // Opens the group or copy window as modal and rebuilds both grids after the call returns,
    // since either window can change tables or prices.
    auto modal = [this](const QString& janela) {
        AberturaJanela abertura;
        abertura.modal = true;
        WindowRegistry::instance().open(janela, abertura);
        montarGrades();
    };
    connect(btnGrupo, &QToolButton::clicked, this, [modal] { modal(janelas::frmGTpre); });
    connect(btnCopiar, &QToolButton::clicked, this, [modal] { modal(janelas::frmCTpre); });
    // Each lambda captures its page, so a save or delete acts on the page that asked.
    for (PaginaPreco* pagina : {pagProduto, pagServico}) {
        connect(pagina, &PaginaPreco::gravarPedido, this, [this, pagina] { gravar(pagina); });
        connect(pagina, &PaginaPreco::excluirPedido, this, [this, pagina] { excluir(pagina); });
        connect(pagina, &PaginaPreco::limparPedido, this, &frmTPreco::limpar);
        connect(pagina, &PaginaPreco::sairPedido, this, [this] { fecharJanela(this); });
    }
    // The window starts with empty fields and grids built for the tag as it stands, with no table
    // chosen yet.
    limpar();
    montarGrades();
}

void frmTPreco::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The window is centred once, on its first show: the MDI subwindow when there is one, else the
    // widget itself, so later shows keep the user's position.
    if (!m_posicionada) {
        m_posicionada = true;
        gfCentralizarTela(qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this);
    }
}

qint64 frmTPreco::tabelaAtual() const
{
    return tagCampoId(cmbDescricao);
}

void frmTPreco::escolherTabela(int indice)
{
    // A negative index means no entry, and the tag and grids stay as they are.
    if (indice < 0)
        return;
    definirTagCampo(cmbDescricao, QString::number(gfNuloInteiro(cmbDescricao->itemData(indice))));
    montarGrades();
}

void frmTPreco::montarGrades()
{
    pagProduto->montarGrade(tabelaAtual());
    pagServico->montarGrade(tabelaAtual());
}

void frmTPreco::gravar(PaginaPreco* p)
{
    const NivelExperiencia nivel = sessao().nivelExperiencia;
    Ampulheta ampulheta;
    // The checks stop at the first failure: table chosen, item informed, at most 100 characters
    // and chosen from the list, value informed, numeric and not negative.
    if (!gfCampoEscolhido(cmbDescricao, lblDescricao, nivel, CadastroOferecido(btnGrupo))
        || !gfCampoInformado(p->cmbItem, p->lblItem, nivel) || !gfTamanhoMaximo(p->cmbItem, p->lblItem, 100, nivel)
        || !gfCampoEscolhido(p->cmbItem, p->lblItem, nivel)
        || !gfCampoInformado(p->txtValor, p->lblValor, nivel) || !gfCampoNumerico(p->txtValor, p->lblValor, nivel)
        || !gfValorNaoNegativo(p->txtValor, p->lblValor, nivel))
        return;
    const qint64 tabela = tabelaAtual();
    // The row being edited is left out of the search, so saving an existing price again is not a
    // duplicate; an empty result means the query failed and the save stops here.
    const std::optional<bool> repetido = precoJaNaTabela(bancoAtual(), p->tipo(), tabela, p->itemAtual(), p->linhaAtual());
    if (!repetido)
        return;
    if (*repetido) {
        // The busy pointer is released before the refusal message and before the confirmation
        // dialog.
        ampulheta.liberar();
        reprovarCampo(p->cmbItem, p->lblCodigo, kRegistroJaExiste, nivel, false);
        return;
    }
    aprovarCampo(p->lblCodigo);
    ampulheta.liberar();
    if (!confirmar(QStringLiteral("Confirma a gravação ?")))
        return;
    const Dinheiro valor = Dinheiro::ler(p->txtValor->text()).value_or(Dinheiro());
    const Resultado feito = gravarPreco(p->tipo(), p->linhaAtual(), tabela, p->itemAtual(), valor,
                                           contextoDaSessao(permissaoDe(this)));
    // A refused save, such as Duplicado on "Item", is shown on the item field and its reference
    // label, and the fields keep their values.
    if (!mostrarGravacao(feito, p->cmbItem, p->lblCodigo))
        return;
    p->montarGrade(tabela);
    // The next save adds a new price.
    p->limparCampos();
    p->cmbItem->setFocus();
}

void frmTPreco::excluir(PaginaPreco* p)
{
    // A row key of 0 means no stored price is selected, so there is nothing to delete.
    const qint64 linha = p->linhaAtual();
    if (linha == 0)
        return;
    if (!confirmar(QStringLiteral("Confirma a exclusão ?")))
        return;
    if (!mostrarGravacao(excluirPreco(linha, contextoDaSessao(permissaoDe(this))), nullptr, nullptr, true))
        return;
    // The fields are cleared first, so the page then holds no selected row while the grid is
    // rebuilt for the current table.
    p->limparCampos();
    p->montarGrade(tabelaAtual());
}

void frmTPreco::limpar()
{
    // Clears the status message and the fields of both pages; the grids are not rebuilt.
    gfExibirMensagemStatus(QString());
    pagProduto->limparCampos();
    pagServico->limparCampos();
}

} // namespace tarvelune::precos
