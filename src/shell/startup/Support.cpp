#include "shell/startup/Support.h"

namespace tarvelune {

QString suporteSite()
{
    return QString::fromUtf16(kSuporteSite);
}

QString suporteEmail()
{
    return QString::fromUtf16(kSuporteEmail);
}

QString suporteTelefone()
{
    return QString::fromUtf16(kSuporteTelefone);
}

QString mensagemErroNumeroEstacao()
{
    return QStringLiteral("Erro na leitura do Número da Estação.") + u'\r'
        + QStringLiteral("Por favor, entre em contato conosco.") + u'\r' + QStringLiteral("Suporte On-Line: : ")
        + suporteSite() + u'\r' + QStringLiteral("E-mail: ") + suporteEmail() + u'\r' + QStringLiteral("Telefone: ")
        + suporteTelefone();
}

} // namespace tarvelune
