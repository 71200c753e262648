/*
 * Hands out the one shared notifier, created on first call.
 */
#include "common/ui/AvisoGravacoes.h"

namespace tarvelune {

AvisoGravacoes& AvisoGravacoes::instancia()
{
    static AvisoGravacoes aviso;
    return aviso;
}

} // namespace tarvelune
