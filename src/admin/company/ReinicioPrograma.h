#pragma once
#include <functional>

namespace tarvelune::admin {

// Starts the program anew and ends this run (after the company parameters
// changed, so the menus follow them). By default the executable is started
// again with the same arguments; tests install their own way.
void reiniciarPrograma();

using Reinicio = std::function<void()>;
// Installs how the program restarts; an empty function restores the default.
void definirReinicio(Reinicio reinicio);

} // namespace tarvelune::admin
