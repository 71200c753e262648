#include "common/checks/CheckCourse.h"
#include "common/checks/FieldChecks.h"
#include "common/lookups/CodeLookups.h"
#include "common/lookups/GeneralLists.h"
#include "common/lookups/SingleValues.h"
#include "common/lookups/SpecificLists.h"
#include "common/lookups/UnitList.h"
#include "common/messages/StatusMessage.h"
#include "common/messages/UserMessages.h"
#include "common/session/Session.h"
#include "common/ui/BusyPointer.h"
#include "common/ui/FieldServices.h"
#include "common/ui/FieldValues.h"
#include "registers/items/LinhasProduto.h"
#include "registers/items/MontagemTela.h"
#include "registers/items/PaginasProduto.h"
#include "registers/pattern/ListaPesquisa.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace tarvelune::cadastros {

PaginaCompatibilidadesProduto::PaginaCompatibilidadesProduto(QWidget* parent)
    : PaginaProduto(QStringLiteral("Compatibilidade"), parent)
{
    lblItemCom = novoRotulo(QStringLiteral("lblItemCom"), QStringLiteral("Referência"), this);
    txtItemCom = novoCampo(QStringLiteral("txtItemCom"), this, false, 50);
    btnRaioItemCom = novoBotao(QStringLiteral("btnRaioItemCom"), QStringLiteral("Buscar"), this);
    btnRaioItemCom->setToolTip(QStringLiteral("Busca o item pela referência (F5)"));
    lblItemComLista = novoRotulo(QStringLiteral("lblItemComLista"), QStringLiteral("Item Compativel"), this);
    cmbItemCom = novaLista(QStringLiteral("cmbItemCom"), this, true);
    grdCompatibilidade = novaGrade(QStringLiteral("grdCompatibilidade"), {QString(), QStringLiteral("Item Compatível")},
                                   {0, 10300}, this);
    auto* referencia = new QHBoxLayout;
    referencia->addWidget(txtItemCom);
    referencia->addWidget(btnRaioItemCom);
    campos->addWidget(lblItemCom, 0, 0);
    campos->addLayout(referencia, 0, 1);
    linhaCampo(campos, 1, 0, lblItemComLista, cmbItemCom);
    campos->setColumnStretch(1, 1);
    montarCorpo(grdCompatibilidade);

    connect(cmbItemCom, &ListaPesquisa::abrindo, this, [this] {
        cmbItemCom->substituirEntradas([](QComboBox* l) { gfMontarComboProduto(l, false, false); });
    });
    connect(cmbItemCom, &ListaPesquisa::escolhida, this, [this](int) {
        const qint64 item = cmbItemCom->currentData().toLongLong();
        if (item > 0)
            txtItemCom->setText(gfBuscarCampo(item, QStringLiteral("Produto"), QStringLiteral("Codigo")));
    });
    f5AcionaBotao(txtItemCom, btnRaioItemCom);
    enterAcionaBotao(txtItemCom, btnRaioItemCom);
    connect(btnRaioItemCom, &QPushButton::clicked, this, &PaginaCompatibilidadesProduto::btnRaioItemCom_Click);
    connect(grdCompatibilidade, &QTableWidget::cellClicked, this,
            [this](int linha, int) { grdCompatibilidade_Click(linha); });
    connect(btnGravar, &QPushButton::clicked, this, &PaginaCompatibilidadesProduto::gravar);
    connect(btnExcluir, &QPushButton::clicked, this, &PaginaCompatibilidadesProduto::excluir);
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        gfExibirMensagemStatus(QString());
        limpar();
    });
}

void PaginaCompatibilidadesProduto::carregar(qint64 produto)
{
    m_produto = produto;
    btnGravar->setEnabled(produto != 0);
    limpar();
    montarGrade();
}

void PaginaCompatibilidadesProduto::montarGrade()
{
    grdCompatibilidade->setRowCount(0);
    if (m_produto == 0)
        return;
    for (const CompativelProduto& c : compativeisDoProduto(m_produto))
        adicionarLinha(grdCompatibilidade, {QString::number(c.id), c.descricao});
}

void PaginaCompatibilidadesProduto::limpar()
{
    m_linha = 0;
    definirTagCampo(lblItemCom, QString());
    txtItemCom->clear();
    cmbItemCom->clear();
    cmbItemCom->setEditText(QString());
    btnExcluir->setEnabled(false);
}

void PaginaCompatibilidadesProduto::btnRaioItemCom_Click()
{
    if (!gfCampoInformado(txtItemCom, lblItemCom, sessao().nivelExperiencia))
        return;
    if (gfBuscarProdutoCodigoCombo(txtItemCom->text(), txtItemCom, lblItemCom, cmbItemCom, false, false))
        btnGravar->setFocus();
}

void PaginaCompatibilidadesProduto::grdCompatibilidade_Click(int linha)
{
    const qint64 chave = chaveDaLinha(grdCompatibilidade, linha);
    const std::optional<CompativelProduto> c = chave ? lerCompativelProduto(chave) : std::nullopt;
    if (!c)
        return;
    m_linha = c->id;
    definirTagCampo(lblItemCom, QString::number(c->id));
    gfMontarComboItem(cmbItemCom, lblItemComLista, QStringLiteral("Produto"), QStringLiteral("ProdutoID"),
                      QStringLiteral("Descricao"), c->compativel);
    txtItemCom->setText(c->codigo);
    btnExcluir->setEnabled(true);
}

void PaginaCompatibilidadesProduto::gravar()
{
    if (m_produto == 0)
        return;
    const NivelExperiencia nivel = sessao().nivelExperiencia;
    if (!gfComboEscolhido(cmbItemCom, lblItemComLista, nivel))
        return;
    const qint64 item = cmbItemCom->currentData().toLongLong();
    const std::optional<bool> duplicado = compativelDuplicado(m_produto, item, m_linha);
    if (!duplicado)
        return;
    if (*duplicado) {
        reprovarCampo(cmbItemCom, lblItemComLista, QStringLiteral("Registro já existe no banco de dados central."),
                      nivel, true);
        return;
    }
    if (!confirmar(QStringLiteral("Confirma a gravação ?")))
        return;
    Ampulheta ampulheta;
    const bool insercao = m_linha == 0;
    if (gravarCompativelProduto(m_linha, m_produto, item, unidadeOperacionalAtual(), permissao()).resultado != 0)
        return;
    montarGrade();
    if (insercao)
        limpar();
    txtItemCom->setFocus();
}

void PaginaCompatibilidadesProduto::excluir()
{
    if (m_linha == 0 || !confirmar(QStringLiteral("Confirma a exclusão ?")))
        return;
    Ampulheta ampulheta;
    excluirCompativelProduto(m_linha, permissao());
    limpar();
    montarGrade();
}

} // namespace tarvelune::cadastros
