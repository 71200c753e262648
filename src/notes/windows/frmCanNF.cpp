/*
 * Cancels a fiscal note. The user picks a note type, then loads a note by typing its number or by
 * choosing its transaction in the sales search. Loading fills `m_nota`, the read-only panels and
 * the tag of `txtNota`, which holds the transaction id that `btnGravar_Click` later cancels.
 * Saving checks the fields and asks for two confirmations. It then reads the note as printed,
 * calls `cancelarNota`, announces the changed transaction, and can preview and print a copy marked
 * "CANCELADA". `limpar` brings the form back to its empty state, with `m_nota` empty, tags at 0,
 * Gravar enabled and Visualizar disabled.
 */
#include "notes/windows/frmCanNF.h"
#include "common/format/Documents.h"

#include "common/access/AccessControl.h"
#include "common/checks/FieldChecks.h"
#include "common/lookups/GeneralLists.h"
#include "common/lookups/UnitList.h"
#include "common/messages/MostrarResultado.h"
#include "common/messages/StatusMessage.h"
#include "common/messages/UserMessages.h"
#include "common/session/Session.h"
#include "common/sql/Statements.h"
#include "common/ui/AvisoGravacoes.h"
#include "common/ui/Botao.h"
#include "common/ui/BusyPointer.h"
#include "common/ui/FecharJanela.h"
#include "common/ui/FieldServices.h"
#include "common/ui/FieldValues.h"
#include "common/ui/Formulario.h"
#include "common/ui/NomesJanelas.h"
#include "common/ui/WindowPlacement.h"
#include "common/ui/WindowRegistry.h"
#include "notes/emissao/ConteudoNota.h"
#include "notes/emissao/ImpressaoNota.h"
#include "notes/emissao/PreparacaoNotas.h"
#include "notes/emissao/CandidatosNota.h"
#include "notes/layout/PapelNota.h"
#include "notes/layout/TiposNota.h"
#include "notes/numeracao/NumeracaoNota.h"
#include "notes/windows/frmPreviaNota.h"
#include "platform/printing/Printer.h"
#include "platform/system/Workstation.h"
#include "platform/ui/Dialogs.h"
#include "registers/pattern/ListaPesquisa.h"
#include "transactions/sales/frmCoVen.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace tarvelune::notas {

namespace {

// Builds the sunken, read-only panel used for each loaded value. With `valor` set, the panel is
// wider (110 instead of 60) and right-aligned, for money amounts.
QLabel* painel(const char* nome, QWidget* pai, bool valor = false)
{
    auto* p = new QLabel(pai);
    p->setObjectName(QString::fromLatin1(nome));
    p->setFrameShape(QFrame::Panel);
    p->setFrameShadow(QFrame::Sunken);
    p->setMinimumWidth(valor ? 110 : 60);
    if (valor)
        p->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return p;
}

// Builds a tool button with an icon from the parent's style, so `pai` must not be null.
QToolButton* botaoFerramenta(const char* nome, const QString& dica, QStyle::StandardPixmap icone, QWidget* pai)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setToolTip(dica);
    b->setIcon(pai->style()->standardIcon(icone));
    return b;
}

} // namespace

// Builds and lays out the widgets, connects them, fills the note types and ends with `limpar`, so
// a new window starts in the same state as a cleared one.
frmCanNF::frmCanNF(QWidget* parent) : QWidget(parent)
{
    setObjectName(janelas::frmCanNF);
    setWindowTitle(QStringLiteral("Cancelamento de Nota Fiscal"));

    lblTipoNF = novoRotulo(QStringLiteral("lblTipoNF"), QStringLiteral("Tipo de Nota Fiscal"), this);
    cmbTipoNF = new QComboBox(this);
    cmbTipoNF->setObjectName(QStringLiteral("cmbTipoNF"));
    lblTipoNF->setBuddy(cmbTipoNF);
    lblTransacao = novoRotulo(QStringLiteral("lblTransacao"), QStringLiteral("Transação"), this);
    panTransacao = painel("panTransacao", this);
    lblNota = novoRotulo(QStringLiteral("lblNota"), QStringLiteral("Nota Fiscal"), this);
    txtNota = novoCampo(QStringLiteral("txtNota"), this, {.maximo = 30, .larguraMaxima = 140});
    lblNota->setBuddy(txtNota);
    bntRaioNota = botaoFerramenta("bntRaioNota", QStringLiteral("Carregar a Nota Fiscal"), QStyle::SP_BrowserReload, this);
    btnBinoculoNumero =
        botaoFerramenta("btnBinoculoNumero", QStringLiteral("Pesquisar a transação"), QStyle::SP_FileDialogContentsView, this);

    auto* fraDados = new QGroupBox(this);
    auto* dados = new QGridLayout(fraDados);
    // Places one caption row: the caption in column 0, the first panel in column 1, and an
    // optional second panel spanning columns 2 to 4.
    const auto linha = [&](int l, const QString& legenda, QLabel* a, QLabel* b = nullptr) {
        auto* rotulo = new QLabel(legenda, fraDados);
        dados->addWidget(rotulo, l, 0);
        dados->addWidget(a, l, 1);
        if (b)
            dados->addWidget(b, l, 2, 1, 3);
    };
    panCNPJ = painel("panCNPJ", fraDados);
    panCliente = painel("panCliente", fraDados);
    panCPF = painel("panCPF", fraDados);
    panVendedor = painel("panVendedor", fraDados);
    panData = painel("panData", fraDados);
    linha(0, QStringLiteral("Cliente"), panCNPJ, panCliente);
    linha(1, QStringLiteral("Vendedor"), panCPF, panVendedor);
    linha(2, QStringLiteral("Data"), panData);
    // Each entry links a panel's object name and caption to the member pointer that the loop below
    // fills, so adding a total means adding one entry here.
    const struct {
        const char* nome;
        const char* legenda;
        QLabel** destino;
    } valores[] = {
        {"panTotalNota", "Total Transação", &panTotalNota},
        {"panServicos", "Total dos Serviços", &panServicos},
        {"panTotalProdutos", "Total dos Ítens", &panTotalProdutos},
        {"panISSRetido", "Total ISS Retido", &panISSRetido},
        {"panTotalIPI", "Total do IPI", &panTotalIPI},
        {"panISSPagar", "Total ISS à Pagar", &panISSPagar},
        {"panTotalICMS", "Total do ICMS", &panTotalICMS},
        {"panPis", "Pis, Cofins e CSSL", &panPis},
        {"panIRRF", "Retenção IRRF", &panIRRF},
        {"panINSS", "Total Retenção INSS", &panINSS},
    };
    for (int i = 0; i < int(std::size(valores)); ++i) {
        *valores[i].destino = painel(valores[i].nome, fraDados, true);
        // Two values per grid row, starting at row 3. For example, i=0 goes to row 3 with its
        // caption in column 0 and its panel in column 1. i=1 has c=2, so its caption lands in
        // column 3 and its panel in column 4, which leaves column 2 as a gap. i=9 ends on row 7.
        const int l = 3 + i / 2;
        const int c = (i % 2) * 2;
        dados->addWidget(new QLabel(QString::fromUtf8(valores[i].legenda), fraDados), l, c + (c ? 1 : 0));
        dados->addWidget(*valores[i].destino, l, c + 1 + (c ? 1 : 0));
    }

    lblMotivo = novoRotulo(QStringLiteral("lblMotivo"), QStringLiteral("Motivo"), this);
    cmbMotivo = new cadastros::ListaPesquisa(this);
    cmbMotivo->setObjectName(QStringLiteral("cmbMotivo"));
    lblMotivo->setBuddy(cmbMotivo);
    btnBuscarMotivo = botaoFerramenta("btnBuscarMotivo", QStringLiteral("Motivos de Acerto de Estoque"),
                                      QStyle::SP_FileDialogDetailedView, this);

    btnVisualizar = novoBotao(QStringLiteral("btnVisualizar"), QStringLiteral("&Visualizar"), this);
    btnGravar = novoBotao(QStringLiteral("btnGravar"), QStringLiteral("&Gravar"), this);
    btnLimpar = novoBotao(QStringLiteral("btnLimpar"), QStringLiteral("&Limpar"), this);
    btnSair = novoBotao(QStringLiteral("btnSair"), QStringLiteral("&Sair"), this);

    auto* topo = new QGridLayout;
    topo->addWidget(lblTipoNF, 0, 0);
    topo->addWidget(cmbTipoNF, 0, 1, 1, 3);
    topo->addWidget(lblNota, 1, 0);
    auto* nota = new QHBoxLayout;
    nota->addWidget(txtNota);
    nota->addWidget(bntRaioNota);
    nota->addWidget(btnBinoculoNumero);
    nota->addStretch(1);
    topo->addLayout(nota, 1, 1);
    topo->addWidget(lblTransacao, 1, 2);
    topo->addWidget(panTransacao, 1, 3);
    auto* motivo = new QHBoxLayout;
    motivo->addWidget(lblMotivo);
    motivo->addWidget(cmbMotivo, 1);
    motivo->addWidget(btnBuscarMotivo);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btnVisualizar);
    botoes->addStretch(1);
    for (QPushButton* b : {btnGravar, btnLimpar, btnSair})
        botoes->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addWidget(fraDados);
    layout->addLayout(motivo);
    layout->addLayout(botoes);

    // Enter in the number field clicks the load button, so typing a number and pressing Enter
    // loads the note.
    enterAcionaBotao(txtNota, bntRaioNota);
    selecionarTextoAoFocar(txtNota);
    connect(bntRaioNota, &QToolButton::clicked, this, &frmCanNF::bntRaioNota_Click);
    connect(btnBinoculoNumero, &QToolButton::clicked, this, &frmCanNF::btnBinoculoNumero_Click);
    connect(cmbMotivo, &cadastros::ListaPesquisa::abrindo, this, &frmCanNF::cmbMotivo_DropDown);
    connect(cmbMotivo, &cadastros::ListaPesquisa::escolhida, this, &frmCanNF::cmbMotivo_Click);
    connect(btnBuscarMotivo, &QToolButton::clicked, this, &frmCanNF::btnBuscarMotivo_Click);
    connect(btnVisualizar, &QPushButton::clicked, this, &frmCanNF::btnVisualizar_Click);
    connect(btnGravar, &QPushButton::clicked, this, &frmCanNF::btnGravar_Click);
    connect(btnLimpar, &QPushButton::clicked, this, &frmCanNF::btnLimpar_Click);
    connect(btnSair, &QPushButton::clicked, this, [this] { fecharJanela(this); });
    auto* atalhoSair = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(atalhoSair, &QShortcut::activated, this, [this] { fecharJanela(this); });

    // The offered types depend on whether the company unifies notes and on the session's company
    // type. The first one is selected, or none (-1) when the list is empty.
    for (const TipoNotaOferecido& tipo : tiposNotaOferecidos(empresaUsaNotaUnificada(bancoAtual()), sessao().tipoEmpresa))
        cmbTipoNF->addItem(tipo.texto, tipo.id);
    cmbTipoNF->setCurrentIndex(cmbTipoNF->count() > 0 ? 0 : -1);
    limpar();
}

// The window is centred only the first time it is shown. `m_posicionada` keeps later shows from
// moving it again.
void frmCanNF::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_posicionada) {
        m_posicionada = true;
        gfCentralizarTela(this);
    }
}

QList<int> frmCanNF::tiposDaSelecao() const
{
    // Notes of sales with services are numbered in a series of their own and
    // printed on the services note when the company does not unify notes.
    const int tipo = cmbTipoNF->currentData().toInt();
    // For any type other than services, the list of transaction types comes from
    // `tiposDoTipoNota`.
    return tipo == kNotaServicos ? QList<int>{2, 3} : tiposDoTipoNota(tipo);
}

void frmCanNF::limpar()
{
    // Dropping `m_nota` makes `notaComoImpressa` return nothing until another note is loaded.
    m_nota.reset();
    txtNota->clear();
    // A tag of 0 means no transaction is loaded, and `btnGravar_Click` then skips the
    // cancellation.
    definirTagCampo(txtNota, 0);
    for (QLabel* p : {panTransacao, panCNPJ, panCliente, panCPF, panVendedor, panData, panTotalNota, panTotalProdutos,
                      panTotalIPI, panTotalICMS, panServicos, panISSRetido, panISSPagar, panPis, panIRRF, panINSS})
        p->clear();
    cmbMotivo->clear();
    cmbMotivo->setEditText(QString());
    definirTagCampo(cmbMotivo, 0);
    // With no note loaded there is nothing to preview, and Gravar stays enabled so its field
    // checks can report what is missing.
    btnGravar->setEnabled(true);
    btnVisualizar->setEnabled(false);
}

// Stores the loaded note and copies it into the panels. The note's transaction becomes the tag of
// `txtNota`.
void frmCanNF::mostrar(const NotaCarregada& n)
{
    m_nota = n;
    definirTagCampo(txtNota, n.transacao);
    panTransacao->setText(QString::number(n.transacao));
    // Shown punctuated, as everywhere else (11 digits a CPF, else a CNPJ).
    const auto documento = [](const QString& digitos) {
        // Blank input gives an empty panel. Otherwise the trimmed digits choose the format:
        // "12345678901" has 11 characters, so mode 1; 14 digits give mode 2.
        return digitos.trimmed().isEmpty() ? QString()
                                           : gfFormatarCPFCNPJ(digitos.trimmed(), digitos.trimmed().size() == 11 ? 1 : 2);
    };
    panCNPJ->setText(documento(n.clienteCpfCnpj));
    panCliente->setText(n.clienteNome);
    panCPF->setText(documento(n.vendedorCpfCnpj));
    panVendedor->setText(n.vendedorNome);
    panData->setText(n.data.toString(QStringLiteral("dd/MM/yyyy")));
    panTotalNota->setText(n.total.formatar());
    panTotalProdutos->setText(n.produtos.formatar());
    panTotalIPI->setText(n.ipi.formatar());
    panTotalICMS->setText(n.icms.formatar());
    panServicos->setText(n.servicos.formatar());
    panISSRetido->setText(n.issRetido.formatar());
    panISSPagar->setText(n.issDevido.formatar());
    panPis->setText(n.pis.formatar());
    panIRRF->setText(n.irrf.formatar());
    panINSS->setText(n.inss.formatar());
    // A cancelled note shows only its recorded reason, with the combo's tag set to that reason,
    // and both Gravar and Visualizar are disabled.
    if (n.cancelada) {
        cmbMotivo->clear();
        cmbMotivo->addItem(n.motivoDescricao, n.motivo);
        cmbMotivo->setCurrentIndex(0);
        definirTagCampo(cmbMotivo, n.motivo);
    }
    btnGravar->setEnabled(!n.cancelada);
    // What a cancelled note printed is gone with its lines.
    btnVisualizar->setEnabled(!n.cancelada);
}

// Loads the note whose number was typed, searching only the transaction types of the selected note
// type.
void frmCanNF::bntRaioNota_Click()
{
    const NivelExperiencia nivel = sessao().nivelExperiencia;
    if (!gfCampoInformado(txtNota, lblNota, nivel) || !gfCampoNumerico(txtNota, lblNota, nivel))
        return;
    const QString digitado = txtNota->text().trimmed();
    const Lido<std::optional<NotaCarregada>> lida =
        carregarNota(contextoDaSessao(permissaoDe(this)), digitado, tiposDaSelecao());
    // A failed read shows its result and leaves the form as it was.
    if (!lida) {
        mostrarResultado(lida.resultado());
        return;
    }
    // When no note matches, the message shows the number in the unit's numbering format. If the
    // text cannot be read as a number, the raw text is shown instead.
    if (!lida->has_value()) {
        const Lido<QString> formatacao = formatacaoNumeroNota(bancoAtual(), unidadeOperacionalAtual());
        const std::optional<qint64> numero = valorNumeroNota(digitado);
        const QString formatado = numero ? formatarNumeroNota(*numero, formatacao.valor()) : digitado;
        // The form is cleared before the message, so a note loaded earlier can't stay on screen
        // under a different number.
        limpar();
        mostrarResultado(Resultado::recusado(QStringLiteral("txtNota"), QString::fromUtf8(kNotaInexistente).arg(formatado)),
                         txtNota, lblNota);
        txtNota->setFocus();
        return;
    }
    // The typed text is put back after `mostrar`, so the field keeps what the user typed.
    const QString texto = txtNota->text();
    mostrar(**lida);
    txtNota->setText(texto);
}

// Loads a note by choosing its transaction.
void frmCanNF::btnBinoculoNumero_Click()
{
    const int tipo = cmbTipoNF->currentData().toInt();
    // The services type searches service transactions, the unified type searches sale-and-service
    // transactions, and every other type searches sales.
    const transacoes::TipoTransacao kind = tipo == kNotaServicos   ? transacoes::TipoTransacao::Prestacao
                                           : tipo == kNotaUnificada ? transacoes::TipoTransacao::VendaPrestacao
                                                                    : transacoes::TipoTransacao::Venda;
    transacoes::frmCoVen pesquisa(kind, this);
    // A cancelled search, or a chosen id of 0, changes nothing.
    if (pesquisa.exec() != QDialog::Accepted || pesquisa.escolhida() == 0)
        return;
    const Lido<std::optional<NotaCarregada>> lida =
        carregarNotaDaTransacao(contextoDaSessao(permissaoDe(this)), pesquisa.escolhida());
    if (!lida) {
        mostrarResultado(lida.resultado());
        return;
    }
    if (!lida->has_value()) {
        limpar();
        mostrarResultado(Resultado::recusado(QStringLiteral("txtNota"),
                                             QStringLiteral("A transação %1 não possui Nota Fiscal.").arg(pesquisa.escolhida())),
                         txtNota, lblNota);
        return;
    }
    mostrar(**lida);
    // Unlike typed loading, the field takes the number stored with the note.
    txtNota->setText((*lida)->numero);
}

// The tag is reset before the list is refilled, so a reason chosen earlier is not kept once the
// entries change. The entries come from `MotivoAcerto`, with `MotivoAcertoID` as data and
// `Descricao` as text.
void frmCanNF::cmbMotivo_DropDown()
{
    definirTagCampo(cmbMotivo, 0);
    cmbMotivo->substituirEntradas([this](QComboBox* lista) {
        gfMontarComboPesquisa(lista, lblMotivo, QStringLiteral("MotivoAcerto"), QStringLiteral("MotivoAcertoID"),
                              QStringLiteral("Descricao"));
    });
}

void frmCanNF::cmbMotivo_Click(int indice)
{
    // A negative index means no entry and is ignored.
    if (indice < 0)
        return;
    const qint64 id = cmbMotivo->itemData(indice).toLongLong();
    // The reserved reason can't be used here. The message names its own screen, after which the
    // combo and its tag are emptied, so the reason check in `btnGravar_Click` stops the save.
    if (id == kMotivoReservado) {
        const QString texto = cmbMotivo->itemText(indice);
        dialogs().message(texto + QStringLiteral(" deve ser efetuado através da tela \"") + texto + QLatin1Char('"'),
                          tituloUsuario(), DialogIcon::None);
        cmbMotivo->clear();
        cmbMotivo->setEditText(QString());
        definirTagCampo(cmbMotivo, 0);
        return;
    }
    // The tag is the reason id that `cancelarNota` receives.
    definirTagCampo(cmbMotivo, id);
    focarProximoCampo(cmbMotivo);
}

// Opens the stock adjustment reasons window modally, so the user can edit reasons before choosing
// one again.
void frmCanNF::btnBuscarMotivo_Click()
{
    AberturaJanela abertura;
    abertura.modal = true;
    WindowRegistry::instance().open(janelas::frmMotAc, abertura);
}

// Returns nothing when no note is loaded, or when preparation fails, after showing the failure.
std::optional<LoteNotas> frmCanNF::notaComoImpressa()
{
    if (!m_nota)
        return std::nullopt;
    // The note as it printed, read again from what its transaction still holds.
    const Lido<LoteNotas> lote = prepararNotas(contextoDaSessao(permissaoDe(this)), workstationId(),
                                               {EscolhaNota{m_nota->transacao, m_nota->tipoTransacao}},
                                               valorNumeroNota(m_nota->numero).value_or(0), {});
    if (!lote) {
        mostrarResultado(lote.resultado());
        return std::nullopt;
    }
    return *lote;
}

// Previews a batch of sheets on the current unit's paper and prints it only when the preview is
// accepted. `marca` goes to both the preview and the printout: it is empty for a normal view and
// "CANCELADA" for the cancelled copy.
void frmCanNF::mostrarNota(const LoteNotas& lote, const QString& marca)
{
    const PapelNota papel = lerPapelNota(bancoAtual(), unidadeOperacionalAtual());
    // With no sheets, `value(0)` gives a default sheet, so the title still builds.
    const QString titulo = QStringLiteral("Nota Fiscal %1").arg(lote.folhas.value(0).numero);
    frmPreviaNota previa(lote.folhas, papel, titulo, marca, this);
    if (previa.exec() != QDialog::Accepted)
        return;
    printer().setDocumentName(titulo);
    // A failed print shows the printer's last error.
    if (!imprimirFolhas(printer(), lote.folhas, papel, marca))
        dialogs().message(QStringLiteral("Erro ao imprimir a Nota Fiscal - ") + printer().lastError(), tituloUsuario(),
                          DialogIcon::Error);
}

void frmCanNF::btnVisualizar_Click()
{
    // Shows the loaded note with no mark; nothing happens when none is loaded or preparation
    // fails.
    if (const std::optional<LoteNotas> lote = notaComoImpressa())
        mostrarNota(*lote, QString());
}

// Cancels the loaded note. The checks run in order and stop at the first failure: a filled,
// numeric number, a chosen type, and then a chosen reason, where the reasons button is offered for
// registering one.
void frmCanNF::btnGravar_Click()
{
    const NivelExperiencia nivel = sessao().nivelExperiencia;
    if (!gfCampoInformado(txtNota, lblNota, nivel) || !gfCampoNumerico(txtNota, lblNota, nivel)
        || !gfComboEscolhido(cmbTipoNF, lblTipoNF, nivel)
        || !gfCampoEscolhido(cmbMotivo, lblMotivo, nivel, CadastroOferecido(btnBuscarMotivo)))
        return;
    if (!confirmar(QStringLiteral("Confirma a gravação ?")))
        return;
    // The id comes from the tag, not the typed text. A number typed but not loaded leaves the tag
    // at 0, so nothing is cancelled and the form is only cleared.
    const qint64 transacao = tagCampoId(txtNota);
    if (transacao > 0
        && dialogs().ask(QStringLiteral("Atenção: \rApós realizar o cancelamento da nota fiscal, serão realizados os ajustes "
                                        "no contas a receber e no estoque, não será permitido fazer mais alterações nesta "
                                        "nota fiscal\rDeseja realmente cancelar esta nota fiscal?"),
                         tituloUsuario())) {
        // What the note printed is kept before its lines go, for the cancelled copy.
        const std::optional<LoteNotas> impressa = notaComoImpressa();
        Ampulheta ampulheta;
        const Resultado feito = cancelarNota(contextoDaSessao(permissaoDe(this)), transacao, tagCampoId(cmbMotivo));
        // The busy pointer is released before the result is shown.
        ampulheta.liberar();
        const bool cancelada = mostrarGravacao(feito);
        // Only a successful cancellation announces the changed transaction.
        if (cancelada)
            AvisoGravacoes::instancia().avisarTransacoes({transacao});
        // The cancelled copy is offered only when the note was cancelled and its printed form was
        // read beforehand.
        if (cancelada && impressa
            && confirmar(QStringLiteral("Deseja visualizar e imprimir a via cancelada da Nota Fiscal ?")))
            mostrarNota(*impressa, QStringLiteral("CANCELADA"));
    }
    // The form is cleared on every path past the first confirmation, including when the warning is
    // declined or when no transaction is loaded.
    limpar();
    txtNota->setFocus();
}

// Clears the form and returns to the number field for the next note.
void frmCanNF::btnLimpar_Click()
{
    limpar();
    txtNota->setFocus();
}

} // namespace tarvelune::notas
