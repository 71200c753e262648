#include "registers/pickers/frmDesPr.h"

#include "common/access/AccessControl.h"
#include "common/checks/CheckCourse.h"
#include "common/checks/FieldChecks.h"
#include "common/format/BrNumber.h"
#include "common/lookups/CodeLookups.h"
#include "common/lookups/GeneralLists.h"
#include "common/lookups/SingleValues.h"
#include "common/lookups/SpecificLists.h"
#include "common/messages/StatusMessage.h"
#include "common/messages/UserMessages.h"
#include "common/session/Session.h"
#include "common/ui/BusyPointer.h"
#include "common/ui/FieldServices.h"
#include "common/ui/FieldValues.h"
#include "registers/items/MontagemTela.h"
#include "registers/pattern/ListaPesquisa.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tarvelune::cadastros {

frmDesPr::frmDesPr(const ParametrosDescontoCliente& parametros, QWidget* parent)
    : QWidget(parent), m_parametros(parametros)
{
    setObjectName(QStringLiteral("frmDesPr"));
    setWindowTitle(tituloTabela(parametros.tabela));
    lblProduto = novoRotulo(QStringLiteral("lblProduto"), QStringLiteral("Referência"), this);
    txtProduto = novoCampo(QStringLiteral("txtProduto"), this, false, 50);
    btnProduto = novoBotao(QStringLiteral("btnProduto"), QStringLiteral("Buscar"), this);
    btnProduto->setToolTip(QStringLiteral(" Clique aqui para consultar o Item através da Referência "));
    lblItem = novoRotulo(QStringLiteral("lblItem"), QStringLiteral("Item"), this);
    cmbProduto = novaLista(QStringLiteral("cmbProduto"), this, true);
    lblDesconto = novoRotulo(QStringLiteral("lblDesconto"), QStringLiteral("Desconto (%)"), this);
    txtDesconto = novoCampo(QStringLiteral("txtDesconto"), this, true, 10);
    grdProduto = novaGrade(QStringLiteral("grdProduto"),
                           {QString(), QStringLiteral("Código"), QStringLiteral("Item"), QStringLiteral("Desconto (%)")},
                           {0, 1400, 4720, 1300}, this);
    btnGravar = novoBotao(QStringLiteral("btnGravar"), QStringLiteral("&Gravar"), this);
    btnExcluir = novoBotao(QStringLiteral("btnExcluir"), QStringLiteral("&Excluir"), this);
    btnLimpar = novoBotao(QStringLiteral("btnLimpar"), QStringLiteral("&Limpar"), this);
    btnSair = novoBotao(QStringLiteral("btnSair"), QStringLiteral("&Sair"), this);

    auto* campos = new QGridLayout;
    auto* referencia = new QHBoxLayout;
    referencia->addWidget(txtProduto);
    referencia->addWidget(btnProduto);
    campos->addWidget(lblProduto, 0, 0);
    campos->addLayout(referencia, 0, 1);
    linhaCampo(campos, 1, 0, lblItem, cmbProduto);
    linhaCampo(campos, 2, 0, lblDesconto, txtDesconto);
    campos->setColumnStretch(1, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    for (QPushButton* b : {btnGravar, btnExcluir, btnLimpar, btnSair})
        botoes->addWidget(b);
    auto* corpo = new QVBoxLayout(this);
    corpo->addLayout(campos);
    corpo->addWidget(grdProduto);
    corpo->addLayout(botoes);
    resize(580, 420);

    enterAcionaBotao(txtProduto, btnProduto);
    enterAcionaBotao(txtDesconto, btnGravar);
    connect(btnProduto, &QPushButton::clicked, this, &frmDesPr::btnProduto_Click);
    connect(cmbProduto, &ListaPesquisa::abrindo, this, [this] {
        cmbProduto->substituirEntradas([](QComboBox* l) { gfMontarComboProduto(l, false, false); });
    });
    connect(cmbProduto, &ListaPesquisa::escolhida, this, [this](int) {
        const qint64 item = cmbProduto->currentData().toLongLong();
        if (item <= 0)
            return;
        definirTagCampo(cmbProduto, QString::number(item));
        txtProduto->setText(gfBuscarCampo(item, QStringLiteral("Produto"), QStringLiteral("Codigo")));
        txtDesconto->setFocus();
    });
    connect(grdProduto, &QTableWidget::cellClicked, this, [this](int linha, int) { grdProduto_Click(linha); });
    connect(btnGravar, &QPushButton::clicked, this, &frmDesPr::btnGravar_Click);
    connect(btnExcluir, &QPushButton::clicked, this, &frmDesPr::btnExcluir_Click);
    connect(btnLimpar, &QPushButton::clicked, this, &frmDesPr::btnLimpar_Click);
    connect(btnSair, &QPushButton::clicked, this, &QWidget::close);
    limpar();
    montarGrade();
}

void frmDesPr::montarGrade()
{
    grdProduto->setRowCount(0);
    for (const DescontoItem& d : descontosDoCliente(m_parametros.tabela, m_parametros.cliente))
        adicionarLinha(grdProduto, {QString::number(d.id), d.codigo, d.descricao, formatBr(d.percentual, 2)}, {3});
}

void frmDesPr::limpar()
{
    m_linha = 0;
    txtProduto->clear();
    cmbProduto->clear();
    cmbProduto->setEditText(QString());
    definirTagCampo(cmbProduto, QString());
    txtDesconto->clear();
    btnExcluir->setEnabled(false);
    cmbProduto->setEnabled(true);
    txtProduto->setEnabled(true);
}

void frmDesPr::btnProduto_Click()
{
    if (!gfCampoInformado(txtProduto, lblProduto, sessao().nivelExperiencia))
        return;
    if (gfBuscarProdutoCodigoCombo(txtProduto->text(), txtProduto, lblProduto, cmbProduto, false, false)) {
        definirTagCampo(cmbProduto, QString::number(cmbProduto->currentData().toLongLong()));
        txtDesconto->setFocus();
    }
}

void frmDesPr::grdProduto_Click(int linha)
{
    const qint64 chave = chaveDaLinha(grdProduto, linha);
    const std::optional<DescontoItem> d = chave ? lerDesconto(m_parametros.tabela, chave) : std::nullopt;
    if (!d)
        return;
    m_linha = d->id;
    gfMontarComboItem(cmbProduto, lblItem, QStringLiteral("Produto"), QStringLiteral("ProdutoID"),
                      QStringLiteral("Descricao"), d->produto);
    definirTagCampo(cmbProduto, QString::number(d->produto));
    txtProduto->setText(d->codigo);
    txtDesconto->setText(formatBr(d->percentual, 2));
    btnExcluir->setEnabled(true);
}

void frmDesPr::btnGravar_Click()
{
    const NivelExperiencia nivel = sessao().nivelExperiencia;
    if (!gfCampoEscolhido(cmbProduto, lblItem, nivel) || !gfCampoInformado(txtDesconto, lblDesconto, nivel)
        || !gfCampoNumerico(txtDesconto, lblDesconto, nivel))
        return;
    const qint64 produto = static_cast<qint64>(tagCampoNumero(cmbProduto));
    const std::optional<bool> duplicado = descontoDuplicado(m_parametros.tabela, m_parametros.cliente, produto, m_linha);
    if (!duplicado)
        return;
    if (*duplicado) {
        reprovarCampo(cmbProduto, lblItem, QStringLiteral("Registro já existe no banco de dados central."), nivel, true);
        return;
    }
    if (!confirmar(QStringLiteral("Confirma a gravação do Item?")))
        return;
    Ampulheta ampulheta;
    if (gravarDesconto(m_parametros.tabela, m_linha, m_parametros.cliente, produto, numeroDe(txtDesconto),
                       permissaoDe(this))
            .resultado
        != 0)
        return;
    montarGrade();
    limpar();
    txtProduto->setFocus();
}

void frmDesPr::btnExcluir_Click()
{
    if (m_linha == 0 || !confirmar(QStringLiteral("Confirma a exclusão ?")))
        return;
    Ampulheta ampulheta;
    excluirDesconto(m_parametros.tabela, m_linha, permissaoDe(this));
    montarGrade();
    limpar();
}

void frmDesPr::btnLimpar_Click()
{
    gfExibirMensagemStatus(QString());
    limpar();
    txtProduto->setFocus();
}

} // namespace tarvelune::cadastros
