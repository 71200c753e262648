#pragma once
#include "common/outcome/Lido.h"
#include "common/sql/LerLinha.h"
#include "platform/db/Database.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace tarvelune::transacoes {

// The reads of the transaction window's look-ups: every row of a query
// (common/sql/LerLinha.h), or only the first one; a query that failed is a
// failed read, never an empty list or "not found".

using tarvelune::lerLinhas;
using tarvelune::marcadores;

template <class T, class F>
Lido<std::optional<T>> lerPrimeira(Database& banco, const SqlStatement& consulta, F&& ler)
{
    Rows r = banco.query(consulta);
    if (!r.ok())
        return Lido<std::optional<T>>::falha(r.error());
    if (!r.next())
        return std::optional<T>();
    return std::optional<T>(ler(r));
}

} // namespace tarvelune::transacoes
