// Checks on masked date and time fields.
#include "common/checks/CheckCourse.h"
#include "common/checks/FieldChecks.h"
#include "common/format/BrDate.h"
#include "common/messages/StatusMessage.h"
#include "common/ui/FieldServices.h"
#include "common/ui/FieldValues.h"

namespace tarvelune {

namespace {

QString mensagemInformado(const QWidget* rotulo)
{
    return QStringLiteral("O campo ") + legendaEntreAspas(rotulo) + QStringLiteral(" precisa ser informado.");
}

QString mensagemInvalido(const QWidget* rotulo)
{
    return QStringLiteral("O campo ") + legendaEntreAspas(rotulo) + QStringLiteral(" está inválido.");
}

// Used only after a date or time has been parsed, so the focus moves on only when the value is
// good.
bool aprovarEAvancar(QWidget* campo, QWidget* rotulo)
{
    aprovarCampo(rotulo);
    focarProximoCampo(campo);
    return true;
}

} // namespace

bool gfDataInformada(QWidget* campo, QWidget* rotulo, NivelExperiencia nivel)
{
    gfExibirMensagemStatus(QString());
    const QString text = textoCampo(campo);
    // An empty mask fails with "precisa ser informado", and an unparsable value fails with "está
    // inválido". Neither failure beeps.
    if (dataVazia(text))
        return reprovarCampo(campo, rotulo, mensagemInformado(rotulo), nivel, false);
    if (!parseDataBr(text))
        return reprovarCampo(campo, rotulo, mensagemInvalido(rotulo), nivel, false);
    return aprovarEAvancar(campo, rotulo);
}

bool gfDataValida(QWidget* campo, QWidget* rotulo, NivelExperiencia nivel)
{
    gfExibirMensagemStatus(QString());
    const QString text = textoCampo(campo);
    // Here an empty date is acceptable: the check returns true without touching the label or
    // moving the focus. Only an invalid date beeps.
    if (dataVazia(text))
        return true;
    if (!parseDataBr(text))
        return reprovarCampo(campo, rotulo, mensagemInvalido(rotulo), nivel, true);
    return aprovarEAvancar(campo, rotulo);
}

bool gfHoraInformada(QWidget* campo, QWidget* rotulo, NivelExperiencia nivel)
{
    gfExibirMensagemStatus(QString());
    const QString text = textoCampo(campo);
    if (horaVazia(text))
        return reprovarCampo(campo, rotulo, mensagemInformado(rotulo), nivel, false);
    if (!parseHoraBr(text))
        return reprovarCampo(campo, rotulo, mensagemInvalido(rotulo), nivel, false);
    return aprovarEAvancar(campo, rotulo);
}

bool gfDataMinimaJornada(QWidget* campo, QWidget* rotulo, NivelExperiencia nivel, const QDate& jornada)
{
    gfExibirMensagemStatus(QString());
    const std::optional<QDate> date = parseDataBr(textoCampo(campo));
    // Empty or unparsable text passes this check and is left to the date checks. A date one day
    // before jornada fails, and jornada itself passes.
    if (!date || *date >= jornada)
        return aprovarCampo(rotulo);
    return reprovarCampo(campo, rotulo,
                         QStringLiteral("A campo ") + legendaEntreAspas(rotulo)
                             + QStringLiteral(" deve ser maior ou igual a Data Atual do Sistema."),
                         nivel, false);
}

bool gfPeriodoValido(QWidget* campoInicial, QWidget* campoFinal, QWidget* rotuloInicial, QWidget* rotuloFinal,
                     NivelExperiencia nivel)
{
    gfExibirMensagemStatus(QString());
    const QString firstText = textoCampo(campoInicial);
    const QString lastText = textoCampo(campoFinal);
    if (dataVazia(firstText) || dataVazia(lastText))
        return true; // the labels stay as the date checks left them
    const std::optional<QDate> first = parseDataBr(firstText);
    const std::optional<QDate> last = parseDataBr(lastText);
    // If either date fails to parse, or the two dates are equal, the starting label is approved.
    // Only the start field receives the red label and the focus.
    if (!first || !last || *first <= *last)
        return aprovarCampo(rotuloInicial);
    return reprovarCampo(campoInicial, rotuloInicial,
                         QStringLiteral("O campo ") + legendaEntreAspas(rotuloInicial)
                             + QStringLiteral(" deve ser menor ou igual ao campo ") + legendaEntreAspas(rotuloFinal)
                             + u'.',
                         nivel, true);
}

} // namespace tarvelune
