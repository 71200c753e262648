/*
 * Pads a non-negative whole number with zeros to the width running from the mask's first "0" to
 * its end: "##000" gives width 3, so 42 becomes "042".
 */
#include "common/format/MascaraNumero.h"

namespace tarvelune {

QString formatarNumeroMascara(const QString& numero, const QString& mascara)
{
    const QString texto = numero.trimmed();
    bool ok = false;
    const qint64 valor = texto.toLongLong(&ok);
    if (!ok || valor < 0)
        return texto;
    const qsizetype primeiroZero = mascara.indexOf(QLatin1Char('0'));
    const qsizetype largura = primeiroZero < 0 ? 0 : mascara.size() - primeiroZero;
    return QString::number(valor).rightJustified(largura, QLatin1Char('0'));
}

} // namespace tarvelune
