#pragma once
// Units, user groups and window permissions for the tests of the unit list,
// the access check and the main window.
#include "platform/db/Database.h"

#include <QDate>
#include <QString>

namespace tarvelune::test {

inline bool executar(Database& db, const QString& text, const QVariantList& values = {})
{
    const DbResult result = db.exec(SqlStatement(text, values));
    if (!result.ok)
        qWarning("fixture statement failed: %s", qPrintable(result.description));
    return result.ok;
}

// A further operational unit (identifiers below -1) or the company's own (7).
inline bool adicionarUnidade(Database& db, qint64 id, const QString& nome, const QVariant& cnpj)
{
    return executar(db,
                    QStringLiteral("INSERT INTO Pessoa (PessoaID, TipoPessoaID, SituacaoID, Nome, CpfCnpj,"
                                   " UnidadeOperacionalID) VALUES (?, 2, 1, ?, ?, 7)"),
                    {id, nome, cnpj});
}

inline bool definirEmpresa(Database& db, const QString& nome, const QVariant& cnpj)
{
    return executar(db, QStringLiteral("UPDATE Pessoa SET Nome = ?, CpfCnpj = ? WHERE PessoaID = 7"), {nome, cnpj});
}

inline bool adicionarGrupo(Database& db, qint64 id, const QString& descricao)
{
    return executar(db, QStringLiteral("INSERT INTO GrupoUsuario (GrupoUsuarioID, Descricao) VALUES (?, ?)"),
                    {id, descricao});
}

inline bool permitirUnidade(Database& db, qint64 unidade, qint64 grupo, bool padrao)
{
    return executar(db,
                    QStringLiteral("INSERT INTO Unidade_GrupoUsuario (PessoaID, GrupoUsuarioID, Padrao)"
                                   " VALUES (?, ?, ?)"),
                    {unidade, grupo, padrao ? 1 : 0});
}

// Grants the group the window named in Tela, read only or with saves and deletes.
inline bool permitirTela(Database& db, const QString& nomeForm, qint64 grupo, bool gravacao)
{
    return executar(db,
                    QStringLiteral("INSERT INTO Tela_GrupoUsuario (TelaID, GrupoUsuarioID, GravacaoExclusao)"
                                   " SELECT TelaID, ?, ? FROM Tela WHERE NomeForm = ?"),
                    {grupo, gravacao ? 1 : 0, nomeForm});
}

// No first-start windows: company parameters already asked, experience level chosen.
inline bool semJanelasIniciais(Database& db)
{
    return executar(db, QStringLiteral("UPDATE Configuracao SET ApresentarTipoEmpresaID = 0"))
        && executar(db, QStringLiteral("UPDATE PessoaUsuario SET ApresentarConfiguracaoNivelExperiencia = 0"));
}

} // namespace tarvelune::test
