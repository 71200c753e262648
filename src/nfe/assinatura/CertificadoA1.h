#pragma once
#include "common/outcome/Lido.h"
#include "common/outcome/Resultado.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace tarvelune::nfe {

// An A1 certificate read from its PKCS#12 file: the file's bytes (the key
// stays in them, opened again only to sign), its holder, the CNPJ ICP-Brasil
// records for it and its validity.
struct CertificadoA1 {
    QByteArray pkcs12;
    QString senha;
    QString titular;    // the subject's common name
    QString cnpj;       // 14 digits; empty when the certificate names none
    QDateTime validoDesde;
    QDateTime validoAte;
};

// Opens the PKCS#12 file with its password. Refused with what to fix: a
// file that cannot be read, a wrong password, a file without a key and its
// certificate.
Lido<CertificadoA1> lerCertificadoA1(const QString& caminho, const QString& senha);
// The same from the file's bytes.
Lido<CertificadoA1> lerCertificadoA1(const QByteArray& pkcs12, const QString& senha);

// Whether the certificate may sign the company's notes at `momento`: not
// before its start, not expired, and issued for the company of `cnpj`: the
// same CNPJ root, its first 8 digits, so that a branch signs with the head
// office's certificate (ICP-Brasil writes the CNPJ in the subject alternative
// name, OID 2.16.76.1.3.3, or after ":" in the common name).
Resultado conferirCertificado(const CertificadoA1& certificado, const QString& cnpj, const QDateTime& momento);

// The password of a certificate file kept beside it in "<file>.senha", a
// file readable by its owner alone (one line). Refused when it is missing
// or others may read it.
Lido<QString> senhaGuardada(const QString& caminhoCertificado);
QString caminhoSenha(const QString& caminhoCertificado);

// A test certificate for the homologação environment: a new RSA key and a
// certificate issued by itself for `cnpj` (in the common name and in the
// subject alternative name), valid from `inicio` for `dias` days, written as
// a PKCS#12 file under `senha` for its owner alone; its password is written
// beside it (caminhoSenha) and the certificate alone, in PEM, to
// `caminhoPem` when given (for a verifier to trust).
Resultado criarCertificadoTeste(const QString& caminho, const QString& senha, const QString& cnpj,
                                const QString& nome, const QDateTime& inicio, int dias,
                                const QString& caminhoPem = {});

inline constexpr const char* kSenhaCertificadoErrada =
    "A senha do certificado digital está errada ou o arquivo não é um certificado A1 (PKCS#12).";
inline constexpr const char* kCertificadoVencido = "O certificado digital venceu em %1: instale um certificado válido.";
inline constexpr const char* kCertificadoAindaNaoValido = "O certificado digital só é válido a partir de %1.";
inline constexpr const char* kCertificadoOutroCnpj =
    "O certificado digital é do C.N.P.J. %1, de outra empresa que não a do C.N.P.J. %2.";

} // namespace tarvelune::nfe
