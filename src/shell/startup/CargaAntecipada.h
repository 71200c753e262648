#pragma once
#include <atomic>
#include <memory>
#include <thread>

class QString;
class QThread;

namespace tarvelune {

class Database;

// The start's reading of the database, done on a thread of its own while the
// splash is drawn: the configuration, the connection, the version, what the
// start adds to the database, the company, the working day and the
// workstation's row, each as the splash's load does it, as long as each goes
// the plain way (SQLite only: a server is left to the load, and so is a file
// another connection holds locked).
// A step with something to tell or ask (no configuration, a stopped restore,
// a file refused or locked, another version, a new working day, a
// workstation without an identifier, a step that failed) stops it with
// nothing said: its
// connection is closed and the start runs its load on the windows' thread
// from the top, where those steps have their windows. What a step before the
// stop wrote the load finds done (the schema's completion, the cities' codes,
// the workstation's row are each written once).
class CargaAntecipada {
public:
    // Starts the thread. The application object must exist (the database
    // drivers are loaded through it) and the configuration file be chosen.
    CargaAntecipada();
    ~CargaAntecipada();
    CargaAntecipada(const CargaAntecipada&) = delete;
    CargaAntecipada& operator=(const CargaAntecipada&) = delete;

    // Waits for the thread. When every step went the plain way: the open
    // connection, current on the calling thread from then on, with the
    // database's version in `versaoBase`. Null otherwise.
    std::unique_ptr<Database> concluir(int* versaoBase);

private:
    // On the thread: true when every step went the plain way; the connection
    // then belongs to `destino`. `numeroHD` is the workstation's identifier
    // (empty when it cannot be read).
    bool executar(QThread* destino, const QString& numeroHD);

    std::unique_ptr<Database> m_database;
    int m_versaoBase = 0;
    bool m_concluida = false;
    // Set once the thread's first processor is chosen: it then takes back
    // all those the process may use.
    std::atomic<bool> m_colocada{false};
    std::thread m_thread;
};

} // namespace tarvelune
