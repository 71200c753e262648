/*
 * Implements the preview printer and PapelEmUso. The preview printer records each drawn text as an
 * item on the current page instead of printing it. PapelEmUso puts the unit's paper on a printer
 * for as long as it lives and restores the previous paper when destroyed. The preview starts with
 * one empty page, adds one on every new page, and takes its sheet size when the document ends.
 */
#include "notes/layout/ImpressoraPrevia.h"

#include "platform/printing/PaperSizes.h"
#include "platform/printing/PrinterFonts.h"

namespace tarvelune::notas {

ImpressoraPrevia::ImpressoraPrevia(const Printer& modelo)
{
    setPaperSize(modelo.paperSize());
    // Width and height are copied only for a user-defined size, because a named size already
    // carries them.
    if (modelo.paperSize() == paper::UserDefined) {
        setPaperWidth(modelo.pageWidth());
        setPaperHeight(modelo.pageHeight());
    }
    m_atual = modelo.current();
    // There is always a current page, so drawText can add to back() before any new page.
    m_paginas.emplace_back();
}

LaidOutReport ImpressoraPrevia::paginas(const QString& titulo) const
{
    LaidOutReport report;
    report.title = titulo;
    // m_folha is in twips and is converted to inches. It stays empty until finishDocument has run.
    report.pageSize = QPageSize(m_folha / kTwipsPerInch, QPageSize::Inch, QString(), QPageSize::ExactMatch);
    report.pages = m_paginas;
    return report;
}

void ImpressoraPrevia::drawText(double x, double y, const QString& text, const QFont& font)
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

bool ImpressoraPrevia::finishDocument()
{
    // The size is captured here, while the unit's paper is still on.
    m_folha = QSizeF(pageWidth(), pageHeight()); // the paper goes back to the printer's afterwards
    return true;
}

PapelEmUso::PapelEmUso(Printer& impressora, const PapelNota& papel)
    : m_impressora(impressora), m_especifico(!papel.padrao && papel.altura > 0 && papel.largura > 0)
{
    m_papel = impressora.paperSize();
    m_largura = impressora.pageWidth();
    m_altura = impressora.pageHeight();
    if (m_especifico) {
        impressora.setPaperSize(paper::UserDefined);
        impressora.setPaperWidth(papel.largura);
        impressora.setPaperHeight(papel.altura);
    }
}

PapelEmUso::~PapelEmUso()
{
    // Only what the constructor changed is restored, and a saved user-defined size gets its own
    // dimensions back.
    if (!m_especifico)
        return;
    m_impressora.setPaperSize(m_papel);
    if (m_papel == paper::UserDefined) {
        m_impressora.setPaperWidth(m_largura);
        m_impressora.setPaperHeight(m_altura);
    }
}

} // namespace tarvelune::notas
