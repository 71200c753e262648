#include "common/sql/PadraoLike.h"

namespace tarvelune {

const QString kFiltroPrefixo = QStringLiteral(" like ? ESCAPE '!' ");

QString padraoPrefixo(const QString& prefixo)
{
    constexpr QChar kEscape = u'!';
    QString padrao;
    padrao.reserve(prefixo.size() + 2);
    for (const QChar c : prefixo) {
        // [ is a wildcard on SQL Server; escaping it is harmless elsewhere.
        if (c == u'%' || c == u'_' || c == u'[' || c == kEscape)
            padrao += kEscape;
        padrao += c;
    }
    padrao += u'%';
    return padrao;
}

QString padraoContem(const QString& texto) { return u'%' + padraoPrefixo(texto); }

} // namespace tarvelune
