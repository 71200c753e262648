#pragma once
#include "platform/db/SqlStatement.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace tarvelune {

class Database;
class Rows;

// What the generic search window lists for a kind of record: its columns
// (heading and width in twips; the first holds the check box) and its rows,
// each keyed "P" + the record's identifier.
struct ColunaPesquisa {
    QString titulo;
    int larguraTwips = 0;
};

struct LinhaPesquisa {
    QString chave;
    QStringList textos; // the columns after the first
};

struct TipoPesquisa {
    QList<ColunaPesquisa> colunas;
    SqlStatement consulta;
    std::function<LinhaPesquisa(const Rows&)> linha;
};

// The kinds the window knows: "SubgrupoProduto" (item subgroups with their group).
std::optional<TipoPesquisa> tipoPesquisa(const QString& tipo);

// The rows of a kind, in the query's order. False with the database's
// description when the query fails.
bool lerLinhasPesquisa(Database& banco, const TipoPesquisa& tipo, QList<LinhaPesquisa>& linhas, QString& erro);

// The answer for the ticked rows' keys, in list order: each key without its
// leading "P", trimmed, at most 9 characters, joined with ",". Empty when
// nothing is ticked.
QString identificadoresMarcados(const QStringList& chaves);

} // namespace tarvelune
