#pragma once
#include <QString>

namespace tarvelune {

// Who users turn to for help, as the installation sets it in the
// configuration file (SUPORTE_SITE, SUPORTE_EMAIL, SUPORTE_TELEFONE). An
// item not set reads "não informado", so no made-up contact is ever shown.
struct ContatoSuporte {
    QString site;
    QString email;
    QString telefone;
};

ContatoSuporte contatoSuporte();

} // namespace tarvelune
