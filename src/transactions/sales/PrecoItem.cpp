#include "transactions/sales/PrecoItem.h"

#include "common/money/Exato.h"

namespace tarvelune::transacoes {

Dinheiro precoDeLista(const FontesPreco& f)
{
    if (f.comTabela)
        return f.valorTabela.value_or(Dinheiro());
    if (f.utilizarRevendedorConsumidor && !f.consumidorFinal)
        return f.valorRevenda;
    return f.valorReais;
}

Quantidade precoComDesconto(const Dinheiro& lista, const Quantidade& desconto)
{
    const Quantidade d = desconto.isNegativo() ? Quantidade() : desconto.comCasas(5);
    // lista x (100 - d) / 100 in 10^-4: centavos x (10^7 - d) / 10^7 x 10^2.
    constexpr qint64 kCem = 10000000; // 100 with five decimals
    return Quantidade::de(exato::multiplicarDividirLimitado(lista.centavos(), kCem - d.unidades(), kCem / 100), 4);
}

Quantidade descontoDoPreco(const Dinheiro& lista, const Quantidade& valorUnitario)
{
    const Quantidade preco = valorUnitario.comCasas(5);
    const qint64 listaEm5 = lista.centavos() * 1000;
    if (lista.centavos() <= 0 || preco.unidades() >= listaEm5)
        return Quantidade::de(0, 2);
    // 100 - preco / lista x 100 = (lista - preco) / lista x 100, in hundredths
    // of a percent, rounded once.
    return Quantidade::de(exato::multiplicarDividirLimitado(listaEm5 - preco.unidades(), 10000, listaEm5), 2);
}

Quantidade precoEmReais(const PrecoEmMoeda& p)
{
    const Dinheiro reais = ValorEmMoeda{p.moeda, p.valorUnitario}.emReais(p.cotacao);
    return Quantidade::de(reais.centavos(), 2);
}

std::optional<Quantidade> aliquotaICMSDoItem(const FontesAliquotaICMS& f)
{
    if (!f.temEnderecoCobranca)
        return std::nullopt;
    if (f.simplesICMS)
        return f.simplesICMS->comCasas(5);
    if (f.codigoNatureza.trimmed().startsWith(QLatin1Char('7')))
        return Quantidade::de(0, 5);
    if (f.utilizarRevendedorConsumidor)
        return (f.consumidorFinal ? f.percentualICMSEstado : f.percentualICMSRevendaEstado).comCasas(5);
    if (f.aliquotaICMSProduto)
        return f.aliquotaProdutoEstado.value_or(Quantidade()).comCasas(5);
    return f.percentualICMSEstado.comCasas(5);
}

} // namespace tarvelune::transacoes
