#pragma once
#include <QtGlobal>

class QComboBox;

namespace tarvelune {

// The list fillers of particular registers. Each clears the list and fills it
// under the hourglass, with each record's identifier as item data; nothing is
// selected afterwards. "The typed text" is the list's own text, trimmed, used
// as a prefix (an empty text lists every row whose text is filled in). "The
// unit" is the operational unit the user works in. A failed query shows the
// standard error box and gives false.

// Localities.
// Districts with their city ("district - city"), by district and city; only
// those starting with the typed text when asked.
bool gfMontarComboBairroCidade(QComboBox* lista, bool filtrarDigitado);
// States of a country by name, starting with the typed text.
bool gfMontarComboEstado(QComboBox* lista, qint64 paisId);
// Cities of a state by description, starting with the typed text.
bool gfMontarComboCidade(QComboBox* lista, qint64 estadoId);
// Districts of a city by description, starting with the typed text.
bool gfMontarComboBairro(QComboBox* lista, qint64 cidadeId);

// Accounts.
// The unit's cash accounts by description.
bool gfMontarComboContaCaixa(QComboBox* lista);
// The unit's bank accounts by bank, agency and number ("bank - agency - number").
bool gfMontarComboContaMovimento(QComboBox* lista);
// Accounts, account groups and subgroups of the chart for a direction, by
// description, starting with the typed text.
bool gfMontarComboPlanoConta(QComboBox* lista, qint64 sensoPlano);
bool gfMontarComboGrupoConta(QComboBox* lista, qint64 senso);
bool gfMontarComboSubGrupoConta(QComboBox* lista, qint64 senso);

// Fiscal and commercial registers.
// The series of a note model, shown by description.
bool gfMontarComboSerieNF(QComboBox* lista, qint64 modeloNFId);
// Services by description, starting with the typed text.
bool gfMontarComboServico(QComboBox* lista);
// Natures of operation of a kind ("description - code"): of the direction,
// by description; or, when filtering by the typed text, of every direction
// whose description starts with it, by code.
bool gfMontarComboNatureza(QComboBox* lista, qint64 senso, qint64 tipoNatureza, bool filtrarDigitado);
// Payment conditions of a payment type by description, starting with the
// typed text when there is one; the free conditions (identifier 0 and below)
// only when asked.
bool gfMontarComboCondicaoPagamento(QComboBox* lista, qint64 tipoLancamento, bool incluirEspeciais);
// Stock items by description, starting with the typed text: only composed
// items (those with components) when asked; otherwise items above 0, only
// those shown in exits when asked.
bool gfMontarComboProduto(QComboBox* lista, bool somenteCompostos, bool somenteSaida);

} // namespace tarvelune
