#include "nfe/documento/DocumentoNFe.h"

namespace tarvelune::nfe {

TotaisNFe totaisDe(const DocumentoNFe& documento)
{
    TotaisNFe t;
    for (const ItemNFe& item : documento.itens) {
        t.baseICMS += item.baseICMS;
        t.icms += item.valorICMS;
        t.baseST += item.baseSubstituicao;
        t.st += item.valorSubstituicao;
        t.produtos += item.valorProduto;
        t.frete += item.frete;
        t.seguro += item.seguro;
        t.outras += item.outras;
        t.ipi += item.valorIPI;
        t.pis += item.valorPIS;
        t.cofins += item.valorCOFINS;
    }
    t.nota = t.produtos - t.desconto + t.st + t.frete + t.seguro + t.outras + t.ipi;
    return t;
}

} // namespace tarvelune::nfe
