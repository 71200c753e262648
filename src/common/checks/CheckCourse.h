#pragma once
#include "common/domain/CodigosDominio.h"
#include <QString>

class QWidget;

namespace tarvelune {

// The course every field check shares, for windows with checks of their own
// (a duplicate description, a password that does not match).

// Failure: a beep when asked, the label red, the message in the status bar
// and, for a beginner, in a box (information icon, the user name as title),
// the focus in the field. Always false.
bool reprovarCampo(QWidget* campo, QWidget* rotulo, const QString& mensagem, NivelExperiencia nivel, bool bipar);

// Success: the label black again. Always true.
bool aprovarCampo(QWidget* rotulo);

// The label's caption between double quotes, as the messages quote it.
QString legendaEntreAspas(const QWidget* rotulo);

} // namespace tarvelune
