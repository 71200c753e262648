/*
 * Sets up an unattended command on a company database. The checks run in order: --unidade, then
 * the configuration, then whether the file can be opened. After that it connects, checks that the
 * schema version equals the program's, completes the schema, and checks that the unit exists. The
 * first failed check writes its reason to standard error and returns 2 for a bad option or 1 for
 * anything else. The context is filled only when every check passes. Commands take their option
 * list from opcoesUnidadeEConfiguracao.
 */
#include "shell/cli/ContextoComando.h"

#include "common/sql/NullValues.h"
#include "platform/db/Database.h"
#include "platform/system/Clock.h"
#include "registers/parties/DadosPessoa.h"
#include "schema/upgrade/VersionGate.h"
#include "shell/config/ArquivoBase.h"
#include "shell/config/ConfigFile.h"
#include "shell/config/Connection.h"
#include "shell/startup/CompletarBase.h"

#include <QDir>
#include <QTextStream>

namespace tarvelune {

QList<OpcaoComando> opcoesUnidadeEConfiguracao()
{
    return {{QStringLiteral("unidade"), QStringLiteral("Unidade operacional (padrão: 7, a primeira)."),
             QStringLiteral("id")},
            {QStringLiteral("config"), QStringLiteral("Arquivo de configurações a usar em vez de Zelvarin.ocx."),
             QStringLiteral("arquivo")}};
}

bool numeroDaOpcao(const ComandoLido& lido, const QString& nome, qint64 padrao, qint64& valor)
{
    // An absent option leaves padrao and returns true. A present value must parse whole:
    // "--unidade 12" gives 12, "--unidade x" gives false.
    valor = padrao;
    if (!lido.tem(nome))
        return true;
    bool ok = false;
    valor = lido.valor(nome).trimmed().toLongLong(&ok);
    return ok;
}

int prepararContextoComando(const ComandoLido& lido, Database& banco, ContextoOperacao& contexto)
{
    QTextStream erro(stderr);
    qint64 unidade = 0;
    // A value that is not a number, or not an operational unit, gives exit 2 before the
    // configuration is read.
    if (!numeroDaOpcao(lido, QStringLiteral("unidade"), pessoas::kUnidadePrincipal, unidade)
        || !pessoas::ehUnidadeOperacional(unidade)) {
        erro << "O valor de --unidade deve ser o número de uma unidade operacional.\nUse --help para ver as opções.\n";
        return 2;
    }
    const QString arquivo = lido.tem(QStringLiteral("config")) ? lido.valor(QStringLiteral("config")) : configFilePath();
    ConfigValues config;
    if (readConfigFile(arquivo, config) != ConfigReadResult::Read) {
        erro << "Não foi possível ler a configuração " << QDir::toNativeSeparators(arquivo) << ".\n";
        return 1;
    }
    // A file that is no company database, or a damaged one, is told as the
    // program's start tells it, before anything opens it.
    const ConnectionParameters parametros = connectionParameters(config);
    // Only an embedded file is examined here; a server connection goes straight to abrirConexao.
    if (parametros.dialect == Dialect::Sqlite) {
        const ExameAbertura exame = examinarAberturaBase(parametros.sqliteFile);
        // Only Recusado and EmUso stop the command; any other situation goes on to open the file.
        if (exame.situacao == AberturaArquivo::Recusado || exame.situacao == AberturaArquivo::EmUso) {
            erro << exame.mensagem << "\n";
            return 1;
        }
    }
    if (!abrirConexao(banco, config)) {
        erro << "Não foi possível conectar à base de dados.\n";
        return 1;
    }
    const VerificacaoVersao versao = gfVerificarVersao(banco);
    // lida false means no Configuracao row came back, which is told apart from a row with an
    // unreadable value.
    if (!versao.lida) {
        erro << "A base de dados não é uma base de dados da empresa ou está danificada: a versão da base "
                "(tabela Configuracao) não pôde ser lida. Nada foi alterado.\n";
        return 1;
    }
    if (!versao.legivel) {
        erro << mensagemVersaoIlegivel(versao.textoGuardado) << "\n";
        return 1;
    }
    // Both an older and a newer database are refused; only the program's window upgrades.
    if (versao.resultado != VersaoCompativel) {
        erro << "A base de dados não está na versão " << textoVersao(Session::versaoPrograma)
             << ": abra o programa para atualizá-la.\n";
        return 1;
    }
    // As at the program's start: a database an earlier program made gets the
    // tables, indexes and checks a new one has; failing that, the command goes on.
    completarBaseAberta(banco);
    const QVariant existe = banco.scalar(
        SqlStatement(QStringLiteral("SELECT PessoaID FROM Pessoa WHERE PessoaID = ?"), {unidade}));
    // The unit counts as existing only when the query returns its own id.
    if (gfNuloInteiro(existe) != unidade) {
        erro << "A unidade operacional " << unidade << " não existe nesta base de dados.\n";
        return 1;
    }
    // The run writes in the unit with today's date from clock() and full write permission on
    // screens.
    contexto.banco = &banco;
    contexto.unidade = unidade;
    contexto.data = clock().today();
    contexto.permissao = PermissaoTela::Gravacao;
    return 0;
}

} // namespace tarvelune
