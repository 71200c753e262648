#pragma once
#include <QString>

namespace tarvelune {

// The support contacts of the start-up texts, from the installation's
// setting (see ContatoSuporte), the same the about window shows.
QString suporteSite();
QString suporteEmail();
QString suporteTelefone();

// The five lines shown when the workstation identifier cannot be read.
QString mensagemErroNumeroEstacao();

} // namespace tarvelune
