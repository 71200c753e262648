#pragma once

namespace tarvelune {

// What a user group may do in a controlled window.
enum class PermissaoTela {
    Negada,    // no row for the group: the window may not be opened
    Leitura,   // opens; saves and deletes are refused
    Gravacao,  // opens, saves and deletes
};

} // namespace tarvelune
