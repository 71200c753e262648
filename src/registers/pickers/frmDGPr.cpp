/*
 * A window that writes one discount percentage for a client onto many items at once. The user sets
 * filters (type, origin, reference range and five lookup lists), presses Montar Lista to fill a
 * checkable list from itensFiltrados, marks items or all of them, types the discount and presses
 * Gravar. Gravar sends the marked keys to gravarDescontosEmLote. Both the list build and the save
 * report through progresso, which updates the bar and label and lets pending events other than
 * user input run. The client given at construction is used for every save.
 */
#include "registers/pickers/frmDGPr.h"

#include "common/access/AccessControl.h"
#include "common/checks/FieldChecks.h"
#include "common/lookups/GeneralLists.h"
#include "common/messages/MostrarResultado.h"
#include "common/messages/StatusMessage.h"
#include "common/messages/UserMessages.h"
#include "common/session/Session.h"
#include "common/ui/BusyPointer.h"
#include "common/ui/FieldServices.h"
#include "common/ui/NomesJanelas.h"
#include "registers/items/MontagemTela.h"
#include "registers/pattern/ListaPesquisa.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tarvelune::cadastros {

namespace {

// A list with the button that empties it.
QWidget* listaComLimpeza(ListaPesquisa* lista, QWidget* pai)
{
    // The list takes the stretch and the X button stays narrow. The button's name comes from the
    // list's, for example "cmbGrupoLimpar".
    auto* caixa = new QWidget(pai);
    auto* linha = new QHBoxLayout(caixa);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->addWidget(lista, 1);
    auto* limpar = novoBotao(lista->objectName() + QStringLiteral("Limpar"), QStringLiteral("X"), caixa);
    limpar->setToolTip(QStringLiteral("Limpa o filtro"));
    limpar->setMaximumWidth(28);
    // Clearing drops the entries and so the current key, which btnMontar_Click then reads as 0.
    // Using the list as the context ties the connection's lifetime to the list.
    QObject::connect(limpar, &QPushButton::clicked, lista, [lista] { lista->clear(); });
    linha->addWidget(limpar);
    return caixa;
}

} // namespace

frmDGPr::frmDGPr(const ParametrosDescontoCliente& parametros, QWidget* parent)
    : QWidget(parent), m_parametros(parametros)
{
    setObjectName(janelas::frmDGPr);
    setWindowTitle(QStringLiteral("Descontos por Produto em Lote"));
    auto* fraTipo = new QGroupBox(QStringLiteral("Tipo"), this);
    chkMateriaPrima = novaCaixa(QStringLiteral("chkMateriaPrima"), QStringLiteral("Matéria Prima"), fraTipo);
    chkRevenda = novaCaixa(QStringLiteral("chkRevenda"), QStringLiteral("Revenda"), fraTipo);
    auto* tipo = new QHBoxLayout(fraTipo);
    tipo->addWidget(chkMateriaPrima);
    tipo->addWidget(chkRevenda);
    auto* fraOrigem = new QGroupBox(QStringLiteral("Origem"), this);
    chkImportado = novaCaixa(QStringLiteral("chkImportado"), QStringLiteral("Importado"), fraOrigem);
    chkNacional = novaCaixa(QStringLiteral("chkNacional"), QStringLiteral("Nacional"), fraOrigem);
    auto* origem = new QHBoxLayout(fraOrigem);
    origem->addWidget(chkImportado);
    origem->addWidget(chkNacional);
    auto* fraIntervalo = new QGroupBox(QStringLiteral("Intervalo de Itens"), this);
    txtReferenciaInicial = novoCampo(QStringLiteral("txtReferenciaInicial"), fraIntervalo, {.maximo = 50});
    txtReferenciaFinal = novoCampo(QStringLiteral("txtReferenciaFinal"), fraIntervalo, {.maximo = 50});
    auto* intervalo = new QGridLayout(fraIntervalo);
    linhaCampo(intervalo, 0, 0, novoRotulo(QStringLiteral("lblReferenciaInicial"), QStringLiteral("Referência Inicial"),
                                            fraIntervalo),
               txtReferenciaInicial);
    linhaCampo(intervalo, 0, 2, novoRotulo(QStringLiteral("lblReferenciaFinal"), QStringLiteral("Referência Final"),
                                            fraIntervalo),
               txtReferenciaFinal);

    cmbGrupo = novaLista(QStringLiteral("cmbGrupo"), this);
    cmbUnidade = novaLista(QStringLiteral("cmbUnidade"), this);
    cmbMarca = novaLista(QStringLiteral("cmbMarca"), this);
    cmbCusto = novaLista(QStringLiteral("cmbCusto"), this);
    cmbClassificacao = novaLista(QStringLiteral("cmbClassificacao"), this);
    auto* filtros = new QGridLayout;
    filtros->addWidget(fraTipo, 0, 0, 1, 2);
    filtros->addWidget(fraOrigem, 0, 2, 1, 2);
    filtros->addWidget(fraIntervalo, 1, 0, 1, 4);
    // Rows 0 and 1 of the grid hold the three group boxes, so the lists start at row 2.
    int linha = 2;
    // Each entry is: list, label text, table, key column, text column, and an extra column. Only
    // the fiscal classification has an extra column; the others use nullptr.
    const QList<std::tuple<ListaPesquisa*, QString, const char*, const char*, const char*, const char*>> listas = {
        {cmbGrupo, QStringLiteral("Sub-Grupo"), "SubGrupoProduto", "SubGrupoProdutoID", "Descricao", nullptr},
        {cmbUnidade, QStringLiteral("Unidade de Medida"), "UnidadeMedida", "UnidadeMedidaID", "Descricao", nullptr},
        {cmbMarca, QStringLiteral("Marca"), "Marca", "MarcaID", "Descricao", nullptr},
        {cmbCusto, QStringLiteral("Centro de Custo"), "CentroCusto", "CentroCustoID", "Codigo", nullptr},
        {cmbClassificacao, QStringLiteral("Classificação Fiscal (NBM)"), "ClassificacaoFiscal", "ClassificacaoFiscalID",
         "Codigo", "Descricao"}};
    for (const auto& [lista, rotulo, tabela, chave, texto, extra] : listas) {
        // The label is created without an object name and is handed to the fill call below
        // together with its list.
        QLabel* l = novoRotulo(QString(), rotulo, this);
        filtros->addWidget(l, linha, 0);
        filtros->addWidget(listaComLimpeza(lista, this), linha, 1, 1, 3);
        ++linha;
        // The structured bindings are copied into the lambda through init-captures. The entries
        // are rebuilt on every opening.
        connect(lista, &ListaPesquisa::abrindo, this, [=, lista = lista, tabela = tabela, chave = chave, texto = texto,
                                                       extra = extra] {
            // The current key is saved before the entries are replaced and is set again
            // afterwards, so reopening a list keeps the user's choice.
            const QVariant atual = lista->currentData();
            lista->substituirEntradas([=](QComboBox* c) {
                gfMontarComboFixaPesquisa(c, l, QString::fromLatin1(tabela), QString::fromLatin1(chave),
                                          QString::fromLatin1(texto), false,
                                          extra ? QString::fromLatin1(extra) : QString());
            });
            // An empty or unchosen list has an invalid current key, so in that case nothing is
            // repositioned.
            if (atual.isValid())
                gfPosicionarComboFixa(lista, atual.toLongLong());
        });
    }
    filtros->setColumnStretch(1, 1);

    btnMontar = novoBotao(QStringLiteral("btnMontar"), QStringLiteral("<< Montar Lista >>"), this);
    lstItens = new QTreeWidget(this);
    lstItens->setObjectName(QStringLiteral("lstItens"));
    lstItens->setRootIsDecorated(false);
    lstItens->setHeaderLabels({QStringLiteral("Sel"), QStringLiteral("Referência"), QStringLiteral("Descricao")});
    // Integer division makes this 33 pixels.
    lstItens->setColumnWidth(0, 500 / 15);
    lstItens->setColumnWidth(1, 110);
    chkMarcarTodos = novaCaixa(QStringLiteral("chkMarcarTodos"), QStringLiteral("Marcar/Desmarcar Todos"), this);
    // The bar's own text is hidden because lblPercentual shows the percentage.
    prgProgresso = new QProgressBar(this);
    prgProgresso->setObjectName(QStringLiteral("prgProgresso"));
    prgProgresso->setTextVisible(false);
    lblPercentual = novoRotulo(QStringLiteral("lblPercentual"), QString(), this);
    lblDesconto = novoRotulo(QStringLiteral("lblDesconto"), QStringLiteral("Desconto (%)"), this);
    txtDesconto = novoCampo(QStringLiteral("txtDesconto"), this, {.maximo = 10, .numero = true});
    btnGravar = novoBotao(QStringLiteral("btnGravar"), QStringLiteral("&Gravar"), this);
    btnLimpar = novoBotao(QStringLiteral("btnLimpar"), QStringLiteral("&Limpar"), this);
    btnSair = novoBotao(QStringLiteral("btnSair"), QStringLiteral("&Sair"), this);

    auto* progresso = new QHBoxLayout;
    progresso->addWidget(chkMarcarTodos);
    progresso->addWidget(prgProgresso, 1);
    progresso->addWidget(lblPercentual);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(lblDesconto);
    botoes->addWidget(txtDesconto);
    botoes->addStretch();
    for (QPushButton* b : {btnGravar, btnLimpar, btnSair})
        botoes->addWidget(b);
    auto* corpo = new QVBoxLayout(this);
    corpo->addLayout(filtros);
    corpo->addWidget(btnMontar, 0, Qt::AlignHCenter);
    corpo->addWidget(lstItens, 1);
    corpo->addLayout(progresso);
    corpo->addLayout(botoes);
    resize(640, 620);

    // Pressing Enter in the discount field presses Gravar.
    enterAcionaBotao(txtDesconto, btnGravar);
    connect(btnMontar, &QPushButton::clicked, this, &frmDGPr::btnMontar_Click);
    connect(chkMarcarTodos, &QCheckBox::clicked, this, &frmDGPr::chkMarcarTodos_Click);
    connect(btnGravar, &QPushButton::clicked, this, &frmDGPr::btnGravar_Click);
    connect(btnLimpar, &QPushButton::clicked, this, &frmDGPr::btnLimpar_Click);
    // Sair only closes the widget; it hands nothing back.
    connect(btnSair, &QPushButton::clicked, this, &QWidget::close);
}

// The result is 1 only when the lookup succeeds and grants Gravacao for the session's user group.
// A failed lookup gives 0, the same as a lower right.
int frmDGPr::permissao() const
{
    // The batch writes the same rows as the one-item window, under its right.
    const ConsultaPermissao c = consultarPermissao(janelas::frmDesPr, sessao().grupoUsuarioId);
    return c.ok && c.permissao == PermissaoTela::Gravacao ? 1 : 0;
}

// The percentage uses integer division. For example, 200 of 650 gives 20000 / 650 = 30. A total of
// 0 shows 100, so an empty list reads as done. User input is excluded while events are processed,
// so a click cannot start another action in the middle of a run.
void frmDGPr::progresso(int feitos, int total)
{
    const int percentual = total > 0 ? feitos * 100 / total : 100;
    prgProgresso->setValue(percentual);
    lblPercentual->setText(QStringLiteral("%1 %").arg(percentual));
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// The Ampulheta is held for the whole build. Each lookup list gives its current key, or 0 when
// nothing is chosen, which the filter receives as is.
void frmDGPr::btnMontar_Click()
{
    Ampulheta ampulheta;
    FiltroItens f;
    f.materiaPrima = chkMateriaPrima->isChecked();
    f.revenda = chkRevenda->isChecked();
    f.importado = chkImportado->isChecked();
    f.nacional = chkNacional->isChecked();
    f.referenciaInicial = txtReferenciaInicial->text();
    f.referenciaFinal = txtReferenciaFinal->text();
    f.subGrupo = cmbGrupo->currentData().toLongLong();
    f.unidadeMedida = cmbUnidade->currentData().toLongLong();
    f.marca = cmbMarca->currentData().toLongLong();
    f.centroCusto = cmbCusto->currentData().toLongLong();
    f.classificacaoFiscal = cmbClassificacao->currentData().toLongLong();
    // The check-all box is hidden during the build and shown unchecked afterwards, which matches
    // the new rows, since every row starts unchecked.
    chkMarcarTodos->hide();
    lstItens->clear();
    const QList<ItemFiltrado> itens = itensFiltrados(bancoAtual(), f);
    QList<QTreeWidgetItem*> linhas;
    // Each row keeps the item key in column 0 under UserRole, and btnGravar_Click reads it back
    // from there. Progress is reported at rows 0, 200, 400 and so on.
    for (int i = 0; i < itens.size(); ++i) {
        auto* linha = new QTreeWidgetItem({QString(), itens.at(i).codigo, itens.at(i).descricao});
        linha->setData(0, Qt::UserRole, itens.at(i).id);
        linha->setCheckState(0, Qt::Unchecked);
        linhas.append(linha);
        if (i % 200 == 0)
            progresso(i, static_cast<int>(itens.size()));
    }
    // All rows are added to the tree in one call, after they have been built.
    lstItens->addTopLevelItems(linhas);
    // This last call brings the bar to 100 whatever the last step reached.
    progresso(static_cast<int>(itens.size()), static_cast<int>(itens.size()));
    chkMarcarTodos->show();
    chkMarcarTodos->setChecked(false);
}

// Sets every row to the box's state. This runs on clicked, which setChecked does not emit, so the
// reset in btnMontar_Click leaves the rows as they are.
void frmDGPr::chkMarcarTodos_Click()
{
    const Qt::CheckState estado = chkMarcarTodos->isChecked() ? Qt::Checked : Qt::Unchecked;
    for (int i = 0; i < lstItens->topLevelItemCount(); ++i)
        lstItens->topLevelItem(i)->setCheckState(0, estado);
}

// The checks run in order: discount filled in, discount numeric, at least one item marked, then
// the user's confirmation. Any failure returns before anything is written.
void frmDGPr::btnGravar_Click()
{
    const NivelExperiencia nivel = sessao().nivelExperiencia;
    if (!gfCampoInformado(txtDesconto, lblDesconto, nivel) || !gfCampoNumerico(txtDesconto, lblDesconto, nivel))
        return;
    // The keys of the checked rows are gathered in list order.
    QList<qint64> marcados;
    for (int i = 0; i < lstItens->topLevelItemCount(); ++i)
        if (lstItens->topLevelItem(i)->checkState(0) == Qt::Checked)
            marcados.append(lstItens->topLevelItem(i)->data(0, Qt::UserRole).toLongLong());
    if (marcados.isEmpty()) {
        exibirOrientacao(QStringLiteral("Nenhum item foi marcado na lista."), nivel);
        return;
    }
    if (!confirmar(QStringLiteral("Confirma a gravação do Item?")))
        return;
    // lote is declared outside the block so the result outlives the Ampulheta, whose lifetime the
    // block limits to the save itself.
    ResultadoLote lote;
    {
        Ampulheta ampulheta;
        const int total = static_cast<int>(marcados.size());
        // The discount is read with two decimals. The callback reports each step against the fixed
        // total of marked items.
        lote = gravarDescontosEmLote(m_parametros.cliente, marcados, quantidadeDe(txtDesconto, 2),
                                     contextoDaSessao(permissao()),
                                     [this, total](int feitos) { progresso(feitos, total); });
        // Brings the bar to 100 even when the callback's last report stopped short of the total.
        progresso(total, total);
    }
    // Only a batch that wrote rows reports a save; the items skipped are told after it.
    if (!lote.resultado.ok() || lote.gravados > 0)
        mostrarGravacao(lote.resultado);
    // Each skipped item gets its own message naming its key, so two skipped items give two
    // messages.
    for (const qint64 item : lote.ignorados)
        exibirOrientacao(QStringLiteral("Produto %1 já possui desconto lançado.").arg(item), nivel);
}

// Resets every filter, the list, the discount and the progress display. The check-all box is
// unchecked but stays visible.
void frmDGPr::btnLimpar_Click()
{
    gfExibirMensagemStatus(QString());
    for (QCheckBox* c : {chkMateriaPrima, chkRevenda, chkImportado, chkNacional, chkMarcarTodos})
        c->setChecked(false);
    txtReferenciaInicial->clear();
    txtReferenciaFinal->clear();
    for (ListaPesquisa* l : {cmbGrupo, cmbUnidade, cmbMarca, cmbCusto, cmbClassificacao})
        l->clear();
    txtDesconto->clear();
    lstItens->clear();
    prgProgresso->setValue(0);
    lblPercentual->clear();
}

} // namespace tarvelune::cadastros
