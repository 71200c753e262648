/*
 * Keeps a table of factories for extra register pages, keyed by window name in lower case.
 * registrarComplemento adds a factory. criarComplementos runs every factory registered for a
 * window and drops any that returns null. escritaDosComplementos chains each page's write into one
 * sequence, and campoDosComplementos returns the first page field matching a column.
 */
#include "registers/pattern/ComplementoCadastro.h"

#include "common/ui/Botao.h"
#include "common/ui/GrupoGravacao.h"

#include <QHBoxLayout>
#include <QHash>
#include <QPushButton>

namespace tarvelune::cadastros {

namespace {

QHash<QString, QList<FabricaComplemento>>& fabricas()
{
    // A function-local static, so registrations from any file reach the same table, which is built
    // on first use.
    static QHash<QString, QList<FabricaComplemento>> registradas;
    return registradas;
}

} // namespace

QHBoxLayout* ComplementoCadastro::montarBotoesPagina()
{
    auto* linha = new QHBoxLayout;
    linha->addStretch();
    QWidget* gravacao = novoGrupoGravacao(this);
    btnGravarPagina = novoBotao(QStringLiteral("btnGravarPagina"), QStringLiteral("&Gravar"), gravacao);
    gravacao->layout()->addWidget(btnGravarPagina);
    linha->addWidget(gravacao);
    btnSairPagina = novoBotao(QStringLiteral("btnSairPagina"), QStringLiteral("&Sair"), this);
    linha->addWidget(btnSairPagina);
    connect(btnGravarPagina, &QPushButton::clicked, this, &ComplementoCadastro::gravar);
    connect(btnSairPagina, &QPushButton::clicked, this, &ComplementoCadastro::sair);
    return linha;
}

void registrarComplemento(const QString& janela, FabricaComplemento fabrica)
{
    // The name is lower-cased here and on lookup, so names that differ only in case match.
    fabricas()[janela.toLower()].append(std::move(fabrica));
}

QList<ComplementoCadastro*> criarComplementos(const QString& janela, QWidget* pai)
{
    QList<ComplementoCadastro*> feitos;
    for (const FabricaComplemento& fabrica : fabricas().value(janela.toLower()))
        if (ComplementoCadastro* c = fabrica(pai))
            feitos.append(c);
    return feitos;
}

EscritaComplementar escritaDosComplementos(const QList<ComplementoCadastro*>& complementos)
{
    QList<EscritaComplementar> escritas;
    for (const ComplementoCadastro* c : complementos)
        escritas.append(c->escrita());
    return emSequencia(escritas);
}

CampoNaTela campoDosComplementos(const QList<ComplementoCadastro*>& complementos, const QString& coluna)
{
    for (const ComplementoCadastro* c : complementos)
        if (const CampoNaTela campo = c->campoNaTela(coluna); campo.campo)
            return campo;
    return {};
}

} // namespace tarvelune::cadastros
