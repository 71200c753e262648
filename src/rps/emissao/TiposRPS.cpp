/*
 * Maps each receipt kind to its window caption, its printed title and the transaction kind it
 * lists. It also works out which kinds a company may issue from its activity digits and the
 * unified-note setting, and reads that setting and the provider's city from the database. Both
 * readers return a Lido that carries either the value or the query's error. The TiposHabilitados
 * that tiposHabilitados builds picks its default kind through primeiro, in the fixed order
 * services, mixed, coupon.
 */
#include "rps/emissao/TiposRPS.h"

#include "common/sql/NullValues.h"
#include "platform/db/Database.h"
#include "platform/db/SqlStatement.h"

namespace tarvelune::rps {

QString opcaoTipoRPS(TipoRPS tipo)
{
    switch (tipo) {
    case TipoRPS::Servicos: return QStringLiteral("RPS (NFS, NFFS e NFSS)");
    case TipoRPS::Mista: return QStringLiteral("RPS-M (Notas Fiscais Conjugadas)");
    case TipoRPS::Cupom: return QStringLiteral("RPS-C (Cupons Fiscais)");
    }
    // Reached only for a value outside the three enumerators, such as one cast from an int, which
    // gets an empty string.
    return {};
}

QString tituloTipoRPS(TipoRPS tipo)
{
    switch (tipo) {
    case TipoRPS::Servicos: return QStringLiteral("RPS - RECIBO PROVISÓRIO DE SERVIÇOS");
    case TipoRPS::Mista: return QStringLiteral("RPS/M - RECIBO PROVISÓRIO DE SERVIÇOS/NOTA FISCAL MISTA");
    case TipoRPS::Cupom: return QStringLiteral("RPS/C - RECIBO PROVISÓRIO DE SERVIÇOS SIMPLIFICADO");
    }
    return {};
}

int tipoTransacaoDoRPS(TipoRPS tipo)
{
    // Services and coupons both give 2; only Mista gives 3.
    return tipo == TipoRPS::Mista ? 3 : 2;
}

bool TiposHabilitados::habilitado(TipoRPS tipo) const
{
    switch (tipo) {
    case TipoRPS::Servicos: return servicos;
    case TipoRPS::Mista: return mista;
    case TipoRPS::Cupom: return cupom;
    }
    return false;
}

std::optional<TipoRPS> TiposHabilitados::primeiro() const
{
    // The fixed order decides the default: with mista and cupom both on, Mista comes first.
    for (const TipoRPS t : {TipoRPS::Servicos, TipoRPS::Mista, TipoRPS::Cupom})
        if (habilitado(t))
            return t;
    return std::nullopt;
}

TiposHabilitados tiposHabilitados(const QString& tipoEmpresa, bool notaFiscalUnificada)
{
    TiposHabilitados t;
    // Tests for the digit anywhere in the text. "34" with non-unified notes enables servicos and
    // cupom, while "4" alone enables nothing, coupons included.
    if (!tipoEmpresa.contains(QLatin1Char('3')))
        return t;
    t.cupom = tipoEmpresa.contains(QLatin1Char('4'));
    // Once '3' is present, exactly one of mista and servicos is on.
    t.mista = notaFiscalUnificada;
    t.servicos = !notaFiscalUnificada;
    return t;
}

Lido<bool> lerNotaFiscalUnificada(Database& banco)
{
    Rows r = banco.query(SqlStatement("SELECT NotaFiscalUnificada FROM Configuracao"));
    if (!r.ok())
        return Lido<bool>::falha(r.error());
    // Only the first row is read. An empty Configuracao table reads as false, not as a failure.
    return r.next() && gfNuloSimNao(r.value(0));
}

Lido<std::optional<QString>> lerMunicipioPrestador(Database& banco, qint64 unidade)
{
    using Resposta = Lido<std::optional<QString>>;
    Rows r = banco.query(SqlStatement(
        "SELECT c.Descricao, d.UF FROM PessoaEndereco a, Bairro b, Cidade c, Estado d "
        "WHERE a.BairroID = b.BairroID AND b.CidadeID = c.CidadeID AND c.EstadoID = d.EstadoID "
        "AND a.TipoEnderecoID = 2 AND a.PessoaID = ?",
        {unidade}));
    if (!r.ok())
        return Resposta::falha(r.error());
    // No matching address is a success with no value, unlike a failed query.
    if (!r.next())
        return std::optional<QString>();
    // Takes the first row only. City " São Paulo" and state "sp" give "Municipio do Prestador: SÃO
    // PAULO/SP".
    return std::optional<QString>(QStringLiteral("Municipio do Prestador: ") + gfNuloTexto(r.value(0)).trimmed().toUpper()
                                  + QLatin1Char('/') + gfNuloTexto(r.value(1)).trimmed().toUpper());
}

} // namespace tarvelune::rps
