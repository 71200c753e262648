/*
 * Builds the price-list report window and turns its choices into a FiltroTabelaPreco for
 * gerarTabelaPreco. The constructor lays out the kind, source, list and order frames, wires the
 * radio buttons to escolherTipo and escolherOrigem, and ends with btnLimpar_Click, so the window
 * opens in its default state. Choosing a kind sends the source back to the price table, and that
 * refreshes the list. Printing checks the list unless the source is the register, asks for
 * confirmation, generates the rows and shows the document with its title, filter text and total.
 */
#include "reports/precos/frmRelTabPreco.h"

#include "common/access/AccessControl.h"
#include "common/checks/FieldChecks.h"
#include "common/lookups/GeneralLists.h"
#include "common/messages/StatusMessage.h"
#include "common/session/Session.h"
#include "common/ui/BusyPointer.h"
#include "common/ui/FieldServices.h"
#include "common/ui/FieldValues.h"
#include "common/ui/Formulario.h"
#include "common/ui/NomesJanelas.h"
#include "platform/printing/report/ReportDocument.h"
#include "registers/pattern/ListaPesquisa.h"
#include "reports/comum/DocumentoRelatorio.h"
#include "reports/comum/ListasRelatorio.h"
#include "reports/precos/DocumentoTabelaPreco.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tarvelune::relatorios {

namespace {

QGroupBox* moldura(const QString& nome, const QString& legenda, QWidget* pai)
{
    auto* m = new QGroupBox(legenda, pai);
    m->setObjectName(nome);
    return m;
}

// Fills `botoes` with N radio buttons laid side by side in `pai`, named "nome(i)", for example
// optTipo(0) and optTipo(1). `legendas` must hold at least N captions. Because the buttons share
// one parent, Qt's auto-exclusivity lets only one button in each frame be checked.
template <int N>
void opcoes(QRadioButton* (&botoes)[N], const QString& nome, const QStringList& legendas, QGroupBox* pai)
{
    auto* linha = new QHBoxLayout(pai);
    for (int i = 0; i < N; ++i) {
        botoes[i] = new QRadioButton(legendas[i], pai);
        botoes[i]->setObjectName(QStringLiteral("%1(%2)").arg(nome).arg(i));
        linha->addWidget(botoes[i]);
    }
}

} // namespace

frmRelTabPreco::frmRelTabPreco(QWidget* parent)
    : JanelaRelatorio(janelas::frmRelTabPreco, QStringLiteral("Relatório de Tabela de Preços de Venda e Serviços"), parent)
{
    fraTipo = moldura(QStringLiteral("fraTipo"), QStringLiteral("Tipo de Relatório"), this);
    opcoes(optTipo, QStringLiteral("optTipo"), {QStringLiteral("Itens de Estoque"), QStringLiteral("Serviços")}, fraTipo);
    fraOrigem = moldura(QStringLiteral("fraOrigem"), QStringLiteral("Origem dos Dados"), this);
    opcoes(optOrigem, QStringLiteral("optOrigem"),
           {QStringLiteral("Tabela de Preço"), QStringLiteral("Cadastro Itens / Serviços"),
            QStringLiteral("Itens c/ Desconto por Cliente")},
           fraOrigem);
    FraTabela = moldura(QStringLiteral("FraTabela"), QStringLiteral("Tabela de Preço"), this);
    // The filler reads the source that is checked when it runs. For the client-discount source it
    // lists people (argument "1"); for any other source it lists GrupoTabelaPreco rows by ID and
    // description.
    cmbDescricao = novaListaEscolha(QStringLiteral("cmbDescricao"), FraTabela, [this](QComboBox* c) {
        if (optOrigem[2]->isChecked())
            gfMontarComboPessoa(c, FraTabela, QStringLiteral("1"), false, false);
        else
            gfMontarComboPesquisa(c, FraTabela, QStringLiteral("GrupoTabelaPreco"), QStringLiteral("GrupoTabelaPrecoID"),
                                  QStringLiteral("Descricao"));
    });
    cmbDescricao->setMinimumWidth(360);
    auto* linhaTabela = new QHBoxLayout(FraTabela);
    linhaTabela->addWidget(cmbDescricao, 1);
    chkExibir = novaCaixa(QStringLiteral("chkExibir"), QStringLiteral("Somente Itens Exibidos nas Saídas"), this);
    fraOrdem = moldura(QStringLiteral("fraOrdem"), QStringLiteral("Ordem de Impressão"), this);
    opcoes(optOrdem, QStringLiteral("optOrdem"),
           {QStringLiteral("Itens / Serviços"), QStringLiteral("Referência"), QStringLiteral("Marca / Subgrupo")},
           fraOrdem);

    auto* corpo = new QVBoxLayout(this);
    corpo->addWidget(fraTipo);
    corpo->addWidget(fraOrigem);
    corpo->addWidget(FraTabela);
    corpo->addWidget(chkExibir);
    corpo->addWidget(fraOrdem);
    montarRodape(corpo, true);

    // Kind reacts to clicked, which a setChecked made in code does not emit, so btnLimpar_Click
    // calls escolherTipo itself.
    for (QRadioButton* opcao : optTipo)
        connect(opcao, &QRadioButton::clicked, this, &frmRelTabPreco::escolherTipo);
    // Source reacts to toggled, which setChecked does emit, so a change made in code also
    // refreshes the list. Only the button being switched on calls escolherOrigem, so one change
    // runs it once, not twice.
    for (QRadioButton* opcao : optOrigem)
        connect(opcao, &QRadioButton::toggled, this, [this](bool marcada) {
            if (marcada)
                escolherOrigem();
        });
    connect(btnImprimir, &QPushButton::clicked, this, &frmRelTabPreco::btnImprimir_Click);
    connect(btnLimpar, &QPushButton::clicked, this, &frmRelTabPreco::btnLimpar_Click);
    btnLimpar_Click();
}

void frmRelTabPreco::escolherTipo()
{
    // Either kind starts again from a price table; a client's discounts are for items only.
    const bool itens = optTipo[0]->isChecked();
    optOrigem[0]->setEnabled(true);
    optOrigem[1]->setEnabled(true);
    // The client-discount source and the shown-in-exits box apply to items only. Unticking the box
    // for services keeps a disabled choice out of the filter.
    optOrigem[2]->setEnabled(itens);
    chkExibir->setEnabled(itens);
    if (!itens)
        chkExibir->setChecked(false);
    // If the price table is already checked, setChecked would emit nothing, so escolherOrigem is
    // called directly. Otherwise, checking it fires toggled, and toggled calls escolherOrigem.
    if (optOrigem[0]->isChecked())
        escolherOrigem();
    else
        optOrigem[0]->setChecked(true);
}

// With the register as source there is nothing to choose, so the list is disabled and the frame
// loses its title. The list is emptied on every change, so a table cannot stay chosen under the
// client source or the reverse.
void frmRelTabPreco::escolherOrigem()
{
    const bool cadastro = optOrigem[1]->isChecked();
    habilitarEscolha(cmbDescricao, nullptr, nullptr, !cadastro);
    esvaziarEscolha(cmbDescricao);
    FraTabela->setTitle(cadastro ? QString() : optOrigem[2]->isChecked() ? QStringLiteral("Cliente")
                                                                          : QStringLiteral("Tabela de Preço"));
}

void frmRelTabPreco::btnLimpar_Click()
{
    optTipo[0]->setChecked(true);
    optOrdem[0]->setChecked(true);
    chkExibir->setChecked(false);
    escolherTipo();
    esvaziarEscolha(cmbDescricao);
    optTipo[0]->setFocus();
}

// When neither of the other source buttons is checked, the source counts as the price table. In
// the same way, the order counts as description.
FiltroTabelaPreco frmRelTabPreco::filtro() const
{
    FiltroTabelaPreco f;
    f.tipo = optTipo[1]->isChecked() ? TipoTabelaPreco::Servicos : TipoTabelaPreco::Itens;
    f.origem = optOrigem[1]->isChecked()   ? OrigemTabelaPreco::Cadastro
               : optOrigem[2]->isChecked() ? OrigemTabelaPreco::DescontoCliente
                                           : OrigemTabelaPreco::TabelaPreco;
    f.escolhido = tagCampoId(cmbDescricao);
    f.textoEscolhido = cmbDescricao->currentText().trimmed();
    // This is checked against the kind again, so services never carry the flag.
    f.somenteExibidos = chkExibir->isChecked() && f.tipo == TipoTabelaPreco::Itens;
    f.ordem = optOrdem[1]->isChecked()   ? OrdemTabelaPreco::Referencia
              : optOrdem[2]->isChecked() ? OrdemTabelaPreco::Marca
                                         : OrdemTabelaPreco::Descricao;
    return f;
}

void frmRelTabPreco::btnImprimir_Click()
{
    const NivelExperiencia nivel = sessao().nivelExperiencia;
    const FiltroTabelaPreco f = filtro();
    // The register source needs no table or client, so its frame is only marked as checked. The
    // other sources need the list filled, at most 100 characters long and chosen from the list,
    // and the checks stop at the first one that fails.
    if (f.origem == OrigemTabelaPreco::Cadastro) {
        marcarMolduraConferida(FraTabela);
    } else if (!gfCampoInformado(cmbDescricao, FraTabela, nivel) || !gfTamanhoMaximo(cmbDescricao, FraTabela, 100, nivel)
               || !gfCampoEscolhido(cmbDescricao, FraTabela, nivel)) {
        // Typed but not chosen from the list names no table and no client.
        return;
    }
    if (!confirmarImpressao())
        return;
    // The busy pointer lasts through generation and layout and is released just before the
    // document is shown.
    Ampulheta ampulheta;
    const ContextoOperacao contexto = contextoDaSessao(permissaoDe(this));
    // No value means generation failed or was refused. The list and its frame are passed along
    // with the work.
    const std::optional<Geracao> g =
        gerarLinhas(QStringLiteral("Preparando relatório de tabela de preço."),
                    [&](const Progresso& p) { return gerarTabelaPreco(contexto, f, p); }, cmbDescricao, FraTabela);
    if (!g)
        return;
    gfExibirMensagemStatus(QStringLiteral("Gerando Relatório."));
    // lblTitulo and lblFormula are captions of section 1 of the price-table design, and lblTotal
    // is a caption of section 4.
    std::unique_ptr<ReportDocument> documento = novoDocumento(desenhoTabelaPreco(), g->tabela, this, 1, 3);
    documento->setCaption(1, QStringLiteral("lblTitulo"), nomeUnidadeAtual() + QStringLiteral(" - ") + windowTitle());
    documento->setCaption(1, QStringLiteral("lblFormula"), g->filtro);
    documento->setCaption(4, QStringLiteral("lblTotal"), textoTotalRegistros(g->tabela.quantidade()));
    ampulheta.liberar();
    mostrar(*documento);
    gfExibirMensagemStatus(QString());
}

} // namespace tarvelune::relatorios
