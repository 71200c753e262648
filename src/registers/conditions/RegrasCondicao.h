#pragma once
#include "common/outcome/Lido.h"
#include "common/outcome/Resultado.h"
#include "common/session/ContextoOperacao.h"
#include "registers/conditions/CondicaoPagamento.h"

#include <optional>

namespace tarvelune {
class Database;
}

namespace tarvelune::condicoes {

// Messages of the condition rules, shown as they stand.
inline constexpr const char* kDinheiroUnico =
    "A Condição Dinheiro só pode ser cadastrada um única vez no banco de dados central.";
inline constexpr const char* kEntradaZero = "Com Entrada (%) deve ser maior do que Zero.";
// The most installments a condition may split a sale into.
inline constexpr int kMaximoParcelas = 999;

// The rules of the payment conditions, without a window. The field of a
// refusal is the column it concerns (Descricao, PercentualEntrada,
// QuantidadeParcelas, Periodo, DiasPrimeiraParcela, TaxaJuros, Conta).
class RegrasCondicao {
public:
    // The checks of the values alone, without the database.
    static Resultado verificarValores(const CondicaoPagamento& condicao);
    // The checks of a save, duplicates included.
    static Resultado verificar(const CondicaoPagamento& condicao, const ContextoOperacao& contexto);
    // The uniqueness checks alone, on a given connection (inside a write).
    static Resultado verificarUnicos(Database& banco, const CondicaoPagamento& condicao);
    // Checks and writes the condition with its settlement account in one
    // statement. The outcome's id is the condition's.
    static Resultado gravar(const CondicaoPagamento& condicao, const ContextoOperacao& contexto);
    static Resultado excluir(qint64 id, const ContextoOperacao& contexto);
    static std::optional<CondicaoPagamento> carregar(Database& banco, qint64 id);
    // The same; a failed read is a failure, never "none".
    static Lido<std::optional<CondicaoPagamento>> ler(Database& banco, qint64 id);
    // Condition 1 (and the free conditions below it) cannot be changed.
    static bool somenteLeitura(qint64 id) { return id != 0 && id <= kCondicaoLivre; }
};

} // namespace tarvelune::condicoes
