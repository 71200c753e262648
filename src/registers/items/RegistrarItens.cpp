#include "registers/items/RegistrarItens.h"

#include "common/ui/WindowRegistry.h"
#include "registers/items/frmprod.h"
#include "registers/pickers/frmCoCom.h"
#include "registers/prices/ParametrosListaPrecos.h"
#include "registers/pickers/frmCoPacte.h"
#include "registers/pickers/frmDGPr.h"
#include "registers/pickers/frmDesPG.h"
#include "registers/pickers/frmDesPr.h"
#include "registers/pickers/frmPSerie.h"
#include "registers/pricing/frmAtVal.h"

namespace tarvelune {

namespace {

template <class T>
T parametro(const QVariant& p)
{
    return p.canConvert<T>() ? p.value<T>() : T{};
}

} // namespace

void registrarItens(WindowRegistry& registro)
{
    using namespace cadastros;
    registro.addComParametros(QStringLiteral("frmprod"), [](const QVariant& p) {
        auto* janela = new frmprod;
        if (p.canConvert<precos::AberturaPorReferencia>())
            janela->abrirPorReferencia(p.value<precos::AberturaPorReferencia>().referencia);
        return janela;
    });
    registro.addComParametros(
        QStringLiteral("frmDesPr"), [](const QVariant& p) { return new frmDesPr(parametro<ParametrosDescontoCliente>(p)); });

    // Opened by other windows for a value of theirs, under the opener's right.
    registro.addComParametros(
        QStringLiteral("frmAtVal"),
        [](const QVariant& p) { return new frmAtVal(parametro<ParametrosAtualizacaoValores>(p)); }, Acesso::Livre);
    registro.addComParametros(
        QStringLiteral("frmPSerie"), [](const QVariant& p) { return new frmPSerie(parametro<ParametrosSerie>(p)); },
        Acesso::Livre);
    registro.add(QStringLiteral("frmCoCom"), [] { return new frmCoCom; }, Acesso::Livre);
    registro.add(QStringLiteral("frmCoPacte"), [] { return new frmCoPacte; }, Acesso::Livre);
    registro.addComParametros(
        QStringLiteral("frmDesPG"),
        [](const QVariant& p) { return new frmDesPG(parametro<ParametrosDescontoGeral>(p)); }, Acesso::Livre);
    // Not in the permission list: it writes under the right of frmDesPr.
    registro.addComParametros(
        QStringLiteral("frmDGPr"), [](const QVariant& p) { return new frmDGPr(parametro<ParametrosDescontoCliente>(p)); },
        Acesso::Livre);
}

} // namespace tarvelune
