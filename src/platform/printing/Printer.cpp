/*
 * Keeps the font, paper and position state that every printer object shares, and turns print calls
 * into drawText, drawPicture, startNewPage and finishDocument on the implementation. Paper is held
 * as a code plus optional twip measures and is resolved to a size on each read, falling back to
 * A4. printer() returns the installed printer when there is one, and otherwise a QtPrinter built
 * on first use.
 */
#include "platform/printing/Printer.h"

#include "platform/printing/PaperSizes.h"
#include "platform/printing/PrinterFonts.h"
#include "platform/printing/QtPrinter.h"

namespace tarvelune {

namespace {

// Not owned; the installed printer's destructor clears it, so printer() never hands out a
// destroyed object.
Printer* g_installed = nullptr;

QSizeF paperTwips(int code, double width, double height)
{
    QPageSize size = pageSizeForCode(code, width, height);
    // An unknown code or an incomplete user-defined size measures as A4.
    if (!size.isValid())
        size = QPageSize(QPageSize::A4);
    return sizeInTwips(size);
}

} // namespace

Printer::Printer() : m_fontName(QStringLiteral("Arial")) {}

Printer::~Printer()
{
    if (g_installed == this)
        g_installed = nullptr;
}

QStringList Printer::fonts() const
{
    return printerFontNames();
}

void Printer::setFontName(const QString& name)
{
    m_fontName = name;
}

void Printer::setFontSize(double points)
{
    m_fontSize = points;
}

void Printer::setFontBold(bool bold)
{
    m_fontBold = bold;
}

void Printer::setPaperSize(int code)
{
    m_paperSize = code;
}

// Setting a measure makes the paper user-defined, keeping the other measure.
void Printer::setPaperWidth(double twips)
{
    if (m_paperSize != paper::UserDefined) {
        // This is read before the code changes, so it is the old paper's height: from A4 that is
        // about 16838 twips.
        m_paperHeight = pageHeight();
        m_paperSize = paper::UserDefined;
    }
    m_paperWidth = twips;
}

void Printer::setPaperHeight(double twips)
{
    if (m_paperSize != paper::UserDefined) {
        m_paperWidth = pageWidth();
        m_paperSize = paper::UserDefined;
    }
    m_paperHeight = twips;
}

double Printer::pageWidth() const
{
    return paperTwips(m_paperSize, m_paperWidth, m_paperHeight).width();
}

double Printer::pageHeight() const
{
    return paperTwips(m_paperSize, m_paperWidth, m_paperHeight).height();
}

void Printer::setCurrentX(double twips)
{
    m_currentX = twips;
}

void Printer::setCurrentY(double twips)
{
    m_currentY = twips;
}

double Printer::textHeight(const QString&) const
{
    return lineHeightTwips(currentFont());
}

double Printer::textWidth(const QString& text) const
{
    return textWidthTwips(currentFont(), text);
}

void Printer::print(const QString& text)
{
    // After drawing, the position moves down one line height, whatever the text, and returns to
    // the left edge.
    drawText(m_currentX, m_currentY, text, currentFont());
    m_currentX = 0;
    m_currentY += textHeight(text);
}

void Printer::paintPicture(const QImage& picture, double x, double y, double width, double height)
{
    if (picture.isNull())
        return;
    // A picture without its own resolution is taken at 96 dots per inch.
    const double dpmX = picture.dotsPerMeterX() > 0 ? picture.dotsPerMeterX() : 96 / 0.0254;
    const double dpmY = picture.dotsPerMeterY() > 0 ? picture.dotsPerMeterY() : 96 / 0.0254;
    // Example at the default resolution: a picture 192 pixels wide is 192 / 96 = 2 inches, so 2880
    // twips.
    if (width <= 0)
        width = picture.width() / dpmX / 0.0254 * kTwipsPerInch;
    if (height <= 0)
        height = picture.height() / dpmY / 0.0254 * kTwipsPerInch;
    drawPicture(picture, QRectF(x, y, width, height));
}

void Printer::newPage()
{
    startNewPage();
    m_currentX = 0;
    m_currentY = 0;
}

bool Printer::endDoc()
{
    // The position and the document name are reset whether or not the document went out.
    const bool done = finishDocument();
    m_currentX = 0;
    m_currentY = 0;
    m_documentName.clear();
    return done;
}

QFont Printer::currentFont() const
{
    return twipsFont(m_fontName, m_fontSize, m_fontBold);
}

Printer& printer()
{
    if (g_installed)
        return *g_installed;
    // Deleted with the application, while the printing plugins still exist.
    static QtPrinter* system = nullptr;
    if (!system) {
        system = new QtPrinter;
        qAddPostRoutine([] {
            delete system;
            system = nullptr;
        });
    }
    return *system;
}

void installPrinter(Printer* printer)
{
    g_installed = printer;
}

} // namespace tarvelune
