#pragma once
#include "common/money/Dinheiro.h"
#include "common/outcome/Lido.h"

#include <QDate>
#include <QHash>
#include <QtGlobal>

namespace tarvelune {
class Database;
}

namespace tarvelune::cadastros {

// The current stock of an item in an operational unit and the movements it is
// made of: the balance of the last closed month plus what came in, went out,
// was produced, consumed by production and adjusted since. The reserved
// quantity (orders, all units) is given negated and only taken off the
// balance when the caller asks. Every part is read with the five decimals a
// quantity may carry and the balance is their exact sum.
struct SaldoEstoque {
    static constexpr int casas = Quantidade::maxCasas;
    Quantidade fechado = Quantidade::de(0, casas);
    Quantidade entradas = Quantidade::de(0, casas);
    Quantidade saidas = Quantidade::de(0, casas);
    Quantidade produzidos = Quantidade::de(0, casas);
    Quantidade consumidos = Quantidade::de(0, casas);
    Quantidade acertados = Quantidade::de(0, casas);
    Quantidade reservado = Quantidade::de(0, casas); // zero or negative
    Quantidade saldo = Quantidade::de(0, casas);
};

struct OpcoesSaldo {
    // A production run whose consumption is left out (0 for none): the run
    // being edited counts its own components once.
    qint64 producaoExcluida = 0;
    bool subtrairReservado = false;
};

// The last closed month of the unit; invalid when none was closed yet.
Lido<QDate> ultimoMesFechado(Database& banco, qint64 unidade);

// A query that fails gives a failure, never a zero balance.
Lido<SaldoEstoque> gfSaldoEstoque(Database& banco, qint64 produto, qint64 unidade, const OpcoesSaldo& opcoes = {});

// The balance of every item of a sub-group at once (one query per kind of
// movement, grouped by item), as the single-item balance would give each.
// Items without any movement are included with zero.
Lido<QHash<qint64, SaldoEstoque>> saldosDoSubGrupo(Database& banco, qint64 subGrupo, qint64 unidade,
                                                   bool subtrairReservado = false);

// How the balance compares with the item's minimum and maximum. The maximum
// test comes second and wins, so a maximum of 0 marks every positive balance.
enum class SituacaoSaldo { Normal, AbaixoDoMinimo, AcimaDoMaximo };
SituacaoSaldo situacaoSaldo(const Quantidade& saldo, const Quantidade& minimo, const Quantidade& maximo);

// The highest unit value paid for the item on the day of its latest purchase
// entry in the unit, rounded to the cent; zero without any.
Lido<Dinheiro> mfPegarUltimoCustoCompra(Database& banco, qint64 produto, qint64 unidade);

} // namespace tarvelune::cadastros
