#pragma once
#include "registers/discounts/Descontos.h"

#include <QList>
#include <QMetaType>
#include <QString>

namespace tarvelune::cadastros {

// What the item pickers and discount windows are opened with and what they
// hand back to the window that opened them.

// Serial numbers for an item line: the item, the line's quantity, the
// client and the transaction the line belongs to.
struct ParametrosSerie {
    qint64 produto = 0;
    Quantidade quantidade = Quantidade::de(0, Quantidade::maxCasas);
    QString descricaoProduto;
    qint64 cliente = 0;
    qint64 transacao = 0;
};
// The serial numbers chosen, joined by "/", and their keys.
struct EscolhaSerie {
    QString numeros;
    QList<qint64> ids;
    // The keys joined by ",", as the line stores them.
    QString chaves() const;
};

// A replacement item: its reference.
struct EscolhaCompativel {
    QString codigo;
};

// A sales pack: its key and its text in the list.
struct EscolhaPacote {
    qint64 id = 0;
    QString texto;
};

// The general surcharge or discount over a transaction's item lines.
struct ParametrosDescontoGeral {
    qint64 transacao = 0;
    bool consumidorFinal = false;
};
// Handed back when the lines were rewritten: the opener recalculates.
struct EscolhaDescontoGeral {
    qint64 transacao = 0;
};

// The per-party item discounts of one table, or of the batch.
struct ParametrosDescontoCliente {
    qint64 cliente = 0;
    TabelaDesconto tabela = TabelaDesconto::Produto;
};

} // namespace tarvelune::cadastros

Q_DECLARE_METATYPE(tarvelune::cadastros::ParametrosSerie)
Q_DECLARE_METATYPE(tarvelune::cadastros::EscolhaSerie)
Q_DECLARE_METATYPE(tarvelune::cadastros::EscolhaCompativel)
Q_DECLARE_METATYPE(tarvelune::cadastros::EscolhaPacote)
Q_DECLARE_METATYPE(tarvelune::cadastros::ParametrosDescontoGeral)
Q_DECLARE_METATYPE(tarvelune::cadastros::EscolhaDescontoGeral)
Q_DECLARE_METATYPE(tarvelune::cadastros::ParametrosDescontoCliente)
