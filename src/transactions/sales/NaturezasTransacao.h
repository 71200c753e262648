#pragma once
#include "common/outcome/Lido.h"
#include "transactions/sales/Transacao.h"

#include <QString>

#include <optional>

namespace tarvelune {
class Database;
}

namespace tarvelune::transacoes {

// A nature of operation as a transaction uses it.
struct NaturezaTransacao {
    qint64 id = 0;
    QString codigo;
    QString descricao;
    qint64 planoConta = 0;
    bool influenciaEstoque = false;
    bool controleEstoqueTerceiro = false;
};

// The natures the window of a kind offers (Natureza.TipoNatureza): 3 for
// service renderings, 2 (exits) for the others.
int tipoNaturezaDe(TipoTransacao tipo);

// An outgoing nature found by its code for a kind: other exits find only the
// natures that leave stock alone, the other kinds only those that move it.
Lido<std::optional<NaturezaTransacao>> naturezaPorCodigo(Database& banco, const QString& codigo, TipoTransacao tipo);

Lido<std::optional<NaturezaTransacao>> lerNatureza(Database& banco, qint64 id);

} // namespace tarvelune::transacoes
