#pragma once

namespace tarvelune {
class WindowRegistry;
}

namespace tarvelune::nfe {

// What the registers show of the electronic note: the "NF-e" page of the
// items window (NCM, CEST, GTIN, origin) and of the natures window (the
// taxation of their items), the cities window's IBGE code, and the window
// "Códigos IBGE dos Municípios".
void registrarCadastrosNFe(WindowRegistry& registry);

} // namespace tarvelune::nfe
