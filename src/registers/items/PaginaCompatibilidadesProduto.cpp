/*
 * Manages the list of items compatible with the loaded item. Its fields come from
 * montarCamposItem, and its grid shows one description column. When PaginaProduto::carregar runs,
 * the page is cleared and montarGrade fills the grid. Clicking a row loads it into the fields
 * through grdCompatibilidade_Click, which puts the page in editing mode. gravar and excluir check
 * the input and then hand the write or delete to the base class's gravarLinha and excluirLinha. An
 * m_produto of 0 leaves the grid empty and makes gravar return at once.
 */
#include "common/checks/FieldChecks.h"
#include "common/grid/GradeComPainel.h"
#include "common/grid/ModeloGrade.h"
#include "common/lookups/CodeLookups.h"
#include "common/lookups/GeneralLists.h"
#include "common/lookups/UnitList.h"
#include "common/messages/StatusMessage.h"
#include "common/messages/UserMessages.h"
#include "common/session/Session.h"
#include "common/sql/Statements.h"
#include "common/ui/BusyPointer.h"
#include "common/ui/FieldServices.h"
#include "common/ui/FieldValues.h"
#include "registers/items/LinhasProduto.h"
#include "registers/items/MontagemTela.h"
#include "registers/items/PaginasProduto.h"
#include "registers/pattern/ListaPesquisa.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tarvelune::cadastros {

PaginaCompatibilidadesProduto::PaginaCompatibilidadesProduto(QWidget* parent)
    : PaginaProduto(QStringLiteral("Compatibilidade"), parent)
{
    // std::tie unpacks the tuple in the order montarCamposItem returns it: label, reference,
    // Buscar, list label, list.
    std::tie(lblItemCom, txtItemCom, btnRaioItemCom, lblItemComLista, cmbItemCom) =
        montarCamposItem(QStringLiteral("ItemCom"), QStringLiteral("Item Compativel"));
    compativeis = new ModeloGrade<CompativelProduto>({coluna("Item Compatível", &CompativelProduto::descricao)}, this);
    grdCompatibilidade = linhas->novaGrade(QStringLiteral("grdCompatibilidade"), compativeis);

    connect(btnRaioItemCom, &QPushButton::clicked, this, &PaginaCompatibilidadesProduto::btnRaioItemCom_Click);
    // Connects the row click, save and delete handlers. The last slot is nullptr because the base
    // constructor's own ligar call already passed the clear handler and sair.
    linhas->ligar(this, &PaginaCompatibilidadesProduto::grdCompatibilidade_Click,
                  &PaginaCompatibilidadesProduto::gravar, &PaginaCompatibilidadesProduto::excluir, nullptr);
}

void PaginaCompatibilidadesProduto::montarGrade()
{
    // With no item loaded (0), the grid gets an empty list and no query runs.
    compativeis->definirLinhas(m_produto == 0 ? QList<CompativelProduto>() : compativeisDoProduto(bancoAtual(), m_produto));
}

void PaginaCompatibilidadesProduto::limparCampos()
{
    definirTagCampo(lblItemCom, QString());
    txtItemCom->clear();
    cmbItemCom->clear();
    // clear() removes the entries, and setEditText also blanks any text left in the list's edit
    // field.
    cmbItemCom->setEditText(QString());
}

void PaginaCompatibilidadesProduto::btnRaioItemCom_Click()
{
    if (!gfCampoInformado(txtItemCom, lblItemCom, sessao().nivelExperiencia))
        return;
    // On a match, focus moves to Gravar, so the next Enter can save.
    if (gfBuscarProdutoCodigoCombo(txtItemCom->text(), txtItemCom, lblItemCom, cmbItemCom, false, false))
        btnGravar->setFocus();
}

void PaginaCompatibilidadesProduto::grdCompatibilidade_Click(int linha)
{
    // Ignores indexes outside the model, such as -1.
    if (linha < 0 || linha >= compativeis->rowCount())
        return;
    const CompativelProduto& c = compativeis->linha(linha);
    // Stores the row id in m_linha, so gravar updates this row and excluir deletes it.
    editando(c.id);
    definirTagCampo(lblItemCom, QString::number(c.id));
    gfMontarComboItem(cmbItemCom, lblItemComLista, QStringLiteral("Produto"), QStringLiteral("ProdutoID"),
                      QStringLiteral("Descricao"), c.compativel);
    txtItemCom->setText(c.codigo);
}

void PaginaCompatibilidadesProduto::gravar()
{
    if (m_produto == 0)
        return;
    const NivelExperiencia nivel = sessao().nivelExperiencia;
    if (!gfComboEscolhido(cmbItemCom, lblItemComLista, nivel))
        return;
    const qint64 item = cmbItemCom->currentData().toLongLong();
    // The lambda captures by reference. This is safe because gravarLinha calls it before
    // returning, and only after the duplicate check and the user's confirmation.
    gravarLinha(compativelDuplicado(bancoAtual(), m_produto, item, m_linha), cmbItemCom, lblItemComLista, [&] {
        return gravarCompativelProduto(m_linha, m_produto, item, contextoDaSessao(permissao()));
    }, txtItemCom);
}

void PaginaCompatibilidadesProduto::excluir()
{
    // excluirLinha does nothing when no row is loaded (m_linha 0) or when the user declines.
    excluirLinha([this] { return excluirCompativelProduto(m_linha, contextoDaSessao(permissao())); });
}

} // namespace tarvelune::cadastros
