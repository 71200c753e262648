#include "common/messages/StatusMessage.h"

namespace tarvelune {

namespace {
StatusLine* g_line = nullptr;
QString g_text = QStringLiteral(" ");
} // namespace

void installStatusLine(StatusLine* line)
{
    g_line = line;
    if (g_line)
        g_line->showText(g_text);
}

QString currentStatusText()
{
    return g_text;
}

void gfExibirMensagemStatus(const QString& text)
{
    g_text = text + u' ';
    if (g_line)
        g_line->showText(g_text);
}

} // namespace tarvelune
