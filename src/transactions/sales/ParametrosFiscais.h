#pragma once
#include "common/domain/RegimeICMS.h"
#include "common/money/Dinheiro.h"

namespace tarvelune::transacoes {

// The company parameters the pricing and taxing of a transaction read.
struct ParametrosFiscais {
    RegimeICMS regime;
    Quantidade aliquotaFrete = Quantidade::de(0, 2);
    bool imprimirDescontoEspecial = false;
    bool utilizarRevendedorConsumidor = false;
    bool aliquotaICMSProduto = false;
    bool bloqueioVendaNegativa = false;
    bool permiteDuplicidadeItem = false;
};

} // namespace tarvelune::transacoes
