#pragma once
#include <QString>
#include <QVariant>
#include <QStringList>
#include <QVariantList>

namespace tarvelune {

// A statement text with its values. Every value that comes from a user, a
// file or the database is bound to a "?" placeholder, never pasted into the text.
struct SqlStatement {
    QString text;
    QVariantList values;
    // Filled by the statement builder: the table written and the column of
    // each bound value (the width check reads them instead of the text), or
    // why the statement may not run (a column the schema does not declare).
    QString table;
    QStringList boundColumns;
    QString buildError;

    SqlStatement() = default;
    SqlStatement(QString statementText, QVariantList boundValues = {}) // NOLINT: implicit on purpose
        : text(std::move(statementText)), values(std::move(boundValues)) {}
    SqlStatement(const char* statementText) : text(QString::fromUtf8(statementText)) {} // NOLINT

    // Appends a fragment and its values, for statements built piece by piece.
    SqlStatement& append(const QString& fragment, const QVariantList& fragmentValues = {})
    {
        text += fragment;
        values += fragmentValues;
        return *this;
    }
};

} // namespace tarvelune
