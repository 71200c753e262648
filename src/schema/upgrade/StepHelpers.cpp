/*
 * Shared helpers for upgrade steps: column lookup on rows read through StepContext, single-row
 * inserts, and access to the fixed rows that the schema model declares. atualizarTela combines
 * these, reading a Tela row from the model and writing its caption and form name back to the
 * database.
 */
#include "schema/upgrade/StepHelpers.h"

#include "schema/model/Ddl.h"
#include "schema/model/Schema.h"
#include "schema/upgrade/StepContext.h"

namespace tarvelune {

// Matches the lowercase keys that StepContext::rows() produces.
QVariant campo(const QVariantMap& row, const QString& coluna)
{
    return row.value(coluna.toLower());
}

bool inserirLinha(StepContext& context, const QString& tabela, const QStringList& colunas, const QVariantList& valores)
{
    return context.exec(schema::insertStatement(tabela, colunas, valores));
}

// The table name is compared without case, but `colunaChave` must match the model's column name
// exactly. Keys are compared as text, so 5 and "5" match. The first matching row wins, and its map
// keys keep the model's spelling.
QVariantMap linhaFixaDoModelo(const QString& tabela, const QString& colunaChave, const QVariant& chave)
{
    for (const schema::FixedRowSet& set : schema::fixedRowCatalog()) {
        if (set.table.compare(tabela, Qt::CaseInsensitive) != 0)
            continue;
        const qsizetype key = set.columns.indexOf(colunaChave);
        if (key < 0)
            continue;
        for (const QVariantList& row : set.rows) {
            // A row shorter than the key column yields an invalid value, which compares as empty
            // text.
            if (row.value(key).toString() != chave.toString())
                continue;
            QVariantMap result;
            for (qsizetype i = 0; i < set.columns.size(); ++i)
                result.insert(set.columns[i], row.value(i));
            return result;
        }
    }
    return {};
}

// Only sets scoped NewDatabaseOnly are kept, so rows a step writes in every database are left out.
QList<schema::FixedRowSet> linhasCalculadasPeloPasso(int passo, const QString& tabela)
{
    QList<schema::FixedRowSet> result;
    for (const schema::FixedRowSet& set : schema::stepChanges(passo).rows) {
        if (set.scope == schema::RowScope::NewDatabaseOnly && set.table.compare(tabela, Qt::CaseInsensitive) == 0)
            result.append(set);
    }
    return result;
}

// A screen the model does not carry is left untouched and counts as success.
bool atualizarTela(StepContext& context, qint64 telaId)
{
    const QVariantMap tela = linhaFixaDoModelo(QStringLiteral("Tela"), QStringLiteral("TelaID"), telaId);
    if (tela.isEmpty())
        return true;
    return context.exec(SqlStatement(QStringLiteral("UPDATE Tela SET Descricao = ?, NomeForm = ? WHERE TelaID = ?"),
                                     {tela.value(QStringLiteral("Descricao")), tela.value(QStringLiteral("NomeForm")),
                                      telaId}));
}

} // namespace tarvelune
