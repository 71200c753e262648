#pragma once
#include "common/outcome/Lido.h"
#include "platform/printing/report/ReportDesign.h"

#include <QByteArray>
#include <QString>

namespace tarvelune::nfe {

// The DANFE of an NF-e, read from its XML: portrait A4 as the NF-e manual's
// annex lays it out — the receipt stub, the issuer block with "DANFE",
// entry/exit, number, series and sheet, the Code-128C barcode of the key and
// the key in groups of four digits, the protocol, the recipient, the invoice
// and its installments, the tax totals, the carrier and volumes, the items
// (one row each, continuing on further sheets under the same issuer block)
// and the additional information. `aviso`, when given (before authorisation,
// or in homologação), is printed across the foot of every sheet.
struct Danfe {
    ReportDesign desenho;
    QList<QVariantMap> itens; // the detail rows
};
Lido<Danfe> danfeDaNFe(const QByteArray& xml, const QString& protocolo, const QString& aviso);

// "SEM VALOR FISCAL - pré-visualização — não autorizada"
QString avisoSemValorFiscal();

} // namespace tarvelune::nfe
