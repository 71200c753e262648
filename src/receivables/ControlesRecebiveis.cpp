#include "receivables/ControlesRecebiveis.h"

#include "common/ui/Botao.h"
#include "common/ui/FieldServices.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>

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

BotoesCadastro novosBotoesCadastro(QWidget* janela)
{
    BotoesCadastro b;
    b.gravar = novoBotao(QStringLiteral("btnGravar"), QStringLiteral("&Gravar"), janela);
    b.excluir = novoBotao(QStringLiteral("btnExcluir"), QStringLiteral("&Excluir"), janela);
    b.limpar = novoBotao(QStringLiteral("btnLimpar"), QStringLiteral("&Limpar"), janela);
    b.sair = novoBotao(QStringLiteral("btnSair"), QStringLiteral("&Sair"), janela);
    b.linha = new QHBoxLayout;
    b.linha->addStretch();
    for (QPushButton* botao : {b.gravar, b.excluir, b.limpar, b.sair})
        b.linha->addWidget(botao);
    QObject::connect(b.sair, &QPushButton::clicked, janela, [janela] { fecharJanela(janela); });
    return b;
}

} // namespace tarvelune::recebiveis
