#pragma once
#include <QList>
#include <QString>

namespace tarvelune::notas {

// One layout row (CoordenadaNota): where and how one field of a note type
// prints for one operational unit. Positions in twips from the paper corner.
struct LinhaLayout {
    int campoNotaId = 0;
    QString nomeCampo;
    int ordem = 0;
    int linha = 0;
    int coluna = 0;
    int tamanhoFonte = 8;
    bool negrito = false;
    bool imprimir = true;
    QString nomeFonte;

    bool operator==(const LinhaLayout&) const = default;
};

using Layout = QList<LinhaLayout>;

// Note types (TipoNotaID).
inline constexpr int kNotaProdutos = 1;
inline constexpr int kNotaServicos = 2;
inline constexpr int kNotaUnificada = 3;

// Fields left out of the layout when installments print side by side in one
// unified line: their due dates and numbers go into that line.
inline constexpr int kCampoVencimentosDuplicatas = 57;
inline constexpr int kCampoNumeroDuplicata = 74;

} // namespace tarvelune::notas
