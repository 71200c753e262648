#pragma once
#include <QStringList>

namespace tarvelune {

// True when the command line asks for the NF-e of a sale (--emitir-nfe).
bool pedeEmitirNFe(const QStringList& arguments);

// tarvelune --emitir-nfe TRANSACAO [--saida FILE] [--unidade ID] [--config FILE]
// Numbers, signs, validates and stores the NF-e of a saved sale of the unit
// as the emission window does, and writes its signed XML to FILE (standard
// output without it). The certificate's password is the one kept beside its
// file. Exit 0 when made; 1 with the reason in Portuguese on standard error;
// 2 for a command line refused. Needs a QCoreApplication.
int executarEmitirNFe(const QStringList& arguments);

} // namespace tarvelune
