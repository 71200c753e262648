#pragma once
#include "platform/db/Dialect.h"

#include <QSet>
#include <QString>

namespace tarvelune {

// The menu entries and toolbar buttons (by key) that the company's activities
// and the unified note setting hide. `tipoEmpresa` is the company type as
// decimal text: 1 industry, 2 trade, 3 services, 4 counter sales. The rules
// only hide, so an entry hidden by one stays hidden.
QSet<QString> entradasOcultas(const QString& tipoEmpresa, bool notaFiscalUnificada);

// The backup entry and the separator above it exist only for the file database.
QSet<QString> entradasOcultasDoDialeto(Dialect dialeto);

} // namespace tarvelune
