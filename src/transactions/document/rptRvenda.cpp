/*
 * Lays out the transaction document as a report design and fills a document from a
 * DocumentoTransacao. desenhoRvenda places fixed controls in five sections whose numbers are the
 * SecaoRvenda values. documentoRvenda then binds the rows as the data source, sets the caption of
 * each label whose name appears in legendas, and puts in the footer text and the logo. It returns
 * the document without showing it. Detail fields are bound by column name, so they must match the
 * names in DocumentoTransacao::colunas.
 */
#include "transactions/document/rptRvenda.h"

#include "common/money/Dinheiro.h"
#include "platform/printing/report/ReportDocument.h"

#include <QImageReader>

namespace tarvelune::transacoes {

namespace {

// Width of every horizontal rule; each starts at left 45, so it ends at 10080, the design's width.
constexpr double kRegua = 10035;

// The work table's texts ("1234.50") in the money picture; empty stays empty.
QString valorTrabalho(const QVariant& valor)
{
    // A null value, or one made only of spaces, prints blank rather than as zero.
    if (valor.isNull() || valor.toString().trimmed().isEmpty())
        return {};
    return Dinheiro::deVariant(valor).formatar();
}

// A section title on its rule; a little wider than the layout's so that the
// bold text is never cut.
ReportControl titulo(const QString& texto, double esquerda, double topo, double largura)
{
    // The opaque background hides the rule running through the title. For example, the title at
    // top 2145 with height 210 covers the rule drawn at 2250, so the line seems broken behind the
    // text.
    return text(texto, esquerda, topo, largura, 210).bold().opaqueBackground();
}

// Named labels start with no caption; their text comes later from DocumentoTransacao::legendas,
// matched by name. They are cut to width so a long caption does not spill into its neighbour, and
// the default height of 240 is one line.
ReportControl rotulo(const char* nome, double esquerda, double topo, double largura, double altura = 240)
{
    return label(QString::fromLatin1(nome), QString(), esquerda, topo, largura, altura).bold().cutToWidth();
}

void cabecalho(ReportSection& s)
{
    s.add(rule(45, 60, kRegua))
        .add(rotulo("lblRazao", 165, 140, 5262).size(10))
        .add(rotulo("lblEndereco", 165, 380, 5262))
        .add(rotulo("lblBairro", 165, 620, 5262))
        .add(rotulo("lblCnpj", 165, 860, 2520))
        .add(rotulo("lblIe", 2805, 860, 2622))
        .add(rotulo("lblFones", 165, 1100, 5262))
        .add(rotulo("lblEmail", 165, 1340, 2505))
        .add(rotulo("lblSite", 2730, 1340, 2712).right())
        .add(label(QStringLiteral("lblFantasia"), QString(), 6144, 495, 3810, 765).bold().size(14).centred().wrapped())
        .add(image(QStringLiteral("imgLogotipo"), 7530, 195, 2445, 1320))
        .add(rule(45, 1635, kRegua))
        .add(rotulo("lblNumeroOrcamento", 165, 1740, 9900, 345).size(12).centred())
        .add(rule(45, 2250, kRegua))
        .add(titulo(QStringLiteral(" Destinatario / Remetente"), 165, 2145, 2150))
        .add(rotulo("lblCliente", 165, 2340, 5790))
        .add(rotulo("lblCentroCusto", 6024, 2340, 4041).right())
        .add(rotulo("lblEnderecoCliente", 165, 2580, 9915))
        .add(rotulo("lblCidadeCliente", 165, 2820, 9930))
        .add(rotulo("lblFoneCliente", 165, 3060, 5250))
        .add(rotulo("lblEmailCliente", 5457, 3060, 4623).right())
        .add(rotulo("lblDataPrevia", 165, 3400, 2478))
        .add(rotulo("lblVendedor", 3000, 3400, 7065))
        .add(rotulo("lblNatureza", 150, 3705, 5931))
        .add(rotulo("lblPedido", 6135, 3705, 1905).centred())
        .add(rotulo("lblNota", 8088, 3705, 1962).right())
        .add(rule(45, 4110, kRegua))
        .add(titulo(QStringLiteral("Financeiro"), 150, 3990, 1000))
        .add(rotulo("lblTotalTransacao", 135, 4245, 2760, 270))
        .add(rotulo("lblCondPagto", 150, 4515, 2760, 270))
        .add(label(QStringLiteral("lblVencimento"), QString(), 2970, 4230, 7080, 555).bold().wrapped())
        .add(rule(45, 4935, kRegua))
        .add(titulo(QStringLiteral(" Total de Impostos"), 165, 4830, 1600))
        .add(rotulo("lblIPI", 195, 5040, 2865))
        .add(rotulo("lblICMS", 3450, 5040, 3435).centred())
        .add(rotulo("lblIRRF", 7200, 5040, 2865).right())
        .add(rotulo("lblISSRetido", 195, 5280, 2865))
        .add(rotulo("lblPis", 3450, 5280, 3435).centred())
        .add(rotulo("lblInss", 7200, 5280, 2865).right())
        .add(rule(45, 5580, kRegua))
        .add(rule(45, 5760, kRegua))
        .add(rule(45, 6030, kRegua));
    // Column headings of the detail rows, placed between the rules at 5760 and 6030 at the bottom
    // of the report header. Each sits over the field of the same column in linha.
    const auto coluna = [](const char* texto, double esquerda, double largura, double topo = 5790) {
        return text(QString::fromUtf8(texto), esquerda, topo, largura, 240).bold();
    };
    s.add(coluna("Referencia", 150, 960))
        .add(coluna("Descricao", 1140, 2985))
        .add(coluna("Vlr. Bruto", 4140, 960).right())
        .add(coluna("Desc.Unit.", 5100, 855).right())
        .add(coluna("Vlr. Venda", 5985, 900, 5775).right())
        .add(coluna("Qtde", 6990, 495).centred())
        .add(coluna("Vlr. Total", 7440, 915).right())
        .add(coluna("% ICMS", 8370, 705).right())
        .add(coluna("% IPI", 9090, 450).right())
        .add(coluna("% ISS", 9555, 480).right());
}

// One detail row per DocumentoTransacao row; every field sits at top 0 in a section 240 high.
// Grupo is 3525 wide and covers the same space as Referencia and Descricao.
void linha(ReportSection& s)
{
    // Numeric columns are right aligned and passed through valorTrabalho, so the work table's
    // "1234.50" texts show in the money picture and empty cells stay blank.
    const auto valor = [](const char* coluna, double esquerda, double largura) {
        return field(QString::fromLatin1(coluna), esquerda, 0, largura, 240).bold().right().cutToWidth().formatted(
            valorTrabalho);
    };
    s.add(field(QStringLiteral("Grupo"), 150, 0, 3525, 240).bold().cutToWidth())
        .add(field(QStringLiteral("Referencia"), 135, 0, 990, 240).bold().cutToWidth())
        .add(field(QStringLiteral("Descricao"), 1170, 0, 2925, 240).bold().cutToWidth())
        .add(valor("ValorVenda", 4158, 945))
        .add(valor("ValorDesconto", 5118, 855))
        .add(valor("ValorVendaLiquida", 6003, 885))
        .add(valor("Quantidade", 6930, 570))
        .add(valor("ValorTotal", 7470, 855))
        .add(valor("AliquotaICMS", 8385, 675))
        .add(valor("AliquotaIPI", 9135, 420))
        .add(valor("AliquotaISS", 9585, 480));
}

// Two rules frame the page-number line. Below them, lblZelvarin on the left takes the text set by
// documentoRvenda, and the fixed notice sits on the right.
void rodapePagina(ReportSection& s)
{
    s.add(rule(45, 0, kRegua))
        .add(rule(45, 240, kRegua))
        .add(text(QStringLiteral("Página:"), 8649, 0, 615, 240).size(7))
        .add(text(QStringLiteral("%p"), 9264, 0, 225, 240).size(7).right())
        .add(text(QStringLiteral("de"), 9489, 0, 240, 240).size(7).centred())
        .add(text(QStringLiteral("%P"), 9759, 0, 210, 240).size(7).right())
        .add(label(QStringLiteral("lblZelvarin"), QString(), 45, 345, 6255, 240).size(7))
        .add(text(QStringLiteral("Documento sem valor fiscal"), 6660, 345, 3405, 240).size(7).right());
}

void resumo(ReportSection& s)
{
    s.add(rule(45, 180, kRegua)).add(titulo(QStringLiteral("Resumo da Transação"), 120, 60, 1950));
    // Each tuple holds the heading text, the heading's left, the label name and the label's left.
    // Heading and value share the same left, the columns are 1640 apart and each is 1600 wide.
    const QList<std::tuple<const char*, double, const char*, double>> colunas{
        // The IPI too, so that the printed values add up to the total.
        {"Total Vendas/Serviços", 135, "lblTotalVenda", 135},
        {"(-) Total  Descontos", 1775, "lblTotalServico", 1775},
        {"(+) Valor do IPI", 3415, "lblIPIResumo", 3415},
        {"(+) Valor do Frete", 5055, "lblFrete", 5055},
        {"(+) Valor do ICMS-ST", 6695, "lblICMSST", 6695},
        {"(=) Total da Transação", 8335, "lblValorTransacao", 8335},
    };
    // Six headings where the form had five: a size smaller, so that each
    // fits its column whole.
    for (const auto& [texto, esquerda, nome, esquerdaValor] : colunas)
        s.add(text(QString::fromUtf8(texto), esquerda, 270, 1600, 240).bold().size(7).right())
            .add(rotulo(nome, esquerdaValor, 510, 1600).right());
    // The observation label is wrapped and marked growing, so a long observation is not limited to
    // its 495 height.
    s.add(rule(45, 795, kRegua))
        .add(titulo(QStringLiteral(" Observação"), 120, 675, 1250))
        .add(label(QStringLiteral("lblObservacao"), QString(), 120, 900, 9915, 495).bold().wrapped().growing());
}

} // namespace

// The section numbers given to addSection are the SecaoRvenda values, which documentoRvenda uses
// again to address captions and the picture.
ReportDesign desenhoRvenda()
{
    ReportDesign d;
    d.name = QStringLiteral("rptRvenda");
    d.orientation = QPageLayout::Portrait;
    d.width = 10080;
    // The report header's height of 6045 keeps its last rule, at 6030, inside the section.
    cabecalho(d.addSection(SectionKind::ReportHeader, 6045, kCabecalhoRvenda));
    d.addSection(SectionKind::PageHeader, 60, kTopoPaginaRvenda).add(rule(45, 0, kRegua));
    linha(d.addSection(SectionKind::Detail, 240, kLinhaRvenda));
    rodapePagina(d.addSection(SectionKind::PageFooter, 765, kRodapePaginaRvenda));
    resumo(d.addSection(SectionKind::ReportFooter, 1710, kResumoRvenda));
    return d;
}

std::unique_ptr<ReportDocument> documentoRvenda(const DocumentoTransacao& dados, const QString& rodape,
                                                const QString& tag)
{
    auto documento = std::make_unique<ReportDocument>(desenhoRvenda());
    // Columns and rows are handed over as a table; the Detail fields bind to these column names.
    documento->setDataSource(ReportData::fromTable(dados.colunas, dados.linhas));
    // Walks every label of every section and sets a caption only where legendas has that name.
    // Labels with no entry keep the empty caption given in the design, and entries naming no label
    // are ignored.
    for (const ReportSection& secao : documento->design().sections)
        for (const ReportControl& controle : secao.controls)
            if (controle.kind == ControlKind::Label && dados.legendas.contains(controle.name))
                documento->setCaption(secao.number, controle.name, dados.legendas.value(controle.name));
    // Set after the loop, so this footer text wins even if legendas carries an lblZelvarin entry.
    documento->setCaption(kRodapePaginaRvenda, QStringLiteral("lblZelvarin"), rodape);
    if (!dados.caminhoLogotipo.isEmpty()) {
        // A logo that cannot be read leaves the place empty; the document still prints.
        QImageReader leitor(dados.caminhoLogotipo);
        documento->setPicture(kCabecalhoRvenda, QStringLiteral("imgLogotipo"), leitor.read());
    }
    documento->setTag(tag);
    documento->setOrientation(QPageLayout::Portrait);
    return documento;
}

} // namespace tarvelune::transacoes
