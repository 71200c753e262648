/*
 * Builds the footer text; the version is zero-padded to at least three digits, so title "Vendas"
 * and version 7 give "Zelvarin Vendas 1.007".
 */
#include "common/session/TextoZelvarin.h"

#include "common/session/Session.h"

namespace tarvelune {

QString textoZelvarin(const QString& tituloSistema, int versaoBase)
{
    const QString titulo = tituloSistema.isEmpty() ? QString::fromLatin1(Session::tituloSistemaPadrao) : tituloSistema;
    return QStringLiteral("Zelvarin ") + titulo + QStringLiteral(" 1.")
           + QStringLiteral("%1").arg(versaoBase, 3, 10, QLatin1Char('0'));
}

} // namespace tarvelune
