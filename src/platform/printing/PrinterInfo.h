#pragma once
#include <QString>

namespace tarvelune {

// One installed printer as the printer list shows it.
struct PrinterInfo {
    QString deviceName;
    QString driverName;

    bool operator==(const PrinterInfo&) const = default;
};

} // namespace tarvelune
