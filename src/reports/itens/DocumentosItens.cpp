/*
 * Builds three report designs of the same width. Each uses a shared page header: the standard
 * header with an empty centred lblFormula line. Each also uses a shared ending: the standard page
 * footer plus a report footer with a rule and an empty bold lblTotal. Each design adds its own
 * column captions to the header, then a single detail row whose field names must match the columns
 * of the table it is printed with.
 */
#include "reports/itens/DocumentosItens.h"

#include "reports/comum/DocumentoRelatorio.h"

namespace tarvelune::relatorios {

namespace {

// All widths, rules and header and footer calls use this one value, so the columns must fit within
// it.
constexpr double kLargura = 9000;

void cabecalho(ReportDesign& d, double altura, const QString& titulo)
{
    ReportSection& s = d.addSection(SectionKind::PageHeader, altura);
    cabecalhoPadrao(s, kLargura, titulo, 350);
    // The formula line is left empty here.
    s.add(label(QStringLiteral("lblFormula"), QString(), 0, 650, kLargura, 240).centred().cutToWidth());
}

void fim(ReportDesign& d)
{
    rodapePadrao(d.addSection(SectionKind::PageFooter, 300), kLargura);
    d.addSection(SectionKind::ReportFooter, 360)
        .add(rule(0, 30, kLargura))
        .add(label(QStringLiteral("lblTotal"), QString(), 0, 90, kLargura, 240).bold());
}

} // namespace

ReportDesign desenhoItensEstoque()
{
    ReportDesign d;
    d.name = QStringLiteral("rptIE");
    d.width = kLargura;
    cabecalho(d, 1365, QStringLiteral("Itens de Estoque"));
    // section(1) is the header that cabecalho just added. The captions at y 1050 sit between the
    // rules at 1000 and 1300, inside the header height of 1365.
    ReportSection& s = *d.section(1);
    s.add(rule(0, 1000, kLargura))
        .add(text(QStringLiteral("Referência"), 0, 1050, 1134, 240).bold())
        .add(text(QStringLiteral("Descrição"), 1134, 1050, 5856, 240).bold())
        .add(text(QStringLiteral("Valor de Venda"), 7140, 1050, 1800, 240).bold().right())
        .add(rule(0, 1300, kLargura));
    // Codigo, Descricao and ValorReais are the column names the detail row reads from the data.
    d.addSection(SectionKind::Detail, 270)
        .add(field(QStringLiteral("Codigo"), 0, 0, 1134, 240).cutToWidth())
        .add(field(QStringLiteral("Descricao"), 1134, 0, 5856, 240).cutToWidth())
        .add(field(QStringLiteral("ValorReais"), 7140, 0, 1800, 240).right().formatted(formatoValor()));
    fim(d);
    return d;
}

ReportDesign desenhoComposicao()
{
    ReportDesign d;
    d.name = QStringLiteral("rptCProd");
    d.width = kLargura;
    // The composition header is shorter (1080) because it has only the rule and no captions.
    cabecalho(d, 1080, QStringLiteral("Relatório de Composição de Produtos"));
    d.section(1)->add(rule(0, 1000, kLargura));
    // The three levels on one line, so that the connectors lead from each to the next.
    d.addSection(SectionKind::Detail, 255)
        .add(field(QStringLiteral("NomeProduto"), 30, 0, 3885, 240).cutToWidth())
        .add(field(QStringLiteral("NomeSubGrupo"), 1532, 0, 5838, 240).cutToWidth())
        .add(field(QStringLiteral("NomeComposto"), 3900, 0, 4835, 240).cutToWidth());
    fim(d);
    return d;
}

ReportDesign desenhoRanking()
{
    ReportDesign d;
    d.name = QStringLiteral("rptRankI");
    d.width = kLargura;
    // The header is 1380 tall so the captions at y 1134 fit below the rule at 1000.
    cabecalho(d, 1380, QStringLiteral("Relatório de Ranking de Itens de Estoque"));
    d.section(1)
        ->add(rule(0, 1000, kLargura))
        .add(text(QStringLiteral("Código"), 83, 1134, 1316, 240).bold())
        .add(text(QStringLiteral("Descrição"), 1532, 1134, 4137, 240).bold())
        .add(text(QStringLiteral("Quantidade"), 5669, 1134, 1440, 240).bold().right())
        .add(text(QStringLiteral("Valor"), 7370, 1134, 1440, 240).bold().right());
    // These four field names are the columns that gerarRanking puts in its table.
    d.addSection(SectionKind::Detail, 240)
        .add(field(QStringLiteral("Codigo"), 83, 0, 1316, 240).cutToWidth())
        .add(field(QStringLiteral("Descricao"), 1532, 0, 4137, 240).cutToWidth())
        .add(field(QStringLiteral("QuantidadeTotal"), 5669, 0, 1440, 240).right().formatted(formatoValor()))
        .add(field(QStringLiteral("ValorTotal"), 7370, 0, 1440, 240).right().formatted(formatoValor()));
    fim(d);
    return d;
}

} // namespace tarvelune::relatorios
