/*
 * Reads the support contact from the session's configuration, each item trimmed.
 */
#include "common/session/ContatoSuporte.h"

#include "common/session/Session.h"

namespace tarvelune {

namespace {

// Blank or spaces-only text gives the fixed placeholder instead.
QString ouNaoInformado(const QString& valor)
{
    const QString texto = valor.trimmed();
    return texto.isEmpty() ? QStringLiteral("não informado") : texto;
}

} // namespace

ContatoSuporte contatoSuporte()
{
    const ConfigValues& config = sessao().config;
    return {ouNaoInformado(config.suporteSite), ouNaoInformado(config.suporteEmail),
            ouNaoInformado(config.suporteTelefone)};
}

} // namespace tarvelune
