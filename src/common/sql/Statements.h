#pragma once
#include "common/outcome/Lido.h"
#include "common/outcome/Resultado.h"
#include "common/session/ContextoOperacao.h"
#include "platform/db/SqlStatement.h"

#include <QString>

#include <functional>

namespace tarvelune {

class Database;

// Runs an INSERT, UPDATE or DELETE as a document of its own (see
// UnidadeTrabalho) on the context's connection, under its permission, and
// says how it ended, showing nothing: Ok; SemPermissao with the refusal text;
// Duplicado for a duplicate key (kRegistroJaExiste); Falhou with the text of
// the error box and the engine's description as the detail.
Resultado executarGravacao(const SqlStatement& statement, const ContextoOperacao& contexto);

// How a statement's own outcome is told: Ok, Duplicado (kRegistroJaExiste),
// Recusado for a text longer than its column (the column as the field),
// Falhou with the error box's text and the engine's words as the detail.
Resultado resultadoDaGravacao(const struct DbResult& feito);

// A write transaction that could not begin or be committed ("A transação não
// pôde ser iniciada."): "Erro na gravação do registro." and, when the engine
// said why (another workstation holds the database, the disk is full), the
// reason on the next line; the engine's words go to the log and the detail.
Resultado falhaTransacao(const struct DbResult& feito, const QString& oQue);

// The refusal of a row that another one of the same thing already holds,
// found by a rule's own check or by the engine's unique key.
inline const QString kRegistroJaExiste = QStringLiteral("Registro já existe no banco de dados central.");

// How the box of a failed write begins; the engine's description follows.
inline constexpr const char16_t* kPrefixoErroGravacao = u"Informe o seguinte erro para a Zelvarin: \r";

// The texts of a write's outcome: the refusal and the success, in the
// wording of a deletion or of any other write.
QString textoRecusaGravacao(bool exclusao);
QString textoSucessoGravacao(bool exclusao);
// Whether a statement is a deletion (its wording), by its first word.
bool ehExclusao(const SqlStatement& statement);

// Whether `consulta` finds a row; a query that failed is a failure, never "no".
Lido<bool> existeLinha(Database& banco, const SqlStatement& consulta);

// The uniqueness check of a register: Duplicado on `campo` with `mensagem`
// when `consulta` finds a row, Falhou when it could not run, else Ok.
Resultado duplicadoSeExiste(Database& banco, const SqlStatement& consulta, const QString& campo,
                            const QString& mensagem);

// The highest (or the lowest) key <tabela>ID of a table; 0 for an empty one.
Lido<qint64> chaveExtrema(Database& banco, const QString& tabela, bool maior);

// The next identifier of a table: its highest key plus 1, and never below
// `piso` (what an empty table starts with), read on `banco`; a failed read
// gives the floor, and the insert that follows reports the error (or, on a
// taken key, retries).
qint64 gfProximoID(Database& banco, const QString& tabela, qint64 piso = 1);
// The identifier below the lowest one (keys that grow downwards).
qint64 gfIDAnterior(Database& banco, const QString& tabela);

// One insert under a new identifier of `tabela`, as a document of its own
// (see UnidadeTrabalho). Shows nothing; Ok carries the identifier used.
Resultado inserirComNovoID(const QString& tabela, const std::function<SqlStatement(qint64 id)>& montar,
                           const ContextoOperacao& contexto);

// A key that still collides after every try of a unit of work is no race
// between workstations (a unique column other than the key, for one).
QString textoChaveSempreDuplicada(const QString& tabela);

// A table name checked to be a plain identifier before it is put into a
// statement text (table names come from the program, never from input).
QString nomeTabelaSeguro(const QString& tabela);

// The connection the services use (the session's, or a test thread's own).
Database& bancoAtual();

} // namespace tarvelune
