/*
 * Validates an NF-e XML against the official schema with libxml2. Each schema error becomes a
 * Portuguese message that says where it happened and what the field needs. The schema is parsed
 * once per process and shared. Each validation parses the document and runs a validator whose
 * error callback, coletar, fills a Coleta; errosEsquemaNFe returns that list, and validarNFe folds
 * it into one refusal.
 */
#include "nfe/validacao/ValidacaoNFe.h"

#include "nfe/bibliotecas/BibliotecasNFe.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QRegularExpression>

#include <memory>
#include <mutex>

namespace tarvelune::nfe {

namespace {

const QString kArquivoEsquema = QStringLiteral("nfe_v4.00.xsd");

xmlSchemaPtr esquemaCarregado(QString& erro)
{
    // The parsed schema and any failure text last for the whole process. call_once parses only
    // once even across threads, and a failure is not retried until restart.
    static xmlSchemaPtr esquema = nullptr;
    static QString falha;
    static std::once_flag uma;
    std::call_once(uma, [] {
        const QString pasta = pastaEsquemasNFe();
        if (pasta.isEmpty()) {
            falha = QStringLiteral("Os esquemas da NF-e (%1) não foram encontrados: reinstale o programa.")
                        .arg(kArquivoEsquema);
            return;
        }
        xmlInitParser();
        const QByteArray caminho = QFile::encodeName(QDir(pasta).filePath(kArquivoEsquema));
        xmlSchemaParserCtxtPtr leitor = xmlSchemaNewParserCtxt(caminho.constData());
        // If the parser context cannot be created, the schema stays null and the "não pôde ser
        // lido" message is reported.
        esquema = leitor ? xmlSchemaParse(leitor) : nullptr;
        if (leitor)
            xmlSchemaFreeParserCtxt(leitor);
        if (!esquema)
            falha = QStringLiteral("O esquema da NF-e %1 não pôde ser lido.").arg(QString::fromLocal8Bit(caminho));
    });
    erro = falha;
    return esquema;
}

// A null node gives an empty name, so libxml2 errors that carry no node can be passed in.
QString nomeDe(const xmlNode* no) { return no ? QString::fromUtf8(reinterpret_cast<const char*>(no->name)) : QString(); }

QString textoDe(const xmlNode* no)
{
    if (!no)
        return {};
    // xmlNodeGetContent returns a copy of all the node's text, which the caller must release with
    // xmlFree.
    xmlChar* conteudo = xmlNodeGetContent(no);
    const QString texto = QString::fromUtf8(reinterpret_cast<const char*>(conteudo));
    xmlFree(conteudo);
    return texto;
}

const xmlNode* filhoChamado(const xmlNode* no, const char* nome)
{
    // Only element children count. A null parent yields null, which lets the calls be chained as
    // in localDe.
    for (const xmlNode* filho = no ? no->children : nullptr; filho; filho = filho->next)
        if (filho->type == XML_ELEMENT_NODE && xmlStrEqual(filho->name, reinterpret_cast<const xmlChar*>(nome)))
            return filho;
    return nullptr;
}

// Where the element is: the item (number and description) or the group.
QString localDe(const xmlNode* no)
{
    static const QHash<QString, QString> grupos{
        {QStringLiteral("ide"), QStringLiteral("Identificação da nota")},
        {QStringLiteral("emit"), QStringLiteral("Emitente")},
        {QStringLiteral("dest"), QStringLiteral("Destinatário")},
        {QStringLiteral("total"), QStringLiteral("Totais")},
        {QStringLiteral("transp"), QStringLiteral("Transporte")},
        {QStringLiteral("cobr"), QStringLiteral("Cobrança")},
        {QStringLiteral("pag"), QStringLiteral("Pagamento")},
        {QStringLiteral("infAdic"), QStringLiteral("Informações adicionais")},
        {QStringLiteral("Signature"), QStringLiteral("Assinatura")}};
    // Walks up from the error's node and stops at the document node, whose type is not an element.
    // The nearest det or known group wins.
    for (const xmlNode* p = no; p && p->type == XML_ELEMENT_NODE; p = p->parent) {
        const QString nome = nomeDe(p);
        if (nome == u"det") {
            xmlChar* numero = xmlGetProp(p, reinterpret_cast<const xmlChar*>("nItem"));
            // Example: an error under det nItem="3" whose prod/xProd is "Parafuso" is placed at
            // "Item 3 (Parafuso)"; with no description it is "Item 3".
            const QString item = QString::fromUtf8(reinterpret_cast<const char*>(numero));
            xmlFree(numero);
            const QString descricao = textoDe(filhoChamado(filhoChamado(p, "prod"), "xProd")).trimmed();
            return descricao.isEmpty() ? QStringLiteral("Item %1").arg(item)
                                       : QStringLiteral("Item %1 (%2)").arg(item, descricao);
        }
        if (grupos.contains(nome))
            return grupos.value(nome);
    }
    // Errors outside every known group, and errors with no node, are placed on the NF-e as a
    // whole.
    return QStringLiteral("NF-e");
}

// What a field must hold, for the fields a user's data feeds.
QString regraDoCampo(const QString& campo)
{
    static const QHash<QString, QString> regras{
        {QStringLiteral("NCM"), QStringLiteral("o NCM deve ter 8 dígitos")},
        {QStringLiteral("CEST"), QStringLiteral("o CEST deve ter 7 dígitos")},
        {QStringLiteral("cEAN"), QStringLiteral("o GTIN deve ter 8, 12, 13 ou 14 dígitos, ou ser SEM GTIN")},
        {QStringLiteral("cEANTrib"), QStringLiteral("o GTIN deve ter 8, 12, 13 ou 14 dígitos, ou ser SEM GTIN")},
        {QStringLiteral("CFOP"), QStringLiteral("o CFOP da natureza de operação deve ter 4 dígitos")},
        {QStringLiteral("cMun"), QStringLiteral("o código IBGE do município deve ter 7 dígitos")},
        {QStringLiteral("cMunFG"), QStringLiteral("o código IBGE do município deve ter 7 dígitos")},
        {QStringLiteral("CNPJ"), QStringLiteral("o C.N.P.J. deve ter 14 dígitos")},
        {QStringLiteral("CPF"), QStringLiteral("o C.P.F. deve ter 11 dígitos")},
        {QStringLiteral("IE"), QStringLiteral("a Inscrição Estadual deve ter de 2 a 14 dígitos, ou ser ISENTO")},
        {QStringLiteral("CEP"), QStringLiteral("o C.E.P. deve ter 8 dígitos")},
        {QStringLiteral("xNome"), QStringLiteral("o nome deve ter de 2 a 60 caracteres")},
        {QStringLiteral("xProd"), QStringLiteral("a descrição do item deve ter de 1 a 120 caracteres")},
        {QStringLiteral("xLgr"), QStringLiteral("o logradouro deve ter de 2 a 60 caracteres")},
        {QStringLiteral("xBairro"), QStringLiteral("o bairro deve ter de 2 a 60 caracteres")},
        {QStringLiteral("xMun"), QStringLiteral("o nome do município deve ter de 2 a 60 caracteres")},
        {QStringLiteral("uCom"), QStringLiteral("a unidade de medida do item deve ter de 1 a 6 caracteres")},
        {QStringLiteral("email"), QStringLiteral("o e-mail não é um endereço válido")},
        {QStringLiteral("fone"), QStringLiteral("o telefone deve ter de 6 a 14 dígitos")},
        {QStringLiteral("UF"), QStringLiteral("a UF não é a sigla de um estado")},
        {QStringLiteral("CST"), QStringLiteral("o CST não vale para este grupo de imposto")},
        {QStringLiteral("CSOSN"), QStringLiteral("o CSOSN não vale para este grupo de imposto")}};
    // A field with no rule gives an empty text, and coletar then falls back to a general message.
    return regras.value(campo);
}

// "{http://...}NCM" -> "NCM"
QStringList camposEsperados(const QString& texto)
{
    QStringList campos;
    // Reads libxml2's "Expected is ( X )" or "Expected is one of ( X, Y )". Without that part, the
    // list is empty.
    static const QRegularExpression esperado(QStringLiteral("Expected is(?: one of)? \\( ([^)]*) \\)"));
    const QRegularExpressionMatch m = esperado.match(texto);
    if (!m.hasMatch())
        return campos;
    for (QString parte : m.captured(1).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        parte = parte.trimmed();
        const qsizetype fecha = parte.lastIndexOf(QLatin1Char('}'));
        // Keeps what follows the namespace's closing brace: "{ns}CFOP, {ns}CST" gives CFOP and
        // CST.
        campos.append(fecha >= 0 ? parte.mid(fecha + 1) : parte);
    }
    return campos;
}

// Shared with coletar through the callback's user pointer for the length of one validation.
struct Coleta {
    QList<ErroEsquema> erros;
    QSet<const void*> nosVistos;
    // False when the NF-e is not signed yet, so its missing Signature is not counted as an error.
    bool assinada = true;
};

void coletar(void* dados, const xmlError* erro)
{
    auto* coleta = static_cast<Coleta*>(dados);
    const auto* no = static_cast<const xmlNode*>(erro->node);
    const QString detalhe = QString::fromUtf8(erro->message).trimmed();
    const QStringList esperados = camposEsperados(detalhe);
    // An unsigned NF-e lacks Signature under its root NFe element. Any error there that expects
    // Signature is dropped.
    if (!coleta->assinada && esperados.contains(QStringLiteral("Signature")) && nomeDe(no) == u"NFe")
        return;
    // One message per element: a bad value is told once, not per facet.
    if (no && coleta->nosVistos.contains(no))
        return;
    if (no)
        coleta->nosVistos.insert(no);
    ErroEsquema e;
    e.local = localDe(no);
    e.detalhe = detalhe;
    QString oQue;
    // A missing child is reported on its parent, so the field is the first expected name. One
    // candidate gives "o campo CFOP é obrigatório e não foi informado", and several give "falta um
    // dos campos ...".
    if (erro->code == XML_SCHEMAV_ELEMENT_CONTENT && detalhe.contains(QStringLiteral("Missing child"))) {
        e.campo = esperados.value(0);
        oQue = esperados.size() == 1
            ? QStringLiteral("o campo %1 é obrigatório e não foi informado").arg(e.campo)
            : QStringLiteral("falta um dos campos %1").arg(esperados.join(QStringLiteral(", ")));
    } else if (erro->code == XML_SCHEMAV_ELEMENT_CONTENT) {
        // Here the node itself stands where libxml2 expected other elements. The message names
        // those as missing before it, and the field becomes the first expected one; with none
        // expected, the node is reported as out of place.
        e.campo = nomeDe(no);
        oQue = esperados.isEmpty()
            ? QStringLiteral("o campo %1 não cabe neste lugar").arg(e.campo)
            : QStringLiteral("o campo %1 é obrigatório e não foi informado antes de %2")
                  .arg(esperados.join(QStringLiteral(" ou ")), e.campo);
        if (!esperados.isEmpty())
            e.campo = esperados.value(0);
    } else {
        // Any other error concerns the element's value. The message uses regraDoCampo's rule when
        // there is one, else a general text, followed by at most 60 characters of what was
        // informed.
        e.campo = nomeDe(no);
        const QString regra = regraDoCampo(e.campo);
        const QString valor = textoDe(no);
        oQue = (regra.isEmpty() ? QStringLiteral("o campo %1 tem um valor que a NF-e não aceita").arg(e.campo) : regra)
            + QStringLiteral(" (informado: \"%1\")").arg(valor.left(60));
    }
    // The location leads the message, e.g. "Item 3 (Parafuso): o NCM deve ter 8 dígitos
    // (informado: "123")".
    e.mensagem = e.local + QStringLiteral(": ") + oQue;
    coleta->erros.append(e);
}

} // namespace

QString pastaEsquemasNFe()
{
    QStringList candidatas;
    if (QCoreApplication::instance())
        candidatas << QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../share/tarvelune/nfe/PL_010b_V1.30"));
#ifdef TARVELUNE_ESQUEMAS_NFE
    candidatas << QStringLiteral(TARVELUNE_ESQUEMAS_NFE);
#endif
    // The first folder that holds nfe_v4.00.xsd wins, returned as an absolute path. If none does,
    // an empty text is returned, and esquemaCarregado reports the schemas as not found.
    for (const QString& pasta : candidatas)
        if (QFileInfo::exists(QDir(pasta).filePath(kArquivoEsquema)))
            return QDir(pasta).absolutePath();
    return {};
}

Lido<QList<ErroEsquema>> errosEsquemaNFe(const QByteArray& xml, bool assinada)
{
    // The libraries are loaded before libxml2 is used here. A load failure comes back as a failed
    // read, not as schema errors.
    if (const Resultado bibliotecas = carregarBibliotecasNFe(); !bibliotecas.ok())
        return Lido<QList<ErroEsquema>>::falha(bibliotecas.mensagem);
    QString falha;
    xmlSchemaPtr esquema = esquemaCarregado(falha);
    if (!esquema)
        return Lido<QList<ErroEsquema>>::falha(falha);
    // XML_PARSE_NONET keeps the parser from fetching anything over the network.
    std::unique_ptr<xmlDoc, decltype(xmlFreeDoc)> doc(
        xmlReadMemory(xml.constData(), int(xml.size()), "nfe.xml", nullptr, XML_PARSE_NONET), xmlFreeDoc);
    // A document that does not parse comes back as a single schema error located on the NF-e, so
    // callers show it like any other.
    if (!doc)
        return QList<ErroEsquema>{{QStringLiteral("NF-e"), QString(), QStringLiteral("NF-e: o XML está malformado"), {}}};
    std::unique_ptr<xmlSchemaValidCtxt, decltype(xmlSchemaFreeValidCtxt)> validador(xmlSchemaNewValidCtxt(esquema),
                                                                                     xmlSchemaFreeValidCtxt);
    Coleta coleta;
    coleta.assinada = assinada;
    // Errors reach coletar one by one with &coleta. The validation's own return value is not used;
    // the collected list is the answer.
    xmlSchemaSetValidStructuredErrors(validador.get(), reinterpret_cast<xmlStructuredErrorFunc>(&coletar), &coleta);
    xmlSchemaValidateDoc(validador.get(), doc.get());
    return coleta.erros;
}

Resultado validarNFe(const QByteArray& xml, bool assinada)
{
    const Lido<QList<ErroEsquema>> erros = errosEsquemaNFe(xml, assinada);
    if (!erros)
        return Resultado::falhou(erros.erro());
    if (erros->isEmpty())
        return Resultado::sucesso();
    QStringList mensagens;
    QStringList detalhes;
    for (const ErroEsquema& e : *erros) {
        // The refusal's text lists at most ten messages, while every raw libxml2 detail goes into
        // r.detalhe.
        if (mensagens.size() < 10)
            mensagens.append(e.mensagem);
        detalhes.append(e.detalhe);
    }
    // The first error's field is the one refused.
    Resultado r = Resultado::recusado(erros->first().campo,
                                      QStringLiteral("A NF-e não confere com o esquema oficial:\n") + mensagens.join(u'\n'));
    r.detalhe = detalhes.join(u'\n');
    return r;
}

} // namespace tarvelune::nfe
