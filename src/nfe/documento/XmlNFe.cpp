/*
 * Builds the unsigned NF-e XML from a DocumentoNFe with libxml2: xmlNFe creates the document and
 * root, then calls one builder per group, each adding children to infNFe through the No wrapper.
 * No holds a raw node pointer owned by the document, so nodes are never freed one by one and live
 * until xmlNFe frees the whole tree after serialising it. Texts go through textoNFe and amounts
 * through valorNFe and decimalNFe before libxml2 escapes them. The IBS and CBS groups, in items
 * and totals, are written only when the document's gerarIBSCBS flag is set.
 */
#include "nfe/documento/XmlNFe.h"

#include "nfe/bibliotecas/BibliotecasNFe.h"
#include "nfe/documento/IBSCBS.h"
#include "nfe/documento/TextoNFe.h"

#include <memory>

namespace tarvelune::nfe {

namespace {

// libxml2 takes unsigned char strings; this only reinterprets the same bytes.
const xmlChar* x(const char* texto) { return reinterpret_cast<const xmlChar*>(texto); }

// One element of the document being built.
class No {
public:
    // A non-owning handle, copied by value freely; the node belongs to the xmlDoc being built.
    explicit No(xmlNodePtr no) : m_no(no) {}
    // With a null namespace libxml2 gives the child its parent's namespace, so every element falls
    // in the NFe namespace declared on the root.
    No filho(const char* nome) { return No(xmlNewChild(m_no, nullptr, x(nome), nullptr)); }
    // A text element; xmlNewTextChild escapes the text.
    void campo(const char* nome, const QString& valor)
    {
        // The UTF-8 temporary lives until the call returns, and libxml2 copies the content into
        // the new node.
        xmlNewTextChild(m_no, nullptr, x(nome), x(valor.toUtf8().constData()));
    }
    void campoSeHouver(const char* nome, const QString& valor)
    {
        // An empty value, including one textoNFe cleaned down to nothing, leaves the element out.
        if (!valor.isEmpty())
            campo(nome, valor);
    }
    void atributo(const char* nome, const QString& valor)
    {
        xmlNewProp(m_no, x(nome), x(valor.toUtf8().constData()));
    }
    xmlNodePtr no() const { return m_no; }

private:
    xmlNodePtr m_no;
};

// Left-pads with zeros to the width: zeros(7, 2) gives "07".
QString zeros(qint64 valor, int largura) { return QStringLiteral("%1").arg(valor, largura, 10, QLatin1Char('0')); }

QString dataHora(const QDateTime& momento)
{
    // The offset in seconds becomes ±HH:MM: -10800 gives 180 minutes and "-03:00"; 19800 gives
    // "+05:30".
    const int offset = momento.offsetFromUtc();
    const int minutos = (offset < 0 ? -offset : offset) / 60;
    return momento.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + (offset < 0 ? u'-' : u'+')
        + zeros(minutos / 60, 2) + u':' + zeros(minutos % 60, 2);
}

QString percentual(const Quantidade& q) { return decimalNFe(q, 4); }

void endereco(No grupo, const EnderecoNFe& e)
{
    grupo.campo("xLgr", textoNFe(e.logradouro, 60));
    // A missing street number is written as S/N, not as an empty element.
    grupo.campo("nro", textoNFe(e.numero.isEmpty() ? QStringLiteral("S/N") : e.numero, 60));
    grupo.campoSeHouver("xCpl", textoNFe(e.complemento, 60));
    grupo.campo("xBairro", textoNFe(e.bairro, 60));
    grupo.campo("cMun", QString::number(e.codigoMunicipio));
    grupo.campo("xMun", textoNFe(e.municipio, 60));
    grupo.campo("UF", e.uf);
    grupo.campoSeHouver("CEP", e.cep);
    grupo.campo("cPais", QStringLiteral("1058"));
    grupo.campo("xPais", QStringLiteral("BRASIL"));
    // A telephone shorter than 6 or longer than 14 characters is left out.
    if (e.telefone.size() >= 6 && e.telefone.size() <= 14)
        grupo.campo("fone", e.telefone);
}

void ide(No infNFe, const DocumentoNFe& d)
{
    No g = infNFe.filho("ide");
    // The first two digits of the seven-digit IBGE municipality code are the state code: 1234567 /
    // 100000 gives 12.
    g.campo("cUF", QString::number(d.emitente.endereco.codigoMunicipio / 100000));
    g.campo("cNF", d.codigoNumerico);
    g.campo("natOp", textoNFe(d.naturezaOperacao, 60));
    g.campo("mod", QStringLiteral("55"));
    g.campo("serie", QString::number(d.serie));
    g.campo("nNF", QString::number(d.numero));
    g.campo("dhEmi", dataHora(d.emissao));
    g.campo("tpNF", QStringLiteral("1"));
    g.campo("idDest", QString::number(d.destinoOperacao));
    g.campo("cMunFG", QString::number(d.emitente.endereco.codigoMunicipio));
    g.campo("tpImp", QStringLiteral("1"));
    g.campo("tpEmis", QStringLiteral("1"));
    // The check digit is the key's last character, so the key must be formed before the document
    // is built.
    g.campo("cDV", d.chave.right(1));
    g.campo("tpAmb", QString::number(int(d.ambiente)));
    g.campo("finNFe", QStringLiteral("1"));
    g.campo("indFinal", d.consumidorFinal ? QStringLiteral("1") : QStringLiteral("0"));
    g.campo("indPres", QString::number(d.presenca));
    g.campo("procEmi", QStringLiteral("0"));
    g.campo("verProc", textoNFe(d.versaoProcesso, 20));
}

void grupoEmit(No infNFe, const EmitenteNFe& e)
{
    No g = infNFe.filho("emit");
    g.campo("CNPJ", e.cnpj);
    g.campo("xNome", textoNFe(e.nome, 60));
    g.campoSeHouver("xFant", textoNFe(e.fantasia, 60));
    endereco(g.filho("enderEmit"), e.endereco);
    g.campo("IE", e.ie);
    g.campo("CRT", QString::number(e.crt));
}

void dest(No infNFe, const DocumentoNFe& d)
{
    const DestinatarioNFe& p = d.destinatario;
    No g = infNFe.filho("dest");
    // Eleven characters are taken as a CPF; any other length is written as a CNPJ.
    g.campo(p.cpfCnpj.size() == 11 ? "CPF" : "CNPJ", p.cpfCnpj);
    // In the homologation environment the recipient's name is replaced by the fixed
    // kNomeHomologacao text.
    g.campo("xNome", d.ambiente == Ambiente::Homologacao ? QString::fromUtf8(kNomeHomologacao) : textoNFe(p.nome, 60));
    endereco(g.filho("enderDest"), p.endereco);
    g.campo("indIEDest", QString::number(p.indicadorIE));
    // The recipient's IE is written only when indicadorIE is 1.
    if (p.indicadorIE == 1)
        g.campo("IE", p.ie);
    g.campoSeHouver("email", textoNFe(p.email, 60));
}

// These three CRT values switch icms to the CSOSN groups.
bool simples(int crt) { return crt == kCrtSimples || crt == kCrtSimplesExcesso || crt == kCrtMei; }

// A group of the line's ICMS opened with the goods' origin and its CST or CSOSN.
No grupoICMS(No icms, const char* grupo, const char* codigo, const ItemNFe& i)
{
    // orig and the code come first because each ICMS group opens with them; callers append the
    // rest after.
    No g = icms.filho(grupo);
    g.campo("orig", QString::number(i.origem));
    g.campo(codigo, i.cstICMS);
    return g;
}

// The own ICMS on its base (value of the operation), the base's reduction
// between the mode and the base where the CST has one.
void icmsProprio(No g, const ItemNFe& i, bool comReducao = false)
{
    g.campo("modBC", QStringLiteral("3"));
    // pRedBC sits between modBC and vBC, so it must be added here, in that position, and only when
    // asked (CST 20).
    if (comReducao)
        g.campo("pRedBC", percentual(i.reducaoBaseICMS));
    g.campo("vBC", valorNFe(i.baseICMS));
    g.campo("pICMS", percentual(i.aliquotaICMS));
    g.campo("vICMS", valorNFe(i.valorICMS));
}

void icms(No imposto, const ItemNFe& i, int crt)
{
    No icms = imposto.filho("ICMS");
    const QString& cst = i.cstICMS;
    // Under these regimes the code is a CSOSN; the return below keeps it from reaching the CST
    // branches.
    if (simples(crt)) {
        if (cst == u"101") {
            No g = grupoICMS(icms, "ICMSSN101", "CSOSN", i);
            g.campo("pCredSN", percentual(i.aliquotaCredito));
            g.campo("vCredICMSSN", valorNFe(i.valorCredito));
        } else if (cst == u"500") {
            grupoICMS(icms, "ICMSSN500", "CSOSN", i);
        } else if (cst == u"900") {
            No g = grupoICMS(icms, "ICMSSN900", "CSOSN", i);
            // The own-ICMS fields are written only when the line has ICMS; otherwise the group
            // holds orig and code alone, as in ICMS90 below.
            if (!i.valorICMS.isZero())
                icmsProprio(g, i);
        } else { // 102, 103, 300, 400
            // Any CSOSN other than 101, 500 and 900 lands here, with only orig and CSOSN.
            grupoICMS(icms, "ICMSSN102", "CSOSN", i);
        }
        return;
    }
    if (cst == u"00") {
        icmsProprio(grupoICMS(icms, "ICMS00", "CST", i), i);
    } else if (cst == u"20") {
        icmsProprio(grupoICMS(icms, "ICMS20", "CST", i), i, true);
    } else if (cst == u"40" || cst == u"41" || cst == u"50") {
        grupoICMS(icms, "ICMS40", "CST", i);
    } else if (cst == u"60") {
        grupoICMS(icms, "ICMS60", "CST", i);
    } else { // 90
        // Every CST not matched above, not only 90, ends in ICMS90.
        No g = grupoICMS(icms, "ICMS90", "CST", i);
        if (!i.valorICMS.isZero())
            icmsProprio(g, i);
    }
}

void ipi(No imposto, const ItemNFe& i)
{
    No g = imposto.filho("IPI");
    g.campo("cEnq", QStringLiteral("999"));
    // A line with no IPI value is written as not taxed, CST 53, with no base or rate; otherwise as
    // taxed, CST 50.
    if (i.valorIPI.isZero()) {
        g.filho("IPINT").campo("CST", QStringLiteral("53"));
        return;
    }
    No t = g.filho("IPITrib");
    t.campo("CST", QStringLiteral("50"));
    t.campo("vBC", valorNFe(i.baseIPI));
    t.campo("pIPI", percentual(i.aliquotaIPI));
    t.campo("vIPI", valorNFe(i.valorIPI));
}

// PIS and COFINS share their groups' shapes.
void contribuicao(No imposto, const char* nome, const QString& cst, const Dinheiro& base, const Quantidade& aliquota,
                  const Dinheiro& valor)
{
    const QByteArray n(nome);
    No g = imposto.filho(nome);
    // toInt turns "01" into 1; a code that is not a number gives 0 and, like 3 or 49, falls to the
    // Outr group.
    const int codigo = cst.toInt();
    if (codigo == 1 || codigo == 2) {
        // Element names are built from the tax name, so "PIS" yields PISAliq, pPIS and vPIS; each
        // temporary QByteArray lives through the call that uses its data.
        No a = g.filho(QByteArray(n + "Aliq").constData());
        a.campo("CST", cst);
        a.campo("vBC", valorNFe(base));
        a.campo(QByteArray("p" + n).constData(), percentual(aliquota));
        a.campo(QByteArray("v" + n).constData(), valorNFe(valor));
    } else if (codigo >= 4 && codigo <= 9) {
        // Codes 4 to 9 take the NT group, which states only the CST.
        g.filho(QByteArray(n + "NT").constData()).campo("CST", cst);
    } else {
        No o = g.filho(QByteArray(n + "Outr").constData());
        o.campo("CST", cst);
        o.campo("vBC", valorNFe(base));
        o.campo(QByteArray("p" + n).constData(), percentual(aliquota));
        o.campo(QByteArray("v" + n).constData(), valorNFe(valor));
    }
}

// The line's IBS and CBS (a plain sale of goods, fully taxed).
void ibscbs(No imposto, const ItemNFe& item)
{
    // The same per-line computation feeds totaisIBSCBS, so these line values add up exactly to
    // IBSCBSTot.
    const IBSCBSItem t = ibscbsDoItem(item);
    No g = imposto.filho("IBSCBS");
    g.campo("CST", QString::fromLatin1(kCstIBSCBS));
    g.campo("cClassTrib", QString::fromLatin1(kClassificacaoIBSCBS));
    // Children are appended in call order, so the calls follow the element order vBC, gIBSUF,
    // gIBSMun, vIBS, gCBS.
    No grupo = g.filho("gIBSCBS");
    grupo.campo("vBC", valorNFe(t.base));
    No uf = grupo.filho("gIBSUF");
    uf.campo("pIBSUF", percentual(t.aliquotaIBSUF));
    uf.campo("vIBSUF", valorNFe(t.ibsUF));
    No municipio = grupo.filho("gIBSMun");
    municipio.campo("pIBSMun", percentual(t.aliquotaIBSMun));
    municipio.campo("vIBSMun", valorNFe(t.ibsMun));
    grupo.campo("vIBS", valorNFe(t.ibs()));
    No cbs = grupo.filho("gCBS");
    cbs.campo("pCBS", percentual(t.aliquotaCBS));
    cbs.campo("vCBS", valorNFe(t.cbs));
}

void det(No infNFe, const DocumentoNFe& d)
{
    int numero = 0;
    for (const ItemNFe& i : d.itens) {
        No g = infNFe.filho("det");
        // Items are numbered from 1 in the order of d.itens.
        g.atributo("nItem", QString::number(++numero));
        No p = g.filho("prod");
        p.campo("cProd", textoNFe(i.codigo, 60));
        // A product without GTIN gets the literal SEM GTIN, used for both cEAN and cEANTrib.
        const QString gtin = i.gtin.isEmpty() ? QStringLiteral("SEM GTIN") : i.gtin;
        p.campo("cEAN", gtin);
        p.campo("xProd", textoNFe(i.descricao, 120));
        p.campo("NCM", i.ncm);
        p.campoSeHouver("CEST", i.cest);
        p.campo("CFOP", i.cfop);
        p.campo("uCom", textoNFe(i.unidade, 6));
        p.campo("qCom", decimalNFe(i.quantidade, 4));
        // Ten decimals are asked; decimalNFe pads with zeros past those Quantidade holds.
        p.campo("vUnCom", decimalNFe(i.valorUnitario, 10));
        p.campo("vProd", valorNFe(i.valorProduto));
        // The taxable unit, quantity and unit price repeat the commercial ones.
        p.campo("cEANTrib", gtin);
        p.campo("uTrib", textoNFe(i.unidade, 6));
        p.campo("qTrib", decimalNFe(i.quantidade, 4));
        p.campo("vUnTrib", decimalNFe(i.valorUnitario, 10));
        // Freight, insurance and other charges appear only when nonzero.
        if (!i.frete.isZero())
            p.campo("vFrete", valorNFe(i.frete));
        if (!i.seguro.isZero())
            p.campo("vSeg", valorNFe(i.seguro));
        if (!i.outras.isZero())
            p.campo("vOutro", valorNFe(i.outras));
        p.campo("indTot", QStringLiteral("1"));
        No imposto = g.filho("imposto");
        icms(imposto, i, d.emitente.crt);
        ipi(imposto, i);
        // Both contributions take the product value as their base.
        contribuicao(imposto, "PIS", i.cstPIS, i.valorProduto, i.aliquotaPIS, i.valorPIS);
        contribuicao(imposto, "COFINS", i.cstCOFINS, i.valorProduto, i.aliquotaCOFINS, i.valorCOFINS);
        if (d.gerarIBSCBS)
            ibscbs(imposto, i);
    }
}

// The note's IBS and CBS, the sums of its lines; nothing deferred,
// returned or presumed.
void totalIBSCBS(No total, const DocumentoNFe& d)
{
    // Each total is recomputed line by line from ibscbsDoItem; deferred, returned and
    // presumed-credit fields are written as zero.
    const TotaisIBSCBS t = totaisIBSCBS(d);
    const QString zero = valorNFe(Dinheiro());
    No g = total.filho("IBSCBSTot");
    g.campo("vBCIBSCBS", valorNFe(t.base));
    No ibs = g.filho("gIBS");
    No uf = ibs.filho("gIBSUF");
    uf.campo("vDif", zero);
    uf.campo("vDevTrib", zero);
    uf.campo("vIBSUF", valorNFe(t.ibsUF));
    No municipio = ibs.filho("gIBSMun");
    municipio.campo("vDif", zero);
    municipio.campo("vDevTrib", zero);
    municipio.campo("vIBSMun", valorNFe(t.ibsMun));
    ibs.campo("vIBS", valorNFe(t.ibs()));
    ibs.campo("vCredPres", zero);
    ibs.campo("vCredPresCondSus", zero);
    No cbs = g.filho("gCBS");
    cbs.campo("vDif", zero);
    cbs.campo("vDevTrib", zero);
    cbs.campo("vCBS", valorNFe(t.cbs));
    cbs.campo("vCredPres", zero);
    cbs.campo("vCredPresCondSus", zero);
}

void total(No infNFe, const DocumentoNFe& d)
{
    // Fields TotaisNFe does not carry are written as zero amounts.
    const TotaisNFe t = totaisDe(d);
    // IBSCBSTot is added after ICMSTot inside this same total element.
    No total = infNFe.filho("total");
    No g = total.filho("ICMSTot");
    const Dinheiro zero;
    g.campo("vBC", valorNFe(t.baseICMS));
    g.campo("vICMS", valorNFe(t.icms));
    g.campo("vICMSDeson", valorNFe(zero));
    g.campo("vFCP", valorNFe(zero));
    g.campo("vBCST", valorNFe(t.baseST));
    g.campo("vST", valorNFe(t.st));
    g.campo("vFCPST", valorNFe(zero));
    g.campo("vFCPSTRet", valorNFe(zero));
    g.campo("vProd", valorNFe(t.produtos));
    g.campo("vFrete", valorNFe(t.frete));
    g.campo("vSeg", valorNFe(t.seguro));
    g.campo("vDesc", valorNFe(t.desconto));
    g.campo("vII", valorNFe(zero));
    g.campo("vIPI", valorNFe(t.ipi));
    g.campo("vIPIDevol", valorNFe(zero));
    g.campo("vPIS", valorNFe(t.pis));
    g.campo("vCOFINS", valorNFe(t.cofins));
    g.campo("vOutro", valorNFe(t.outras));
    g.campo("vNF", valorNFe(t.nota));
    if (d.gerarIBSCBS)
        totalIBSCBS(total, d);
}

void transp(No infNFe, const DocumentoNFe& d)
{
    No g = infNFe.filho("transp");
    g.campo("modFrete", QString::number(d.modalidadeFrete));
    if (d.transportador) {
        const TransportadorNFe& t = *d.transportador;
        No c = g.filho("transporta");
        // A carrier document is written only at 11 (CPF) or 14 (CNPJ) characters; any other length
        // leaves it out.
        if (t.cpfCnpj.size() == 11 || t.cpfCnpj.size() == 14)
            c.campo(t.cpfCnpj.size() == 11 ? "CPF" : "CNPJ", t.cpfCnpj);
        c.campoSeHouver("xNome", textoNFe(t.nome, 60));
        c.campoSeHouver("IE", t.ie);
        c.campoSeHouver("xEnder", textoNFe(t.endereco, 60));
        c.campoSeHouver("xMun", textoNFe(t.municipio, 60));
        c.campoSeHouver("UF", t.uf);
    }
    if (d.volume) {
        const VolumeNFe& v = *d.volume;
        No c = g.filho("vol");
        // qVol only when positive; the weights are written as stored, without textoNFe.
        if (v.quantidade > 0)
            c.campo("qVol", QString::number(v.quantidade));
        c.campoSeHouver("esp", textoNFe(v.especie, 60));
        c.campoSeHouver("marca", textoNFe(v.marca, 60));
        c.campoSeHouver("nVol", textoNFe(v.numeracao, 60));
        c.campoSeHouver("pesoL", v.pesoLiquido);
        c.campoSeHouver("pesoB", v.pesoBruto);
    }
}

void cobr(No infNFe, const DocumentoNFe& d)
{
    // Without installments no cobr group is written.
    if (d.duplicatas.isEmpty())
        return;
    Dinheiro soma;
    for (const DuplicataNFe& p : d.duplicatas)
        soma += p.valor;
    No g = infNFe.filho("cobr");
    No fat = g.filho("fat");
    // The invoice takes the note number; original and net values are both the installments' sum,
    // with no discount.
    fat.campo("nFat", QString::number(d.numero));
    fat.campo("vOrig", valorNFe(soma));
    fat.campo("vDesc", valorNFe(Dinheiro()));
    fat.campo("vLiq", valorNFe(soma));
    for (const DuplicataNFe& p : d.duplicatas) {
        No dup = g.filho("dup");
        dup.campo("nDup", p.numero);
        dup.campo("dVenc", p.vencimento.toString(Qt::ISODate));
        dup.campo("vDup", valorNFe(p.valor));
    }
}

void pag(No infNFe, const DocumentoNFe& d)
{
    No det = infNFe.filho("pag").filho("detPag");
    det.campo("indPag", d.pagamentoAPrazo ? QStringLiteral("1") : QStringLiteral("0"));
    det.campo("tPag", d.tipoPagamento);
    // The payment is the note total, recomputed by totaisDe exactly as total does for vNF.
    det.campo("vPag", valorNFe(totaisDe(d).nota));
}

void infAdic(No infNFe, const DocumentoNFe& d)
{
    // Up to 5000 characters; text empty after cleaning leaves infAdic out.
    const QString texto = textoNFe(d.informacoesComplementares, 5000);
    if (!texto.isEmpty())
        infNFe.filho("infAdic").campo("infCpl", texto);
}

} // namespace

QByteArray xmlNFe(const DocumentoNFe& d)
{
    // Without its libraries no document is made: the signature and the
    // validation that follow refuse it, saying why.
    if (const Resultado bibliotecas = carregarBibliotecasNFe(); !bibliotecas.ok()) {
        // The empty array returned here is what callers receive instead of a document.
        qWarning("Tarvelune: %s", qPrintable(bibliotecas.detalhe));
        return {};
    }
    // Freeing the document frees every node made through No, on every return path.
    std::unique_ptr<xmlDoc, decltype(xmlFreeDoc)> doc(xmlNewDoc(x("1.0")), xmlFreeDoc);
    xmlNodePtr raiz = xmlNewDocNode(doc.get(), nullptr, x("NFe"), nullptr);
    xmlDocSetRootElement(doc.get(), raiz);
    xmlSetNs(raiz, xmlNewNs(raiz, x(kNamespaceNFe), nullptr));
    // The group calls below run in the order the groups appear inside infNFe.
    No infNFe = No(raiz).filho("infNFe");
    infNFe.atributo("versao", QString::fromLatin1(kVersaoLeiaute));
    // The Id is "NFe" followed by the access key, which must already be set in d.
    infNFe.atributo("Id", QStringLiteral("NFe") + d.chave);
    ide(infNFe, d);
    grupoEmit(infNFe, d.emitente);
    dest(infNFe, d);
    det(infNFe, d);
    total(infNFe, d);
    transp(infNFe, d);
    cobr(infNFe, d);
    pag(infNFe, d);
    infAdic(infNFe, d);

    xmlChar* texto = nullptr;
    int tamanho = 0;
    // libxml2 allocates the serialised buffer; it is copied into the QByteArray and then released
    // with xmlFree.
    xmlDocDumpMemoryEnc(doc.get(), &texto, &tamanho, "UTF-8");
    QByteArray xml(reinterpret_cast<const char*>(texto), tamanho);
    xmlFree(texto);
    return xml;
}

} // namespace tarvelune::nfe
