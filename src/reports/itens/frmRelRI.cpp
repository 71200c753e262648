#include "reports/itens/frmRelRI.h"

#include "common/access/AccessControl.h"
#include "common/checks/FieldChecks.h"
#include "common/session/Session.h"
#include "common/ui/BusyPointer.h"
#include "common/ui/FieldServices.h"
#include "common/ui/Formulario.h"
#include "common/ui/MaskedFields.h"
#include "common/ui/NomesJanelas.h"
#include "platform/printing/report/ReportDocument.h"
#include "reports/comum/DocumentoRelatorio.h"
#include "reports/itens/DocumentosItens.h"

#include <QGridLayout>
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
    for (int i = 0; i < 2; ++i) {
        optTipo[i] = new QRadioButton(tipos[i], fraTipo);
        optTipo[i]->setObjectName(QStringLiteral("optTipo(%1)").arg(i));
        linhaTipo->addWidget(optTipo[i]);
    }

    fraPeriodo = new QGroupBox(QStringLiteral("Período dos Lançamentos"), this);
    fraPeriodo->setObjectName(QStringLiteral("fraPeriodo"));
    lblDataInicial = novoRotulo(QStringLiteral("lblDataInicial"), QStringLiteral("Inicial"), fraPeriodo);
    lblDataFinal = novoRotulo(QStringLiteral("lblDataFinal"), QStringLiteral("Final"), fraPeriodo);
    txtDataInicial = new CampoData(fraPeriodo);
    txtDataInicial->setObjectName(QStringLiteral("txtDataInicial"));
    txtDataFinal = new CampoData(fraPeriodo);
    txtDataFinal->setObjectName(QStringLiteral("txtDataFinal"));
    auto* gradePeriodo = new QGridLayout(fraPeriodo);
    linhaCampo(gradePeriodo, 0, 0, lblDataInicial, txtDataInicial);
    linhaCampo(gradePeriodo, 0, 2, lblDataFinal, txtDataFinal);

    auto* corpo = new QVBoxLayout(this);
    corpo->addWidget(fraTipo);
    corpo->addWidget(fraPeriodo);
    montarRodape(corpo, false);

    for (QWidget* campo : QList<QWidget*>{txtDataInicial, txtDataFinal}) {
        selecionarTextoAoFocar(campo);
        enterAcionaBotao(campo, btnImprimir);
    }
    connect(btnImprimir, &QPushButton::clicked, this, &frmRelRI::btnImprimir_Click);
    optTipo[0]->setChecked(true);
}

FiltroRanking frmRelRI::filtro() const
{
    FiltroRanking f;
    f.tipo = optTipo[1]->isChecked() ? TipoRanking::Quantidade : TipoRanking::Valor;
    f.inicial = txtDataInicial->data().value_or(QDate());
    f.final = txtDataFinal->data().value_or(QDate());
    return f;
}

void frmRelRI::btnImprimir_Click()
{
    const NivelExperiencia nivel = sessao().nivelExperiencia;
    if (!gfDataInformada(txtDataInicial, lblDataInicial, nivel) || !gfDataInformada(txtDataFinal, lblDataFinal, nivel)
        || !gfPeriodoValido(txtDataInicial, txtDataFinal, lblDataInicial, lblDataFinal, nivel))
        return;
    if (!confirmarImpressao())
        return;
    Ampulheta ampulheta;
    const FiltroRanking f = filtro();
    const ContextoOperacao contexto = contextoDaSessao(permissaoDe(this));
    const std::optional<Geracao> g = gerarLinhas(QStringLiteral("Processando Relatório. Aguarde..."),
                                                 [&](const Progresso& p) { return gerarRanking(contexto, f, p); });
    ampulheta.liberar();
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
