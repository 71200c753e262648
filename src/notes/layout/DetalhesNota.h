#pragma once
#include "notes/layout/Gravacao.h"

#include <QString>

#include <optional>

namespace tarvelune::notas {

// The note details of a unit and note type: number format, spacing of item
// and installment lines, installment arrangement, the layout's font and the
// fiscal model.
struct DetalhesNota {
    QString formatacaoNumero;          // zeros: digits of the note number
    std::optional<int> saltoLinhaItem;
    std::optional<int> saltoLinhaDuplicata;
    bool duplicataLadoLado = false;
    bool agrupamentoUnificado = true;  // "U"; false: "S", installments as a grid
    std::optional<int> espacamentoDuplicata;
    std::optional<int> quantidadeDuplicataPorLinha;
    std::optional<int> maximoDuplicata;
    QString nomeFonte;
    qint64 modeloNFId = 0;             // 0: the unit has no model for the type
    std::optional<int> numeroMaximoItens;
    bool notaFiscalEletronica = false;

    bool operator==(const DetalhesNota&) const = default;
};

DetalhesNota lerDetalhesNota(Database& banco, qint64 unidade, int tipoNota);

// A number format is a sequence of zeros ("000000").
bool formatacaoValida(const QString& formatacao);

// Saves as one document, for the context's unit: the unit's settings, the
// font of every layout row of the type, and the type's model (the unit's rows
// of the type replaced by one).
Resultado gravarDetalhesNota(int tipoNota, const DetalhesNota& detalhes, const ContextoOperacao& contexto);

} // namespace tarvelune::notas
