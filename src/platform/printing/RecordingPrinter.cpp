/*
 * Test double for Printer that records each font, paper and position setting, each drawn text and
 * picture, each new page, each end of document and each report as an Entry, in call order. Each
 * setter passes its value on to Printer first, so drawText can stamp a text with the font the base
 * reports as in effect. The constructor installs the object and the destructor installs null.
 * failNextDocument and cancelNextReport arm one-shot outcomes that the next finishDocument or
 * printReport consumes.
 */
#include "platform/printing/RecordingPrinter.h"

namespace tarvelune {

using Kind = RecordingPrinter::Entry::Kind;

RecordingPrinter::RecordingPrinter(QList<PrinterInfo> printers)
{
    setPrinters(std::move(printers));
    installPrinter(this);
}

RecordingPrinter::~RecordingPrinter()
{
    installPrinter(nullptr);
}

void RecordingPrinter::setPrinters(QList<PrinterInfo> printers)
{
    m_printers = std::move(printers);
    // An empty list leaves a default-constructed PrinterInfo as the current printer.
    m_current = m_printers.isEmpty() ? PrinterInfo{} : m_printers.first();
}

bool RecordingPrinter::selectPrinter(const QString& deviceName)
{
    // The first printer whose device name matches exactly wins; an unknown name leaves the current
    // printer unchanged and returns false.
    for (const PrinterInfo& info : m_printers) {
        if (info.deviceName == deviceName) {
            m_current = info;
            return true;
        }
    }
    return false;
}

void RecordingPrinter::record(Kind kind, double value, const QString& text)
{
    Entry entry;
    entry.kind = kind;
    entry.value = value;
    entry.text = text;
    m_entries.append(entry);
}

void RecordingPrinter::setFontName(const QString& name)
{
    // The base is updated before recording so that fontName(), fontSize() and fontBold() already
    // reflect the change when a later text is recorded.
    Printer::setFontName(name);
    record(Kind::FontName, 0, name);
}

void RecordingPrinter::setFontSize(double points)
{
    Printer::setFontSize(points);
    record(Kind::FontSize, points);
}

void RecordingPrinter::setFontBold(bool bold)
{
    Printer::setFontBold(bold);
    // Bold is stored in value as 1 or 0.
    record(Kind::FontBold, bold ? 1 : 0);
}

void RecordingPrinter::setPaperSize(int code)
{
    Printer::setPaperSize(code);
    record(Kind::PaperSize, code);
}

void RecordingPrinter::setPaperWidth(double twips)
{
    Printer::setPaperWidth(twips);
    record(Kind::PaperWidth, twips);
}

void RecordingPrinter::setPaperHeight(double twips)
{
    Printer::setPaperHeight(twips);
    record(Kind::PaperHeight, twips);
}

void RecordingPrinter::setCurrentX(double twips)
{
    Printer::setCurrentX(twips);
    record(Kind::CurrentX, twips);
}

void RecordingPrinter::setCurrentY(double twips)
{
    Printer::setCurrentY(twips);
    record(Kind::CurrentY, twips);
}

void RecordingPrinter::drawText(double x, double y, const QString& text, const QFont&)
{
    Entry entry;
    entry.kind = Kind::Text;
    entry.text = text;
    entry.position = QPointF(x, y);
    // The font fields come from the base's state, not from the QFont argument, which is ignored.
    entry.fontName = fontName();
    entry.fontSize = fontSize();
    entry.fontBold = fontBold();
    m_entries.append(entry);
}

void RecordingPrinter::drawPicture(const QImage& picture, const QRectF& rect)
{
    Entry entry;
    entry.kind = Kind::Picture;
    entry.rect = rect;
    entry.pictureSize = picture.size();
    m_entries.append(entry);
}

void RecordingPrinter::startNewPage()
{
    record(Kind::NewPage);
}

bool RecordingPrinter::finishDocument()
{
    record(Kind::EndDoc);
    // std::exchange takes the armed failure and resets it, so only this one document fails; with
    // no failure armed, lastError is cleared and the call returns true.
    setLastError(std::exchange(m_failure, QString()));
    return lastError().isEmpty();
}

bool RecordingPrinter::printReport(const LaidOutReport& report, int fromPage, int toPage)
{
    Entry entry;
    entry.kind = Kind::Report;
    entry.report = report;
    entry.fromPage = fromPage;
    entry.toPage = toPage;
    entry.text = report.title;
    m_entries.append(entry);
    setLastError(std::exchange(m_failure, QString()));
    // A cancel returns false even when no error was armed, leaving lastError empty. The failure is
    // consumed before the cancel is checked, so if both are armed the call returns false with that
    // error.
    if (std::exchange(m_cancelar, false))
        return false;
    return lastError().isEmpty();
}

QList<RecordingPrinter::Entry> RecordingPrinter::entries(Kind kind) const
{
    QList<Entry> result;
    for (const Entry& entry : m_entries) {
        if (entry.kind == kind)
            result.append(entry);
    }
    return result;
}

QStringList RecordingPrinter::texts() const
{
    QStringList result;
    for (const Entry& entry : m_entries) {
        if (entry.kind == Kind::Text)
            result << entry.text;
    }
    return result;
}

int RecordingPrinter::count(Kind kind) const
{
    // Counts by building the filtered copy.
    return int(entries(kind).size());
}

} // namespace tarvelune
