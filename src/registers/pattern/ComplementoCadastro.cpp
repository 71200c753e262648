#include "registers/pattern/ComplementoCadastro.h"

#include <QHash>

namespace tarvelune::cadastros {

namespace {

QHash<QString, QList<FabricaComplemento>>& fabricas()
{
    static QHash<QString, QList<FabricaComplemento>> registradas;
    return registradas;
}

} // namespace

void registrarComplemento(const QString& janela, FabricaComplemento fabrica)
{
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
