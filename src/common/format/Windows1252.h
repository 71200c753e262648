#pragma once
#include <QByteArray>
#include <QString>

#include <optional>

namespace tarvelune {

// A text in the Windows ANSI code page (1252), the one of the files written
// for outside parties: Latin-1 plus the printer's marks of 0x80 to 0x9F
// (€, “ ”, – —, ...). A character the code page lacks becomes "?".
QByteArray paraWindows1252(const QString& texto);
// The text of bytes in that code page; the five bytes it leaves undefined
// become U+FFFD.
QString deWindows1252(const QByteArray& bytes);

// Whether the code page holds the character.
bool cabeEmWindows1252(char32_t c);

// The text with every character the code page lacks replaced by its closest
// letters (the letter without its mark: "ő" -> "o", "ǆ" -> "dž"), so that
// each character left is one byte of the code page. No value when a
// character has no such letters; `semEquivalente` then receives it.
std::optional<QString> aproximarWindows1252(const QString& texto, QString* semEquivalente = nullptr);

} // namespace tarvelune
