/*
 * Finds, reads and writes the lines of the program's configuration file. configFilePath picks the
 * path from the override set by setConfigFilePath, the TARVELUNE_CONFIG variable, the program's
 * folder and the XDG configuration folder. readConfigFile accepts only a small regular file and
 * decodes it as UTF-8, or else as Latin-1; parseConfigText then splits it into KEY=VALUE items
 * kept in ConfigValues. configLine builds lines that parseConfigText reads back unchanged, and
 * lerConfiguracao links the reading to the dialogs and the session.
 */
#include "shell/config/ConfigFile.h"

#include "platform/ui/Dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace tarvelune {

namespace {

// Empty until setConfigFilePath stores a path; while it is empty, configFilePath searches.
QString g_configPath;

void storeValue(ConfigValues& values, const QString& key, const QString& value)
{
    // Keys match only in their exact case, an unknown key is passed over, and a key met again
    // overwrites the earlier value.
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
    // Latin-1 maps every byte to a character, so this fallback cannot fail.
    return QString::fromLatin1(bytes);
}

} // namespace

bool programFolderIsTheUsers()
{
    // An installed program lives in a system folder its user cannot write
    // (and should not, even when it could).
    const QString folder = QCoreApplication::applicationDirPath();
    const QFileInfo info(folder);
    // A folder under /usr/ or /opt/ counts as a system folder even when it is writable.
    return info.isWritable() && !folder.startsWith(QStringLiteral("/usr/")) && !folder.startsWith(QStringLiteral("/opt/"));
}

QString userConfigFilePath()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored just like an unset one.
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::home().filePath(QStringLiteral(".config"));
    return QDir(base).filePath(QStringLiteral("tarvelune/Zelvarin.ocx"));
}

QString userDataFolder()
{
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::home().filePath(QStringLiteral(".local/share"));
    return QDir(base).filePath(QStringLiteral("tarvelune"));
}

QString newDatabaseFolder()
{
    return programFolderIsTheUsers() ? QCoreApplication::applicationDirPath() : userDataFolder();
}

QString configFilePath()
{
    // The order here sets the precedence: an explicit path, then the environment variable, then a
    // file beside the program, then the user's file.
    if (!g_configPath.isEmpty())
        return g_configPath;
    const QString fromEnvironment = qEnvironmentVariable("TARVELUNE_CONFIG");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const QString besideProgram =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Zelvarin.ocx"));
    if (QFileInfo::exists(besideProgram))
        return besideProgram;
    const QString usersFile = userConfigFilePath();
    // The user's path is returned even when no file exists there, provided the program is
    // installed, so a new file gets written in the user's folder.
    if (QFileInfo::exists(usersFile) || !programFolderIsTheUsers())
        return usersFile;
    // A program run from a folder the user owns, with no file anywhere, gets the path beside
    // itself.
    return besideProgram;
}

void setConfigFilePath(const QString& path)
{
    g_configPath = path;
}

namespace {

// The items of one line: an item ends at a comma; one that starts with a
// double quote runs to the closing quote, commas included, and loses the quotes.
QStringList configItems(const QString& line)
{
    QStringList items;
    qsizetype i = 0;
    const qsizetype size = line.size();
    // Because the bound is <=, the loop runs once more after a last comma: "A=1," yields "A=1" and
    // "", and an empty line yields one empty item.
    while (i <= size) {
        while (i < size && line[i].isSpace())
            ++i;
        QString item;
        if (i < size && line[i] == u'"') {
            const qsizetype close = line.indexOf(u'"', i + 1);
            // A quote that is never closed runs to the end of the line.
            const qsizetype end = close < 0 ? size : close;
            item = line.mid(i + 1, end - i - 1);
            i = end + 1;
            // Anything after the closing quote up to the comma is passed over.
            const qsizetype comma = line.indexOf(u',', i);
            // E.g. "\"A=1,2\" x, B=3" yields "A=1,2" and then "B=3"; the " x" is dropped.
            i = comma < 0 ? size + 1 : comma + 1;
        } else {
            const qsizetype comma = line.indexOf(u',', i);
            const qsizetype end = comma < 0 ? size : comma;
            item = line.mid(i, end - i);
            i = end + 1;
        }
        items.append(item.trimmed());
    }
    return items;
}

} // namespace

ConfigValues parseConfigText(const QString& text)
{
    ConfigValues values;
    QString normalized = text;
    // Turning CR into LF lets CRLF, CR and LF files all split into lines; the extra empty lines
    // from CRLF yield only empty items, which are skipped.
    normalized.replace(u'\r', u'\n');
    const QStringList lines = normalized.split(u'\n');
    for (const QString& line : lines) {
        for (const QString& item : configItems(line)) {
            // The split is at the first "=", so "SENHA=a=b" gives the key SENHA and the value
            // "a=b".
            const qsizetype equals = item.indexOf(u'=');
            if (equals < 0)
                continue;
            storeValue(values, item.left(equals).trimmed(), item.mid(equals + 1).trimmed());
        }
    }
    return values;
}

QString configLine(const QString& key, const QString& value)
{
    // The reading has no escape, so a quote or a line break in the value cannot be written back
    // faithfully.
    if (value.contains(u'"') || value.contains(u'\n') || value.contains(u'\r'))
        return {};
    // The reading trims the value: blanks at its ends would be lost.
    if (value != value.trimmed())
        return {};
    const QString item = key + QStringLiteral(" = ") + value;
    // A comma would end the item: the whole item goes in quotes.
    return value.contains(u',') ? u'"' + item + u'"' : item;
}

ConfigReadResult readConfigFile(const QString& path, ConfigValues& values, QString* reason)
{
    const auto unreadable = [&](const QString& why) {
        if (reason)
            *reason = QStringLiteral("O arquivo de configurações ") + QDir::toNativeSeparators(path) + why;
        return ConfigReadResult::Unreadable;
    };
    const QFileInfo info(path);
    if (!info.exists())
        return ConfigReadResult::NotFound;
    // Only a regular file of a sane size: a folder, a pipe or a device
    // (/dev/zero) would fail, hang or never end.
    if (info.isDir())
        return unreadable(QStringLiteral(" é uma pasta, não um arquivo."));
    if (!info.isFile())
        return unreadable(QStringLiteral(" não é um arquivo comum."));
    // The size is checked before opening. The read then takes at most one byte more than the
    // limit, so a file that gives more than its reported size is still caught, while exactly 64 KB
    // passes.
    if (info.size() > kMaxConfigFileSize)
        return unreadable(QStringLiteral(" é grande demais (mais de %1 KB) para ser um arquivo de configurações.")
                              .arg(kMaxConfigFileSize / 1024));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return unreadable(QStringLiteral(" não pode ser lido: não há permissão de leitura."));
    const QByteArray bytes = file.read(kMaxConfigFileSize + 1);
    if (bytes.size() > kMaxConfigFileSize)
        return unreadable(QStringLiteral(" é grande demais para ser um arquivo de configurações."));
    // An empty file gives Empty, not Read, and `values` is left as it was.
    if (bytes.isEmpty())
        return ConfigReadResult::Empty;
    // `values` is replaced whole, and only when the file was read.
    values = parseConfigText(decodeConfig(bytes));
    return ConfigReadResult::Read;
}

ConfigReadResult lerConfiguracao()
{
    ConfigValues values;
    QString reason;
    const ConfigReadResult result = readConfigFile(configFilePath(), values, &reason);
    if (result == ConfigReadResult::Unreadable) {
        // Unreadable and Empty show a dialog, and NotFound is left to the caller. The session's
        // configuration changes only on Read.
        dialogs().message(reason, QStringLiteral("Zelvarin ") + QString::fromLatin1(Session::tituloSistemaPadrao),
                          DialogIcon::Error);
    }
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
