#pragma once

namespace tarvelune {

class WindowRegistry;

// The report windows: clients and suppliers, labels and the e-mail list,
// stock items, compositions and price tables.
void registrarRelatorios(WindowRegistry& registro);

} // namespace tarvelune
