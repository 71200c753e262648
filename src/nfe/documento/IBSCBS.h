#pragma once
#include "common/money/Dinheiro.h"
#include "nfe/documento/DocumentoNFe.h"

#include <QString>

namespace tarvelune::nfe {

// The IBS and the CBS of the tax reform, in the test year 2026: every
// line states them at the rates the law fixes for that year (CBS 0,9 %,
// IBS 0,1 %, all of it the state's), and they are not added to the note's
// total. The rates change by law, not by company: constants here, to be
// replaced when the transition's next year comes.
inline constexpr qint64 kAliquotaCBS = 9000;     // 0,9000 % (4 decimals)
inline constexpr qint64 kAliquotaIBSUF = 1000;   // 0,1000 %
inline constexpr qint64 kAliquotaIBSMun = 0;     // 0,0000 %
// A plain sale of goods, fully taxed: CST 000, classification 000001.
inline constexpr const char* kCstIBSCBS = "000";
inline constexpr const char* kClassificacaoIBSCBS = "000001";

// One line's IBS and CBS.
struct IBSCBSItem {
    Dinheiro base;
    Quantidade aliquotaIBSUF = Quantidade::de(kAliquotaIBSUF, 4);
    Quantidade aliquotaIBSMun = Quantidade::de(kAliquotaIBSMun, 4);
    Quantidade aliquotaCBS = Quantidade::de(kAliquotaCBS, 4);
    Dinheiro ibsUF;
    Dinheiro ibsMun;
    Dinheiro cbs;
    Dinheiro ibs() const { return ibsUF + ibsMun; }
};

// The base is what the line charges (goods, its share of freight,
// insurance and other expenses) less the ICMS, PIS and COFINS it states;
// each tax is the base at its rate, rounded to the cent.
IBSCBSItem ibscbsDoItem(const ItemNFe& item);

// The note's totals: each the sum of what its lines state.
struct TotaisIBSCBS {
    Dinheiro base, ibsUF, ibsMun, cbs;
    Dinheiro ibs() const { return ibsUF + ibsMun; }
};
TotaisIBSCBS totaisIBSCBS(const DocumentoNFe& documento);

} // namespace tarvelune::nfe
