/*
 * Counts failed logins per login name and turns the count into a wait before the next try. The
 * count lives in the TentativaLogin table, which garantirTabela makes on first use. When the
 * database will not make or write that table, a process-wide hash keyed by connection and
 * case-folded name holds the count for this run, and falhasDoLogin reads the larger of the two.
 * tomarTentativaDoLogin is the main path: it checks the wait and raises the count with an update
 * that changes the row only as it was read, retrying when another workstation changed it in
 * between, and falls back to anotarFalhaDoLogin when the table cannot be written.
 * zerarFalhasDoLogin clears both places after an accepted login.
 */
#include "shell/login/FalhasLogin.h"

#include "common/sql/NullValues.h"
#include "platform/db/ColumnTypes.h"
#include "platform/db/Database.h"
#include "shell/login/LoginRule.h"

#include <QHash>

namespace tarvelune {

namespace {

// What this run counted, for a database that takes no writes.
QHash<QString, FalhasLogin>& falhasDestaExecucao()
{
    // A function-local static, made on first call and shared by every database and name in the
    // process.
    static QHash<QString, FalhasLogin> falhas;
    return falhas;
}

// The name in its database: the count of one database is not another's.
QString chave(const Database& database, const QString& nome)
{
    // Every connection parameter goes into the key, joined by a control character, so the same
    // name on two servers or files is counted apart.
    const ConnectionParameters& p = database.parameters();
    return QStringList{p.sqliteFile, p.host, QString::number(p.port), p.databaseName, p.odbcConnection,
                       nome.toCaseFolded()}
        .join(QChar(0x1f));
}

// Makes the table when it is not there yet; false when the database refuses.
bool garantirTabela(Database& database)
{
    // WHERE 1 = 0 returns no rows, so this probe only tells whether the table and its column
    // exist.
    if (database.query(QStringLiteral("SELECT Falhas FROM TentativaLogin WHERE 1 = 0")).ok())
        return true;
    const Dialect motor = database.engine();
    const DbResult criada = database.exec(
        QStringLiteral("CREATE TABLE TentativaLogin (NomeAcesso %1 NOT NULL PRIMARY KEY, Falhas %2 NOT NULL, "
                       "UltimaFalha %3)")
            .arg(columnType(motor, ColumnKind::Text, 50), columnType(motor, ColumnKind::Long),
                 columnType(motor, ColumnKind::DateTime)));
    // Another workstation may have made it meanwhile.
    return criada.ok || database.query(QStringLiteral("SELECT Falhas FROM TentativaLogin WHERE 1 = 0")).ok();
}

// The larger count wins, and a tie keeps the first argument, the stored one: stored 2 and run-only
// 4 give 4.
FalhasLogin maisFalhas(const FalhasLogin& a, const FalhasLogin& b)
{
    return a.falhas >= b.falhas ? a : b;
}

} // namespace

FalhasLogin falhasDoLogin(Database& database, const QString& nome)
{
    FalhasLogin guardadas;
    Rows rows = database.query(
        {QStringLiteral("SELECT Falhas, UltimaFalha FROM TentativaLogin WHERE NomeAcesso = ?"), {nome}});
    // No row, or a query that failed because the table is not there, leaves the stored count at
    // zero.
    if (rows.next()) {
        guardadas.falhas = int(gfNuloInteiro(rows.value(QStringLiteral("Falhas"))));
        guardadas.ultima = gfNuloDataHora(rows.value(QStringLiteral("UltimaFalha")));
    }
    return maisFalhas(guardadas, falhasDestaExecucao().value(chave(database, nome)));
}

FalhasLogin anotarFalhaDoLogin(Database& database, const QString& nome, const QDateTime& agora)
{
    FalhasLogin depois = falhasDoLogin(database, nome);
    ++depois.falhas;
    depois.ultima = agora;
    bool guardada = garantirTabela(database);
    if (guardada) {
        const SqlStatement alterar(
            QStringLiteral("UPDATE TentativaLogin SET Falhas = ?, UltimaFalha = ? WHERE NomeAcesso = ?"),
            {depois.falhas, agora, nome});
        DbResult feito = database.exec(alterar);
        // Zero rows changed means the name has no row yet, so it is inserted.
        if (feito.ok && feito.rowsAffected == 0) {
            feito = database.exec({QStringLiteral("INSERT INTO TentativaLogin (NomeAcesso, Falhas, UltimaFalha) "
                                                  "VALUES (?, ?, ?)"),
                                   {nome, depois.falhas, agora}});
            // Another workstation wrote the name's row first.
            if (!feito.ok && feito.duplicateKey)
                feito = database.exec(alterar);
        }
        guardada = feito.ok;
    }
    // The database is where the count lives; this run keeps it only when
    // the database would not take it.
    if (guardada) {
        // Once the database holds the count, the run's copy is dropped so that an older, larger
        // copy cannot outweigh it through maisFalhas.
        falhasDestaExecucao().remove(chave(database, nome));
    } else {
        qWarning("Tarvelune: failed logins cannot be kept in the database");
        falhasDestaExecucao().insert(chave(database, nome), depois);
    }
    return depois;
}

TentativaLogin tomarTentativaDoLogin(Database& database, const QString& nome, const QDateTime& agora)
{
    TentativaLogin tentativa;
    if (garantirTabela(database)) {
        // Each round reads the row and raises it only if it is unchanged; a round lost to another
        // workstation reads again, up to 50 rounds, after which the count falls back to this
        // run's.
        for (int vez = 0; vez < 50; ++vez) {
            Rows rows = database.query(
                {QStringLiteral("SELECT Falhas, UltimaFalha FROM TentativaLogin WHERE NomeAcesso = ?"), {nome}});
            if (!rows.ok())
                break;
            if (!rows.next()) {
                // The result set is released before the write on the same connection.
                rows = Rows();
                const DbResult inserida = database.exec(
                    {QStringLiteral("INSERT INTO TentativaLogin (NomeAcesso, Falhas, UltimaFalha) VALUES (?, 1, ?)"),
                     {nome, agora}});
                if (inserida.ok) {
                    tentativa.depois = {1, agora};
                    return tentativa;
                }
                if (inserida.duplicateKey)
                    continue; // another workstation's try came first
                break;
            }
            FalhasLogin guardadas;
            guardadas.falhas = int(gfNuloInteiro(rows.value(QStringLiteral("Falhas"))));
            guardadas.ultima = gfNuloDataHora(rows.value(QStringLiteral("UltimaFalha")));
            rows = Rows();
            // Still waiting: the try is refused and the count is left as it was read.
            if (const int resta = esperaRestanteMs(guardadas, agora); resta > 0) {
                tentativa.esperaMs = resta;
                tentativa.depois = guardadas;
                return tentativa;
            }
            // Raised only from the count read: a try of another workstation
            // in between changes no row here, and the name is read again.
            const DbResult contada = database.exec(
                {QStringLiteral("UPDATE TentativaLogin SET Falhas = Falhas + 1, UltimaFalha = ? "
                                "WHERE NomeAcesso = ? AND Falhas = ?"),
                 {agora, nome, guardadas.falhas}});
            if (!contada.ok)
                break;
            // Zero rows means Falhas changed since the read, so the loop reads it again.
            if (contada.rowsAffected == 1) {
                falhasDestaExecucao().remove(chave(database, nome));
                tentativa.depois = {guardadas.falhas + 1, agora};
                return tentativa;
            }
        }
    }
    // The database takes no writes: the count of this run.
    const FalhasLogin antes = falhasDoLogin(database, nome);
    if (const int resta = esperaRestanteMs(antes, agora); resta > 0) {
        tentativa.esperaMs = resta;
        tentativa.depois = antes;
        return tentativa;
    }
    tentativa.depois = anotarFalhaDoLogin(database, nome, agora);
    return tentativa;
}

void zerarFalhasDoLogin(Database& database, const QString& nome)
{
    falhasDestaExecucao().remove(chave(database, nome));
    // The row is deleted only when the table already exists; a missing table is not made here.
    if (database.query(QStringLiteral("SELECT Falhas FROM TentativaLogin WHERE 1 = 0")).ok())
        database.exec({QStringLiteral("DELETE FROM TentativaLogin WHERE NomeAcesso = ?"), {nome}});
}

int esperaRestanteMs(const FalhasLogin& falhas, const QDateTime& agora)
{
    // With kFalhasSemEspera at 3, four failures give a wait of 2000 ms, and fewer than three give
    // none.
    const int espera = esperaAposFalhasMs(falhas.falhas);
    if (espera <= 0 || !falhas.ultima.isValid())
        return 0;
    // Example: with a wait of 2000 and the last failure 1500 ms before agora, 500 ms remain; 2500
    // ms before gives 0.
    const qint64 passou = falhas.ultima.msecsTo(agora);
    // A clock set back is no reason to let the name in sooner.
    if (passou < 0)
        return espera;
    return int(qMax<qint64>(0, espera - passou));
}

QString mensagemEsperaLogin(int esperaMs)
{
    // Rounded up to whole seconds and at least one: 500 gives "1 segundo", 1500 gives "2
    // segundos".
    const int segundos = qMax(1, (esperaMs + 999) / 1000);
    return QStringLiteral("Muitas tentativas de acesso sem sucesso para este usuário. Aguarde ")
        + (segundos == 1 ? QStringLiteral("1 segundo") : QStringLiteral("%1 segundos").arg(segundos))
        + QStringLiteral(" e tente novamente.");
}

} // namespace tarvelune
