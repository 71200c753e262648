/*
 * Builds the layouts of the three client and supplier reports: a synthetic list with one line per
 * party, an analytic document with one page per party and four address blocks, and a landscape
 * summarised list with two lines per party. Each design adds its sections in order: a page header
 * from cabecalhoPadrao with the report's own captions and rules, a detail section, a page footer
 * from rodapePadrao, and, for the two lists, a report footer built by totalRegistros. The detail
 * fields are named after the columns that colunasSintetico and colunasAnalitico in
 * RelatorioClientes produce, so renaming a column on one side means renaming it on the other.
 */
#include "reports/clientes/DocumentosClientes.h"

#include "reports/comum/DocumentoRelatorio.h"

namespace tarvelune::relatorios {

namespace {

// This is the height of one text row, shared by every field and caption. In the analytic page,
// rows are placed 285 apart, which leaves a gap of 285 - 240 = 45 between them.
constexpr double kAltura = 240;

// A bound field is cut at its width so that a long value cannot run into the next column.
ReportControl campo(const QString& coluna, double esquerda, double topo, double largura)
{
    return field(coluna, esquerda, topo, largura, kAltura).cutToWidth();
}

// A fixed caption in bold at the same row height as the fields.
ReportControl legenda(const QString& texto, double esquerda, double topo, double largura)
{
    return text(texto, esquerda, topo, largura, kAltura).bold();
}

// The report's end section is 360 high. It has a rule at 30 and lblTotal at 90. The label's text
// is empty in the design and must be set when the report runs.
void totalRegistros(ReportDesign& d, double largura)
{
    d.addSection(SectionKind::ReportFooter, 360)
        .add(rule(0, 30, largura))
        .add(label(QStringLiteral("lblTotal"), QString(), 0, 90, largura, kAltura).bold());
}

// One address block of the analytic page, laid out from its top.
void blocoEndereco(ReportSection& s, const QString& titulo, const QString& sufixo, double t)
{
    // Rows are placed at t, t+285, t+570 and t+855. The second and third telephones sit below the
    // first, at t+1140 and t+1440, and the closing rule is at t+1695. Column names join a stem and
    // the block's suffix. For example, "Endereco" and "Comercial" give "EnderecoComercial".
    s.add(legenda(titulo, 30, t, 1900))
        .add(legenda(QStringLiteral("Logradouro:"), 1950, t, 1245))
        .add(campo(QStringLiteral("Endereco") + sufixo, 3075, t, 5775))
        .add(legenda(QStringLiteral("Número:"), 30, t + 285, 990))
        .add(campo(QStringLiteral("Numero") + sufixo, 870, t + 285, 1920))
        .add(legenda(QStringLiteral("Complemento:"), 3000, t + 285, 1380))
        .add(campo(QStringLiteral("Complemento") + sufixo, 4335, t + 285, 2040))
        .add(legenda(QStringLiteral("CEP:"), 6930, t + 285, 525))
        .add(campo(QStringLiteral("Cep") + sufixo, 7425, t + 285, 1335))
        .add(legenda(QStringLiteral("Bairro:"), 30, t + 570, 990))
        .add(campo(QStringLiteral("Bairro") + sufixo, 690, t + 570, 3000))
        .add(legenda(QStringLiteral("Cidade:"), 3810, t + 570, 765))
        .add(campo(QStringLiteral("Cidade") + sufixo, 4545, t + 570, 2775))
        .add(legenda(QStringLiteral("UF:"), 7545, t + 570, 390))
        .add(campo(QStringLiteral("Uf") + sufixo, 7860, t + 570, 555))
        .add(legenda(QStringLiteral("Telefone:"), 30, t + 855, 990))
        .add(campo(QStringLiteral("Fone1") + sufixo, 945, t + 855, 3720))
        .add(campo(QStringLiteral("Fone2") + sufixo, 945, t + 1140, 3720))
        .add(campo(QStringLiteral("Fone3") + sufixo, 960, t + 1440, 3720))
        .add(rule(0, t + 1695, 9000));
}

} // namespace

// The synthetic layout is portrait and 9000 wide. Its header captions sit at 680 between the rules
// at 650 and 900. Each caption shares its left and width with the detail field below it, so the
// columns line up.
ReportDesign desenhoClientesSintetico()
{
    constexpr double largura = 9000;
    ReportDesign d;
    d.name = QStringLiteral("rptClien");
    d.width = largura;
    ReportSection& cabecalho = d.addSection(SectionKind::PageHeader, 930);
    cabecalhoPadrao(cabecalho, largura, QStringLiteral("Relatório de Clientes / Fornecedores (Sintético)"), 350);
    cabecalho.add(rule(0, 650, largura))
        .add(legenda(QStringLiteral("Nome"), 30, 680, 2670))
        .add(legenda(QStringLiteral("Contato"), 2805, 680, 1710))
        .add(legenda(QStringLiteral("Telefone"), 4560, 680, 2205))
        .add(legenda(QStringLiteral("E-mail"), 6840, 680, 2085))
        .add(rule(0, 900, largura));
    // Each party takes one 255-high detail row holding a single 240-high line of fields.
    d.addSection(SectionKind::Detail, 255)
        .add(campo(QStringLiteral("Nome"), 30, 0, 2670))
        .add(campo(QStringLiteral("Contato"), 2805, 0, 1710))
        .add(campo(QStringLiteral("Fone"), 4560, 0, 2205))
        .add(campo(QStringLiteral("Email"), 6840, 0, 2085));
    // The page footer is added before totalRegistros adds the report footer, so sections are
    // numbered in the order the header file lists them.
    rodapePadrao(d.addSection(SectionKind::PageFooter, 290), largura);
    totalRegistros(d, largura);
    return d;
}

// This layout has no report footer. Each party fills one detail section that holds its identity
// rows and all four address blocks.
ReportDesign desenhoClientesAnalitico()
{
    constexpr double largura = 9000;
    ReportDesign d;
    d.name = QStringLiteral("rptCliAn");
    d.width = largura;
    ReportSection& cabecalho = d.addSection(SectionKind::PageHeader, 650);
    cabecalhoPadrao(cabecalho, largura, QStringLiteral("Relatório de Clientes / Fornecedores (Analítico)"), 350);
    cabecalho.add(rule(0, 640, largura));
    // The height must hold the last address block. That block starts at 6900 and ends with its
    // rule at 6900 + 1695 = 8595, which is just under 8620.
    ReportSection& s = d.addSection(SectionKind::Detail, 8620);
    // Every party starts on a new page.
    s.pageBreakAfter = true;
    s.add(legenda(QStringLiteral("Código:"), 30, 45, 705))
        .add(campo(QStringLiteral("PessoaID"), 800, 45, 1440))
        .add(legenda(QStringLiteral("Tipo de Pessoa:"), 3075, 45, 1395))
        .add(campo(QStringLiteral("Tipo"), 4500, 45, 1440))
        .add(legenda(QStringLiteral("Data de Inclusão:"), 6345, 45, 1500))
        .add(field(QStringLiteral("DataInclusao"), 7845, 45, 990, kAltura).formatted(formats::date()))
        .add(legenda(QStringLiteral("Razão:"), 30, 345, 705))
        .add(campo(QStringLiteral("Razao"), 800, 345, 3340))
        .add(legenda(QStringLiteral("Fantasia:"), 4260, 345, 1020))
        .add(campo(QStringLiteral("Fantasia"), 5190, 345, 3675))
        .add(legenda(QStringLiteral("C.N.P.J.:"), 30, 630, 705))
        .add(campo(QStringLiteral("Cnpj"), 800, 630, 2035))
        .add(legenda(QStringLiteral("I.E.:"), 3075, 630, 450))
        .add(campo(QStringLiteral("Ie"), 3495, 630, 2130))
        .add(legenda(QStringLiteral("C.C.M.:"), 6345, 630, 780))
        .add(campo(QStringLiteral("Ccm"), 7065, 630, 1785))
        .add(legenda(QStringLiteral("E-mail:"), 30, 915, 705))
        .add(campo(QStringLiteral("Email"), 800, 915, 2035))
        .add(legenda(QStringLiteral("Contato:"), 3075, 915, 780))
        .add(campo(QStringLiteral("Contato"), 3885, 915, 2130))
        .add(legenda(QStringLiteral("Atividade:"), 6105, 915, 975))
        .add(campo(QStringLiteral("Atividade"), 7050, 915, 1800))
        .add(legenda(QStringLiteral("Observação:"), 30, 1200, 1110))
        .add(campo(QStringLiteral("Observacao"), 1200, 1200, 7665))
        .add(rule(0, 1450, largura));
    // Blocks are drawn in the order commercial, billing, delivery, residential, starting at 1530,
    // 3330, 5100 and 6900. This is not the order of the column suffixes in the source.
    blocoEndereco(s, QStringLiteral("Endereço Comercial"), QStringLiteral("Comercial"), 1530);
    blocoEndereco(s, QStringLiteral("Endereço Cobrança"), QStringLiteral("Cobranca"), 3330);
    blocoEndereco(s, QStringLiteral("Endereço Entrega"), QStringLiteral("Entrega"), 5100);
    blocoEndereco(s, QStringLiteral("Endereço Residencial"), QStringLiteral("Residencial"), 6900);
    rodapePadrao(d.addSection(SectionKind::PageFooter, 300), largura);
    return d;
}

// The summarised layout is 14475 wide. Each party takes two rows: identity and contact at 45, then
// the CNPJ and the commercial address at 320. Only the commercial address columns are shown.
ReportDesign desenhoClientesResumido()
{
    constexpr double largura = 14475;
    ReportDesign d;
    d.name = QStringLiteral("rptCliAnR");
    d.orientation = QPageLayout::Landscape;
    d.width = largura;
    ReportSection& cabecalho = d.addSection(SectionKind::PageHeader, 2355);
    cabecalhoPadrao(cabecalho, largura, QStringLiteral("Relatório de Clientes / Fornecedores (Analítico Resumido)"), 917);
    cabecalho.add(rule(0, 900, largura))
        .add(rule(0, 1197, largura))
        .add(legenda(QStringLiteral("Filtro:"), 0, 1410, 630))
        .add(label(QStringLiteral("lblFiltro"), QString(), 675, 1410, 13740, kAltura).cutToWidth())
        .add(rule(0, 1680, largura))
        .add(legenda(QStringLiteral("Código"), 0, 1710, 765))
        .add(legenda(QStringLiteral("Razão"), 795, 1725, 4320))
        .add(legenda(QStringLiteral("Contato"), 5175, 1725, 4041))
        .add(legenda(QStringLiteral("E-mail"), 9261, 1725, 2535))
        .add(legenda(QStringLiteral("Telefone"), 11856, 1725, 2589))
        .add(legenda(QStringLiteral("C.N.P.J."), 0, 1995, 1545))
        .add(legenda(QStringLiteral("Endereço Comercial"), 1575, 1995, 3540))
        .add(legenda(QStringLiteral("Número"), 5181, 1995, 864))
        .add(legenda(QStringLiteral("Complemento"), 6075, 1995, 2256))
        .add(legenda(QStringLiteral("CEP"), 8361, 1995, 855))
        .add(legenda(QStringLiteral("Bairro"), 9261, 1995, 2535))
        .add(legenda(QStringLiteral("Cidade"), 11826, 1995, 2130))
        .add(legenda(QStringLiteral("UF"), 14001, 1995, 435))
        .add(rule(0, 2280, largura))
        .add(rule(0, 2325, largura));
    // The detail section is 645 high, with rows at 45 and 320 and a separating rule at 600. Each
    // field keeps the left and width of its caption in the header.
    d.addSection(SectionKind::Detail, 645)
        .add(campo(QStringLiteral("PessoaID"), 0, 45, 765))
        .add(campo(QStringLiteral("Razao"), 795, 45, 4320))
        .add(campo(QStringLiteral("Contato"), 5175, 45, 4041))
        .add(campo(QStringLiteral("Email"), 9261, 45, 2535))
        .add(campo(QStringLiteral("Fone1Comercial"), 11856, 45, 2589))
        .add(campo(QStringLiteral("Cnpj"), 0, 320, 1545))
        .add(campo(QStringLiteral("EnderecoComercial"), 1575, 320, 3540))
        .add(campo(QStringLiteral("NumeroComercial"), 5181, 320, 864))
        .add(campo(QStringLiteral("ComplementoComercial"), 6075, 320, 2256))
        .add(campo(QStringLiteral("CepComercial"), 8361, 320, 855))
        .add(campo(QStringLiteral("BairroComercial"), 9261, 320, 2535))
        .add(campo(QStringLiteral("CidadeComercial"), 11826, 320, 2130))
        .add(campo(QStringLiteral("UfComercial"), 14001, 320, 435))
        .add(rule(0, 600, largura));
    rodapePadrao(d.addSection(SectionKind::PageFooter, 315), largura);
    totalRegistros(d, largura);
    return d;
}

} // namespace tarvelune::relatorios
