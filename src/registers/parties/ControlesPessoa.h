#pragma once
#include "common/ui/Formulario.h"

#include <QString>
#include <QtGlobal>

class QComboBox;
class QLabel;
class QLineEdit;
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

// The input mask of the CPF (physical person) or CNPJ (legal person) field.
QString mascaraDocumento(int tipoPessoa);

// What the kind of person changes on the main page of both windows: the
// document field's mask (the digits typed are kept) and the captions of the
// document, "I.E."/"R.G.", "Razão"/"Nome" and "Atividade"/"Est. Civil".
struct CamposTipoPessoa {
    QLineEdit* documento = nullptr;
    QLabel* rotuloDocumento = nullptr;
    QLabel* rotuloIE = nullptr;
    QLabel* rotuloNome = nullptr;
    QLabel* rotuloAtividade = nullptr;
};
void aplicarTipoPessoa(const CamposTipoPessoa& campos, int tipoPessoa);

// Fills the list that is "Atividade" for a legal person and "Est. Civil" for
// a physical one, keeping the entry chosen.
void montarListaAtividade(cadastros::ListaPesquisa* lista, bool juridica);

} // namespace tarvelune::pessoas
