/*
 * Builds the printed price list in two steps: desenhoListaPrecos lays out an A4 design of four
 * sections whose two last column headings depend on the list's class, and documentoListaPrecos
 * fills that design with one record per row of the list's model. The record keys Referencia,
 * Descricao, Valor, Extra1 and Extra2 are the names of the detail fields, so they must be spelled
 * the same in both functions. The captions are then set by section number and label name, so they
 * rely on the title being section 1 and the page header section 2.
 */
#include "registers/prices/RelatorioListaPrecos.h"

#include "common/session/Session.h"
#include "platform/printing/report/ReportData.h"

namespace tarvelune::precos {

namespace {

// Column positions in twips across the printable width of A4 portrait.
constexpr double kReferencia = 0, kLarguraReferencia = 1500;
constexpr double kDescricao = 1600, kLarguraDescricao = 5300;
constexpr double kValor = 6950, kLarguraValor = 1500;
constexpr double kExtra1 = 8550, kExtra2 = 9500, kLarguraExtra = 900;
// The full width, 9500 + 900 = 10400 twips, spans the title, both rules and the right-aligned
// header and footer texts, so the right edge of the last column and of the page numbers line up.
constexpr double kLargura = kExtra2 + kLarguraExtra;

} // namespace

// The class changes only the headings of the two extra columns: Nacional and Importado for
// products, % ISS and % IRRF for services.
ReportDesign desenhoListaPrecos(ClasseLista classe)
{
    const bool produtos = classe == ClasseLista::Produtos;
    ReportDesign d;
    d.name = QStringLiteral("rptLisPre");
    d.pageSize = QPageSize(QPageSize::A4);
    // The title starts with the generic text; documentoListaPrecos replaces it through the name
    // lblTitulo with the title of the list's class.
    d.addSection(SectionKind::ReportHeader, 420)
        .add(label(QStringLiteral("lblTitulo"), QStringLiteral("Lista de Preços"), 0, 0, kLargura, 360)
                 .centred()
                 .bold()
                 .size(12));
    // lblEmpresa is left empty here and gets the session's company name later. The column headings
    // at 320 and the rule at 590 both fit inside the section's 620 twips.
    d.addSection(SectionKind::PageHeader, 620)
        .add(label(QStringLiteral("lblEmpresa"), QString(), 0, 0, 6500, 240).bold())
        .add(text(QStringLiteral("Emitido em %d %t"), 6500, 0, kLargura - 6500, 240).right())
        .add(text(QStringLiteral("Referência"), kReferencia, 320, kLarguraReferencia, 240).bold())
        .add(text(QStringLiteral("Descrição"), kDescricao, 320, kLarguraDescricao, 240).bold())
        .add(text(QStringLiteral("Valor em Reais"), kValor, 320, kLarguraValor, 240).bold().right())
        .add(text(produtos ? QStringLiteral("Nacional") : QStringLiteral("% ISS"), kExtra1, 320, kLarguraExtra, 240)
                 .bold()
                 .centred())
        .add(text(produtos ? QStringLiteral("Importado") : QStringLiteral("% IRRF"), kExtra2, 320, kLarguraExtra, 240)
                 .bold()
                 .centred())
        .add(rule(0, 590, kLargura));
    // Each detail field reads the record key of its own name, one detail band per record.
    d.addSection(SectionKind::Detail, 250)
        .add(field(QStringLiteral("Referencia"), kReferencia, 0, kLarguraReferencia, 240))
        .add(field(QStringLiteral("Descricao"), kDescricao, 0, kLarguraDescricao, 240))
        .add(field(QStringLiteral("Valor"), kValor, 0, kLarguraValor, 240).right())
        .add(field(QStringLiteral("Extra1"), kExtra1, 0, kLarguraExtra, 240).centred())
        .add(field(QStringLiteral("Extra2"), kExtra2, 0, kLarguraExtra, 240).centred());
    d.addSection(SectionKind::PageFooter, 320)
        .add(rule(0, 0, kLargura))
        .add(text(QStringLiteral("Página %p de %P"), 0, 60, kLargura, 240).right());
    return d;
}

// Copies each row of the model as its display text, in the model's order, so the printout shows
// the list exactly as filtered and sorted on screen; an empty model gives a document with no
// detail rows.
std::unique_ptr<ReportDocument> documentoListaPrecos(const ModeloListaPrecos& modelo)
{
    auto documento = std::make_unique<ReportDocument>(desenhoListaPrecos(modelo.classe()));
    QList<QVariantMap> registros;
    registros.reserve(modelo.rowCount());
    for (int linha = 0; linha < modelo.rowCount(); ++linha) {
        registros.append({{QStringLiteral("Referencia"), modelo.texto(linha, ModeloListaPrecos::ColReferencia)},
                          {QStringLiteral("Descricao"), modelo.texto(linha, ModeloListaPrecos::ColDescricao)},
                          {QStringLiteral("Valor"), modelo.texto(linha, ModeloListaPrecos::ColValor)},
                          {QStringLiteral("Extra1"), modelo.texto(linha, ModeloListaPrecos::ColExtra1)},
                          {QStringLiteral("Extra2"), modelo.texto(linha, ModeloListaPrecos::ColExtra2)}});
    }
    documento->setDataSource(registros);
    // Caption 1 is the report header holding lblTitulo, caption 2 the page header holding
    // lblEmpresa.
    documento->setCaption(1, QStringLiteral("lblTitulo"),
                          modelo.classe() == ClasseLista::Produtos ? QStringLiteral("Lista de Preços - Produtos")
                                                                   : QStringLiteral("Lista de Preços - Serviços"));
    documento->setCaption(2, QStringLiteral("lblEmpresa"), sessao().nomeEmpresa);
    return documento;
}

} // namespace tarvelune::precos
