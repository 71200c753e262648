#pragma once
#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace tarvelune {
class Database;
}

namespace tarvelune::cadastros {

// One node of the chart of accounts: a group ("G"), a sub-group ("S") or an
// account ("C"), keyed by that letter and the identifier.
struct NoPlanoContas {
    QString chave;            // "G1", "S3", "C12"
    QString texto;            // number and description
    QList<NoPlanoContas> filhos;
};

// The chart of accounts of a unit: its groups, their sub-groups and their
// accounts, each level ordered by number.
QList<NoPlanoContas> lerPlanoContas(Database& banco, qint64 unidade);

// The account identifier of a node key ("C12" gives 12); no value for a group
// or sub-group node.
std::optional<qint64> contaDoNo(const QString& chave);

} // namespace tarvelune::cadastros
