/*
 * Encodes store lines and writes store files, reporting any failure as a Resultado whose message
 * names the path and whose detail is the underlying error text.
 */
#include "webstore/ArquivoLoja.h"

#include "platform/system/PrivateFiles.h"

#include "common/format/Windows1252.h"

#include <QSaveFile>

namespace tarvelune::loja {

QByteArray linhasLoja(const QStringList& linhas)
{
    QByteArray bytes;
    for (const QString& linha : linhas) {
        bytes += paraWindows1252(linha);
        // CR LF follows every line, the last included: {"A","B"} gives "A\r\nB\r\n"; an empty list
        // gives no bytes.
        bytes += "\r\n";
    }
    return bytes;
}

Resultado gravarArquivoLoja(const QString& caminho, const QByteArray& conteudo, bool privado)
{
    if (privado) {
        QString erro;
        if (!writePrivateFile(caminho, conteudo, &erro))
            return Resultado::falhou(QStringLiteral("Erro na gravação do arquivo ") + caminho + QStringLiteral("."), erro);
        return Resultado::sucesso();
    }
    QSaveFile arquivo(caminho);
    // When the open or write fails, commit() is never reached, so QSaveFile discards its temporary
    // file and the old file stays.
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(conteudo) != conteudo.size() || !arquivo.commit())
        return Resultado::falhou(QStringLiteral("Erro na gravação do arquivo ") + caminho + QStringLiteral("."),
                                 arquivo.errorString());
    return Resultado::sucesso();
}

} // namespace tarvelune::loja
