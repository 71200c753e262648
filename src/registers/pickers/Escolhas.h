#pragma once
#include "common/money/Dinheiro.h"
#include "registers/pickers/ParametrosEscolha.h"

#include <QDate>
#include <QList>
#include <QString>

namespace tarvelune {
class Database;
}

namespace tarvelune::cadastros {

// The rows the pickers offer, read without any window.

// A serial number of an item: from a production run (with its lot and
// planned dates) or registered on its own.
struct SerieDisponivel {
    qint64 id = 0;
    QString numero;
    qint64 transacao = 0; // the transaction it is tied to, 0 for none
    qint64 lote = 0;
    QDate inicio;
    QDate termino;
    bool daTransacao() const { return transacao > 0; }
};
// The item's serial numbers free for this transaction and client: tied to no
// transaction or to this one, and to no party or to this client; those
// without a production run are listed once with no lot or dates. Ordered by
// planned start, planned end and key.
QList<SerieDisponivel> seriesDisponiveis(Database& banco, qint64 produto, qint64 transacao, qint64 cliente);

// Checks the marked serial numbers against the line's quantity; no value
// when nothing is marked (nothing happens then), the choice when the count
// matches, and the refusal message otherwise.
struct ConferenciaSerie {
    bool nadaMarcado = false;
    QString recusa;
    EscolhaSerie escolha;
};
ConferenciaSerie conferirSeries(const QList<SerieDisponivel>& marcadas, const Quantidade& quantidade);

// The items that have `produto` registered as a replacement.
struct ItemCompativel {
    qint64 id = 0;
    QString descricao;
    QString codigo;
};
QList<ItemCompativel> itensQueAceitam(Database& banco, qint64 produto);

// Sales packs with the total quantity of their items.
struct PacoteVenda {
    qint64 id = 0;
    QString descricao;
    Quantidade quantidade = Quantidade::de(0, 2);
};
QList<PacoteVenda> pacotesDeVenda(Database& banco);

} // namespace tarvelune::cadastros
