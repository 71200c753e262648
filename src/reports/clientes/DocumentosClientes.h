#pragma once
#include "platform/printing/report/ReportDesign.h"

namespace tarvelune::relatorios {

// The three documents of the client and supplier report. Sections: 1 page
// header (lblEmpresa, lblTitulo; lblFiltro in the summarised one), 2 one
// party, 3 page footer (lblZelvarin), 4 the report's end with the number of
// parties listed (lblTotal; the analytic one, a page per party, has none).
ReportDesign desenhoClientesSintetico();  // rptClien
ReportDesign desenhoClientesAnalitico();  // rptCliAn
ReportDesign desenhoClientesResumido();   // rptCliAnR, landscape

} // namespace tarvelune::relatorios
