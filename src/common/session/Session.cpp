/*
 * Holds the single process-wide Session; resetting assigns a freshly default-built one.
 */
#include "common/session/Session.h"

namespace tarvelune {

namespace {
Session g_session;
}

Session& sessao()
{
    return g_session;
}

void resetSessao()
{
    g_session = Session();
}

} // namespace tarvelune
