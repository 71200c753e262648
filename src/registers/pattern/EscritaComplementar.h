#pragma once
#include "common/outcome/Resultado.h"

#include <QList>
#include <QtGlobal>

#include <functional>

namespace tarvelune {
class Escrita;
}

namespace tarvelune::cadastros {

// What another subsystem writes in a record's own document, after the
// record's row, with the record's key (a new record's fresh one): its data
// of the record in tables of its own. Anything but Ok rolls the whole
// document back.
using EscritaComplementar = std::function<Resultado(Escrita& escrita, qint64 registro)>;

// The writes of several, one after the other; the first that fails stops.
EscritaComplementar emSequencia(QList<EscritaComplementar> escritas);

} // namespace tarvelune::cadastros
