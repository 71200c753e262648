#pragma once
#include <QString>

namespace tarvelune {

// The font of a report control, as the page design names it.
struct ReportFont {
    QString name = QStringLiteral("Arial");
    double size = 8.25; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const ReportFont&) const = default;
};

} // namespace tarvelune
