/*
 * Window for the composition report. The user chooses every composed item or one picked from a
 * list, and the print button runs gerarComposicao with progress, then shows the document.
 * escolherProduto enables the list only while "Produto" is marked and otherwise resets its tag to
 * 0. The filter therefore carries a product id only when one was chosen.
 */
#include "reports/itens/frmRelCP.h"

#include "common/access/AccessControl.h"
#include "common/checks/FieldChecks.h"
#include "common/lookups/SpecificLists.h"
#include "common/session/Session.h"
#include "common/ui/BusyPointer.h"
#include "common/ui/FieldServices.h"
#include "common/ui/FieldValues.h"
#include "common/ui/NomesJanelas.h"
#include "platform/printing/report/ReportDocument.h"
#include "registers/pattern/ListaPesquisa.h"
#include "reports/comum/DocumentoRelatorio.h"
#include "reports/comum/ListasRelatorio.h"
#include "reports/itens/DocumentosItens.h"
#include "reports/itens/RelatorioItens.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tarvelune::relatorios {

frmRelCP::frmRelCP(QWidget* parent)
    : JanelaRelatorio(janelas::frmRelCP, QStringLiteral("Relatório de Composição de Produtos"), parent)
{
    fraProduto = new QGroupBox(QStringLiteral("Produto Composto"), this);
    fraProduto->setObjectName(QStringLiteral("fraProduto"));
    const QStringList opcoes{QStringLiteral("Todos"), QStringLiteral("Produto")};
    auto* linha = new QHBoxLayout(fraProduto);
    for (int i = 0; i < 2; ++i) {
        optProduto[i] = new QRadioButton(opcoes[i], fraProduto);
        optProduto[i]->setObjectName(QStringLiteral("optProduto(%1)").arg(i));
        linha->addWidget(optProduto[i]);
    }
    // The list is filled by gfMontarComboProduto, and its second callback moves focus to
    // btnImprimir.
    cmbProduto = novaListaEscolha(
        QStringLiteral("cmbProduto"), fraProduto, [](QComboBox* c) { gfMontarComboProduto(c, true, false); },
        [this] { btnImprimir->setFocus(); });
    cmbProduto->setMinimumWidth(320);
    linha->addWidget(cmbProduto, 1);

    auto* corpo = new QVBoxLayout(this);
    corpo->addWidget(fraProduto);
    montarRodape(corpo, false);

    for (QRadioButton* opcao : optProduto) {
        enterAcionaBotao(opcao, btnImprimir);
        // toggled fires for both the button being marked and the one being cleared. Only the
        // marked one reacts, so escolherProduto runs once per switch.
        connect(opcao, &QRadioButton::toggled, this, [this](bool marcada) {
            if (marcada)
                escolherProduto();
        });
    }
    connect(optProduto[1], &QRadioButton::clicked, this, [this] { cmbProduto->setFocus(); });
    connect(btnImprimir, &QPushButton::clicked, this, &frmRelCP::btnImprimir_Click);
    // The window starts on every composed item. Marking the button emits toggled, which runs
    // escolherProduto.
    optProduto[0]->setChecked(true);
    escolherProduto();
}

void frmRelCP::escolherProduto()
{
    habilitarEscolha(cmbProduto, nullptr, nullptr, optProduto[1]->isChecked());
    if (!optProduto[1]->isChecked())
        definirTagCampo(cmbProduto, QString::number(0));
}

void frmRelCP::btnImprimir_Click()
{
    // With one product chosen, the list must hold a selection, or printing stops here.
    if (optProduto[1]->isChecked() && !gfCampoEscolhido(cmbProduto, optProduto[1], sessao().nivelExperiencia))
        return;
    if (!confirmarImpressao())
        return;
    Ampulheta ampulheta;
    FiltroComposicao f;
    f.produto = optProduto[1]->isChecked() ? tagCampoId(cmbProduto) : 0;
    const ContextoOperacao contexto = contextoDaSessao(permissaoDe(this));
    const std::optional<Geracao> g = gerarLinhas(QStringLiteral("Processando Relatório. Aguarde..."),
                                                 [&](const Progresso& p) { return gerarComposicao(contexto, f, p); });
    ampulheta.liberar();
    // An empty result from gerarLinhas ends here, without a document.
    if (!g)
        return;
    std::unique_ptr<ReportDocument> documento = novoDocumento(desenhoComposicao(), g->tabela, this, 1, 3);
    documento->setCaption(1, QStringLiteral("lblFormula"), QString());
    // Item lines are those whose first column is not a connector.
    int compostos = 0;
    for (int i = 0; i < g->tabela.quantidade(); ++i) {
        const QString produto = g->tabela.valor(i, QStringLiteral("NomeProduto")).toString();
        // Item rows are the ones whose NomeProduto is neither empty nor the sub-group connector.
        // Example: one item with two sub-groups and three components gives 6 rows, of which 1 is
        // counted.
        compostos += !produto.isEmpty() && produto != conectorSubGrupo();
    }
    documento->setCaption(4, QStringLiteral("lblTotal"), QStringLiteral("Produtos compostos: %1").arg(compostos));
    mostrar(*documento);
}

} // namespace tarvelune::relatorios
