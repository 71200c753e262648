#pragma once
#include "schema/model/TableDef.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

namespace tarvelune {

class StepContext;

// A column of a row read by StepContext::rows(), whatever case the engine gave its name.
QVariant campo(const QVariantMap& row, const QString& coluna);

// INSERT of one row, every value bound.
bool inserirLinha(StepContext& context, const QString& tabela, const QStringList& colunas, const QVariantList& valores);

// The fixed row of `tabela` whose `colunaChave` is `chave`, as the model
// gives it (its text at the program's version); empty when there is none.
QVariantMap linhaFixaDoModelo(const QString& tabela, const QString& colunaChave, const QVariant& chave);

// The rows a step computes itself (per unit, or with identifiers found in
// the data) as the model gives them for a new database.
QList<schema::FixedRowSet> linhasCalculadasPeloPasso(int passo, const QString& tabela);

// Gives a permission screen (Tela) the caption and window it has at the
// program's version.
bool atualizarTela(StepContext& context, qint64 telaId);

} // namespace tarvelune
