#pragma once
#include <QString>

namespace tarvelune {

// The LIKE pattern that matches texts starting with `prefixo`; %, _, [ and
// the escape character in it match themselves. Goes with the fragment
// kFiltroPrefixo.
QString padraoPrefixo(const QString& prefixo);
// The same for texts holding `texto` anywhere.
QString padraoContem(const QString& texto);
// " like ? ESCAPE '!' ", followed by one blank as every filter fragment is.
extern const QString kFiltroPrefixo;

} // namespace tarvelune
