#include "nfe/bibliotecas/BibliotecasNFe.h"

#include "NomesBibliotecasNFe.h"

#include <QStringList>

#include <dlfcn.h>

#include <mutex>

namespace tarvelune::nfe {

namespace {

// The libraries' file names as the build found them (their sonames), in an
// order that loads each one's own before it.
const char* const kBibliotecas[] = {TARVELUNE_BIBLIOTECAS_NFE};

// What is missing, empty once everything is loaded.
QString carregar()
{
    for (const char* biblioteca : kBibliotecas) {
        // Global: xmlsec's OpenSSL part finds libxml2's and libcrypto's
        // functions in the same run, and so does dlsym below.
        if (!dlopen(biblioteca, RTLD_NOW | RTLD_GLOBAL))
            return QString::fromLocal8Bit(dlerror());
    }
    QStringList faltam;
    const auto achar = [&faltam](const char* nome) {
        void* endereco = dlsym(RTLD_DEFAULT, nome);
        if (!endereco)
            faltam.append(QString::fromLatin1(nome));
        return endereco;
    };
#define TARVELUNE_NFE_ACHAR(nome) nome = reinterpret_cast<decltype(nome)>(achar(#nome));
    TARVELUNE_NFE_FUNCOES_LIBXML2(TARVELUNE_NFE_ACHAR)
    TARVELUNE_NFE_FUNCOES_XMLSEC(TARVELUNE_NFE_ACHAR)
    TARVELUNE_NFE_FUNCOES_OPENSSL(TARVELUNE_NFE_ACHAR)
    TARVELUNE_NFE_FUNCOES_ZINT(TARVELUNE_NFE_ACHAR)
#undef TARVELUNE_NFE_ACHAR
    enderecoXmlFree = static_cast<xmlFreeFunc*>(achar("xmlFree"));
    xmlSecDSigNs = static_cast<const xmlChar*>(achar("xmlSecDSigNs"));
    xmlSecNodeSignature = static_cast<const xmlChar*>(achar("xmlSecNodeSignature"));
    if (!faltam.isEmpty())
        return QStringLiteral("funções ausentes: ") + faltam.join(QStringLiteral(", "));
    return {};
}

} // namespace

Resultado carregarBibliotecasNFe()
{
    static std::once_flag vez;
    static QString falta;
    std::call_once(vez, [] { falta = carregar(); });
    if (falta.isEmpty())
        return Resultado::sucesso();
    return Resultado::falhou(QStringLiteral("As bibliotecas da NF-e (libxml2, xmlsec, OpenSSL, zint) não puderam ser "
                                            "carregadas (%1); reinstale o programa.")
                                 .arg(falta),
                             falta);
}

} // namespace tarvelune::nfe
