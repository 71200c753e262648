#pragma once
#include "schema/model/SchemaApply.h"

#include <QDate>

namespace tarvelune {

class Database;
struct CadastrosDemo;

// A few transactions of each kind (sales, service renderings, both, other
// exits) for the unit's clients, saved by the transaction rules as the
// transaction window saves them, with the registers of the demo (natures,
// items, the service, the payment conditions, the salesman and the carrier).
// Runs inside the caller's transaction.
schema::ApplyResult preencherVendasDemo(Database& database, qint64 unidade, const QDate& hoje,
                                        const CadastrosDemo& cadastros);

} // namespace tarvelune
