#pragma once
#include <QPageSize>
#include <QSizeF>

namespace tarvelune {

// Paper size codes of the printer object.
namespace paper {
constexpr int Letter = 1;
constexpr int Legal = 5;
constexpr int Executive = 7;
constexpr int A3 = 8;
constexpr int A4 = 9;
constexpr int A5 = 11;
constexpr int UserDefined = 256;
} // namespace paper

constexpr double kTwipsPerInch = 1440.0;
constexpr double kTwipsPerMillimetre = 1440.0 / 25.4;

// The page size of a code; a user-defined size takes width and height in
// twips. An unknown code, or a user-defined size without both measures, gives
// an invalid page size.
QPageSize pageSizeForCode(int code, double widthTwips = 0, double heightTwips = 0);

// Width and height in twips, portrait.
QSizeF sizeInTwips(const QPageSize& size);

} // namespace tarvelune
