/*
 * Implements the behaviour every item page shares. The constructor builds a GradeComPainel with
 * the grid above and the button panel below, and exposes the buttons and the field layout to the
 * pages. carregar sets the item, clears the page and reloads its grid through the virtual
 * montarGrade. m_linha drives the panel's editing state: editando sets it to a stored row, and
 * limpar resets it to 0. gravarLinha and excluirLinha wrap a page's write or delete in a common
 * sequence of question, write, result message and grid reload.
 */
#include "registers/items/PaginasProduto.h"

#include "common/access/AccessControl.h"
#include "common/checks/CheckCourse.h"
#include "common/grid/GradeComPainel.h"
#include "common/lookups/SingleValues.h"
#include "common/lookups/SpecificLists.h"
#include "common/messages/MostrarResultado.h"
#include "common/messages/StatusMessage.h"
#include "common/messages/UserMessages.h"
#include "common/session/Session.h"
#include "common/ui/BusyPointer.h"
#include "common/ui/FieldServices.h"
#include "registers/items/MontagemTela.h"
#include "registers/pattern/GravacaoTransacional.h"
#include "registers/pattern/ListaPesquisa.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tarvelune::cadastros {

PaginaProduto::PaginaProduto(const QString& sufixo, QWidget* parent)
    : QWidget(parent)
{
    linhas = new GradeComPainel(this, GradeComPainel::Disposicao::GradeAcima);
    painel = linhas->novoPainel(sufixo, true);
    btnGravar = painel->btnGravar;
    btnExcluir = painel->btnExcluir;
    btnLimpar = painel->btnLimpar;
    btnSair = painel->btnSair;
    campos = painel->campos();
    // The base passes only the clear handler and sair. Each page supplies its row click, save and
    // delete handlers in its own ligar call.
    linhas->ligar(
        this, nullptr, nullptr, nullptr,
        [this] {
            // Clears the status message before the fields are emptied.
            gfExibirMensagemStatus(QString());
            limpar();
        },
        &PaginaProduto::sair);
}

int PaginaProduto::permissao() const
{
    return permissaoDe(this);
}

std::tuple<QLabel*, QLineEdit*, QPushButton*, QLabel*, ListaPesquisa*>
PaginaProduto::montarCamposItem(const QString& nome, const QString& legendaLista)
{
    // Widget names are built from a prefix plus nome. For example, nome "Item" gives lblItem,
    // txtItem, btnRaioItem, lblItemLista and cmbItem.
    QLabel* rotulo = novoRotulo(QStringLiteral("lbl") + nome, QStringLiteral("Referência"), this);
    QLineEdit* referencia = novoCampo(QStringLiteral("txt") + nome, this, {.maximo = 50});
    QPushButton* buscar = novoBotao(QStringLiteral("btnRaio") + nome, QStringLiteral("Buscar"), this);
    buscar->setToolTip(QStringLiteral("Busca o item pela referência (F5)"));
    QLabel* rotuloLista = novoRotulo(QStringLiteral("lbl") + nome + QStringLiteral("Lista"), legendaLista, this);
    ListaPesquisa* lista = novaLista(QStringLiteral("cmb") + nome, this, true);
    // These take rows 0 and 1, so pages place their own fields from row 2 on.
    linhaReferencia(campos, 0, rotulo, referencia, buscar);
    linhaCampo(campos, 1, 0, rotuloLista, lista);

    // The list of items is reloaded each time it opens.
    connect(lista, &ListaPesquisa::abrindo, this, [lista] {
        lista->substituirEntradas([](QComboBox* l) { gfMontarComboProduto(l, false, false); });
    });
    connect(lista, &ListaPesquisa::escolhida, this, [lista, referencia](int) {
        const qint64 escolhido = lista->currentData().toLongLong();
        // Choosing an item with an id above 0 writes its Codigo into the reference field.
        if (escolhido > 0)
            referencia->setText(gfBuscarCampo(escolhido, QStringLiteral("Produto"), QStringLiteral("Codigo")));
    });
    // Both F5 and Enter in the reference field trigger Buscar.
    f5AcionaBotao(referencia, buscar);
    enterAcionaBotao(referencia, buscar);
    return {rotulo, referencia, buscar, rotuloLista, lista};
}

void PaginaProduto::carregar(qint64 produto)
{
    m_produto = produto;
    btnGravar->setEnabled(produto != 0);
    // limpar runs before montarGrade, so no row from the previous item stays loaded.
    limpar();
    montarGrade();
}

void PaginaProduto::limpar()
{
    // An m_linha of 0 makes the next save an insert.
    m_linha = 0;
    painel->definirEditando(false);
    limparCampos();
}

void PaginaProduto::editando(qint64 linha)
{
    m_linha = linha;
    painel->definirEditando(true);
}

void PaginaProduto::gravarLinha(const std::optional<bool>& duplicada, QWidget* campo, QWidget* rotulo,
                                const std::function<Resultado()>& gravar, QWidget* foco)
{
    // An empty optional means the duplicate check returned no answer, so nothing is saved.
    if (!duplicada)
        return;
    if (*duplicada) {
        // A duplicate is refused on campo with kRegistroJaExiste before the user is asked
        // anything.
        reprovarCampo(campo, rotulo, kRegistroJaExiste, sessao().nivelExperiencia, true);
        return;
    }
    if (!confirmar(QStringLiteral("Confirma a gravação ?")))
        return;
    // Taken before the write. If m_linha was 0, the fields are emptied for the next row; if it
    // was, say, 42, row 42 stays in the fields and the panel stays in editing mode.
    const bool insercao = m_linha == 0;
    Resultado feito;
    {
        Ampulheta ampulheta;
        feito = gravar();
    }
    // On failure the grid and the fields are left as they were.
    if (!mostrarGravacao(feito))
        return;
    montarGrade();
    if (insercao)
        limpar();
    else
        painel->definirEditando(true);
    foco->setFocus();
}

void PaginaProduto::excluirLinha(const std::function<Resultado()>& excluir)
{
    if (m_linha == 0 || !confirmar(QStringLiteral("Confirma a exclusão ?")))
        return;
    Resultado feito;
    {
        Ampulheta ampulheta;
        feito = excluir();
    }
    if (!mostrarGravacao(feito, nullptr, nullptr, true))
        return;
    // limpar comes first, so m_linha no longer holds the deleted row when the grid is reloaded.
    limpar();
    montarGrade();
}

} // namespace tarvelune::cadastros
