/*
 * Runs the client and supplier report window: the constructor builds the filter boxes and wires
 * their buttons, filtro() and tipo() read the controls back, and btnImprimir_Click turns them into
 * a printed document. Printing checks that a class is chosen, asks for confirmation, generates the
 * rows for the chosen kind of report and shows them with the matching design. The zone radio
 * buttons decide whether the locality cascade or the route list is active, and only the active one
 * feeds the filter. The constructor ends by running the clear handler, so the window opens in the
 * same state that clearing gives.
 */
#include "reports/clientes/frmRelCl.h"

#include "common/access/AccessControl.h"
#include "common/checks/CheckCourse.h"
#include "common/lookups/GeneralLists.h"
#include "common/session/ContextoOperacao.h"
#include "common/session/Session.h"
#include "common/sql/NullValues.h"
#include "common/ui/BusyPointer.h"
#include "common/ui/FieldServices.h"
#include "common/ui/FieldValues.h"
#include "common/ui/Formulario.h"
#include "common/ui/NomesJanelas.h"
#include "platform/printing/report/ReportDocument.h"
#include "registers/pattern/ListaPesquisa.h"
#include "reports/clientes/DocumentosClientes.h"
#include "reports/comum/CascataLocalidade.h"
#include "reports/comum/DocumentoRelatorio.h"
#include "reports/comum/ListasRelatorio.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tarvelune::relatorios {

using cadastros::ListaPesquisa;

frmRelCl::frmRelCl(QWidget* parent)
    : JanelaRelatorio(janelas::frmRelCl, QStringLiteral("Relatório de Clientes / Fornecedores"), parent)
{
    // Salesman and cost centre.
    fraVendedor = new QGroupBox(QStringLiteral("Vendedor / Comprador"), this);
    fraVendedor->setObjectName(QStringLiteral("fraVendedor"));
    lblPessoa = novoRotulo(QStringLiteral("lblPessoa"), QStringLiteral("Nome/Razão Social"), fraVendedor);
    // The first callback fills the list of people; the second moves focus on to the next field.
    cmbPessoa = novaListaEscolha(
        QStringLiteral("cmbPessoa"), fraVendedor,
        [this](QComboBox* c) { gfMontarComboPessoa(c, lblPessoa, QStringLiteral("2"), false, false); },
        [this] { focarProximoCampo(cmbPessoa, true); });
    btnLimparPessoa = novoBotaoLimpar(QStringLiteral("btnLimparPessoa"), fraVendedor);
    auto* linhaVendedor = new QHBoxLayout(fraVendedor);
    linhaVendedor->addWidget(lblPessoa);
    linhaVendedor->addWidget(cmbPessoa, 1);
    linhaVendedor->addWidget(btnLimparPessoa);

    // The cost centre row comes from a shared helper; its layout is placed in the body below,
    // between the salesman box and the zone box.
    const LinhaCentroCusto custo = novaLinhaCentroCusto(this);
    lblCusto = custo.rotulo;
    cmbCusto = custo.lista;
    btnLimparCusto = custo.limpar;

    // Locality or route.
    fraZona = new QGroupBox(QStringLiteral("Zoneamento"), this);
    fraZona->setObjectName(QStringLiteral("fraZona"));
    auto* gradeZona = new QGridLayout(fraZona);
    const QStringList zonas{QStringLiteral("Localidade"), QStringLiteral("Roteiro")};
    for (int i = 0; i < 2; ++i) {
        optZona[i] = new QRadioButton(zonas[i], fraZona);
        optZona[i]->setObjectName(QStringLiteral("optZona(%1)").arg(i));
        gradeZona->addWidget(optZona[i], 0, i);
        // Toggled fires for the button being unchecked as well as for the one being checked, so
        // the guard makes escolherZona run once per switch.
        connect(optZona[i], &QRadioButton::toggled, this, [this](bool marcada) {
            if (marcada)
                escolherZona();
        });
    }
    localidade = new CascataLocalidade(fraZona, gradeZona, 1);
    fraRoteiro = new QGroupBox(QStringLiteral("Roteiro"), fraZona);
    fraRoteiro->setObjectName(QStringLiteral("fraRoteiro"));
    lblRoteiro = novoRotulo(QStringLiteral("lblRoteiro"), QStringLiteral("Roteiro"), fraRoteiro);
    cmbRoteiro = novaListaEscolha(QStringLiteral("cmbRoteiro"), fraRoteiro, [this](QComboBox* c) {
        gfMontarComboPesquisa(c, lblRoteiro, QStringLiteral("Roteiro"), QStringLiteral("RoteiroID"),
                              QStringLiteral("Descricao"));
    });
    btnLimparRoteiro = novoBotaoLimpar(QStringLiteral("btnLimparRoteiro"), fraRoteiro);
    auto* linhaRoteiro = new QHBoxLayout(fraRoteiro);
    linhaRoteiro->addWidget(lblRoteiro);
    linhaRoteiro->addWidget(cmbRoteiro, 1);
    linhaRoteiro->addWidget(btnLimparRoteiro);
    // The route box takes row 5 of the zone grid, across three columns, under the radio buttons in
    // row 0.
    gradeZona->addWidget(fraRoteiro, 5, 0, 1, 3);

    // Activity, classes and the kind of report.
    lblAtividade = novoRotulo(QStringLiteral("lblAtividade"), QStringLiteral("Atividade"), this);
    cmbAtividade = novaListaEscolha(
        QStringLiteral("cmbAtividade"), this,
        [this](QComboBox* c) {
            gfMontarComboPesquisa(c, lblAtividade, QStringLiteral("AtividadeComercial"),
                                  QStringLiteral("AtividadeComercialID"), QStringLiteral("Descricao"));
        },
        [this] { focarProximoCampo(cmbAtividade, true); });
    btnLimparAtividade = novoBotaoLimpar(QStringLiteral("btnLimparAtividade"), this);
    // Created without a parent; it is owned once it is added to the body layout below.
    auto* linhaAtividade = new QHBoxLayout;
    linhaAtividade->addWidget(lblAtividade);
    linhaAtividade->addWidget(cmbAtividade, 1);
    linhaAtividade->addWidget(btnLimparAtividade);

    fraClasse = new QGroupBox(QStringLiteral("Classe"), this);
    fraClasse->setObjectName(QStringLiteral("fraClasse"));
    chkCliente = novaCaixa(QStringLiteral("chkCliente"), QStringLiteral("Cliente"), fraClasse);
    chkFornecedor = novaCaixa(QStringLiteral("chkFornecedor"), QStringLiteral("Fornecedor"), fraClasse);
    chkTransportador = novaCaixa(QStringLiteral("chkTransportador"), QStringLiteral("Transportador"), fraClasse);
    auto* linhaClasse = new QHBoxLayout(fraClasse);
    for (QCheckBox* c : {chkCliente, chkFornecedor, chkTransportador})
        linhaClasse->addWidget(c);

    fraTipo = new QGroupBox(QStringLiteral("Tipo do Relatório"), this);
    fraTipo->setObjectName(QStringLiteral("fraTipo"));
    auto* linhaTipo = new QHBoxLayout(fraTipo);
    const QStringList tipos{QStringLiteral("Sintético"), QStringLiteral("Analítico"), QStringLiteral("Analítico Resumido")};
    // The index of each button matches tipo(): 0 is synthetic, 1 is analytic and 2 is summarised
    // analytic.
    for (int i = 0; i < 3; ++i) {
        optTipo[i] = new QRadioButton(tipos[i], fraTipo);
        optTipo[i]->setObjectName(QStringLiteral("optTipo(%1)").arg(i));
        linhaTipo->addWidget(optTipo[i]);
    }

    auto* corpo = new QVBoxLayout(this);
    corpo->addWidget(fraVendedor);
    corpo->addLayout(custo.linha);
    corpo->addWidget(fraZona);
    corpo->addLayout(linhaAtividade);
    corpo->addWidget(fraClasse);
    corpo->addWidget(fraTipo);
    montarRodape(corpo, true);

    // Enter prints from the cost centre, the classes and the kinds of report.
    for (QWidget* campo : QList<QWidget*>{cmbCusto, chkCliente, chkFornecedor, chkTransportador, optTipo[0], optTipo[1],
                                          optTipo[2]})
        enterAcionaBotao(campo, btnImprimir);
    // Each clear button empties its own list and gives the focus back to it.
    connect(btnLimparPessoa, &QPushButton::clicked, this, [this] {
        esvaziarEscolha(cmbPessoa);
        cmbPessoa->setFocus();
    });
    connect(btnLimparRoteiro, &QPushButton::clicked, this, [this] {
        esvaziarEscolha(cmbRoteiro);
        cmbRoteiro->setFocus();
    });
    connect(btnLimparAtividade, &QPushButton::clicked, this, [this] {
        esvaziarEscolha(cmbAtividade);
        cmbAtividade->setFocus();
    });
    connect(btnImprimir, &QPushButton::clicked, this, &frmRelCl::btnImprimir_Click);
    connect(btnLimpar, &QPushButton::clicked, this, &frmRelCl::btnLimpar_Click);

    // Sets the first state: synthetic report, locality zone, no activity and all three classes
    // checked.
    btnLimpar_Click();
}

// Exactly one of the two zone inputs is enabled. With Localidade checked the cascade is on and the
// route list is off, and the reverse for Roteiro.
void frmRelCl::escolherZona()
{
    const bool porLocalidade = optZona[0]->isChecked();
    localidade->habilitar(porLocalidade);
    habilitarEscolha(cmbRoteiro, lblRoteiro, btnLimparRoteiro, !porLocalidade);
}

// Only the active zone is copied. If a route was chosen and the user then switched to Localidade,
// f.roteiro stays 0 and the hidden route choice is ignored. The same holds for the locality values
// under Roteiro.
FiltroClientes frmRelCl::filtro() const
{
    FiltroClientes f;
    f.cliente = chkCliente->isChecked();
    f.fornecedor = chkFornecedor->isChecked();
    f.transportador = chkTransportador->isChecked();
    f.vendedor = tagCampoId(cmbPessoa);
    f.centroCusto = centroCustoEscolhido(cmbCusto);
    f.atividade = tagCampoId(cmbAtividade);
    if (optZona[1]->isChecked()) {
        f.roteiro = tagCampoId(cmbRoteiro);
    } else {
        f.pais = localidade->pais();
        f.estado = localidade->estado();
        f.cidade = localidade->cidade();
        f.bairro = localidade->bairro();
    }
    return f;
}

// If neither analytic button is checked, the result falls back to the synthetic report.
TipoRelatorioClientes frmRelCl::tipo() const
{
    if (optTipo[1]->isChecked())
        return TipoRelatorioClientes::Analitico;
    if (optTipo[2]->isChecked())
        return TipoRelatorioClientes::AnaliticoResumido;
    return TipoRelatorioClientes::Sintetico;
}

// The buttons in each group box are exclusive, so checking the first one unchecks the others.
void frmRelCl::btnLimpar_Click()
{
    // The salesman and the cost centre stay as chosen.
    optTipo[0]->setChecked(true);
    optZona[0]->setChecked(true);
    // Called directly because setChecked emits no toggled when Localidade was already checked, and
    // the enable states must still be set.
    escolherZona();
    esvaziarEscolha(cmbAtividade);
    for (QCheckBox* c : {chkCliente, chkFornecedor, chkTransportador})
        c->setChecked(true);
    optTipo[0]->setFocus();
}

void frmRelCl::btnImprimir_Click()
{
    // The busy pointer is released on both paths before any message or confirmation, so the user
    // never answers a dialog under it.
    Ampulheta ampulheta;
    const FiltroClientes f = filtro();
    const NivelExperiencia nivel = sessao().nivelExperiencia;
    // A filter with no class checked is refused on the client box inside fraClasse, and nothing is
    // generated.
    if (classesDoFiltro(f).isEmpty()) {
        ampulheta.liberar();
        reprovarCampo(chkCliente, fraClasse, kMensagemClasseCliente, nivel, false);
        return;
    }
    marcarMolduraConferida(fraClasse);
    ampulheta.liberar();
    if (!confirmarImpressao())
        return;
    // A second busy pointer covers only the generation of the rows.
    Ampulheta trabalho;
    const TipoRelatorioClientes t = tipo();
    const ContextoOperacao contexto = contextoDaSessao(permissaoDe(this));
    // The same field and frame used for the class refusal go along with the call, matching the
    // "fraClasse" refusal of the generators.
    const std::optional<Geracao> linhas =
        gerarLinhas(QStringLiteral("Processando Relatório. Aguarde..."), [&](const Progresso& p) {
            // Only the analytic generator receives the progress object; both analytic kinds share
            // the same rows.
            return t == TipoRelatorioClientes::Sintetico ? gerarClientesSintetico(contexto, f)
                                                         : gerarClientesAnalitico(contexto, f, p);
        }, chkCliente, fraClasse);
    trabalho.liberar();
    // If no rows come back, nothing is shown.
    if (!linhas)
        return;
    // The design alone tells the analytic report apart from the summarised one.
    const ReportDesign desenho = t == TipoRelatorioClientes::Sintetico ? desenhoClientesSintetico()
                                 : t == TipoRelatorioClientes::Analitico ? desenhoClientesAnalitico()
                                                                          : desenhoClientesResumido();
    std::unique_ptr<ReportDocument> documento = novoDocumento(desenho, *linhas, this, 1, 3);
    // Only the summarised report gets a filter line. It is built from the texts the lists show;
    // the cost centre is read from its current text only when an entry is selected.
    if (t == TipoRelatorioClientes::AnaliticoResumido) {
        TextosFiltroClientes textos;
        textos.centroCusto = cmbCusto->currentIndex() >= 0 ? cmbCusto->currentText().trimmed() : QString();
        textos.atividade = textoEscolhido(cmbAtividade);
        textos.pais = textoEscolhido(localidade->cmbPais);
        textos.estado = textoEscolhido(localidade->cmbUF);
        textos.cidade = textoEscolhido(localidade->cmbCidade);
        textos.bairro = textoEscolhido(localidade->cmbBairro);
        textos.roteiro = textoEscolhido(cmbRoteiro);
        textos.vendedor = textoEscolhido(cmbPessoa);
        documento->setCaption(1, QStringLiteral("lblFiltro"), textoFiltroClientes(f, textos));
    }
    // The synthetic and summarised reports show a record total, counted from the rows the document
    // holds.
    if (t != TipoRelatorioClientes::Analitico)
        documento->setCaption(4, QStringLiteral("lblTotal"), textoTotalRegistros(linhas->linhasDoDocumento()));
    mostrar(*documento);
}

} // namespace tarvelune::relatorios
