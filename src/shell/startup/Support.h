#pragma once
#include <QString>

namespace tarvelune {

// The support contacts, shown by the about window and by the
// workstation-identifier failure. Kept here, in one place.
inline constexpr const char16_t* kSuporteSite = u"https://suporte.tarvelune.example";
inline constexpr const char16_t* kSuporteEmail = u"suporte@tarvelune.example";
inline constexpr const char16_t* kSuporteTelefone = u"(11) 5555-0168";

QString suporteSite();
QString suporteEmail();
QString suporteTelefone();

// The five lines shown when the workstation identifier cannot be read.
QString mensagemErroNumeroEstacao();

} // namespace tarvelune
