/*
 * Derives the note's totals from its lines and splits an amount over lines in proportion to
 * weights. montarDocumentoNFe calls ratear to give each line its freight, insurance and other
 * expenses, then totaisDe to check the note's total against the sale.
 */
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
    // totaisDe never adds to desconto, so it stays at its default.
    t.nota = t.produtos - t.desconto + t.st + t.frete + t.seguro + t.outras + t.ipi;
    return t;
}

QList<Dinheiro> ratear(Dinheiro total, const QList<Dinheiro>& pesos)
{
    QList<Dinheiro> partes;
    qint64 soma = 0;
    for (const Dinheiro& p : pesos)
        soma += p.centavos();
    Dinheiro distribuido;
    for (qsizetype i = 0; i < pesos.size(); ++i) {
        Dinheiro parte;
        // With all weights zero, the earlier parts stay zero and the last takes the whole amount.
        // With no weights the list is empty.
        if (i + 1 == pesos.size())
            parte = total - distribuido;
        else if (soma > 0)
            parte = Dinheiro::deCentavos(qint64((__int128(total.centavos()) * pesos[i].centavos()) / soma));
        partes.append(parte);
        distribuido += parte;
    }
    return partes;
}

} // namespace tarvelune::nfe
