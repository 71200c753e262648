#pragma once
#include "notes/layout/Gravacao.h"
#include "notes/layout/LinhaLayout.h"

#include <QByteArray>
#include <QString>

namespace tarvelune::notas {

// The layout exchange file: the layout of one note type, as UTF-8 JSON.
//
//   {
//     "formato": "tarvelune-layout-nota-fiscal",
//     "versao": 1,
//     "tipoNota": 1,                       // 1 products, 2 services, 3 unified
//     "linhas": [
//       { "campo": 3, "nome": "Número da Nota", "ordem": 3, "linha": 1500,
//         "coluna": 9000, "tamanhoFonte": 8, "negrito": false,
//         "imprimir": true, "nomeFonte": "Arial Narrow" },
//       ...
//     ]
//   }
//
// Positions are twips, font sizes points. "nome" is informative: the field is
// known by "campo". A file of a later version is refused, so that nothing it
// holds is silently dropped.
inline constexpr const char* kFormatoTrocaLayout = "tarvelune-layout-nota-fiscal";
inline constexpr int kVersaoTrocaLayout = 1;
// Larger files are not layouts of this program.
inline constexpr qint64 kTamanhoMaximoTrocaLayout = 2 * 1024 * 1024;

QByteArray exportarLayout(int tipoNota, const Layout& linhas);

// A file read back: the note type and rows, or why it is not a layout file.
struct LayoutImportado {
    int tipoNota = 0;
    Layout linhas;
    QString erro; // empty when the file is sound
    bool ok() const { return erro.isEmpty(); }
};

// Checks the whole file before anything is written: format and version, the
// note type, and every row (a known field at most once, whole numbers in range,
// a font name of at most 100 characters).
LayoutImportado lerArquivoLayout(const QByteArray& conteudo);

// Writes the unit's layout of the type to a file; an empty text when done,
// else what went wrong.
QString gravarArquivoLayout(Database& banco, const QString& caminho, qint64 unidade, int tipoNota);

// Replaces the context's unit's layout rows of the file's note type with the
// file's, in one document; other units and types are untouched. The file must hold the
// layout of `tipoNotaEsperado` (the type chosen in the window). A damaged or
// foreign file is Recusado (campo "arquivo") and any error Falhou: both change
// nothing. The message says what to tell the user, also on success.
Resultado importarLayout(const QString& caminho, int tipoNotaEsperado, const ContextoOperacao& contexto);

} // namespace tarvelune::notas
