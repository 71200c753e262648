#pragma once
// The libraries of the electronic note (libxml2, xmlsec with OpenSSL, zint)
// are loaded when a note's work first needs them, not when the program
// starts: a clerk who never makes an NF-e never maps them, and the login
// comes sooner. The files that call them include this header in place of
// linking them: each function they call is a pointer of the same name and
// type in this namespace, which the unqualified calls (and the libraries'
// own macros) reach before the global declaration, filled by
// carregarBibliotecasNFe. Every entry point into those files loads first.
#include "common/outcome/Resultado.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/valid.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlschemas.h>

#include <xmlsec/base64.h>
#include <xmlsec/crypto.h>
#include <xmlsec/errors.h>
#include <xmlsec/templates.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>

#include <openssl/asn1.h>
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <zint.h>

// libxml2
#define TARVELUNE_NFE_FUNCOES_LIBXML2(F) \
    F(xmlAddChild) \
    F(xmlAddID) \
    F(xmlDocDumpMemoryEnc) \
    F(xmlDocGetRootElement) \
    F(xmlDocSetRootElement) \
    F(xmlFreeDoc) \
    F(xmlGetID) \
    F(xmlGetProp) \
    F(xmlHasProp) \
    F(xmlInitParser) \
    F(xmlNewChild) \
    F(xmlNewDoc) \
    F(xmlNewDocNode) \
    F(xmlNewNs) \
    F(xmlNewProp) \
    F(xmlNewTextChild) \
    F(xmlNodeGetContent) \
    F(xmlNodeListGetString) \
    F(xmlReadMemory) \
    F(xmlSchemaFreeParserCtxt) \
    F(xmlSchemaFreeValidCtxt) \
    F(xmlSchemaNewParserCtxt) \
    F(xmlSchemaNewValidCtxt) \
    F(xmlSchemaParse) \
    F(xmlSchemaSetValidStructuredErrors) \
    F(xmlSchemaValidateDoc) \
    F(xmlSetNs) \
    F(xmlStrEqual)

// xmlsec
#define TARVELUNE_NFE_FUNCOES_XMLSEC(F) \
    F(xmlSecBase64SetDefaultLineSize) \
    F(xmlSecCheckVersionExt) \
    F(xmlSecDSigCtxCreate) \
    F(xmlSecDSigCtxDestroy) \
    F(xmlSecDSigCtxSign) \
    F(xmlSecDSigCtxVerify) \
    F(xmlSecErrorsSetCallback) \
    F(xmlSecFindNode) \
    F(xmlSecInit) \
    F(xmlSecKeysMngrCreate) \
    F(xmlSecKeysMngrDestroy) \
    F(xmlSecOpenSSLAppDefaultKeysMngrInit) \
    F(xmlSecOpenSSLAppInit) \
    F(xmlSecOpenSSLAppKeyCertLoadMemory) \
    F(xmlSecOpenSSLAppKeyLoadMemory) \
    F(xmlSecOpenSSLInit) \
    F(xmlSecOpenSSLTransformRsaSha1GetKlass) \
    F(xmlSecOpenSSLTransformSha1GetKlass) \
    F(xmlSecSetDefaultLineFeed) \
    F(xmlSecTmplKeyInfoAddX509Data) \
    F(xmlSecTmplReferenceAddTransform) \
    F(xmlSecTmplSignatureAddReference) \
    F(xmlSecTmplSignatureCreate) \
    F(xmlSecTmplSignatureEnsureKeyInfo) \
    F(xmlSecTmplX509DataAddCertificate) \
    F(xmlSecTransformEnvelopedGetKlass) \
    F(xmlSecTransformInclC14NGetKlass)

// OpenSSL (libcrypto)
#define TARVELUNE_NFE_FUNCOES_OPENSSL(F) \
    F(ASN1_INTEGER_set) \
    F(ASN1_OBJECT_free) \
    F(ASN1_STRING_get0_data) \
    F(ASN1_STRING_length) \
    F(ASN1_TIME_set) \
    F(ASN1_TIME_to_tm) \
    F(BIO_ctrl) \
    F(BIO_free) \
    F(BIO_free_all) \
    F(BIO_new) \
    F(BIO_new_mem_buf) \
    F(BIO_s_mem) \
    F(CRYPTO_free) \
    F(ERR_clear_error) \
    F(EVP_PKEY_Q_keygen) \
    F(EVP_PKEY_free) \
    F(EVP_sha256) \
    F(GENERAL_NAMES_free) \
    F(OBJ_cmp) \
    F(OBJ_txt2obj) \
    F(OPENSSL_sk_num) \
    F(OPENSSL_sk_pop_free) \
    F(OPENSSL_sk_value) \
    F(PEM_write_bio_PrivateKey) \
    F(PEM_write_bio_X509) \
    F(PKCS12_create) \
    F(PKCS12_free) \
    F(PKCS12_parse) \
    F(X509V3_EXT_conf_nid) \
    F(X509V3_set_ctx) \
    F(X509_EXTENSION_free) \
    F(X509_NAME_add_entry_by_txt) \
    F(X509_NAME_get_text_by_NID) \
    F(X509_add_ext) \
    F(X509_free) \
    F(X509_get0_notAfter) \
    F(X509_get0_notBefore) \
    F(X509_get_ext_d2i) \
    F(X509_get_serialNumber) \
    F(X509_get_subject_name) \
    F(X509_getm_notAfter) \
    F(X509_getm_notBefore) \
    F(X509_new) \
    F(X509_set_issuer_name) \
    F(X509_set_pubkey) \
    F(X509_set_version) \
    F(X509_sign) \
    F(d2i_PKCS12_bio) \
    F(i2d_PKCS12_bio) \
    F(i2d_X509)

// zint
#define TARVELUNE_NFE_FUNCOES_ZINT(F) \
    F(ZBarcode_Create) \
    F(ZBarcode_Delete) \
    F(ZBarcode_Encode)

namespace tarvelune::nfe {

#define TARVELUNE_NFE_PONTEIRO(nome) inline decltype(&::nome) nome = nullptr;
TARVELUNE_NFE_FUNCOES_LIBXML2(TARVELUNE_NFE_PONTEIRO)
TARVELUNE_NFE_FUNCOES_XMLSEC(TARVELUNE_NFE_PONTEIRO)
TARVELUNE_NFE_FUNCOES_OPENSSL(TARVELUNE_NFE_PONTEIRO)
TARVELUNE_NFE_FUNCOES_ZINT(TARVELUNE_NFE_PONTEIRO)
#undef TARVELUNE_NFE_PONTEIRO

// The libraries' data: libxml2's deallocator and two names of xmlsec.
inline xmlFreeFunc* enderecoXmlFree = nullptr;
inline void xmlFree(void* memoria)
{
    (*enderecoXmlFree)(memoria);
}
inline const xmlChar* xmlSecDSigNs = nullptr;
inline const xmlChar* xmlSecNodeSignature = nullptr;

// Loads the libraries and fills the pointers, once for the program's run;
// the failure (a library or a function missing) says which, and is told
// again at every call.
[[nodiscard]] Resultado carregarBibliotecasNFe();

} // namespace tarvelune::nfe
