/*
 * Hands out the one shared entry notifier, created on first call.
 */
#include "common/ui/AvisoLancamentos.h"

namespace tarvelune {

AvisoLancamentos& AvisoLancamentos::instancia()
{
    static AvisoLancamentos aviso;
    return aviso;
}

} // namespace tarvelune
