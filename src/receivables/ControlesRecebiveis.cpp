#include "receivables/ControlesRecebiveis.h"

#include "common/ui/Botao.h"
#include "common/ui/FieldServices.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>

namespace tarvelune::recebiveis {

QLabel* novoRotulo(const char* nome, const QString& texto, QWidget* pai)
{
    auto* l = new QLabel(texto, pai);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

QLineEdit* novoCampo(const char* nome, int maximo, QWidget* pai, int larguraMaxima)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaxLength(maximo);
    if (larguraMaxima > 0)
        e->setMaximumWidth(larguraMaxima);
    selecionarTextoAoFocar(e);
    QObject::connect(e, &QLineEdit::returnPressed, e, [e] { focarProximoCampo(e); });
    return e;
}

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
