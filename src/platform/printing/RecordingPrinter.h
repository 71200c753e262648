#pragma once
#include "platform/printing/Printer.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSize>

namespace tarvelune {

// The printer object for tests: keeps every setting, text, picture, new page
// and end of document in order, each text with the position and font it was
// printed with. Installs itself as the current printer while it lives.
class RecordingPrinter final : public Printer {
public:
    struct Entry {
        enum class Kind {
            FontName, FontSize, FontBold, PaperSize, PaperWidth, PaperHeight,
            CurrentX, CurrentY, Text, Picture, NewPage, EndDoc, Report
        };
        Kind kind = Kind::Text;
        QString text;         // Text, FontName
        double value = 0;     // FontSize, FontBold, paper settings, CurrentX/CurrentY
        QPointF position;     // Text: top-left corner of the text
        QString fontName;     // Text: the font in effect
        double fontSize = 0;
        bool fontBold = false;
        QRectF rect;          // Picture
        QSize pictureSize;    // Picture
        LaidOutReport report; // Report
        int fromPage = 1;     // Report
        int toPage = 0;       // Report
    };

    explicit RecordingPrinter(QList<PrinterInfo> printers = {{QStringLiteral("Impressora de Teste"),
                                                              QStringLiteral("Driver de Teste")}});
    ~RecordingPrinter() override;

    QList<PrinterInfo> printers() const override { return m_printers; }
    PrinterInfo current() const override { return m_current; }
    bool selectPrinter(const QString& deviceName) override;
    void setPrinters(QList<PrinterInfo> printers);

    void setFontName(const QString& name) override;
    void setFontSize(double points) override;
    void setFontBold(bool bold) override;
    void setPaperSize(int code) override;
    void setPaperWidth(double twips) override;
    void setPaperHeight(double twips) override;
    void setCurrentX(double twips) override;
    void setCurrentY(double twips) override;

    bool printReport(const LaidOutReport& report, int fromPage = 1, int toPage = 0) override;

    const QList<Entry>& entries() const { return m_entries; }
    QList<Entry> entries(Entry::Kind kind) const;
    // The printed texts in order.
    QStringList texts() const;
    int count(Entry::Kind kind) const;
    void clear() { m_entries.clear(); }

    // Makes the next end of document fail with this error (empty: succeed).
    void failNextDocument(const QString& error) { m_failure = error; }
    // The next report is not printed and no error is told, as when the user
    // cancels the PDF printer's choice of a file.
    void cancelNextReport() { m_cancelar = true; }

protected:
    void drawText(double x, double y, const QString& text, const QFont& font) override;
    void drawPicture(const QImage& picture, const QRectF& rect) override;
    void startNewPage() override;
    bool finishDocument() override;

private:
    void record(Entry::Kind kind, double value = 0, const QString& text = QString());

    QList<PrinterInfo> m_printers;
    PrinterInfo m_current;
    QList<Entry> m_entries;
    QString m_failure;
    bool m_cancelar = false;
};

} // namespace tarvelune
