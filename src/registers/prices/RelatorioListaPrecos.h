#pragma once
#include "platform/printing/report/ReportDocument.h"
#include "registers/prices/ListaPrecos.h"

#include <memory>

namespace tarvelune::precos {

// The printed price list: the columns the list shows, on A4 paper, with the
// company, the date and the page numbers. Sections: 1 title, 2 page header,
// 3 one row per item or service, 4 page footer.
ReportDesign desenhoListaPrecos(ClasseLista classe);

// The document of the list as it stands (its rows, in its order).
std::unique_ptr<ReportDocument> documentoListaPrecos(const ModeloListaPrecos& modelo);

} // namespace tarvelune::precos
