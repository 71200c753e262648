#pragma once

namespace tarvelune {

// The company settings the main window reads when it loads.

// The company parameters are still to be set (first start).
bool apresentarParametrosEmpresa();
// Sales and services are recorded together.
bool notaFiscalUnificada();

} // namespace tarvelune
