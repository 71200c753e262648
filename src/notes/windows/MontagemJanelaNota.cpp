/*
 * Builds the pieces the note layout's side windows share: a labelled integer field placed in a
 * given grid row, and a save-and-exit button row pushed to the right. Every widget is parented to
 * dono, and the widgets are handed back through reference parameters so callers can fill their own
 * member pointers.
 */
#include "notes/windows/MontagemJanelaNota.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tarvelune::notas {

QLineEdit* campoNumeroNota(QGridLayout* grade, int linha, QLabel*& rotulo, const char* nomeRotulo,
                           const char* nome, const QString& texto, QWidget* dono, int maximo)
{
    rotulo = new QLabel(texto, dono);
    rotulo->setObjectName(QLatin1String(nomeRotulo));
    auto* edit = new QLineEdit(dono);
    edit->setObjectName(QLatin1String(nome));
    edit->setMaxLength(maximo);
    // The buddy lets the label's & mnemonic move focus to the field.
    rotulo->setBuddy(edit);
    grade->addWidget(rotulo, linha, 0);
    grade->addWidget(edit, linha, 1);
    return edit;
}

QHBoxLayout* botoesGravarSair(QWidget* dono, QPushButton*& btnGravar, QPushButton*& btnSairProduto)
{
    btnGravar = new QPushButton(QStringLiteral("&Gravar"), dono);
    btnGravar->setObjectName(QStringLiteral("btnGravar"));
    // autoDefault is off so Enter in a field does not press the focused or default button on its
    // own.
    btnGravar->setAutoDefault(false);
    btnSairProduto = new QPushButton(QStringLiteral("&Sair"), dono);
    btnSairProduto->setObjectName(QStringLiteral("btnSairProduto"));
    btnSairProduto->setAutoDefault(false);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnGravar);
    botoes->addWidget(btnSairProduto);
    return botoes;
}

} // namespace tarvelune::notas
