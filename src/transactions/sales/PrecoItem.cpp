/*
 * Price and rate rules for an item line: choosing the list price, turning a discount into a unit
 * value and back, converting from another currency, and choosing the ICMS rate by precedence. The
 * arithmetic runs on integer units through exato::multiplicarDividirLimitado, so each result is
 * rounded only once.
 */
#include "transactions/sales/PrecoItem.h"

#include "common/money/Exato.h"

namespace tarvelune::transacoes {

Dinheiro precoDeLista(const FontesPreco& f)
{
    // A table takes precedence even when the item is missing from it; the price is then zero,
    // never the consumer price.
    if (f.comTabela)
        return f.valorTabela.value_or(Dinheiro());
    if (f.utilizarRevendedorConsumidor && !f.consumidorFinal)
        return f.valorRevenda;
    return f.valorReais;
}

Quantidade precoComDesconto(const Dinheiro& lista, const Quantidade& desconto, int casas)
{
    const Quantidade d = desconto.isNegativo() ? Quantidade() : desconto.comCasas(5);
    // lista x (100 - d) / 100 in 10^-casas: centavos x (10^7 - d) / 10^7 x 10^(casas - 2).
    constexpr qint64 kCem = 10000000; // 100 with five decimals
    // Example: list 10.00 (1000 centavos), discount 12.5, casas 4: 1000 x 10^4 x 8750000 / 10^9 =
    // 87500, which is 8.7500.
    return Quantidade::de(exato::multiplicarDividirLimitado(lista.centavos() * exato::potencia10(casas),
                                                            kCem - d.unidades(), kCem * 100),
                          casas);
}

Quantidade descontoDoPreco(const Dinheiro& lista, const Quantidade& valorUnitario)
{
    const Quantidade preco = valorUnitario.comCasas(5);
    // Multiplying centavos by 1000 puts the list price in the same five-decimal units as preco.
    const qint64 listaEm5 = lista.centavos() * 1000;
    // Example: list 10.00 and typed 8.75 give (1000000 - 875000) x 10000 / 1000000 = 1250, which
    // is 12.50 percent.
    if (lista.centavos() <= 0 || preco.unidades() >= listaEm5)
        return Quantidade::de(0, 2);
    // 100 - preco / lista x 100 = (lista - preco) / lista x 100, in hundredths
    // of a percent, rounded once.
    return Quantidade::de(exato::multiplicarDividirLimitado(listaEm5 - preco.unidades(), 10000, listaEm5), 2);
}

Quantidade precoEmReais(const PrecoEmMoeda& p)
{
    // price (centavos) x rate (10^-c) in 10^-5, rounded once.
    const Quantidade cotacao = p.cotacao.comCasas(5);
    // Example: rate 5.25 (525000 at five decimals) and price 2.00 (200 centavos) give 200 x 525000
    // / 10^2 = 1050000, which is 10.50000.
    return Quantidade::de(exato::multiplicarDividirLimitado(p.valorUnitario.centavos(), cotacao.unidades(),
                                                            exato::potencia10(cotacao.casas() + 2 - 5)),
                          5);
}

std::optional<Quantidade> aliquotaICMSDoItem(const FontesAliquotaICMS& f)
{
    // Without a billing address none of the state rates apply; nullopt tells the caller to keep
    // the line's rate.
    if (!f.temEnderecoCobranca)
        return std::nullopt;
    if (f.simplesICMS)
        return f.simplesICMS->comCasas(5);
    // trimmed() drops leading spaces, so the "7" test looks at the code's first real character.
    if (f.codigoNatureza.trimmed().startsWith(QLatin1Char('7')))
        return Quantidade::de(0, 5);
    if (f.utilizarRevendedorConsumidor)
        return (f.consumidorFinal ? f.percentualICMSEstado : f.percentualICMSRevendaEstado).comCasas(5);
    if (f.aliquotaICMSProduto)
        return f.aliquotaProdutoEstado.value_or(Quantidade()).comCasas(5);
    return f.percentualICMSEstado.comCasas(5);
}

} // namespace tarvelune::transacoes
