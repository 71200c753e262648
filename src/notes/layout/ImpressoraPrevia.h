#pragma once
#include "notes/layout/PapelNota.h"
#include "platform/printing/Printer.h"

#include <vector>

namespace tarvelune::notas {

// The printer object laid out as report pages instead of paper, on the paper
// of the printer it copies: what a note or a test page prints, for the
// preview.
class ImpressoraPrevia final : public Printer {
public:
    explicit ImpressoraPrevia(const Printer& modelo);

    QList<PrinterInfo> printers() const override { return {m_atual}; }
    PrinterInfo current() const override { return m_atual; }
    bool selectPrinter(const QString&) override { return false; }
    bool printReport(const LaidOutReport&, int, int) override { return false; }

    // The pages printed up to the end of the document.
    LaidOutReport paginas(const QString& titulo) const;

protected:
    void drawText(double x, double y, const QString& text, const QFont& font) override;
    void drawPicture(const QImage&, const QRectF&) override {}
    void startNewPage() override { m_paginas.emplace_back(); }
    bool finishDocument() override;

private:
    PrinterInfo m_atual;
    std::vector<ReportPage> m_paginas;
    QSizeF m_folha;
};

// The unit's paper on the printer while it lives: a specific size replaces
// the printer's, which comes back afterwards (the printer is the whole
// program's).
class PapelEmUso {
public:
    PapelEmUso(Printer& impressora, const PapelNota& papel);
    ~PapelEmUso();
    PapelEmUso(const PapelEmUso&) = delete;
    PapelEmUso& operator=(const PapelEmUso&) = delete;

private:
    Printer& m_impressora;
    bool m_especifico = false;
    int m_papel = 0;
    double m_largura = 0;
    double m_altura = 0;
};

} // namespace tarvelune::notas
