#pragma once
#include "common/outcome/Lido.h"
#include "common/money/Dinheiro.h"
#include "common/outcome/Resultado.h"
#include "common/session/ContextoOperacao.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace tarvelune::cadastros {

// The prices of an item in foreign currencies. At most one is the item's
// default currency (the one transactions use).
struct MoedaProduto {
    qint64 id = 0;
    ValorEmMoeda preco; // the price in the currency (QuantidadeMoeda), with its MoedaID
    QString descricaoMoeda;
    bool padrao = false;
};

QList<MoedaProduto> moedasDoProduto(Database& banco, qint64 produto);
Lido<std::optional<MoedaProduto>> lerMoedaProduto(Database& banco, qint64 id);
std::optional<bool> moedaDuplicada(Database& banco, qint64 produto, qint64 moeda, qint64 id);
bool produtoTemMoedaPadrao(Database& banco, qint64 produto);

// What a save writes as the default flag: the flag, whether the other rows of
// the item lose theirs first, or nothing at all (a default unchecked on an
// update is not written: the item would be left without one).
struct DecisaoPadrao {
    bool gravar = true;
    int padrao = 0;
    bool zerarOutras = false;
};
DecisaoPadrao decidirPadrao(bool insercao, bool existePadrao, bool marcada, bool marcadaAoCarregar);

// Inserts (id 0, in the context's unit) or updates a currency row by the
// decision above, one document with the currency's duplicate check and the
// default read inside it; shows nothing. Nothing written gives Ok with id 0;
// an update of a row removed meanwhile is refused.
Resultado gravarMoedaProduto(qint64 id, qint64 produto, const ValorEmMoeda& preco, bool marcada,
                             bool marcadaAoCarregar, const ContextoOperacao& contexto);

// The default currency cannot go while the item has others.
bool exclusaoMoedaRecusada(Database& banco, qint64 id, int moedasNaGrade);
Resultado excluirMoedaProduto(qint64 id, const ContextoOperacao& contexto);

} // namespace tarvelune::cadastros
