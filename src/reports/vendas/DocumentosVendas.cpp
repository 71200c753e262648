/*
 * Builds the report designs of the three sales documents from tables of columns. Each design
 * function lists its columns once as Coluna entries. The helpers lay out that same list three
 * times: as headings in the page header, as fields in the detail and, for amount columns, as sums
 * in the summary. This way a column's position and width are set in one place. Positions and sizes
 * are in twips, on landscape pages with 560-twip margins.
 */
#include "reports/vendas/DocumentosVendas.h"

#include "reports/comum/DocumentoRelatorio.h"

namespace tarvelune::relatorios {

namespace {

// The columns are narrow: a narrow face keeps a CNPJ whole in its 1 110 twips.
const QString kFace = QStringLiteral("Arial Narrow");
// Every heading and field line is 240 twips high and holds one line of 7.5-point text.
constexpr double kFonte = 7.5;
constexpr double kLinha = 240;

// A column of the detail: its heading, its field and, for amounts, the sum
// under it in the summary.
struct Coluna {
    const char* titulo;
    const char* campo;
    double esquerda;
    double largura;
    // The type decides each cell's treatment. Amounts are right-aligned, formatted with
    // formatoValor and summed. Dates use the date format. Text is cut to the column's width.
    enum Tipo { Texto, Data, Valor } tipo = Texto;
    double topo = 0; // the second line of a two-line document
};

// The width given here is also what the header rules and the centred filter label span.
ReportDesign novoDesenho(const QString& nome, double largura)
{
    ReportDesign d;
    d.name = nome;
    d.width = largura;
    d.orientation = QPageLayout::Landscape;
    d.margins = QMarginsF(560, 560, 560, 560);
    return d;
}

// The page header down to the headings, which lie between two rules; the
// two-line document's columns are narrower, so are its headings.
ReportSection& cabecalho(ReportDesign& d, double altura, double topoTitulos, const QList<Coluna>& colunas,
                         double tamanhoTitulos = kFonte, bool negrito = true)
{
    ReportSection& s = d.addSection(SectionKind::PageHeader, altura, kSecaoCabecalhoVendas);
    cabecalhoPadrao(s, d.width, QString(), 495);
    // lblFormula starts empty and is centred across the page at 945 twips; its filter text is set
    // when the document is printed.
    s.add(label(QStringLiteral("lblFormula"), QString(), 0, 945, d.width, 240).centred().cutToWidth());
    // The upper rule sits 45 twips above the headings. The lower rule sits 15 twips below the
    // lowest heading line. Example for rptVeSer: headings at 1300 with a second line at 270 give
    // fundo = 1300 + 270 + 240 = 1810, so the rule falls at 1825, inside the 1900-twip header.
    s.add(rule(0, topoTitulos - 45, d.width));
    double fundo = 0;
    for (const Coluna& c : colunas) {
        ReportControl titulo =
            text(QString::fromUtf8(c.titulo), c.esquerda, topoTitulos + c.topo, c.largura, 230)
                .bold(negrito)
                .fontName(kFace)
                .size(tamanhoTitulos)
                .cutToWidth();
        // Amount headings are right-aligned so they line up over their right-aligned figures.
        s.add(c.tipo == Coluna::Valor ? titulo.right() : titulo);
        fundo = std::max(fundo, topoTitulos + c.topo + 240);
    }
    s.add(rule(0, fundo + 15, d.width));
    return s;
}

void detalhe(ReportDesign& d, double altura, const QList<Coluna>& colunas)
{
    // The detail is section 3. Each field sits at its column's topo, so a 585-twip detail holds
    // two 240-twip lines, at 0 and at 270.
    ReportSection& s = d.addSection(SectionKind::Detail, altura, 3);
    for (const Coluna& c : colunas) {
        ReportControl f =
            field(QString::fromLatin1(c.campo), c.esquerda, c.topo, c.largura, kLinha).fontName(kFace).size(kFonte);
        switch (c.tipo) {
        case Coluna::Valor: f = f.right().formatted(formatoValor()); break;
        case Coluna::Data: f = f.formatted(formats::date()); break;
        case Coluna::Texto: f = f.cutToWidth(); break;
        }
        s.add(f);
    }
}

// The summary: its title and the sum of each amount column at `topo` plus
// the column's own line.
void resumo(ReportDesign& d, const QString& titulo, double altura, double topo, const QList<Coluna>& colunas)
{
    // Adding the page footer before the summary places these sections in the order the header
    // declares: 4 for the page footer, then 5 for the summary.
    rodapePadrao(d.addSection(SectionKind::PageFooter, 300, kSecaoRodapeVendas), d.width);
    ReportSection& s = d.addSection(SectionKind::ReportFooter, altura, 5);
    // The rule at 30 and the title at 60 sit above the sums, which begin at `topo` (330 in all
    // three designs).
    s.add(rule(0, 30, d.width)).add(text(titulo, 0, 60, 3000, 240).bold().size(8));
    for (const Coluna& c : colunas) {
        // Only amount columns get a sum, placed under its column. Text and date columns leave the
        // summary blank beneath them.
        if (c.tipo == Coluna::Valor)
            s.add(sum(QString::fromLatin1(c.campo), c.esquerda, topo + c.topo, c.largura, kLinha)
                      .sumOf(2)
                      .right()
                      .bold()
                      .fontName(kFace)
                      .size(kFonte)
                      .formatted(formatoValor()));
    }
}

} // namespace

// This document is one line a transaction and 13 680 twips wide, the widest of the three; its last
// column ends at 12570 + 1080 = 13650. Its header is 1920 twips tall so it can fit the salesman,
// cost-centre and second-filter labels at 1215, above headings at 1617.
ReportDesign desenhoSaidas()
{
    const QList<Coluna> colunas{
        {"Transação", "TransacaoID", 0, 660},
        {"Núm. NF", "NumeroNota", 660, 615},
        {"Núm. Ped.", "NumeroPedido", 1305, 615},
        {"Data", "Data", 1920, 660, Coluna::Data},
        {"Cliente", "NomePessoa", 2580, 2415},
        {"CNPJ/CPF", "CpfCnpj", 5010, 1110},
        {"IE/RG", "IeRg", 6210, 795},
        {"Condição Pgto.", "CondicaoPagamento", 7005, 1110},
        {"Valor sem IPI", "ValorSemIPI", 8160, 870, Coluna::Valor},
        {"Vr. Desconto", "DescontoVenda", 9045, 870, Coluna::Valor},
        {"Valor do IPI", "ValorDoIPI", 9930, 750, Coluna::Valor},
        {"Valor do ICMS", "ValorDoICMS", 10710, 900, Coluna::Valor},
        {"Valor ICMS-ST", "ValorDoICMSSubst", 11640, 900, Coluna::Valor},
        {"Vr. Total da Nota", "ValorTotalDaNota", 12570, 1080, Coluna::Valor},
    };
    ReportDesign d = novoDesenho(QStringLiteral("rptSaida"), 13680);
    // cabecalho returns the header section so these extra labels can be added to it.
    ReportSection& s = cabecalho(d, 1920, 1617, colunas);
    s.add(label(QStringLiteral("lblVendedor"), QString(), 0, 1215, 4005, 240).size(kFonte).cutToWidth())
        .add(label(QStringLiteral("lblCentroCusto"), QString(), 4035, 1215, 3585, 240).size(kFonte).cutToWidth())
        .add(label(QStringLiteral("lblFiltro2"), QString(), 7680, 1215, 5985, 240).size(kFonte).cutToWidth());
    detalhe(d, kLinha, colunas);
    resumo(d, QStringLiteral("Resumo do Período"), 600, 330, colunas);
    return d;
}

ReportDesign desenhoServicos()
{
    const QList<Coluna> colunas{
        {"Transação", "TransacaoID", 0, 950},
        {"Núm. NF", "NumeroNota", 1000, 800},
        {"Data", "Data", 1850, 800, Coluna::Data},
        {"Cliente", "NomePessoa", 2750, 2352},
        {"Total dos Serviços", "ValorTotalServico", 5175, 1395, Coluna::Valor},
        {"Valor ISS", "ValorDoISS", 6645, 975, Coluna::Valor},
        {"Valor INSS", "ValorDoINSS", 7695, 1020, Coluna::Valor},
        {"Pis, Cofins e CSSL", "ValorDoPis", 8775, 1125, Coluna::Valor},
        {"Valor do IRRF", "ValorDoIRRF", 9975, 930, Coluna::Valor},
        {"Valor Total da Nota", "ValorTotalDaNota", 10980, 1665, Coluna::Valor},
    };
    ReportDesign d = novoDesenho(QStringLiteral("rptServ"), 12705);
    // The headings sit at 1300 in a 1620-twip header, and no extra labels are added.
    cabecalho(d, 1620, 1300, colunas);
    detalhe(d, kLinha, colunas);
    resumo(d, QStringLiteral("Resumo do Periodo"), 600, 330, colunas);
    return d;
}

ReportDesign desenhoVendasServicos()
{
    constexpr double kSegunda = 270;
    const QList<Coluna> colunas{
        {"Transação", "TransacaoID", 0, 945},
        {"Núm. NF", "NumeroNota", 1005, 795},
        {"Data", "Data", 1845, 810, Coluna::Data},
        {"Cliente", "NomePessoa", 2745, 3105},
        {"Valor sem IPI", "ValorSemIPI", 5895, 1100, Coluna::Valor},
        {"Desconto", "DescontoVenda", 7020, 1095, Coluna::Valor},
        {"Valor do IPI", "ValorDoIPI", 8160, 1095, Coluna::Valor},
        {"Valor do ICMS", "ValorDoICMS", 9285, 1110, Coluna::Valor},
        {"CNPJ/CPF", "CpfCnpj", 1020, 1665, Coluna::Texto, kSegunda},
        {"IE/RG", "IeRg", 2742, 1563, Coluna::Texto, kSegunda},
        {"Condição Pgto.", "CondicaoPagamento", 4374, 1476, Coluna::Texto, kSegunda},
        {"Total dos Serviços", "ValorTotalServico", 5910, 1095, Coluna::Valor, kSegunda},
        {"Valor ISS", "ValorDoISS", 7035, 1095, Coluna::Valor, kSegunda},
        {"Valor INSS", "ValorDoINSS", 8190, 1095, Coluna::Valor, kSegunda},
        {"Pis, Cofins e CSSL", "ValorDoPis", 9315, 1095, Coluna::Valor, kSegunda},
        {"Valor do IRRF", "ValorDoIRRF", 10440, 1095, Coluna::Valor, kSegunda},
        {"Valor Total da Nota", "ValorTotalDaNota", 11580, 1095, Coluna::Valor, kSegunda},
    };
    ReportDesign d = novoDesenho(QStringLiteral("rptVeSer"), 12705);
    cabecalho(d, 1900, 1300, colunas, 6.5, false);
    detalhe(d, 585, colunas);
    // The sums of the sales columns on one line, of the service columns on the next.
    QList<Coluna> somas = colunas;
    // Second-line columns move their sums to 255 below the first line's sums. With topo 330,
    // first-line sums sit at 330 and second-line sums at 585, and 585 + 240 = 825 fits in the
    // 900-twip summary.
    for (Coluna& c : somas)
        c.topo = c.topo > 0 ? 255 : 0;
    resumo(d, QStringLiteral("Resumo do Periodo"), 900, 330, somas);
    return d;
}

} // namespace tarvelune::relatorios
