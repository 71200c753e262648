#include "common/domain/LimitesValor.h"

namespace tarvelune {

Resultado naoNegativo(const QString& coluna, const QString& legenda, const Quantidade& valor)
{
    if (!valor.isNegativo())
        return Resultado::sucesso();
    return Resultado::recusado(coluna, QStringLiteral("O campo \"") + legenda + QStringLiteral("\" não pode ser negativo."));
}

Resultado naoNegativo(const QString& coluna, const QString& legenda, const Dinheiro& valor)
{
    return naoNegativo(coluna, legenda, Quantidade::de(valor.centavos(), 2));
}

Resultado percentualValido(const QString& coluna, const QString& legenda, const Quantidade& valor)
{
    if (!valor.isNegativo() && !(Quantidade::inteiro(100) < valor))
        return Resultado::sucesso();
    return Resultado::recusado(coluna,
                               QStringLiteral("O campo \"") + legenda + QStringLiteral("\" deve estar entre 0 e 100."));
}

} // namespace tarvelune
