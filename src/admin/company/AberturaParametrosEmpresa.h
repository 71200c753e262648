#pragma once
#include <QMetaType>

namespace tarvelune::admin {

// How the company-parameters window is opened: at the first start (before
// the main window) or from the menu.
struct AberturaParametrosEmpresa {
    bool primeiraVez = false;
};

} // namespace tarvelune::admin

Q_DECLARE_METATYPE(tarvelune::admin::AberturaParametrosEmpresa)
