/*
 * Builds the DANFE report from an NF-e's XML. ler flattens the XML into maps and checks the access
 * key. danfeDaNFe then lays out the sections: a receipt stub as report header, the issuer block
 * with the barcode as page header, and a "nota" group header for recipient, invoice, taxes,
 * carrier and column headings. After those come a detail row per item, additional information as
 * report footer, and the warning as page footer. Items are returned as rows whose keys match the
 * detail fields, and all of them carry nota = 1, so the group header appears once.
 */
#include "nfe/danfe/Danfe.h"

#include "nfe/chave/ChaveAcesso.h"
#include "nfe/danfe/CodigoBarras.h"

#include <QDateTime>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QXmlStreamReader>

namespace tarvelune::nfe {

namespace {

// What the DANFE prints, read from the XML: each field by its path under
// infNFe ("emit/enderEmit/xLgr"), the lines and the installments.
struct Leitura {
    // Keyed by the element path after infNFe; a repeated path keeps its last text.
    QMap<QString, QString> campos;
    // One map per det, keyed by the leaf element's name.
    QList<QMap<QString, QString>> itens;
    // One map per dup, keyed by the leaf element's name.
    QList<QMap<QString, QString>> duplicatas;
    // The infNFe Id without its first three characters. It must pass chaveAcessoValida for the
    // read to succeed.
    QString chave;
};

Lido<Leitura> ler(const QByteArray& xml)
{
    Leitura l;
    QXmlStreamReader leitor(xml);
    // The names of the open elements: pushed on StartElement and popped on EndElement.
    QStringList caminho;
    while (!leitor.atEnd()) {
        const QXmlStreamReader::TokenType token = leitor.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const QString nome = leitor.name().toString();
            if (nome == u"infNFe")
                l.chave = leitor.attributes().value(QStringLiteral("Id")).toString().mid(3);
            if (nome == u"Signature") {
                // skipCurrentElement consumes the whole Signature, end tag included. The continue
                // keeps its name off the stack, so pushes and pops stay balanced.
                leitor.skipCurrentElement();
                continue;
            }
            if (nome == u"det")
                l.itens.append(QMap<QString, QString>());
            if (nome == u"dup")
                l.duplicatas.append(QMap<QString, QString>());
            caminho.append(nome);
        } else if (token == QXmlStreamReader::Characters && !leitor.isWhitespace() && !caminho.isEmpty()) {
            const QString texto = leitor.text().toString();
            // det anywhere in the stack routes the text to the current item. The map was appended
            // on det's StartElement, so last() exists.
            const qsizetype det = caminho.indexOf(QStringLiteral("det"));
            if (det >= 0) {
                // prod's fields and the taxes' by name, the first met (ICMS's before the others')
                if (!l.itens.last().contains(caminho.last()))
                    l.itens.last().insert(caminho.last(), texto);
            }
            else if (caminho.contains(QStringLiteral("dup")))
                l.duplicatas.last().insert(caminho.last(), texto);
            else {
                const qsizetype inf = caminho.indexOf(QStringLiteral("infNFe"));
                // infNFe/emit/enderEmit/xLgr is stored as "emit/enderEmit/xLgr". Without infNFe in
                // the stack, indexOf gives −1 and the whole path is kept.
                l.campos.insert(caminho.mid(inf + 1).join(u'/'), texto);
            }
        } else if (token == QXmlStreamReader::EndElement && !caminho.isEmpty()) {
            caminho.removeLast();
        }
    }
    // An XML error and an invalid key both give the same single failure.
    if (leitor.hasError() || !chaveAcessoValida(l.chave))
        return Lido<Leitura>::falha(QStringLiteral("O XML da NF-e não pôde ser lido para o DANFE."));
    return l;
}

QString dinheiro(const QString& valor)
{
    bool ok = false;
    const double v = valor.toDouble(&ok);
    // The text is parsed in the C locale and shown with Brazilian separators: "1234.5" becomes
    // "1.234,50". Unparseable text, empty included, is returned as it is.
    return ok ? QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2) : valor;
}

QString quantidade(const QString& valor, int casas)
{
    bool ok = false;
    const double v = valor.toDouble(&ok);
    // Same as dinheiro, with the number of decimal places chosen by the caller.
    return ok ? QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', casas) : valor;
}

QString cnpjCpf(const QString& d)
{
    // "12345678000190" becomes "12.345.678/0001-90" and 11 digits become "123.456.789-01". Any
    // other length, empty included, is returned unchanged.
    if (d.size() == 14)
        return QStringLiteral("%1.%2.%3/%4-%5").arg(d.mid(0, 2), d.mid(2, 3), d.mid(5, 3), d.mid(8, 4), d.mid(12, 2));
    if (d.size() == 11)
        return QStringLiteral("%1.%2.%3-%4").arg(d.mid(0, 3), d.mid(3, 3), d.mid(6, 3), d.mid(9, 2));
    return d;
}

QString numeroNota(const QString& n)
{
    // "1234" is padded to "000001234" and printed as "000.001.234".
    const QString nove = n.rightJustified(9, u'0');
    return nove.left(3) + u'.' + nove.mid(3, 3) + u'.' + nove.mid(6, 3);
}

QString dataDe(const QString& dh)
{
    const QDateTime m = QDateTime::fromString(dh, Qt::ISODate);
    // Text that does not parse as ISO 8601 falls back to its first ten characters, so an empty
    // value stays empty.
    return m.isValid() ? m.toString(QStringLiteral("dd/MM/yyyy")) : dh.left(10);
}

QImage imagemDoCodigo(const QList<bool>& modulos)
{
    // Each module is two pixels wide and 60 tall, so 277 modules make a 554-pixel-wide image. The
    // white fill means only bars need painting.
    QImage imagem(int(modulos.size()) * 2, 60, QImage::Format_RGB32);
    imagem.fill(Qt::white);
    QPainter pintor(&imagem);
    for (qsizetype i = 0; i < modulos.size(); ++i)
        if (modulos.at(i))
            pintor.fillRect(int(i) * 2, 0, 2, 60, Qt::black);
    return imagem;
}

// A box with its small title and its value, as the DANFE's cells are.
void celula(ReportSection& s, const QString& titulo, const QString& valor, double x, double y, double w, double h,
            Qt::Alignment alinhamento = Qt::AlignLeft, double tamanho = 7.5)
{
    // The title occupies the top 130 units in size 5, and the value sits below it. Both are inset
    // 30 on each side.
    s.add(box(x, y, w, h));
    s.add(text(titulo, x + 30, y + 10, w - 60, 130).size(5));
    // cutToWidth keeps a long value from spilling into the next cell.
    ReportControl v = text(valor, x + 30, y + 130, w - 60, h - 140).size(tamanho).cutToWidth();
    v.alignment = alinhamento;
    s.add(v);
}

// The width of every section, in the design's units. The rows of six tax cells divide it evenly.
constexpr double kLargura = 11000;

} // namespace

QString avisoSemValorFiscal()
{
    // A fixed text. danfeDaNFe prints whatever aviso it is given in the page footer.
    return QStringLiteral("SEM VALOR FISCAL - pré-visualização — não autorizada");
}

Lido<Danfe> danfeDaNFe(const QByteArray& xml, const QString& protocolo, const QString& aviso)
{
    // A failed read or barcode returns before any layout, so no partial DANFE is built.
    const Lido<Leitura> lida = ler(xml);
    if (!lida)
        return Lido<Danfe>::falha(lida.erro());
    const Leitura& l = *lida;
    // A field absent from the XML reads as an empty string.
    const auto c = [&](const char* caminho) { return l.campos.value(QString::fromLatin1(caminho)); };
    const Lido<QList<bool>> modulos = modulosCodigoBarras(l.chave);
    if (!modulos)
        return Lido<Danfe>::falha(modulos.erro());

    Danfe danfe;
    ReportDesign& d = danfe.desenho;
    d.name = QStringLiteral("DANFE");
    d.margins = QMarginsF(450, 400, 450, 400);
    d.width = kLargura;

    // The receipt stub, on the first sheet.
    ReportSection& canhoto = d.addSection(SectionKind::ReportHeader, 1000);
    // The stub's 800-unit boxes and the rule at 900 fit the section's height of 1000.
    canhoto.add(box(0, 0, 9200, 800));
    canhoto.add(text(QStringLiteral("RECEBEMOS DE %1 OS PRODUTOS E/OU SERVIÇOS CONSTANTES DA NOTA FISCAL ELETRÔNICA "
                                    "INDICADA AO LADO").arg(c("emit/xNome")),
                     40, 20, 9100, 350).size(6).wrapped());
    celula(canhoto, QStringLiteral("DATA DE RECEBIMENTO"), QString(), 0, 400, 2200, 400);
    celula(canhoto, QStringLiteral("IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR"), QString(), 2200, 400, 7000, 400);
    canhoto.add(box(9200, 0, 1800, 800));
    canhoto.add(text(QStringLiteral("NF-e"), 9200, 40, 1800, 250).size(10).bold().centred());
    canhoto.add(text(QStringLiteral("Nº ") + numeroNota(c("ide/nNF")), 9200, 300, 1800, 220).size(8).bold().centred());
    canhoto.add(text(QStringLiteral("SÉRIE ") + c("ide/serie"), 9200, 530, 1800, 220).size(8).bold().centred());
    canhoto.add(rule(0, 900, kLargura));

    // The issuer block, on every sheet.
    ReportSection& emitente = d.addSection(SectionKind::PageHeader, 2850);
    // Three bands: the boxes from 0 to 1900, nature and protocol from 1900 to 2350, and IE/CNPJ
    // from 2350 to 2800. That leaves 50 under the section's height of 2850.
    emitente.add(box(0, 0, 4400, 1900));
    emitente.add(text(c("emit/xNome"), 60, 100, 4280, 500).size(10).bold().centred().wrapped());
    emitente.add(text(c("emit/enderEmit/xLgr") + QStringLiteral(", ") + c("emit/enderEmit/nro") + u' '
                          + c("emit/enderEmit/xCpl"),
                      60, 700, 4280, 250).size(7).centred());
    emitente.add(text(c("emit/enderEmit/xBairro") + QStringLiteral(" - ") + c("emit/enderEmit/CEP"), 60, 950, 4280, 250)
                     .size(7).centred());
    emitente.add(text(c("emit/enderEmit/xMun") + QStringLiteral(" - ") + c("emit/enderEmit/UF")
                          + QStringLiteral("  Fone: ") + c("emit/enderEmit/fone"),
                      60, 1200, 4280, 250).size(7).centred());
    emitente.add(box(4400, 0, 1800, 1900));
    emitente.add(text(QStringLiteral("DANFE"), 4400, 60, 1800, 320).size(12).bold().centred());
    emitente.add(text(QStringLiteral("Documento Auxiliar da Nota Fiscal Eletrônica"), 4450, 400, 1700, 400)
                     .size(6).centred().wrapped());
    emitente.add(text(QStringLiteral("0 - ENTRADA\n1 - SAÍDA"), 4500, 850, 1100, 400).size(6).wrapped());
    emitente.add(box(5650, 880, 350, 300));
    // tpNF is printed as the raw digit beside the "0 - ENTRADA / 1 - SAÍDA" legend.
    emitente.add(text(c("ide/tpNF"), 5650, 900, 350, 280).size(10).bold().centred());
    emitente.add(text(QStringLiteral("Nº ") + numeroNota(c("ide/nNF")), 4400, 1270, 1800, 200).size(8).bold().centred());
    emitente.add(text(QStringLiteral("SÉRIE ") + c("ide/serie"), 4400, 1470, 1800, 200).size(8).bold().centred());
    emitente.add(text(QStringLiteral("FOLHA %p/%P"), 4400, 1670, 1800, 200).size(7).centred());
    emitente.add(box(6200, 0, 4800, 1900));
    ReportControl barras = image(QStringLiteral("codigoBarras"), 6450, 80, 4300, 650);
    // The image comes from the barcode modules read above.
    barras.picture = imagemDoCodigo(*modulos);
    emitente.add(barras);
    celula(emitente, QStringLiteral("CHAVE DE ACESSO"), chaveEmGrupos(l.chave), 6200, 780, 4800, 420, Qt::AlignHCenter, 7.5);
    emitente.add(text(QStringLiteral("Consulta de autenticidade no portal nacional da NF-e www.nfe.fazenda.gov.br/portal "
                                     "ou no site da Sefaz Autorizadora"),
                      6260, 1250, 4680, 600).size(6.5).centred().wrapped());
    celula(emitente, QStringLiteral("NATUREZA DA OPERAÇÃO"), c("ide/natOp"), 0, 1900, 6200, 450);
    celula(emitente, QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO"), protocolo, 6200, 1900, 4800, 450, Qt::AlignHCenter);
    celula(emitente, QStringLiteral("INSCRIÇÃO ESTADUAL"), c("emit/IE"), 0, 2350, 3700, 450);
    celula(emitente, QStringLiteral("INSC. ESTADUAL DO SUBST. TRIBUT."), c("emit/IEST"), 3700, 2350, 3600, 450);
    celula(emitente, QStringLiteral("CNPJ"), cnpjCpf(c("emit/CNPJ")), 7300, 2350, 3700, 450);

    // Recipient, invoice, taxes, carrier and the items' headings: once, before the first item.
    ReportSection& corpo = d.addGroupHeader(QStringLiteral("nota"), 5650);
    // y is the running top of the next row. A block ends with 450 added after a 400-high row,
    // leaving a 50 gap before the next heading.
    double y = 50;
    corpo.add(text(QStringLiteral("DESTINATÁRIO / REMETENTE"), 0, y, 5000, 160).size(6).bold());
    y += 170;
    celula(corpo, QStringLiteral("NOME / RAZÃO SOCIAL"), c("dest/xNome"), 0, y, 6600, 400);
    // The CNPJ and CPF are concatenated, so whichever of the two the XML holds is shown.
    celula(corpo, QStringLiteral("CNPJ / CPF"), cnpjCpf(c("dest/CNPJ") + c("dest/CPF")), 6600, y, 2600, 400);
    celula(corpo, QStringLiteral("DATA DA EMISSÃO"), dataDe(c("ide/dhEmi")), 9200, y, 1800, 400);
    y += 400;
    celula(corpo, QStringLiteral("ENDEREÇO"), c("dest/enderDest/xLgr") + QStringLiteral(", ") + c("dest/enderDest/nro"), 0,
           y, 5400, 400);
    celula(corpo, QStringLiteral("BAIRRO / DISTRITO"), c("dest/enderDest/xBairro"), 5400, y, 2400, 400);
    celula(corpo, QStringLiteral("CEP"), c("dest/enderDest/CEP"), 7800, y, 1400, 400);
    celula(corpo, QStringLiteral("DATA DA SAÍDA"), dataDe(c("ide/dhSaiEnt")), 9200, y, 1800, 400);
    y += 400;
    celula(corpo, QStringLiteral("MUNICÍPIO"), c("dest/enderDest/xMun"), 0, y, 4400, 400);
    celula(corpo, QStringLiteral("FONE / FAX"), c("dest/enderDest/fone"), 4400, y, 2200, 400);
    celula(corpo, QStringLiteral("UF"), c("dest/enderDest/UF"), 6600, y, 600, 400);
    celula(corpo, QStringLiteral("INSCRIÇÃO ESTADUAL"), c("dest/IE"), 7200, y, 2000, 400);
    celula(corpo, QStringLiteral("HORA DA SAÍDA"), QString(), 9200, y, 1800, 400);
    y += 450;

    corpo.add(text(QStringLiteral("FATURA / DUPLICATAS"), 0, y, 5000, 160).size(6).bold());
    y += 170;
    // Each installment shows number, due date and value; the installments are joined by " | ".
    // With none, the box reads "PAGAMENTO À VISTA".
    QStringList parcelas;
    for (const auto& dup : l.duplicatas)
        parcelas.append(QStringLiteral("%1  %2  R$ %3").arg(dup.value(QStringLiteral("nDup")),
                                                             dataDe(dup.value(QStringLiteral("dVenc"))),
                                                             dinheiro(dup.value(QStringLiteral("vDup")))));
    corpo.add(box(0, y, kLargura, 420));
    corpo.add(text(parcelas.isEmpty() ? QStringLiteral("PAGAMENTO À VISTA") : parcelas.join(QStringLiteral("   |   ")),
                   40, y + 40, kLargura - 80, 360).size(6.5).wrapped());
    y += 470;

    corpo.add(text(QStringLiteral("CÁLCULO DO IMPOSTO"), 0, y, 5000, 160).size(6).bold());
    y += 170;
    // 11000 / 6 ≈ 1833.3, so six cells fill each tax row edge to edge.
    const double w6 = kLargura / 6;
    const struct { const char* titulo; const char* campo; } linha1[] = {
        {"BASE DE CÁLC. DO ICMS", "vBC"}, {"VALOR DO ICMS", "vICMS"}, {"BASE DE CÁLC. ICMS S.T.", "vBCST"},
        {"VALOR DO ICMS SUBST.", "vST"}, {"V. TOTAL PRODUTOS", "vProd"}, {"VALOR DO FRETE", "vFrete"}};
    const struct { const char* titulo; const char* campo; } linha2[] = {
        {"VALOR DO SEGURO", "vSeg"}, {"DESCONTO", "vDesc"}, {"OUTRAS DESPESAS", "vOutro"},
        {"VALOR TOTAL IPI", "vIPI"}, {"V. TOTAL TRIBUTOS", "vTotTrib"}, {"V. TOTAL DA NOTA", "vNF"}};
    // Each value is read from total/ICMSTot/<campo>. When the field is absent it defaults to
    // "0.00", which prints as "0,00".
    for (int i = 0; i < 6; ++i)
        celula(corpo, QString::fromUtf8(linha1[i].titulo),
               dinheiro(l.campos.value(QStringLiteral("total/ICMSTot/") + QString::fromLatin1(linha1[i].campo),
                                       QStringLiteral("0.00"))),
               i * w6, y, w6, 400, Qt::AlignRight);
    y += 400;
    for (int i = 0; i < 6; ++i)
        celula(corpo, QString::fromUtf8(linha2[i].titulo),
               dinheiro(l.campos.value(QStringLiteral("total/ICMSTot/") + QString::fromLatin1(linha2[i].campo),
                                       QStringLiteral("0.00"))),
               i * w6, y, w6, 400, Qt::AlignRight, i == 5 ? 8.5 : 7.5);
    y += 450;

    corpo.add(text(QStringLiteral("TRANSPORTADOR / VOLUMES TRANSPORTADOS"), 0, y, 5000, 160).size(6).bold());
    y += 170;
    static const QMap<QString, QString> modalidades{
        {QStringLiteral("0"), QStringLiteral("0 - Remetente")}, {QStringLiteral("1"), QStringLiteral("1 - Destinatário")},
        {QStringLiteral("2"), QStringLiteral("2 - Terceiros")}, {QStringLiteral("9"), QStringLiteral("9 - Sem frete")}};
    celula(corpo, QStringLiteral("NOME / RAZÃO SOCIAL"), c("transp/transporta/xNome"), 0, y, 4600, 400);
    // A modFrete outside the map is printed as its raw code.
    celula(corpo, QStringLiteral("FRETE POR CONTA"), modalidades.value(c("transp/modFrete"), c("transp/modFrete")), 4600, y,
           1900, 400);
    celula(corpo, QStringLiteral("CNPJ / CPF"), cnpjCpf(c("transp/transporta/CNPJ") + c("transp/transporta/CPF")), 6500,
           y, 2500, 400);
    celula(corpo, QStringLiteral("INSCRIÇÃO ESTADUAL"), c("transp/transporta/IE"), 9000, y, 2000, 400);
    y += 400;
    celula(corpo, QStringLiteral("QUANTIDADE"), c("transp/vol/qVol"), 0, y, 1800, 400);
    celula(corpo, QStringLiteral("ESPÉCIE"), c("transp/vol/esp"), 1800, y, 2200, 400);
    celula(corpo, QStringLiteral("MARCA"), c("transp/vol/marca"), 4000, y, 2200, 400);
    celula(corpo, QStringLiteral("NUMERAÇÃO"), c("transp/vol/nVol"), 6200, y, 1600, 400);
    celula(corpo, QStringLiteral("PESO BRUTO"), c("transp/vol/pesoB"), 7800, y, 1600, 400, Qt::AlignRight);
    celula(corpo, QStringLiteral("PESO LÍQUIDO"), c("transp/vol/pesoL"), 9400, y, 1600, 400, Qt::AlignRight);
    y += 450;

    corpo.add(text(QStringLiteral("DADOS DOS PRODUTOS / SERVIÇOS"), 0, y, 5000, 160).size(6).bold());
    y += 170;
    // Columns: code, description, NCM, CST, CFOP, unit, quantity, unit value, total, ICMS base, ICMS, IPI, rates.
    const struct { const char* titulo; const char* coluna; double largura; Qt::Alignment alinhamento; } colunas[] = {
        {"CÓDIGO", "codigo", 900, Qt::AlignLeft},        {"DESCRIÇÃO DO PRODUTO / SERVIÇO", "descricao", 2900, Qt::AlignLeft},
        {"NCM/SH", "ncm", 700, Qt::AlignHCenter},         {"CST", "cst", 400, Qt::AlignHCenter},
        {"CFOP", "cfop", 450, Qt::AlignHCenter},          {"UN", "un", 400, Qt::AlignHCenter},
        {"QUANT.", "quantidade", 750, Qt::AlignRight},    {"V. UNITÁRIO", "unitario", 800, Qt::AlignRight},
        {"V. TOTAL", "total", 800, Qt::AlignRight},       {"BC ICMS", "baseICMS", 750, Qt::AlignRight},
        {"V. ICMS", "icms", 650, Qt::AlignRight},         {"V. IPI", "ipi", 550, Qt::AlignRight},
        {"ALÍQ. ICMS", "aliquotaICMS", 450, Qt::AlignRight}, {"ALÍQ. IPI", "aliquotaIPI", 450, Qt::AlignRight}};
    // One detail row per item, 230 tall. Its field names are the keys set in danfe.itens below.
    ReportSection& linha = d.addSection(SectionKind::Detail, 230);
    double x = 0;
    for (const auto& coluna : colunas) {
        // Each column adds its heading box to the group header at the current y. It adds its field
        // and left separator to the detail row, then moves x by its width.
        corpo.add(box(x, y, coluna.largura, 300));
        corpo.add(text(QString::fromUtf8(coluna.titulo), x + 20, y + 20, coluna.largura - 40, 260).size(5).centred().wrapped());
        ReportControl f = field(QString::fromLatin1(coluna.coluna), x + 30, 10, coluna.largura - 60, 210).size(6.5).cutToWidth();
        f.alignment = coluna.alinhamento;
        linha.add(f);
        linha.add(line(x, 0, x, 230));
        x += coluna.largura;
    }
    // The closing separator stands at x = 10950, the sum of the column widths.
    linha.add(line(x, 0, x, 230));
    linha.add(rule(0, 230, kLargura));
    // The group header ends right under the 300-high column headings, so the first item follows
    // them directly.
    corpo.height = y + 300; // the items start under their headings

    // Additional information, after the last item.
    ReportSection& adicionais = d.addSection(SectionKind::ReportFooter, 1700);
    adicionais.add(text(QStringLiteral("DADOS ADICIONAIS"), 0, 80, 5000, 160).size(6).bold());
    adicionais.add(box(0, 250, 7300, 1400));
    adicionais.add(text(QStringLiteral("INFORMAÇÕES COMPLEMENTARES"), 40, 260, 5000, 140).size(5));
    adicionais.add(text(c("infAdic/infCpl"), 40, 420, 7200, 1200).size(6.5).wrapped());
    adicionais.add(box(7300, 250, 3700, 1400));
    adicionais.add(text(QStringLiteral("RESERVADO AO FISCO"), 7340, 260, 3600, 140).size(5));

    ReportSection& rodape = d.addSection(SectionKind::PageFooter, 500);
    // An empty aviso leaves the footer blank but still takes its 500 units.
    rodape.add(text(aviso, 0, 50, kLargura, 420).size(16).bold().centred());

    for (const auto& i : l.itens) {
        const auto v = [&](const char* nome) { return i.value(QString::fromLatin1(nome)); };
        // The "nota" value is the same for every item, so all items fall in one group under one
        // header.
        danfe.itens.append({{QStringLiteral("nota"), 1},
                            {QStringLiteral("codigo"), v("cProd")},
                            {QStringLiteral("descricao"), v("xProd")},
                            {QStringLiteral("ncm"), v("NCM")},
                            {QStringLiteral("cst"), v("orig") + v("CST") + v("CSOSN")},
                            {QStringLiteral("cfop"), v("CFOP")},
                            {QStringLiteral("un"), v("uCom")},
                            {QStringLiteral("quantidade"), quantidade(v("qCom"), 4)},
                            {QStringLiteral("unitario"), quantidade(v("vUnCom"), 4)},
                            {QStringLiteral("total"), dinheiro(v("vProd"))},
                            {QStringLiteral("baseICMS"), dinheiro(i.value(QStringLiteral("vBC"), QStringLiteral("0")))},
                            {QStringLiteral("icms"), dinheiro(i.value(QStringLiteral("vICMS"), QStringLiteral("0")))},
                            {QStringLiteral("ipi"), dinheiro(i.value(QStringLiteral("vIPI"), QStringLiteral("0")))},
                            {QStringLiteral("aliquotaICMS"), quantidade(i.value(QStringLiteral("pICMS"), QStringLiteral("0")), 2)},
                            {QStringLiteral("aliquotaIPI"), quantidade(i.value(QStringLiteral("pIPI"), QStringLiteral("0")), 2)}});
    }
    return danfe;
}

} // namespace tarvelune::nfe
