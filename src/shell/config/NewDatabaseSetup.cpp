#include "shell/config/NewDatabaseSetup.h"

#include "platform/db/Database.h"
#include "shell/config/Connection.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace tarvelune {

namespace {

const char* const kNomeConfiguracao = "Zelvarin.ocx";

NovaBaseResultado falha(const QString& mensagem)
{
    NovaBaseResultado resultado;
    resultado.mensagem = mensagem;
    return resultado;
}

// True when the database already holds tables of its own.
bool temTabelas(Database& database)
{
    const QString consulta = database.engine() == Dialect::Sqlite
        ? QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'")
        : QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema NOT IN "
                         "('information_schema', 'pg_catalog', 'sys') AND table_type = 'BASE TABLE'");
    return database.scalar(consulta).toInt() > 0;
}

NovaBaseResultado preencher(Database& database, const schema::NewCompany& empresa)
{
    if (temTabelas(database))
        return falha(QStringLiteral("A base de dados já contém tabelas; nada foi alterado."));
    const schema::ApplyResult criada = schema::createCompanyDatabase(database, empresa);
    if (!criada)
        return falha(QStringLiteral("Não foi possível criar a base de dados: ") + criada.error);
    NovaBaseResultado resultado;
    resultado.ok = true;
    return resultado;
}

} // namespace

QString textoConfiguracaoArquivo(const QString& pasta)
{
    return QStringLiteral("[CONFIGURACOES]\r\nCAMINHO_REDE = ") + QDir::toNativeSeparators(pasta)
        + QStringLiteral("\r\nTIPO_ACESSO = SQLITE\r\n");
}

bool gravarArquivoConfiguracao(const QString& caminho, const QString& texto)
{
    QSaveFile file(caminho);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(texto.toUtf8());
    return file.commit();
}

NovaBaseResultado criarBaseArquivo(const QString& pasta, const schema::NewCompany& empresa, bool escreverConfiguracao,
                                   const QString& nomeArquivo)
{
    if (const QString problema = schema::validarNovaEmpresa(empresa); !problema.isEmpty())
        return falha(problema);
    const QString absoluta = QDir(pasta).absolutePath();
    if (!QDir().mkpath(absoluta))
        return falha(QStringLiteral("Não foi possível criar a pasta ") + absoluta + QStringLiteral("."));
    const QString arquivo =
        QDir(absoluta).filePath(nomeArquivo.isEmpty() ? expectedDatabaseFileName() : nomeArquivo);
    if (QFileInfo(arquivo).exists() && QFileInfo(arquivo).size() > 0)
        return falha(QStringLiteral("Já existe uma base de dados em ") + arquivo + QStringLiteral("; nada foi alterado."));

    bool criouArquivo = false;
    {
        QFile vazio(arquivo);
        criouArquivo = !vazio.exists();
        if (!vazio.open(QIODevice::WriteOnly))
            return falha(QStringLiteral("Não foi possível criar o arquivo ") + arquivo + QStringLiteral("."));
    }
    NovaBaseResultado resultado;
    {
        Database database;
        ConnectionParameters parametros;
        parametros.dialect = Dialect::Sqlite;
        parametros.sqliteFile = arquivo;
        if (!database.open(parametros))
            resultado = falha(QStringLiteral("Não foi possível abrir o arquivo ") + arquivo + QStringLiteral("."));
        else
            resultado = preencher(database, empresa);
        database.close();
    }
    if (!resultado.ok) {
        // Leave no half-made file behind (the transaction left it empty).
        if (criouArquivo) {
            QFile::remove(arquivo);
            QFile::remove(arquivo + QStringLiteral("-wal"));
            QFile::remove(arquivo + QStringLiteral("-shm"));
        }
        return resultado;
    }
    resultado.arquivo = arquivo;
    resultado.mensagem = QStringLiteral("Base de dados criada em ") + arquivo + QStringLiteral(".");

    const QString configuracao = QDir(absoluta).filePath(QString::fromLatin1(kNomeConfiguracao));
    if (escreverConfiguracao && !QFileInfo::exists(configuracao)) {
        if (gravarArquivoConfiguracao(configuracao, textoConfiguracaoArquivo(absoluta)))
            resultado.configuracaoGravada = true;
        else
            resultado.mensagem += QStringLiteral(" Não foi possível gravar ") + configuracao + QStringLiteral(".");
    }
    return resultado;
}

NovaBaseResultado criarBaseServidor(const ConfigValues& config, const schema::NewCompany& empresa)
{
    if (const QString problema = schema::validarNovaEmpresa(empresa); !problema.isEmpty())
        return falha(problema);
    const ConnectionParameters parametros = connectionParameters(config);
    if (parametros.dialect == Dialect::Sqlite || !dialectIsSupported(parametros.dialect))
        return falha(QStringLiteral("A configuração não indica um servidor de base de dados (TIPO_ACESSO)."));
    Database database;
    if (!database.open(parametros))
        return falha(QStringLiteral("Não foi possível conectar ao servidor de base de dados."));
    NovaBaseResultado resultado = preencher(database, empresa);
    database.close();
    if (resultado.ok)
        resultado.mensagem = QStringLiteral("Base de dados criada no servidor.");
    return resultado;
}

} // namespace tarvelune
