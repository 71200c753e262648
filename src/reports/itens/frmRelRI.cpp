/*
 * Window for the item ranking. The user chooses the ranking key, value or quantity, and a period
 * of entries. filtro() reads both choices into a FiltroRanking. The print button checks the
 * period, asks for confirmation, runs gerarRanking with progress, and shows the document with the
 * unit in the title and the generated filter line. imprimeVazio is set so that a period with no
 * rows still prints.
 */
#include "reports/itens/frmRelRI.h"

#include "common/access/AccessControl.h"
#include "common/session/Session.h"
#include "common/ui/BusyPointer.h"
#include "common/ui/FieldServices.h"
#include "common/ui/MaskedFields.h"
#include "common/ui/NomesJanelas.h"
#include "platform/printing/report/ReportDocument.h"
#include "reports/comum/DocumentoRelatorio.h"
#include "reports/itens/DocumentosItens.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tarvelune::relatorios {

frmRelRI::frmRelRI(QWidget* parent)
    : JanelaRelatorio(janelas::frmRelRI, QStringLiteral("Relatório de Ranking de Itens de Estoque"), parent)
{
    // A period without entries prints an empty document.
    imprimeVazio = true;

    fraTipo = new QGroupBox(QStringLiteral("Tipo de Análise"), this);
    fraTipo->setObjectName(QStringLiteral("fraTipo"));
    auto* linhaTipo = new QHBoxLayout(fraTipo);
    const QStringList tipos{QStringLiteral("Valor"), QStringLiteral("Quantidade")};
    // Index 0 is Valor and index 1 is Quantidade. filtro() reads only index 1.
    for (int i = 0; i < 2; ++i) {
        optTipo[i] = new QRadioButton(tipos[i], fraTipo);
        optTipo[i]->setObjectName(QStringLiteral("optTipo(%1)").arg(i));
        linhaTipo->addWidget(optTipo[i]);
    }

    // The period frame supplies the initial and final date fields, inicial(), final() and
    // conferir().
    periodo = novoPeriodo(QStringLiteral("fraPeriodo"), QStringLiteral("Período dos Lançamentos"), this);

    auto* corpo = new QVBoxLayout(this);
    corpo->addWidget(fraTipo);
    corpo->addWidget(periodo.moldura);
    montarRodape(corpo, false);

    for (QWidget* campo : QList<QWidget*>{periodo.txtDataInicial, periodo.txtDataFinal})
        enterAcionaBotao(campo, btnImprimir);
    connect(btnImprimir, &QPushButton::clicked, this, &frmRelRI::btnImprimir_Click);
    // The window starts on Valor. No handler follows the type buttons, so the key is read only at
    // print time.
    optTipo[0]->setChecked(true);
}

FiltroRanking frmRelRI::filtro() const
{
    FiltroRanking f;
    // Quantidade only when index 1 is marked; in every other case, Valor.
    f.tipo = optTipo[1]->isChecked() ? TipoRanking::Quantidade : TipoRanking::Valor;
    f.inicial = periodo.inicial();
    f.final = periodo.final();
    return f;
}

void frmRelRI::btnImprimir_Click()
{
    // The period is validated before the confirmation. Either refusal ends printing.
    if (!periodo.conferir(sessao().nivelExperiencia) || !confirmarImpressao())
        return;
    Ampulheta ampulheta;
    const FiltroRanking f = filtro();
    const ContextoOperacao contexto = contextoDaSessao(permissaoDe(this));
    const std::optional<Geracao> g = gerarLinhas(QStringLiteral("Processando Relatório. Aguarde..."),
                                                 [&](const Progresso& p) { return gerarRanking(contexto, f, p); });
    ampulheta.liberar();
    // An empty result ends without a document.
    if (!g)
        return;
    std::unique_ptr<ReportDocument> documento = novoDocumento(desenhoRanking(), g->tabela, this, 1, 3);
    documento->setCaption(1, QStringLiteral("lblTitulo"),
                          QStringLiteral("Relatório de Ranking de Itens - ") + nomeUnidadeAtual());
    documento->setCaption(1, QStringLiteral("lblFormula"), g->filtro);
    documento->setCaption(4, QStringLiteral("lblTotal"), textoTotalRegistros(g->tabela.quantidade()));
    mostrar(*documento);
}

} // namespace tarvelune::relatorios
