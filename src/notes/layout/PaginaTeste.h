#pragma once
#include "notes/layout/LinhaLayout.h"
#include "notes/layout/PapelNota.h"
#include "platform/printing/report/ReportPage.h"

namespace tarvelune {
class Printer;
}

namespace tarvelune::notas {

// A value of the kind the field prints on a note, for the test page and the
// drawn form; the field's name for a field that prints nothing of its own.
QString valorDeExemplo(int campoNotaId, const QString& nomeCampo);

// The test page of a layout: every printed field with its sample value at its
// line and column, in its font, size and weight, on the layout's paper; then
// the document ends. False when it could not be printed (Printer::lastError()).
bool imprimirPaginaTeste(Printer& impressora, const Layout& linhas, const PapelNota& papel);

// The same page laid out for the print preview, on the current printer's paper
// when the layout uses the printer's own size.
LaidOutReport paginaTesteParaPrevia(const Layout& linhas, const PapelNota& papel, const QString& titulo);

} // namespace tarvelune::notas
