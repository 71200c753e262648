/*
 * Builds and runs the window for the report of outgoing transactions. The client and salesman
 * groups are built the same way by novaParte, next to the period, the range of totals, the print
 * order, the cost centre, the locality cascade and the notes-only box. The constructor ends with
 * btnLimpar_Click, which sets the starting values. Printing runs in this order: conferir, then
 * filtro and the display texts of the range, then gerarRelatorioVendas under a progress message,
 * then a document design chosen by kind. Only a design named rptSaida gets the salesman, cost
 * centre and locality captions.
 */
#include "reports/vendas/frmRelVe.h"

#include "common/access/AccessControl.h"
#include "common/checks/FieldChecks.h"
#include "common/format/BrNumber.h"
#include "common/lookups/CodeLookups.h"
#include "common/lookups/GeneralLists.h"
#include "common/lookups/SingleValues.h"
#include "common/session/Session.h"
#include "common/sql/NullValues.h"
#include "common/ui/Botao.h"
#include "common/ui/BusyPointer.h"
#include "common/ui/FieldServices.h"
#include "common/ui/FieldValues.h"
#include "common/ui/Formulario.h"
#include "common/ui/MaskedFields.h"
#include "common/ui/NomesJanelas.h"
#include "platform/printing/report/ReportDocument.h"
#include "platform/system/Clock.h"
#include "registers/pattern/ListaPesquisa.h"
#include "reports/comum/CascataLocalidade.h"
#include "reports/comum/DocumentoRelatorio.h"
#include "reports/comum/ListasRelatorio.h"
#include "reports/vendas/DocumentosVendas.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tarvelune::relatorios {

using cadastros::ListaPesquisa;

namespace {

// The bounds btnLimpar_Click puts in the range fields; kValorFinal also sets the minimum width of
// both fields.
const QString kValorInicial = QStringLiteral("0,00");
const QString kValorFinal = QStringLiteral("1.000.000.000.000.000,00");

// The title suffix for each kind. Vendas breaks out of the switch to the shared return, so any
// value not listed as a case also reads "Vendas".
QString legendaMenu(TipoRelatorioVendas tipo)
{
    switch (tipo) {
    case TipoRelatorioVendas::Prestacoes: return QStringLiteral("Prestações de Serviços");
    case TipoRelatorioVendas::VendasPrestacoes: return QStringLiteral("Vendas / Prestações de Serviços");
    case TipoRelatorioVendas::OutrasSaidas: return QStringLiteral("Outras Saídas");
    case TipoRelatorioVendas::Vendas: break;
    }
    return QStringLiteral("Vendas");
}

// A typed amount as the filter line shows it ("###,###,##0.00"), beyond the
// largest amount too.
QString textoValor(const QString& digitado)
{
    // Text that Dinheiro::ler accepts is shown in its own format.
    if (const std::optional<Dinheiro> valor = Dinheiro::ler(digitado))
        return valor->formatar();
    QString numero = digitado.trimmed();
    numero.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    return formatBr(numero.toDouble(), 2);
}

// A typed bound of the range: none beyond the largest amount (no limit there).
std::optional<Dinheiro> valorDigitado(const QString& digitado)
{
    // nullopt when ler rejects the text, which FiltroVendas takes as no limit on that side.
    return Dinheiro::ler(digitado);
}

} // namespace

frmRelVe::frmRelVe(TipoRelatorioVendas tipo, QWidget* parent)
    : JanelaRelatorio(janelas::frmRelVe, QStringLiteral("Relatório de ") + legendaMenu(tipo), parent), m_tipo(tipo)
{
    // A period without transactions prints an empty document.
    imprimeVazio = true;

    // Client and salesman take optCliente slots 0–1 and 2–3 and the classes "1" and "2" for their
    // person lists. The public fields below alias the widgets held in the Parte structs.
    fraCliente = novaParte(m_cliente, QStringLiteral("Cliente"), 0, QStringLiteral("Cliente"), QStringLiteral("1"));
    fraVendedor = novaParte(m_vendedor, QStringLiteral("Vendedor"), 2, QStringLiteral("Vendedor"), QStringLiteral("2"));
    txtCliente = m_cliente.texto;
    btnRaioCliente = m_cliente.raio;
    cmbCliente = m_cliente.lista;
    txtVendedor = m_vendedor.texto;
    btnRaioVendedor = m_vendedor.raio;
    cmbVendedor = m_vendedor.lista;

    periodo = novoPeriodo(QStringLiteral("fraData"), QStringLiteral("Data da Transação"), this);

    fraFaixa = new QGroupBox(QStringLiteral("Faixa de Valores Totais"), this);
    fraFaixa->setObjectName(QStringLiteral("fraFaixa"));
    lblFaixaInicial = novoRotulo(QStringLiteral("lblFaixaInicial"), QStringLiteral("Inicial"), fraFaixa);
    lblFaixaFinal = novoRotulo(QStringLiteral("lblFaixaFinal"), QStringLiteral("Final"), fraFaixa);
    txtFaixaInicial = novoCampo(QStringLiteral("txtFaixaInicial"), fraFaixa, {.maximo = 30, .numero = true});
    txtFaixaFinal = novoCampo(QStringLiteral("txtFaixaFinal"), fraFaixa, {.maximo = 30, .numero = true});
    // Room for the largest bound, "1.000.000.000.000.000,00".
    for (QLineEdit* campo : {txtFaixaInicial, txtFaixaFinal})
        campo->setMinimumWidth(campo->fontMetrics().horizontalAdvance(kValorFinal) + 16);
    auto* gradeFaixa = new QGridLayout(fraFaixa);
    linhaCampo(gradeFaixa, 0, 0, lblFaixaInicial, txtFaixaInicial);
    linhaCampo(gradeFaixa, 0, 2, lblFaixaFinal, txtFaixaFinal);

    fraOrdem = new QGroupBox(QStringLiteral("Ordem de Impressão"), this);
    fraOrdem->setObjectName(QStringLiteral("fraOrdem"));
    auto* linhaOrdem = new QHBoxLayout(fraOrdem);
    const QStringList ordens{QStringLiteral("Data"), QStringLiteral("Nota Fiscal"), QStringLiteral("Transação")};
    // The index order Data, Nota Fiscal, Transação is the order filtro maps onto OrdemVendas.
    // Nothing is checked here, so with no option chosen filtro yields Transacao.
    for (int i = 0; i < 3; ++i) {
        optOrdem[i] = new QRadioButton(ordens[i], fraOrdem);
        optOrdem[i]->setObjectName(QStringLiteral("optOrdem(%1)").arg(i));
        linhaOrdem->addWidget(optOrdem[i]);
    }

    const LinhaCentroCusto custo = novaLinhaCentroCusto(this);
    lblCusto = custo.rotulo;
    lblCusto->setText(QStringLiteral("C. Custo"));
    cmbCusto = custo.lista;
    btnLimparCusto = custo.limpar;

    fraFiltro = new QGroupBox(QStringLiteral("Filtro"), this);
    fraFiltro->setObjectName(QStringLiteral("fraFiltro"));
    auto* gradeFiltro = new QGridLayout(fraFiltro);
    // The cascade fills row 0 of the filter grid. Its state widgets are renamed cmbEstado,
    // lblEstado and btnLimparEstado.
    localidade = new CascataLocalidade(fraFiltro, gradeFiltro, 0, false);
    localidade->cmbUF->setObjectName(QStringLiteral("cmbEstado"));
    localidade->lblUF->setObjectName(QStringLiteral("lblEstado"));
    localidade->btnLimparUF->setObjectName(QStringLiteral("btnLimparEstado"));

    // When checked, this sets FiltroVendas::somenteNotas.
    chkQuantidadeMaior = novaCaixa(QStringLiteral("chkQuantidadeMaior"), QStringLiteral("Imprimir Somente Notas Fiscais"), this);

    auto* linhaPeriodo = new QHBoxLayout;
    linhaPeriodo->addWidget(periodo.moldura);
    linhaPeriodo->addWidget(fraFaixa);
    auto* corpo = new QVBoxLayout(this);
    corpo->addWidget(fraCliente);
    corpo->addWidget(fraVendedor);
    corpo->addLayout(linhaPeriodo);
    corpo->addWidget(fraOrdem);
    corpo->addLayout(custo.linha);
    corpo->addWidget(fraFiltro);
    corpo->addWidget(chkQuantidadeMaior);
    montarRodape(corpo, true);

    for (QWidget* campo : QList<QWidget*>{txtFaixaInicial, txtFaixaFinal})
        selecionarTextoAoFocar(campo);
    connect(btnImprimir, &QPushButton::clicked, this, &frmRelVe::btnImprimir_Click);
    connect(btnLimpar, &QPushButton::clicked, this, &frmRelVe::btnLimpar_Click);

    // Sets every starting value before the window is used.
    btnLimpar_Click();
}

QGroupBox* frmRelVe::novaParte(Parte& parte, const QString& titulo, int primeira, const QString& sufixo,
                               const QString& classe)
{
    auto* moldura = new QGroupBox(titulo, this);
    moldura->setObjectName(QStringLiteral("fra") + sufixo);
    parte.classe = classe;
    parte.todos = new QRadioButton(QStringLiteral("Todos"), moldura);
    parte.todos->setObjectName(QStringLiteral("optCliente(%1)").arg(primeira));
    parte.um = new QRadioButton(titulo, moldura);
    parte.um->setObjectName(QStringLiteral("optCliente(%1)").arg(primeira + 1));
    optCliente[primeira] = parte.todos;
    optCliente[primeira + 1] = parte.um;
    parte.texto = novoCampo(QStringLiteral("txt") + sufixo, moldura, {.maximo = 18, .larguraMaxima = 150});
    parte.texto->setMinimumWidth(130);
    parte.texto->setToolTip(QStringLiteral("CPF/CNPJ"));
    parte.raio = novoBotao(QStringLiteral("btnRaio") + sufixo, QStringLiteral("Buscar"), moldura);
    parte.raio->setToolTip(QStringLiteral("Busca pelo CPF/CNPJ"));
    // The lambdas keep a pointer to the member Parte, which lives as long as this window. The
    // connections use this as context, so they end with the window.
    Parte* p = &parte;
    // The filler builds the person list from the single-party option and the class. On a pick, the
    // chosen person's CpfCnpj is copied into the text, then focus moves past the list.
    parte.lista = novaListaEscolha(
        QStringLiteral("cmb") + sufixo, moldura,
        [p](QComboBox* c) { gfMontarComboPessoa(c, p->um, p->classe, false, false); },
        [this, p] {
            // The chosen party's CPF/CNPJ goes into the text.
            p->texto->setText(gfBuscarCampo(tagCampoId(p->lista), QStringLiteral("Pessoa"), QStringLiteral("CpfCnpj")));
            focarProximoCampo(p->lista, true);
        });
    auto* linha = new QHBoxLayout(moldura);
    linha->addWidget(parte.todos);
    linha->addWidget(parte.um);
    linha->addWidget(parte.texto);
    linha->addWidget(parte.raio);
    linha->addWidget(parte.lista, 1);

    // Pressing Enter in the CPF/CNPJ field clicks the look-up button.
    enterAcionaBotao(parte.texto, parte.raio);
    connect(parte.raio, &QPushButton::clicked, this, [this, p] { buscarParte(*p); });
    // Both options are connected, but escolherParte runs only for the option that becomes checked,
    // so one switch runs it once.
    for (QRadioButton* opcao : {parte.todos, parte.um})
        connect(opcao, &QRadioButton::toggled, this, [this, p](bool marcada) {
            if (marcada)
                escolherParte(*p);
        });
    // clicked is emitted after toggled, so escolherParte has already enabled the field when it
    // takes focus.
    connect(parte.um, &QRadioButton::clicked, this, [p] { p->texto->setFocus(); });
    return moldura;
}

void frmRelVe::escolherParte(const Parte& parte)
{
    const bool um = parte.um->isChecked();
    if (!um)
        parte.texto->clear();
    parte.texto->setEnabled(um);
    parte.raio->setEnabled(um);
    habilitarEscolha(parte.lista, nullptr, nullptr, um);
}

void frmRelVe::buscarParte(const Parte& parte)
{
    const NivelExperiencia nivel = sessao().nivelExperiencia;
    // Both checks use the session's experience level, and the look-up runs only on non-empty
    // numeric text.
    if (!gfCampoInformado(parte.texto, parte.um, nivel) || !gfCampoNumerico(parte.texto, parte.um, nivel))
        return;
    // The search is limited to the part's class. Focus moves on only when a person is found.
    if (gfBuscarPessoaCPFCNPJ(parte.texto->text(), parte.texto, parte.lista, parte.classe))
        focarProximoCampo(parte.lista, true);
}

void frmRelVe::btnLimpar_Click()
{
    m_cliente.todos->setChecked(true);
    m_vendedor.todos->setChecked(true);
    // Called directly because setChecked on a button that is already checked emits no toggled
    // signal.
    escolherParte(m_cliente);
    escolherParte(m_vendedor);
    // The session's working day, or the clock's today when that is invalid. A day D gives the
    // period D−15 to D. The order, the cost centre and the notes box are left as they are.
    const QDate jornada = sessao().dataJornada.isValid() ? sessao().dataJornada : clock().today();
    periodo.txtDataInicial->definirData(jornada.addDays(-15));
    periodo.txtDataFinal->definirData(jornada);
    txtFaixaInicial->setText(kValorInicial);
    txtFaixaFinal->setText(kValorFinal);
    localidade->habilitar(true);
    m_cliente.todos->setFocus();
}

FiltroVendas frmRelVe::filtro() const
{
    FiltroVendas f;
    f.tipo = m_tipo;
    f.cliente = m_cliente.um->isChecked() ? tagCampoId(cmbCliente) : 0;
    f.vendedor = m_vendedor.um->isChecked() ? tagCampoId(cmbVendedor) : 0;
    f.inicial = periodo.inicial();
    f.final = periodo.final();
    f.valorInicial = valorDigitado(txtFaixaInicial->text());
    f.valorFinal = valorDigitado(txtFaixaFinal->text());
    f.centroCusto = centroCustoEscolhido(cmbCusto);
    f.estado = localidade->estado();
    f.cidade = localidade->cidade();
    f.bairro = localidade->bairro();
    f.somenteNotas = chkQuantidadeMaior->isChecked();
    f.ordem = optOrdem[0]->isChecked()   ? OrdemVendas::Data
              : optOrdem[1]->isChecked() ? OrdemVendas::NotaFiscal
                                         : OrdemVendas::Transacao;
    return f;
}

// Checks stop at the first failure. gfFaixaValida comes last, after both bounds are known to be
// present and numeric.
bool frmRelVe::conferir()
{
    const NivelExperiencia nivel = sessao().nivelExperiencia;
    // A chosen option of one party without the party would print them all.
    for (const Parte* parte : {&m_cliente, &m_vendedor}) {
        if (parte->um->isChecked() && !gfCampoEscolhido(parte->lista, parte->um, nivel))
            return false;
    }
    return periodo.conferir(nivel) && gfCampoInformado(txtFaixaInicial, lblFaixaInicial, nivel)
           && gfCampoNumerico(txtFaixaInicial, lblFaixaInicial, nivel)
           && gfCampoInformado(txtFaixaFinal, lblFaixaFinal, nivel)
           && gfCampoNumerico(txtFaixaFinal, lblFaixaFinal, nivel)
           && gfFaixaValida(txtFaixaInicial, txtFaixaFinal, lblFaixaInicial, lblFaixaFinal, nivel);
}

void frmRelVe::btnImprimir_Click()
{
    // Nothing is generated unless the fields pass and the print is confirmed.
    if (!conferir() || !confirmarImpressao())
        return;
    Ampulheta ampulheta;
    const FiltroVendas f = filtro();
    // The displayed range comes from the typed text, not from the filter's Dinheiro values. This
    // lets a bound beyond the largest amount still appear in the filter line.
    const TextosFaixa faixa{textoValor(txtFaixaInicial->text()), textoValor(txtFaixaFinal->text())};
    const ContextoOperacao contexto = contextoDaSessao(permissaoDe(this));
    const std::optional<Geracao> g = gerarLinhas(
        QStringLiteral("Gerando Relatório. Aguarde..."),
        [&](const Progresso&) { return gerarRelatorioVendas(contexto, f, faixa); });
    // The busy pointer is released before any return or display.
    ampulheta.liberar();
    // No Geracao, no document.
    if (!g)
        return;
    // Prestacoes uses the services design, VendasPrestacoes the combined one, and Vendas and
    // OutrasSaidas the outgoing design.
    const ReportDesign desenho = m_tipo == TipoRelatorioVendas::Prestacoes         ? desenhoServicos()
                                 : m_tipo == TipoRelatorioVendas::VendasPrestacoes ? desenhoVendasServicos()
                                                                                   : desenhoSaidas();
    std::unique_ptr<ReportDocument> documento =
        novoDocumento(desenho, *g, this, kSecaoCabecalhoVendas, kSecaoRodapeVendas);
    documento->setCaption(kSecaoCabecalhoVendas, QStringLiteral("lblFormula"), g->filtro);
    if (desenho.name == QStringLiteral("rptSaida")) {
        documento->setCaption(kSecaoCabecalhoVendas, QStringLiteral("lblTitulo"),
                              nomeUnidadeAtual() + QStringLiteral(" - ") + windowTitle());
        documento->setCaption(kSecaoCabecalhoVendas, QStringLiteral("lblVendedor"),
                              textoVendedor(txtVendedor->text(), textoEscolhido(cmbVendedor)));
        // With no cost centre selected, the caption gets an empty code.
        documento->setCaption(kSecaoCabecalhoVendas, QStringLiteral("lblCentroCusto"),
                              textoCentroCusto(cmbCusto->currentIndex() >= 0 ? cmbCusto->currentText() : QString()));
        documento->setCaption(kSecaoCabecalhoVendas, QStringLiteral("lblFiltro2"),
                              textoLocalidade(textoEscolhido(localidade->cmbUF), textoEscolhido(localidade->cmbCidade),
                                              textoEscolhido(localidade->cmbBairro)));
    } else {
        documento->setCaption(kSecaoCabecalhoVendas, QStringLiteral("lblTitulo"), windowTitle());
    }
    // The row count from generation goes with the document.
    mostrar(*documento, g->quantidade);
}

} // namespace tarvelune::relatorios
