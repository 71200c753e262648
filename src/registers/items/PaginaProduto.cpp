#include "registers/items/PaginasProduto.h"

#include "common/access/AccessControl.h"
#include "registers/items/MontagemTela.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tarvelune::cadastros {

PaginaProduto::PaginaProduto(const QString& sufixo, QWidget* parent)
    : QWidget(parent)
{
    btnGravar = novoBotao(QStringLiteral("btnGravar") + sufixo, QStringLiteral("&Gravar"), this);
    btnExcluir = novoBotao(QStringLiteral("btnExcluir") + sufixo, QStringLiteral("&Excluir"), this);
    btnLimpar = novoBotao(QStringLiteral("btnLimpar") + sufixo, QStringLiteral("&Limpar"), this);
    btnSair = novoBotao(QStringLiteral("btnSair") + sufixo, QStringLiteral("&Sair"), this);
    connect(btnSair, &QPushButton::clicked, this, &PaginaProduto::sair);
    campos = new QGridLayout;
}

int PaginaProduto::permissao() const
{
    return permissaoDe(this);
}

void PaginaProduto::montarCorpo(QTableWidget* grade)
{
    auto* corpo = new QVBoxLayout(this);
    if (grade)
        corpo->addWidget(grade, 1);
    corpo->addLayout(campos);
    if (!grade)
        corpo->addStretch();
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    for (QPushButton* b : {btnGravar, btnExcluir, btnLimpar, btnSair})
        botoes->addWidget(b);
    corpo->addLayout(botoes);
}

} // namespace tarvelune::cadastros
