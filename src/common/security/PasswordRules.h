#pragma once
#include <QString>

namespace tarvelune {

// A password is used trimmed, as the login and the password window take it;
// it must fit the login's password field and not be trivially short.
inline constexpr int kSenhaMinima = 6;
inline constexpr int kSenhaMaxima = 50;

// Why `senha` cannot be a new password (empty text: it can).
QString problemaNovaSenha(const QString& senha);

} // namespace tarvelune
