/*
 * Manages the item's prices in other currencies, one of which can be marked as the default. Each
 * grid row pairs a stored price with that currency's latest rate, read when the grid is built. The
 * columns derive the date, the rate, the value in reais and the default flag from that pair. The
 * currency list reloads its entries each time it opens while keeping the current choice. Clicking
 * a row records whether it was the default, and gravar passes both the box's current state and
 * that recorded state. excluir first asks exclusaoMoedaRecusada whether the deletion is allowed.
 */
#include "common/checks/FieldChecks.h"
#include "common/format/BrDate.h"
#include "common/grid/GradeComPainel.h"
#include "common/grid/ModeloGrade.h"
#include "common/lookups/GeneralLists.h"
#include "common/lookups/UnitList.h"
#include "common/messages/UserMessages.h"
#include "common/session/Session.h"
#include "common/sql/Statements.h"
#include "common/ui/FieldServices.h"
#include "common/ui/FieldValues.h"
#include "common/ui/NomesJanelas.h"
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

namespace tarvelune::cadastros {

namespace {

// What the rate columns show for a currency that has no rate yet.
const QString kSemCotacao = QStringLiteral("************");

using Linha = PaginaMoedasProduto::Linha;

// Builds the grid's columns. The order of the returned list is the order shown on screen.
QList<Coluna<Linha>> colunasMoeda()
{
    // Shorthand for a computed text column. The generic calcular parameter lets each column supply
    // its own lambda.
    const auto texto = [](const QString& titulo, auto calcular) {
        return colunaCalculada<Linha>(titulo, TipoColuna::Texto, calcular);
    };
    auto cotacaoData = texto(QStringLiteral("Última Cotação"), [](const Linha& l) {
        // With no rate on record, the column shows the asterisks instead of a date.
        return l.cotacao.existe() ? formatDataBr(l.cotacao.data) : kSemCotacao;
    });
    auto cotacaoValor = texto(QStringLiteral("Valor Cotado"), [](const Linha& l) {
        // The rate is shown with 2 decimals.
        return l.cotacao.existe() ? l.cotacao.valor.comCasas(2).formatar() : kSemCotacao;
    });
    return {
        colunaCalculada<Linha>(QStringLiteral("Moeda"), TipoColuna::Texto,
                               [](const Linha& l) { return l.moeda.descricaoMoeda; })
            .comLargura(200),
        colunaCalculada<Linha>(QStringLiteral("Quantidade"), TipoColuna::Dinheiro,
                               [](const Linha& l) { return l.moeda.preco.valor; })
            .comLargura(105),
        cotacaoData.alinhada(Qt::AlignRight | Qt::AlignVCenter).comLargura(120),
        cotacaoValor.alinhada(Qt::AlignRight | Qt::AlignVCenter).comLargura(115),
        colunaCalculada<Linha>(QStringLiteral("Valor em Reais"), TipoColuna::Dinheiro,
                               [](const Linha& l) { return valorEmReais(l.moeda.preco, l.cotacao); })
            .comLargura(115),
        texto(QStringLiteral("Padrão"), [](const Linha& l) {
            // The default flag is shown as Sim or Não.
            return l.moeda.padrao ? QStringLiteral("Sim") : QStringLiteral("Não");
        }).alinhada(Qt::AlignCenter),
    };
}

} // namespace

PaginaMoedasProduto::PaginaMoedasProduto(QWidget* parent)
    : PaginaProduto(QStringLiteral("Moeda"), parent)
{
    lblMoeda = novoRotulo(QStringLiteral("lblMoeda"), QStringLiteral("Valor Unitário em "), this);
    cmbMoeda = novaLista(QStringLiteral("cmbMoeda"), this);
    lblQuantidadeMoeda = novoRotulo(QStringLiteral("lblQuantidadeMoeda"), QStringLiteral("Qtde de Moedas"), this);
    txtQuantidadeMoeda = novoCampo(QStringLiteral("txtQuantidadeMoeda"), this, {.numero = true});
    chkMoedaPadrao = novaCaixa(QStringLiteral("chkMoedaPadrao"), QStringLiteral("Moeda Padrão nas Trasanções"), this);
    moedas = new ModeloGrade<Linha>(colunasMoeda(), this);
    grdMoeda = linhas->novaGrade(QStringLiteral("grdMoeda"), moedas);
    // The currency and quantity take rows 0 and 1, and the default checkbox sits in column 2 of
    // row 1.
    linhaCampo(campos, 0, 0, lblMoeda, cmbMoeda);
    linhaCampo(campos, 1, 0, lblQuantidadeMoeda, txtQuantidadeMoeda);
    campos->addWidget(chkMoedaPadrao, 1, 2);

    // Opening the list reloads it from the Moeda table. The current id is saved first and restored
    // afterwards, so opening the list does not lose the choice. For example, if id 3 was selected,
    // the list is positioned on 3 again.
    connect(cmbMoeda, &ListaPesquisa::abrindo, this, [this] {
        const QVariant atual = cmbMoeda->currentData();
        cmbMoeda->substituirEntradas([this](QComboBox* l) {
            gfMontarComboFixaPesquisa(l, lblMoeda, QStringLiteral("Moeda"), QStringLiteral("MoedaID"),
                                      QStringLiteral("Descricao"), false);
        });
        // An invalid QVariant means nothing was chosen, so there is nothing to restore.
        if (atual.isValid())
            gfPosicionarComboFixa(cmbMoeda, atual.toLongLong());
    });
    enterAcionaBotao(txtQuantidadeMoeda, btnGravar);
    linhas->ligar(this, &PaginaMoedasProduto::grdMoeda_Click, &PaginaMoedasProduto::gravar,
                  &PaginaMoedasProduto::excluir, nullptr);
}

void PaginaMoedasProduto::montarGrade()
{
    // This is a local list, separate from the member linhas (the GradeComPainel).
    QList<Linha> linhas;
    if (m_produto != 0)
        for (const MoedaProduto& m : moedasDoProduto(bancoAtual(), m_produto))
            linhas.append({m, gfUltimaCotacao(bancoAtual(), m.preco.moeda)});
    moedas->definirLinhas(linhas);
}

void PaginaMoedasProduto::limparCampos()
{
    // These tags hold the row id after a click; clearing empties them.
    definirTagCampo(grdMoeda, QString());
    definirTagCampo(txtQuantidadeMoeda, QString());
    cmbMoeda->clear();
    txtQuantidadeMoeda->clear();
    chkMoedaPadrao->setChecked(false);
    // A new row starts as "not the default when loaded", so gravar sees the default box as newly
    // set if the user checks it.
    m_padraoAoCarregar = false;
    definirTagCampo(chkMoedaPadrao, 0);
}

void PaginaMoedasProduto::grdMoeda_Click(int linha)
{
    if (linha < 0 || linha >= moedas->rowCount())
        return;
    const MoedaProduto& m = moedas->linha(linha).moeda;
    editando(m.id);
    definirTagCampo(grdMoeda, QString::number(m.id));
    definirTagCampo(txtQuantidadeMoeda, QString::number(m.id));
    gfMontarComboItem(cmbMoeda, lblMoeda, QStringLiteral("Moeda"), QStringLiteral("MoedaID"),
                      QStringLiteral("Descricao"), m.preco.moeda);
    txtQuantidadeMoeda->setText(m.preco.valor.formatar());
    chkMoedaPadrao->setChecked(m.padrao);
    // Records the default state as loaded, so gravarMoedaProduto receives both this and the
    // current checkbox state.
    m_padraoAoCarregar = m.padrao;
    definirTagCampo(chkMoedaPadrao, m.padrao ? 1 : 0);
}

void PaginaMoedasProduto::gravar()
{
    if (m_produto == 0)
        return;
    const NivelExperiencia nivel = sessao().nivelExperiencia;
    if (!gfComboEscolhido(cmbMoeda, lblMoeda, nivel, janelas::frmtmoed)
        || !gfCampoInformado(txtQuantidadeMoeda, lblQuantidadeMoeda, nivel)
        || !gfCampoNumerico(txtQuantidadeMoeda, lblQuantidadeMoeda, nivel))
        return;
    const qint64 moeda = cmbMoeda->currentData().toLongLong();
    // value_or falls back to a default Dinheiro when ler returns nothing.
    const ValorEmMoeda preco{moeda, Dinheiro::ler(txtQuantidadeMoeda->text()).value_or(Dinheiro())};
    // After the save, focus returns to the currency list.
    gravarLinha(moedaDuplicada(bancoAtual(), m_produto, moeda, m_linha), cmbMoeda, lblMoeda, [&] {
        return gravarMoedaProduto(m_linha, m_produto, preco, chkMoedaPadrao->isChecked(),
                                  m_padraoAoCarregar, contextoDaSessao(permissao()));
    }, cmbMoeda);
}

void PaginaMoedasProduto::excluir()
{
    // With no row loaded, nothing happens and no question is asked.
    if (m_linha == 0)
        return;
    // Receives the loaded row and the number of grid rows. When it refuses, the error is shown and
    // the confirmation question is never asked.
    if (exclusaoMoedaRecusada(bancoAtual(), m_linha, moedas->rowCount())) {
        dialogs().message(QStringLiteral("Esta moeda é a padrão, defina outra antes de excluí-la."), tituloUsuario(),
                          DialogIcon::Error);
        return;
    }
    excluirLinha([this] { return excluirMoedaProduto(m_linha, contextoDaSessao(permissao())); });
}

} // namespace tarvelune::cadastros
