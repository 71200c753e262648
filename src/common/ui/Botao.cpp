#include "common/ui/Botao.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace tarvelune {

QPushButton* novoBotao(const QString& nome, const QString& legenda, QWidget* pai)
{
    auto* botao = new QPushButton(legenda, pai);
    botao->setObjectName(nome);
    botao->setAutoDefault(false);
    return botao;
}

QHBoxLayout* linhaDeBotoes(std::initializer_list<QPushButton*> botoes)
{
    auto* linha = new QHBoxLayout;
    linha->addStretch();
    for (QPushButton* botao : botoes)
        linha->addWidget(botao);
    return linha;
}

} // namespace tarvelune
