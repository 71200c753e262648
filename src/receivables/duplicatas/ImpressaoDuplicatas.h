#pragma once
#include "receivables/duplicatas/DadosDuplicata.h"

#include <QList>
#include <QString>

class QWidget;

namespace tarvelune::duplicatas {

// The print course both duplicata windows share: the run in the preview
// (from which the user may also save its PDF), then every page on the current
// printer; a failed print is told in a box. True when the printer took it.
bool imprimirDuplicatas(const QList<DadosDuplicata>& duplicatas, const QString& tituloJanela);

// The questions before and after a print.
bool confirmarImpressaoDuplicatas();
bool impressasCorretamente();

} // namespace tarvelune::duplicatas
