/*
 * Attaches the NF-e parts to the items, natures and cities windows and registers the window of
 * IBGE municipality codes.
 */
#include "nfe/janelas/RegistrarCadastrosNFe.h"

#include "common/ui/NomesJanelas.h"
#include "common/ui/WindowRegistry.h"
#include "nfe/janelas/CodigoIBGECidade.h"
#include "nfe/janelas/PaginaNFeProduto.h"
#include "nfe/janelas/TributacaoNFeNatureza.h"
#include "nfe/janelas/frmCodIBGE.h"

namespace tarvelune::nfe {

void registrarCadastrosNFe(WindowRegistry& registry)
{
    // Once per program: the parts stay registered for every window opened later.
    static const bool partes = [] {
        // Each part is keyed by its host window's name, and its factory builds it under the widget
        // passed as pai.
        cadastros::registrarComplemento(QString::fromLatin1(janelas::frmprod),
                                        [](QWidget* pai) { return new PaginaNFeProduto(pai); });
        cadastros::registrarComplemento(QString::fromLatin1(janelas::frmNatur),
                                        [](QWidget* pai) { return new TributacaoNFeNatureza(pai); });
        cadastros::registrarComplemento(QString::fromLatin1(janelas::frmcidad),
                                        [](QWidget* pai) { return new CodigoIBGECidade(pai); });
        return true;
    }();
    // The flag only exists to run the lambda above; Q_UNUSED silences the unused-variable warning.
    Q_UNUSED(partes);
    // Its permission is the cities' (frmCodIBGE::permissao).
    registry.add(QString::fromLatin1(janelas::frmCodIBGE), [] { return new frmCodIBGE; }, Acesso::Livre);
}

} // namespace tarvelune::nfe
