/*
 * Builds the observation picker. Its grid is filled once at construction with every Historico. A
 * search box moves the selection to the first match in the field picked by the radio buttons. A
 * click on a row only records m_escolha. A double click, Enter on a selected row, or Requisitar
 * then emits escolhido, passes the same choice to WindowRegistry::devolverEscolha and accepts the
 * dialog. If no row was clicked, the default EscolhaHistorico (id 0, empty text) is what goes out.
 */
#include "transactions/pickers/frmCoHis.h"

#include "common/grid/GradeLinhas.h"
#include "common/grid/ModeloGrade.h"
#include "common/sql/Statements.h"
#include "common/ui/FieldServices.h"
#include "common/ui/NomesJanelas.h"
#include "common/ui/WindowRegistry.h"
#include "registers/items/MontagemTela.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace tarvelune::transacoes {

using namespace tarvelune::cadastros;

frmCoHis::frmCoHis(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(janelas::frmCoHis);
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
    txtProcurar = novoCampo(QStringLiteral("txtProcurar"), fraPesquisa, {.maximo = 20});
    btnProcurar = novoBotao(QStringLiteral("btnProcurar"), QStringLiteral("Procurar"), fraPesquisa);
    auto* pesquisa = new QHBoxLayout(fraPesquisa);
    pesquisa->addWidget(lblProcurar);
    pesquisa->addWidget(txtProcurar, 1);
    pesquisa->addWidget(btnProcurar);
    // The id column is hidden but stays column 0, so the description is column 1, which is the
    // column btnProcurar_Click scrolls to. The description is 200 wide (3000 / 15), and the
    // observation column takes the stretched remainder.
    m_historicos = new ModeloGrade<Historico>({coluna(QString(), &Historico::id).escondida(),
                                               coluna(QStringLiteral("Descrição"), &Historico::descricao)
                                                   .comLargura(3000 / 15),
                                               coluna(QStringLiteral("Histórico/Observação"), &Historico::observacao)},
                                              this);
    // The rows can only be chosen, never edited in the grid.
    m_historicos->definirSomenteLeitura(true);
    grdVenda = new GradeLinhas(this);
    grdVenda->setObjectName(QStringLiteral("grdVenda"));
    grdVenda->definirModelo(m_historicos);
    grdVenda->horizontalHeader()->setStretchLastSection(true);
    // A click only chooses the row: a double click or Enter on it requests it.
    grdVenda->installEventFilter(this);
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

    // The list is loaded only here, so searches run over this copy in memory. Rows added to the
    // table later appear only when the dialog is built again.
    m_historicos->definirLinhas(historicos(bancoAtual()));

    // Enter searches and keeps the focus in the field.
    connect(txtProcurar, &QLineEdit::returnPressed, this, &frmCoHis::btnProcurar_Click);
    connect(btnProcurar, &QPushButton::clicked, this, &frmCoHis::btnProcurar_Click);
    // linhaEscolhida carries a row index, and grdVenda_Click ignores any index out of range.
    connect(grdVenda, &GradeLinhas::linhaEscolhida, this, &frmCoHis::grdVenda_Click);
    // The double-clicked row is recorded before the request, so the choice handed back is that row
    // and not one clicked earlier.
    connect(grdVenda, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& indice) {
        grdVenda_Click(indice.row());
        btnRequisitar_Click();
    });
    connect(btnRequisitar, &QPushButton::clicked, this, &frmCoHis::btnRequisitar_Click);
    // Sair emits nothing and hands nothing to the registry.
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
}

void frmCoHis::btnProcurar_Click()
{
    // optDescricao searches descriptions; otherwise optHistorico is the checked one and the
    // observation texts are searched.
    const std::optional<int> linha = procurarHistorico(
        m_historicos->linhas(), txtProcurar->text(), optDescricao->isChecked() ? CampoHistorico::Descricao : CampoHistorico::Observacao);
    // With no match, the selection and m_escolha stay as they were.
    if (linha) {
        grdVenda->selecionarLinha(*linha);
        // PositionAtTop brings the found row to the top of the view, even when it was already
        // visible.
        grdVenda->scrollTo(m_historicos->index(*linha, 1), QAbstractItemView::PositionAtTop);
    }
    // Focus returns to the field, so the user can change the text and search again at once.
    txtProcurar->setFocus();
}

void frmCoHis::grdVenda_Click(int linha)
{
    // An index out of range keeps the earlier choice instead of clearing it.
    if (linha < 0 || linha >= m_historicos->rowCount())
        return;
    const Historico& h = m_historicos->linha(linha);
    // The text handed back is the observation, not the description, together with its ICMS flag.
    m_escolha = {h.id, h.observacao, h.dadosIVAICMS};
}

void frmCoHis::btnRequisitar_Click()
{
    // The same value goes both to direct listeners of the signal and to the registry, even when it
    // is still the default.
    emit escolhido(m_escolha);
    WindowRegistry::devolverEscolha(this, QVariant::fromValue(m_escolha));
    accept();
}

bool frmCoHis::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses on the grid itself are examined; everything else goes to
    // QDialog::eventFilter.
    if (watched == grdVenda && event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        const int linha = grdVenda->linhaAtual();
        // Only a row shown as chosen: the view's current cell alone is not a choice.
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && linha >= 0
            && grdVenda->selectionModel()->isRowSelected(linha, {})) {
            grdVenda_Click(linha);
            btnRequisitar_Click();
            // Returning true consumes the key, so the view does not also handle this Enter.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace tarvelune::transacoes
