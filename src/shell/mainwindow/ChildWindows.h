#pragma once
#include <QString>

class QMdiArea;

namespace tarvelune {

// Caption of the company-data window, which a change of unit leaves open
// (with everything opened before it).
inline constexpr const char* kTituloDadosEmpresa = "Configuração dos Dados da Empresa (Unidade Operacional)";

// Closes the child windows one by one, most recently opened first, until the
// company-data window or a window that refuses to close. Returns how many closed.
int fecharJanelasAteDadosEmpresa(QMdiArea* area);

} // namespace tarvelune
