#include "registers/currencies/frmtmoed.h"

#include "common/checks/CheckCourse.h"
#include "common/checks/FieldChecks.h"
#include "common/format/BrDate.h"
#include "common/format/BrNumber.h"
#include "common/lookups/UnitList.h"
#include "common/messages/StatusMessage.h"
#include "common/messages/UserMessages.h"
#include "common/session/Session.h"
#include "common/ui/BusyPointer.h"
#include "common/ui/FieldServices.h"
#include "common/ui/FieldValues.h"
#include "common/ui/MaskedFields.h"
#include "common/ui/WindowRegistry.h"
#include "registers/catalog/Catalogo.h"
#include "registers/currencies/RegrasIndice.h"
#include "registers/pricing/frmAtVal.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tarvelune::cadastros {

namespace {

// The window that recomputes the item values in a currency after a new rate.
const QString kAtualizacaoValores = QStringLiteral("frmAtVal");

// Twips of the grid's columns, in pixels of a 96-dpi screen.
constexpr int kLarguraData = 1500 / 15;
constexpr int kLarguraValor = 2000 / 15;

QPushButton* novoBotao(const QString& nome, const QString& legenda, QWidget* pai)
{
    auto* botao = new QPushButton(legenda, pai);
    botao->setObjectName(nome);
    botao->setAutoDefault(false);
    return botao;
}

} // namespace

frmtmoed::frmtmoed(QWidget* parent)
    : frmCadastro(*descricaoCadastro(QStringLiteral("frmtmoed")), parent)
{
    tabMoeda = new QTabWidget(this);
    tabMoeda->setObjectName(QStringLiteral("tabMoeda"));
    layout()->removeWidget(painelPadrao);
    tabMoeda->addTab(painelPadrao, QStringLiteral("Moeda"));
    auto* pagina = new QWidget(tabMoeda);
    montarPaginaIndices(pagina);
    tabMoeda->addTab(pagina, QStringLiteral("Cotações"));
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, tabMoeda);
    aoLimpar();
}

void frmtmoed::montarPaginaIndices(QWidget* pagina)
{
    grdIndice = new QTableWidget(0, 3, pagina);
    grdIndice->setObjectName(QStringLiteral("grdIndice"));
    grdIndice->setHorizontalHeaderLabels({QString(), QStringLiteral("Data"), QStringLiteral("Valor em Reais")});
    QFont negrito = grdIndice->horizontalHeader()->font();
    negrito.setBold(true);
    grdIndice->horizontalHeader()->setFont(negrito);
    grdIndice->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    grdIndice->setColumnHidden(0, true);
    grdIndice->setColumnWidth(1, kLarguraData);
    grdIndice->setColumnWidth(2, kLarguraValor);
    grdIndice->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdIndice->setSelectionMode(QAbstractItemView::SingleSelection);
    grdIndice->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdIndice->verticalHeader()->hide();

    lblData = new QLabel(QStringLiteral("Data"), pagina);
    lblData->setObjectName(QStringLiteral("lblData"));
    txtData = new CampoData(pagina);
    txtData->setObjectName(QStringLiteral("txtData"));
    lblValorReais = new QLabel(QStringLiteral("Valor em Reais"), pagina);
    lblValorReais->setObjectName(QStringLiteral("lblValorReais"));
    txtValorReais = new QLineEdit(pagina);
    txtValorReais->setObjectName(QStringLiteral("txtValorReais"));
    txtValorReais->setAlignment(Qt::AlignRight);

    btnGravarIndice = novoBotao(QStringLiteral("btnGravarIndice"), QStringLiteral("&Gravar"), pagina);
    btnExcluirIndice = novoBotao(QStringLiteral("btnExcluirIndice"), QStringLiteral("&Excluir"), pagina);
    btnLimparIndice = novoBotao(QStringLiteral("btnLimparIndice"), QStringLiteral("&Limpar"), pagina);
    btnSairIndice = novoBotao(QStringLiteral("btnSairIndice"), QStringLiteral("&Sair"), pagina);

    auto* campos = new QGridLayout;
    campos->addWidget(lblData, 0, 0);
    campos->addWidget(txtData, 0, 1);
    campos->addWidget(lblValorReais, 1, 0);
    campos->addWidget(txtValorReais, 1, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    for (QPushButton* botao : {btnGravarIndice, btnExcluirIndice, btnLimparIndice, btnSairIndice})
        botoes->addWidget(botao);
    auto* corpo = new QVBoxLayout(pagina);
    corpo->addWidget(grdIndice);
    corpo->addLayout(campos);
    corpo->addLayout(botoes);

    selecionarTextoAoFocar(txtValorReais);
    enterAcionaBotao(txtValorReais, btnGravarIndice);
    connect(grdIndice, &QTableWidget::cellClicked, this, [this](int linha, int) { grdIndice_Click(linha); });
    connect(btnGravarIndice, &QPushButton::clicked, this, &frmtmoed::btnGravarIndice_Click);
    connect(btnExcluirIndice, &QPushButton::clicked, this, &frmtmoed::btnExcluirIndice_Click);
    connect(btnLimparIndice, &QPushButton::clicked, this, &frmtmoed::btnLimparIndice_Click);
    connect(btnSairIndice, &QPushButton::clicked, this, &frmtmoed::btnSair_Click);
}

qint64 frmtmoed::indiceAtual() const
{
    return static_cast<qint64>(tagCampoNumero(txtData));
}

void frmtmoed::aposCarregar(qint64, const QVariantMap&)
{
    tabMoeda->widget(1)->setEnabled(true);
    limparIndice();
    montarGrade();
}

void frmtmoed::aoLimpar()
{
    // Rates belong to a stored currency: the page waits until one is loaded.
    if (!tabMoeda)
        return;
    grdIndice->setRowCount(0);
    limparIndice();
    tabMoeda->widget(1)->setEnabled(false);
}

void frmtmoed::montarGrade()
{
    const QList<IndiceMonetario> indices = indicesDaMoeda(registroAtual());
    grdIndice->setRowCount(0);
    grdIndice->setRowCount(indices.size());
    for (int linha = 0; linha < indices.size(); ++linha) {
        const IndiceMonetario& indice = indices.at(linha);
        grdIndice->setItem(linha, 0, new QTableWidgetItem(QString::number(indice.id)));
        grdIndice->setItem(linha, 1, new QTableWidgetItem(formatDataBr(indice.data)));
        auto* valor = new QTableWidgetItem(formatBr(indice.valor, 2));
        valor->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grdIndice->setItem(linha, 2, valor);
    }
}

void frmtmoed::limparIndice()
{
    txtData->clear();
    definirTagCampo(txtData, QString());
    txtValorReais->clear();
    btnExcluirIndice->setEnabled(false);
}

void frmtmoed::grdIndice_Click(int linha)
{
    const QTableWidgetItem* chave = grdIndice->item(linha, 0);
    if (!chave)
        return;
    const std::optional<IndiceMonetario> indice = lerIndice(chave->text().toLongLong());
    if (!indice)
        return;
    definirTagCampo(txtData, QString::number(indice->id));
    txtData->definirData(indice->data);
    txtValorReais->setText(formatBr(indice->valor, 2));
    btnExcluirIndice->setEnabled(true);
}

void frmtmoed::btnGravarIndice_Click()
{
    const qint64 moeda = registroAtual();
    if (moeda == 0)
        return;
    const int nivel = sessao().nivelExperiencia;
    if (!gfDataInformada(txtData, lblData, nivel) || !gfCampoInformado(txtValorReais, lblValorReais, nivel)
        || !gfCampoNumerico(txtValorReais, lblValorReais, nivel))
        return;
    const QDate data = *txtData->data();
    const double valor = *parseBr(txtValorReais->text());
    {
        Ampulheta ampulheta;
        const std::optional<bool> duplicado = indiceDuplicado(moeda, data, indiceAtual());
        if (!duplicado)
            return;
        if (*duplicado) {
            reprovarCampo(txtData, lblData, QStringLiteral("Registro já existe no banco de dados central."), nivel,
                          false);
            return;
        }
        aprovarCampo(lblData);
        gravarIndice(indiceAtual(), moeda, data, valor, unidadeOperacionalAtual(), permissao());
        montarGrade();
        limparIndice();
    }
    // The item values in this currency follow the new rate, where that window exists.
    if (permissao() != 0 && WindowRegistry::instance().contains(kAtualizacaoValores)) {
        AberturaJanela abertura;
        abertura.modal = true;
        abertura.parametros = QVariant::fromValue(ParametrosAtualizacaoValores{moeda});
        WindowRegistry::instance().open(kAtualizacaoValores, abertura);
    }
}

void frmtmoed::btnExcluirIndice_Click()
{
    const qint64 indice = indiceAtual();
    if (indice == 0)
        return;
    if (!confirmar(QStringLiteral("Confirma a exclusão ?")))
        return;
    excluirIndice(indice, permissao());
    montarGrade();
    limparIndice();
}

void frmtmoed::btnLimparIndice_Click()
{
    gfExibirMensagemStatus(QString());
    limparIndice();
    txtData->setFocus();
}

} // namespace tarvelune::cadastros
