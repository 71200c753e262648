/*
 * Lists a period's service transactions for one RPS kind, or the receipts already issued, and
 * either numbers the checked transactions as receipts or prints the checked receipts. The
 * constructor passes the base window its title, mode options, kind options and column builder,
 * then lays out its own buttons. showEvent makes the first selection once. optTipoSelecao_Click is
 * the hub: it resets the period, enables kinds and buttons for the mode, proposes the next number
 * and rebuilds the list with montarLista. Generating and printing both validate with mfConsistir
 * and need at least one checked row.
 */
#include "rps/janelas/frmGRPS.h"

#include "common/access/AccessControl.h"
#include "common/checks/FieldChecks.h"
#include "common/lookups/UnitList.h"
#include "common/messages/MostrarResultado.h"
#include "common/messages/StatusMessage.h"
#include "common/messages/UserMessages.h"
#include "common/session/Session.h"
#include "common/sql/Statements.h"
#include "common/ui/Botao.h"
#include "common/ui/BusyPointer.h"
#include "common/ui/FecharJanela.h"
#include "common/ui/Formulario.h"
#include "common/ui/MaskedFields.h"
#include "common/ui/NomesJanelas.h"
#include "common/ui/WindowPlacement.h"
#include "common/ui/WindowRegistry.h"
#include "platform/printing/report/ReportDocument.h"
#include "rps/emissao/EmissaoRPS.h"
#include "rps/emissao/RelatorioRPS.h"
#include "rps/janelas/DocumentoRPS.h"
#include "rps/janelas/ListaTransacoesRPS.h"
#include "rps/janelas/NomesJanelasRPS.h"
#include "rps/numeros/NumeroNota.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tarvelune::rps {

namespace {

// Index i here and in optTipoRPS name the same kind, and btnGerarRPS_Click maps a kind back with
// int(kind) - 1, so this order must follow the TipoRPS values 1 to 3.
constexpr TipoRPS kTipos[3] = {TipoRPS::Servicos, TipoRPS::Mista, TipoRPS::Cupom};

// The receipt number column comes first, shown with the given number format, followed by the
// transaction columns; the base window calls this to build the list's columns.
QList<ColunaRPS> colunasRecibo(const QString* formatacao)
{
    return QList<ColunaRPS>{colunaNumeroRPS(QStringLiteral("Número"), formatacao)} + colunasDaTransacao(5800);
}

// Guidance when nothing is checked.
bool algumaMarcada(const QList<qint64>& marcadas)
{
    // The guidance shown depends on the session's experience level; callers stop when this returns
    // false.
    if (marcadas.isEmpty())
        exibirOrientacao(QStringLiteral("Nenhuma transação foi marcada na lista."), sessao().nivelExperiencia);
    return !marcadas.isEmpty();
}

} // namespace

// Two mode options (index 0 "Não Emitidos", 1 "Emitidos") and three kind options built from
// kTipos; the base window creates these widgets and the shared list, period and number fields.
frmGRPS::frmGRPS(QWidget* parent)
    : JanelaRPS({janelas::frmGRPS,
                 QStringLiteral("Emissão de RPS - São Paulo"),
                 {QStringLiteral("Não Emitidos"), QStringLiteral("Emitidos")},
                 QStringLiteral("optTipoRPS"),
                 {opcaoTipoRPS(kTipos[0]), opcaoTipoRPS(kTipos[1]), opcaoTipoRPS(kTipos[2])},
                 QStringLiteral("Próximo RPS a ser Emitido"),
                 12,
                 colunasRecibo},
                parent)
{
    // The base owns the widgets in m_selecao and m_tipos; these members are only named aliases for
    // them.
    optNaoEmitidos = m_selecao[0];
    optEmitidos = m_selecao[1];
    for (int i = 0; i < 3; ++i) {
        optTipoRPS[i] = m_tipos[i];
        // The proposed number depends on the kind, so it is refreshed before the list is rebuilt
        // for the new kind.
        connect(optTipoRPS[i], &QRadioButton::clicked, this, [this] {
            proporNumero();
            montarLista();
        });
    }
    btnGerarRPS = novoBotao(QStringLiteral("btnGerarRPS"), QStringLiteral("<<< Gerar RPS >>>"), this);
    btnImprimir = novoBotao(QStringLiteral("btnImprimir"), QStringLiteral("&Imprimir"), this);
    btnImpressora = novoBotao(QStringLiteral("btnImpressora"), QStringLiteral("&Configurar"), this);

    auto* dados = new QHBoxLayout;
    dados->addWidget(lblMunicipio, 1);
    dados->addWidget(lblNota);
    dados->addWidget(panNota);
    auto* meio = new QHBoxLayout;
    meio->addWidget(chkTodas);
    meio->addWidget(prgProgresso, 1);
    meio->addStretch();
    meio->addWidget(btnGerarRPS);
    auto* botoes = linhaDeBotoes({btnImprimir, btnImpressora, btnSair});
    auto* corpo = new QVBoxLayout(this);
    corpo->addLayout(linhaTopo());
    corpo->addLayout(dados);
    corpo->addWidget(lstItens, 1);
    corpo->addLayout(meio);
    corpo->addLayout(botoes);
    resize(760, 520);

    // A failed read counts the same as "not unified", and the enabled kinds then come from the
    // company type alone.
    const Lido<bool> unificada = lerNotaFiscalUnificada(bancoAtual());
    m_tiposHabilitados = tiposHabilitados(sessao().tipoEmpresa, unificada && *unificada);

    connect(optNaoEmitidos, &QRadioButton::clicked, this, &frmGRPS::optTipoSelecao_Click);
    connect(optEmitidos, &QRadioButton::clicked, this, &frmGRPS::optTipoSelecao_Click);
    connect(btnGerarRPS, &QPushButton::clicked, this, &frmGRPS::btnGerarRPS_Click);
    connect(btnImprimir, &QPushButton::clicked, this, &frmGRPS::btnImprimir_Click);
    // The printer choice opens modal, so printing waits until it closes; showEvent's one-time
    // guard keeps the list when this window is shown again.
    connect(btnImpressora, &QPushButton::clicked, this, [] {
        AberturaJanela abertura;
        abertura.modal = true;
        WindowRegistry::instance().open(janelas::frmSelImpr, abertura);
    });
    gfCentralizarTela(this);
}

void frmGRPS::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The first kind offered, then the receipts already issued (once, so
    // that coming back from the printer choice keeps what was checked).
    if (m_mostrada)
        return;
    m_mostrada = true;
    // Checks only the first enabled kind, before the switch to Emitidos and the full refresh in
    // optTipoSelecao_Click.
    for (int i = 0; i < 3; ++i)
        optTipoRPS[i]->setChecked(m_tiposHabilitados.primeiro() == kTipos[i]);
    optEmitidos->setChecked(true);
    optTipoSelecao_Click();
}

bool frmGRPS::emitidos() const
{
    return optEmitidos->isChecked();
}

// Returns the first checked kind option; none when no option is checked.
std::optional<TipoRPS> frmGRPS::tipo() const
{
    for (int i = 0; i < 3; ++i)
        if (optTipoRPS[i]->isChecked())
            return kTipos[i];
    return std::nullopt;
}

void frmGRPS::optTipoSelecao_Click()
{
    // The period is reset to the 30 days ending on the session's working date, e.g. 31 March gives
    // 1 March to 31 March, and any earlier ticks are cleared.
    const QDate hoje = sessao().dataJornada;
    txtDataInicial->definirData(hoje.addDays(-30));
    txtDataFinal->definirData(hoje);
    chkTodas->setChecked(false);
    const bool emitido = emitidos();
    fraPeriodo->setTitle(emitido ? QStringLiteral("Data da Emissão") : QStringLiteral("Período das Transações"));
    const std::optional<TipoRPS> anterior = tipo();
    const std::optional<TipoRPS> escolhido =
        emitido ? std::nullopt : anterior && m_tiposHabilitados.habilitado(*anterior) ? anterior : m_tiposHabilitados.primeiro();
    for (int i = 0; i < 3; ++i)
        definirOpcao(optTipoRPS[i], !emitido && m_tiposHabilitados.habilitado(kTipos[i]), escolhido == kTipos[i]);
    // Read after definirOpcao, so tipo() already reflects the new choice; generation needs the
    // "Não Emitidos" mode and a kind.
    btnGerarRPS->setEnabled(!emitido && tipo().has_value());
    btnImprimir->setEnabled(emitido);
    panNota->setEnabled(!emitido);
    // Must follow the kind update, because proporNumero reads tipo() and emitidos().
    proporNumero();
    montarLista();
}

void frmGRPS::proporNumero()
{
    const std::optional<TipoRPS> t = tipo();
    // Emitidos mode or no kind leaves the number field empty.
    if (emitidos() || !t) {
        panNota->clear();
        return;
    }
    const Lido<qint64> proximo = proximoNumeroRPS(bancoAtual(), unidadeOperacionalAtual(), *t);
    // On a failed read the message is shown and the field keeps its previous text.
    if (!proximo) {
        mostrarResultado(proximo.resultado());
        return;
    }
    panNota->setText(formatarNumeroNota(*proximo, formatacao()));
}

bool frmGRPS::mfConsistir()
{
    // Emitidos mode skips every check, including the dates; preencherLista still requires both
    // dates.
    if (emitidos())
        return true;
    const NivelExperiencia nivel = sessao().nivelExperiencia;
    // The && chain stops at the first failing check, so only one message is shown at a time.
    return gfDataInformada(txtDataInicial, lblDataInicial, nivel) && gfDataInformada(txtDataFinal, lblDataFinal, nivel)
        && gfPeriodoValido(txtDataInicial, txtDataFinal, lblDataInicial, lblDataFinal, nivel)
        && gfCampoInformado(panNota, lblNota, nivel) && gfCampoNumerico(panNota, lblNota, nivel);
}

void frmGRPS::preencherLista()
{
    // Cleared first, so every early return leaves an empty list.
    lstItens->clear();
    const std::optional<QDate> inicial = txtDataInicial->data();
    const std::optional<QDate> final = txtDataFinal->data();
    if (!mfConsistir() || !inicial || !final || (!emitidos() && !tipo()))
        return;
    Ampulheta ampulheta;
    const Lido<QList<EntradaRPS>> entradas = listarTransacoesRPS(
        bancoAtual(), unidadeOperacionalAtual(), emitidos(), tipo().value_or(TipoRPS::Servicos), *inicial, *final);
    if (!entradas) {
        mostrarResultado(entradas.resultado());
        return;
    }
    // The progress bar is passed in to follow the filling, and the "all" box is reset to match the
    // new rows.
    lstItens->preencher(*entradas, prgProgresso);
    chkTodas->setChecked(false);
}

void frmGRPS::btnGerarRPS_Click()
{
    const std::optional<TipoRPS> t = tipo();
    if (!t || !mfConsistir())
        return;
    const QList<qint64> marcadas = lstItens->marcadas();
    if (!algumaMarcada(marcadas))
        return;
    if (!confirmar(QStringLiteral("Confirma a Geração do(s) RPS(s) do(s) Serviço(s) selecionado(s)?")))
        return;
    GeracaoRPS feita;
    {
        Ampulheta ampulheta;
        // The hourglass ends with this block, before any message; an unreadable number passes 0,
        // though mfConsistir has already required a numeric one.
        feita = gerarRPS(contextoDaSessao(permissaoDe(this)), *t, lerNumeroNota(panNota->text()).value_or(0), marcadas);
    }
    // When the failure names the panNota field, that field and its label go to the message display
    // and a fresh number is proposed; other failures name no widget.
    if (!mostrarGravacao(feita.resultado, feita.resultado.campo == QLatin1String("panNota") ? panNota : nullptr,
                         feita.resultado.campo == QLatin1String("panNota") ? lblNota : nullptr)) {
        if (feita.resultado.campo == QLatin1String("panNota"))
            proporNumero();
        return;
    }
    // Switching to Emitidos shows the new receipts, but optTipoSelecao_Click also unchecks the
    // kinds and clears the number, so both are set again below.
    optEmitidos->setChecked(true);
    optTipoSelecao_Click();
    // The number after the last one given, for the next generation of the kind.
    optTipoRPS[int(*t) - 1]->setChecked(true);
    // feita.proximo comes from gerarRPS, so the field shows the number after the last one given.
    panNota->setText(formatarNumeroNota(feita.proximo, formatacao()));
    gfExibirMensagemStatus(QStringLiteral("Gravação efetuada com êxito."));
}

void frmGRPS::btnImprimir_Click()
{
    // Printing runs in Emitidos mode, where mfConsistir returns true at once.
    if (!mfConsistir())
        return;
    const QList<qint64> marcadas = lstItens->marcadas();
    if (!algumaMarcada(marcadas))
        return;
    if (!confirmar(QStringLiteral("Confirma a Impressão dos RPS(s) selecionado(s)?")))
        return;
    Ampulheta ampulheta;
    // Company data is read before the report is built; a failure stops printing and shows the
    // read's result.
    const Lido<EmpresaRPS> empresa = lerEmpresaRPS(bancoAtual(), unidadeOperacionalAtual());
    if (!empresa) {
        mostrarResultado(empresa.resultado());
        return;
    }
    const ImpressaoRPS impressao = montarRelatorioRPS(contextoDaSessao(permissaoDe(this)), marcadas);
    if (!mostrarResultado(impressao.resultado))
        return;
    ReportDocument documento(desenhoRPS());
    documento.setDataSource(impressao.linhas);
    const QList<QPair<const char*, QString>> legendas = {
        {"lblRazao", empresa->razao},       {"lblCnpj", empresa->cnpj},         {"lblEmail", empresa->email},
        {"lblSite", empresa->site},         {"lblFantasia", empresa->fantasia}, {"lblIe", empresa->inscricaoMunicipal},
        {"lblEndereco", empresa->endereco}, {"lblBairro", empresa->bairro},     {"lblFones", empresa->fones}};
    // Each company field fills the caption of the named control in report section 2.
    for (const auto& [controle, legenda] : legendas)
        documento.setCaption(2, QString::fromLatin1(controle), legenda);
    // An empty path gives an empty image, so no file is opened for it.
    documento.setPicture(2, QStringLiteral("imgLogotipo"),
                         empresa->caminhoLogotipo.isEmpty() ? QImage() : QImage(empresa->caminhoLogotipo));
    documento.setTag(windowTitle());
    documento.show();
}

} // namespace tarvelune::rps
