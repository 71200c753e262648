#pragma once
#include "common/outcome/Resultado.h"
#include "common/session/ContextoOperacao.h"

#include <QString>
#include <QtGlobal>

namespace tarvelune {

class Database;

enum class SituacaoTrocaSenha {
    Aceita,
    AtualNaoConfere,       // "Senha atual não confere."
    ConfirmacaoNaoConfere, // "Confirmação de senha não confere."
};

QString mensagemTrocaSenha(SituacaoTrocaSenha situacao);

// Checks a change of password: the current one against the stored one (as
// the login compares them), then the confirmation against the new one, both
// trimmed, blanks inside the text counting.
SituacaoTrocaSenha verificarTrocaSenha(Database& database, qint64 pessoaId, const QString& atual, const QString& nova,
                                       const QString& confirmacao);

// Stores the new password (trimmed) of the context's user as its salted hash
// (every user may change their own: the window's permission is not asked).
// Shows nothing: a hash that could not be made is an unexpected failure
// naming this procedure; the window presents the outcome.
Resultado gravarNovaSenha(const QString& nova, const ContextoOperacao& contexto);

} // namespace tarvelune
