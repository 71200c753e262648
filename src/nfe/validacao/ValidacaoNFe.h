#pragma once
#include "common/outcome/Lido.h"
#include "common/outcome/Resultado.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace tarvelune::nfe {

// The folder of the official schemas (PL_010b, version 1.30) the program
// validates against: beside the installed program
// (share/tarvelune/nfe/PL_010b_V1.30), else the one the build fetched.
// Empty when neither holds nfe_v4.00.xsd.
QString pastaEsquemasNFe();

// One refusal of the schema, told in Portuguese: where it came from
// ("Item 3 (Parafuso)", "Destinatário"), the field and what to fix; the
// validator's own text kept apart.
struct ErroEsquema {
    QString local;
    QString campo;
    QString mensagem;  // "Item 3 (Parafuso): o NCM deve ter 8 dígitos"
    QString detalhe;   // libxml2's text
};

// Validates an NF-e (signed or not: a missing signature is not counted when
// `assinada` is false) against nfe_v4.00.xsd with libxml2. The schema is read
// once per process. A failure when the schema cannot be read.
Lido<QList<ErroEsquema>> errosEsquemaNFe(const QByteArray& xml, bool assinada = true);

// The same as an outcome: Recusado naming the first errors (one per line),
// the validator's text in the detail.
Resultado validarNFe(const QByteArray& xml, bool assinada = true);

} // namespace tarvelune::nfe
