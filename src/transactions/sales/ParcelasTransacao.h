#pragma once
#include "common/outcome/Resultado.h"
#include "registers/conditions/CondicaoPagamento.h"
#include "transactions/sales/Transacao.h"

#include <QString>

#include <optional>

namespace tarvelune::transacoes {

// What the installments of a transaction are made from besides the
// transaction itself.
struct OrigemParcelas {
    // The transaction's payment condition; none when it is missing.
    std::optional<condicoes::CondicaoPagamento> condicao;
    qint64 planoConta = 0;            // of the transaction's nature
    QString descricaoNatureza;        // the nature's name, for the message of a nature without a plan
    QString nomeCliente;
    QString descricaoTipoLancamento;  // of the header's payment type, for the settlements
    QDate dataInclusao;               // the working date
    qint64 usuario = 0;
};

// The free condition (identifier 1 or below), or none at all: the user types
// the installments, nothing is generated.
bool condicaoLivre(const CabecalhoTransacao& cabecalho);

// The installments generated from the total and the payment condition
// (registers/conditions: down payment, interest, equal parts that add up):
// numbered 1, 2, ... in due-date order, the first due the condition's days
// after the transaction date and each next one a period later. An incoming
// transaction or the free condition keeps its installments as they are; a
// total of 0, a missing condition or one without installments leaves none.
// A regenerated set equal to the stored one keeps the stored rows (their
// identifiers and what was tied to them). A condition with a down payment in
// percent and one installment cannot split the rest: refused, nothing changed.
Resultado gerarParcelas(Transacao& transacao, const OrigemParcelas& origem);

// The settlements of a condition that carries a cash or bank account: each
// installment settled (situation 6) by exactly one settlement of its value
// on its due date. A settlement equal to the one required is kept.
void baixarParcelas(Transacao& transacao, const OrigemParcelas& origem);
bool baixaAutomatica(const OrigemParcelas& origem);

// An installment typed on the payments page (free condition or incoming
// transaction only). A new one is numbered after the highest number there
// (not after the count: numbers of deleted ones are not reused); two
// installments of one transaction never fall due on the same day
// ("Registro já existe no banco de dados central.", on txtDataVencimento).
// The installment's number picks the one it replaces (0: a new one).
Resultado gravarParcelaDigitada(Transacao& transacao, Parcela parcela, const OrigemParcelas& origem);
Resultado excluirParcelaDigitada(Transacao& transacao, int numero);

// The number the next typed installment takes.
int proximoNumeroParcela(const QList<Parcela>& parcelas);

// Told when a typed installment is added while the transaction's nature has
// no account plan (the installment is written with none).
QString mensagemNaturezaSemPlano(const QString& descricaoNatureza);

// The messages of the installment rules.
inline constexpr const char* kEntradaSemParcelas =
    "A condição de pagamento tem entrada e uma única parcela: o restante da transação não pode ser parcelado.";
inline constexpr const char* kParcelasDaCondicao =
    "As parcelas desta transação são geradas pela condição de pagamento.";

} // namespace tarvelune::transacoes
