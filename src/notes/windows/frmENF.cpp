/*
 * Issues the notes of the chosen fiscal model and note type for the candidate transactions listed
 * for this workstation, and proposes the next note number. m_candidatos is kept parallel to the
 * list, so row i always describes candidate i, and the selection maps back to transactions through
 * that index. When the model is electronic, Imprimir hands the selected transactions to the
 * electronic issuing call. Otherwise the date, time and number are checked, a batch is prepared,
 * optionally previewed, then printed and recorded only after the user confirms the print came out
 * right. After each issue or print attempt the list is rebuilt and a next number proposed again.
 */
#include "notes/windows/frmENF.h"

#include "notes/windows/EmissaoEletronica.h"

#include "common/access/AccessControl.h"
#include "common/checks/FieldChecks.h"
#include "common/lookups/UnitList.h"
#include "common/messages/MostrarResultado.h"
#include "common/messages/StatusMessage.h"
#include "common/messages/UserMessages.h"
#include "common/session/Session.h"
#include "common/sql/NullValues.h"
#include "common/sql/Statements.h"
#include "common/ui/AvisoGravacoes.h"
#include "common/ui/Botao.h"
#include "common/ui/BusyPointer.h"
#include "common/ui/FecharJanela.h"
#include "common/ui/FieldServices.h"
#include "common/ui/Formulario.h"
#include "common/ui/MaskedFields.h"
#include "common/ui/NomesJanelas.h"
#include "common/ui/WindowPlacement.h"
#include "common/ui/WindowRegistry.h"
#include "notes/emissao/ImpressaoNota.h"
#include "notes/layout/DetalhesNota.h"
#include "notes/layout/PapelNota.h"
#include "notes/layout/TiposNota.h"
#include "notes/numeracao/NumeracaoNota.h"
#include "notes/windows/frmPreviaNota.h"
#include "platform/printing/Printer.h"
#include "platform/db/Database.h"
#include "platform/system/Workstation.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace tarvelune::notas {

namespace {

// The field's caption, in quotes, as the date and time error messages name it.
constexpr const char* kCampoSaida = "\"Data e Hora de Saída/Entrada\"";

} // namespace

frmENF::frmENF(QWidget* parent) : QWidget(parent)
{
    setObjectName(janelas::frmENF);
    setWindowTitle(QStringLiteral("Emissão de Notas Fiscais"));

    lblModeloNF = novoRotulo(QStringLiteral("lblModeloNF"), QStringLiteral("Modelo Nota Fiscal"), this);
    cmbModeloNF = new QComboBox(this);
    cmbModeloNF->setObjectName(QStringLiteral("cmbModeloNF"));
    lblModeloNF->setBuddy(cmbModeloNF);
    lblTipoNF = novoRotulo(QStringLiteral("lblTipoNF"), QStringLiteral("Tipo de Nota Fiscal"), this);
    cmbTipoNF = new QComboBox(this);
    cmbTipoNF->setObjectName(QStringLiteral("cmbTipoNF"));
    lblTipoNF->setBuddy(cmbTipoNF);

    // A fixed-pitch font lines the candidate text up in columns under the header, and the list is
    // made 40 pixels wider than that header.
    const QFont fixa = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    lblTransacao = new QLabel(cabecalhoCandidatos(), this);
    lblTransacao->setObjectName(QStringLiteral("lblTransacao"));
    lblTransacao->setFont(fixa);
    lstTransacao = new QListWidget(this);
    lstTransacao->setObjectName(QStringLiteral("lstTransacao"));
    // MultiSelection lets a click toggle a row without modifier keys, so several transactions can
    // be issued in one run.
    lstTransacao->setSelectionMode(QAbstractItemView::MultiSelection);
    lstTransacao->setFont(fixa);
    lstTransacao->setMinimumWidth(QFontMetrics(fixa).horizontalAdvance(cabecalhoCandidatos()) + 40);
    chkTodas = novaCaixa(QStringLiteral("chkTodas"), QStringLiteral("Marcar / Desmarcar todas as Transações"), this);

    lblNota = novoRotulo(QStringLiteral("lblNota"), QStringLiteral("Próxima Nota Fiscal a ser Emitida"), this);
    panNota = novoCampo(QStringLiteral("panNota"), this, {.numero = true, .larguraMaxima = 120});
    lblNota->setBuddy(panNota);
    lblSaida = novoRotulo(QStringLiteral("lblSaida"), QStringLiteral("Data e Hora de Saída/Entrada"), this);
    txtDataSaida = new CampoData(this);
    txtDataSaida->setObjectName(QStringLiteral("txtDataSaida"));
    txtHoraSaida = new CampoHora(this);
    txtHoraSaida->setObjectName(QStringLiteral("txtHoraSaida"));
    lblSaida->setBuddy(txtDataSaida);
    chkVisualizar = novaCaixa(QStringLiteral("chkVisualizar"), QStringLiteral("&Visualizar sobre o formulário antes de imprimir"), this);
    chkVisualizar->setChecked(true);

    btnImprimir = novoBotao(QStringLiteral("btnImprimir"), QStringLiteral("&Imprimir"), this);
    btnTestar = novoBotao(QStringLiteral("btnTestar"), QStringLiteral("&Testar"), this);
    btnImpressora = novoBotao(QStringLiteral("btnImpressora"), QStringLiteral("&Configurar"), this);
    btnSair = novoBotao(QStringLiteral("btnSair"), QStringLiteral("&Sair"), this);

    auto* topo = new QGridLayout;
    topo->addWidget(lblModeloNF, 0, 0);
    topo->addWidget(cmbModeloNF, 0, 1);
    topo->addWidget(lblTipoNF, 1, 0);
    topo->addWidget(cmbTipoNF, 1, 1);
    topo->setColumnStretch(1, 1);
    auto* rodape = new QGridLayout;
    rodape->addWidget(lblNota, 0, 0);
    rodape->addWidget(panNota, 0, 1);
    rodape->addWidget(lblSaida, 1, 0);
    auto* saida = new QHBoxLayout;
    saida->addWidget(txtDataSaida);
    saida->addWidget(txtHoraSaida);
    saida->addStretch(1);
    rodape->addLayout(saida, 1, 1);
    rodape->setColumnStretch(2, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(chkVisualizar);
    botoes->addStretch(1);
    for (QPushButton* b : {btnImprimir, btnTestar, btnImpressora, btnSair})
        botoes->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addWidget(lblTransacao);
    layout->addWidget(lstTransacao, 1);
    layout->addWidget(chkTodas);
    layout->addLayout(rodape);
    layout->addLayout(botoes);

    // Enter in the number, date or time field triggers Imprimir.
    for (QWidget* campo : std::initializer_list<QWidget*>{panNota, txtDataSaida, txtHoraSaida})
        enterAcionaBotao(campo, btnImprimir);
    selecionarTextoAoFocar(panNota);
    // Both combos rebuild the list through the same slot; activated fires only on a user choice,
    // so the constructor calls the slot itself once the combos are filled.
    connect(cmbModeloNF, &QComboBox::activated, this, &frmENF::cmbTipoNF_Click);
    connect(cmbTipoNF, &QComboBox::activated, this, &frmENF::cmbTipoNF_Click);
    connect(lstTransacao, &QListWidget::itemClicked, this, &frmENF::lstTransacao_Click);
    connect(chkTodas, &QCheckBox::clicked, this, &frmENF::chkTodas_Click);
    connect(btnImprimir, &QPushButton::clicked, this, &frmENF::btnImprimir_Click);
    connect(btnTestar, &QPushButton::clicked, this, &frmENF::btnTestar_Click);
    connect(btnImpressora, &QPushButton::clicked, this, &frmENF::btnImpressora_Click);
    connect(btnSair, &QPushButton::clicked, this, [this] { fecharJanela(this); });
    auto* atalhoSair = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(atalhoSair, &QShortcut::activated, this, [this] { fecharJanela(this); });

    // Models are listed by id and the first is selected by default.
    Rows modelos = bancoAtual().query(SqlStatement("SELECT ModeloNFID, Descricao FROM ModeloNF ORDER BY ModeloNFID"));
    while (modelos.next())
        cmbModeloNF->addItem(gfNuloTexto(modelos.value("Descricao")), gfNuloInteiro(modelos.value("ModeloNFID")));
    cmbModeloNF->setCurrentIndex(cmbModeloNF->count() > 0 ? 0 : -1);
    // The offered note types depend on whether the company uses the unified note and on the
    // session's company type.
    for (const TipoNotaOferecido& tipo : tiposNotaOferecidos(empresaUsaNotaUnificada(bancoAtual()), sessao().tipoEmpresa))
        cmbTipoNF->addItem(tipo.texto, tipo.id);
    cmbTipoNF->setCurrentIndex(cmbTipoNF->count() > 0 ? 0 : -1);
    cmbTipoNF_Click();
}

void frmENF::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_posicionada) {
        m_posicionada = true;
        gfCentralizarTela(this);
    }
}

// toInt on an invalid variant gives 0, so with no type selected this is 0.
int frmENF::tipoNotaSelecionado() const
{
    return cmbTipoNF->currentData().toInt();
}

// Clears and refills the list and m_candidatos together to keep rows and candidates aligned; a
// failed read shows its result and leaves both empty, which disables Imprimir and Testar.
void frmENF::msMontarListaTransacao()
{
    lstTransacao->clear();
    m_candidatos.clear();
    const Lido<QList<CandidatoNota>> lidos =
        montarCandidatos(contextoDaSessao(permissaoDe(this)), workstationId(),
                         cmbModeloNF->currentData().toLongLong(), tipoNotaSelecionado());
    if (!lidos)
        mostrarResultado(lidos.resultado());
    else
        m_candidatos = *lidos;
    for (const CandidatoNota& c : m_candidatos)
        lstTransacao->addItem(c.texto());
    const bool tem = !m_candidatos.isEmpty();
    btnImprimir->setEnabled(tem);
    btnTestar->setEnabled(tem);
}

// Returns the unit's next number for the transaction type, already formatted; on a failed read it
// shows the result and returns an empty string.
QString frmENF::mfConsultarProximaNota(int tipoTransacao)
{
    const Lido<QString> proximo = proximoNumeroNotaFormatado(bancoAtual(), unidadeOperacionalAtual(), tipoTransacao);
    if (!proximo) {
        mostrarResultado(proximo.resultado());
        return {};
    }
    return *proximo;
}

// Uses the current row's type when that row is valid, otherwise the first candidate's, and 0 when
// the list is empty.
int frmENF::tipoDaAtual() const
{
    const int linha = lstTransacao->currentRow();
    if (linha >= 0 && linha < m_candidatos.size())
        return m_candidatos[linha].tipoTransacao;
    return m_candidatos.isEmpty() ? 0 : m_candidatos.first().tipoTransacao;
}

void frmENF::cmbTipoNF_Click()
{
    msMontarListaTransacao();
    // The first proposal uses the first candidate's type, whatever is selected.
    panNota->setText(m_candidatos.isEmpty() ? QString() : mfConsultarProximaNota(m_candidatos.first().tipoTransacao));
    // A services note carries no exit date or time, so both fields are cleared and disabled.
    const bool servicos = tipoNotaSelecionado() == kNotaServicos;
    if (servicos) {
        txtDataSaida->clear();
        txtHoraSaida->clear();
    }
    txtDataSaida->setEnabled(!servicos);
    txtHoraSaida->setEnabled(!servicos);
}

// The clicked row becomes current, so the proposal follows that row's transaction type.
void frmENF::lstTransacao_Click()
{
    if (!m_candidatos.isEmpty())
        panNota->setText(mfConsultarProximaNota(tipoDaAtual()));
}

// After selecting or clearing everything, the current row moves to the first one without changing
// the selection, so tipoDaAtual then follows the first candidate.
void frmENF::chkTodas_Click()
{
    if (chkTodas->isChecked())
        lstTransacao->selectAll();
    else
        lstTransacao->clearSelection();
    if (lstTransacao->count() > 0)
        lstTransacao->setCurrentRow(0, QItemSelectionModel::NoUpdate);
}

// Selected rows become transaction and type pairs; the bound on both sizes keeps a row without a
// candidate from being read.
QList<EscolhaNota> frmENF::escolhidas() const
{
    QList<EscolhaNota> r;
    for (int i = 0; i < lstTransacao->count() && i < m_candidatos.size(); ++i)
        if (lstTransacao->item(i)->isSelected())
            r << EscolhaNota{m_candidatos[i].transacao, m_candidatos[i].tipoTransacao};
    return r;
}

// A filled date must parse and not fall before the session's working date, a filled time must
// parse, and the number must be filled in, numeric and at least the next number for the current
// row's type. For example, with 125 next, 120 is refused, quoting 125 in the unit's format; 130 is
// accepted and rewritten in that format.
bool frmENF::verificar()
{
    const NivelExperiencia nivel = sessao().nivelExperiencia;
    if (!txtDataSaida->vazio()) {
        const std::optional<QDate> data = txtDataSaida->data();
        if (!data)
            return mostrarResultado(Resultado::recusado(QString(), QStringLiteral("O campo %1 está inválido.")
                                                                       .arg(QString::fromUtf8(kCampoSaida))),
                                    txtDataSaida, lblSaida);
        if (*data < sessao().dataJornada)
            return mostrarResultado(
                Resultado::recusado(QString(), QStringLiteral("A campo %1 deve ser maior ou igual a Data Atual do Sistema.")
                                                   .arg(QString::fromUtf8(kCampoSaida))),
                txtDataSaida, lblSaida);
    }
    if (!txtHoraSaida->vazio() && !txtHoraSaida->hora())
        return mostrarResultado(
            Resultado::recusado(QString(), QStringLiteral("O campo %1 está inválido.").arg(QString::fromUtf8(kCampoSaida))),
            txtHoraSaida, lblSaida);
    if (!gfCampoInformado(panNota, lblNota, nivel) || !gfCampoNumerico(panNota, lblNota, nivel))
        return false;
    const std::optional<qint64> digitado = valorNumeroNota(panNota->text());
    const Lido<qint64> proximo = proximoNumeroNota(bancoAtual(), unidadeOperacionalAtual(), tipoDaAtual());
    // If the next number cannot be read, its result is shown and the check fails.
    if (!proximo)
        return mostrarResultado(proximo.resultado());
    const Lido<QString> formatacao = formatacaoNumeroNota(bancoAtual(), unidadeOperacionalAtual());
    if (!digitado || *digitado < *proximo)
        return mostrarResultado(
            Resultado::recusado(QStringLiteral("panNota"),
                                QStringLiteral("O número da Nota Fiscal deve ser maior ou igual a ")
                                    + formatarNumeroNota(*proximo, formatacao.valor())),
            panNota, lblNota);
    panNota->setText(formatarNumeroNota(*digitado, formatacao.valor()));
    return true;
}

// The electronic path skips verificar, so the number, date and time fields play no part there.
void frmENF::btnImprimir_Click()
{
    if (modeloEletronico()) {
        msEmitirNFe();
        return;
    }
    if (!verificar() || !confirmar(QStringLiteral("Confirma a impressão das Notas Fiscais ?")))
        return;
    msImprimirNota(false);
}

// True only when an electronic issuing call is available and the details for this unit and type
// mark the note as NFe.
bool frmENF::modeloEletronico() const
{
    return emissaoEletronica()
        && lerDetalhesNota(bancoAtual(), unidadeOperacionalAtual(), tipoNotaSelecionado()).notaFiscalEletronica;
}

// An empty selection is refused with the message pointing at the list.
bool frmENF::exigirEscolha(const QList<EscolhaNota>& escolhas)
{
    if (!escolhas.isEmpty())
        return true;
    mostrarResultado(Resultado::recusado(QStringLiteral("lstTransacao"),
                                         QStringLiteral("Escolha ao menos uma transação na lista.")),
                     lstTransacao, lblTransacao);
    return false;
}

void frmENF::msEmitirNFe()
{
    const QList<EscolhaNota> escolhas = escolhidas();
    if (!exigirEscolha(escolhas))
        return;
    if (!confirmar(QStringLiteral("Confirma a emissão das Notas Fiscais Eletrônicas (NF-e) ?")))
        return;
    QList<qint64> transacoes;
    for (const EscolhaNota& escolha : escolhas)
        transacoes.append(escolha.transacao);
    // The type is read before the list is rebuilt, since rebuilding clears the current row, and it
    // is then used to propose the next number.
    const int tipo = tipoDaAtual();
    emissaoEletronica()(contextoDaSessao(permissaoDe(this)), transacoes, this);
    msMontarListaTransacao();
    panNota->setText(m_candidatos.isEmpty() ? QString() : mfConsultarProximaNota(tipo));
}

// Test prints pass the same checks, but msImprimirNota(true) never asks to record them.
void frmENF::btnTestar_Click()
{
    if (!verificar() || !confirmar(QStringLiteral("Confirma a impressão de Testes das Notas Fiscais ?")))
        return;
    msImprimirNota(true);
}

// Printer setup opens modally through the window registry.
void frmENF::btnImpressora_Click()
{
    AberturaJanela abertura;
    abertura.modal = true;
    WindowRegistry::instance().open(janelas::frmSelImpr, abertura);
}

// Prepares, optionally previews, prints and, for a real run, records the selected notes, stopping
// at the first step that fails.
void frmENF::msImprimirNota(bool teste)
{
    const QList<EscolhaNota> escolhas = escolhidas();
    if (!exigirEscolha(escolhas))
        return;
    SaidaNotas saida;
    // Empty date or time fields leave the matching part of the exit data unset.
    if (!txtDataSaida->vazio())
        saida.data = txtDataSaida->data();
    if (!txtHoraSaida->vazio())
        saida.hora = txtHoraSaida->hora();
    const ContextoOperacao contexto = contextoDaSessao(permissaoDe(this));
    Ampulheta ampulheta;
    const Lido<LoteNotas> lote =
        prepararNotas(contexto, workstationId(), escolhas, valorNumeroNota(panNota->text()).value_or(0), saida);
    ampulheta.liberar();
    if (!lote) {
        mostrarResultado(lote.resultado());
        return;
    }
    const PapelNota papel = lerPapelNota(bancoAtual(), unidadeOperacionalAtual());
    const QString titulo = teste ? QStringLiteral("Teste de Notas Fiscais") : QStringLiteral("Notas Fiscais");
    // Rejecting the preview stops before anything is printed.
    if (chkVisualizar->isChecked()) {
        frmPreviaNota previa(lote->folhas, papel, titulo, QString(), this);
        if (previa.exec() != QDialog::Accepted)
            return; // nothing printed, nothing recorded
    }
    Ampulheta impressao;
    printer().setDocumentName(nomeDasFolhas(titulo, lote->folhas));
    const bool impresso = imprimirFolhas(printer(), lote->folhas, papel);
    impressao.liberar();
    if (!impresso) {
        // A run the printer did not take records nothing.
        dialogs().message(QStringLiteral("Erro ao imprimir as Notas Fiscais - ") + printer().lastError(),
                          tituloUsuario(), DialogIcon::Error);
        return;
    }
    // Captured before the list is rebuilt, for the same reason as in msEmitirNFe.
    const int tipo = tipoDaAtual();
    Resultado feito = Resultado::sucesso();
    // Recording happens only on a real run whose print the user confirms; answering no leaves
    // feito as success, so nothing is recorded and no error is shown.
    if (!teste && confirmar(QStringLiteral("Todas as Notas Fiscais foram impressas corretamente ?"))) {
        Ampulheta gravacao;
        feito = registrarNotas(contexto, lote->notas, saida);
        gravacao.liberar();
        if (feito.ok()) {
            gfExibirMensagemStatus(QStringLiteral("Gravação efetuada com êxito."));
            QList<qint64> transacoes;
            for (const NotaImpressa& n : lote->notas)
                transacoes << n.transacao;
            // Announces the recorded transactions once the write succeeds.
            AvisoGravacoes::instancia().avisarTransacoes(transacoes);
        }
    }
    // Whatever the answer, the list is built again; after a clash with
    // another workstation the next free number is proposed for a new print.
    msMontarListaTransacao();
    panNota->setText(m_candidatos.isEmpty() ? QString() : mfConsultarProximaNota(tipo));
    // A failed recording is reported last, after the number field already holds the fresh
    // proposal.
    if (!feito.ok())
        mostrarResultado(feito, panNota, lblNota);
}

} // namespace tarvelune::notas
