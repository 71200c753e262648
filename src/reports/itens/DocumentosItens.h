#pragma once
#include "platform/printing/report/ReportDesign.h"

namespace tarvelune::relatorios {

// The stock item documents. Sections: 1 page header (lblEmpresa, lblTitulo,
// lblFormula), 2 one row, 3 page footer (lblZelvarin), 4 the report's end
// (lblTotal).
ReportDesign desenhoItensEstoque(); // rptIE
ReportDesign desenhoComposicao();   // rptCProd
ReportDesign desenhoRanking();      // rptRankI

} // namespace tarvelune::relatorios
