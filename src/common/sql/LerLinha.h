#pragma once
#include "common/outcome/Lido.h"
#include "platform/db/Database.h"
#include "platform/db/Rows.h"
#include "platform/db/SqlStatement.h"

#include <QList>
#include <QStringList>

#include <optional>
#include <type_traits>

namespace tarvelune {

// The first row of `consulta`, made into a record by `montar(Rows&)`: none
// when no row came, the engine's words when the query failed.
template <class Montar>
auto lerLinha(Database& banco, const SqlStatement& consulta, Montar montar)
    -> Lido<std::optional<std::invoke_result_t<Montar, Rows&>>>
{
    using Registro = std::invoke_result_t<Montar, Rows&>;
    Rows linhas = banco.query(consulta);
    if (!linhas.ok())
        return Lido<std::optional<Registro>>::falha(linhas.error());
    if (!linhas.next())
        return std::optional<Registro>();
    return std::optional<Registro>(montar(linhas));
}

// Every row of `consulta`, each made into a record by `montar(Rows&)`; the
// engine's words when the query failed, never an empty list.
template <class Registro, class Montar>
Lido<QList<Registro>> lerLinhas(Database& banco, const SqlStatement& consulta, Montar montar)
{
    Rows linhas = banco.query(consulta);
    if (!linhas.ok())
        return Lido<QList<Registro>>::falha(linhas.error());
    QList<Registro> registros;
    while (linhas.next())
        registros.append(montar(linhas));
    return registros;
}

// "?, ?, ?": the places of the values of an IN list.
inline QString marcadores(qsizetype quantos)
{
    QStringList m;
    for (qsizetype i = 0; i < quantos; ++i)
        m << QStringLiteral("?");
    return m.join(QStringLiteral(", "));
}

} // namespace tarvelune
