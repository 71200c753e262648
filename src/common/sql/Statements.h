#pragma once
#include "platform/db/SqlStatement.h"

#include <QString>

#include <functional>

namespace tarvelune {

class Database;

// Result codes of gfExecutarGravacao.
enum ResultadoGravacao : int {
    GravacaoConcluida = 0,   // done, or refused for lack of permission
    GravacaoDuplicada = 1,   // duplicate key: take a new identifier and try again
    GravacaoComErro = 100,   // any other database error, already shown to the user
};

// Runs an INSERT, UPDATE or DELETE under the window's write permission (0
// refuses). Errors become the system's messages; a duplicate key is silent.
int gfExecutarGravacao(const SqlStatement& statement, int permissao, bool mostrarSucesso = false);

// The next identifier of a table: highest key plus 1, at least 1.
qint64 gfProximoID(const QString& tabela);
// The identifier below the lowest one (keys that grow downwards).
qint64 gfIDAnterior(const QString& tabela);

// The insert loop: takes gfProximoID, builds the INSERT with it and runs it,
// again with a fresh identifier while the key collides with another
// workstation's. Returns the result code and the identifier used.
struct InsercaoResultado {
    int resultado = GravacaoConcluida;
    qint64 id = 0;
};
// The tries are bounded: a key that still collides after
// kTentativasNovoID identifiers is no race between workstations (a unique
// column other than the key, for one); it is reported as an error.
inline constexpr int kTentativasNovoID = 20;
InsercaoResultado gfInserirComNovoID(const QString& tabela, const std::function<SqlStatement(qint64 id)>& montar,
                                     int permissao, bool mostrarSucesso = true);
// The box shown when the tries run out; returns GravacaoComErro.
int avisarChaveSempreDuplicada(const QString& tabela);

// A table name checked to be a plain identifier before it is put into a
// statement text (table names come from the program, never from input).
QString nomeTabelaSeguro(const QString& tabela);

// The connection the services use (the session's, or a test thread's own).
Database& bancoAtual();

} // namespace tarvelune
