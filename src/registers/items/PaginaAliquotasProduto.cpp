/*
 * The ICMS page of the item window: a state list and a rate field above a grid of the item's rates
 * per state. Clicking a row loads it into the fields. gravar validates the fields, runs the
 * duplicate probe and hands the save to gravarLinha, and excluir deletes through excluirLinha.
 * Both act on the keys m_produto and m_linha. montarGrade reads the rows again from LinhasProduto.
 */
#include "common/checks/FieldChecks.h"
#include "common/grid/GradeComPainel.h"
#include "common/grid/ModeloGrade.h"
#include "common/lookups/GeneralLists.h"
#include "common/lookups/UnitList.h"
#include "common/session/Session.h"
#include "common/sql/Statements.h"
#include "common/ui/FieldServices.h"
#include "registers/items/LinhasProduto.h"
#include "registers/items/MontagemTela.h"
#include "registers/items/PaginasProduto.h"
#include "registers/pattern/ListaPesquisa.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tarvelune::cadastros {

PaginaAliquotasProduto::PaginaAliquotasProduto(QWidget* parent)
    : PaginaProduto(QStringLiteral("ICMS"), parent)
{
    lblEstado = novoRotulo(QStringLiteral("lblEstado"), QStringLiteral("Unidade Federativa/UF"), this);
    cmbEstado = novaLista(QStringLiteral("cmbEstado"), this);
    lblICMS = novoRotulo(QStringLiteral("lblICMS"), QStringLiteral("Alíquota de ICMS (%)"), this);
    txtICMS = novoCampo(QStringLiteral("txtICMS"), this, {.numero = true});
    aliquotas = new ModeloGrade<AliquotaProduto>(
        {coluna("Estado/UF", &AliquotaProduto::nomeEstado).comLargura(520),
         coluna("Alíquota de ICMS (%)", &AliquotaProduto::aliquota).comLargura(170)},
        this);
    grdICMS = linhas->novaGrade(QStringLiteral("grdICMS"), aliquotas);
    linhaCampo(campos, 0, 0, lblEstado, cmbEstado);
    linhaCampo(campos, 1, 0, lblICMS, txtICMS);
    // Each time the list drops down it is refilled from Estado. The previous choice is restored
    // when there was one, so the refill does not lose the selection.
    connect(cmbEstado, &ListaPesquisa::abrindo, this, [this] {
        const QVariant atual = cmbEstado->currentData();
        cmbEstado->substituirEntradas([this](QComboBox* l) {
            gfMontarComboFixaPesquisa(l, lblEstado, QStringLiteral("Estado"), QStringLiteral("EstadoID"),
                                      QStringLiteral("Nome"), false);
        });
        if (atual.isValid())
            gfPosicionarComboFixa(cmbEstado, atual.toLongLong());
    });
    enterAcionaBotao(txtICMS, btnGravar);
    // Binds the grid click, save and delete to linhas; no fourth handler is given.
    linhas->ligar(this, &PaginaAliquotasProduto::grdICMS_Click, &PaginaAliquotasProduto::gravar,
                  &PaginaAliquotasProduto::excluir, nullptr);
}

void PaginaAliquotasProduto::montarGrade()
{
    // With no item yet (key 0), the grid is shown empty without querying.
    aliquotas->definirLinhas(m_produto == 0 ? QList<AliquotaProduto>() : aliquotasDoProduto(bancoAtual(), m_produto));
}

void PaginaAliquotasProduto::limparCampos()
{
    cmbEstado->clear();
    txtICMS->clear();
}

void PaginaAliquotasProduto::grdICMS_Click(int linha)
{
    // Ignores indexes outside the model's rows, such as -1.
    if (linha < 0 || linha >= aliquotas->rowCount())
        return;
    const AliquotaProduto& a = aliquotas->linha(linha);
    editando(a.id);
    // Loads the state list for the row's EstadoID. The rate is then shown at the scale it was read
    // with (2 decimals).
    gfMontarComboItem(cmbEstado, lblEstado, QStringLiteral("Estado"), QStringLiteral("EstadoID"),
                      QStringLiteral("Nome"), a.estado);
    txtICMS->setText(a.aliquota.formatar());
}

void PaginaAliquotasProduto::gravar()
{
    // Nothing is saved until the item itself has a key.
    if (m_produto == 0)
        return;
    const NivelExperiencia nivel = sessao().nivelExperiencia;
    // The checks stop at the first failure: state chosen, then rate given, then rate numeric. Each
    // check uses the session's experience level.
    if (!gfComboEscolhido(cmbEstado, lblEstado, nivel) || !gfCampoInformado(txtICMS, lblICMS, nivel)
        || !gfCampoNumerico(txtICMS, lblICMS, nivel))
        return;
    const qint64 estado = cmbEstado->currentData().toLongLong();
    const Quantidade aliquota = quantidadeDe(txtICMS, 2);
    // The duplicate probe runs first and its result goes to gravarLinha with the state list and
    // label. The save itself repeats the check inside the write.
    gravarLinha(aliquotaDuplicada(bancoAtual(), m_produto, estado, m_linha), cmbEstado, lblEstado, [&] {
        return gravarAliquotaProduto(m_linha, m_produto, estado, aliquota, contextoDaSessao(permissao()));
    }, cmbEstado);
}

void PaginaAliquotasProduto::excluir()
{
    // Deletes the row keyed by m_linha through excluirLinha.
    excluirLinha([this] { return excluirAliquotaProduto(m_linha, contextoDaSessao(permissao())); });
}

} // namespace tarvelune::cadastros
