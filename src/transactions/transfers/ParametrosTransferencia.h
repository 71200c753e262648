#pragma once
#include <QMetaType>
#include <QtGlobal>

namespace tarvelune::transacoes {

// What the transfer window is opened with: the saved outgoing transaction
// and the unit (its client) it is copied into.
struct ParametrosTransferencia {
    qint64 origem = 0;
    qint64 destino = 0;
};

} // namespace tarvelune::transacoes

Q_DECLARE_METATYPE(tarvelune::transacoes::ParametrosTransferencia)
