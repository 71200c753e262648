/*
 * A dialog that lists the sales packs with the total quantity of their items and hands back the
 * one chosen. The grid is filled once in the constructor from pacotesDeVenda and is not reloaded
 * while the dialog stays open. Requisitar, or a double click that goes through it, emits
 * escolhido, passes the choice to WindowRegistry and accepts.
 */
#include "registers/pickers/frmCoPacte.h"

#include "common/grid/GradeLinhas.h"
#include "common/grid/ModeloGrade.h"
#include "common/sql/Statements.h"
#include "common/ui/NomesJanelas.h"
#include "common/ui/WindowRegistry.h"
#include "registers/items/MontagemTela.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvelune::cadastros {

frmCoPacte::frmCoPacte(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(janelas::frmCoPacte);
    setWindowTitle(QStringLiteral("Consulta Pacote e Kit's de Venda"));
    pacotes = new ModeloGrade<PacoteVenda>({coluna("Item de Estoque", &PacoteVenda::descricao).comLargura(375),
                                            coluna("Qtde", &PacoteVenda::quantidade).alinhada(Qt::AlignCenter)},
                                           this);
    pacotes->definirSomenteLeitura(true);
    grdPacote = novaGradeLinhas(QStringLiteral("grdPacote"), pacotes, this);
    btnRequisitar = novoBotao(QStringLiteral("btnRequisitar"), QStringLiteral("&Requisitar"), this);
    btnSair = novoBotao(QStringLiteral("btnSair"), QStringLiteral("&Sair"), this);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnRequisitar);
    botoes->addWidget(btnSair);
    auto* corpo = new QVBoxLayout(this);
    corpo->addWidget(grdPacote);
    corpo->addLayout(botoes);
    resize(520, 340);

    pacotes->definirLinhas(pacotesDeVenda(bancoAtual()));
    // The first row is selected so that pressing Requisitar straight away returns the first pack.
    grdPacote->selecionarLinha(0);
    // A double click takes the same path as the button, so both hand back the same current row.
    connect(grdPacote, &QAbstractItemView::doubleClicked, this, [this] { btnRequisitar_Click(); });
    connect(btnRequisitar, &QPushButton::clicked, this, &frmCoPacte::btnRequisitar_Click);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
}

// With no current row the dialog rejects, so the opener gets no choice back. The order is signal,
// then registry, then accept.
void frmCoPacte::btnRequisitar_Click()
{
    const int linha = grdPacote->linhaAtual();
    if (linha < 0) {
        reject();
        return;
    }
    const PacoteVenda& pacote = pacotes->linha(linha);
    // The text as the transaction window puts it into the line, with its leading blank.
    const EscolhaPacote escolha{pacote.id, QStringLiteral(" ") + pacote.descricao};
    emit escolhido(escolha);
    WindowRegistry::devolverEscolha(this, QVariant::fromValue(escolha));
    accept();
}

} // namespace tarvelune::cadastros
