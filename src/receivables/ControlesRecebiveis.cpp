/*
 * Builds the editable record list named cmbDescricao. Typed text is never added to the list and no
 * completer fills it in, and the line edit caps its length.
 */
#include "receivables/ControlesRecebiveis.h"

#include <QComboBox>
#include <QLineEdit>

namespace tarvelune::recebiveis {

QComboBox* novaListaRegistros(int maximo, int larguraMinima, QWidget* pai)
{
    auto* lista = new QComboBox(pai);
    lista->setObjectName(QStringLiteral("cmbDescricao"));
    lista->setEditable(true);
    lista->setInsertPolicy(QComboBox::NoInsert);
    lista->setCompleter(nullptr);
    lista->lineEdit()->setMaxLength(maximo);
    lista->setMinimumWidth(larguraMinima);
    return lista;
}

} // namespace tarvelune::recebiveis
