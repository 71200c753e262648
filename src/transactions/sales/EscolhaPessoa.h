#pragma once
#include <QString>
#include <QtGlobal>

#include <functional>

class QLabel;
class QLineEdit;

namespace tarvelune::cadastros {
class ListaPesquisa;
}

namespace tarvelune::transacoes {

// A party of some roles chosen by its CPF/CNPJ or from its list, as the
// salesman of a transaction and the buyer of a transfer are: Enter in the
// CPF/CNPJ field finds the party (an empty field moves on, one not found
// marks the label), the list offers the parties of `classes` (the company
// and its units too when asked); the party found or chosen is shown, and a
// choice in the list runs `depois`. The party is the list's record (tagCampoId).
void ligarEscolhaPessoa(QLineEdit* cpfCnpj, cadastros::ListaPesquisa* lista, QLabel* rotulo, const QString& classes,
                        bool incluirUnidades, std::function<void()> depois);

// Shows a party in the pair: its CPF/CNPJ with its marks and its name in the
// list, the label black; both emptied when there is no such party.
void mostrarPessoaEscolhida(QLineEdit* cpfCnpj, cadastros::ListaPesquisa* lista, QLabel* rotulo, qint64 pessoa);

} // namespace tarvelune::transacoes
