#pragma once
#include "common/outcome/Resultado.h"

#include <QDateTime>
#include <QString>

#include <functional>

namespace tarvelune::admin {

// The moments of a restore that a caller may follow (a progress, a test that
// stops the program there).
enum class EtapaRestauracao {
    CopiaPreparada,   // the copy is beside the database under a partial name, checked
    AnteriorGuardada, // the database in use is kept under its own name
    CopiaNoLugar,     // the copy has the database's name
};
using AcompanharRestauracao = std::function<void(EtapaRestauracao)>;

// Puts a backup copy in place of the embedded database file `base`.
// The copy must pass verificarBase and be of a schema version the program
// knows (`versaoPrograma` or older: start-up upgrades an older one); the
// database must not be open anywhere else. There is a database under the
// name `base` at every moment: the copy is prepared beside it, the database
// in use is copied first to "<name> substituída em yyyyMMdd_hhmmss.db", and
// the prepared copy then takes the name in one step. The kept file's name
// comes back in the result's message on success. Nothing changes when it is
// refused; a restore that was stopped is finished or undone by the next one
// and by the next start (retomarRestauracaoInterrompida).
Resultado restaurarBase(const QString& copia, const QString& base, int versaoPrograma, const QDateTime& agora,
                        const AcompanharRestauracao& acompanhar = {});

// The name the replaced database is kept under: the moment to the second,
// and "_2", "_3"... when another restore of the same second took it.
QString nomeBaseSubstituida(const QString& base, const QDateTime& agora);

// Run before the database is opened: a restore stopped between keeping the
// database in use and putting the copy in place is undone when the copy had
// not taken the name yet (the kept file goes; the database is the one from
// before) and concluded when it had; the partial files of stopped restores
// and copies go. Empty when there was nothing to do (or a restore is running
// now); otherwise what was found, for the user.
QString retomarRestauracaoInterrompida(const QString& base);

// True when a stopped restore or copy left its note or partial files beside
// `base`: retomarRestauracaoInterrompida has something to settle.
bool haRestauracaoInterrompida(const QString& base);

} // namespace tarvelune::admin
