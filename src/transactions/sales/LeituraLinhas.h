#pragma once
#include "common/outcome/Lido.h"
#include "platform/db/Database.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace tarvelune::transacoes {

// The reads of the transaction window's look-ups: every row of a query made
// into a value by `ler`, or only the first one; a query that failed is a
// failed read, never an empty list or "not found".

// "?, ?, ?": the places of the values of an IN list.
inline QString marcadores(qsizetype quantos)
{
    QStringList m;
    for (qsizetype i = 0; i < quantos; ++i)
        m << QStringLiteral("?");
    return m.join(QStringLiteral(", "));
}

template <class T, class F>
Lido<QList<T>> lerLinhas(Database& banco, const SqlStatement& consulta, F&& ler)
{
    Rows r = banco.query(consulta);
    if (!r.ok())
        return Lido<QList<T>>::falha(r.error());
    QList<T> linhas;
    while (r.next())
        linhas.append(ler(r));
    return linhas;
}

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
