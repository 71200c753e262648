/*
 * Keeps one EstacaoTrabalho row per workstation identifier, along with the login name last stored
 * in that row. registrarEstacao reads the identifier and ends start-up with a support message when
 * it is empty. Otherwise it hands the identifier to guardarEstacao, which stores it in the session
 * and then has garantirEstacaoTrabalho read the row and insert it if it is missing. The login name
 * is read and written against that same row by identifier.
 */
#include "shell/startup/WorkstationRow.h"

#include "common/session/Session.h"
#include "common/sql/NullValues.h"
#include "common/ui/BusyPointer.h"
#include "platform/db/Database.h"
#include "platform/system/Workstation.h"
#include "platform/ui/Dialogs.h"
#include "shell/startup/Support.h"

namespace tarvelune {

bool garantirEstacaoTrabalho(Database& database, const QString& numeroHD)
{
    {
        // The inner block ends this read's Rows before the insert runs.
        Rows rows = database.query(
            {QStringLiteral("SELECT NumeroHD FROM EstacaoTrabalho WHERE NumeroHD = ?"), {numeroHD}});
        if (rows.next())
            return true;
        // A failed read answers false without trying the insert; a good read with no row falls
        // through to it.
        if (!rows.ok())
            return false;
    }
    const DbResult inserida =
        database.exec({QStringLiteral("INSERT INTO EstacaoTrabalho (NumeroHD) VALUES (?)"), {numeroHD}});
    // Another session of the same workstation may have inserted it meanwhile.
    return inserida.ok || inserida.duplicateKey;
}

std::optional<QString> lerUltimoNomeAcesso(Database& database, const QString& numeroHD)
{
    Rows rows = database.query(
        {QStringLiteral("SELECT UltimoNomeAcesso FROM EstacaoTrabalho WHERE NumeroHD = ?"), {numeroHD}});
    // No row gives no value, which callers can tell apart from a row whose name is Null and reads
    // as empty text.
    if (!rows.next())
        return std::nullopt;
    return gfNuloTexto(rows.value(QStringLiteral("UltimoNomeAcesso")));
}

bool gravarUltimoNomeAcesso(Database& database, const QString& numeroHD, const QString& nome)
{
    return database
        .exec({QStringLiteral("UPDATE EstacaoTrabalho SET UltimoNomeAcesso = ? WHERE NumeroHD = ?"), {nome, numeroHD}})
        .ok;
}

QString numeroEstacaoLido()
{
    const QString numeroHD = workstationId().trimmed();
    // An identifier of "0" is treated as unreadable, like an empty one, so registrarEstacao ends
    // start-up on it.
    return numeroHD == QLatin1String("0") ? QString() : numeroHD;
}

bool registrarEstacao(Database& database)
{
    const QString numeroHD = numeroEstacaoLido();
    if (numeroHD.isEmpty()) {
        database.close();
        ponteiroPadrao();
        dialogs().beep();
        dialogs().message(mensagemErroNumeroEstacao(), QStringLiteral("Zelvarin ") + sessao().tituloSistema,
                          DialogIcon::Error);
        return false;
    }
    guardarEstacao(database, numeroHD); // a failure is logged; the start goes on
    return true;
}

bool guardarEstacao(Database& database, const QString& numeroHD)
{
    // The session keeps the identifier even when the row cannot be written.
    sessao().numeroHD = numeroHD;
    if (garantirEstacaoTrabalho(database, numeroHD))
        return true;
    qWarning("Tarvelune: the workstation row could not be written");
    return false;
}

} // namespace tarvelune
