#pragma once
#include "platform/printing/PrinterInfo.h"
#include "platform/printing/report/ReportPage.h"

#include <QFont>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

namespace tarvelune {

// The printer object: the program places text on pages itself (notes on
// pre-printed forms, labels, lists, the test page). Positions are twips from
// the top-left corner of the paper; font sizes are points.
//
// Printing a text draws it with its top at (currentX, currentY) and moves to
// the next line: currentY grows by the text height and currentX returns to 0.
// Font, paper and position are state: they stay until changed. A new page and
// the end of the document bring the position back to (0, 0).
class Printer {
public:
    Printer();
    virtual ~Printer();
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    // Installed printers in the platform's order, and the current one.
    virtual QList<PrinterInfo> printers() const = 0;
    virtual PrinterInfo current() const = 0;
    // Makes the installed printer with this device name the current one.
    virtual bool selectPrinter(const QString& deviceName) = 0;
    QString deviceName() const { return current().deviceName; }
    QString driverName() const { return current().driverName; }

    // The fonts the printer offers, by name.
    virtual QStringList fonts() const;
    int fontCount() const { return int(fonts().size()); }

    virtual void setFontName(const QString& name);
    virtual void setFontSize(double points);
    virtual void setFontBold(bool bold);
    const QString& fontName() const { return m_fontName; }
    double fontSize() const { return m_fontSize; }
    bool fontBold() const { return m_fontBold; }

    // Paper size code (9 = A4, 256 = user-defined with width and height).
    virtual void setPaperSize(int code);
    virtual void setPaperWidth(double twips);
    virtual void setPaperHeight(double twips);
    int paperSize() const { return m_paperSize; }
    double pageWidth() const;
    double pageHeight() const;

    virtual void setCurrentX(double twips);
    virtual void setCurrentY(double twips);
    double currentX() const { return m_currentX; }
    double currentY() const { return m_currentY; }

    double textHeight(const QString& text = QString()) const;
    double textWidth(const QString& text) const;

    void print(const QString& text);
    // Draws a picture scaled into the rectangle; a width or height of 0 takes
    // the picture's own size.
    void paintPicture(const QImage& picture, double x, double y, double width = 0, double height = 0);
    void newPage();
    // Sends the document to the printer. False when it could not be printed
    // (see lastError()).
    bool endDoc();

    // Prints laid-out report pages (1-based range; 0 = to the end) as a
    // document of their own, straight to the current printer.
    virtual bool printReport(const LaidOutReport& report, int fromPage = 1, int toPage = 0) = 0;

    const QString& lastError() const { return m_lastError; }

    // The name of the document being drawn: its print job's, and the name
    // proposed for its file when it goes to a PDF. Forgotten when it ends.
    void setDocumentName(const QString& name) { m_documentName = name; }
    const QString& documentName() const { return m_documentName; }

protected:
    // What an implementation does with the drawing operations.
    virtual void drawText(double x, double y, const QString& text, const QFont& font) = 0;
    virtual void drawPicture(const QImage& picture, const QRectF& rect) = 0;
    virtual void startNewPage() = 0;
    virtual bool finishDocument() = 0;

    // The font in effect, sized in twips (see twipsFont).
    QFont currentFont() const;
    void setLastError(const QString& error) { m_lastError = error; }

private:
    QString m_fontName;
    double m_fontSize = 10;
    bool m_fontBold = false;
    int m_paperSize = 9;
    double m_paperWidth = 0;
    double m_paperHeight = 0;
    double m_currentX = 0;
    double m_currentY = 0;
    QString m_lastError;
    QString m_documentName;
};

// The current printer of the whole program: the system printers unless
// another was installed (tests install a RecordingPrinter).
Printer& printer();
// Installs a printer (not owned); nullptr goes back to the system printers.
void installPrinter(Printer* printer);

} // namespace tarvelune
