/*
 * Reads one line from standard input. The prompt goes to standard error, and only when stdin is a
 * terminal. For hidden input, the terminal's echo is turned off just for the read and the saved
 * settings are put back afterwards.
 */
#include "shell/cli/LeituraEntrada.h"

#include <QTextStream>

#include <cstdio>

#include <termios.h>
#include <unistd.h>

namespace tarvelune {

QString lerLinhaDaEntrada(const QString& pergunta, bool oculta)
{
    const bool terminal = isatty(STDIN_FILENO) == 1;
    QTextStream erro(stderr);
    termios antes{};
    // Echo is hidden only when the current settings could be saved, so there is always a state to
    // restore.
    const bool esconder = oculta && terminal && tcgetattr(STDIN_FILENO, &antes) == 0;
    if (terminal) {
        erro << pergunta << ": ";
        erro.flush();
    }
    if (esconder) {
        termios semEco = antes;
        semEco.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &semEco);
    }
    // One stream over stdin is shared by every call, so any text it buffered beyond the line read
    // stays for the next call.
    static QTextStream entrada(stdin);
    const QString linha = entrada.readLine();
    if (esconder) {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &antes);
        // The Enter key was not echoed, so a line end is written to move past the prompt.
        erro << "\n";
    }
    return linha;
}

} // namespace tarvelune
