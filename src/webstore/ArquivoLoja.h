#pragma once
#include "common/outcome/Resultado.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tarvelune::loja {

// A file exchanged with the web store: lines in the Windows code page (1252),
// each ended by CR LF, the last one too.
QByteArray linhasLoja(const QStringList& linhas);

// Writes `conteudo` to `caminho` through a temporary file in the same folder
// renamed over it: a reader finds the old file or the whole new one.
// `privado`: for its owner only (a report of the company's orders, not a
// file for the store).
Resultado gravarArquivoLoja(const QString& caminho, const QByteArray& conteudo, bool privado = false);

} // namespace tarvelune::loja
