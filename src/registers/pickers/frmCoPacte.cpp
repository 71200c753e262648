#include "registers/pickers/frmCoPacte.h"

#include "common/format/BrNumber.h"
#include "common/ui/WindowRegistry.h"
#include "registers/items/MontagemTela.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tarvelune::cadastros {

frmCoPacte::frmCoPacte(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCoPacte"));
    setWindowTitle(QStringLiteral("Consulta Pacote e Kit's de Venda"));
    grdPacote = novaGrade(QStringLiteral("grdPacote"), {QString(), QStringLiteral("Item de Estoque"), QStringLiteral("Qtde")},
                          {0, 5630, 1200}, this);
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

    for (const PacoteVenda& p : pacotesDeVenda()) {
        adicionarLinha(grdPacote, {QString::number(p.id), QStringLiteral(" ") + p.descricao, formatBr(p.quantidade, 2)});
        grdPacote->item(grdPacote->rowCount() - 1, 2)->setTextAlignment(Qt::AlignCenter);
    }
    if (grdPacote->rowCount() > 0)
        grdPacote->selectRow(0);
    connect(grdPacote, &QTableWidget::cellDoubleClicked, this, [this](int, int) { btnRequisitar_Click(); });
    connect(btnRequisitar, &QPushButton::clicked, this, &frmCoPacte::btnRequisitar_Click);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
}

void frmCoPacte::btnRequisitar_Click()
{
    const int linha = grdPacote->currentRow();
    const qint64 id = linha >= 0 ? chaveDaLinha(grdPacote, linha) : 0;
    if (id == 0) {
        reject();
        return;
    }
    const EscolhaPacote escolha{id, grdPacote->item(linha, 1)->text()};
    emit escolhido(escolha);
    WindowRegistry::devolverEscolha(this, QVariant::fromValue(escolha));
    accept();
}

} // namespace tarvelune::cadastros
