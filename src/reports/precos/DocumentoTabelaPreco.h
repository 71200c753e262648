#pragma once
#include "platform/printing/report/ReportDesign.h"

namespace tarvelune::relatorios {

// rptTabPr, the price list. Sections: 1 page header (lblEmpresa, lblTitulo,
// lblFormula), 2 one price, 3 page footer (lblZelvarin), 4 the report's end
// (lblTotal).
ReportDesign desenhoTabelaPreco();

} // namespace tarvelune::relatorios
