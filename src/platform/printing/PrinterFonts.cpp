/*
 * Resolves the font names that layouts use to installed families through a fixed substitution
 * table, builds fonts measured in twips, and lists the names a printer can offer. That list
 * includes each substituted name whose replacement family is installed.
 */
#include "platform/printing/PrinterFonts.h"

#include <QFontDatabase>
#include <QFontMetricsF>

#include <algorithm>

namespace tarvelune {

namespace {

struct Substitute {
    const char* name;
    const char* family;
};

const Substitute kSubstitutes[] = {
    {"Arial Narrow", "Liberation Sans Narrow"},
    {"Arial", "Liberation Sans"},
    {"MS Sans Serif", "Liberation Sans"},
    {"Courier New", "Liberation Mono"},
    {"Times New Roman", "Liberation Serif"},
};

} // namespace

QString printableFamily(const QString& name)
{
    const QString trimmed = name.trimmed();
    for (const auto& s : kSubstitutes) {
        // The whole name must match, ignoring case, so "arial narrow" is replaced but "Arial
        // Black" passes through trimmed.
        if (trimmed.compare(QLatin1String(s.name), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(s.family);
    }
    return trimmed;
}

QFont twipsFont(const QString& name, double points, bool bold, bool italic, bool underline)
{
    QFont font(printableFamily(name));
    // At 20 twips per point, 10 pt gives a pixel size of 200; anything under 0.025 pt would round
    // to 0, so it is held at 1.
    font.setPixelSize(std::max(1, qRound(points * 20.0)));
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    // Positions on forms must not move with hinting at small sizes.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferOutline);
    return font;
}

double lineHeightTwips(const QFont& font)
{
    // Because the pixel size is in twips, the metrics come back in twips as well.
    return QFontMetricsF(font).lineSpacing();
}

double textWidthTwips(const QFont& font, const QString& text)
{
    return QFontMetricsF(font).horizontalAdvance(text);
}

QStringList printerFontNames()
{
    QStringList names = QFontDatabase::families();
    for (const auto& s : kSubstitutes) {
        const QString family = QString::fromLatin1(s.family);
        if (names.contains(family, Qt::CaseInsensitive))
            names << QString::fromLatin1(s.name);
    }
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    // unique drops only neighbours, which the case-insensitive sort has just placed together, so
    // case variants of one name collapse to the first.
    names.erase(std::unique(names.begin(), names.end(),
                            [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }),
                names.end());
    return names;
}

} // namespace tarvelune
