#pragma once
#include "common/money/Dinheiro.h"
#include "common/outcome/Lido.h"
#include "common/outcome/Resultado.h"

#include <QList>
#include <QString>

namespace tarvelune {
class Database;
class Escrita;
}

namespace tarvelune::nfe {

// How the electronic note taxes the items of a nature (CFOP), or one item of
// it (NFeTributacao): the ICMS CST of the normal regime and the CSOSN of the
// Simples Nacional (the unit's regime picks one), the PIS and COFINS CSTs and
// their rates (%).
struct TributacaoItemNFe {
    qint64 produto = 0; // 0: every item of the nature
    QString referencia; // the item as the grid shows it
    QString descricaoProduto;
    QString cstICMS;
    QString csosn;
    QString cstPIS;
    QString cstCOFINS;
    Quantidade aliquotaPIS = Quantidade::de(0, 2);
    Quantidade aliquotaCOFINS = Quantidade::de(0, 2);

    // No code chosen.
    bool vazia() const;
    bool operator==(const TributacaoItemNFe&) const = default;
};

// The nature's taxation for every item and its exceptions, one per item.
struct TributacaoNatureza {
    TributacaoItemNFe todos;
    QList<TributacaoItemNFe> excecoes;
    bool operator==(const TributacaoNatureza&) const = default;
};

// The checks of one row: a CST or a CSOSN of the lists, the PIS and COFINS
// CSTs of theirs, rates from 0 to 100. The field of a refusal is its column
// ("CSTICMS", "CSOSN", "CSTPIS", "CSTCOFINS", "AliquotaPIS", "AliquotaCOFINS").
[[nodiscard]] Resultado verificarTributacaoItem(const TributacaoItemNFe& tributacao);
// Every row, an exception with its item and no item twice ("ProdutoID").
[[nodiscard]] Resultado verificarTributacaoNatureza(const TributacaoNatureza& tributacao);

// Gives an exception the reference and description of its item, as the
// grid shows them; a failed read is a failure, an unknown item is left as it is.
[[nodiscard]] Resultado identificarItemExcecao(Database& banco, TributacaoItemNFe& excecao);

// The nature's stored taxation (exceptions by the items' references).
Lido<TributacaoNatureza> lerTributacaoNatureza(Database& banco, qint64 natureza);

// Replaces the nature's taxation in its document (checked first): the rows
// for every item (none when nothing is chosen) and one per exception.
[[nodiscard]] Resultado escreverTributacaoNatureza(Escrita& escrita, qint64 natureza,
                                                   const TributacaoNatureza& tributacao);

} // namespace tarvelune::nfe
