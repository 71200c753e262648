#include "common/sql/SomaExata.h"

#include "common/money/Exato.h"

namespace tarvelune {

QString somaExataSQL(const QString& expressao, int casas, Dialect dialect)
{
    casas = Quantidade::de(0, casas).casas();
    const QString escala = QString::number(exato::potencia10(casas));
    // SQL Server's ROUND needs the decimals; PostgreSQL has no ROUND of a
    // double with decimals. The outer cast keeps PostgreSQL's SUM of bigints
    // (a numeric) a whole number on its way to the program.
    const bool sqlServer = dialect == Dialect::SqlServer || dialect == Dialect::SqlServerTc;
    const QString arredondado = sqlServer ? QStringLiteral("ROUND(%1 * %2, 0)").arg(expressao, escala)
                                          : QStringLiteral("ROUND(%1 * %2)").arg(expressao, escala);
    return QStringLiteral("CAST(SUM(CAST(%1 AS BIGINT)) AS BIGINT)").arg(arredondado);
}

Quantidade somaExataLida(const QVariant& valor, int casas)
{
    return Quantidade::de(Quantidade::deVariant(valor, 0).unidades(), casas);
}

Dinheiro somaDinheiroLida(const QVariant& valor)
{
    return Dinheiro::deCentavos(Quantidade::deVariant(valor, 0).unidades());
}

} // namespace tarvelune
