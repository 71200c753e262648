#pragma once
#include <QDateTime>
#include <QString>

namespace tarvelune {

class Database;

// Failed logins of one login name in a row, and when the last one was.
struct FalhasLogin {
    int falhas = 0;
    QDateTime ultima;
};

// The failures are kept per login name in a table of the program's own
// (TentativaLogin: NomeAcesso, Falhas, UltimaFalha), made when first needed,
// so that starting the program again does not give a name its free tries
// back; the tables other programs read are not touched. A name is compared
// as the database compares login names. A database that takes no writes
// keeps them for this run only.
FalhasLogin falhasDoLogin(Database& database, const QString& nome);
// One more failure of `nome` at `agora`; the count after it.
FalhasLogin anotarFalhaDoLogin(Database& database, const QString& nome, const QDateTime& agora);
// A try of a login name, taken before its password is looked at.
struct TentativaLogin {
    int esperaMs = 0;    // > 0: the name must wait that long; nothing was counted
    FalhasLogin depois;  // the failures with this try among them
};
// Takes a try of `nome` at `agora`: the wait after its failures is checked
// and the count raised by one in one statement that changes the row only as
// it was read (a try counts as failed until its password is accepted, when
// zerarFalhasDoLogin starts the name again), so that workstations trying one
// name at once each take a try of their own and no failure is lost. A
// database that takes no writes keeps the count for this run.
TentativaLogin tomarTentativaDoLogin(Database& database, const QString& nome, const QDateTime& agora);
// An accepted login starts the name again.
void zerarFalhasDoLogin(Database& database, const QString& nome);

// How long the name must still wait, at `agora`, before its next try (0: it
// may try now): the wait after its failures (esperaAposFalhasMs), counted
// from the last one.
int esperaRestanteMs(const FalhasLogin& falhas, const QDateTime& agora);
// The refusal of a try made before the wait is over.
QString mensagemEsperaLogin(int esperaMs);

} // namespace tarvelune
