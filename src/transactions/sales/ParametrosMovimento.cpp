#include "transactions/sales/ParametrosMovimento.h"

namespace tarvelune::transacoes {

QString codigoMovimento(TipoMovimento tipo)
{
    switch (tipo) {
    case TipoMovimento::Venda:
        return QStringLiteral("V");
    case TipoMovimento::Prestacao:
        return QStringLiteral("S");
    case TipoMovimento::VendaPrestacao:
        return QStringLiteral("VS");
    case TipoMovimento::OutrasSaidas:
        return QStringLiteral("OV");
    }
    return {};
}

} // namespace tarvelune::transacoes
