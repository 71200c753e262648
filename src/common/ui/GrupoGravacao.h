#pragma once
class QWidget;

namespace tarvelune {

// The buttons of a window, or of one of its parts, that write (Gravar,
// Excluir) are made inside a group of their own (its layout is a row). While
// the user's group may only read the window the whole group is disabled: the
// buttons keep the state the window gives them (Excluir only while a record is
// loaded) and show it again once writes are allowed.
QWidget* novoGrupoGravacao(QWidget* pai);

// Disables (or enables again) every group of writing buttons inside `janela`;
// a disabled group tells why on its tool tip.
void aplicarSomenteLeitura(QWidget* janela, bool somenteLeitura);

} // namespace tarvelune
