#pragma once
#include "common/outcome/Lido.h"
#include "common/outcome/Resultado.h"
#include "common/session/ContextoOperacao.h"
#include "nfe/assinatura/CertificadoA1.h"
#include "nfe/documento/DadosNFe.h"

#include <QDateTime>
#include <QString>

namespace tarvelune::nfe {

// The issuer as the unit's party states it (edited in the company's data):
// the NF-e takes its name, CNPJ and State registration from there.
struct EmitenteDaUnidade {
    qint64 unidade = 0;
    QString nome;
    QString cnpj;   // digits
    QString ie;     // as typed (Pessoa.IeRg)
};
// None when the party is not one of the company's units.
Lido<std::optional<EmitenteDaUnidade>> lerEmitenteDaUnidade(Database& banco, qint64 unidade);
// The company's units (party 7 and those below -1), by name.
Lido<QList<EmitenteDaUnidade>> lerUnidades(Database& banco);

// The checks of the unit's settings, each naming its column: a regime
// (CRT 1 to 4), a series of 0 to 999, an environment, and a certificate
// file, when given, that exists and is a PKCS#12 file (.pfx or .p12).
Resultado verificarConfiguracaoNFe(const ConfiguracaoNFe& configuracao);

// Checks and writes the unit's settings (NFeUnidade) as one document of the
// unit of work: a unit without settings gets its row, one with them has it
// changed. Never a password: the certificate's stays out of the database.
Resultado gravarConfiguracaoNFe(const ContextoOperacao& contexto, const ConfiguracaoNFe& configuracao);

// Tries a certificate file for the unit: opens it with the password and
// checks its validity at `momento` and that it is the unit's company's
// (the CNPJ root). Refused, in Portuguese, with why it cannot be used; the
// certificate read comes back in `lido` whenever the password opened it.
Resultado experimentarCertificado(Database& banco, qint64 unidade, const QString& caminho, const QString& senha,
                                  const QDateTime& momento, CertificadoA1* lido = nullptr);

// "Titular: ...", "C.N.P.J.: ..." and "Validade: de ... até ..." on lines of their own.
QString descricaoCertificado(const CertificadoA1& certificado);

// The names of the regimes, by CRT (1 to 4).
QString nomeRegime(int crt);

} // namespace tarvelune::nfe
