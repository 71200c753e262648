/*
 * Reads A1 certificates from PKCS#12 bytes or a file, checks one against a company's CNPJ and a
 * moment, reads the password file kept beside a certificate, and creates self-signed test
 * certificates. Reading opens the file with its password through OpenSSL. It then copies the
 * subject's common name, a CNPJ from the subject alternative name or the common name, and the
 * validity dates into CertificadoA1. The original bytes and password are kept so that signing can
 * open them again. OpenSSL objects are owned by unique_ptr with the Livre deleter, and failing
 * OpenSSL steps clear the error queue before returning. The functions that use OpenSSL first load
 * the libraries through carregarBibliotecasNFe.
 */
#include "nfe/assinatura/CertificadoA1.h"

#include "nfe/bibliotecas/BibliotecasNFe.h"
#include "nfe/documento/TextoNFe.h"
#include "platform/system/PrivateFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QTimeZone>

#include <memory>
#include <type_traits>

namespace tarvelune::nfe {

namespace {

// Frees with a function of this file or, through the address of its pointer,
// one of the library's (read when the object is freed: loaded by then).
template <class T, auto Liberar>
struct Livre {
    void operator()(T* p) const
    {
        // The branch is chosen at compile time: a Liberar callable with T* is called as it is, and
        // anything else is dereferenced as a pointer to a function pointer.
        if constexpr (std::is_invocable_v<decltype(Liberar), T*>)
            Liberar(p);
        else
            (*Liberar)(p);
    }
};
using Pkcs12 = std::unique_ptr<PKCS12, Livre<PKCS12, &PKCS12_free>>;
using Chave = std::unique_ptr<EVP_PKEY, Livre<EVP_PKEY, &EVP_PKEY_free>>;
using Certificado = std::unique_ptr<X509, Livre<X509, &X509_free>>;
using Bio = std::unique_ptr<BIO, Livre<BIO, &BIO_free_all>>;

void liberarPilha(STACK_OF(X509) * pilha) { sk_X509_pop_free(pilha, X509_free); }
void liberarNomes(GENERAL_NAMES* nomes) { GENERAL_NAMES_free(nomes); }

// Null or unreadable times give an invalid QDateTime, which conferirCertificado skips. tm_year +
// 1900 and tm_mon + 1 turn the struct's offsets into a calendar year and a 1-based month, read as
// UTC.
QDateTime momentoDe(const ASN1_TIME* tempo)
{
    struct tm t {};
    if (!tempo || ASN1_TIME_to_tm(tempo, &t) != 1)
        return {};
    return QDateTime(QDate(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday), QTime(t.tm_hour, t.tm_min, t.tm_sec),
                     Qt::UTC);
}

QString textoAsn1(const ASN1_TYPE* valor)
{
    if (!valor)
        return {};
    // Only these four string types are decoded, each as UTF-8 of its stated length. Any other type
    // gives an empty string, so the caller's 14-character test fails and the search moves on.
    switch (valor->type) {
    case V_ASN1_OCTET_STRING:
    case V_ASN1_PRINTABLESTRING:
    case V_ASN1_UTF8STRING:
    case V_ASN1_IA5STRING: {
        const ASN1_STRING* s = valor->value.asn1_string;
        return QString::fromUtf8(reinterpret_cast<const char*>(ASN1_STRING_get0_data(s)), ASN1_STRING_length(s));
    }
    default:
        return {};
    }
}

// ICP-Brasil: the CNPJ in the otherName 2.16.76.1.3.3; else after ":" in the CN.
QString cnpjDe(X509* certificado, const QString& nomeComum)
{
    // The decoded list is owned here and freed on return. It is null when the certificate has no
    // subject alternative name.
    std::unique_ptr<GENERAL_NAMES, Livre<GENERAL_NAMES, liberarNomes>> nomes(static_cast<GENERAL_NAMES*>(
        X509_get_ext_d2i(certificado, NID_subject_alt_name, nullptr, nullptr)));
    if (nomes) {
        // The argument 1 makes OBJ_txt2obj accept only the dotted numeric form.
        std::unique_ptr<ASN1_OBJECT, Livre<ASN1_OBJECT, &ASN1_OBJECT_free>> oid(OBJ_txt2obj("2.16.76.1.3.3", 1));
        for (int i = 0; i < sk_GENERAL_NAME_num(nomes.get()); ++i) {
            const GENERAL_NAME* nome = sk_GENERAL_NAME_value(nomes.get(), i);
            // The first matching otherName whose value has exactly 14 characters after digitos
            // wins. Any other length moves on to later names and then to the common name.
            if (nome->type == GEN_OTHERNAME && OBJ_cmp(nome->d.otherName->type_id, oid.get()) == 0) {
                const QString cnpj = digitos(textoAsn1(nome->d.otherName->value));
                if (cnpj.size() == 14)
                    return cnpj;
            }
        }
    }
    // The text after the last colon is used, so "NOME:12345678901234" gives "12345678901234" even
    // when the name itself holds colons.
    const qsizetype doisPontos = nomeComum.lastIndexOf(QLatin1Char(':'));
    if (doisPontos >= 0) {
        const QString cnpj = digitos(nomeComum.mid(doisPontos + 1));
        if (cnpj.size() == 14)
            return cnpj;
    }
    return {};
}

QString nomeComumDe(X509* certificado)
{
    // The buffer is zeroed and at most 511 bytes are requested, so the text stays terminated when
    // cut. A subject without CN gives an empty name.
    char texto[512] = {};
    X509_NAME_get_text_by_NID(X509_get_subject_name(certificado), NID_commonName, texto, sizeof texto - 1);
    return QString::fromUtf8(texto);
}

QString formatarCnpj(const QString& c)
{
    if (c.size() != 14)
        return c;
    // Groups of 2, 3, 3, 4 and 2 characters: "12345678901234" becomes "12.345.678/9012-34".
    return QStringLiteral("%1.%2.%3/%4-%5").arg(c.mid(0, 2), c.mid(2, 3), c.mid(5, 3), c.mid(8, 4), c.mid(12, 2));
}

} // namespace

Lido<CertificadoA1> lerCertificadoA1(const QByteArray& pkcs12, const QString& senha)
{
    if (const Resultado bibliotecas = carregarBibliotecasNFe(); !bibliotecas.ok())
        return Lido<CertificadoA1>::falha(bibliotecas.mensagem);
    // Each refusal uses this one message, whether the file was unparsable, the password wrong or
    // the key or certificate missing.
    const QString recusa = QString::fromUtf8(kSenhaCertificadoErrada);
    Bio entrada(BIO_new_mem_buf(pkcs12.constData(), int(pkcs12.size())));
    Pkcs12 arquivo(d2i_PKCS12_bio(entrada.get(), nullptr));
    if (!arquivo) {
        ERR_clear_error();
        return Lido<CertificadoA1>::falha(recusa);
    }
    EVP_PKEY* chaveLida = nullptr;
    X509* certificadoLido = nullptr;
    STACK_OF(X509)* cadeia = nullptr;
    const QByteArray senhaUtf8 = senha.toUtf8();
    const int aberto = PKCS12_parse(arquivo.get(), senhaUtf8.constData(), &chaveLida, &certificadoLido, &cadeia);
    // The outputs are wrapped at once, so they are freed on every return, including when a failed
    // parse set only some of them.
    Chave chave(chaveLida);
    Certificado certificado(certificadoLido);
    std::unique_ptr<STACK_OF(X509), Livre<STACK_OF(X509), liberarPilha>> outros(cadeia);
    // The queue is cleared whatever the outcome, because a wrong password leaves errors queued.
    ERR_clear_error();
    if (aberto != 1 || !chave || !certificado)
        return Lido<CertificadoA1>::falha(recusa);
    CertificadoA1 c;
    // The bytes and the password are kept so that assinarNFe can open the key again, while the
    // parsed key itself is freed on return.
    c.pkcs12 = pkcs12;
    c.senha = senha;
    c.titular = nomeComumDe(certificado.get());
    c.cnpj = cnpjDe(certificado.get(), c.titular);
    c.validoDesde = momentoDe(X509_get0_notBefore(certificado.get()));
    c.validoAte = momentoDe(X509_get0_notAfter(certificado.get()));
    return c;
}

Lido<CertificadoA1> lerCertificadoA1(const QString& caminho, const QString& senha)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return Lido<CertificadoA1>::falha(
            QStringLiteral("O arquivo do certificado digital %1 não pôde ser lido.").arg(caminho));
    // Only a failed open is reported here. An empty or foreign file goes on to the byte version
    // and fails there with the wrong-password message.
    return lerCertificadoA1(arquivo.readAll(), senha);
}

Resultado conferirCertificado(const CertificadoA1& certificado, const QString& cnpj, const QDateTime& momento)
{
    // Times are compared as instants and shown in the messages in local time with this pattern.
    const QString dataFormato = QStringLiteral("dd/MM/yyyy HH:mm");
    // Expiry is checked before the start. A date that could not be read is invalid and skipped, so
    // such a certificate is never refused on that date.
    if (certificado.validoAte.isValid() && momento > certificado.validoAte)
        return Resultado::recusado(QStringLiteral("CaminhoCertificado"),
                                   QString::fromUtf8(kCertificadoVencido)
                                       .arg(certificado.validoAte.toLocalTime().toString(dataFormato)));
    if (certificado.validoDesde.isValid() && momento < certificado.validoDesde)
        return Resultado::recusado(QStringLiteral("CaminhoCertificado"),
                                   QString::fromUtf8(kCertificadoAindaNaoValido)
                                       .arg(certificado.validoDesde.toLocalTime().toString(dataFormato)));
    // The authorities compare the CNPJ's root (its first 8 digits): a branch
    // signs with the head office's certificate.
    if (certificado.cnpj.size() != 14 || certificado.cnpj.left(8) != digitos(cnpj).left(8))
        return Resultado::recusado(QStringLiteral("CaminhoCertificado"),
                                   QString::fromUtf8(kCertificadoOutroCnpj)
                                       .arg(certificado.cnpj.isEmpty() ? QStringLiteral("(nenhum)")
                                                                       : formatarCnpj(certificado.cnpj),
                                            formatarCnpj(digitos(cnpj))));
    return Resultado::sucesso();
}

// The suffix is added to the whole path: "a.pfx" gives "a.pfx.senha".
QString caminhoSenha(const QString& caminhoCertificado) { return caminhoCertificado + QStringLiteral(".senha"); }

Lido<QString> senhaGuardada(const QString& caminhoCertificado)
{
    const QString caminho = caminhoSenha(caminhoCertificado);
    const QFileInfo info(caminho);
    if (!info.exists())
        return Lido<QString>::falha(
            QStringLiteral("A senha do certificado digital não foi informada (arquivo %1 ausente).").arg(caminho));
    // Any read or write bit for group or others refuses the file before it is opened: mode 0640 is
    // refused and 0600 is accepted.
    if (info.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                              | QFileDevice::WriteOther))
        return Lido<QString>::falha(
            QStringLiteral("O arquivo %1 guarda a senha do certificado e não pode ser lido por outros usuários.")
                .arg(caminho));
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return Lido<QString>::falha(QStringLiteral("O arquivo %1 não pôde ser lido.").arg(caminho));
    QString senha = QString::fromUtf8(arquivo.readAll());
    // Trailing CR and LF are stripped in any mix, so a password saved with "\n" or "\r\n" reads
    // back unchanged. Other whitespace is kept.
    while (senha.endsWith(QLatin1Char('\n')) || senha.endsWith(QLatin1Char('\r')))
        senha.chop(1);
    return senha;
}

Resultado criarCertificadoTeste(const QString& caminho, const QString& senha, const QString& cnpj,
                                const QString& nome, const QDateTime& inicio, int dias, const QString& caminhoPem)
{
    if (const Resultado bibliotecas = carregarBibliotecasNFe(); !bibliotecas.ok())
        return bibliotecas;
    const auto falha = [](const QString& o_que) {
        ERR_clear_error();
        return Resultado::falhou(QStringLiteral("O certificado de teste não pôde ser criado (%1).").arg(o_que));
    };
    // A 2048-bit RSA key. A null result means generation failed.
    Chave chave(EVP_RSA_gen(2048));
    if (!chave)
        return falha(QStringLiteral("chave"));
    Certificado certificado(X509_new());
    // Version value 2 stands for X.509 v3, which the extensions added below need.
    X509_set_version(certificado.get(), 2);
    // The serial is the start time in seconds masked to 31 bits, so it stays a non-negative long.
    // Certificates started in the same second share it.
    ASN1_INTEGER_set(X509_get_serialNumber(certificado.get()), long(inicio.toSecsSinceEpoch() & 0x7fffffff));
    ASN1_TIME_set(X509_getm_notBefore(certificado.get()), time_t(inicio.toSecsSinceEpoch()));
    ASN1_TIME_set(X509_getm_notAfter(certificado.get()), time_t(inicio.addDays(dias).toSecsSinceEpoch()));
    X509_set_pubkey(certificado.get(), chave.get());
    X509_NAME* sujeito = X509_get_subject_name(certificado.get());
    // The name is cut to 50 characters and followed by ":" and the CNPJ, the form cnpjDe reads
    // back after the last colon.
    const QByteArray nomeComum = (nome.left(50) + u':' + cnpj).toUtf8();
    X509_NAME_add_entry_by_txt(sujeito, "C", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("BR"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(sujeito, "O", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>("TESTE - HOMOLOGACAO - SEM VALOR"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(sujeito, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(nomeComum.constData()),
                               -1, -1, 0);
    // Issuer and subject are the same name: the certificate is self-signed.
    X509_set_issuer_name(certificado.get(), sujeito);
    X509V3_CTX contexto;
    X509V3_set_ctx_nodb(&contexto);
    // This certificate is passed as both issuer and subject, as the extensions of a self-signed
    // certificate need.
    X509V3_set_ctx(&contexto, certificado.get(), certificado.get(), nullptr, nullptr, 0);
    // The CNPJ goes into an otherName as a printable string, one of the types textoAsn1 decodes.
    const QByteArray alternativo = QByteArray("otherName:2.16.76.1.3.3;PRINTABLESTRING:") + cnpj.toLatin1();
    for (const auto& [nid, valor] : {std::pair{NID_subject_alt_name, alternativo},
                                     std::pair{NID_key_usage, QByteArray("critical,digitalSignature,nonRepudiation,keyEncipherment,keyCertSign")},
                                     std::pair{NID_basic_constraints, QByteArray("critical,CA:TRUE")}}) {
        // Each extension is built from its text form, and a failure in any of them stops the
        // creation.
        X509_EXTENSION* extensao = X509V3_EXT_conf_nid(nullptr, &contexto, nid, valor.constData());
        if (!extensao)
            return falha(QStringLiteral("extensão"));
        X509_add_ext(certificado.get(), extensao, -1);
        X509_EXTENSION_free(extensao);
    }
    // Signed with its own key using SHA-256; a result of zero or less means failure.
    if (X509_sign(certificado.get(), chave.get(), EVP_sha256()) <= 0)
        return falha(QStringLiteral("assinatura"));
    // PKCS12_create gets the common name as the friendly name, 2048 iterations for both the key
    // and the MAC, and no extra chain certificates.
    const QByteArray senhaUtf8 = senha.toUtf8();
    // AES-256 and a SHA-256 MAC, as OpenSSL 3 writes by default.
    Pkcs12 arquivo(PKCS12_create(senhaUtf8.constData(), nomeComum.constData(), chave.get(), certificado.get(), nullptr,
                                 NID_aes_256_cbc, NID_aes_256_cbc, 2048, 2048, 0));
    if (!arquivo)
        return falha(QStringLiteral("PKCS#12"));
    Bio saida(BIO_new(BIO_s_mem()));
    i2d_PKCS12_bio(saida.get(), arquivo.get());
    char* dados = nullptr;
    const long tamanho = BIO_get_mem_data(saida.get(), &dados);
    QString erro;
    // The PKCS#12 is written first and then its password with a trailing newline, which
    // senhaGuardada strips. If the second write fails, the first file remains.
    if (!writePrivateFile(caminho, QByteArray(dados, int(tamanho)), &erro)
        || !writePrivateFile(caminhoSenha(caminho), senhaUtf8 + '\n', &erro))
        return Resultado::falhou(QStringLiteral("O certificado de teste não pôde ser gravado."), erro);
    // The PEM holds only the certificate, without the key, and is written through QFile with
    // default permissions.
    if (!caminhoPem.isEmpty()) {
        Bio pem(BIO_new(BIO_s_mem()));
        PEM_write_bio_X509(pem.get(), certificado.get());
        char* texto = nullptr;
        const long n = BIO_get_mem_data(pem.get(), &texto);
        QFile publico(caminhoPem);
        if (!publico.open(QIODevice::WriteOnly | QIODevice::Truncate) || publico.write(texto, n) != n)
            return Resultado::falhou(QStringLiteral("O certificado de teste não pôde ser gravado."), caminhoPem);
    }
    return Resultado::sucesso();
}

} // namespace tarvelune::nfe
