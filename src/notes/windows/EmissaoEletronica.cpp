/*
 * Keeps one process-wide electronic emission callback in a function-local static;
 * definirEmissaoEletronica replaces it and emissaoEletronica reads it.
 */
#include "notes/windows/EmissaoEletronica.h"

namespace tarvelune::notas {

namespace {
EmissaoEletronica& atual()
{
    static EmissaoEletronica emissao;
    return emissao;
}
} // namespace

void definirEmissaoEletronica(EmissaoEletronica emissao)
{
    atual() = std::move(emissao);
}

const EmissaoEletronica& emissaoEletronica()
{
    return atual();
}

} // namespace tarvelune::notas
