#pragma once
#include "platform/printing/report/ReportDesign.h"

namespace tarvelune::rps {

// rptRPS: one receipt per page. The page header (section 2) holds the
// company block (lblRazao, lblCnpj, lblEmail, lblSite, lblFantasia, lblIe,
// lblEndereco, lblBairro, lblFones and imgLogotipo); the detail shows the
// RelatorioRPS row of one receipt.
ReportDesign desenhoRPS();

} // namespace tarvelune::rps
