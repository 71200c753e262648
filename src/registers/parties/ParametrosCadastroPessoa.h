#pragma once
#include "registers/parties/DadosPessoa.h"

#include <QMetaType>

namespace tarvelune::pessoas {

// What the party window is opened with: its mode and, optionally, the party
// to show at once (chosen in the search window or another window).
struct ParametrosCadastroPessoa {
    ModoPessoa modo = ModoPessoa::Cadastro;
    qint64 pessoaId = 0;
};

} // namespace tarvelune::pessoas

Q_DECLARE_METATYPE(tarvelune::pessoas::ParametrosCadastroPessoa)
