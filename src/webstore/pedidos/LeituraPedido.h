#pragma once
#include "common/outcome/Lido.h"
#include "webstore/pedidos/PedidoLoja.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace tarvelune::loja {

// The item of a code in the unit (0: none); a failed read is a failure.
using BuscaItem = std::function<Lido<qint64>(const QString& codigo)>;

// What reading an order file gave: the order, the messages of the checks
// that failed (in the order the checks run, each "<what> inválido - <value>"),
// or the failure of a look-up, which is no fault of the file.
struct LeituraPedido {
    PedidoLoja pedido;
    QStringList erros;
    QString falha;
    bool ok() const { return erros.isEmpty() && falha.isEmpty(); }
};

// Reads and checks an order file's bytes (Windows code page 1252; a file
// that is valid UTF-8 is read as such). Any bytes are safe: the reader
// never fails on what the file holds, it lists it. The labels of the header
// lines are checked first, so that a missing or extra line is told instead
// of shifting every value after it; then the values in the order of the
// store's checks, then each item line.
LeituraPedido lerPedido(const QByteArray& conteudo, const BuscaItem& buscarItem);

// The longest order file read, in bytes: a larger one is refused unread.
inline constexpr qint64 kTamanhoMaximoPedido = 1024 * 1024;

// The labels of the header lines 1 to 30, as the store writes them.
const QStringList& rotulosPedido();

} // namespace tarvelune::loja
