/*
 * Wires a code field, a search list and its label into one choice of nature. Enter in the code
 * field looks the nature up by code; the list is refilled each time it opens, from the typed
 * prefix; choosing an entry reads that nature back and shows it. Both a successful lookup and a
 * choice end in `depois`; an empty code only clears the list.
 */
#include "transactions/sales/EscolhaNatureza.h"

#include "common/checks/LabelColour.h"
#include "common/lookups/CodeLookups.h"
#include "common/lookups/ListFill.h"
#include "common/lookups/RecordField.h"
#include "common/messages/MostrarResultado.h"
#include "common/session/Session.h"
#include "common/sql/Statements.h"
#include "common/ui/FieldServices.h"
#include "registers/pattern/ListaPesquisa.h"
#include "transactions/sales/ConsultasVenda.h"
#include "transactions/sales/NaturezasTransacao.h"

#include <QLabel>
#include <QLineEdit>

namespace tarvelune::transacoes {

using cadastros::ListaPesquisa;

void ligarEscolhaNatureza(QLineEdit* codigo, ListaPesquisa* lista, QLabel* rotulo, int tipoNatureza, qint64 senso,
                          bool influenciaEstoque, std::function<void()> depois)
{
    aoPressionarEnter(codigo, [=] {
        // An empty code clears the chosen record and does not run `depois`.
        if (codigo->text().trimmed().isEmpty()) {
            limparRegistro(lista);
            return true;
        }
        // `depois` runs only when the code finds a nature of the given direction and stock rule.
        if (gfBuscarNaturezaCodigo(codigo, rotulo, lista, senso, influenciaEstoque))
            depois();
        return true;
    });
    // The entries are rebuilt each time the list opens, filtered by what is typed. A failed read
    // is shown to the user and leaves the list empty.
    QObject::connect(lista, &ListaPesquisa::abrindo, lista, [lista, tipoNatureza] {
        const QString prefixo = textoDigitado(lista);
        lista->substituirEntradas([tipoNatureza, prefixo](QComboBox* c) {
            const Lido<EntradasLista> entradas = naturezasDoTipo(bancoAtual(), tipoNatureza, prefixo);
            if (!entradas)
                mostrarResultado(entradas.resultado());
            preencherLista(c, entradas ? *entradas : EntradasLista{});
        });
    });
    QObject::connect(lista, &ListaPesquisa::escolhida, lista, [=](int i) {
        const Lido<std::optional<NaturezaTransacao>> n = lerNatureza(bancoAtual(), lista->itemData(i).toLongLong());
        // A failed read or a nature that no longer exists leaves the fields as they are and does
        // not run `depois`.
        if (!n || !n->has_value())
            return;
        codigo->setText((*n)->codigo);
        mostrarRegistro(lista, (*n)->id, (*n)->descricao);
        marcarRotuloValido(rotulo);
        depois();
    });
}

} // namespace tarvelune::transacoes
