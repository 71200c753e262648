#pragma once
#include "common/outcome/Resultado.h"
#include "schema/model/SchemaApply.h"

#include <QString>

namespace tarvelune {

class Database;

// What the demo's NF-e needs beyond its registers: the company's address and
// State registrations, both units' NF-e settings (the head office under the
// regime normal, the branch under the Simples Nacional, both in
// homologação with the test certificate at `caminhoCertificado`), the
// cities' IBGE codes, the items' fiscal codes, the natures' taxation and the
// clients' IE indicators. Runs inside the caller's transaction, after the
// demo's rows.
schema::ApplyResult preencherNFeDemo(Database& database, const QString& caminhoCertificado);

// The demo's test certificate in `pasta` (homologação only, for the demo's
// CNPJ), its password kept beside it for the owner alone and the certificate
// alone in PEM (for a verifier to trust).
QString caminhoCertificadoDemo(const QString& pasta);
QString caminhoCertificadoDemoPem(const QString& pasta);
Resultado criarCertificadoDemo(const QString& pasta);

} // namespace tarvelune
