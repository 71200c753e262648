#pragma once
#include "common/money/Dinheiro.h"
#include "common/outcome/Lido.h"
#include "platform/db/Dialect.h"

#include <QString>
#include <QVariant>

namespace tarvelune {

// Sums of DOUBLE columns of amounts and quantities, added exactly by the
// engine: each value is rounded to `casas` decimals as a whole number and the
// whole numbers are summed, so no binary fraction is added up (0,1 + 0,2 is
// 0,3 however many rows there are). In a statement:
//
//     QStringLiteral("SELECT %1 FROM AcertoEstoque WHERE ProdutoID = ?")
//         .arg(somaExataSQL(QStringLiteral("Quantidade"), 5, banco.engine()))
//
// and the column read back with somaExataLida(valor, 5). Null when no row
// counts, read as zero.
//
// A row the program would not have stored (beyond what its column holds to
// the unit, NaN or infinity, written by another program) never becomes a
// wrong number: the engine refuses the sum (PostgreSQL, SQL Server, and
// SQLite when the whole numbers pass 64 bits), or SQLite hands back a
// fraction that the reader refuses. The sum is never cut to the nearest end.
QString somaExataSQL(const QString& expressao, int casas, Dialect dialect);
Lido<Quantidade> somaExataLida(const QVariant& valor, int casas);
// The same for amounts, in centavos.
inline QString somaDinheiroSQL(const QString& expressao, Dialect dialect)
{
    return somaExataSQL(expressao, 2, dialect);
}
Lido<Dinheiro> somaDinheiroLida(const QVariant& valor);

inline constexpr const char* kSomaForaDoLimite =
    "Há um valor gravado que não é um número ou que passa do maior valor que o programa soma.";

} // namespace tarvelune
