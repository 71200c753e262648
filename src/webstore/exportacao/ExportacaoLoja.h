#pragma once
#include "common/outcome/Lido.h"
#include "common/outcome/Resultado.h"
#include "common/session/ContextoOperacao.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace tarvelune {
class Database;
}

namespace tarvelune::loja {

// What an export writes, and from which items.
struct OpcoesExportacao {
    QString pasta;
    bool itens = true;              // one file per item (<ProdutoID>.txt)
    bool estoque = true;            // the day's stock file (dd-mm-yyyy.txt)
    QList<qint64> subgrupos;        // empty: every sub-group of the unit
    bool somenteMaisBaratos = false; // the cheapest item of each supplier in each sub-group
};

// The items to export, in order: by sub-group, then by supplier, each
// supplier's web items by price (only the cheapest when asked).
Lido<QList<qint64>> listaExportacao(Database& banco, qint64 unidade, const OpcoesExportacao& opcoes);

// The content of an item's export file (25 lines, code page 1252, CR LF
// after each); empty when the item has no web data in the unit or no price.
Lido<QByteArray> arquivoItem(Database& banco, qint64 produto, qint64 unidade);
// The stock file's content: one line per item of the list.
Lido<QByteArray> arquivoEstoque(Database& banco, const QList<qint64>& lista, qint64 unidade);
// The stock file's name for the working date: "05-11-2008.txt".
QString nomeArquivoEstoque(const QDate& data);

// Writes the files the options ask for into the folder, each through a
// temporary file renamed over its name, so that the store never takes in a
// half-written file. `progresso` is told (done, total) after each item.
// Nothing selected is a refusal; the names written come back in `gravados`.
Resultado exportarLoja(const ContextoOperacao& contexto, const OpcoesExportacao& opcoes,
                       QStringList* gravados = nullptr,
                       const std::function<void(int feitos, int total)>& progresso = {});

inline constexpr const char* kTipoArquivo = "Tipo de Arquivo deve ser selecionado.";
inline constexpr const char* kNenhumItemExportado = "Nenhum item da loja virtual foi encontrado para exportação.";

} // namespace tarvelune::loja
