/*
 * Builds named labels, line edits and check boxes, and places a label with its field in one grid
 * row. novoCampo applies a FormatoCampo: numbers are right-aligned, and length and width caps
 * apply only when above zero. Every field selects its whole text on focus, and Enter can
 * optionally move on.
 */
#include "common/ui/Formulario.h"

#include "common/ui/FieldServices.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace tarvelune {

QLabel* novoRotulo(const QString& nome, const QString& legenda, QWidget* pai)
{
    auto* rotulo = new QLabel(legenda, pai);
    rotulo->setObjectName(nome);
    return rotulo;
}

QLineEdit* novoCampo(const QString& nome, QWidget* pai, const FormatoCampo& formato)
{
    auto* campo = new QLineEdit(pai);
    campo->setObjectName(nome);
    if (formato.numero)
        campo->setAlignment(Qt::AlignRight);
    if (formato.maximo > 0)
        campo->setMaxLength(formato.maximo);
    if (formato.larguraMaxima > 0)
        campo->setMaximumWidth(formato.larguraMaxima);
    selecionarTextoAoFocar(campo);
    if (formato.enterAvanca)
        QObject::connect(campo, &QLineEdit::returnPressed, campo, [campo] { focarProximoCampo(campo); });
    return campo;
}

QCheckBox* novaCaixa(const QString& nome, const QString& legenda, QWidget* pai)
{
    auto* caixa = new QCheckBox(legenda, pai);
    caixa->setObjectName(nome);
    return caixa;
}

void linhaCampo(QGridLayout* grade, int linha, int coluna, QLabel* rotulo, QWidget* campo, int largura)
{
    grade->addWidget(rotulo, linha, coluna);
    grade->addWidget(campo, linha, coluna + 1, 1, largura);
    rotulo->setBuddy(campo);
}

} // namespace tarvelune
