/*
 * Maps note-type ids to their selector texts and works out which note types to offer for a
 * company. The unified switch overrides everything; otherwise the digits present in the company's
 * type string decide. `empresaUsaNotaUnificada` reads that switch from `Configuracao`.
 */
#include "notes/layout/TiposNota.h"

#include "common/sql/Statements.h"
#include "notes/layout/LinhaLayout.h"
#include "platform/db/Database.h"

namespace tarvelune::notas {

QString textoTipoNota(int tipoNota)
{
    switch (tipoNota) {
    case kNotaProdutos:
        return QStringLiteral("Produtos");
    case kNotaServicos:
        return QStringLiteral("Serviços");
    case kNotaUnificada:
        return QStringLiteral("Unificada (Produtos + Serviços)");
    default:
        // An id outside 1 to 3 has no text.
        return {};
    }
}

QList<TipoNotaOferecido> tiposNotaOferecidos(bool notaFiscalUnificada, const QString& tipoEmpresa)
{
    auto tipo = [](int id) { return TipoNotaOferecido{id, textoTipoNota(id)}; };
    if (notaFiscalUnificada)
        return {tipo(kNotaUnificada)};
    // Each digit is looked for anywhere in the string. For example, "13" gives products and
    // services, "3" gives services only, and "5" or "" gives products.
    const bool servicos = tipoEmpresa.contains(QLatin1Char('3'));
    const bool outras = tipoEmpresa.contains(QLatin1Char('1')) || tipoEmpresa.contains(QLatin1Char('2'))
                        || tipoEmpresa.contains(QLatin1Char('4'));
    if (servicos && outras)
        return {tipo(kNotaProdutos), tipo(kNotaServicos)};
    if (servicos)
        return {tipo(kNotaServicos)};
    // Products are the fallback, so the list is never empty.
    return {tipo(kNotaProdutos)};
}

bool empresaUsaNotaUnificada(Database& banco)
{
    const QVariant valor = banco.scalar(SqlStatement("SELECT NotaFiscalUnificada FROM Configuracao"));
    // A null value reads as false, and so does 0. Any other integer reads as true.
    return !valor.isNull() && valor.toInt() != 0;
}

} // namespace tarvelune::notas
