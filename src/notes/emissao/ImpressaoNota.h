#pragma once
#include "notes/emissao/DisposicaoNota.h"
#include "notes/layout/PapelNota.h"
#include "platform/printing/report/ReportPage.h"

namespace tarvelune {
class Printer;
}

namespace tarvelune::notas {

// Prints the sheets of a run on the printer, on the unit's paper: each text
// at its place in its font, cut where its field ends, a new page between
// sheets; then the document ends. `marca` (for instance "CANCELADA") goes
// across the top of every sheet. False when the printer failed
// (Printer::lastError()).
bool imprimirFolhas(Printer& impressora, const QList<FolhaNota>& folhas, const PapelNota& papel,
                    const QString& marca = QString());

// The same sheets laid out as pages, for the preview and the PDF.
LaidOutReport folhasParaPrevia(const QList<FolhaNota>& folhas, const PapelNota& papel, const QString& titulo,
                               const QString& marca = QString());

// The longest start of the text that fits `largura` twips in the printer's font.
QString cortarNaLargura(const Printer& impressora, const QString& texto, double largura);

} // namespace tarvelune::notas
