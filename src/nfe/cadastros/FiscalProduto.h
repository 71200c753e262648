#pragma once
#include "common/outcome/Lido.h"
#include "common/outcome/Resultado.h"

#include <QString>

#include <optional>

namespace tarvelune {
class Database;
class Escrita;
}

namespace tarvelune::nfe {

// The codes of an item that its electronic note carries (NFeProduto): the
// NCM (8 digits), the CEST (7, when the item needs one), the GTIN (8, 12, 13
// or 14 digits with its check digit; empty is "SEM GTIN") and the origin of
// the goods (0 to 8). NCM and CEST may be typed with their dots
// ("8471.30.12", "01.001.00"); they are kept as digits.
struct FiscalProduto {
    QString ncm;
    QString cest;
    QString gtin;
    int origem = 0;

    // Nothing typed (NCM, CEST and GTIN empty, origin 0): the item has no
    // codes. An origin chosen alone asks for the NCM instead of being lost.
    bool vazio() const;
    bool operator==(const FiscalProduto&) const = default;
};

// The codes as they are kept: NCM and CEST without dots and spaces, the GTIN
// trimmed ("SEM GTIN" typed is an empty GTIN).
FiscalProduto fiscalNormalizado(const FiscalProduto& fiscal);

// The checks of the codes as typed; the field of a refusal is its column
// ("NCM", "CEST", "GTIN", "Origem"), with the message that says what to fix.
[[nodiscard]] Resultado verificarFiscalProduto(const FiscalProduto& fiscal);

// The item's stored codes; nothing when it has none.
Lido<std::optional<FiscalProduto>> lerFiscalProduto(Database& banco, qint64 produto);

// Writes the item's codes in its document (checked first, normalised): a
// row of its own, replaced; nothing typed removes it.
[[nodiscard]] Resultado escreverFiscalProduto(Escrita& escrita, qint64 produto, const FiscalProduto& fiscal);

// The stored item's fiscal classification code ("C. Fiscal", printed on the
// pre-printed notes) when it is an NCM (8 digits once its dots are removed),
// else empty: many companies keep the NCM there.
Lido<QString> ncmDaClassificacao(Database& banco, qint64 produto);

} // namespace tarvelune::nfe
