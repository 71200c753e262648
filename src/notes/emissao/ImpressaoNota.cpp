/*
 * Turns laid-out note sheets into printer calls. imprimirFolhas puts the unit's paper on the
 * printer for the whole run through a PapelEmUso, draws each text clipped to its field by
 * cortarNaLargura, and ends the document. folhasParaPrevia runs the same routine on an
 * ImpressoraPrevia, so the preview shows exactly what the paper would get.
 */
#include "notes/emissao/ImpressaoNota.h"

#include "notes/layout/ImpressoraPrevia.h"
#include "platform/printing/Printer.h"

namespace tarvelune::notas {

QString cortarNaLargura(const Printer& impressora, const QString& texto, double largura)
{
    if (impressora.textWidth(texto) <= largura)
        return texto;
    // The widths grow with the length: the longest start that fits, by halves.
    qsizetype cabe = 0;
    qsizetype nao = texto.size();
    // This is a binary search: cabe always fits and nao never does, since the whole text failed
    // above. For example, 10 characters of which 6 fit give midpoints 5 (fits), 7 (fails) and 6
    // (fits), so 6 characters are returned.
    while (nao - cabe > 1) {
        const qsizetype meio = (cabe + nao) / 2;
        if (impressora.textWidth(texto.left(meio)) <= largura)
            cabe = meio;
        else
            nao = meio;
    }
    return texto.left(cabe);
}

bool imprimirFolhas(Printer& impressora, const QList<FolhaNota>& folhas, const PapelNota& papel, const QString& marca)
{
    const PapelEmUso emUso(impressora, papel);
    bool primeira = true;
    for (const FolhaNota& folha : folhas) {
        // A new page goes before every sheet but the first, so no blank page is left at the end.
        if (!primeira)
            impressora.newPage();
        primeira = false;
        for (const TextoNota& t : folha.textos) {
            // An empty font name keeps the previous text's font. Size and bold are set even for
            // empty texts, so those settings carry over to the next text.
            if (!t.fonte.isEmpty())
                impressora.setFontName(t.fonte);
            impressora.setFontSize(t.tamanho);
            impressora.setFontBold(t.negrito);
            if (t.texto.isEmpty())
                continue;
            // A limit of zero or less lets the field run to the page's right edge. The room
            // available is measured from the text's own column.
            const double direita = t.limite > 0 ? t.limite : impressora.pageWidth();
            const QString texto = cortarNaLargura(impressora, t.texto, direita - t.coluna);
            // When the column leaves no room for even one character, the text is skipped.
            if (texto.isEmpty())
                continue;
            impressora.setCurrentX(t.coluna);
            // The text goes linhasAbaixo lines below its line, each as tall as the font just set.
            impressora.setCurrentY(t.linha + t.linhasAbaixo * impressora.textHeight());
            impressora.print(texto);
        }
        if (!marca.isEmpty()) {
            impressora.setFontSize(28);
            impressora.setFontBold(true);
            // The mark is centred, and its left edge is held at 0 when it is wider than the page.
            impressora.setCurrentX(std::max(0.0, (impressora.pageWidth() - impressora.textWidth(marca)) / 2));
            impressora.setCurrentY(120);
            impressora.print(marca);
        }
    }
    return impressora.endDoc();
}

LaidOutReport folhasParaPrevia(const QList<FolhaNota>& folhas, const PapelNota& papel, const QString& titulo,
                               const QString& marca)
{
    ImpressoraPrevia previa(printer());
    // paginas must come after the run, because the preview takes its sheet size only when the
    // document ends.
    imprimirFolhas(previa, folhas, papel, marca);
    return previa.paginas(titulo);
}

} // namespace tarvelune::notas
