#pragma once
#include "common/money/Dinheiro.h"
#include "common/sql/Statements.h"

#include <QDate>
#include <QList>

#include <optional>

namespace tarvelune::cadastros {

// The exchange rates of a currency: the value of one unit in reais on a date.
struct IndiceMonetario {
    qint64 id = 0;
    QDate data;
    Dinheiro valor;
};

// The currency's rates, the latest first.
QList<IndiceMonetario> indicesDaMoeda(qint64 moeda);
std::optional<IndiceMonetario> lerIndice(qint64 id);

// Whether another rate of the currency has that date (the rate `id` itself is
// left out). No value when the query failed.
std::optional<bool> indiceDuplicado(qint64 moeda, const QDate& data, qint64 id);

// Inserts a rate with a fresh key (id 0) or updates the date and value of rate
// `id`.
InsercaoResultado gravarIndice(qint64 id, qint64 moeda, const QDate& data, Dinheiro valor, qint64 unidade,
                               int permissao);
int excluirIndice(qint64 id, int permissao);

} // namespace tarvelune::cadastros
