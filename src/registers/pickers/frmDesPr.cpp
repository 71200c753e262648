/*
 * Maintains one party's per-item discounts in the table named by the parameters. A grid lists the
 * saved rows, and a panel above it holds a reference field with a search button, an item lookup
 * list and a percentage field. The form shares its state through m_linha: 0 means a new row, while
 * a clicked grid row sets it to that row's id, which switches Gravar to updating and enables
 * Excluir. The item to save is read from the lookup list's tag, not from its text. Each search,
 * pick or grid click writes that tag. After a save or a delete, the grid is reloaded and the form
 * cleared.
 */
#include "registers/pickers/frmDesPr.h"

#include "common/access/AccessControl.h"
#include "common/checks/CheckCourse.h"
#include "common/checks/FieldChecks.h"
#include "common/grid/GradeComPainel.h"
#include "common/grid/ModeloGrade.h"
#include "common/lookups/CodeLookups.h"
#include "common/lookups/GeneralLists.h"
#include "common/lookups/SingleValues.h"
#include "common/lookups/SpecificLists.h"
#include "common/messages/MostrarResultado.h"
#include "common/messages/StatusMessage.h"
#include "common/messages/UserMessages.h"
#include "common/session/Session.h"
#include "common/ui/BusyPointer.h"
#include "common/ui/FieldServices.h"
#include "common/ui/FieldValues.h"
#include "common/ui/NomesJanelas.h"
#include "registers/items/MontagemTela.h"
#include "registers/pattern/GravacaoTransacional.h"
#include "registers/pattern/ListaPesquisa.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tarvelune::cadastros {

frmDesPr::frmDesPr(const ParametrosDescontoCliente& parametros, QWidget* parent)
    : QWidget(parent), m_parametros(parametros)
{
    setObjectName(janelas::frmDesPr);
    setWindowTitle(tituloTabela(parametros.tabela));
    auto* linhas = new GradeComPainel(this, GradeComPainel::Disposicao::PainelAcima);
    lblProduto = novoRotulo(QStringLiteral("lblProduto"), QStringLiteral("Referência"), this);
    txtProduto = novoCampo(QStringLiteral("txtProduto"), this, {.maximo = 50});
    btnProduto = novoBotao(QStringLiteral("btnProduto"), QStringLiteral("Buscar"), this);
    btnProduto->setToolTip(QStringLiteral(" Clique aqui para consultar o Item através da Referência "));
    lblItem = novoRotulo(QStringLiteral("lblItem"), QStringLiteral("Item"), this);
    cmbProduto = novaLista(QStringLiteral("cmbProduto"), this, true);
    lblDesconto = novoRotulo(QStringLiteral("lblDesconto"), QStringLiteral("Desconto (%)"), this);
    txtDesconto = novoCampo(QStringLiteral("txtDesconto"), this, {.maximo = 10, .numero = true});
    descontos = new ModeloGrade<DescontoItem>(
        {coluna("Código", &DescontoItem::codigo).comLargura(95), coluna("Item", &DescontoItem::descricao).comLargura(315),
         coluna("Desconto (%)", &DescontoItem::percentual)},
        this);
    grdProduto = linhas->novaGrade(QStringLiteral("grdProduto"), descontos);
    painel = linhas->novoPainel(QString(), true);
    btnGravar = painel->btnGravar;
    btnExcluir = painel->btnExcluir;
    btnLimpar = painel->btnLimpar;
    btnSair = painel->btnSair;

    QGridLayout* campos = painel->campos();
    linhaReferencia(campos, 0, lblProduto, txtProduto, btnProduto);
    linhaCampo(campos, 1, 0, lblItem, cmbProduto);
    linhaCampo(campos, 2, 0, lblDesconto, txtDesconto);
    resize(580, 420);

    enterAcionaBotao(txtProduto, btnProduto);
    enterAcionaBotao(txtDesconto, btnGravar);
    connect(btnProduto, &QPushButton::clicked, this, &frmDesPr::btnProduto_Click);
    // The entries are rebuilt each time the list opens, so the list reflects the current items
    // rather than a copy taken when the window was made.
    connect(cmbProduto, &ListaPesquisa::abrindo, this, [this] {
        cmbProduto->substituirEntradas([](QComboBox* l) { gfMontarComboProduto(l, false, false); });
    });
    // A pick with no positive id, such as an empty entry, changes nothing; otherwise the id goes
    // into the tag and the item's code into the reference field.
    connect(cmbProduto, &ListaPesquisa::escolhida, this, [this](int) {
        const qint64 item = cmbProduto->currentData().toLongLong();
        if (item <= 0)
            return;
        definirTagCampo(cmbProduto, QString::number(item));
        txtProduto->setText(gfBuscarCampo(item, QStringLiteral("Produto"), QStringLiteral("Codigo")));
        txtDesconto->setFocus();
    });
    linhas->ligar(this, &frmDesPr::grdProduto_Click, &frmDesPr::btnGravar_Click, &frmDesPr::btnExcluir_Click,
                  &frmDesPr::btnLimpar_Click, &QWidget::close);
    // limpar runs before montarGrade so the window opens in new-row mode with m_linha at 0.
    limpar();
    montarGrade();
}

void frmDesPr::montarGrade()
{
    descontos->definirLinhas(descontosDoCliente(bancoAtual(), m_parametros.tabela, m_parametros.cliente));
}

void frmDesPr::limpar()
{
    // With m_linha at 0, the next save creates a row instead of updating one.
    m_linha = 0;
    txtProduto->clear();
    cmbProduto->clear();
    cmbProduto->setEditText(QString());
    definirTagCampo(cmbProduto, QString());
    txtDesconto->clear();
    painel->definirEditando(false);
    cmbProduto->setEnabled(true);
    txtProduto->setEnabled(true);
}

void frmDesPr::btnProduto_Click()
{
    if (!gfCampoInformado(txtProduto, lblProduto, sessao().nivelExperiencia))
        return;
    // When the reference matches, the lookup list shows the item and its id is copied into the
    // tag, which is what Gravar reads.
    if (gfBuscarProdutoCodigoCombo(txtProduto->text(), txtProduto, lblProduto, cmbProduto, false, false)) {
        definirTagCampo(cmbProduto, QString::number(cmbProduto->currentData().toLongLong()));
        txtDesconto->setFocus();
    }
}

void frmDesPr::grdProduto_Click(int linha)
{
    // Ignores row indices outside the grid, such as -1 when no row is under the click.
    if (linha < 0 || linha >= descontos->rowCount())
        return;
    // The row is read again from the database, so the form shows stored values; if the row no
    // longer exists, the form is left as it was.
    const std::optional<DescontoItem> d = lerDesconto(bancoAtual(), m_parametros.tabela, descontos->linha(linha).id);
    if (!d)
        return;
    // From here on, Gravar updates this row and Excluir deletes it.
    m_linha = d->id;
    gfMontarComboItem(cmbProduto, lblItem, QStringLiteral("Produto"), QStringLiteral("ProdutoID"),
                      QStringLiteral("Descricao"), d->produto);
    definirTagCampo(cmbProduto, QString::number(d->produto));
    txtProduto->setText(d->codigo);
    txtDesconto->setText(d->percentual.formatar());
    painel->definirEditando(true);
}

void frmDesPr::btnGravar_Click()
{
    const NivelExperiencia nivel = sessao().nivelExperiencia;
    if (!gfCampoEscolhido(cmbProduto, lblItem, nivel) || !gfCampoInformado(txtDesconto, lblDesconto, nivel)
        || !gfCampoNumerico(txtDesconto, lblDesconto, nivel))
        return;
    const qint64 produto = tagCampoId(cmbProduto);
    // The current row id is passed so that the row being edited is not counted as a duplicate of
    // itself; an empty result means the check could not be made, and the save stops.
    const std::optional<bool> duplicado = descontoDuplicado(bancoAtual(), m_parametros.tabela, m_parametros.cliente, produto, m_linha);
    if (!duplicado)
        return;
    if (*duplicado) {
        reprovarCampo(cmbProduto, lblItem, kRegistroJaExiste, nivel, true);
        return;
    }
    if (!confirmar(QStringLiteral("Confirma a gravação do Item?")))
        return;
    Resultado feito;
    {
        Ampulheta ampulheta;
        feito = gravarDesconto(m_parametros.tabela, m_linha, m_parametros.cliente, produto, quantidadeDe(txtDesconto, 2),
                               contextoDaSessao(permissaoDe(this)));
    }
    if (!mostrarGravacao(feito))
        return;
    // The grid is reloaded before the form is cleared, so the saved row is visible and the next
    // entry starts as a new row.
    montarGrade();
    limpar();
    txtProduto->setFocus();
}

void frmDesPr::btnExcluir_Click()
{
    // Nothing can be deleted until a grid row has been clicked, because until then m_linha is 0.
    if (m_linha == 0 || !confirmar(QStringLiteral("Confirma a exclusão ?")))
        return;
    Resultado feito;
    {
        Ampulheta ampulheta;
        feito = excluirDesconto(m_parametros.tabela, m_linha, contextoDaSessao(permissaoDe(this)));
    }
    if (!mostrarGravacao(feito, nullptr, nullptr, true))
        return;
    montarGrade();
    limpar();
}

void frmDesPr::btnLimpar_Click()
{
    // Clears any leftover status message before the form is reset.
    gfExibirMensagemStatus(QString());
    limpar();
    txtProduto->setFocus();
}

} // namespace tarvelune::cadastros
