#pragma once
#include "schema/upgrade/UpgradeEngine.h"

#include <QDialog>

class QLabel;
class QProgressBar;

namespace tarvelune {

class Database;

// "Atualização do Sistema": brings an older database up to the program's
// version. All its work happens in atualizar(), the window's load; start-up
// then closes the connection and ends the program, whatever the result.
class frmatual : public QDialog {
    Q_OBJECT
public:
    enum class Resultado {
        Cancelada,      // Cancel in the first box: nothing changed
        Concluida,      // the database is at the program's version
        Falhou,         // a step or copy failed; the failure box was shown
        NaoSuportada,   // too old for this program; nothing changed
        NadaAFazer,     // the database was not older than the program
    };

    explicit frmatual(Database& database, QWidget* parent = nullptr);

    Resultado atualizar();
    const UpgradeOutcome& outcome() const { return m_outcome; }
    // Tests: lets an operation of a step fail on purpose.
    void setFaultHook(UpgradeFaultHook hook) { m_hook = std::move(hook); }

    QLabel* Label1 = nullptr;          // the two labels the upgrade does not use
    QLabel* Label2 = nullptr;
    QLabel* lblProgresso = nullptr;    // the step running
    QProgressBar* pgbProgresso = nullptr;

private:
    void mostrarProgresso(int versao, int versaoAtual, int versaoAlvo);
    QString tituloSistema() const;

    Database& m_database;
    UpgradeFaultHook m_hook;
    UpgradeOutcome m_outcome;
};

} // namespace tarvelune
