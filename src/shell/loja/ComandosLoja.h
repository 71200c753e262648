#pragma once
#include <QStringList>

namespace tarvelune {

// True when the command line asks for the store's files (--exportar-loja)
// or the import of an order file (--importar-pedido).
bool pedeExportarLoja(const QStringList& arguments);
bool pedeImportarPedido(const QStringList& arguments);

// tarvelune --exportar-loja FOLDER [--unidade ID] [--config FILE]
// Writes the item files and the day's stock file of the unit's web items
// into FOLDER. One line of outcome; exit 0 when written. Needs a
// QCoreApplication.
int executarExportarLoja(const QStringList& arguments);

// tarvelune --importar-pedido FILE --natureza CFOP --vendedor CPF/CNPJ
//           --tipo-pagamento ID [--centro-custo ID] [--unidade ID] [--config FILE]
// Imports one order file as a sale of the unit. Exit 0 when recorded; 1 with
// the error file written beside the order file (or the reason on standard
// error); 2 for a command line refused.
int executarImportarPedido(const QStringList& arguments);

} // namespace tarvelune
