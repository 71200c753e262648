#pragma once
#include "common/outcome/Lido.h"
#include "platform/db/SqlStatement.h"
#include "webstore/pedidos/ImportacaoPedido.h"

namespace tarvelune {
class Database;
}

namespace tarvelune::loja {

// The choices of an unattended import, as a scheduler gives them: the
// nature by its code (an exit nature of the unit that moves stock), the
// salesman by CPF/CNPJ (a party of class 2), the cost centre and the payment
// type by their keys. A choice that names nothing is refused with the
// option's name.
// The first column of the first row a look-up finds (0 for no row), or the
// engine's failure: never a failed read taken for "none".
Lido<qint64> primeiraChave(Database& banco, const SqlStatement& consulta);

struct EscolhasPorCodigo {
    QString natureza;
    QString vendedor;
    qint64 centroCusto = 0;
    qint64 tipoLancamento = 0;
};
Lido<OpcoesImportacao> opcoesPorCodigo(Database& banco, qint64 unidade, const EscolhasPorCodigo& escolhas);

} // namespace tarvelune::loja
