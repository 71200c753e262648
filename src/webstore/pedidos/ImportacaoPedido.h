#pragma once
#include "common/outcome/Lido.h"
#include "common/outcome/Resultado.h"
#include "common/session/ContextoOperacao.h"
#include "webstore/pedidos/PedidoLoja.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tarvelune {
class Database;
}

namespace tarvelune::loja {

// What the import window (or the command) chose for the sales it records.
struct OpcoesImportacao {
    qint64 natureza = 0;       // a nature of exits
    qint64 vendedor = 0;       // a party of class 2
    qint64 centroCusto = 0;
    qint64 tipoLancamento = 0; // the payment type
};

// The choices checked in the window's order: nature, salesman, cost centre,
// payment type. The field of a refusal is its control.
Resultado verificarOpcoes(const OpcoesImportacao& opcoes);

// How an import ended: the outcome, and when anything failed the messages
// written to the error file and its path.
struct ImportacaoFeita {
    Resultado resultado = Resultado::sucesso();
    QStringList erros;
    QString arquivoErros;
    qint64 transacao = 0;
};

// The error file of an order file: "Erros_" + its name, in its folder.
QString caminhoErros(const QString& arquivo);

// The bytes of an order file: a regular file no larger than the reader takes.
Lido<QByteArray> lerArquivoPedido(const QString& arquivo);

// Records a checked order as a sale of the context's unit, as one document:
// the order code not imported before (held while the document runs, so two
// workstations never record it twice), the state, city and district found
// as the registers find them or created, the client found by its document
// (an operational unit or a party that is not a client is refused) or
// created with its addresses, and the sale with its item lines priced and
// taxed by the transaction engine. Anything refused leaves nothing written.
Resultado gravarPedido(const ContextoOperacao& contexto, const PedidoLoja& pedido, const OpcoesImportacao& opcoes);

// Reads, checks and records one order file. When anything fails, the error
// file lists why (one message a line) and nothing is written to the
// database; on success an old error file of the same order file is removed.
ImportacaoFeita importarPedido(const ContextoOperacao& contexto, const QString& arquivo,
                               const OpcoesImportacao& opcoes);

// "Pedido <code> já foi importado."
QString mensagemPedidoRepetido(const QString& codigo);

} // namespace tarvelune::loja
