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

namespace tarvelune {

CargaAntecipada::CargaAntecipada() : m_database(std::make_unique<Database>())
{
    QThread* destino = QThread::currentThread();
    // Read on the calling thread, where a test sets the one it plays.
    const QString numeroHD = numeroEstacaoLido();
    m_thread = std::thread([this, destino, numeroHD] {
        m_concluida = executar(destino, numeroHD);
        if (!m_concluida)
            m_database->close();
        Database::setCurrent(nullptr);
    });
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
    const Dialect dialect = dialectFromName(config.tipoAcesso);
    if (dialect != Dialect::Sqlite && dialect != Dialect::PostgreSql)
        return false;
    const bool sqlite = dialect == Dialect::Sqlite;
    if (sqlite) {
        const QString arquivo = connectionParameters(config).sqliteFile;
        if (admin::haRestauracaoInterrompida(arquivo)
            || examinarArquivoBase(arquivo).situacao != AberturaArquivo::Pode)
            return false;
    }
    Database& database = *m_database;
    if (!abrirConexaoSemPonteiro(database, config, sqlite))
        return false;

    const VerificacaoVersao versao = gfVerificarVersao(database);
    if (!versao.lida || !versao.legivel || versao.resultado != VersaoCompativel)
        return false;
    sessao().versaoBase = versao.versaoBase;
    completarBaseAberta(database);
    carregarDadosEmpresa(database);
    const std::optional<QDate> jornada = jornadaDeHoje(database);
    if (!jornada || numeroHD.isEmpty())
        return false;
    sessao().dataJornada = *jornada;
    guardarEstacao(database, numeroHD);

    m_versaoBase = versao.versaoBase;
    database.moveToThread(destino);
    return true;
}

} // namespace tarvelune
