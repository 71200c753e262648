/*
 * Enters, loads, saves and deletes one transaction of the kind the movement mode gives, on four
 * tab pages: header, items, services and payments. Two copies of the header are kept: m_transacao
 * holds the transaction as last loaded or saved, and m_edicao holds the header being edited, which
 * the address and transport dialogs also write into. Every save copies m_transacao into a local
 * transaction, changes that copy and passes it to gravar. Only a successful write replaces
 * m_transacao and refreshes the pages and buttons. The line pages open only once the header has an
 * id, and a transaction locked by its invoice refuses line changes. Saves made by other windows
 * arrive through AvisoGravacoes and are merged in by mostrarGravadoFora.
 */
#include "transactions/sales/frmVenda.h"

#include "common/checks/CheckCourse.h"
#include "common/checks/FieldChecks.h"
#include "common/checks/LabelColour.h"
#include "common/grid/GradeLinhas.h"
#include "common/grid/PainelLinha.h"
#include "common/messages/MostrarResultado.h"
#include "common/messages/StatusMessage.h"
#include "common/messages/UserMessages.h"
#include "common/session/Session.h"
#include "common/sql/Statements.h"
#include "common/ui/AlteracoesPendentes.h"
#include "common/ui/AvisoGravacoes.h"
#include "common/ui/Botao.h"
#include "common/ui/BusyPointer.h"
#include "common/ui/FieldServices.h"
#include "common/ui/MaskedFields.h"
#include "common/ui/NomesJanelas.h"
#include "common/ui/WindowRegistry.h"
#include "platform/ui/Dialogs.h"
#include "registers/pattern/ListaPesquisa.h"
#include "registers/pickers/ParametrosEscolha.h"
#include "transactions/document/ImpressaoDocumento.h"
#include "transactions/orders/frmCoOrc.h"
#include "transactions/orders/frmComPe.h"
#include "transactions/transfers/Transferencia.h"
#include "transactions/transfers/ParametrosTransferencia.h"
#include "transactions/pickers/Historicos.h"
#include "transactions/sales/ConsultasVenda.h"
#include "transactions/sales/GravacaoTransacao.h"
#include "transactions/sales/LeituraTransacao.h"
#include "transactions/sales/LimiteCredito.h"
#include "transactions/sales/NaturezasTransacao.h"
#include "transactions/sales/PadroesCliente.h"
#include "transactions/sales/PadroesLinha.h"
#include "transactions/sales/PaginaCabecalhoVenda.h"
#include "transactions/sales/PaginaItensVenda.h"
#include "transactions/sales/PaginaParcelasVenda.h"
#include "transactions/sales/PaginaServicosVenda.h"
#include "transactions/sales/SeriesTransacao.h"
#include "transactions/sales/frmCoVen.h"
#include "transactions/sales/frmEndVe.h"
#include "transactions/sales/frmHisVe.h"
#include "transactions/sales/frmTrVen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace tarvelune::transacoes {

namespace {

// Tab indices in the order montar adds the pages; setTabVisible, setTabEnabled and setCurrentIndex
// depend on that order.
enum Pagina { kCabecalho = 0, kItens = 1, kServicos = 2, kPagamentos = 3 };

// A field a rule names, with the label that names it (its buddy).
CampoNaTela campoNaTela(QWidget* janela, const QString& nome)
{
    // Left default when the rule names no field or no widget has that name, so the caller receives
    // null pointers.
    CampoNaTela c;
    if (nome.isEmpty())
        return c;
    // findChild searches every descendant recursively and returns the first widget whose
    // objectName matches.
    c.campo = janela->findChild<QWidget*>(nome);
    if (!c.campo)
        return c;
    // Takes the first label whose buddy is the field; a field that no label points to keeps a null
    // label.
    for (QLabel* rotulo : janela->findChildren<QLabel*>())
        if (rotulo->buddy() == c.campo) {
            c.rotulo = rotulo;
            break;
        }
    return c;
}

// Read from the session on every call, so each check uses the level the session holds at that
// moment.
NivelExperiencia nivel()
{
    return sessao().nivelExperiencia;
}

} // namespace

// One-to-one map from the movement mode to the transaction type; setWindowTitle, the header page
// and every load use the result.
TipoTransacao tipoTransacaoDe(TipoMovimento movimento)
{
    switch (movimento) {
    case TipoMovimento::Venda:
        return TipoTransacao::Venda;
    case TipoMovimento::Prestacao:
        return TipoTransacao::Prestacao;
    case TipoMovimento::VendaPrestacao:
        return TipoTransacao::VendaPrestacao;
    case TipoMovimento::OutrasSaidas:
        return TipoTransacao::OutraSaida;
    }
    // Reached only by a value outside the four enumerators, which then falls back to a sale.
    return TipoTransacao::Venda;
}

// The base class is asked to confirm on close, to centre the window and to let Escape leave it.
frmVenda::frmVenda(const ParametrosMovimento& parametros, QWidget* parent)
    : JanelaRegistro(janelas::frmVenda, QStringLiteral("Movimentações de Entradas / Saídas"),
                     Opcao::PerguntarAoFechar | Opcao::Centralizar | Opcao::EscapeSai, parent)
    , m_parametros(parametros)
    , m_tipo(tipoTransacaoDe(parametros.modo))
{
    // The menus tell the open window's kind by it; the caption is the kind's
    // (the menu gives its entry's).
    setProperty("modo", codigoMovimento(parametros.modo));
    // The caption comes from the mode, replacing the one passed to the base constructor.
    setWindowTitle(legendaMovimento(parametros.modo));
    // Fiscal parameters are read once per window; on a failed read m_fiscais keeps its default
    // values and no message is shown.
    const Lido<ParametrosFiscais> fiscais = lerParametrosFiscais(bancoAtual());
    if (fiscais)
        m_fiscais = *fiscais;
    // As the window always has, whatever the user may write in it (its
    // permission is known only once it shows): other programs sharing the
    // database rely on the column never being Null.
    if (const Resultado r = completarOutrasInformacoes(contextoDaSessao(PermissaoTela::Gravacao)); !r.ok())
        mostrarResultado(r);
    // Order matters: limpar and ligarTeclas use the pages that montar creates, and limpar ends by
    // storing the baseline of unsaved changes.
    montar();
    ligarTeclas();
    limpar();
    // Both notifications carry ids of records saved elsewhere; the handlers react only when those
    // ids touch the open transaction.
    connect(&AvisoGravacoes::instancia(), &AvisoGravacoes::lancamentosGravados, this,
            &frmVenda::lancamentosGravadosFora);
    connect(&AvisoGravacoes::instancia(), &AvisoGravacoes::transacoesGravadas, this,
            &frmVenda::transacoesGravadasFora);
}

// Builds the pages, the button row, the scroll area and every signal connection; the constructor
// calls it once, before anything reads the widgets.
void frmVenda::montar()
{
    // A company-type string that contains the character '1' is treated as industry and passed to
    // the header page.
    const bool industria = sessao().tipoEmpresa.contains(QLatin1Char('1'));
    tabVenda = new QTabWidget(this);
    tabVenda->setObjectName(QStringLiteral("tabVenda"));
    cabecalho = new PaginaCabecalhoVenda(m_tipo, industria, tabVenda);
    itens = new PaginaItensVenda(tabVenda);
    servicos = new PaginaServicosVenda(tabVenda);
    pagamentos = new PaginaParcelasVenda(tabVenda);
    tabVenda->addTab(cabecalho, QStringLiteral("Transação"));
    tabVenda->addTab(itens, QStringLiteral("Itens"));
    tabVenda->addTab(servicos, QStringLiteral("Serviços"));
    tabVenda->addTab(pagamentos, QStringLiteral("Pagamentos"));
    // A pure service transaction (Prestacao) hides the items tab.
    tabVenda->setTabVisible(kItens, m_tipo != TipoTransacao::Prestacao);
    // The services tab shows only for Prestacao and VendaPrestacao, so a Venda or OutraSaida has
    // items and payments only.
    tabVenda->setTabVisible(kServicos, m_tipo == TipoTransacao::Prestacao || m_tipo == TipoTransacao::VendaPrestacao);
    // The pages receive pointers to m_transacao and m_fiscais, so those members are always updated
    // by assignment and the pages see the new values.
    itens->definirContexto(&m_transacao, &m_fiscais, contexto().unidade);
    servicos->definirContexto(&m_transacao);

    // The standard button row goes into the header's button area; Imprimir is inserted at position
    // 1, right after the first button.
    QHBoxLayout* botoes = montarBotoes(cabecalho->areaBotoes());
    botoes->setContentsMargins(0, 0, 0, 0);
    btnImprimir = novoBotao(QStringLiteral("btnImprimir"), QStringLiteral("&Imprimir"), cabecalho->areaBotoes());
    connect(btnImprimir, &QPushButton::clicked, this, &frmVenda::btnImprimir_Click);
    botoes->insertWidget(1, btnImprimir);
    cabecalho->areaBotoes()->setLayout(botoes);

    // F11 and F12 are told on every page.
    for (QWidget* pagina : {static_cast<QWidget*>(itens), static_cast<QWidget*>(servicos),
                            static_cast<QWidget*>(pagamentos)}) {
        // The text is copied once, at build time, so a later change to the header's label is not
        // followed here.
        auto* teclas = new QLabel(cabecalho->lblTeclas->text(), pagina);
        teclas->setObjectName(QStringLiteral("lblTeclas") + pagina->objectName());
        teclas->setTextFormat(Qt::PlainText);
        // Hidden for Prestacao, as on the header page this text is taken from.
        teclas->setVisible(m_tipo != TipoTransacao::Prestacao);
        // The label is placed only when the page's layout is a QVBoxLayout; otherwise it stays a
        // child of the page with no layout slot.
        if (auto* corpo = qobject_cast<QVBoxLayout*>(pagina->layout()))
            corpo->addWidget(teclas);
    }

    // On a small screen the pages scroll instead of pushing the window past it.
    auto* rolagem = new QScrollArea(this);
    rolagem->setObjectName(QStringLiteral("rolagemVenda"));
    rolagem->setFrameShape(QFrame::NoFrame);
    // Lets the tab widget grow with the viewport and scroll only when the window is smaller than
    // the pages.
    rolagem->setWidgetResizable(true);
    rolagem->setWidget(tabVenda);
    auto* corpo = new QVBoxLayout(this);
    corpo->setContentsMargins(4, 4, 4, 4);
    corpo->addWidget(rolagem);


    // What counts as typed and not saved: the header's fields, not the number
    // to load nor the lines being typed (each page saves its own).
    alteracoes().definirRaizes({cabecalho});
    // Fields marked out of the record do not count as unsaved changes when the window decides
    // whether to ask on close.
    marcarForaDoRegistro(cabecalho->txtNumero);
    marcarForaDoRegistro(cabecalho->txtImpPedidoVenda);
    marcarForaDoRegistro(cabecalho->txtNumeroNota); // shown by the program, never typed

    // The header's request to load a number follows the same path as the load button next to the
    // number field.
    connect(cabecalho, &PaginaCabecalhoVenda::carregarPedido, this, &frmVenda::bntRaioNumero_Click);
    connect(cabecalho->btnBinoculoNumero, &QPushButton::clicked, this, &frmVenda::btnBinoculoNumero_Click);
    connect(cabecalho, &PaginaCabecalhoVenda::clienteEscolhidoPeloUsuario, this, &frmVenda::clienteEscolhido);
    // Opening the client list drops the current delivery address from m_edicao so the next
    // client's defaults can fill it.
    connect(cabecalho, &PaginaCabecalhoVenda::listaClientesAberta, this, [this] {
        // A new client brings its own address.
        CabecalhoTransacao vazio;
        // The text fields return to a default header's values; bairro is set to 0.
        m_edicao.logradouro = vazio.logradouro;
        m_edicao.numero = vazio.numero;
        m_edicao.complemento = vazio.complemento;
        m_edicao.cep = vazio.cep;
        m_edicao.bairro = 0;
        m_edicao.telefone1 = vazio.telefone1;
        m_edicao.pontoDeReferencia = vazio.pontoDeReferencia;
    });
    connect(cabecalho->btnEndereco, &QPushButton::clicked, this, &frmVenda::btnEndereco_Click);
    connect(cabecalho->btnImpPedidoVenda, &QPushButton::clicked, this, &frmVenda::btnImpPedidoVenda_Click);
    connect(cabecalho->btnBinoculoPedido, &QPushButton::clicked, this, &frmVenda::btnBinoculoPedido_Click);
    connect(cabecalho->btnTransporte, &QPushButton::clicked, this, &frmVenda::btnTransporte_Click);
    connect(cabecalho->btnHistorico, &QPushButton::clicked, this, &frmVenda::btnHistorico_Click);
    connect(cabecalho->btnConversaoProducao, &QPushButton::clicked, this, &frmVenda::btnConversaoProducao_Click);
    // Enter in the date field moves focus on instead of triggering the default button.
    enterMoveParaProximo(cabecalho->txtDataTransacao);

    connect(itens->btnPacote, &QPushButton::clicked, this, &frmVenda::btnPacote_Click);
    connect(itens->btnCompativel, &QPushButton::clicked, this, &frmVenda::btnCompativel_Click);
    connect(itens, &PaginaItensVenda::gravar, this, &frmVenda::btnGravarProduto_Click);
    connect(itens, &PaginaItensVenda::excluir, this, &frmVenda::btnExcluirProduto_Click);
    connect(itens, &PaginaItensVenda::sair, this, &frmVenda::btnSair_Click);
    // A chosen grid line changes linhaAtual, and habilitar then enables that line's delete button.
    connect(itens->grdProduto, &GradeLinhas::linhaEscolhida, this, [this] { habilitar(); });
    connect(servicos, &PaginaServicosVenda::gravar, this, &frmVenda::btnGravarServico_Click);
    connect(servicos, &PaginaServicosVenda::excluir, this, &frmVenda::btnExcluirServico_Click);
    connect(servicos, &PaginaServicosVenda::sair, this, &frmVenda::btnSair_Click);
    connect(servicos->grdServico, &GradeLinhas::linhaEscolhida, this, [this] { habilitar(); });
    connect(pagamentos, &PaginaParcelasVenda::gravar, this, &frmVenda::btnGravarPagamento_Click);
    connect(pagamentos, &PaginaParcelasVenda::excluir, this, &frmVenda::btnExcluirPagamento_Click);
    connect(pagamentos, &PaginaParcelasVenda::sair, this, &frmVenda::btnSair_Click);
    // Loading an installment repeats the rule habilitar uses for the payment save button:
    // unlocked, and either an entry or a free payment condition.
    connect(pagamentos, &PaginaParcelasVenda::parcelaEscolhida, this, [this](int indice) {
        // Only installments typed by hand are removed one by one.
        const CabecalhoTransacao& c = m_transacao.cabecalho;
        pagamentos->carregarParcela(indice, !travada() && (c.senso == kSensoEntrada || condicaoLivre(c)));
    });
}

void frmVenda::ligarTeclas()
{
    // Each shortcut is owned by the window; WidgetWithChildrenShortcut makes it fire only while
    // focus is inside this window.
    const auto tecla = [this](Qt::Key k, void (frmVenda::*acao)()) {
        auto* atalho = new QShortcut(QKeySequence(k), this);
        atalho->setContext(Qt::WidgetWithChildrenShortcut);
        connect(atalho, &QShortcut::activated, this, acao);
    };
    tecla(Qt::Key_F2, &frmVenda::teclaF2);
    tecla(Qt::Key_F11, &frmVenda::teclaF11);
    tecla(Qt::Key_F12, &frmVenda::teclaF12);
}

// Runs on the first show only, putting focus on the nature field.
void frmVenda::aoMostrarPrimeiraVez()
{
    cabecalho->txtNatureza->setFocus();
}

// Built on each call from the session and the window's current permission, so it follows
// permission changes made after construction.
ContextoOperacao frmVenda::contexto() const
{
    return contextoDaSessao(permissao());
}

// Locked means the transaction already has an invoice; this disables line changes, deletion and
// the general discount.
bool frmVenda::travada() const
{
    return m_transacao.travadaPorNota();
}

// Pure pass-through to the base class's unsaved-changes check.
bool frmVenda::temAlteracoes() const
{
    return JanelaRegistro::temAlteracoes();
}

// Starts a new, unsaved transaction that keeps this window's type, with the edit header copied
// from it.
void frmVenda::limpar()
{
    m_transacao = Transacao{};
    m_transacao.cabecalho.tipo = m_tipo;
    m_edicao = m_transacao.cabecalho;
    // The header date is the context's date when it is valid, otherwise the session's working
    // date.
    cabecalho->limpar(contexto().data.isValid() ? contexto().data : sessao().dataJornada);
    itens->limpar();
    servicos->limpar();
    pagamentos->limpar();
    mostrarLinhas();
    habilitar();
    tabVenda->setCurrentIndex(kCabecalho);
    // Stores the cleared fields as the baseline, so a fresh window does not count as having
    // unsaved changes.
    alteracoes().guardar();
}

// Clears the status bar as well, unlike the internal limpar.
void frmVenda::btnLimpar_Click()
{
    gfExibirMensagemStatus(QString());
    limpar();
    cabecalho->txtNatureza->setFocus();
}

// Redraws every page from m_transacao; the regime decides whether ICMS values show four decimal
// places, on the item lines and the totals alike.
void frmVenda::mostrarLinhas()
{
    const bool quatroCasas = m_fiscais.regime.icmsComQuatroCasas();
    itens->mostrarLinhas(m_transacao, quatroCasas);
    servicos->mostrarLinhas(m_transacao);
    pagamentos->mostrarParcelas(m_transacao);
    cabecalho->mostrarTotais(m_transacao.cabecalho.totais, quatroCasas);
}

// Replaces m_edicao with the loaded header, discarding anything the address or transport windows
// had written for the previous transaction.
void frmVenda::mostrarTransacao()
{
    m_edicao = m_transacao.cabecalho;
    cabecalho->mostrar(m_transacao.cabecalho, m_transacao.numeroNota);
    itens->limpar();
    servicos->limpar();
    pagamentos->limpar();
    mostrarLinhas();
    habilitar();
    alteracoes().guardar();
}

// Derives every button's state from m_transacao alone, so it is called again after each load, save
// and line choice.
void frmVenda::habilitar()
{
    const bool gravada = m_transacao.cabecalho.id != 0;
    const bool livre = !travada();
    const CabecalhoTransacao& c = m_transacao.cabecalho;
    // The three line pages open only once the header is saved (id not 0).
    for (int pagina : {kItens, kServicos, kPagamentos})
        tabVenda->setTabEnabled(pagina, gravada);
    btnExcluir->setEnabled(gravada && livre);
    cabecalho->btnHistorico->setEnabled(gravada);
    btnImprimir->setEnabled(gravada);
    // Converting a production run is offered only before the first save, matching the check in
    // btnConversaoProducao_Click.
    cabecalho->txtConversaoProducao->setEnabled(cabecalho->producaoPossivel() && !gravada);
    cabecalho->btnConversaoProducao->setEnabled(cabecalho->producaoPossivel() && !gravada);
    // The address window needs a chosen client.
    cabecalho->btnEndereco->setEnabled(cabecalho->clienteEscolhido() != 0);
    itens->panProduto->btnGravar->setEnabled(gravada && livre);
    servicos->panServico->btnGravar->setEnabled(gravada && livre);
    // Payments can also be typed only for an entry or a free payment condition.
    pagamentos->panPagamento->btnGravar->setEnabled(gravada && livre
                                                    && (c.senso == kSensoEntrada || condicaoLivre(c)));
    // A loaded line of a locked transaction stays as it is.
    if (!livre) {
        // With the transaction locked, every line delete button is off, whatever line is loaded.
        itens->panProduto->btnExcluir->setEnabled(false);
        servicos->panServico->btnExcluir->setEnabled(false);
        pagamentos->panPagamento->btnExcluir->setEnabled(false);
    } else {
        // An unlocked page enables delete only while a grid line is chosen (index 0 or above).
        itens->panProduto->btnExcluir->setEnabled(itens->linhaAtual() >= 0);
        servicos->panServico->btnExcluir->setEnabled(servicos->linhaAtual() >= 0);
    }
}

// Returns true only when the number exists; a failed read leaves the window untouched and shows
// the error.
bool frmVenda::carregar(qint64 numero)
{
    gfExibirMensagemStatus(QString());
    const Lido<std::optional<Transacao>> lida = carregarTransacao(contexto(), numero, m_tipo);
    if (!lida) {
        mostrarResultado(lida.resultado());
        return false;
    }
    // Cleared before the existence check, so an unknown number empties the window but keeps the
    // typed number and marks its label invalid.
    limpar();
    if (!lida->has_value()) {
        cabecalho->txtNumero->setText(QString::number(numero));
        marcarRotuloInvalido(cabecalho->lblNumero);
        gfExibirMensagemStatus(mensagemTransacaoInexistente(numero));
        cabecalho->txtNumero->setFocus();
        return false;
    }
    // Two levels are unwrapped: the successful read, then the optional that holds a found
    // transaction.
    m_transacao = **lida;
    mostrarTransacao();
    marcarRotuloValido(cabecalho->lblNumero);
    cabecalho->txtNatureza->setFocus();
    return true;
}

// The typed number must be filled and numeric; a parse that still fails loads number 0.
void frmVenda::bntRaioNumero_Click()
{
    if (!gfCampoInformado(cabecalho->txtNumero, cabecalho->lblNumero, nivel())
        || !gfCampoNumerico(cabecalho->txtNumero, cabecalho->lblNumero, nivel()))
        return;
    // Parsed with 0 as the second argument and converted with unidades(); for example, "125" loads
    // transaction 125.
    const std::optional<Quantidade> numero = Quantidade::ler(cabecalho->txtNumero->text().trimmed(), 0);
    carregar(numero ? numero->unidades() : 0);
}

// A cancelled search, or one that returns id 0, loads nothing.
void frmVenda::btnBinoculoNumero_Click()
{
    frmCoVen pesquisa(m_tipo, this);
    if (pesquisa.exec() != QDialog::Accepted || pesquisa.escolhida() == 0)
        return;
    carregar(pesquisa.escolhida());
}

// Id 0 means no client was chosen and changes nothing.
void frmVenda::clienteEscolhido(qint64 pessoa)
{
    if (pessoa == 0)
        return;
    const Lido<PadroesCliente> padroes = lerPadroesCliente(bancoAtual(), pessoa);
    if (!padroes) {
        mostrarResultado(padroes.resultado());
        return;
    }
    // The fields are read before the client's defaults are applied, so the defaults land on top of
    // what the screen shows and not on the last stored header.
    CabecalhoTransacao c = m_edicao;
    cabecalho->lerCampos(c);
    aplicarPadroesCliente(c, pessoa, *padroes);
    m_edicao = c;
    cabecalho->mostrar(c, m_transacao.numeroNota);
    cabecalho->btnEndereco->setEnabled(true);
    // Focus moves to the field after the client search button.
    focarProximoCampo(cabecalho->btnBuscarCliente);
}

// Refreshes only when an entry saved elsewhere is one of this transaction's installments, matched
// by id.
void frmVenda::lancamentosGravadosFora(const QList<qint64>& lancamentos)
{
    if (std::any_of(m_transacao.parcelas.cbegin(), m_transacao.parcelas.cend(),
                    [&](const Parcela& p) { return lancamentos.contains(p.id); }))
        mostrarGravadoFora();
}

// An unsaved transaction (id 0) never matches.
void frmVenda::transacoesGravadasFora(const QList<qint64>& transacoes)
{
    if (m_transacao.cabecalho.id != 0 && transacoes.contains(m_transacao.cabecalho.id))
        mostrarGravadoFora();
}

// Updates only the installments, the invoice number and the button states; item and service lines
// are not redrawn.
void frmVenda::mostrarGravadoFora()
{
    // A read that fails leaves the window as it was: the next save reads the
    // transaction again and tells what it finds.
    const Lido<bool> atualizada = atualizarGravadoFora(bancoAtual(), m_transacao);
    // false means nothing changed for this transaction, so nothing is redrawn.
    if (!atualizada || !*atualizada)
        return;
    pagamentos->mostrarParcelas(m_transacao);
    cabecalho->txtNumeroNota->setText(m_transacao.numeroNota);
    habilitar();
}

// Shows a refused save or deletion, pointing at the field the refusal names when that field exists
// in this window.
void frmVenda::mostrarRecusa(const Resultado& r, bool exclusao)
{
    // The credit limit and the limit of lines are told in a box of their
    // own, whoever the user is.
    if (r.mensagem == mensagemLimiteCredito() || r.mensagem.startsWith(QString::fromUtf8(kLimiteItens))
        || r.mensagem.startsWith(QString::fromUtf8(kLimiteServicos))) {
        gfExibirMensagemStatus(QString());
        // The credit limit is matched by exact text and the line limits by prefix, because their
        // messages can carry more text after the fixed part.
        dialogs().message(r.mensagem, tituloUsuario(), DialogIcon::Error);
        return;
    }
    // Any other refusal looks up its field by objectName; an unknown name gives null pointers and
    // the message shows without focusing a field.
    const CampoNaTela campo = campoNaTela(this, r.campo);
    mostrarGravacao(r, campo.campo, campo.rotulo, exclusao);
}

// Takes the transaction by value; callers build it from a copy of m_transacao.
bool frmVenda::gravar(Transacao nova, bool exclusao, Alteracao alteracao)
{
    Resultado r;
    {
        // The busy pointer lives only for the write, so it is gone before any message box shows.
        const Ampulheta ampulheta;
        r = gravarTransacao(contexto(), nova, alteracao);
    }
    if (!r.ok()) {
        mostrarRecusa(r, exclusao);
        return false;
    }
    // m_transacao changes only after a successful write; on failure the copy is dropped and the
    // window keeps the saved state.
    m_transacao = nova;
    // What the save wrote on the header: its number and totals, the volumes.
    m_edicao.id = m_transacao.cabecalho.id;
    m_edicao.totais = m_transacao.cabecalho.totais;
    // Pointers to members copy the five volume fields in one loop; each is a QString field of the
    // header.
    for (QString CabecalhoTransacao::*volume : {&CabecalhoTransacao::quantidade, &CabecalhoTransacao::especie,
                                                &CabecalhoTransacao::marca, &CabecalhoTransacao::pesoBruto,
                                                &CabecalhoTransacao::pesoLiquido})
        m_edicao.*volume = m_transacao.cabecalho.*volume;
    cabecalho->txtNumero->setText(QString::number(m_transacao.cabecalho.id));
    mostrarLinhas();
    habilitar();
    mostrarGravacao(Resultado::sucesso(), nullptr, nullptr, exclusao);
    return true;
}

// Returns false when the credit read fails as well as when the limit refuses, and the caller then
// skips the save.
bool frmVenda::limiteCreditoAceito(const Transacao& t)
{
    const CabecalhoTransacao& c = t.cabecalho;
    const Lido<CreditoCliente> credito = lerCreditoCliente(bancoAtual(), c.pessoa, contexto().unidade, c.id);
    if (!credito) {
        mostrarResultado(credito.resultado());
        return false;
    }
    // The limit is checked against the amount emAbertoNaTransacao computes for the transaction
    // about to be saved.
    const Resultado r = verificarLimiteCredito(*credito, emAbertoNaTransacao(t));
    if (!r.ok())
        mostrarRecusa(r, false);
    return r.ok();
}

// Recomputes the volumes from the lines only when the fiscal parameters require transport data; a
// failed read leaves the volumes as they were.
void frmVenda::atualizarVolumes(Transacao& t)
{
    if (!m_fiscais.obrigatoriedadeTransporte)
        return;
    const Lido<VolumesTransporte> volumes = volumesDaTransacao(bancoAtual(), t);
    if (!volumes)
        return;
    CabecalhoTransacao& c = t.cabecalho;
    c.quantidade = volumes->quantidade;
    c.especie = volumes->especie;
    c.marca = volumes->marca;
    c.pesoBruto = volumes->pesoBruto;
    c.pesoLiquido = volumes->pesoLiquido;
}

// Checks run in screen order and stop at the first failure; address and transport failures also
// open their windows for the user to fix.
void frmVenda::btnGravar_Click()
{
    const NivelExperiencia n = nivel();
    if (!cabecalho->verificarAteCliente(n))
        return;
    // Starts from m_edicao, which holds the address and transport fields, and overlays what the
    // header fields show.
    CabecalhoTransacao c = m_edicao;
    cabecalho->lerCampos(c);
    if (const Resultado r = verificarEnderecoEntrega(c); !r.ok()) {
        dialogs().beep();
        exibirOrientacao(r.mensagem, n);
        btnEndereco_Click();
        return;
    }
    if (!cabecalho->verificarVendedor(n))
        return;
    if (const Resultado r = verificarTransportadora(c, m_fiscais.obrigatoriedadeTransporte); !r.ok()) {
        dialogs().beep();
        exibirOrientacao(r.mensagem, n);
        btnTransporte_Click();
        return;
    }
    if (!cabecalho->verificarFrete(n))
        return;
    // A manual invoice with no number asks before going on; the default answer is No, and any
    // answer but Yes returns to the field.
    if (c.notaFiscalManual && c.numeroNotaManual.isEmpty()
        && dialogs().message(QStringLiteral("O campo Número Nota Fiscal não foi preenchido.\rDeseja continuar?"),
                             tituloUsuario(), DialogIcon::Error, DialogButtons::YesNo, DialogAnswer::No)
               != DialogAnswer::Yes) {
        cabecalho->txtNumeroNotaManual->setFocus();
        return;
    }
    // The address and transport windows may have changed what the fields show.
    cabecalho->lerCampos(c);
    Transacao nova = m_transacao;
    nova.cabecalho = c;
    // The credit check runs before the confirmation, so a refused limit never asks.
    if (!limiteCreditoAceito(nova))
        return;
    if (!confirmar(QStringLiteral("Confirma a gravação ?")))
        return;
    // Alteracao::Cabecalho tells gravarTransacao that the header is what changed.
    if (!gravar(nova, false, Alteracao::Cabecalho))
        return;
    // After a header save, the whole saved header becomes the edit header and the baseline for
    // unsaved changes.
    m_edicao = m_transacao.cabecalho;
    alteracoes().guardar();
    cabecalho->txtNatureza->setFocus();
}

// Does nothing while the transaction is unsaved or when the user declines.
void frmVenda::btnExcluir_Click()
{
    if (m_transacao.cabecalho.id == 0 || !confirmar(QStringLiteral("Confirma a exclusão ?")))
        return;
    Resultado r;
    {
        const Ampulheta ampulheta;
        r = excluirTransacao(contexto(), m_transacao);
    }
    if (!r.ok()) {
        mostrarRecusa(r, true);
        return;
    }
    // Cleared only after a successful deletion, then the success message shows.
    limpar();
    mostrarGravacao(r, nullptr, nullptr, true);
    cabecalho->txtNatureza->setFocus();
}

// Saves the typed item line at once: appended when no grid line is chosen, otherwise replacing the
// chosen one.
void frmVenda::btnGravarProduto_Click()
{
    if (m_transacao.cabecalho.id == 0 || travada() || !itens->verificar(nivel()))
        return;
    // linhaAtual is -1 for a new line and the grid index for an existing one.
    const int indice = itens->linhaAtual();
    Transacao nova = m_transacao;
    LinhaItem linha = itens->linhaDigitada();
    // The serial numbers are chosen before anything is saved; cancelling the choice aborts the
    // save.
    if (!escolherSeries(linha))
        return;
    if (indice < 0)
        nova.itens.append(linha);
    else
        nova.itens[indice] = linha;
    // The volumes are taken from the copy that already contains the new line.
    atualizarVolumes(nova);
    // The serial numbers sold are written in the other information too.
    QString series;
    if (!linha.series.isEmpty()) {
        series = textoSeries(itens->txtProduto->text().trimmed(), linha.series);
        QString& outras = nova.cabecalho.outrasInformacoes;
        // Appended after a CRLF; for example, "Obs" becomes "Obs", CRLF, then the serial text.
        outras = outras.isEmpty() ? series : outras + QStringLiteral("\r\n") + series;
    }
    // If the user declines or the write fails, the other-information field on screen is left
    // unchanged.
    if (!confirmar(QStringLiteral("Confirma a gravação ?")) || !gravar(nova))
        return;
    if (!series.isEmpty()) {
        // The screen field gets the same text appended to what the user typed, and m_edicao takes
        // the saved text, so the next header save keeps it.
        const QString digitado = cabecalho->txtOutros->toPlainText();
        cabecalho->txtOutros->setPlainText(digitado.isEmpty() ? series : digitado + QStringLiteral("\r\n") + series);
        m_edicao.outrasInformacoes = m_transacao.cabecalho.outrasInformacoes;
    }
    itens->limpar();
    habilitar();
    itens->txtProduto->setFocus();
}

// Returns false when the read fails or the user cancels the choice; a product with no serial
// numbers returns true with the list cleared.
bool frmVenda::escolherSeries(LinhaItem& linha)
{
    const Lido<bool> temSeries = temNumerosSerie(bancoAtual(), linha.produto, contexto().unidade);
    if (!temSeries) {
        mostrarResultado(temSeries.resultado());
        return false;
    }
    if (!*temSeries) {
        linha.series.clear();
        return true;
    }
    cadastros::ParametrosSerie p;
    p.produto = linha.produto;
    p.quantidade = linha.quantidade;
    p.descricaoProduto = itens->cmbProduto->currentText();
    p.cliente = m_transacao.cabecalho.pessoa;
    p.transacao = m_transacao.cabecalho.id;
    AberturaJanela abertura;
    abertura.parametros = QVariant::fromValue(p);
    const QVariant escolha = WindowRegistry::instance().escolher(janelas::frmPSerie, abertura);
    if (!escolha.isValid())
        return false;
    const cadastros::EscolhaSerie escolhidas = escolha.value<cadastros::EscolhaSerie>();
    // Numbers are split on '/' and paired with ids by position; ids {7, 9} with "A1/B2" give (7,
    // "A1") and (9, "B2"), and a missing number becomes an empty string.
    const QStringList numeros = escolhidas.numeros.split(QLatin1Char('/'));
    linha.series.clear();
    for (qsizetype i = 0; i < escolhidas.ids.size(); ++i)
        linha.series.append({escolhidas.ids.at(i), numeros.value(i)});
    // The joined numbers are shown as they came from the chooser.
    itens->txtNumeroSerie->setText(escolhidas.numeros);
    return true;
}

// Ignores a chosen index that is outside the saved items, as well as locked transactions.
void frmVenda::btnExcluirProduto_Click()
{
    const int indice = itens->linhaAtual();
    if (indice < 0 || indice >= m_transacao.itens.size() || travada()
        || !confirmar(QStringLiteral("Confirma a exclusão ?")))
        return;
    Transacao nova = m_transacao;
    nova.itens.removeAt(indice);
    // The volumes follow the removal before the write.
    atualizarVolumes(nova);
    if (!gravar(nova, true))
        return;
    itens->limpar();
    habilitar();
    itens->txtProduto->setFocus();
}

// Same flow as items, with no serial numbers and with a check on service groups.
void frmVenda::btnGravarServico_Click()
{
    if (m_transacao.cabecalho.id == 0 || travada() || !servicos->verificar(nivel()))
        return;
    const int indice = servicos->linhaAtual();
    Transacao nova = m_transacao;
    const LinhaServico linha = servicos->linhaDigitada();
    if (indice < 0)
        nova.servicos.append(linha);
    else
        nova.servicos[indice] = linha;
    // The check runs on the copy that already has the new line, so the line being typed is counted
    // too.
    const Lido<bool> misturados = gruposDeServicoMisturados(bancoAtual(), contexto().unidade, nova);
    if (!misturados) {
        mostrarResultado(misturados.resultado());
        return;
    }
    if (*misturados) {
        // A mix of service groups is refused with a fixed message and no field to focus.
        mostrarResultado(Resultado::recusado(QString(), QString::fromUtf8(kGruposDeServico)));
        return;
    }
    if (!confirmar(QStringLiteral("Confirma a gravação ?")) || !gravar(nova))
        return;
    servicos->limpar();
    habilitar();
    servicos->txtServico->setFocus();
}

void frmVenda::btnExcluirServico_Click()
{
    const int indice = servicos->linhaAtual();
    if (indice < 0 || indice >= m_transacao.servicos.size() || travada()
        || !confirmar(QStringLiteral("Confirma a exclusão ?")))
        return;
    Transacao nova = m_transacao;
    nova.servicos.removeAt(indice);
    if (!gravar(nova, true))
        return;
    servicos->limpar();
    habilitar();
    servicos->txtServico->setFocus();
}

// Adds or changes a hand-typed installment; the payment type must be set on the header first.
void frmVenda::btnGravarPagamento_Click()
{
    if (m_transacao.cabecalho.id == 0 || travada() || !pagamentos->verificar(nivel()))
        return;
    // Type 0 means none chosen; the user is sent to the header page and its field is rejected.
    if (m_transacao.cabecalho.tipoLancamento == 0) {
        tabVenda->setCurrentIndex(kCabecalho);
        reprovarCampo(cabecalho->cmbTipoPagamento, cabecalho->lblTipoPagamento,
                      QStringLiteral("O campo Tipo de Pagto. deve ser selecionado."), nivel(), true);
        return;
    }
    if (!gfCampoInformado(pagamentos->txtNumeroDocumento, pagamentos->lblNumeroDocumento, nivel()))
        return;
    Transacao nova = m_transacao;
    // The installment's origin is read for the header as saved, not as currently edited.
    const Lido<OrigemParcelas> origem = lerOrigemParcelas(bancoAtual(), contexto(), nova.cabecalho);
    if (!origem) {
        mostrarResultado(origem.resultado());
        return;
    }
    // The installment is applied to the copy; a refusal there stops before any confirmation.
    if (const Resultado r = gravarParcelaDigitada(nova, pagamentos->parcelaDigitada(), *origem); !r.ok()) {
        mostrarRecusa(r, false);
        return;
    }
    if (!confirmar(QStringLiteral("Confirma a gravação ?")))
        return;
    // Installment number 0 means no installment was loaded; in that case a missing account plan is
    // reported before the write.
    if (pagamentos->parcelaAtual() == 0 && origem->planoConta == 0) {
        // Written with no account plan, as the user is told.
        dialogs().message(mensagemNaturezaSemPlano(origem->descricaoNatureza), tituloUsuario(), DialogIcon::Information,
                          DialogButtons::Ok, DialogAnswer::Ok);
    }
    if (!gravar(nova))
        return;
    pagamentos->limpar();
    pagamentos->txtDataEmissao->setFocus();
}

// Number 0 means no installment is loaded, and nothing is deleted.
void frmVenda::btnExcluirPagamento_Click()
{
    const int numero = pagamentos->parcelaAtual();
    if (numero == 0 || travada() || !confirmar(QStringLiteral("Confirma a exclusão ?")))
        return;
    Transacao nova = m_transacao;
    if (const Resultado r = excluirParcelaDigitada(nova, numero); !r.ok()) {
        mostrarRecusa(r, true);
        return;
    }
    if (!gravar(nova, true))
        return;
    pagamentos->limpar();
    pagamentos->txtDataEmissao->setFocus();
}

// Prints by the saved id; the button is enabled only when there is one.
void frmVenda::btnImprimir_Click()
{
    imprimirDocumentoTransacao(this, contexto(), m_transacao.cabecalho.id);
}

// A choice of 0 or less is ignored; otherwise the number is formatted into the field and imported
// right away.
void frmVenda::btnBinoculoPedido_Click()
{
    frmCoOrc historico(kSensoSaida, m_tipo, this);
    if (historico.exec() != QDialog::Accepted || historico.escolhido() <= 0)
        return;
    cabecalho->txtImpPedidoVenda->setText(numeroPedidoMostrado(historico.escolhido()));
    btnImpPedidoVenda_Click();
}

void frmVenda::btnImpPedidoVenda_Click()
{
    const NivelExperiencia n = nivel();
    if (!gfCampoInformado(cabecalho->txtImpPedidoVenda, cabecalho->lblImpPedidoVenda, n)
        || !gfCampoNumerico(cabecalho->txtImpPedidoVenda, cabecalho->lblImpPedidoVenda, n))
        return;
    // Safe to convert because the numeric check above passed.
    const qint64 pedido = cabecalho->txtImpPedidoVenda->text().trimmed().toLongLong();
    frmComPe importacao(contexto(), kSensoSaida, m_tipo, pedido, windowTitle(), this);
    importacao.exec();
    // A result above 0 is the id of the imported transaction, which is then loaded; otherwise the
    // window stays as it was.
    if (importacao.transacaoImportada() > 0) {
        cabecalho->txtImpPedidoVenda->clear();
        carregar(importacao.transacaoImportada());
    }
}

// The address is copied back whether the dialog was accepted or not.
void frmVenda::btnEndereco_Click()
{
    frmEndVe endereco(m_edicao, this);
    endereco.exec();
    endereco.copiarPara(m_edicao);
}

// The transport window fills the volumes on opening only when transport is required and the
// transaction is saved; an unsaved one gets no saved transaction.
void frmVenda::btnTransporte_Click()
{
    const bool gravada = m_transacao.cabecalho.id != 0;
    frmTrVen transporte(m_edicao, gravada ? &m_transacao : nullptr, m_fiscais.obrigatoriedadeTransporte && gravada,
                        this);
    transporte.exec();
    // Copied back whether the dialog was accepted or not.
    transporte.copiarPara(m_edicao);
}

// Needs a chosen client; the current transaction id goes along with it, 0 while unsaved.
void frmVenda::btnHistorico_Click()
{
    const qint64 cliente = cabecalho->clienteEscolhido();
    if (cliente == 0)
        return;
    frmHisVe historico(cliente, m_transacao.cabecalho.id, this);
    historico.exec();
}

// Prices each item for the given header and sets its quantity with two decimal places; the first
// failed read stops the loop and returns false.
bool frmVenda::linhasDosItens(const Transacao& base, const QList<ItemQuantidade>& lista, QList<LinhaItem>& linhas)
{
    for (const ItemQuantidade& item : lista) {
        const Lido<PadroesItem> padroes = padroesDoItem(bancoAtual(), base, item.produto, m_fiscais, contexto().unidade);
        if (!padroes) {
            mostrarResultado(padroes.resultado());
            return false;
        }
        LinhaItem l = padroes->linha;
        l.quantidade = item.quantidade.comCasas(2);
        linhas.append(l);
    }
    return true;
}

// Converts a production run into the item lines of a new transaction.
void frmVenda::btnConversaoProducao_Click()
{
    AberturaJanela abertura;
    abertura.parametros = QVariant::fromValue(ParametrosOrdemProducao{1, true});
    const QVariant escolha = WindowRegistry::instance().escolher(janelas::frmCoOrP, abertura);
    const qint64 producao = escolha.value<EscolhaOrdemProducao>().id;
    // Ignored when no run was chosen or the transaction is already saved, although the picker has
    // already been shown.
    if (producao <= 0 || m_transacao.cabecalho.id != 0)
        return;
    cabecalho->txtConversaoProducao->setText(QString::number(producao));
    if (!confirmar(QStringLiteral("Confirma a Conversão da Produção e seus Itens ?")))
        return;
    const Lido<QList<ItemQuantidade>> produzidos = itensDaProducao(bancoAtual(), producao);
    if (!produzidos) {
        mostrarResultado(produzidos.resultado());
        return;
    }
    // The run's items become the lines of the new transaction, priced for
    // the header as it stands; they are saved with it.
    Transacao base = m_transacao;
    // The lines are priced for the header as edited and shown, not for the empty saved one.
    base.cabecalho = m_edicao;
    cabecalho->lerCampos(base.cabecalho);
    QList<LinhaItem> linhas;
    if (!linhasDosItens(base, *produzidos, linhas))
        return;
    // The lines are set on m_transacao without a write, so they stay visible while the page stays
    // locked until the header is saved.
    m_transacao.itens = linhas;
    m_edicao.producao = producao;
    mostrarLinhas();
}

// Adds every item of a chosen package to a saved, unlocked transaction and saves them together.
void frmVenda::btnPacote_Click()
{
    if (m_transacao.cabecalho.id == 0 || travada())
        return;
    const QVariant escolha = WindowRegistry::instance().escolher(janelas::frmCoPacte);
    const cadastros::EscolhaPacote pacote = escolha.value<cadastros::EscolhaPacote>();
    // A package id of 0 or less, or a declined confirmation, adds nothing.
    if (pacote.id <= 0 || !confirmar(QStringLiteral("Confirma a inclusao?\n") + pacote.texto.trimmed()))
        return;
    const Lido<QList<ItemQuantidade>> doPacote = itensDoPacote(bancoAtual(), pacote.id);
    if (!doPacote) {
        mostrarResultado(doPacote.resultado());
        return;
    }
    Transacao nova = m_transacao;
    QList<LinhaItem> linhas;
    if (!linhasDosItens(nova, *doPacote, linhas))
        return;
    // The package's lines go after the existing ones.
    nova.itens += linhas;
    atualizarVolumes(nova);
    if (gravar(nova)) {
        itens->limpar();
        habilitar();
    }
}

// A blank code from the chooser changes nothing; otherwise the items page picks its product by
// that reference.
void frmVenda::btnCompativel_Click()
{
    const QVariant escolha = WindowRegistry::instance().escolher(janelas::frmCoCom);
    const QString codigo = escolha.value<cadastros::EscolhaCompativel>().codigo.trimmed();
    if (!codigo.isEmpty())
        itens->escolherPorReferencia(codigo);
}

// Appends the chosen history text to the other information, on a new line when the field is not
// empty.
void frmVenda::teclaF2()
{
    const QVariant escolha = WindowRegistry::instance().escolher(janelas::frmCoHis);
    if (!escolha.isValid())
        return;
    const EscolhaHistorico h = escolha.value<EscolhaHistorico>();
    if (h.texto.isEmpty())
        return;
    QString texto = cabecalho->txtOutros->toPlainText();
    if (!texto.isEmpty())
        texto += QStringLiteral("\r\n");
    texto += h.texto;
    // The ICMS withheld by substitution, of the lines as saved.
    if (h.dadosIVAICMS && m_transacao.cabecalho.id != 0) {
        const QString substituicao = textoSubstituicao(m_transacao);
        if (!substituicao.isEmpty())
            texto += QStringLiteral("\r\n") + substituicao;
    }
    cabecalho->txtOutros->setPlainText(texto);
}

// Opens the transfer window for a saved transaction whose client is an operating unit.
void frmVenda::teclaF11()
{
    if (m_transacao.cabecalho.id == 0) {
        exibirOrientacao(QString::fromUtf8(kTransacaoNaoGravada), NivelExperiencia::Iniciante);
        return;
    }
    if (!ehUnidadeOperacional(m_transacao.cabecalho.pessoa)) {
        exibirOrientacao(QString::fromUtf8(kClienteNaoUnidade), NivelExperiencia::Iniciante);
        return;
    }
    // Through the registry, which asks whether the user's group may use it.
    AberturaJanela abertura;
    abertura.modal = true;
    abertura.parametros =
        QVariant::fromValue(ParametrosTransferencia{m_transacao.cabecalho.id, m_transacao.cabecalho.pessoa});
    WindowRegistry::instance().open(janelas::frmTransf, abertura);
}

// Applies a general discount to a saved, unlocked transaction with items, when the user may write.
void frmVenda::teclaF12()
{
    if (m_transacao.cabecalho.id == 0 || m_transacao.itens.isEmpty())
        return;
    if (travada()) {
        mostrarResultado(Resultado::recusado(QString(), QString::fromUtf8(kTransacaoComNota)));
        return;
    }
    if (!contexto().podeGravar()) {
        mostrarResultado(Resultado::semPermissao(textoRecusaGravacao(false)));
        return;
    }
    AberturaJanela abertura;
    abertura.parametros = QVariant::fromValue(
        cadastros::ParametrosDescontoGeral{m_transacao.cabecalho.id, m_transacao.cabecalho.consumidorFinal});
    // An invalid result means the discount window was cancelled and nothing was recalculated.
    const QVariant escolha = WindowRegistry::instance().escolher(janelas::frmDesPG, abertura);
    if (!escolha.isValid())
        return;
    // The lines were rewritten: the totals and installments follow them.
    Transacao recalculada;
    Resultado r;
    {
        const Ampulheta ampulheta;
        // The transaction is read back by id with its totals and installments recalculated.
        r = recalcularGravada(contexto(), m_transacao.cabecalho.id, recalculada);
    }
    if (!r.ok()) {
        mostrarRecusa(r, false);
        return;
    }
    // The recalculated transaction replaces m_transacao, while m_edicao takes only its totals, so
    // other pending header edits are kept.
    m_transacao = recalculada;
    m_edicao.totais = m_transacao.cabecalho.totais;
    itens->limpar();
    mostrarLinhas();
    habilitar();
}

} // namespace tarvelune::transacoes
