#pragma once
#include <QIcon>
#include <QString>

namespace tarvelune {

// The icons of the printer list: "Default" for the current printer, "Printer"
// for the others.
QIcon printerIcon(const QString& key);

} // namespace tarvelune
