/*
 * Window for the stock item list. The user chooses every sub-group or one, and optionally a cost
 * centre through the shared cost-centre line. The print button runs gerarItensEstoque, showing its
 * progress both in the progress dialog and in the status bar. It then fills the title, filter and
 * total captions. escolherGrupo keeps the sub-group list enabled only while "Sub-Grupo" is marked,
 * and otherwise resets its tag to 0, which becomes "every sub-group" in the filter.
 */
#include "reports/itens/frmRelIE.h"

#include "common/access/AccessControl.h"
#include "common/checks/FieldChecks.h"
#include "common/lookups/GeneralLists.h"
#include "common/messages/StatusMessage.h"
#include "common/session/Session.h"
#include "common/sql/NullValues.h"
#include "common/ui/BusyPointer.h"
#include "common/ui/FieldServices.h"
#include "common/ui/FieldValues.h"
#include "common/ui/Formulario.h"
#include "common/ui/NomesJanelas.h"
#include "platform/printing/report/ReportDocument.h"
#include "registers/pattern/ListaPesquisa.h"
#include "reports/comum/DocumentoRelatorio.h"
#include "reports/comum/ListasRelatorio.h"
#include "reports/itens/DocumentosItens.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tarvelune::relatorios {

frmRelIE::frmRelIE(QWidget* parent)
    : JanelaRelatorio(janelas::frmRelIE, QStringLiteral("Relatório de Itens de Estoque"), parent)
{
    fraGrupo = new QGroupBox(QStringLiteral("Sub-Grupo"), this);
    fraGrupo->setObjectName(QStringLiteral("fraGrupo"));
    const QStringList opcoes{QStringLiteral("Todos"), QStringLiteral("Sub-Grupo")};
    auto* linhaGrupo = new QHBoxLayout(fraGrupo);
    for (int i = 0; i < 2; ++i) {
        optGrupo[i] = new QRadioButton(opcoes[i], fraGrupo);
        optGrupo[i]->setObjectName(QStringLiteral("optGrupo(%1)").arg(i));
        linhaGrupo->addWidget(optGrupo[i]);
    }
    // The list is filled from SubGrupoProduto, keyed by SubGrupoProdutoID and showing Descricao,
    // and the option button is passed along with it. The second callback moves focus to the next
    // field.
    cmbGrupo = novaListaEscolha(
        QStringLiteral("cmbGrupo"), fraGrupo,
        [this](QComboBox* c) {
            gfMontarComboPesquisa(c, optGrupo[1], QStringLiteral("SubGrupoProduto"), QStringLiteral("SubGrupoProdutoID"),
                                  QStringLiteral("Descricao"));
        },
        [this] { focarProximoCampo(cmbGrupo, true); });
    linhaGrupo->addWidget(cmbGrupo, 1);

    // novaLinhaCentroCusto builds the label, the list, the clear button and their layout together.
    // The members keep the widgets so other code can reach them.
    const LinhaCentroCusto custo = novaLinhaCentroCusto(this);
    lblCusto = custo.rotulo;
    cmbCusto = custo.lista;
    btnLimparCusto = custo.limpar;

    auto* corpo = new QVBoxLayout(this);
    corpo->addWidget(fraGrupo);
    corpo->addLayout(custo.linha);
    montarRodape(corpo, false);

    for (QWidget* campo : QList<QWidget*>{optGrupo[0], optGrupo[1], cmbCusto})
        enterAcionaBotao(campo, btnImprimir);
    // Only the button being marked reacts, so each switch runs escolherGrupo once.
    for (QRadioButton* opcao : optGrupo)
        connect(opcao, &QRadioButton::toggled, this, [this](bool marcada) {
            if (marcada)
                escolherGrupo();
        });
    connect(optGrupo[1], &QRadioButton::clicked, this, [this] { cmbGrupo->setFocus(); });
    connect(btnImprimir, &QPushButton::clicked, this, &frmRelIE::btnImprimir_Click);

    // The window starts on every sub-group. toggled runs escolherGrupo when the button is marked.
    optGrupo[0]->setChecked(true);
    escolherGrupo();
}

void frmRelIE::escolherGrupo()
{
    habilitarEscolha(cmbGrupo, nullptr, nullptr, optGrupo[1]->isChecked());
    if (!optGrupo[1]->isChecked())
        definirTagCampo(cmbGrupo, QString::number(0));
}

void frmRelIE::btnImprimir_Click()
{
    // With one sub-group chosen, the list must hold a selection, or printing stops.
    if (optGrupo[1]->isChecked() && !gfCampoEscolhido(cmbGrupo, optGrupo[1], sessao().nivelExperiencia))
        return;
    if (!confirmarImpressao())
        return;
    Ampulheta ampulheta;
    FiltroItensEstoque f;
    f.subGrupo = optGrupo[1]->isChecked() ? tagCampoId(cmbGrupo) : 0;
    f.centroCusto = centroCustoEscolhido(cmbCusto);
    const ContextoOperacao contexto = contextoDaSessao(permissaoDe(this));
    const std::optional<Geracao> g = gerarLinhas(QStringLiteral("Processando Relatório. Aguarde..."),
                                                 [&](const Progresso& p) {
                                                     // Wraps the dialog's progress. Each call first
                                                     // shows, for example, "Processando 40 de 250 Itens.
                                                     // Aguarde..." in the status bar, then passes the
                                                     // same numbers on. The dialog's answer decides
                                                     // whether generation goes on.
                                                     return gerarItensEstoque(contexto, f, [&p](int feitas, int total) {
                                                         gfExibirMensagemStatus(
                                                             QStringLiteral("Processando %1 de %2 Itens. Aguarde...")
                                                                 .arg(feitas)
                                                                 .arg(total));
                                                         return p(feitas, total);
                                                     });
                                                 });
    ampulheta.liberar();
    // An empty result ends without a document.
    if (!g)
        return;
    std::unique_ptr<ReportDocument> documento = novoDocumento(desenhoItensEstoque(), g->tabela, this, 1, 3);
    // The title names the current unit, followed by " - Itens de Estoque".
    documento->setCaption(1, QStringLiteral("lblTitulo"), nomeUnidadeAtual() + QStringLiteral(" - Itens de Estoque"));
    documento->setCaption(1, QStringLiteral("lblFormula"), g->filtro);
    // The total counts the rows read back from the work table.
    documento->setCaption(4, QStringLiteral("lblTotal"), textoTotalRegistros(g->tabela.quantidade()));
    mostrar(*documento);
}

} // namespace tarvelune::relatorios
