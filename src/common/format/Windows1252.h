#pragma once
#include <QByteArray>
#include <QString>

namespace tarvelune {

// A text in the Windows ANSI code page (1252), the one of the files written
// for outside parties: Latin-1 plus the printer's marks of 0x80 to 0x9F
// (€, “ ”, – —, ...). A character the code page lacks becomes "?".
QByteArray paraWindows1252(const QString& texto);
// The text of bytes in that code page; the five bytes it leaves undefined
// become U+FFFD.
QString deWindows1252(const QByteArray& bytes);

} // namespace tarvelune
