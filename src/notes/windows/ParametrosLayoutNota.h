#pragma once
#include <QMetaType>

namespace tarvelune::notas {

// What the layout window hands to its paper, shift and details windows: the
// note type chosen, and its own write permission (those windows are not in
// the permission table: they act for the layout window). Without it they
// may read but not write.
struct ParametrosLayoutNota {
    int tipoNota = 1;
    int permissao = 0;
};

} // namespace tarvelune::notas

Q_DECLARE_METATYPE(tarvelune::notas::ParametrosLayoutNota)
