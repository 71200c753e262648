#include "common/checks/CheckCourse.h"
#include "common/checks/FieldChecks.h"
#include "common/format/BrDate.h"
#include "common/format/BrNumber.h"
#include "common/lookups/GeneralLists.h"
#include "common/lookups/UnitList.h"
#include "common/messages/StatusMessage.h"
#include "common/messages/UserMessages.h"
#include "common/session/Session.h"
#include "common/ui/BusyPointer.h"
#include "common/ui/FieldServices.h"
#include "common/ui/FieldValues.h"
#include "platform/ui/Dialogs.h"
#include "registers/items/MoedasProduto.h"
#include "registers/items/MontagemTela.h"
#include "registers/items/PaginasProduto.h"
#include "registers/pattern/ListaPesquisa.h"
#include "registers/pricing/Cotacao.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace tarvelune::cadastros {

namespace {
const QString kSemCotacao = QStringLiteral("************");
}

PaginaMoedasProduto::PaginaMoedasProduto(QWidget* parent)
    : PaginaProduto(QStringLiteral("Moeda"), parent)
{
    lblMoeda = novoRotulo(QStringLiteral("lblMoeda"), QStringLiteral("Valor Unitário em "), this);
    cmbMoeda = novaLista(QStringLiteral("cmbMoeda"), this);
    lblQuantidadeMoeda = novoRotulo(QStringLiteral("lblQuantidadeMoeda"), QStringLiteral("Qtde de Moedas"), this);
    txtQuantidadeMoeda = novoCampo(QStringLiteral("txtQuantidadeMoeda"), this, true);
    chkMoedaPadrao = novaCaixa(QStringLiteral("chkMoedaPadrao"), QStringLiteral("Moeda Padrão nas Trasanções"), this);
    grdMoeda = novaGrade(QStringLiteral("grdMoeda"),
                         {QString(), QStringLiteral("Moeda"), QStringLiteral("Quantidade"),
                          QStringLiteral("Última Cotação"), QStringLiteral("Valor Cotado"),
                          QStringLiteral("Valor em Reais"), QStringLiteral("Padrão")},
                         {0, 3100, 1550, 1550, 1550, 1550, 1000}, this);
    linhaCampo(campos, 0, 0, lblMoeda, cmbMoeda);
    linhaCampo(campos, 1, 0, lblQuantidadeMoeda, txtQuantidadeMoeda);
    campos->addWidget(chkMoedaPadrao, 1, 2);
    campos->setColumnStretch(1, 1);
    montarCorpo(grdMoeda);

    connect(cmbMoeda, &ListaPesquisa::abrindo, this, [this] {
        const QVariant atual = cmbMoeda->currentData();
        cmbMoeda->substituirEntradas([this](QComboBox* l) {
            gfMontarComboFixaPesquisa(l, lblMoeda, QStringLiteral("Moeda"), QStringLiteral("MoedaID"),
                                      QStringLiteral("Descricao"), false);
        });
        if (atual.isValid())
            gfPosicionarComboFixa(cmbMoeda, atual.toLongLong());
    });
    enterAcionaBotao(txtQuantidadeMoeda, btnGravar);
    connect(grdMoeda, &QTableWidget::cellClicked, this, [this](int linha, int) { grdMoeda_Click(linha); });
    connect(btnGravar, &QPushButton::clicked, this, &PaginaMoedasProduto::gravar);
    connect(btnExcluir, &QPushButton::clicked, this, &PaginaMoedasProduto::excluir);
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        gfExibirMensagemStatus(QString());
        limpar();
    });
}

void PaginaMoedasProduto::carregar(qint64 produto)
{
    m_produto = produto;
    btnGravar->setEnabled(produto != 0);
    limpar();
    montarGrade();
}

void PaginaMoedasProduto::montarGrade()
{
    grdMoeda->setRowCount(0);
    if (m_produto == 0)
        return;
    for (const MoedaProduto& m : moedasDoProduto(m_produto)) {
        const Cotacao cotacao = gfUltimaCotacao(m.moeda);
        adicionarLinha(grdMoeda,
                       {QString::number(m.id), m.descricaoMoeda, formatBr(m.quantidadeMoeda, 2),
                        cotacao.existe() ? formatDataBr(cotacao.data) : kSemCotacao,
                        cotacao.existe() ? formatBr(cotacao.valor.paraDouble(), 2) : kSemCotacao,
                        valorEmReais(Quantidade::deDouble(m.quantidadeMoeda, 2), cotacao.valor).formatar(),
                        m.padrao ? QStringLiteral("Sim") : QStringLiteral("Não")},
                       {2, 3, 4, 5});
    }
}

void PaginaMoedasProduto::limpar()
{
    m_linha = 0;
    definirTagCampo(grdMoeda, QString());
    definirTagCampo(txtQuantidadeMoeda, QString());
    cmbMoeda->clear();
    txtQuantidadeMoeda->clear();
    chkMoedaPadrao->setChecked(false);
    m_padraoAoCarregar = false;
    definirTagCampo(chkMoedaPadrao, 0);
    btnExcluir->setEnabled(false);
}

void PaginaMoedasProduto::grdMoeda_Click(int linha)
{
    const qint64 chave = chaveDaLinha(grdMoeda, linha);
    const std::optional<MoedaProduto> m = chave ? lerMoedaProduto(chave) : std::nullopt;
    if (!m)
        return;
    m_linha = m->id;
    definirTagCampo(grdMoeda, QString::number(m->id));
    definirTagCampo(txtQuantidadeMoeda, QString::number(m->id));
    gfMontarComboItem(cmbMoeda, lblMoeda, QStringLiteral("Moeda"), QStringLiteral("MoedaID"),
                      QStringLiteral("Descricao"), m->moeda);
    txtQuantidadeMoeda->setText(formatBr(m->quantidadeMoeda, 2));
    chkMoedaPadrao->setChecked(m->padrao);
    m_padraoAoCarregar = m->padrao;
    definirTagCampo(chkMoedaPadrao, m->padrao ? 1 : 0);
    btnExcluir->setEnabled(true);
}

void PaginaMoedasProduto::gravar()
{
    if (m_produto == 0)
        return;
    const NivelExperiencia nivel = sessao().nivelExperiencia;
    if (!gfComboEscolhido(cmbMoeda, lblMoeda, nivel, QStringLiteral("frmtmoed"))
        || !gfCampoInformado(txtQuantidadeMoeda, lblQuantidadeMoeda, nivel)
        || !gfCampoNumerico(txtQuantidadeMoeda, lblQuantidadeMoeda, nivel))
        return;
    const qint64 moeda = cmbMoeda->currentData().toLongLong();
    const std::optional<bool> duplicada = moedaDuplicada(m_produto, moeda, m_linha);
    if (!duplicada)
        return;
    if (*duplicada) {
        reprovarCampo(cmbMoeda, lblMoeda, QStringLiteral("Registro já existe no banco de dados central."), nivel,
                      true);
        return;
    }
    if (!confirmar(QStringLiteral("Confirma a gravação ?")))
        return;
    Ampulheta ampulheta;
    const bool insercao = m_linha == 0;
    const InsercaoResultado r = gravarMoedaProduto(m_linha, m_produto, moeda, numeroDe(txtQuantidadeMoeda),
                                                   chkMoedaPadrao->isChecked(), m_padraoAoCarregar,
                                                   unidadeOperacionalAtual(), permissao());
    if (r.resultado != 0)
        return;
    montarGrade();
    if (insercao)
        limpar();
    else
        btnExcluir->setEnabled(true);
    cmbMoeda->setFocus();
}

void PaginaMoedasProduto::excluir()
{
    if (m_linha == 0)
        return;
    if (exclusaoMoedaRecusada(m_linha, grdMoeda->rowCount())) {
        dialogs().message(QStringLiteral("Esta moeda é a padrão, defina outra antes de excluí-la."), tituloUsuario(),
                          DialogIcon::Error);
        return;
    }
    if (!confirmar(QStringLiteral("Confirma a exclusão ?")))
        return;
    Ampulheta ampulheta;
    excluirMoedaProduto(m_linha, permissao());
    limpar();
    montarGrade();
}

} // namespace tarvelune::cadastros
