/*
 * Chains complementary writes so that a record's document runs them in order with one key.
 */
#include "registers/pattern/EscritaComplementar.h"

namespace tarvelune::cadastros {

EscritaComplementar emSequencia(QList<EscritaComplementar> escritas)
{
    escritas.removeIf([](const EscritaComplementar& e) { return !e; });
    // With none left, the result is an empty function, as if no write were given.
    if (escritas.isEmpty())
        return {};
    return [escritas](Escrita& escrita, qint64 registro) {
        for (const EscritaComplementar& e : escritas)
            if (Resultado r = e(escrita, registro); !r.ok())
                return r;
        return Resultado::sucesso(registro);
    };
}

} // namespace tarvelune::cadastros
