#pragma once
#include "common/session/ContextoOperacao.h"
#include "reports/comum/LinhasTrabalho.h"

#include <QDate>

namespace tarvelune::relatorios {

// "Relatório de Ranking de Itens de Estoque": the stock items moved in a
// period, by the value or the quantity of their lines.
enum class TipoRanking { Valor, Quantidade };

struct FiltroRanking {
    TipoRanking tipo = TipoRanking::Valor;
    QDate inicial; // both inclusive
    QDate final;
};

// One row per item (Codigo, Descricao, QuantidadeTotal, ValorTotal), the
// largest first by the filter's key; ties by the other key, then by
// description and code. A line counts once for its transaction when the
// transaction has an entry (Lancamento) of the context's unit issued in the
// period, or, having no entry at all (a free payment condition), when it is
// a transaction of the unit dated in the period. Lines of both directions
// count. The value of a line is its quantity times its unit price to the
// cent, as the sale shows it; an item's totals are the exact sums of its
// lines. The filter line is "Filtro: Período entre: <initial> e <final>".
// Nothing is written.
Geracao gerarRanking(const ContextoOperacao& contexto, const FiltroRanking& filtro, const Progresso& progresso = {});

} // namespace tarvelune::relatorios
