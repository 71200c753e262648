#pragma once
#include <QString>

namespace tarvelune {

// Where the status-bar texts go: the first panel of the main window once it
// exists; before that (and in tests) the text is only kept.
class StatusLine {
public:
    virtual ~StatusLine() = default;
    virtual void showText(const QString& text) = 0;
};

// Installs the status line (not owned); nullptr detaches it.
void installStatusLine(StatusLine* line);
// The text the status bar shows now (also when no status line is installed).
QString currentStatusText();

// Panel 1 shows the text followed by one blank; an empty text leaves one blank.
void gfExibirMensagemStatus(const QString& text);

// The same inside its own error trap: true when shown; false when showing
// failed, after the unexpected-error box.
bool gfExibirMensagemRodape(const QString& text);

} // namespace tarvelune
