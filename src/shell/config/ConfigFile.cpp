#include "shell/config/ConfigFile.h"

#include "platform/ui/Dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringDecoder>

namespace tarvelune {

namespace {

QString g_configPath;

void storeValue(ConfigValues& values, const QString& key, const QString& value)
{
    if (key == u"CAMINHO_REDE") values.caminhoRede = value;
    else if (key == u"TIPO_ACESSO") values.tipoAcesso = value;
    else if (key == u"SERVIDOR") values.servidor = value;
    else if (key == u"USUARIO") values.usuario = value;
    else if (key == u"SENHA") values.senha = value;
    else if (key == u"NOME_BASE") values.nomeBase = value;
    else if (key == u"SENHA_ACCESS") values.senhaAccess = value;
    else if (key == u"SUPORTE_SITE") values.suporteSite = value;
    else if (key == u"SUPORTE_EMAIL") values.suporteEmail = value;
    else if (key == u"SUPORTE_TELEFONE") values.suporteTelefone = value;
}

// Files written on Windows are in its ANSI code page; newer ones in UTF-8.
QString decodeConfig(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return QString::fromLatin1(bytes);
}

} // namespace

QString configFilePath()
{
    if (!g_configPath.isEmpty())
        return g_configPath;
    const QString fromEnvironment = qEnvironmentVariable("TARVELUNE_CONFIG");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Zelvarin.ocx"));
}

void setConfigFilePath(const QString& path)
{
    g_configPath = path;
}

ConfigValues parseConfigText(const QString& text)
{
    ConfigValues values;
    QString normalized = text;
    normalized.replace(u'\r', u'\n');
    const QStringList lines = normalized.split(u'\n');
    for (const QString& line : lines) {
        for (const QString& rawItem : line.split(u',')) {
            QString item = rawItem.trimmed();
            if (item.size() >= 2 && item.startsWith(u'"') && item.endsWith(u'"'))
                item = item.mid(1, item.size() - 2).trimmed();
            const qsizetype equals = item.indexOf(u'=');
            if (equals < 0)
                continue;
            storeValue(values, item.left(equals).trimmed(), item.mid(equals + 1).trimmed());
        }
    }
    return values;
}

ConfigReadResult readConfigFile(const QString& path, ConfigValues& values)
{
    QFile file(path);
    if (!file.exists())
        return ConfigReadResult::NotFound;
    if (!file.open(QIODevice::ReadOnly))
        return ConfigReadResult::Unreadable;
    const QByteArray bytes = file.readAll();
    if (bytes.isEmpty())
        return ConfigReadResult::Empty;
    values = parseConfigText(decodeConfig(bytes));
    return ConfigReadResult::Read;
}

ConfigReadResult lerConfiguracao()
{
    ConfigValues values;
    const ConfigReadResult result = readConfigFile(configFilePath(), values);
    if (result == ConfigReadResult::Empty) {
        dialogs().message(QStringLiteral("Arquivo de configurações do sistema não encontrado. Informe ao analista."),
                          QStringLiteral("Zelvarin ") + QString::fromLatin1(Session::tituloSistemaPadrao),
                          DialogIcon::None);
    }
    if (result == ConfigReadResult::Read)
        sessao().config = values;
    return result;
}

} // namespace tarvelune
