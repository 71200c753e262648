// What every benchmark does around its measurement: an empty company database
// in a new SQLite file, the number of runs from the command line, and the
// millisecond figures with their median.
#pragma once

#include <QList>
#include <QProcessEnvironment>
#include <QString>

class QElapsedTimer;

namespace tarvelune {
class Database;
}

namespace tarvelune::bench {

// Opens `arquivo` (made empty first) as the embedded engine's database.
bool abrirArquivoSqlite(Database& database, const QString& arquivo);

// A new Tarvelune.db in `pasta` holding an empty company ("Empresa Ltda",
// administrator "admin"); false when the file cannot be opened or created.
bool criarBaseVazia(Database& database, const QString& pasta);

// With TARVELUNE_TEST_PG_HOST and TARVELUNE_TEST_PG_PORT (and _USER) naming a
// PostgreSQL server: a new database `nome` there, opened in `database`, holding
// the same empty company. False when no server is named or it failed.
bool criarBaseVaziaPostgres(Database& database, const QString& nome);
// Opens the database `nome` that criarBaseVaziaPostgres made (from another
// process of the same benchmark).
bool abrirBasePostgres(Database& database, const QString& nome);
// Drops the database made by criarBaseVaziaPostgres.
void apagarBasePostgres(const QString& nome);

// The runs asked for as the first argument, else `padrao`.
int execucoesPedidas(int argc, char* argv[], int padrao);

// The time since `relogio` started, in milliseconds.
double ms(const QElapsedTimer& relogio);

// The machine's load averages (1, 5 and 15 minutes), to print beside the
// figures: other work on the machine moves them.
QString carga();

// The middle figure of the runs (the upper one of an even count); 0 when
// there were none.
double mediana(QList<double> tempos);

// The environment a start-up benchmark runs the program in: offscreen
// unless a display is named, with the start's words in Qt's log
// ("tarvelune.abertura").
QProcessEnvironment ambienteAbertura();

} // namespace tarvelune::bench
