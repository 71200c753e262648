#pragma once
#include "common/domain/RegimeICMS.h"
#include "common/money/Dinheiro.h"
#include "common/outcome/Lido.h"

namespace tarvelune {
class Database;
}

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
    // A transaction names its carrier, and its volumes follow its item lines.
    bool obrigatoriedadeTransporte = false;
};

// The company's parameters (Configuracao); a failed read is a failure.
Lido<ParametrosFiscais> lerParametrosFiscais(Database& banco);

} // namespace tarvelune::transacoes
