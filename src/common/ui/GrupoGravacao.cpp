/*
 * Marks a container for save buttons with a dynamic property. Later, every marked container in a
 * window is enabled or disabled at once, with a tooltip saying why it is locked.
 */
#include "common/ui/GrupoGravacao.h"

#include <QHBoxLayout>
#include <QWidget>

namespace tarvelune {

namespace {

constexpr const char* kGrupoGravacao = "tarveluneGrupoGravacao";

} // namespace

QWidget* novoGrupoGravacao(QWidget* pai)
{
    auto* grupo = new QWidget(pai);
    grupo->setObjectName(QStringLiteral("grpGravacao"));
    grupo->setProperty(kGrupoGravacao, true);
    auto* linha = new QHBoxLayout(grupo);
    linha->setContentsMargins(0, 0, 0, 0);
    return grupo;
}

void aplicarSomenteLeitura(QWidget* janela, bool somenteLeitura)
{
    if (!janela)
        return;
    const QString motivo = somenteLeitura ? QStringLiteral("Seu Grupo de Usuários pode apenas consultar esta tela.")
                                          : QString();
    // Searches all descendants, so every marked group, nested ones included, is switched. Passing
    // false also clears the tooltip.
    for (QWidget* grupo : janela->findChildren<QWidget*>()) {
        if (!grupo->property(kGrupoGravacao).toBool())
            continue;
        grupo->setEnabled(!somenteLeitura);
        grupo->setToolTip(motivo);
    }
}

} // namespace tarvelune
