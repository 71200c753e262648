#include "shell/startup/CargaAntecipada.h"

#include "admin/backup/Restauracao.h"
#include "common/session/Session.h"
#include "platform/db/Database.h"
#include "schema/upgrade/VersionGate.h"
#include "shell/config/ArquivoBase.h"
#include "shell/config/ConfigFile.h"
#include "shell/config/Connection.h"
#include "shell/startup/CompanyData.h"
#include "shell/startup/CompletarBase.h"
#include "shell/startup/WorkingDay.h"
#include "shell/startup/WorkstationRow.h"

#include <QThread>

#include <pthread.h>
#include <sched.h>

namespace tarvelune {

CargaAntecipada::CargaAntecipada() : m_database(std::make_unique<Database>())
{
    QThread* destino = QThread::currentThread();
    // Read on the calling thread, where a test sets the one it plays.
    const QString numeroHD = numeroEstacaoLido();
    // The processors the process may run on, which the thread gets back
    // once it has started (see below).
    cpu_set_t processadores;
    CPU_ZERO(&processadores);
    const bool afinidade = sched_getaffinity(0, sizeof processadores, &processadores) == 0;
    m_thread = std::thread([this, destino, numeroHD, processadores, afinidade] {
        m_colocada.wait(false);
        if (afinidade)
            sched_setaffinity(0, sizeof processadores, &processadores);
        m_concluida = executar(destino, numeroHD);
        if (!m_concluida)
            m_database->close();
        Database::setCurrent(nullptr);
    });
    // The thread starts on another processor than the one this thread runs
    // on: left to itself the system may queue it behind this one for
    // milliseconds, the splash's drawing and the load then sharing one
    // processor while the other waits.
    const int atual = sched_getcpu();
    if (afinidade && CPU_COUNT(&processadores) > 1 && atual >= 0 && CPU_ISSET(atual, &processadores)) {
        cpu_set_t outros = processadores;
        CPU_CLR(atual, &outros);
        pthread_setaffinity_np(m_thread.native_handle(), sizeof outros, &outros);
    }
    m_colocada.store(true);
    m_colocada.notify_one();
}

CargaAntecipada::~CargaAntecipada()
{
    if (m_thread.joinable())
        m_thread.join();
}

std::unique_ptr<Database> CargaAntecipada::concluir(int* versaoBase)
{
    if (m_thread.joinable())
        m_thread.join();
    if (!m_concluida)
        return nullptr;
    m_concluida = false;
    Database::setCurrent(m_database.get());
    if (versaoBase)
        *versaoBase = m_versaoBase;
    return std::move(m_database);
}

bool CargaAntecipada::executar(QThread* destino, const QString& numeroHD)
{
    ConfigValues config;
    if (readConfigFile(configFilePath(), config) != ConfigReadResult::Read)
        return false;
    sessao().config = config;
    // A server is left to the load: a connection that fails there fails
    // after its timeout, which would then be waited for twice.
    if (dialectFromName(config.tipoAcesso) != Dialect::Sqlite)
        return false;
    const QString arquivo = connectionParameters(config).sqliteFile;
    if (admin::haRestauracaoInterrompida(arquivo) || examinarArquivoBase(arquivo).situacao != AberturaArquivo::Pode)
        return false;
    // A lock held elsewhere stops it at once: the load waits for it, and
    // asks the user when the file is in use.
    Database& database = *m_database;
    if (!abrirConexaoSemPonteiro(database, config, true, true))
        return false;

    const VerificacaoVersao versao = gfVerificarVersao(database);
    if (!versao.lida || !versao.legivel || versao.resultado != VersaoCompativel)
        return false;
    sessao().versaoBase = versao.versaoBase;
    if (!completarBaseAberta(database) || !carregarDadosEmpresa(database))
        return false;
    const std::optional<QDate> jornada = jornadaDeHoje(database);
    if (!jornada || numeroHD.isEmpty())
        return false;
    sessao().dataJornada = *jornada;
    if (!guardarEstacao(database, numeroHD))
        return false;

    m_versaoBase = versao.versaoBase;
    database.waitForLocks();
    database.moveToThread(destino);
    return true;
}

} // namespace tarvelune
