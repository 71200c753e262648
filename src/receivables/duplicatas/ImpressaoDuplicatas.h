#pragma once
#include "receivables/duplicatas/DadosDuplicata.h"

#include <QList>
#include <QString>

class QWidget;

namespace tarvelune::duplicatas {

// The print course both duplicata windows share: every page on the current
// printer, in one step (the PDF printer asks where its file goes); a failed
// print is told in a box with its reason, a cancelled one is not. True when
// the printer took it.
bool imprimirDuplicatas(const QList<DadosDuplicata>& duplicatas, const QString& tituloJanela);

// The questions before and after a print.
bool confirmarImpressaoDuplicatas();
bool impressasCorretamente();

} // namespace tarvelune::duplicatas
