#pragma once
#include "platform/printing/report/ReportDesign.h"
#include "reports/etiquetas/MalaDireta.h"

namespace tarvelune::relatorios {

// A sheet of labels as a report: every detail row is a row of labels, each
// label five lines (the first in bold) cut to the label's width; a new sheet
// starts on a new page. The A4255 sheet is named rptP4255.
ReportDesign desenhoEtiquetas(const GeometriaEtiquetas& geometria, const QString& nome);

} // namespace tarvelune::relatorios
