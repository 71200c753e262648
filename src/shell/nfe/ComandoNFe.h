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

// True when the command line asks for the XML files of a period (--exportar-nfe).
bool pedeExportarNFe(const QStringList& arguments);

// tarvelune --exportar-nfe FOLDER --de DATE --ate DATE [--unidade ID] [--config FILE]
// Writes the signed XML of the unit's NF-e of the period (dd/mm/aaaa or
// aaaa-mm-dd, both days included) into FOLDER, for a scheduler. Exit 0 when
// written (one line with the count); 1 with the reason; 2 for a command line
// refused.
int executarExportarNFe(const QStringList& arguments);

} // namespace tarvelune
