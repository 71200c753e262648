#pragma once
#include "common/ui/Formulario.h"

#include <QString>
#include <QtGlobal>

class QComboBox;
class QToolButton;
class QWidget;

namespace tarvelune::cadastros {
class ListaPesquisa;
}

namespace tarvelune::pessoas {

// The controls the party and employee windows build alike, named (objectName)
// so that tests and the keyboard wiring find them; labels and fields are the
// common ones (Formulario.h), their text fields moving on with Enter.

// The "..." button beside a field that looks a record up by it.
QToolButton* novoBotaoBusca(const char* nome, const QString& dica, QWidget* pai);
cadastros::ListaPesquisa* novaLista(const char* nome, QWidget* pai, bool editavel = false);

// The identifier of the entry chosen in a list; 0 when none.
qint64 escolhidoEm(const QComboBox* lista);
// Shows the record `id` (its text read from tabela.coluna) as the list's
// choice; nothing chosen for 0.
void mostrarNaLista(QComboBox* lista, qint64 id, const QString& tabela, const QString& coluna);

} // namespace tarvelune::pessoas
