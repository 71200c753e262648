#pragma once
#include "common/lookups/ListFill.h"
#include "common/outcome/Lido.h"
#include "common/session/ContextoOperacao.h"
#include "transactions/sales/Transacao.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

namespace tarvelune {
class Database;
}

namespace tarvelune::transacoes {

// The reads the transaction window's companions show.

// "Histórico de Transações": the transactions of one kind in the context's
// unit, newest first, of a period (either end may be open) and of one party
// by its part in them (1 the client, 2 the salesman, 6 the carrier; 0 any).
struct FiltroTransacoes {
    TipoTransacao tipo = TipoTransacao::Venda;
    QDate inicio;
    QDate fim;
    int classe = 0;
    qint64 pessoa = 0;
};
struct TransacaoListada {
    qint64 id = 0;
    QDate data;
    QString cliente;
    QString vendedor;
    QString numeroNota; // the hand-written note number
    QString condicao;
    Dinheiro total;
};
Lido<QList<TransacaoListada>> pesquisarTransacoes(const ContextoOperacao& contexto, const FiltroTransacoes& filtro);

// The newest record of a register the header's small buttons open (natures of
// one kind, clients, salesmen, payment conditions, price tables), so that the
// one the clerk registers there comes back into the sale; 0 when none.
enum class CadastroCabecalho { Natureza, Cliente, Vendedor, Condicao, TabelaPreco };
qint64 ultimoCadastro(Database& banco, CadastroCabecalho cadastro, int tipoNatureza = 0);
// A nature's code and a payment condition's payment type, for choosing them.
QString codigoNatureza(Database& banco, qint64 natureza);
qint64 tipoDaCondicao(Database& banco, qint64 condicao);

// "Histórico de Vendas": the items of the client's last `quantas`
// transactions but `exceto`, newest first.
struct ItemHistorico {
    qint64 transacao = 0;
    Dinheiro total;
    QDate data;
    QString descricao;
    Quantidade quantidade = Quantidade::de(0, 2);
    Quantidade valorUnitario = Quantidade::de(0, 2);
};
Lido<QList<ItemHistorico>> historicoDoCliente(Database& banco, qint64 cliente, qint64 exceto, int quantas);

// The volumes of the transport data made from the item lines: each item's
// quantity in packages (its quantity over the item's package quantity) and
// its gross and net weights; the species and brand the items share, else
// "Diversos".
struct VolumesTransporte {
    QString quantidade;  // "###,###,##0"
    QString especie;
    QString marca;
    QString pesoBruto;   // "###,###,##0.00000"
    QString pesoLiquido;
};
Lido<VolumesTransporte> volumesDaTransacao(Database& banco, const Transacao& transacao);

// The lines the other information takes about the ICMS withheld by
// substitution, one per margin: "BC ICMS RETIDO - IVA 40,00% R$     280,00
// ICMS RETIDO R$      14,40", each ended by CR LF. Empty without any.
QString textoSubstituicao(const Transacao& transacao);

// The natures of operation a kind offers, by code ("code - description"),
// those whose description starts with `prefixo` when one is typed.
Lido<EntradasLista> naturezasDoTipo(Database& banco, int tipoNatureza, const QString& prefixo);

// The text of a column of each row of a small table by its key (the payment
// types, the situations, the currencies' symbols).
Lido<QHash<qint64, QString>> descricoesDaTabela(Database& banco, const QString& tabela,
                                               const QString& coluna = QStringLiteral("Descricao"));

} // namespace tarvelune::transacoes
