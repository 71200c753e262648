/*
 * Computes each line's IBS and CBS on its charges net of its ICMS, PIS and COFINS, at the rates
 * IBSCBSItem starts with, and sums the lines into the note's totals.
 */
#include "nfe/documento/IBSCBS.h"

namespace tarvelune::nfe {

IBSCBSItem ibscbsDoItem(const ItemNFe& i)
{
    IBSCBSItem t;
    t.base = i.valorProduto + i.frete + i.seguro + i.outras - i.valorICMS - i.valorPIS - i.valorCOFINS;
    // A line whose stated taxes exceed its charges gets a zero base, so no tax comes out negative.
    if (t.base.isNegativo())
        t.base = Dinheiro();
    t.ibsUF = t.base.percentual(t.aliquotaIBSUF);
    t.ibsMun = t.base.percentual(t.aliquotaIBSMun);
    t.cbs = t.base.percentual(t.aliquotaCBS);
    return t;
}

TotaisIBSCBS totaisIBSCBS(const DocumentoNFe& documento)
{
    TotaisIBSCBS t;
    for (const ItemNFe& item : documento.itens) {
        const IBSCBSItem i = ibscbsDoItem(item);
        t.base += i.base;
        t.ibsUF += i.ibsUF;
        t.ibsMun += i.ibsMun;
        t.cbs += i.cbs;
    }
    return t;
}

} // namespace tarvelune::nfe
