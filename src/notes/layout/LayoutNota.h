#pragma once
#include "notes/layout/Gravacao.h"
#include "notes/layout/LinhaLayout.h"

#include <QHash>
#include <QPoint>
#include <QString>

#include <optional>

namespace tarvelune::notas {

// A read of layout rows; `erro` holds the database's description when it failed.
struct LeituraLayout {
    Layout linhas;
    bool ok = true;
    QString erro;
};

// The layout rows of a unit and note type as the layout grid shows them, in
// their order. When the unit prints installments side by side in one unified
// line, the due-date and installment-number fields are left out.
LeituraLayout lerLayout(Database& banco, qint64 unidade, int tipoNota);
// Every layout row of the unit and note type, in their order (export, test page).
LeituraLayout lerLayoutCompleto(Database& banco, qint64 unidade, int tipoNota);
// One layout row; no value when it does not exist.
std::optional<LinhaLayout> lerLinhaLayout(Database& banco, qint64 unidade, int tipoNota, int campoNotaId);

// The writers change the layout of the context's unit.

// Saves what the edit fields hold for one row: bold, printed, font size,
// line, column and order.
Resultado gravarLinhaLayout(int tipoNota, const LinhaLayout& linha, const ContextoOperacao& contexto);

// Saves new positions of several rows (moved on the drawn form): field ->
// (column, line), all in one transaction.
Resultado gravarPosicoes(int tipoNota, const QHash<int, QPoint>& posicoes, const ContextoOperacao& contexto);

// The general shift: adds `linhas` twips to the line and `colunas` twips to the
// column of every row of the unit and note type, in one statement. Negative
// values move up and left.
Resultado aplicarAjusteGeral(int tipoNota, int linhas, int colunas, const ContextoOperacao& contexto);

// Sets the font name of every row of the unit and note type (one font for the
// whole layout of the type).
SqlStatement comandoFonteDoLayout(qint64 unidade, int tipoNota, const QString& nomeFonte);

// The font of the type's layout: that of its first row; empty when none.
QString fonteDoLayout(Database& banco, qint64 unidade, int tipoNota);

} // namespace tarvelune::notas
