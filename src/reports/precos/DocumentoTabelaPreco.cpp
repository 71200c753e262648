/*
 * Builds the rptTabPr design. Its page header holds the standard header, the lblFormula filter
 * caption and the column titles between two rules. Its detail line has seven fields named after
 * the RelatorioTabelaPreco read-back columns. The page footer carries lblZelvarin, and the report
 * footer carries lblTotal; callers fill these labels by name.
 */
#include "reports/precos/DocumentoTabelaPreco.h"

#include "reports/comum/DocumentoRelatorio.h"

namespace tarvelune::relatorios {

ReportDesign desenhoTabelaPreco()
{
    // Every rule and full-width caption spans this width.
    constexpr double largura = 9940;
    ReportDesign d;
    d.name = QStringLiteral("rptTabPr");
    d.width = largura;
    ReportSection& cabecalho = d.addSection(SectionKind::PageHeader, 2055);
    cabecalhoPadrao(cabecalho, largura, QString(), 567, 260);
    // All column titles share the top 1784 and the height 200, between the rules at 1701 and 2000.
    const auto titulo = [](const QString& texto, double esquerda, double largura) {
        return text(texto, esquerda, 1784, largura, 200).bold();
    };
    cabecalho.add(label(QStringLiteral("lblFormula"), QString(), 0, 1134, largura, 240).centred().bold().cutToWidth())
        .add(rule(0, 1701, largura))
        .add(titulo(QStringLiteral("Referência"), 0, 1134).centred())
        .add(titulo(QStringLiteral("Produtos / Serviços"), 1134, 3401))
        .add(titulo(QStringLiteral("Marca / Subgrupo"), 4535, 1500))
        .add(titulo(QStringLiteral("Und"), 6100, 570).centred())
        .add(titulo(QStringLiteral("Valor/Venda"), 6660, 1125).right())
        .add(titulo(QStringLiteral("Desconto"), 7850, 900).right())
        .add(titulo(QStringLiteral("Valor/Venda"), 8800, 1125).right())
        .add(rule(0, 2000, largura));
    // The field names must match kColunas in RelatorioTabelaPreco. Each left edge repeats its
    // title's, so Valor sits under "Valor/Venda" at 6660, 1125 wide. The three money fields use
    // formatoValor.
    d.addSection(SectionKind::Detail, 255)
        .add(field(QStringLiteral("Referencia"), 30, 0, 1050, 240).centred().cutToWidth())
        .add(field(QStringLiteral("Descricao"), 1134, 0, 3401, 240).cutToWidth())
        .add(field(QStringLiteral("Marca"), 4535, 0, 1500, 240).cutToWidth())
        .add(field(QStringLiteral("UnidadeMedida"), 6100, 0, 570, 240).centred().cutToWidth())
        .add(field(QStringLiteral("Valor"), 6660, 0, 1125, 240).right().formatted(formatoValor()))
        .add(field(QStringLiteral("ValorDesconto"), 7850, 0, 900, 240).right().formatted(formatoValor()))
        .add(field(QStringLiteral("ValorVenda"), 8800, 0, 1125, 240).right().formatted(formatoValor()));
    // lblZelvarin starts empty and is filled by name.
    ReportSection& rodape = d.addSection(SectionKind::PageFooter, 857);
    rodape.add(rule(0, 0, largura))
        .add(label(QStringLiteral("lblZelvarin"), QString(), 0, 50, largura, 200).centred().size(7));
    // lblTotal starts empty and is filled by the caller after generation.
    d.addSection(SectionKind::ReportFooter, 360)
        .add(rule(0, 30, largura))
        .add(label(QStringLiteral("lblTotal"), QString(), 0, 90, largura, 240).bold());
    return d;
}

} // namespace tarvelune::relatorios
