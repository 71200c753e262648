#pragma once
#include "platform/printing/report/ReportDesign.h"
#include "receivables/duplicatas/DadosDuplicata.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <memory>

namespace tarvelune {
class ReportDocument;
}

namespace tarvelune::duplicatas {

// The duplicata form: one page per duplicata, the bill twice on it (the
// second copy 7800 twips lower, its labels named with "2", "X2", and
// lblDuplicatasUnificadasX). Every label is a field of the page's row, named
// after it, so that one document holds a whole run.
ReportDesign desenhoDuplicata();

// The twin of a first-copy label on the second copy.
QString rotuloSegundaVia(const QString& rotulo);

// The row of one duplicata: each label of both copies with its text.
QVariantMap linhaDuplicata(const DadosDuplicata& dados);

// The document of a run, one page per duplicata, tagged with the window's caption.
std::unique_ptr<ReportDocument> documentoDuplicatas(const QList<DadosDuplicata>& duplicatas, const QString& tag);

} // namespace tarvelune::duplicatas
