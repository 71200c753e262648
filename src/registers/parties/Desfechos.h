/*
 * Builds Resultado values for the party rules: a default one carrying only an id, and one naming
 * the refused field and its message. The duplicate, failure and permission variants are built on
 * the same pattern.
 */
#pragma once
#include "common/outcome/Resultado.h"

#include <QString>

namespace tarvelune::pessoas {

// Short makers of the outcomes the party rules return.
inline Resultado concluido(qint64 id = 0)
{
    Resultado r;
    r.id = id;
    return r;
}
inline Resultado recusado(const QString& campo, const QString& mensagem, Situacao situacao = Situacao::Recusado)
{
    Resultado r;
    r.situacao = situacao;
    r.campo = campo;
    r.mensagem = mensagem;
    return r;
}
inline Resultado duplicado(const QString& campo, const QString& mensagem)
{
    // Same as recusado but with the situation Duplicado, so callers can tell a repeated value from
    // other refusals.
    return recusado(campo, mensagem, Situacao::Duplicado);
}
inline Resultado falhou(const QString& detalhe)
{
    return Resultado::falhou(QStringLiteral("Erro na gravação do registro."), detalhe);
}
inline Resultado semPermissao()
{
    Resultado r;
    r.situacao = Situacao::SemPermissao;
    r.mensagem = QStringLiteral("Gravação de Registros não permitida para este Grupo de Usuários");
    return r;
}

} // namespace tarvelune::pessoas
