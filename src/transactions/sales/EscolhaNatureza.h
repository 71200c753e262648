#pragma once
#include <QtGlobal>

#include <functional>

class QLabel;
class QLineEdit;

namespace tarvelune::cadastros {
class ListaPesquisa;
}

namespace tarvelune::transacoes {

// A nature of operation chosen by its code or from its list, as the import
// and transfer windows ask for it: Enter in the code field finds the nature
// of that code (of the direction, moving stock or not) and shows it in the
// list; the list offers the natures of `tipoNatureza` ("code - description",
// those starting with what is typed); a nature found or chosen runs `depois`
// (the focus moves on). The nature chosen is the list's record (tagCampoId).
void ligarEscolhaNatureza(QLineEdit* codigo, cadastros::ListaPesquisa* lista, QLabel* rotulo, int tipoNatureza,
                          qint64 senso, bool influenciaEstoque, std::function<void()> depois);

} // namespace tarvelune::transacoes
