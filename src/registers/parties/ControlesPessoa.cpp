/*
 * Small builders and helpers shared by the party windows: named search buttons and lists, and
 * reading or showing a record's identifier through a combo box's item data.
 */
#include "registers/parties/ControlesPessoa.h"

#include "common/lookups/RecordField.h"
#include "common/lookups/SingleValues.h"
#include "registers/pattern/ListaPesquisa.h"

#include <QToolButton>

namespace tarvelune::pessoas {

QToolButton* novoBotaoBusca(const char* nome, const QString& dica, QWidget* pai)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(QStringLiteral("..."));
    b->setToolTip(dica);
    return b;
}

cadastros::ListaPesquisa* novaLista(const char* nome, QWidget* pai, bool editavel)
{
    auto* l = new cadastros::ListaPesquisa(pai, editavel);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

qint64 escolhidoEm(const QComboBox* lista)
{
    const int i = lista->currentIndex();
    // A list with no current entry has index -1, which is read as 0, the value that means nothing
    // chosen.
    return i >= 0 ? lista->itemData(i).toLongLong() : 0;
}

void mostrarNaLista(QComboBox* lista, qint64 id, const QString& tabela, const QString& coluna)
{
    // An id of 0 clears the list, so no lookup in tabela is made for it.
    if (id == 0)
        limparRegistro(lista);
    else
        mostrarRegistro(lista, id, gfBuscarCampo(id, tabela, coluna));
}

} // namespace tarvelune::pessoas
