/*
 * Checks a new password on its trimmed text, in this order: blank, too short, too long; the first
 * problem found is the returned message.
 */
#include "common/security/PasswordRules.h"

namespace tarvelune {

QString problemaNovaSenha(const QString& senha)
{
    const QString aparada = senha.trimmed();
    if (aparada.isEmpty())
        return QStringLiteral("Informe a senha do administrador (espaços apenas não formam uma senha).");
    // For example "  ab12  " trims to 4 characters, under the minimum of 6, so it is refused.
    if (aparada.size() < kSenhaMinima)
        return QStringLiteral("A senha deve ter pelo menos %1 caracteres, sem contar os espaços no início e no fim.")
            .arg(kSenhaMinima);
    if (aparada.size() > kSenhaMaxima)
        return QStringLiteral("A senha deve ter no máximo %1 caracteres.").arg(kSenhaMaxima);
    return {};
}

} // namespace tarvelune
