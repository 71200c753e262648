#pragma once
#include "common/outcome/Lido.h"

#include <QList>
#include <QString>

#include <optional>

namespace tarvelune {
class Database;
}

namespace tarvelune::notas {

// Note numbers run in three series per operational unit, by the kind of the
// transaction: Venda, Outra Saída, Entrada and Outra Entrada share one;
// Prestação de Serviço and Venda e Prestação de Serviço have one each.

// The transaction kinds (TipoTransacaoID) of the series a kind belongs to.
QList<int> tiposDaSerie(int tipoTransacao);
// The series' name: the first kind of it ("1", "2" or "3").
int serieDoTipo(int tipoTransacao);

// A note number written with the unit's picture of zeros: 45 with "000000"
// is "000045"; a number with more digits than the picture keeps them all; an
// empty picture writes the digits alone.
QString formatarNumeroNota(qint64 numero, const QString& formatacao);
// The number a stored or typed note number stands for; no value when it is
// not a whole number of digits.
std::optional<qint64> valorNumeroNota(const QString& texto);

// The unit's picture of zeros (FormatacaoNumeroNota); empty when the unit has
// no settings row or none is set.
Lido<QString> formatacaoNumeroNota(Database& banco, qint64 unidade);

// The highest note number of the unit in the series of the kind; 0 when the
// series has no note yet (the first note is 1). Cancelled notes keep their numbers.
Lido<qint64> maiorNumeroNota(Database& banco, qint64 unidade, int tipoTransacao);
// The next number of the series: the highest plus one, 1 for a series
// without notes (the user may type a higher one).
Lido<qint64> proximoNumeroNota(Database& banco, qint64 unidade, int tipoTransacao);
// The same written with the unit's picture.
Lido<QString> proximoNumeroNotaFormatado(Database& banco, qint64 unidade, int tipoTransacao);

} // namespace tarvelune::notas
