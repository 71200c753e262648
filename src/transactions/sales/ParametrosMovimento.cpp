/*
 * Maps each TipoMovimento to its short code and to its menu caption, with one switch per mapping
 * over the four kinds.
 */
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
    // Reached only for a value outside the four enumerators, such as one cast from an integer; the
    // caller then gets an empty code.
    return {};
}

QString legendaMovimento(TipoMovimento tipo)
{
    switch (tipo) {
    case TipoMovimento::Venda:
        return QStringLiteral("Vendas");
    case TipoMovimento::Prestacao:
        return QStringLiteral("Prestações de Serviços");
    case TipoMovimento::VendaPrestacao:
        return QStringLiteral("Vendas / Prestações de Serviços");
    case TipoMovimento::OutrasSaidas:
        return QStringLiteral("Outras Saídas");
    }
    // As with the code, a value outside the enumeration yields an empty caption instead of falling
    // off the end of the function.
    return {};
}

} // namespace tarvelune::transacoes
