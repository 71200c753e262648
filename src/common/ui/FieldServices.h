#pragma once
#include <functional>

class QAbstractButton;
class QWidget;

namespace tarvelune {

// Selects the whole text of a field (line edit, editable list, text box).
void gfSelecionarTexto(QWidget* campo);

// When the key is Enter (13, or Qt's Return and Enter keys) and the button is
// enabled, moves the focus to the button and presses it. True when pressed.
bool gfEnterAcionaBotao(QAbstractButton* botao, int codigoTecla);

// Moves the focus to the next field in the window's tab order that can take
// it; with `soCampos`, push and tool buttons are passed over.
void focarProximoCampo(QWidget* campo, bool soCampos = false);

// Wiring for windows: the field selects its whole text whenever it gets the
// focus (also by a mouse click).
void selecionarTextoAoFocar(QWidget* campo);
// Wiring for windows: Enter in the field presses the button (gfEnterAcionaBotao).
void enterAcionaBotao(QWidget* campo, QAbstractButton* botao);
// Wiring for windows: Enter (with no modifier but the keypad's) in the field
// runs `acao`; when it answers true the key goes no further.
void aoPressionarEnter(QWidget* campo, std::function<bool()> acao);
// Wiring for windows: Enter in the field moves the focus to the next field
// (focarProximoCampo); a date field first checks its date (CampoData). An
// open drop-down list keeps its own Enter.
void enterMoveParaProximo(QWidget* campo);
// Wiring for windows (the registry does it for every window it opens): Enter
// that no field took moves the focus on from a fixed list, as from any field.
void enterAvancaNasListas(QWidget* janela);

} // namespace tarvelune
