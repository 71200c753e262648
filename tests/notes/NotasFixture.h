#pragma once
#include "notes/layout/LinhaLayout.h"

#include <QList>
#include <QString>
#include <QVariantList>

namespace tarvelune::test {

// The second operational unit of the note tests.
inline constexpr qint64 kUnidadeB = -2;

// Unit B as a party with its settings row and a copy of unit 7's layout rows,
// as a new unit gets them.
bool criarUnidadeB();

// Every layout row of a unit (all types), as "type/field: order line column
// size bold print font" texts in a fixed order, to compare whole layouts.
QStringList retratoLayout(qint64 unidade);
// The same for one note type.
QStringList retratoLayout(qint64 unidade, int tipoNota);

// Line and column of one row.
struct Posicao {
    int linha = 0;
    int coluna = 0;
};
Posicao posicaoNoBanco(qint64 unidade, int tipoNota, int campo);

} // namespace tarvelune::test
