/*
 * Edits three free-text fields of the item instead of rows: the short description (up to 30
 * characters), the observation and the long description. carregar is overridden to read these
 * texts directly, so there is no grid, no row selection and no row state. Only Gravar is used:
 * Excluir and Limpar are hidden, and Gravar is connected straight to gravar. gravar writes all
 * three texts in a single call after the user confirms.
 */
#include "common/grid/GradeComPainel.h"
#include "common/messages/MostrarResultado.h"
#include "common/messages/UserMessages.h"
#include "common/sql/Statements.h"
#include "common/ui/BusyPointer.h"
#include "common/ui/FieldServices.h"
#include "registers/items/LinhasProduto.h"
#include "registers/items/MontagemTela.h"
#include "registers/items/PaginasProduto.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace tarvelune::cadastros {

PaginaOpcoesProduto::PaginaOpcoesProduto(QWidget* parent)
    : PaginaProduto(QStringLiteral("Opcoes"), parent)
{
    auto* lblAbreviacao = novoRotulo(QStringLiteral("lblAbreviacao"), QStringLiteral("Descrição Reduzida / Etiqueta"), this);
    txtAbreviacao = novoCampo(QStringLiteral("txtAbreviacao"), this, {.maximo = 30});
    auto* lblObservacao = novoRotulo(QStringLiteral("lblObservacao"), QStringLiteral("Observação"), this);
    txtObservacao = new QPlainTextEdit(this);
    txtObservacao->setObjectName(QStringLiteral("txtObservacao"));
    auto* lblDescricaoLonga = novoRotulo(QStringLiteral("lblDescricaoLonga"), QStringLiteral("Descrição Longa"), this);
    txtDescricaoLonga = new QPlainTextEdit(this);
    txtDescricaoLonga->setObjectName(QStringLiteral("txtDescricaoLonga"));
    campos->addWidget(lblAbreviacao, 0, 0, 1, 2);
    campos->addWidget(txtAbreviacao, 1, 0, 1, 2);
    campos->addWidget(lblObservacao, 2, 0, 1, 2);
    campos->addWidget(txtObservacao, 3, 0, 1, 2);
    campos->addWidget(lblDescricaoLonga, 4, 0, 1, 2);
    campos->addWidget(txtDescricaoLonga, 5, 0, 1, 2);
    // Hidden because this page has no row to delete or to clear back to a new one.
    btnExcluir->hide();
    btnLimpar->hide();
    // Fields only: the panel keeps its height at the top of the page.
    linhas->corpo()->addStretch();
    enterAcionaBotao(txtAbreviacao, btnGravar);
    // Connected directly, since this page passes no save handler through linhas->ligar.
    connect(btnGravar, &QPushButton::clicked, this, &PaginaOpcoesProduto::gravar);
}

void PaginaOpcoesProduto::carregar(qint64 produto)
{
    m_produto = produto;
    // Gravar is enabled only while an item is loaded.
    btnGravar->setEnabled(produto != 0);
    // For item 0 an empty OpcoesProduto is used, which blanks all three fields.
    const OpcoesProduto o = produto ? lerOpcoesProduto(bancoAtual(), produto) : OpcoesProduto{};
    txtAbreviacao->setText(o.abreviacao);
    txtObservacao->setPlainText(o.observacao);
    txtDescricaoLonga->setPlainText(o.descricaoLonga);
}

void PaginaOpcoesProduto::gravar()
{
    // Returns without writing when no item is loaded or the user declines.
    if (m_produto == 0 || !confirmar(QStringLiteral("Confirma a gravação ?")))
        return;
    Resultado feito;
    {
        // The block limits the Ampulheta to the write, so it ends before mostrarGravacao shows the
        // outcome.
        Ampulheta ampulheta;
        feito = gravarOpcoesProduto(
            m_produto, {txtAbreviacao->text(), txtObservacao->toPlainText(), txtDescricaoLonga->toPlainText()},
            contextoDaSessao(permissao()));
    }
    mostrarGravacao(feito);
    txtAbreviacao->setFocus();
}

} // namespace tarvelune::cadastros
