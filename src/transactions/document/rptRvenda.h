#pragma once
#include "platform/printing/report/ReportDesign.h"
#include "transactions/document/DocumentoTransacao.h"

#include <memory>

namespace tarvelune {
class ReportDocument;
}

namespace tarvelune::transacoes {

// The sections of the transaction document.
enum SecaoRvenda { kCabecalhoRvenda = 1, kTopoPaginaRvenda, kLinhaRvenda, kRodapePaginaRvenda, kResumoRvenda };

// The transaction document, portrait on A4: the company heading with its
// logo, the client, nature, condition with the installments and tax totals
// in the report header; one line per work row; page numbers and the
// program's name in the page footer; the closing summary and the
// observation in the report footer.
ReportDesign desenhoRvenda();

// The document of `dados` ready to show: the captions set, the logo loaded
// (a picture that cannot be read is left out), `rodape` in lblZelvarin and
// the window's caption as its tag.
std::unique_ptr<ReportDocument> documentoRvenda(const DocumentoTransacao& dados, const QString& rodape,
                                                const QString& tag);

} // namespace tarvelune::transacoes
