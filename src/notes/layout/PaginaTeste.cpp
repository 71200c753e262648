#include "notes/layout/PaginaTeste.h"

#include "platform/printing/PaperSizes.h"
#include "platform/printing/Printer.h"
#include "platform/printing/PrinterFonts.h"

#include <QHash>

namespace tarvelune::notas {

namespace {

// Lays the printer object's output out as report pages, for the preview.
class ImpressoraPrevia final : public Printer {
public:
    explicit ImpressoraPrevia(const Printer& modelo)
    {
        setPaperSize(modelo.paperSize());
        if (modelo.paperSize() == paper::UserDefined) {
            setPaperWidth(modelo.pageWidth());
            setPaperHeight(modelo.pageHeight());
        }
        m_atual = modelo.current();
        m_paginas.emplace_back();
    }

    QList<PrinterInfo> printers() const override { return {m_atual}; }
    PrinterInfo current() const override { return m_atual; }
    bool selectPrinter(const QString&) override { return false; }
    bool printReport(const LaidOutReport&, int, int) override { return false; }

    LaidOutReport paginas(const QString& titulo) const
    {
        LaidOutReport report;
        report.title = titulo;
        report.pageSize = QPageSize(m_folha / kTwipsPerInch, QPageSize::Inch, QString(),
                                   QPageSize::ExactMatch);
        report.pages = m_paginas;
        return report;
    }

protected:
    void drawText(double x, double y, const QString& text, const QFont& font) override
    {
        PageItem item;
        item.kind = PageItem::Kind::Text;
        item.text = text;
        item.font.name = fontName();
        item.font.size = fontSize();
        item.font.bold = fontBold();
        // Room to spare: the text is placed by its top-left corner and never wraps.
        item.rect = QRectF(x, y, textWidthTwips(font, text) * 1.1 + 60, lineHeightTwips(font) * 1.1);
        m_paginas.back().items.push_back(item);
    }
    void drawPicture(const QImage&, const QRectF&) override {}
    void startNewPage() override { m_paginas.emplace_back(); }
    bool finishDocument() override
    {
        m_folha = QSizeF(pageWidth(), pageHeight()); // the paper goes back to the printer's afterwards
        return true;
    }

private:
    PrinterInfo m_atual;
    std::vector<ReportPage> m_paginas;
    QSizeF m_folha;
};

} // namespace

QString valorDeExemplo(int campoNotaId, const QString& nomeCampo)
{
    static const QHash<int, QString> exemplos{
        {1, "X"}, {2, "X"}, {3, "000123"}, {4, "Venda"}, {5, "5.102"},
        {7, "CLIENTE DE EXEMPLO LTDA"}, {8, "12.345.678/0001-95"}, {9, "15/03/2024"},
        {10, "Rua das Palmeiras, 1500   Sala 2"}, {11, "Centro"}, {12, "01310-100"}, {13, "15/03/2024"},
        {14, "São Paulo"}, {15, "(11) 3333-4444"}, {16, "SP"}, {17, "110.042.490.114"}, {18, "14:30"},
        {19, "1001"}, {20, "PARAFUSO SEXTAVADO 1/4"}, {21, "1"}, {22, "000"}, {23, "PC"},
        {24, "10,00"}, {25, "1,25"}, {26, "12,50"}, {27, "18"}, {28, "5"}, {29, "0,63"},
        {30, "1.250,00"}, {31, "225,00"}, {32, "0,00"}, {33, "0,00"}, {34, "1.250,00"}, {35, "35,00"},
        {36, "0,00"}, {37, "0,00"}, {38, "62,50"}, {39, "1.347,50"}, {40, "TRANSPORTADORA EXEMPLO LTDA"},
        {41, "1"}, {42, "ABC1D23"}, {43, "SP"}, {44, "98.765.432/0001-10"}, {45, "Av. do Estado, 200"},
        {46, "Guarulhos"}, {47, "SP"}, {48, "336.123.456.789"}, {49, "2"}, {50, "Caixa"},
        {51, "Exemplo"}, {52, "1/2"}, {53, "12,500"}, {54, "12,000"}, {55, "1 - 7318.15.00"},
        {56, "673,75"}, {57, "15/04/2024"}, {58, "30/60 dias"}, {59, "PED-4521"},
        {60, "Observações da nota"}, {61, "000123"}, {62, "Manutenção mensal de equipamentos"},
        {63, "25,00"}, {64, "500,00"}, {65, "IR Retido 7,50"}, {66, "1,00"}, {67, "UN"},
        {68, "500,00"}, {69, "500,00"}, {70, "JOÃO VENDEDOR"}, {71, "12"}, {72, "MARIA"},
        {73, "Rua da Entrega, 10"}, {74, "000123-1"}, {75, "um mil, trezentos e quarenta e sete reais"},
        {76, "Rua da Cobrança, 20"}, {78, "15"}, {79, "março"}, {80, "2024"}, {81, "5,00"},
        {82, "Desconto especial 10,00"}, {85, "7318.15.00"},
    };
    const auto found = exemplos.constFind(campoNotaId);
    return found != exemplos.constEnd() ? *found : nomeCampo;
}

bool imprimirPaginaTeste(Printer& impressora, const Layout& linhas, const PapelNota& papel)
{
    // The printer is shared by the whole program: its paper comes back afterwards.
    const int papelAnterior = impressora.paperSize();
    const double larguraAnterior = impressora.pageWidth();
    const double alturaAnterior = impressora.pageHeight();
    const bool especifico = !papel.padrao && papel.altura > 0 && papel.largura > 0;
    if (especifico) {
        impressora.setPaperSize(paper::UserDefined);
        impressora.setPaperWidth(papel.largura);
        impressora.setPaperHeight(papel.altura);
    }
    for (const LinhaLayout& linha : linhas) {
        if (!linha.imprimir)
            continue;
        // An empty font name keeps the printer's current font.
        if (!linha.nomeFonte.isEmpty())
            impressora.setFontName(linha.nomeFonte);
        impressora.setFontSize(linha.tamanhoFonte);
        impressora.setFontBold(linha.negrito);
        impressora.setCurrentX(linha.coluna);
        impressora.setCurrentY(linha.linha);
        impressora.print(valorDeExemplo(linha.campoNotaId, linha.nomeCampo));
    }
    const bool impresso = impressora.endDoc();
    if (especifico) {
        impressora.setPaperSize(papelAnterior);
        if (papelAnterior == paper::UserDefined) {
            impressora.setPaperWidth(larguraAnterior);
            impressora.setPaperHeight(alturaAnterior);
        }
    }
    return impresso;
}

LaidOutReport paginaTesteParaPrevia(const Layout& linhas, const PapelNota& papel, const QString& titulo)
{
    ImpressoraPrevia previa(printer());
    imprimirPaginaTeste(previa, linhas, papel);
    return previa.paginas(titulo);
}

} // namespace tarvelune::notas
