/*
 * Turns free text and amounts into the strings the note's fields take: textoNFe filters characters
 * and cuts to a width, digitos keeps only ASCII digits, and valorNFe and decimalNFe write
 * fixed-point values with a dot and a leading minus.
 */
#include "nfe/documento/TextoNFe.h"

#include <algorithm>

namespace tarvelune::nfe {

QString textoNFe(const QString& texto, int largura)
{
    QString limpo;
    limpo.reserve(texto.size());
    for (const QChar c : texto) {
        // Printable Latin-1 passes as is, accented letters included; DEL and the C1 controls fall
        // to the cases below.
        if (c.unicode() >= 0x20 && c.unicode() <= 0xFF && c.unicode() != 0x7F && !(c.unicode() >= 0x80 && c.unicode() < 0xA0)) {
            limpo.append(c);
            continue;
        }
        if (c.isSpace() || c.unicode() < 0x20) {
            limpo.append(QLatin1Char(' '));
            continue;
        }
        switch (c.unicode()) {
        case 0x2013: case 0x2014: case 0x2212:
            limpo.append(QLatin1Char('-'));
            continue;
        case 0x2018: case 0x2019:
            limpo.append(QLatin1Char('\''));
            continue;
        case 0x201C: case 0x201D:
            limpo.append(QLatin1Char('"'));
            continue;
        default:
            break;
        }
        // Else the letter without its accent, or a space.
        QString base;
        // Compatibility decomposition splits a letter from its marks, so U+0151 yields 'o' plus a
        // combining mark and only 'o' is kept; a character with no ASCII part becomes a space.
        for (const QChar parte : QString(c).normalized(QString::NormalizationForm_KD))
            if (parte.unicode() >= 0x20 && parte.unicode() < 0x7F)
                base.append(parte);
        limpo.append(base.isEmpty() ? QStringLiteral(" ") : base);
    }
    // The cut may end on a space, hence the last trim: "a  b\n c" at width 4 becomes "a b c", then
    // "a b ", then "a b".
    return limpo.simplified().left(largura).trimmed();
}

QString digitos(const QString& texto)
{
    QString d;
    for (const QChar c : texto)
        if (c >= u'0' && c <= u'9')
            d.append(c);
    return d;
}

QString valorNFe(Dinheiro valor)
{
    const qint64 c = valor.centavos();
    // The sign is written apart so -5 cents reads "-0.05"; signed division would give "0.-5".
    const qint64 a = c < 0 ? -c : c;
    return QStringLiteral("%1%2.%3")
        .arg(c < 0 ? QStringLiteral("-") : QString())
        .arg(a / 100)
        .arg(a % 100, 2, 10, QLatin1Char('0'));
}

QString decimalNFe(const Quantidade& valor, int casas)
{
    // Held with up to 5 decimals: more are written as zeros.
    const Quantidade q = valor.comCasas(std::min(casas, Quantidade::maxCasas));
    qint64 u = q.unidades();
    // Same reason as in valorNFe: -0.5 at 4 decimals has integer part 0, so the minus is added in
    // front: "-0.5000".
    const bool negativo = u < 0;
    if (negativo)
        u = -u;
    qint64 escala = 1;
    for (int i = 0; i < q.casas(); ++i)
        escala *= 10;
    QString texto = QString::number(u / escala);
    // Decimals beyond those held are zero padding: 2.5 held with 5 decimals, asked for 10, gives
    // 250000 / 100000 = "2", then "50000" and "00000".
    if (casas > 0)
        texto += QLatin1Char('.') + QStringLiteral("%1").arg(u % escala, q.casas(), 10, QLatin1Char('0'))
            + QString(casas - q.casas(), QLatin1Char('0'));
    return negativo ? QLatin1Char('-') + texto : texto;
}

} // namespace tarvelune::nfe
