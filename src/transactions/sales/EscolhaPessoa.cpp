/*
 * Wires a CPF/CNPJ field, a search list and its label into one choice of party. Enter looks the
 * party up by document and shows it with mostrarPessoaEscolhida. The list is refilled with the
 * given roles each time it opens. Only a choice from the list runs `depois`; Enter does not.
 */
#include "transactions/sales/EscolhaPessoa.h"

#include "common/checks/LabelColour.h"
#include "common/format/Documents.h"
#include "common/lookups/CodeLookups.h"
#include "common/lookups/GeneralLists.h"
#include "common/lookups/RecordField.h"
#include "common/sql/Statements.h"
#include "common/ui/FieldServices.h"
#include "common/ui/FieldValues.h"
#include "registers/pattern/ListaPesquisa.h"
#include "transactions/sales/PadroesCliente.h"

#include <QLabel>
#include <QLineEdit>

namespace tarvelune::transacoes {

using cadastros::ListaPesquisa;

void mostrarPessoaEscolhida(QLineEdit* cpfCnpj, ListaPesquisa* lista, QLabel* rotulo, qint64 pessoa)
{
    const Lido<std::optional<PessoaResumo>> p = lerPessoaResumo(bancoAtual(), pessoa);
    // When the party cannot be read, the field and the record are emptied and the label is left as
    // it was.
    if (!p || !p->has_value()) {
        cpfCnpj->clear();
        limparRegistro(lista);
        return;
    }
    cpfCnpj->setText(gfFormatarCPFCNPJ((*p)->cpfCnpj, (*p)->tipoPessoa));
    mostrarRegistro(lista, (*p)->id, (*p)->nome);
    marcarRotuloValido(rotulo);
}

void ligarEscolhaPessoa(QLineEdit* cpfCnpj, ListaPesquisa* lista, QLabel* rotulo, const QString& classes,
                        bool incluirUnidades, std::function<void()> depois)
{
    aoPressionarEnter(cpfCnpj, [=] {
        // An empty field only moves the focus. A document that is found has its party shown from
        // the record the lookup placed on the list, while one that is not found marks the label.
        if (cpfCnpj->text().trimmed().isEmpty())
            focarProximoCampo(cpfCnpj);
        else if (gfBuscarPessoaCPFCNPJ(cpfCnpj->text(), cpfCnpj, lista, classes))
            mostrarPessoaEscolhida(cpfCnpj, lista, rotulo, tagCampoId(lista));
        else
            marcarRotuloInvalido(rotulo);
        return true;
    });
    QObject::connect(lista, &ListaPesquisa::abrindo, lista, [=] {
        // The entries are rebuilt on every opening, so newly registered parties appear.
        lista->substituirEntradas(
            [=](QComboBox* c) { gfMontarComboPessoa(c, nullptr, classes, incluirUnidades, false); });
    });
    QObject::connect(lista, &ListaPesquisa::escolhida, lista, [=](int i) {
        mostrarPessoaEscolhida(cpfCnpj, lista, rotulo, lista->itemData(i).toLongLong());
        depois();
    });
}

} // namespace tarvelune::transacoes
