#pragma once
#include <QFont>
#include <QString>
#include <QStringList>

namespace tarvelune {

// Fonts on printed pages. Layouts name the fonts of the forms they were made
// for ("Arial Narrow", "Courier New"); each is drawn with its metric-compatible
// Liberation font, so text lands where the pre-printed form expects it.

// The family actually used for a font name.
QString printableFamily(const QString& name);

// A font whose pixel size is in twips: drawn on a painter scaled to twips it
// has the given size in points (20 twips to the point).
QFont twipsFont(const QString& name, double points, bool bold, bool italic = false, bool underline = false);

// Height of one printed line in twips (the distance from one line to the next).
double lineHeightTwips(const QFont& font);
double textWidthTwips(const QFont& font, const QString& text);

// The font names a printer offers: the installed families plus the names of
// the form fonts whose stand-ins are installed, sorted, without repeats.
QStringList printerFontNames();

} // namespace tarvelune
