#include "registers/routes/frmRotei.h"

#include "common/checks/CheckCourse.h"
#include "common/checks/FieldChecks.h"
#include "common/format/BrNumber.h"
#include "common/lookups/GeneralLists.h"
#include "common/lookups/SpecificLists.h"
#include "common/lookups/UnitList.h"
#include "common/messages/StatusMessage.h"
#include "common/messages/UserMessages.h"
#include "common/session/Session.h"
#include "common/sql/NullValues.h"
#include "common/ui/BusyPointer.h"
#include "common/ui/FieldServices.h"
#include "common/ui/FieldValues.h"
#include "registers/catalog/Catalogo.h"
#include "registers/pattern/ListaPesquisa.h"
#include "registers/routes/RegrasRoteiro.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tarvelune::cadastros {

namespace {

QPushButton* novoBotao(const QString& nome, const QString& legenda, QWidget* pai)
{
    auto* botao = new QPushButton(legenda, pai);
    botao->setObjectName(nome);
    botao->setAutoDefault(false);
    return botao;
}

} // namespace

frmRotei::frmRotei(QWidget* parent)
    : frmCadastro(*descricaoCadastro(QStringLiteral("frmRotei")), parent)
{
    auto* moldura = new QGroupBox(QStringLiteral("Bairros"), this);
    moldura->setObjectName(QStringLiteral("fraBairros"));
    grdBairro = new QTableWidget(0, 3, moldura);
    grdBairro->setObjectName(QStringLiteral("grdBairro"));
    grdBairro->setHorizontalHeaderLabels({QString(), QStringLiteral("Sequência"), QStringLiteral("Bairro")});
    grdBairro->setColumnHidden(0, true);
    grdBairro->horizontalHeader()->setStretchLastSection(true);
    grdBairro->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdBairro->setSelectionMode(QAbstractItemView::SingleSelection);
    grdBairro->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdBairro->verticalHeader()->hide();

    lblBairro = new QLabel(QStringLiteral("Bairro"), moldura);
    lblBairro->setObjectName(QStringLiteral("lblBairro"));
    cmbBairro = new ListaPesquisa(moldura);
    cmbBairro->setObjectName(QStringLiteral("cmbBairro"));
    lblSequencia = new QLabel(QStringLiteral("Sequência"), moldura);
    lblSequencia->setObjectName(QStringLiteral("lblSequencia"));
    txtSequencia = new QLineEdit(moldura);
    txtSequencia->setObjectName(QStringLiteral("txtSequencia"));
    txtSequencia->setMaxLength(9);
    btnGravarBairro = novoBotao(QStringLiteral("btnGravarBairro"), QStringLiteral("&Gravar"), moldura);
    btnExcluirBairro = novoBotao(QStringLiteral("btnExcluirBairro"), QStringLiteral("&Excluir"), moldura);
    btnLimparBairro = novoBotao(QStringLiteral("btnLimparBairro"), QStringLiteral("&Limpar"), moldura);

    auto* campos = new QGridLayout;
    campos->addWidget(lblBairro, 0, 0);
    campos->addWidget(cmbBairro, 0, 1);
    campos->addWidget(lblSequencia, 1, 0);
    campos->addWidget(txtSequencia, 1, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    for (QPushButton* botao : {btnGravarBairro, btnExcluirBairro, btnLimparBairro})
        botoes->addWidget(botao);
    auto* corpo = new QVBoxLayout(moldura);
    corpo->addWidget(grdBairro);
    corpo->addLayout(campos);
    corpo->addLayout(botoes);
    areaExtra->addWidget(moldura);

    selecionarTextoAoFocar(txtSequencia);
    enterAcionaBotao(txtSequencia, btnGravarBairro);
    connect(cmbBairro, &ListaPesquisa::abrindo, this, [this] {
        cmbBairro->substituirEntradas([](QComboBox* lista) { gfMontarComboBairroCidade(lista, true); });
    });
    connect(grdBairro, &QTableWidget::cellClicked, this, [this](int linha, int) { grdBairro_Click(linha); });
    connect(btnGravarBairro, &QPushButton::clicked, this, &frmRotei::btnGravarBairro_Click);
    connect(btnExcluirBairro, &QPushButton::clicked, this, &frmRotei::btnExcluirBairro_Click);
    connect(btnLimparBairro, &QPushButton::clicked, this, &frmRotei::btnLimparBairro_Click);
    aoLimpar();
}

qint64 frmRotei::bairroAtual() const
{
    return static_cast<qint64>(tagCampoNumero(cmbBairro));
}

void frmRotei::aposCarregar(qint64, const QVariantMap&)
{
    grdBairro->parentWidget()->setEnabled(true);
    limparBairro();
    montarGrade();
}

void frmRotei::aoLimpar()
{
    // The neighbourhoods belong to a stored route.
    if (!grdBairro)
        return;
    grdBairro->setRowCount(0);
    limparBairro();
    grdBairro->parentWidget()->setEnabled(false);
}

void frmRotei::montarGrade()
{
    const QList<BairroRoteiro> bairros = bairrosDoRoteiro(registroAtual());
    grdBairro->setRowCount(0);
    grdBairro->setRowCount(bairros.size());
    for (int linha = 0; linha < bairros.size(); ++linha) {
        const BairroRoteiro& bairro = bairros.at(linha);
        grdBairro->setItem(linha, 0, new QTableWidgetItem(QString::number(bairro.id)));
        grdBairro->setItem(linha, 1, new QTableWidgetItem(QString::number(bairro.posicao)));
        grdBairro->setItem(linha, 2, new QTableWidgetItem(bairro.descricao));
    }
}

void frmRotei::limparBairro()
{
    definirTagCampo(cmbBairro, QString());
    cmbBairro->clear();
    cmbBairro->setEditText(QString());
    txtSequencia->clear();
    btnExcluirBairro->setEnabled(false);
}

void frmRotei::grdBairro_Click(int linha)
{
    const QTableWidgetItem* chave = grdBairro->item(linha, 0);
    if (!chave)
        return;
    const std::optional<BairroRoteiro> bairro = lerBairroRoteiro(chave->text().toLongLong());
    if (!bairro)
        return;
    definirTagCampo(cmbBairro, QString::number(bairro->id));
    gfMontarComboItem(cmbBairro, lblBairro, QStringLiteral("Bairro"), QStringLiteral("BairroID"),
                      QStringLiteral("Descricao"), bairro->bairro);
    txtSequencia->setText(QString::number(bairro->posicao));
    btnExcluirBairro->setEnabled(true);
}

void frmRotei::btnGravarBairro_Click()
{
    const qint64 roteiro = registroAtual();
    if (roteiro == 0)
        return;
    const int nivel = sessao().nivelExperiencia;
    if (!gfComboEscolhido(cmbBairro, lblBairro, nivel, CadastroOferecido(QStringLiteral("frmbairr")))
        || !gfCampoInformado(txtSequencia, lblSequencia, nivel) || !gfCampoNumerico(txtSequencia, lblSequencia, nivel))
        return;
    const qint64 bairro = gfNuloInteiro(cmbBairro->currentData());
    const qint64 posicao = qRound64(parseBr(txtSequencia->text()).value_or(0));
    Ampulheta ampulheta;
    const std::optional<bool> repetido = bairroJaNoRoteiro(roteiro, bairro, bairroAtual());
    if (!repetido)
        return;
    if (*repetido) {
        reprovarCampo(cmbBairro, lblBairro, QStringLiteral("Registro já existe no banco de dados central."), nivel,
                      false);
        return;
    }
    aprovarCampo(lblBairro);
    gravarBairroRoteiro(bairroAtual(), roteiro, bairro, posicao, unidadeOperacionalAtual(), permissao());
    montarGrade();
    limparBairro();
    cmbBairro->setFocus();
}

void frmRotei::btnExcluirBairro_Click()
{
    const qint64 id = bairroAtual();
    if (id == 0)
        return;
    if (!confirmar(QStringLiteral("Confirma a exclusão ?")))
        return;
    excluirBairroRoteiro(id, permissao());
    montarGrade();
    limparBairro();
}

void frmRotei::btnLimparBairro_Click()
{
    gfExibirMensagemStatus(QString());
    limparBairro();
    cmbBairro->setFocus();
}

} // namespace tarvelune::cadastros
