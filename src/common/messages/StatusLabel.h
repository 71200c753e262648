#pragma once
#include "common/messages/StatusMessage.h"

#include <QPointer>

class QLabel;

namespace tarvelune {

// The status line on a label: the first panel of the main window's status
// bar. Once the label is gone the texts are only kept.
class StatusLabel final : public StatusLine {
public:
    explicit StatusLabel(QLabel* panel);
    void showText(const QString& text) override;

private:
    QPointer<QLabel> m_panel;
};

} // namespace tarvelune
