/*
 * Builds a titled group box holding an initial and a final date field, each with its label, in one
 * grid row. conferir checks the two fields in a fixed order, and inicial and final read the dates
 * back.
 */
#include "reports/comum/CamposPeriodo.h"

#include "common/checks/FieldChecks.h"
#include "common/ui/FieldServices.h"
#include "common/ui/Formulario.h"
#include "common/ui/MaskedFields.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace tarvelune::relatorios {

CamposPeriodo novoPeriodo(const QString& nome, const QString& titulo, QWidget* pai)
{
    CamposPeriodo p;
    p.moldura = new QGroupBox(titulo, pai);
    p.moldura->setObjectName(nome);
    p.lblDataInicial = novoRotulo(QStringLiteral("lblDataInicial"), QStringLiteral("Inicial"), p.moldura);
    p.lblDataFinal = novoRotulo(QStringLiteral("lblDataFinal"), QStringLiteral("Final"), p.moldura);
    p.txtDataInicial = new CampoData(p.moldura);
    p.txtDataInicial->setObjectName(QStringLiteral("txtDataInicial"));
    p.txtDataFinal = new CampoData(p.moldura);
    p.txtDataFinal->setObjectName(QStringLiteral("txtDataFinal"));
    for (CampoData* campo : {p.txtDataInicial, p.txtDataFinal}) {
        // The width fits the sample text "00/00/00000" plus 12 pixels, so a full date is not cut
        // off.
        campo->setMinimumWidth(campo->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 12);
        selecionarTextoAoFocar(campo);
    }
    auto* grade = new QGridLayout(p.moldura);
    linhaCampo(grade, 0, 0, p.lblDataInicial, p.txtDataInicial);
    linhaCampo(grade, 0, 2, p.lblDataFinal, p.txtDataFinal);
    return p;
}

bool CamposPeriodo::conferir(NivelExperiencia nivel) const
{
    // Because of &&, the checks stop at the first failure: the initial date first, then the final
    // date, and the period only when both dates are given.
    return gfDataInformada(txtDataInicial, lblDataInicial, nivel) && gfDataInformada(txtDataFinal, lblDataFinal, nivel)
           && gfPeriodoValido(txtDataInicial, txtDataFinal, lblDataInicial, lblDataFinal, nivel);
}

QDate CamposPeriodo::inicial() const
{
    // An empty field gives a null QDate, so callers must test isValid.
    return txtDataInicial->data().value_or(QDate());
}

QDate CamposPeriodo::final() const
{
    return txtDataFinal->data().value_or(QDate());
}

} // namespace tarvelune::relatorios
