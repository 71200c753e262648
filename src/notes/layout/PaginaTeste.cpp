/*
 * Builds a layout's test page, with each printed field showing a sample value at its own position
 * and style. `valorDeExemplo` supplies the text for a field id and falls back to the field's name.
 * `imprimirPaginaTeste` sets up the paper, walks the rows in list order, sets the printer's font,
 * size, weight and position before each print, and ends the document. `paginaTesteParaPrevia` runs
 * that same routine against an `ImpressoraPrevia` built over the current printer and returns the
 * pages it collected.
 */
#include "notes/layout/PaginaTeste.h"

#include "notes/layout/ImpressoraPrevia.h"

#include "platform/printing/Printer.h"

#include <QHash>

namespace tarvelune::notas {

QString valorDeExemplo(int campoNotaId, const QString& nomeCampo)
{
    // Built once, on the first call. Ids that are absent from the table, such as 6 or 77, get the
    // field's name instead of a sample.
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
    // A known id returns its sample, so id 3 gives "000123" whatever its name. An unknown id
    // returns `nomeCampo` unchanged, which may be empty.
    return found != exemplos.constEnd() ? *found : nomeCampo;
}

bool imprimirPaginaTeste(Printer& impressora, const Layout& linhas, const PapelNota& papel)
{
    // `emUso` lives until the function returns, and locals are destroyed only after the return
    // value is computed. So it spans every print and the `endDoc` call.
    const PapelEmUso emUso(impressora, papel);
    for (const LinhaLayout& linha : linhas) {
        // A row that is not printed changes nothing on the printer, not even the font that later
        // rows might inherit.
        if (!linha.imprimir)
            continue;
        // An empty font name keeps the printer's current font.
        if (!linha.nomeFonte.isEmpty())
            impressora.setFontName(linha.nomeFonte);
        // Size and weight are set on every row, so no row inherits them from the one before. The
        // font name is the exception, since an empty name leaves the previous row's font in place.
        impressora.setFontSize(linha.tamanhoFonte);
        impressora.setFontBold(linha.negrito);
        // X is the column and Y is the line, both in twips taken straight from the row.
        impressora.setCurrentX(linha.coluna);
        impressora.setCurrentY(linha.linha);
        impressora.print(valorDeExemplo(linha.campoNotaId, linha.nomeCampo));
    }
    // Only the result of ending the document is reported; the individual `print` calls are not
    // checked.
    return impressora.endDoc();
}

LaidOutReport paginaTesteParaPrevia(const Layout& linhas, const PapelNota& papel, const QString& titulo)
{
    // The preview wraps the current printer, so when the layout uses the printer's own size the
    // page takes that printer's measures.
    ImpressoraPrevia previa(printer());
    // The success flag is not used here; whatever pages the preview collected are returned.
    imprimirPaginaTeste(previa, linhas, papel);
    return previa.paginas(titulo);
}

} // namespace tarvelune::notas
