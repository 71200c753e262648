/*
 * Keeps the current status text in a file-level string and forwards each change to the installed
 * StatusLine, if any. Installing a line replays the kept text to it, so a line installed late
 * starts with the latest text.
 */
#include "common/messages/StatusMessage.h"

#include "common/messages/ErrorReport.h"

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
    // The trailing blank is added even to an empty text, so "" is kept and shown as " ".
    g_text = text + u' ';
    if (g_line)
        g_line->showText(g_text);
}

bool gfExibirMensagemRodape(const QString& text)
{
    return executarProtegido(QStringLiteral("gfExibirMensagemRodape"), QString::fromLatin1(kModuloPadrao), nullptr,
                             [&text] {
                                 gfExibirMensagemStatus(text);
                                 return true;
                             });
}

} // namespace tarvelune
