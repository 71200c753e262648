#pragma once
#include "common/money/Dinheiro.h"

#include <QString>
#include <QtGlobal>

namespace tarvelune::condicoes {

// The payment type "Dinheiro" (cash), of which there is one condition at most.
inline constexpr qint64 kTipoDinheiro = 5;
// Condition 1 is the free condition kept by the system: read only.
inline constexpr qint64 kCondicaoLivre = 1;

enum class Entrada { Sem = 0, Percentual = 1, NoValorDasParcelas = 2 };
enum class Juros { Sem = 0, Simples = 1, Compostos = 2 };
enum class ContaBaixa { Nenhuma, Caixa, Corrente };

// A payment condition: how a sale's total is split into installments.
struct CondicaoPagamento {
    qint64 id = 0;                     // 0: a new condition
    qint64 tipoLancamentoId = 0;
    QString descricao;
    Entrada entrada = Entrada::Sem;
    Quantidade percentualEntrada;      // 2 decimals; with Entrada::Percentual
    int quantidadeParcelas = 0;
    int periodo = 0;                   // days between installments
    int diasPrimeiraParcela = 0;
    Juros juros = Juros::Sem;
    Quantidade taxaJuros;              // percent per month, 2 decimals
    ContaBaixa conta = ContaBaixa::Nenhuma;
    qint64 contaId = 0;                // ContaCaixaID or ContaMovimentoID
};

} // namespace tarvelune::condicoes
