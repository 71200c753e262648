/*
 * Lays a row grid and its edit panel one above the other in one vertical layout of a window part,
 * in the chosen order whichever is made first; the part is this object's QObject parent and owns
 * it.
 */
#include "common/grid/GradeComPainel.h"

#include "common/grid/ModeloGrade.h"

#include <QVBoxLayout>

namespace tarvelune {

GradeComPainel::GradeComPainel(QWidget* parte, Disposicao disposicao)
    : QObject(parte)
    , m_disposicao(disposicao)
{
    // The layout is installed on parte as its top-level layout.
    m_corpo = new QVBoxLayout(parte);
}

QWidget* GradeComPainel::parte() const
{
    return static_cast<QWidget*>(parent());
}

GradeLinhas* GradeComPainel::novaGrade(const QString& nome, ModeloGradeBase* modelo, bool esticarUltimaColuna)
{
    // Made read-only before the grid takes the model, so that definirModelo already sets no edit
    // triggers.
    modelo->definirSomenteLeitura(true);
    m_grade = novaGradeLinhas(nome, modelo, parte(), esticarUltimaColuna);
    // Made before or after the panel, the grid takes its place in the layout.
    if (m_disposicao == Disposicao::GradeAcima)
        m_corpo->insertWidget(0, m_grade, 1);
    else
        m_corpo->addWidget(m_grade, 1);
    return m_grade;
}

PainelLinha* GradeComPainel::novoPainel(const QString& sufixo, bool comSair)
{
    m_painel = new PainelLinha(sufixo, parte(), comSair);
    if (m_disposicao == Disposicao::PainelAcima)
        m_corpo->insertWidget(0, m_painel);
    else
        m_corpo->addWidget(m_painel);
    return m_painel;
}

} // namespace tarvelune
