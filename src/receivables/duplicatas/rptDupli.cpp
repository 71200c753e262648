/*
 * Builds the report layout for printing duplicatas and fills one data row per duplicata. Each page
 * carries the bill twice: copia draws one copy into a single detail section, and desenhoDuplicata
 * calls it once for the first copy and once 7800 twips lower for the second. Every label is a
 * field named after itself. linhaDuplicata therefore stores each text under both the first-copy
 * name and its rotuloSegundaVia twin, so that both copies show the same value. documentoDuplicatas
 * joins the layout to those rows, giving one page per duplicata in input order.
 */
#include "receivables/duplicatas/rptDupli.h"

#include "platform/printing/report/ReportDocument.h"

#include <QHash>

namespace tarvelune::duplicatas {

namespace {

// A data-bound label of the form, named by nome. Its box is given once, with a separate top for
// each copy.
struct Rotulo {
    const char* nome;
    double esquerda, topo, largura, altura;
    // Kept apart from topo because the second copy is not always exactly 7800 lower. For example,
    // lblEmpresa goes from 300 to 8100 (+7800), lblEnderecoX from 1270 to 9060 (+7790), and
    // lblDuplicatasUnificadas from 4500 to 12270 (+7770).
    double topoSegunda; // the exact top on the second copy
};

// Positions in twips from the section's corner (left, top, width, height).
const Rotulo kRotulos[] = {
    {"lblEmpresa", 555, 300, 4650, 1065, 8100},
    {"lblEnderecoX", 540, 1270, 4650, 240, 9060},
    {"lblFoneX", 540, 1510, 4650, 240, 9300},
    {"lblEndereco", 5500, 300, 5420, 240, 8100},
    {"lblMunicipio", 5500, 580, 2630, 260, 8370},
    {"lblEstado", 8235, 580, 2655, 260, 8370},
    {"lblCnpj", 5500, 930, 3495, 240, 8730},
    {"lblInscricao", 5500, 1130, 3495, 240, 8925},
    {"lblDataEmissao", 5500, 1510, 3450, 240, 9300},
    {"lblMes", 570, 2010, 1995, 240, 9810},
    {"lblFatura", 2955, 2390, 1425, 240, 10185},
    {"lblValor", 4590, 2390, 1425, 240, 10185},
    {"lblParcela", 6180, 2390, 1155, 240, 10185},
    {"lblVencimento", 7470, 2390, 1350, 240, 10185},
    {"lblNumeroNota", 570, 2600, 1995, 240, 10395},
    {"lblDataNota", 570, 3100, 1995, 240, 10890},
    {"lblValorNota", 570, 3600, 2562, 240, 11400},
    {"lblNomeCliente", 3000, 3300, 7860, 240, 11100},
    {"lblEnderecoCliente", 3000, 3550, 7860, 240, 11340},
    {"lblMunicipioCliente", 3000, 3800, 2910, 240, 11595},
    {"lblEstadoCliente", 6720, 3795, 2235, 240, 11595},
    {"lblCepCliente", 9450, 3800, 1425, 240, 11595},
    {"lblEnderecoCobranca", 3000, 4050, 7875, 240, 11850},
    {"lblPracaPagamento", 3000, 4300, 4410, 240, 12090},
    {"lblBairro", 7785, 4300, 3090, 240, 12090},
    {"lblCnpjCliente", 3000, 4550, 2955, 240, 12345},
    {"lblInscricaoCliente", 6720, 4550, 2550, 240, 12345},
    {"lblValorExtenso", 4080, 5055, 6795, 465, 12855},
    {"lblEmpresaX", 4730, 6000, 5985, 255, 13800},
    {"lblDuplicatasUnificadas", 540, 4500, 2025, 675, 12270},
};

// A fixed caption printed on both copies. It has a single top, which copia shifts by its offset
// for the second copy.
struct Texto {
    const char* texto;
    double esquerda, topo, largura, altura;
};

const Texto kTextos[] = {
    {"PARA USO DA", 9285, 2010, 1440, 195},
    {"INSTITUIÇÃO FINANCEIRA", 9075, 2180, 1965, 195},
    {"NÚMERO DA FATURA", 2895, 2010, 1515, 210},
    {"FATURA / DUPLICATA", 4665, 1920, 1380, 210},
    {"VALOR R$", 4605, 2100, 1395, 210},
    {"DUPLICATA", 6270, 1920, 1035, 210},
    {"NÚM. DE ORDEM", 6135, 2100, 1245, 210},
    {"VENCIMENTO", 7455, 2010, 1410, 210},
    {"DESCONTO DE           % SOBRE R$               ATÉ", 2920, 2745, 5685, 240},
    {"COND. ESPECIAIS", 2920, 2960, 5685, 240},
    {"VALOR POR EXTENSO", 3000, 4970, 795, 690},
    {"Reconheço(emos) a exatidão desta", 3000, 5750, 3105, 255},
    {"na importância acima,", 8920, 5745, 1875, 255},
    {"que pagarei(emos) à", 3000, 6000, 1905, 255},
    {"ou sua ordem na praça e vencimento(s) acima indicado(s).", 3000, 6250, 7875, 255},
    {"Não vale como recibo", 585, 6730, 1995, 270},
};

// The vertical offset of the second copy. Adding it to the copy's height of 7000 gives the section
// height of 14800 twips.
constexpr double kSegundaVia = 7800;

// Draws one copy into the section. Labels take their tops from Rotulo (topo or topoSegunda), never
// from deslocamento. Captions, boxes and lines are shifted by deslocamento. segunda also chooses
// the labels' names and the heading wording.
void copia(ReportSection& s, double deslocamento, bool segunda)
{
    ReportFont rotulos;
    rotulos.name = QStringLiteral("Arial");
    rotulos.size = 8;
    // The captions start as a copy of the label font and differ only in size (6.5) and weight
    // (bold).
    ReportFont legendas = rotulos;
    legendas.size = 6.5;
    legendas.bold = true;

    for (const Rotulo& r : kRotulos) {
        const QString nome = QString::fromLatin1(r.nome);
        // Only the control's name changes on the second copy; the formatting below is chosen by
        // the first-copy name, so both copies look alike.
        const QString nomeNaCopia = segunda ? rotuloSegundaVia(nome) : nome;
        ReportControl c = field(nomeNaCopia, r.esquerda, segunda ? r.topoSegunda : r.topo, r.largura, r.altura)
                              .named(nomeNaCopia)
                              .withFont(rotulos);
        // lblEmpresa is the company name block (1065 high) and so wraps and centres at size 14.
        // Every label not named in these branches is cut to its width instead of wrapping.
        if (nome == QLatin1String("lblEmpresa"))
            c = c.size(14).bold().wrapped().centred();
        else if (nome == QLatin1String("lblValorExtenso") || nome == QLatin1String("lblDuplicatasUnificadas"))
            c = c.wrapped();
        else if (nome == QLatin1String("lblEmpresaX") || nome == QLatin1String("lblMes"))
            c = c.bold();
        else
            c = c.cutToWidth();
        s.add(c);
    }
    for (const Texto& t : kTextos) {
        ReportControl c = text(QString::fromUtf8(t.texto), t.esquerda, t.topo + deslocamento, t.largura, t.altura)
                              .withFont(legendas);
        s.add(t.altura > 300 ? c.wrapped() : c); // "VALOR POR EXTENSO" takes three lines
    }
    // The only caption whose wording differs between copies: FATURA on the first, DUPLICATA on the
    // second.
    s.add(text(segunda ? QStringLiteral("DUPLICATA DE VENDA MERCANTIL,") : QStringLiteral("FATURA DE VENDA MERCANTIL,"),
               5900, 5750 + deslocamento, 2925, 255)
              .withFont(legendas));
    s.add(text(QStringLiteral("Em ______/______/__________          ____________________________________________"), 3000,
               6630 + deslocamento, 7950, 255)
              .withFont(rotulos));
    s.add(text(QStringLiteral("          Data do Aceite                                            Assinatura do Sacado"),
               3000, 6800 + deslocamento, 7950, 255)
              .withFont(legendas));

    // Each box is {left, top, width, height} on the first copy; the loop below adds the offset to
    // the top only.
    const double quadros[][4] = {{5400, 195, 5625, 1605},  {465, 195, 4815, 1605},  {9030, 1900, 1995, 1200},
                                 {2805, 1905, 6090, 795},  {2805, 3195, 8220, 1600}, {2805, 4905, 8220, 690},
                                 {2805, 5715, 8220, 1300}, {480, 1890, 2205, 5115}};
    for (const auto& q : quadros)
        s.add(box(q[0], q[1] + deslocamento, q[2], q[3]));
    s.add(rule(5450, 520 + deslocamento, 5550));
    s.add(rule(2805, 2250 + deslocamento, 6105));
    // The three vertical dividers of the invoice/value/instalment/due-date header, from 1920 to
    // 2700, each shifted with the copy.
    for (const double x : {4500.0, 6105.0, 7395.0})
        s.add(line(x, 1920 + deslocamento, x, 2700 + deslocamento));
    s.add(rule(4500, 2080 + deslocamento, 2895));
    s.add(line(3945, 4900 + deslocamento, 3945, 5590 + deslocamento));
    // Three rules inside the left column's box, at 2250, 4290 and 6650 on the first copy (10050,
    // 12090 and 14450 on the second).
    for (const double y : {2250.0, 4290.0, 6650.0})
        s.add(rule(495, y + deslocamento, 2160));
}

} // namespace

// copia uses this to name the second-copy controls, and linhaDuplicata uses it to name the row's
// keys, so the two must agree. For example, "lblEmpresa" gives "lblEmpresa2" and "lblEmpresaX"
// gives "lblEmpresaX2". lblDuplicatasUnificadas is the one label that takes "X" instead.
QString rotuloSegundaVia(const QString& rotulo)
{
    if (rotulo == QLatin1String("lblDuplicatasUnificadas"))
        return QStringLiteral("lblDuplicatasUnificadasX");
    return rotulo + QLatin1Char('2');
}

ReportDesign desenhoDuplicata()
{
    ReportDesign d;
    d.name = QStringLiteral("rptDupli");
    // Zero margins, because the twip positions in the tables are measured from the paper's own
    // corner.
    d.margins = QMarginsF(0, 0, 0, 0); // the positions are the paper's
    ReportSection& s = d.addSection(SectionKind::Detail, 7000 + kSegundaVia);
    // One detail section per row, broken after each, so every duplicata gets a page of its own.
    s.pageBreakAfter = true;
    copia(s, 0, false);
    copia(s, kSegundaVia, true);
    return d;
}

QVariantMap linhaDuplicata(const DadosDuplicata& dados)
{
    QVariantMap linha;
    // Each label text goes in twice, once per copy. If textosDuplicata yielded the same label
    // twice, the later insert would replace the earlier one in the map.
    for (const auto& [rotulo, texto] : textosDuplicata(dados)) {
        linha.insert(rotulo, texto);
        linha.insert(rotuloSegundaVia(rotulo), texto);
    }
    return linha;
}

// The rows follow the order of duplicatas. An empty list gives a document with the layout and no
// rows.
std::unique_ptr<ReportDocument> documentoDuplicatas(const QList<DadosDuplicata>& duplicatas, const QString& tag)
{
    auto documento = std::make_unique<ReportDocument>(desenhoDuplicata());
    QList<QVariantMap> linhas;
    for (const DadosDuplicata& d : duplicatas)
        linhas.append(linhaDuplicata(d));
    documento->setDataSource(linhas);
    documento->setTag(tag);
    return documento;
}

} // namespace tarvelune::duplicatas
