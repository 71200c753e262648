#pragma once
#include "common/session/Session.h"

#include <QString>

namespace tarvelune {

// "Testar conexão": whether a configuration reaches its database, and whether
// that database already holds this program's tables. The message is for the
// person configuring (the engine's own words go to the log only; the password
// appears nowhere).
struct TesteConexao {
    bool conectou = false;
    bool comTabelas = false;
    QString mensagem;
};

TesteConexao testarConexao(const ConfigValues& config);

} // namespace tarvelune
