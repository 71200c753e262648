/*
 * Reads and writes a group's rights to windows (Tela_GrupoUsuario) and to operating units
 * (Unidade_GrupoUsuario). Each reader lists every candidate with a left join on the group, so a
 * missing permission shows as a null Permitida and access false. Each writer checks the write
 * right and its refusals first. It then deletes the existing row and, when access remains, inserts
 * one again inside gravarDocumento. In both writers the second right implies access.
 */
#include "admin/users/RegrasPermissao.h"

#include "common/sql/NullValues.h"
#include "common/sql/UnidadeTrabalho.h"
#include "platform/db/Database.h"

namespace tarvelune::admin {

QString mensagemUnidadePadrao()
{
    return QStringLiteral("Esta Unidade Operacional está definida como padrão, defina outra antes de excluí-la.");
}

// ok is optional. Sorting by description and then TelaID keeps every row of the same window
// adjacent, which the merge below relies on.
QList<PermissaoTelaLinha> permissoesTelas(Database& database, qint64 grupo, bool* ok)
{
    QList<PermissaoTelaLinha> linhas;
    // One read with the group's rows joined, instead of one read per window.
    Rows rows = database.query(SqlStatement(QStringLiteral("SELECT a.TelaID, a.Descricao, a.NomeForm,"
                                                           " b.TelaID AS Permitida, b.GravacaoExclusao"
                                                           " FROM Tela a LEFT JOIN Tela_GrupoUsuario b"
                                                           " ON b.TelaID = a.TelaID AND b.GrupoUsuarioID = ?"
                                                           " ORDER BY a.Descricao, a.TelaID"),
                                            {grupo}));
    while (rows.next()) {
        PermissaoTelaLinha linha;
        linha.telaId = gfNuloInteiro(rows.value(QStringLiteral("TelaID")));
        linha.descricao = gfNuloTexto(rows.value(QStringLiteral("Descricao")));
        linha.nomeForm = gfNuloTexto(rows.value(QStringLiteral("NomeForm")));
        linha.acesso = !rows.value(QStringLiteral("Permitida")).isNull();
        linha.gravacao = linha.acesso && gfNuloSimNao(rows.value(QStringLiteral("GravacaoExclusao")));
        // A window listed twice for the group (old data) shows once.
        if (!linhas.isEmpty() && linhas.constLast().telaId == linha.telaId) {
            // The duplicates merge with OR: rows for window 4 with write "Não" and then "Sim"
            // become one row with "Sim".
            linhas.last().gravacao = linhas.last().gravacao || linha.gravacao;
            continue;
        }
        linhas.append(linha);
    }
    // The list read so far is returned even when ok comes back false.
    if (ok)
        *ok = rows.ok();
    return linhas;
}

QList<PermissaoUnidadeLinha> permissoesUnidades(Database& database, qint64 grupo, bool* ok)
{
    QList<PermissaoUnidadeLinha> linhas;
    // Only party 7 and parties below -1 are listed. Sorting by CpfCnpj and then PessoaID keeps
    // duplicates of a unit adjacent for the merge.
    Rows rows = database.query(SqlStatement(QStringLiteral("SELECT a.PessoaID, a.Nome, a.CpfCnpj,"
                                                           " b.PessoaID AS Permitida, b.Padrao"
                                                           " FROM Pessoa a LEFT JOIN Unidade_GrupoUsuario b"
                                                           " ON b.PessoaID = a.PessoaID AND b.GrupoUsuarioID = ?"
                                                           " WHERE a.PessoaID = 7 or a.PessoaID < -1"
                                                           " ORDER BY a.CpfCnpj, a.PessoaID"),
                                            {grupo}));
    while (rows.next()) {
        PermissaoUnidadeLinha linha;
        linha.unidadeId = gfNuloInteiro(rows.value(QStringLiteral("PessoaID")));
        linha.nome = gfNuloTexto(rows.value(QStringLiteral("Nome")));
        linha.cnpj = gfNuloTexto(rows.value(QStringLiteral("CpfCnpj")));
        linha.acesso = !rows.value(QStringLiteral("Permitida")).isNull();
        linha.padrao = linha.acesso && gfNuloSimNao(rows.value(QStringLiteral("Padrao")));
        if (!linhas.isEmpty() && linhas.constLast().unidadeId == linha.unidadeId) {
            // As for windows, a unit listed twice is the default if any of its rows says so.
            linhas.last().padrao = linhas.last().padrao || linha.padrao;
            continue;
        }
        linhas.append(linha);
    }
    if (ok)
        *ok = rows.ok();
    return linhas;
}

// Checks run in order: the write right, then the administrators' group, then the own-group guard,
// and only then the write.
Resultado gravarPermissaoTela(qint64 grupo, qint64 telaId, bool acesso, bool gravacao, const ContextoOperacao& contexto)
{
    if (!contexto.podeGravar())
        return Resultado::semPermissao(mensagemGravacaoNaoPermitida());
    Database& database = contexto.conexao();
    if (grupo == kGrupoAdministradores)
        return Resultado::recusado(QString(), QStringLiteral("O Grupo de Usuários Administradores possui acesso a todas as telas e não recebe permissões."));
    // Write implies access, so (access false, write true) is saved as (true, true).
    acesso = acesso || gravacao;
    // When the group being changed is the user's own, dropping the write right on the groups
    // window is refused. The name comparison ignores case. Revoking access entirely counts too,
    // because gravacao is then false.
    if (grupo == contexto.grupoUsuario && !gravacao) {
        const QString nomeForm = gfNuloTexto(
            database.scalar(SqlStatement(QStringLiteral("SELECT NomeForm FROM Tela WHERE TelaID = ?"), {telaId})));
        if (nomeForm.compare(QLatin1String(kJanelaGrupos), Qt::CaseInsensitive) == 0)
            return Resultado::recusado(QStringLiteral("chkGravacao"), QStringLiteral("O seu Grupo de Usuários perderia a permissão de alterar Grupos e Permissões. "
                               "Peça esta alteração a outro administrador."));
    }

    return gravarDocumento(contexto, [&](Escrita& escrita) {
        // The delete alone revokes access when acesso is false. Either way the result, even a
        // failure, carries the window's identifier.
        if (Resultado r = escrita.executar(SqlStatement(
                QStringLiteral("DELETE FROM Tela_GrupoUsuario WHERE TelaID = ? AND GrupoUsuarioID = ?"), {telaId, grupo}));
            !r.ok() || !acesso)
            return comChave(r, telaId);
        return comChave(escrita.executar(SqlStatement(
                            QStringLiteral("INSERT INTO Tela_GrupoUsuario ( TelaID, GrupoUsuarioID, GravacaoExclusao )"
                                           " VALUES (?, ?, ?)"),
                            {telaId, grupo, gravacao ? 1 : 0})),
                        telaId);
    });
}

Resultado gravarPermissaoUnidade(qint64 grupo, qint64 unidade, bool acesso, bool padrao, const ContextoOperacao& contexto)
{
    if (!contexto.podeGravar())
        return Resultado::semPermissao(mensagemGravacaoNaoPermitida());
    Database& database = contexto.conexao();
    if (grupo == kGrupoAdministradores)
        return Resultado::recusado(QString(), QStringLiteral(
            "O Grupo de Usuários Administradores possui acesso a todas as Unidades Operacionais e não recebe permissões."));
    // Being the default implies access, so (false, true) is saved as (true, true).
    acesso = acesso || padrao;
    // The group's default unit cannot be revoked. Any of its rows marked Padrao refuses, and a
    // failed read is a save failure with its error.
    if (!acesso) {
        Rows atual = database.query(SqlStatement(QStringLiteral("SELECT Padrao FROM Unidade_GrupoUsuario"
                                                                " WHERE PessoaID = ? AND GrupoUsuarioID = ?"),
                                                 {unidade, grupo}));
        while (atual.next())
            if (gfNuloSimNao(atual.value(QStringLiteral("Padrao"))))
                return Resultado::recusado(QStringLiteral("chkAcesso"), mensagemUnidadePadrao());
        if (!atual.ok())
            return Resultado::falhaGravacao(atual.error());
    }

    return gravarDocumento(contexto, [&](Escrita& escrita) {
        if (Resultado r = escrita.executar(SqlStatement(
                QStringLiteral("DELETE FROM Unidade_GrupoUsuario WHERE PessoaID = ? AND GrupoUsuarioID = ?"), {unidade, grupo}));
            !r.ok())
            return r;
        // Making this unit the default first clears the flag on all the group's other units, so
        // only the new row carries it.
        if (padrao)
            if (Resultado r = escrita.executar(SqlStatement(
                    QStringLiteral("UPDATE Unidade_GrupoUsuario SET Padrao = 0 WHERE GrupoUsuarioID = ?"), {grupo}));
                !r.ok())
                return r;
        // A revocation ends after the delete.
        if (!acesso)
            return Resultado::sucesso(unidade);
        // A group always keeps one default unit: the first it gets is it.
        bool temPadrao = false;
        {
            // Read through the write's connection, after the delete and update above, so this
            // unit's old row no longer counts.
            Rows rows = escrita.banco().query(SqlStatement(
                QStringLiteral("SELECT Padrao FROM Unidade_GrupoUsuario WHERE GrupoUsuarioID = ?"), {grupo}));
            while (rows.next())
                temPadrao = temPadrao || gfNuloSimNao(rows.value(QStringLiteral("Padrao")));
            if (!rows.ok())
                return Resultado::falhaGravacao(rows.error());
        }
        // A unit is marked as the default when asked, or when the group has none. For example,
        // re-saving the current default with "Padrão" cleared keeps it the default, because its
        // own row was deleted above. A new unit added to a group that already has a default gets
        // 0.
        const int marca = (!temPadrao || padrao) ? 1 : 0;
        return comChave(escrita.executar(SqlStatement(
                            QStringLiteral("INSERT INTO Unidade_GrupoUsuario ( PessoaID, GrupoUsuarioID, Padrao )"
                                           " VALUES (?, ?, ?)"),
                            {unidade, grupo, marca})),
                        unidade);
    });
}

} // namespace tarvelune::admin
