#include "common/sql/SomaExata.h"

#include "common/money/Exato.h"

#include <cmath>

namespace tarvelune {

namespace {

// The largest whole number a double holds to the unit.
constexpr double kMaiorExato = 9007199254740992.0; // 2^53

// The sum read as whole units, or why it is not one.
Lido<qint64> unidadesDaSoma(const QVariant& valor)
{
    if (!valor.isValid() || valor.isNull())
        return qint64(0);
    if (valor.typeId() == QMetaType::Double || valor.typeId() == QMetaType::Float) {
        const double numero = valor.toDouble();
        if (!std::isfinite(numero) || std::fabs(numero) >= kMaiorExato)
            return Lido<qint64>::falha(QString::fromUtf8(kSomaForaDoLimite));
    }
    return Quantidade::deVariant(valor, 0).unidades();
}

} // namespace

QString somaExataSQL(const QString& expressao, int casas, Dialect dialect)
{
    casas = Quantidade::de(0, casas).casas();
    const QString escala = QString::number(exato::potencia10(casas));
    // SQL Server's ROUND needs the decimals; PostgreSQL has no ROUND of a
    // double with decimals. The outer cast keeps PostgreSQL's SUM of bigints
    // (a numeric) a whole number on its way to the program; a row beyond a
    // bigint (NaN, infinity) stops the statement there.
    const bool sqlServer = dialect == Dialect::SqlServer || dialect == Dialect::SqlServerTc;
    const QString arredondado = sqlServer ? QStringLiteral("ROUND(%1 * %2, 0)").arg(expressao, escala)
                                          : QStringLiteral("ROUND(%1 * %2)").arg(expressao, escala);
    if (dialect == Dialect::Sqlite) {
        // SQLite's cast of a real beyond 64 bits gives the nearest end: a
        // row beyond what a double holds to the unit stays a real, so that
        // the sum comes back as one and its reader refuses it. SUM of
        // integers already is an integer, and fails when it passes 64 bits.
        return QStringLiteral("SUM(CASE WHEN ABS(%1) < %2 THEN CAST(%1 AS INTEGER) ELSE %1 END)")
            .arg(arredondado, QString::number(qint64(kMaiorExato)));
    }
    return QStringLiteral("CAST(SUM(CAST(%1 AS BIGINT)) AS BIGINT)").arg(arredondado);
}

Lido<Quantidade> somaExataLida(const QVariant& valor, int casas)
{
    const Lido<qint64> unidades = unidadesDaSoma(valor);
    if (!unidades)
        return Lido<Quantidade>::falha(unidades.erro());
    return Quantidade::de(*unidades, casas);
}

Lido<Dinheiro> somaDinheiroLida(const QVariant& valor)
{
    const Lido<qint64> unidades = unidadesDaSoma(valor);
    if (!unidades)
        return Lido<Dinheiro>::falha(unidades.erro());
    return Dinheiro::deCentavos(*unidades);
}

} // namespace tarvelune
