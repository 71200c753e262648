#pragma once
#include <QString>

namespace tarvelune {

// "Zelvarin <system title> 1.<database version as 000>", the footer of every
// printed document; the system's own title while the session has none.
QString textoZelvarin(const QString& tituloSistema, int versaoBase);

} // namespace tarvelune
