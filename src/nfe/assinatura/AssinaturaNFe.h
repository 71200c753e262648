#pragma once
#include "common/outcome/Lido.h"
#include "nfe/assinatura/CertificadoA1.h"

#include <QByteArray>

namespace tarvelune::nfe {

// Signs an NF-e (its infNFe) with the certificate: an enveloped XML-DSig
// appended to NFe, Reference to "#" + infNFe's Id, transforms
// enveloped-signature and C14N 1.0, SHA-1 digest, RSA-SHA1, the signer's
// certificate in KeyInfo; made by xmlsec (OpenSSL), the key and the
// certificate taken from the PKCS#12 file by OpenSSL. The signed XML, with
// no line breaks in the signature.
Lido<QByteArray> assinarNFe(const QByteArray& xml, const CertificadoA1& certificado);

// Verifies the signature of a signed NF-e with the certificate its KeyInfo
// carries (the certificate's chain is not looked at): true when the digest
// of infNFe and the signature value both hold.
Lido<bool> assinaturaConfere(const QByteArray& xmlAssinado);

} // namespace tarvelune::nfe
