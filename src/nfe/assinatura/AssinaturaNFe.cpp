/*
 * Signs an NF-e and checks a signed one using xmlsec over libxml2 and OpenSSL. Both entry points
 * run in the same order: load the libraries, run the one-time xmlsec setup, parse the XML and find
 * infNFe directly under the root. They then register infNFe's Id so that the "#Id" Reference
 * resolves. Signing builds the signature template, pulls an unencrypted PEM key and a DER
 * certificate out of the PKCS#12 bytes and feeds them to a signing context before writing the
 * document back out. Checking gives the context a keys manager and takes the key from KeyInfo.
 * Documents and contexts sit in unique_ptr with the library's free functions, so each early return
 * releases them.
 */
#include "nfe/assinatura/AssinaturaNFe.h"

#include "nfe/bibliotecas/BibliotecasNFe.h"

#include <memory>
#include <mutex>

namespace tarvelune::nfe {

namespace {

// This is a cast, not a copy, so the pointer lives only as long as the argument.
const xmlChar* x(const char* texto) { return reinterpret_cast<const xmlChar*>(texto); }

// xmlsec tells its errors through the outcome, never on standard error.
void semMensagens(const char*, int, const char*, const char*, const char*, int, const char*) {}

// xmlsec and its OpenSSL engine, set up once for the process: base64 and
// the template without line breaks, as the authorities read them.
bool iniciarXmlsec()
{
    static bool iniciado = false;
    static std::once_flag uma;
    // iniciado stays false if any step fails, and call_once does not run again after a normal
    // return, so one failed setup makes every later call return false for the rest of the process.
    std::call_once(uma, [] {
        xmlInitParser();
        if (xmlSecInit() < 0 || xmlSecCheckVersion() != 1)
            return;
        if (xmlSecCryptoAppInit(nullptr) < 0 || xmlSecCryptoInit() < 0)
            return;
        // 1 << 20 is 1048576 characters per line, so base64 of up to 786432 bytes stays on a
        // single line.
        xmlSecBase64SetDefaultLineSize(1 << 20); // one line
        xmlSecErrorsSetCallback(&semMensagens);
        // With an empty line feed, xmlsec adds no newlines between the template's elements.
        xmlSecSetDefaultLineFeed(x(""));
        iniciado = true;
    });
    return iniciado;
}

using Documento = std::unique_ptr<xmlDoc, decltype(xmlFreeDoc)>;
using ContextoAssinatura = std::unique_ptr<xmlSecDSigCtx, decltype(xmlSecDSigCtxDestroy)>;

// XML_PARSE_NONET forbids network fetches while parsing, and "nfe.xml" serves only as the
// document's URL. Bytes that are not well-formed XML give an empty pointer, which callers test
// before use.
Documento lerDocumento(const QByteArray& xml)
{
    return Documento(xmlReadMemory(xml.constData(), int(xml.size()), "nfe.xml", nullptr, XML_PARSE_NONET),
                     xmlFreeDoc);
}

// Only the direct children of no are scanned, not deeper descendants, so infNFe must sit
// immediately under the root. A null no gives null.
xmlNodePtr primeiroElemento(xmlNodePtr no, const char* nome)
{
    for (xmlNodePtr filho = no ? no->children : nullptr; filho; filho = filho->next)
        if (filho->type == XML_ELEMENT_NODE && xmlStrEqual(filho->name, x(nome)))
            return filho;
    return nullptr;
}

// infNFe's Id made an ID of the document, so that the Reference finds it.
QByteArray registrarId(xmlDocPtr doc, xmlNodePtr infNFe)
{
    xmlAttrPtr atributo = xmlHasProp(infNFe, x("Id"));
    if (!atributo)
        return {};
    // The final argument 1 resolves entities in the attribute's text. The caller owns the returned
    // string, hence the xmlFree once it is copied. A null value gives an empty id, which callers
    // treat like a missing Id.
    xmlChar* valor = xmlNodeListGetString(doc, atributo->children, 1);
    const QByteArray id(reinterpret_cast<const char*>(valor));
    xmlFree(valor);
    // Registration is skipped when the document already maps this value, so an existing mapping is
    // kept.
    if (!xmlGetID(doc, x(id.constData())))
        xmlAddID(nullptr, doc, x(id.constData()), atributo);
    return id;
}

// Serialises the whole document as UTF-8. tamanho counts bytes, so the QByteArray copies exactly
// the output before libxml2's buffer is freed.
QByteArray gravar(xmlDocPtr doc)
{
    xmlChar* texto = nullptr;
    int tamanho = 0;
    xmlDocDumpMemoryEnc(doc, &texto, &tamanho, "UTF-8");
    QByteArray xml(reinterpret_cast<const char*>(texto), tamanho);
    xmlFree(texto);
    return xml;
}

// The private key in PEM and the certificate in DER, in memory only.
bool partesDoPkcs12(const CertificadoA1& certificado, QByteArray& chavePem, QByteArray& certificadoDer)
{
    BIO* entrada = BIO_new_mem_buf(certificado.pkcs12.constData(), int(certificado.pkcs12.size()));
    PKCS12* arquivo = d2i_PKCS12_bio(entrada, nullptr);
    BIO_free(entrada);
    // A file that is not PKCS#12 returns false here, and the output arrays are left untouched.
    if (!arquivo)
        return false;
    EVP_PKEY* chave = nullptr;
    X509* x509 = nullptr;
    STACK_OF(X509)* cadeia = nullptr;
    const QByteArray senha = certificado.senha.toUtf8();
    // Success needs return value 1 and also both a key and a certificate, because a file holding
    // only certificates parses but has nothing to sign with.
    const bool aberto = PKCS12_parse(arquivo, senha.constData(), &chave, &x509, &cadeia) == 1 && chave && x509;
    PKCS12_free(arquivo);
    bool ok = false;
    if (aberto) {
        BIO* pem = BIO_new(BIO_s_mem());
        // The key is written with no cipher and no passphrase, so xmlsec can load it from memory
        // without a password.
        if (PEM_write_bio_PrivateKey(pem, chave, nullptr, nullptr, 0, nullptr, nullptr) == 1) {
            char* dados = nullptr;
            const long n = BIO_get_mem_data(pem, &dados);
            chavePem = QByteArray(dados, int(n));
            unsigned char* der = nullptr;
            // Starting with a null buffer pointer makes i2d_X509 allocate the DER buffer itself,
            // and OPENSSL_free releases it after the copy.
            const int m = i2d_X509(x509, &der);
            if (m > 0) {
                certificadoDer = QByteArray(reinterpret_cast<const char*>(der), m);
                OPENSSL_free(der);
                ok = true;
            }
        }
        BIO_free(pem);
    }
    EVP_PKEY_free(chave);
    X509_free(x509);
    sk_X509_pop_free(cadeia, X509_free);
    // Clearing the queue keeps errors from a failed parse or a wrong password from lingering for
    // later OpenSSL calls on this thread.
    ERR_clear_error();
    return ok;
}

} // namespace

Lido<QByteArray> assinarNFe(const QByteArray& xml, const CertificadoA1& certificado)
{
    if (const Resultado bibliotecas = carregarBibliotecasNFe(); !bibliotecas.ok())
        return Lido<QByteArray>::falha(bibliotecas.mensagem);
    if (!iniciarXmlsec())
        return Lido<QByteArray>::falha(QStringLiteral("A biblioteca de assinatura (xmlsec) não pôde ser iniciada."));
    Documento doc = lerDocumento(xml);
    xmlNodePtr raiz = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    xmlNodePtr infNFe = primeiroElemento(raiz, "infNFe");
    if (!infNFe)
        return Lido<QByteArray>::falha(QStringLiteral("O XML da NF-e não tem o grupo infNFe."));
    const QByteArray id = registrarId(doc.get(), infNFe);
    if (id.isEmpty())
        return Lido<QByteArray>::falha(QStringLiteral("O grupo infNFe não tem o atributo Id."));

    xmlNodePtr assinatura =
        xmlSecTmplSignatureCreate(doc.get(), xmlSecTransformInclC14NId, xmlSecTransformRsaSha1Id, nullptr);
    // The Signature becomes the root's last child, after infNFe. Its DigestValue, SignatureValue
    // and X509Certificate are left empty for xmlsec to fill.
    xmlAddChild(raiz, assinatura);
    // An Id such as "NFe1" gives the URI "#NFe1", which resolves through the ID registered above.
    xmlNodePtr referencia = xmlSecTmplSignatureAddReference(assinatura, xmlSecTransformSha1Id, nullptr,
                                                            x(("#" + id).constData()), nullptr);
    // The enveloped transform first drops the Signature element from the digested data, and then
    // C14N canonicalises infNFe. Swapping the order would change the digest.
    xmlSecTmplReferenceAddTransform(referencia, xmlSecTransformEnvelopedId);
    xmlSecTmplReferenceAddTransform(referencia, xmlSecTransformInclC14NId);
    xmlNodePtr dadosX509 = xmlSecTmplKeyInfoAddX509Data(xmlSecTmplSignatureEnsureKeyInfo(assinatura, nullptr));
    xmlSecTmplX509DataAddCertificate(dadosX509);

    QByteArray chavePem;
    QByteArray certificadoDer;
    // Any failure to open the PKCS#12 is reported with the same wrong-password message that
    // lerCertificadoA1 gives.
    if (!partesDoPkcs12(certificado, chavePem, certificadoDer))
        return Lido<QByteArray>::falha(QString::fromUtf8(kSenhaCertificadoErrada));
    ContextoAssinatura contexto(xmlSecDSigCtxCreate(nullptr), xmlSecDSigCtxDestroy);
    contexto->signKey = xmlSecCryptoAppKeyLoadMemory(reinterpret_cast<const xmlSecByte*>(chavePem.constData()),
                                                     static_cast<xmlSecSize>(chavePem.size()), xmlSecKeyDataFormatPem, nullptr,
                                                     nullptr, nullptr);
    // The PEM copy of the private key is overwritten with zeros once loaded, so this buffer does
    // not hold it until it is released.
    chavePem.fill('\0');
    // The DER certificate is attached to the signing key; a null key or a failed attach ends here.
    if (!contexto->signKey
        || xmlSecCryptoAppKeyCertLoadMemory(contexto->signKey,
                                            reinterpret_cast<const xmlSecByte*>(certificadoDer.constData()),
                                            static_cast<xmlSecSize>(certificadoDer.size()), xmlSecKeyDataFormatCertDer) < 0)
        return Lido<QByteArray>::falha(QStringLiteral("A chave do certificado digital não pôde ser usada."));
    // Signing computes the digest of infNFe and fills DigestValue and SignatureValue in place in
    // doc, which is then serialised.
    if (xmlSecDSigCtxSign(contexto.get(), assinatura) < 0)
        return Lido<QByteArray>::falha(QStringLiteral("A NF-e não pôde ser assinada."));
    return gravar(doc.get());
}

// Returns a plain false for a document without infNFe or Signature, or one that fails
// verification. Failure outcomes are kept for library and set-up problems.
Lido<bool> assinaturaConfere(const QByteArray& xmlAssinado)
{
    if (const Resultado bibliotecas = carregarBibliotecasNFe(); !bibliotecas.ok())
        return Lido<bool>::falha(bibliotecas.mensagem);
    if (!iniciarXmlsec())
        return Lido<bool>::falha(QStringLiteral("A biblioteca de assinatura (xmlsec) não pôde ser iniciada."));
    Documento doc = lerDocumento(xmlAssinado);
    xmlNodePtr raiz = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    xmlNodePtr infNFe = primeiroElemento(raiz, "infNFe");
    // Unlike primeiroElemento, xmlSecFindNode searches the root's whole subtree, so the Signature
    // is found at any depth.
    xmlNodePtr assinatura = xmlSecFindNode(raiz, xmlSecNodeSignature, xmlSecDSigNs);
    if (!infNFe || !assinatura)
        return false;
    // The ID is registered again because it belongs to this freshly parsed document.
    registrarId(doc.get(), infNFe);
    // The key comes from the certificate in KeyInfo; its chain is not checked here.
    std::unique_ptr<xmlSecKeysMngr, decltype(xmlSecKeysMngrDestroy)> chaves(xmlSecKeysMngrCreate(),
                                                                             xmlSecKeysMngrDestroy);
    if (!chaves || xmlSecCryptoAppDefaultKeysMngrInit(chaves.get()) < 0)
        return Lido<bool>::falha(QStringLiteral("A verificação da assinatura não pôde ser preparada."));
    ContextoAssinatura contexto(xmlSecDSigCtxCreate(chaves.get()), xmlSecDSigCtxDestroy);
    // This flag lets xmlsec take the key from the KeyInfo certificate even though the keys manager
    // has no trusted certificates loaded.
    contexto->keyInfoReadCtx.flags |= XMLSEC_KEYINFO_FLAGS_X509DATA_DONT_VERIFY_CERTS;
    // A negative return means processing itself failed. A processed but non-matching signature
    // returns normally with a status other than Succeeded, hence the status test below.
    if (xmlSecDSigCtxVerify(contexto.get(), assinatura) < 0)
        return false;
    return contexto->status == xmlSecDSigStatusSucceeded;
}

} // namespace tarvelune::nfe
