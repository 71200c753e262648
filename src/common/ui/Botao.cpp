#include "common/ui/Botao.h"

#include <QPushButton>

namespace tarvelune {

QPushButton* novoBotao(const QString& nome, const QString& legenda, QWidget* pai)
{
    auto* botao = new QPushButton(legenda, pai);
    botao->setObjectName(nome);
    botao->setAutoDefault(false);
    return botao;
}

} // namespace tarvelune
