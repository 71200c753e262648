/*
 * Turns the stored-value limits into checks that a register runs before it saves. The checks are
 * exact magnitude tests on a value's integer units, the largest value spelled as a user reads it,
 * and refusals that name the column with the wording the window's field checks use. The bool tests
 * serve both the Resultado checks here and gfValorNoLimite, so the window and the register agree
 * on the bounds.
 */
#include "common/domain/LimitesValor.h"

#include "common/money/Exato.h"

namespace tarvelune {

namespace {

// |unidades| below (maior + 1) x 10^casas.
bool dentro(qint64 unidades, int casas, qint64 maior)
{
    const std::optional<qint64> teto = exato::multiplicar(maior + 1, exato::potencia10(casas));
    return teto && unidades > -*teto && unidades < *teto;
}

QString textoMaior(qint64 maior, int casas)
{
    // The text is all nines after the whole part: for 2 decimals, 999.999.999 x 100 + 99.
    const qint64 noves = exato::potencia10(casas) - 1;
    return Quantidade::de(maior * exato::potencia10(casas) + noves, casas).formatar();
}

Resultado entre(const QString& coluna, const QString& legenda, const QString& minimo, const QString& maximo)
{
    return Resultado::recusado(coluna, QStringLiteral("O campo \"") + legenda + QStringLiteral("\" deve estar entre ")
                                           + minimo + QStringLiteral(" e ") + maximo + u'.');
}

} // namespace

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
    // Both ends are inclusive: 100 passes and 100,01 does not.
    if (!valor.isNegativo() && !(Quantidade::inteiro(100) < valor))
        return Resultado::sucesso();
    return Resultado::recusado(coluna,
                               QStringLiteral("O campo \"") + legenda + QStringLiteral("\" deve estar entre 0 e 100."));
}

bool quantidadeNoLimite(const Quantidade& valor)
{
    return dentro(valor.unidades(), valor.casas(), kMaiorQuantidade);
}

bool valorNoLimite(const Dinheiro& valor)
{
    return dentro(valor.centavos(), 2, kMaiorValor);
}

QString textoMaiorQuantidade(int casas)
{
    // The decimals go through a Quantidade first, so the text shows the decimals such a value
    // would actually carry.
    return textoMaior(kMaiorQuantidade, Quantidade::de(0, casas).casas());
}

QString textoMaiorValor()
{
    return textoMaior(kMaiorValor, 2);
}

Resultado quantidadeValida(const QString& coluna, const QString& legenda, const Quantidade& valor)
{
    if (!valor.isNegativo() && quantidadeNoLimite(valor))
        return Resultado::sucesso();
    return entre(coluna, legenda, QStringLiteral("0"), textoMaiorQuantidade(valor.casas()));
}

Resultado valorValido(const QString& coluna, const QString& legenda, const Dinheiro& valor)
{
    if (!valor.isNegativo() && valorNoLimite(valor))
        return Resultado::sucesso();
    return entre(coluna, legenda, QStringLiteral("0"), textoMaiorValor());
}

Resultado quantidadeNoLimite(const QString& coluna, const QString& legenda, const Quantidade& valor)
{
    if (quantidadeNoLimite(valor))
        return Resultado::sucesso();
    const QString maior = textoMaiorQuantidade(valor.casas());
    // The either-sign checks name the range symmetrically, for example "-999.999.999,99 e
    // 999.999.999,99".
    return entre(coluna, legenda, u'-' + maior, maior);
}

Resultado valorNoLimite(const QString& coluna, const QString& legenda, const Dinheiro& valor)
{
    if (valorNoLimite(valor))
        return Resultado::sucesso();
    const QString maior = textoMaiorValor();
    return entre(coluna, legenda, u'-' + maior, maior);
}

} // namespace tarvelune
