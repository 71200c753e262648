/*
 * Reads and writes the two experience columns of the PessoaUsuario row keyed by PessoaID: the
 * stored level, turned into NivelExperiencia, and the flag for opening the experience window after
 * login. Both reads query the given Database directly. The write goes through executarGravacao,
 * with the context carrying a write permission.
 */
#include "common/messages/ExperienceLevel.h"

#include "common/messages/UserMessages.h"
#include "common/sql/NullValues.h"
#include "common/sql/Statements.h"
#include "platform/db/Database.h"

namespace tarvelune {

std::optional<NivelExperiencia> lerNivelExperiencia(Database& banco, qint64 pessoaId)
{
    Rows rows = banco.query(
        {QStringLiteral("SELECT NivelExperiencia FROM PessoaUsuario WHERE PessoaID = ?"), {pessoaId}});
    // No row for this person gives no value, the same as a row whose stored level is null.
    if (!rows.next())
        return std::nullopt;
    const QVariant level = rows.value(QStringLiteral("NivelExperiencia"));
    if (level.isNull())
        return std::nullopt;
    return nivelExperienciaDe(int(gfNuloInteiro(level)));
}

bool apresentarNivelExperiencia(Database& banco, qint64 pessoaId)
{
    return gfNuloSimNao(banco.scalar(
        {QStringLiteral("SELECT ApresentarConfiguracaoNivelExperiencia FROM PessoaUsuario WHERE PessoaID = ?"),
         {pessoaId}}));
}

Resultado gravarNivelExperiencia(NivelExperiencia nivel, bool apresentarNovamente, const ContextoOperacao& contexto)
{
    // The flag is stored as 1 or 0, and the row written is the context's user rather than a
    // pessoaId argument.
    return executarGravacao({QStringLiteral("UPDATE PessoaUsuario SET NivelExperiencia = ?, "
                                            "ApresentarConfiguracaoNivelExperiencia = ? WHERE PessoaID = ?"),
                             {codigo(nivel), apresentarNovamente ? 1 : 0, contexto.usuario}},
                            contexto.comPermissao(PermissaoTela::Gravacao));
}

} // namespace tarvelune
