/*
 * Prints the printer test page one line per print call and returns endDoc's result, so the reason
 * for a failure is read from lastError.
 */
#include "platform/printing/TestPage.h"

#include "platform/printing/Printer.h"

namespace tarvelune {

bool printTestPage(Printer& printer)
{
    printer.setFontName(QStringLiteral("Courier New"));
    printer.setFontSize(10);
    printer.print(QStringLiteral("TESTE DE IMPRESSÃO"));
    printer.print(QString(50, QLatin1Char('-')));
    printer.print(QStringLiteral("Nome da Impressora: ") + printer.deviceName());
    printer.print(QStringLiteral("Driver da Impressora: ") + printer.driverName());
    return printer.endDoc();
}

} // namespace tarvelune
