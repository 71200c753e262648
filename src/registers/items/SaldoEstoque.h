#pragma once
#include <QDate>
#include <QHash>
#include <QtGlobal>

namespace tarvelune::cadastros {

// The current stock of an item in an operational unit and the movements it is
// made of: the balance of the last closed month plus what came in, went out,
// was produced, consumed by production and adjusted since. The reserved
// quantity (orders, all units) is given negated and only taken off the
// balance when the caller asks.
struct SaldoEstoque {
    double fechado = 0;
    double entradas = 0;
    double saidas = 0;
    double produzidos = 0;
    double consumidos = 0;
    double acertados = 0;
    double reservado = 0; // zero or negative
    double saldo = 0;
};

struct OpcoesSaldo {
    // A production run whose consumption is left out (0 for none): the run
    // being edited counts its own components once.
    qint64 producaoExcluida = 0;
    bool subtrairReservado = false;
};

// The last closed month of the unit; invalid when none was closed yet.
QDate ultimoMesFechado(qint64 unidade);

SaldoEstoque gfSaldoEstoque(qint64 produto, qint64 unidade, const OpcoesSaldo& opcoes = {});

// The balance of every item of a sub-group at once (one query per kind of
// movement, grouped by item), as the single-item balance would give each.
// Items without any movement are included with zero.
QHash<qint64, SaldoEstoque> saldosDoSubGrupo(qint64 subGrupo, qint64 unidade, bool subtrairReservado = false);

// How the balance compares with the item's minimum and maximum. The maximum
// test comes second and wins, so a maximum of 0 marks every positive balance.
enum class SituacaoSaldo { Normal, AbaixoDoMinimo, AcimaDoMaximo };
SituacaoSaldo situacaoSaldo(double saldo, double minimo, double maximo);

// The highest unit value paid for the item on the day of its latest purchase
// entry in the unit, with two decimals; 0 without any.
double mfPegarUltimoCustoCompra(qint64 produto, qint64 unidade);

} // namespace tarvelune::cadastros
