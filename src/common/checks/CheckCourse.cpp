/*
 * Carries out the steps every field check shares on failure: an optional beep, a red label, the
 * message shown according to the experience level, and focus moved to the field. On success the
 * label is marked valid again.
 */
#include "common/checks/CheckCourse.h"

#include "common/checks/LabelColour.h"
#include "common/messages/UserMessages.h"
#include "common/ui/FieldValues.h"
#include "platform/ui/Dialogs.h"

#include <QWidget>

namespace tarvelune {

bool reprovarCampo(QWidget* campo, QWidget* rotulo, const QString& mensagem, NivelExperiencia nivel, bool bipar)
{
    if (bipar)
        dialogs().beep();
    marcarRotuloInvalido(rotulo);
    exibirOrientacao(mensagem, nivel);
    // A null field skips the focus step, so the caller can place the focus later.
    if (campo)
        campo->setFocus(Qt::OtherFocusReason);
    return false;
}

bool aprovarCampo(QWidget* rotulo)
{
    marcarRotuloValido(rotulo);
    return true;
}

QString legendaEntreAspas(const QWidget* rotulo)
{
    return u'"' + legendaRotulo(rotulo) + u'"';
}

} // namespace tarvelune
