#include "shell/startup/ProgramStart.h"

#include "admin/backup/Restauracao.h"
#include "common/ui/Botao.h"
#include "common/ui/BusyPointer.h"
#include "platform/db/Database.h"
#include "shell/WindowCatalog.h"
#include "platform/ui/Dialogs.h"
#include "shell/config/ArquivoBase.h"
#include "shell/config/ConfigFile.h"
#include "shell/config/Connection.h"
#include "shell/config/MotivoConexao.h"
#include "shell/config/frmConBD.h"
#include "shell/startup/CargaAntecipada.h"
#include "shell/startup/frmSplash.h"

#include <QApplication>

#include <memory>

namespace tarvelune {

ConnectionOutcome conectarBase(Database& database, QString* motivo)
{
    const auto configurar = [motivo](const QString& texto) {
        if (motivo)
            *motivo = texto;
        return ConnectionOutcome::ConfigurationWindow;
    };
    switch (lerConfiguracao()) {
    case ConfigReadResult::NotFound:
        return ConnectionOutcome::ConfigurationWindow;
    case ConfigReadResult::Empty:
    case ConfigReadResult::Unreadable:
        return ConnectionOutcome::End;
    case ConfigReadResult::Read:
        break;
    }
    const ConfigValues& config = sessao().config;
    const bool sqlite = dialectFromName(config.tipoAcesso) == Dialect::Sqlite;
    const QString arquivo = sqlite ? connectionParameters(config).sqliteFile : QString();
    if (sqlite) {
        // A restore that was stopped is settled before the file is looked at.
        if (const QString retomada = admin::retomarRestauracaoInterrompida(arquivo); !retomada.isEmpty()) {
            qWarning("Tarvelune: %s", qPrintable(retomada));
            ponteiroPadrao();
            dialogs().message(retomada, QStringLiteral("Restauração de Base de Dados"), DialogIcon::Information);
            ponteiroAmpulheta();
        }
    }
    for (;;) {
        if (sqlite) {
            // The file is looked at before the engine opens it (its header, the
            // right to write beside it); its tables are read on the connection
            // itself before anything is set on it: the engine would switch any
            // SQLite file to its journal mode.
            const ExameAbertura exame = examinarArquivoBase(arquivo);
            if (exame.situacao == AberturaArquivo::Recusado)
                return configurar(exame.mensagem);
        }
        if (abrirConexao(database, config, sqlite))
            break;
        if (sqlite && database.openFileState() != SqliteFileState::Complete) {
            const ExameAbertura exame = exameDaAbertura(arquivo, database.openFileState());
            if (exame.situacao == AberturaArquivo::Recusado)
                return configurar(exame.mensagem);
            if (exame.situacao == AberturaArquivo::EmUso) {
                ponteiroPadrao();
                if (dialogs().message(exame.mensagem, QStringLiteral("Base de Dados em Uso"), DialogIcon::Warning,
                                      DialogButtons::OkCancel, DialogAnswer::Ok)
                    != DialogAnswer::Ok)
                    return ConnectionOutcome::End;
                ponteiroAmpulheta();
                continue;
            }
        }
        // The engine's own words go to the log; the user reads the reason in
        // the configuration window.
        qWarning("Tarvelune: the database could not be opened: %s", qPrintable(database.openError()));
        return configurar(motivoFalhaConexao(config, database.openError()));
    }
    return ConnectionOutcome::Connected;
}

std::unique_ptr<frmSplash> mostrarAbertura()
{
    auto splash = std::make_unique<frmSplash>();
    splash->mostrarAbertura();
    return splash;
}

int runProgram(QApplication& application, std::unique_ptr<frmSplash> splash,
               std::unique_ptr<CargaAntecipada> cargaAntecipada)
{
    if (!splash)
        splash = mostrarAbertura();
    enterAcionaBotoes();
    ponteiroAmpulheta();
    int versaoBase = 0;
    std::unique_ptr<Database> conexao = cargaAntecipada ? cargaAntecipada->concluir(&versaoBase) : nullptr;
    cargaAntecipada.reset();
    const bool carregada = conexao != nullptr;
    if (!carregada)
        conexao = std::make_unique<Database>();
    Database& database = *conexao;
    if (!carregada) {
        QString motivo;
        const ConnectionOutcome conexao = conectarBase(database, &motivo);
        if (conexao != ConnectionOutcome::Connected) {
            splash.reset();
            ponteiroPadrao();
        }
        switch (conexao) {
        case ConnectionOutcome::ConfigurationWindow: {
            frmConBD window;
            window.setMotivo(motivo);
            window.exec();
            return 0;
        }
        case ConnectionOutcome::End:
            return 1;
        case ConnectionOutcome::Connected:
            break;
        }
    }

    // The login opens the main window (and it its children) by name.
    registrarJanelas();
    // The splash is deleted here when the load ends the program; only a splash
    // that stays on screen deletes itself when it closes. (Its load may close
    // it and then run boxes whose event loops would delete it on close.)
    if (carregada) {
        splash->concluirCarga(versaoBase);
    } else if (splash->carregar(database) == frmSplash::Resultado::Encerrar) {
        splash.reset();
        database.close();
        ponteiroPadrao();
        return 0;
    }
    splash->setAttribute(Qt::WA_DeleteOnClose);
    splash.release();
    // From here the windows run the program: the login, then the main
    // window, which ends it (encerrarPrograma) when it closes.
    const int codigo = application.exec();
    database.close();
    return codigo;
}

} // namespace tarvelune
