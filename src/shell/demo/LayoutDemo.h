#pragma once
#include "schema/model/SchemaApply.h"

#include <QDate>

namespace tarvelune {

class Database;

// The note layout of the demo's units for notes of products and of products
// with services: every field where a model-1 form (A4) has its box, in Arial
// 8 (the number and the total in bold), the fields such a form has no box for
// left out; six-digit note numbers, items a line (240 twips) apart and the
// installments on one line. Written through the layout's own rules.
schema::ApplyResult preencherLayoutDemo(Database& db, const QList<qint64>& unidades, const QDate& hoje);

} // namespace tarvelune
