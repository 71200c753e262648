/*
 * Turns a GeometriaEtiquetas into a report design. A page header as tall as the sheet's top margin
 * comes first. A group on the Folha column starts each sheet on a new page. One detail band per
 * row of labels holds five fields per label, named the way folhasDeEtiquetas names its columns.
 */
#include "reports/etiquetas/DocumentoEtiquetas.h"

namespace tarvelune::relatorios {

ReportDesign desenhoEtiquetas(const GeometriaEtiquetas& g, const QString& nome)
{
    ReportDesign d;
    d.name = nome;
    d.pageSize = QPageSize(QPageSize::A4);
    // Positions are from the paper's corner: the sheet's own margins are in the geometry.
    d.margins = QMarginsF(0, 0, 0, 0);
    d.addSection(SectionKind::PageHeader, g.topo);
    ReportSection& folha = d.addGroupHeader(QStringLiteral("Folha"), 0);
    folha.pageBreakBefore = true;
    ReportSection& linha = d.addSection(SectionKind::Detail, g.altura);
    ReportFont fonte;
    fonte.name = g.fonte;
    fonte.size = g.tamanhoFonte;
    for (int k = 0; k < g.porLinha; ++k) {
        // Row 0 is moved up by topo because the detail band starts below the page header of that
        // height, so field positions are relative to the band.
        const QRectF etiqueta = g.retangulo(0, k).translated(0, -g.topo);
        for (int n = 1; n <= 5; ++n) {
            // Line n sits (n - 1) line heights below the label's top plus its inner margin.
            linha.add(field(colunaEtiqueta(k, n), etiqueta.left() + g.margemInterna,
                            etiqueta.top() + g.margemInterna + (n - 1) * g.alturaLinha,
                            etiqueta.width() - 2 * g.margemInterna, g.alturaLinha)
                          .withFont(fonte)
                          .bold(n == 1)
                          .cutToWidth());
        }
    }
    return d;
}

} // namespace tarvelune::relatorios
