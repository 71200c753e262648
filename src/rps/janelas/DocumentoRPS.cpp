/*
 * Builds the print layout for the receipt: an empty report header, a page header with the issuing
 * company's logo and labels, and a detail section whose fields are bound by name to columns of one
 * receipt row. Every position and size is in the unit of kLargura, and the boxes are stacked
 * downward at fixed offsets. The detail breaks the page after each record, so each receipt prints
 * on its own page. The two helpers hold the repeated geometry of a framed caption/value cell and
 * of a caption/value line in the taker's block.
 */
#include "rps/janelas/DocumentoRPS.h"

namespace tarvelune::rps {

namespace {

// The page width; full-width boxes use it, and the tax grids divide it into fifths and thirds.
constexpr double kLargura = 10466;
// Height of every single-line text row.
constexpr double kLinha = 250;

// A framed cell: its caption above, its value (a column) below.
void celula(ReportSection& s, const QString& legenda, const QString& coluna, double x, double y, double largura,
            Qt::Alignment alinhamento = Qt::AlignRight)
{
    // A 560-high frame: caption at +30 (230 high), value at +290 (240 high), both inset 60 on each
    // side, hence largura - 120.
    s.add(box(x, y, largura, 560));
    s.add(text(legenda, x + 60, y + 30, largura - 120, 230).size(7).cutToWidth());
    ReportControl valor = field(coluna, x + 60, y + 290, largura - 120, 240).bold().cutToWidth();
    // Right-aligned by default for amounts; the number and date cells pass AlignHCenter.
    valor.alignment = alinhamento;
    s.add(valor);
}

// A caption and its value on one line of the taker's block.
void linhaTomador(ReportSection& s, const QString& legenda, const QString& coluna, double x, double y, double largura,
                  double larguraLegenda)
{
    // The caption takes larguraLegenda and the value the rest. For CNPJ/CPF, width 4500 with a
    // caption of 1700 leaves a value 2800 wide starting at x 1800.
    s.add(text(legenda, x, y, larguraLegenda, kLinha).bold().size(8));
    s.add(field(coluna, x + larguraLegenda, y, largura - larguraLegenda, kLinha).cutToWidth());
}

} // namespace

ReportDesign desenhoRPS()
{
    ReportDesign d;
    d.name = QStringLiteral("rptRPS");
    d.width = kLargura;
    // Zero height, so it prints nothing, but it takes the first place and puts the page header
    // second.
    d.addSection(SectionKind::ReportHeader, 0);

    // The labels are created with empty text, so what they show must be set on these named labels
    // before printing.
    ReportSection& cabecalho = d.addSection(SectionKind::PageHeader, 1900);
    cabecalho.add(box(0, 0, kLargura, 1850));
    cabecalho.add(image(QStringLiteral("imgLogotipo"), 100, 100, 1900, 1650));
    // The text block starts right of the logo (100 + 1900, plus a 200 gap). w = 10466 - 2200 - 100
    // = 8166, and each half is 4083.
    const double x = 2200;
    const double w = kLargura - x - 100;
    cabecalho.add(label(QStringLiteral("lblRazao"), QString(), x, 100, w, 320).bold().size(12).cutToWidth());
    cabecalho.add(label(QStringLiteral("lblFantasia"), QString(), x, 430, w, kLinha).cutToWidth());
    cabecalho.add(label(QStringLiteral("lblCnpj"), QString(), x, 690, w / 2, kLinha));
    cabecalho.add(label(QStringLiteral("lblIe"), QString(), x + w / 2, 690, w / 2, kLinha));
    cabecalho.add(label(QStringLiteral("lblEndereco"), QString(), x, 950, w, kLinha).cutToWidth());
    cabecalho.add(label(QStringLiteral("lblBairro"), QString(), x, 1210, w, kLinha).cutToWidth());
    cabecalho.add(label(QStringLiteral("lblFones"), QString(), x, 1470, w / 2, kLinha).cutToWidth());
    cabecalho.add(label(QStringLiteral("lblEmail"), QString(), x + w / 2, 1470, w / 2, kLinha).cutToWidth());
    // y = 1210 - 250 - 10 = 950, the right half of that row, right-aligned.
    cabecalho.add(label(QStringLiteral("lblSite"), QString(), x + w / 2, 1210 - kLinha - 10, w / 2, kLinha).right().cutToWidth());

    // Tall enough for every box below, the lowest ending at 10670.
    ReportSection& s = d.addSection(SectionKind::Detail, 12600);
    s.pageBreakAfter = true;
    // Title, number and date.
    s.add(box(0, 0, kLargura - 3000, 560));
    // The title box takes the left 7466; the field sits inside it with 100 margins, width 7266.
    s.add(field(QStringLiteral("Titulo"), 100, 150, kLargura - 3200, 300).bold().size(10).centred().cutToWidth());
    // The number and date cells share the remaining 3000, at 7466 and 8966, each 1500 wide.
    celula(s, QStringLiteral("Número do RPS"), QStringLiteral("Numero"), kLargura - 3000, 0, 1500, Qt::AlignHCenter);
    celula(s, QStringLiteral("Data Emissão"), QStringLiteral("DataEmissao"), kLargura - 1500, 0, 1500, Qt::AlignHCenter);

    // The taker.
    double y = 700;
    // The taker's box spans 700 to 2400; its lines sit at +380 and then every 260.
    s.add(box(0, y, kLargura, 1700));
    s.add(text(QStringLiteral("TOMADOR DE SERVIÇOS"), 0, y + 60, kLargura, kLinha).bold().centred());
    linhaTomador(s, QStringLiteral("Nome/Razão Social:"), QStringLiteral("NomeTomador"), 100, y + 380, kLargura - 200, 1700);
    linhaTomador(s, QStringLiteral("CNPJ/CPF:"), QStringLiteral("CNPJTomador"), 100, y + 640, 4500, 1700);
    linhaTomador(s, QStringLiteral("Inscrição Municipal:"), QStringLiteral("IMunicipalTomador"), 4800, y + 640,
                 kLargura - 4900, 1800);
    linhaTomador(s, QStringLiteral("Endereço:"), QStringLiteral("EnderecoTomador"), 100, y + 900, kLargura - 200, 1700);
    linhaTomador(s, QStringLiteral("Municipio:"), QStringLiteral("MunicipioTomador"), 100, y + 1160, 4500, 1700);
    linhaTomador(s, QStringLiteral("Estado:"), QStringLiteral("UFTomador"), 4800, y + 1160, 2000, 800);
    linhaTomador(s, QStringLiteral("E-mail"), QStringLiteral("emailTomador"), 100, y + 1420, kLargura - 200, 1700);

    // The services, one line each, with quantity and value.
    y = 2550;
    s.add(box(0, y, kLargura, 3300));
    s.add(text(QStringLiteral("DISCRIMINAÇÃO DOS SERVIÇOS"), 0, y + 60, kLargura, kLinha).bold().centred());
    for (int n = 1; n <= 10; ++n) {
        const double ly = y + 380 + (n - 1) * 280;
        s.add(field(QStringLiteral("DiscriminacaoLinha%1").arg(n), 100, ly, 7400, kLinha).cutToWidth());
        s.add(field(QStringLiteral("Qtde%1").arg(n), 7600, ly, 1000, kLinha).right());
        // Value column from 8700 to 10366, i.e. kLargura - 100, matching the left margin.
        s.add(field(QStringLiteral("ValorServicoLinha%1").arg(n), 8700, ly, 1666, kLinha).right());
    }

    // The total and the service code.
    y = 5950;
    s.add(box(0, y, kLargura, 400));
    s.add(field(QStringLiteral("ValorTotalServico"), 100, y + 80, kLargura - 200, 260).bold().size(10).centred());
    y = 6450;
    s.add(box(0, y, kLargura, 560));
    s.add(text(QStringLiteral("Código do Serviço"), 100, y + 30, kLargura - 200, 230).size(7));
    s.add(field(QStringLiteral("CodigoDescricaoServico"), 100, y + 290, kLargura - 200, 240).cutToWidth());

    // The taxes, in two rows of cells.
    y = 7110;
    // c5 = 2093.2. The last cell of each row takes kLargura minus the others, so the row ends
    // exactly at the page width; the same holds for c3 = 3488.67 below.
    const double c5 = kLargura / 5;
    celula(s, QStringLiteral("Total das Deduções (R$)"), QStringLiteral("TotalDeducao"), 0, y, c5);
    celula(s, QStringLiteral("Base de Cálculo              (R$)"), QStringLiteral("BaseCalculoISS"), c5, y, c5);
    celula(s, QStringLiteral("Aliquota    (%)"), QStringLiteral("AliquotaISS"), 2 * c5, y, c5);
    celula(s, QStringLiteral("Valor Devido ISS (R$)"), QStringLiteral("ValorDevidoISS"), 3 * c5, y, c5);
    celula(s, QStringLiteral("ISS Retido         (R$)"), QStringLiteral("ValorRetidoISS"), 4 * c5, y, kLargura - 4 * c5);
    // Cell height 560 plus a 100 gap.
    y += 660;
    const double c3 = kLargura / 3;
    celula(s, QStringLiteral("Pis, Cofins e CSLL Retido  (R$)"), QStringLiteral("ValorRetidoPisCofinsCSLL"), 0, y, c3);
    celula(s, QStringLiteral("INSS Retido            (R$)"), QStringLiteral("ValorRetidoINSS"), c3, y, c3);
    celula(s, QStringLiteral("IRRF Retido            (R$)"), QStringLiteral("ValorRetidoIRRF"), 2 * c3, y, kLargura - 2 * c3);

    // The observations.
    y += 700;
    // y is 8470 here, so the box ends at 10670, within the 12600 detail.
    s.add(box(0, y, kLargura, 2200));
    s.add(text(QStringLiteral("OUTRAS INFORMAÇÕES"), 0, y + 60, kLargura, kLinha).bold().centred());
    // Wrapped so the observations can run over several lines of the 1750-high field.
    s.add(field(QStringLiteral("OutrasInformacoes"), 100, y + 380, kLargura - 200, 1750).wrapped());
    return d;
}

} // namespace tarvelune::rps
