#pragma once
#include <QString>

namespace tarvelune {

// The workstation identifier that keys per-workstation rows (NumeroHD): a
// stable 32-bit number of this machine, written as its absolute value in
// decimal digits.
QString workstationId();

// Makes the calling thread another workstation (empty text: this machine
// again). The environment variable TARVELUNE_NUMERO_HD does the same for a
// whole process.
void setWorkstationOverride(const QString& identifier);

// The identifier derived from a 32-bit number: its absolute value in decimal.
QString workstationIdFromNumber(qint32 number);

} // namespace tarvelune
