#pragma once
#include <QIcon>

namespace tarvelune {

// The program's own icon, for its windows and the desktop's task list.
QIcon iconePrograma();

} // namespace tarvelune
