#include "transactions/pickers/frmCoHis.h"

#include "common/ui/FieldServices.h"
#include "common/ui/WindowRegistry.h"
#include "registers/items/MontagemTela.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tarvelune::transacoes {

using namespace tarvelune::cadastros;

frmCoHis::frmCoHis(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCoHis"));
    setWindowTitle(QStringLiteral("Histórico de Observações"));
    auto* fraOpcao = new QGroupBox(QStringLiteral("Opção de Pesquisa"), this);
    optDescricao = new QRadioButton(QStringLiteral("Descrição"), fraOpcao);
    optDescricao->setObjectName(QStringLiteral("optDescricao"));
    optDescricao->setChecked(true);
    optHistorico = new QRadioButton(QStringLiteral("Histórico/Observação"), fraOpcao);
    optHistorico->setObjectName(QStringLiteral("optHistorico"));
    auto* opcao = new QVBoxLayout(fraOpcao);
    opcao->addWidget(optDescricao);
    opcao->addWidget(optHistorico);
    auto* fraPesquisa = new QGroupBox(QStringLiteral("Pesquisa por Descrição"), this);
    lblProcurar = novoRotulo(QStringLiteral("lblProcurar"), QStringLiteral("Procura"), fraPesquisa);
    txtProcurar = novoCampo(QStringLiteral("txtProcurar"), fraPesquisa, false, 20);
    btnProcurar = novoBotao(QStringLiteral("btnProcurar"), QStringLiteral("Procurar"), fraPesquisa);
    auto* pesquisa = new QHBoxLayout(fraPesquisa);
    pesquisa->addWidget(lblProcurar);
    pesquisa->addWidget(txtProcurar, 1);
    pesquisa->addWidget(btnProcurar);
    grdVenda = novaGrade(QStringLiteral("grdVenda"),
                         {QString(), QStringLiteral("Descrição"), QStringLiteral("Histórico/Observação")},
                         {0, 3000, 6400}, this);
    btnRequisitar = novoBotao(QStringLiteral("btnRequisitar"), QStringLiteral("&Requisitar"), this);
    btnSair = novoBotao(QStringLiteral("btnSair"), QStringLiteral("&Sair"), this);
    auto* topo = new QHBoxLayout;
    topo->addWidget(fraOpcao);
    topo->addWidget(fraPesquisa, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnRequisitar);
    botoes->addWidget(btnSair);
    auto* corpo = new QVBoxLayout(this);
    corpo->addLayout(topo);
    corpo->addWidget(grdVenda, 1);
    corpo->addLayout(botoes);
    resize(720, 420);

    m_historicos = historicos();
    for (const Historico& h : m_historicos)
        adicionarLinha(grdVenda, {QString::number(h.id), h.descricao, h.observacao});

    // Enter searches and keeps the focus in the field.
    connect(txtProcurar, &QLineEdit::returnPressed, this, &frmCoHis::btnProcurar_Click);
    connect(btnProcurar, &QPushButton::clicked, this, &frmCoHis::btnProcurar_Click);
    connect(grdVenda, &QTableWidget::cellClicked, this, [this](int linha, int) { grdVenda_Click(linha); });
    connect(grdVenda, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) {
        grdVenda_Click(linha);
        btnRequisitar_Click();
    });
    connect(btnRequisitar, &QPushButton::clicked, this, &frmCoHis::btnRequisitar_Click);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
}

void frmCoHis::btnProcurar_Click()
{
    const std::optional<int> linha = procurarHistorico(
        m_historicos, txtProcurar->text(), optDescricao->isChecked() ? CampoHistorico::Descricao : CampoHistorico::Observacao);
    if (linha) {
        grdVenda->selectRow(*linha);
        grdVenda->scrollToItem(grdVenda->item(*linha, 1), QAbstractItemView::PositionAtTop);
    }
    txtProcurar->setFocus();
}

void frmCoHis::grdVenda_Click(int linha)
{
    if (linha < 0 || linha >= m_historicos.size())
        return;
    m_escolha = {m_historicos.at(linha).id, m_historicos.at(linha).observacao};
}

void frmCoHis::btnRequisitar_Click()
{
    emit escolhido(m_escolha);
    WindowRegistry::devolverEscolha(this, QVariant::fromValue(m_escolha));
    accept();
}

} // namespace tarvelune::transacoes
