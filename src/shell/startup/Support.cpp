/*
 * Reads the support contacts from contatoSuporte and builds the message shown when the workstation
 * number cannot be read.
 */
#include "shell/startup/Support.h"

#include "common/session/ContatoSuporte.h"

namespace tarvelune {

QString suporteSite()
{
    return contatoSuporte().site;
}

QString suporteEmail()
{
    return contatoSuporte().email;
}

QString suporteTelefone()
{
    return contatoSuporte().telefone;
}

QString mensagemErroNumeroEstacao()
{
    // The five lines are joined with carriage returns.
    return QStringLiteral("Erro na leitura do Número da Estação.") + u'\r'
        + QStringLiteral("Por favor, entre em contato conosco.") + u'\r' + QStringLiteral("Suporte On-Line: : ")
        + suporteSite() + u'\r' + QStringLiteral("E-mail: ") + suporteEmail() + u'\r' + QStringLiteral("Telefone: ")
        + suporteTelefone();
}

} // namespace tarvelune
