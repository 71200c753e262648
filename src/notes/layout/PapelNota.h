#pragma once
#include "notes/layout/Gravacao.h"

#include <QSizeF>

namespace tarvelune::notas {

// The paper the unit prints its notes on: the printer's own size, or a
// specific height and width in twips.
struct PapelNota {
    bool padrao = true;
    int altura = 0;
    int largura = 0;

    bool operator==(const PapelNota&) const = default;
};

// The unit's paper; the printer's own when the unit has no settings row.
PapelNota lerPapelNota(Database& banco, qint64 unidade);
// The context's unit's paper. With the printer's own size the measures are
// stored as 0.
Resultado gravarPapelNota(const PapelNota& papel, const ContextoOperacao& contexto);

// The sheet in twips (width x height): the specific size, or the current
// printer's page for the printer's own size (or a specific size without both
// measures).
QSizeF tamanhoDaFolha(const PapelNota& papel);

} // namespace tarvelune::notas
