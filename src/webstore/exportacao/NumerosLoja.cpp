/*
 * Writes store numbers from their integer units, free of any locale.
 */
#include "webstore/exportacao/NumerosLoja.h"

namespace tarvelune::loja {

QString textoDecimal(const Dinheiro& valor)
{
    const qint64 centavos = valor.centavos();
    // Negating centavos + 1 keeps the minimum qint64 from overflowing; -150 cents gives 150,
    // printed as "-1.50".
    const quint64 absoluto = centavos < 0 ? quint64(-(centavos + 1)) + 1 : quint64(centavos);
    return QStringLiteral("%1%2.%3")
        .arg(centavos < 0 ? QStringLiteral("-") : QString())
        .arg(absoluto / 100)
        .arg(absoluto % 100, 2, 10, QLatin1Char('0'));
}

QString textoDecimal(const Quantidade& valor)
{
    // A quantity brought to two decimals is read as cents: 0,25 gives "0.25".
    return textoDecimal(Dinheiro::deCentavos(valor.comCasas(2).unidades()));
}

QString textoMilesimos(const Quantidade& valor)
{
    const qint64 milesimos = valor.comCasas(3).unidades();
    return milesimos == 0 ? QString() : QString::number(milesimos);
}

} // namespace tarvelune::loja
