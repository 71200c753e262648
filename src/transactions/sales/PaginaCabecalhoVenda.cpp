/*
 * Builds and drives the header page of a sales-type transaction: a grid of fields for number,
 * date, cost centre, operation nature, client, salesman, payment, price table, invoice model and
 * series, freight and notes, plus import fields and a group of read-only totals. The constructor
 * stores the transaction kind first, because both the layout and the signal wiring branch on it,
 * then builds the widgets and only afterwards connects them. Lookup lists are refilled each time
 * they open, and dependent lists form chains: the payment type bounds the conditions, and the
 * invoice model bounds the series. Callers drive the page through limpar for a new record, mostrar
 * and lerCampos to move a CabecalhoTransacao in and out, the verificar methods to validate, and
 * the client signals it emits.
 */
#include "transactions/sales/PaginaCabecalhoVenda.h"

#include "common/checks/CheckCourse.h"
#include "common/checks/FieldChecks.h"
#include "common/checks/LabelColour.h"
#include "common/format/Documents.h"
#include "common/lookups/CodeLookups.h"
#include "common/lookups/GeneralLists.h"
#include "common/lookups/ListFill.h"
#include "common/lookups/RecordField.h"
#include "common/lookups/SpecificLists.h"
#include "common/messages/MostrarResultado.h"
#include "common/session/Session.h"
#include "common/sql/Statements.h"
#include "common/ui/Botao.h"
#include "common/ui/FieldServices.h"
#include "common/ui/FieldValues.h"
#include "common/ui/Formulario.h"
#include "common/ui/MaskedFields.h"
#include "common/ui/NomesJanelas.h"
#include "registers/items/MontagemTela.h"
#include "registers/pattern/ListaPesquisa.h"
#include "transactions/sales/ConsultasVenda.h"
#include "transactions/sales/ControlesVenda.h"
#include "transactions/sales/EscolhaNatureza.h"
#include "transactions/sales/EscolhaPessoa.h"
#include "transactions/sales/NaturezasTransacao.h"
#include "transactions/sales/PadroesCliente.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvelune::transacoes {

using cadastros::ListaPesquisa;

namespace {

// The model a new transaction of the kind starts with: the service note
// (100) for service renderings, the first model otherwise.
constexpr qint64 kModeloServico = 100;

// A narrow search button shown as "..." with its tooltip; the two buttons that load by number
// replace that text with ">".
QPushButton* botaoBusca(const char* nome, const QString& dica, QWidget* pai)
{
    QPushButton* b = novoBotao(QString::fromLatin1(nome), QStringLiteral("..."), pai);
    b->setToolTip(dica);
    b->setMaximumWidth(28);
    return b;
}

// Lays the given widgets side by side, 3 pixels apart, each with its paired stretch factor: a 1
// lets a list take the row's spare width, while a 0 keeps a field at its own size.
QHBoxLayout* juntos(std::initializer_list<std::pair<QWidget*, int>> controles)
{
    auto* linha = new QHBoxLayout;
    linha->setSpacing(3);
    for (const auto& [controle, estica] : controles)
        linha->addWidget(controle, estica);
    return linha;
}

// Selects the entry whose id matches. An id of 0 means none, and an id not found among the entries
// also leaves the list with nothing selected instead of keeping the previous choice; e.g. a stored
// series that the model's list does not offer shows blank.
void posicionar(QComboBox* lista, qint64 id)
{
    if (id == 0 || !gfPosicionarComboFixa(lista, id))
        lista->setCurrentIndex(-1);
}

} // namespace

PaginaCabecalhoVenda::PaginaCabecalhoVenda(TipoTransacao tipo, bool industria, QWidget* parent)
    : QWidget(parent), m_tipo(tipo)
{
    setObjectName(QStringLiteral("pagCabecalho"));
    montar(industria);
    ligar();
}

void PaginaCabecalhoVenda::montar(bool industria)
{
    // The grid has six columns: labels mostly sit in the even columns and their fields or field
    // rows in the odd ones. Columns 1, 3 and 5 take the spare width, and the last takes twice as
    // much.
    auto* grade = new QGridLayout;
    grade->setVerticalSpacing(4);
    grade->setHorizontalSpacing(6);

    lblNumero = novoRotulo(QStringLiteral("lblNumero"), QStringLiteral("Transação"), this);
    // A numeric field of up to 10 characters; ligar makes Enter in it press the ">" button beside
    // it.
    txtNumero = novoCampo(QStringLiteral("txtNumero"), this, {.maximo = 10, .numero = true, .larguraMaxima = 90});
    bntRaioNumero = botaoBusca("bntRaioNumero", QStringLiteral("Carregar a transação deste número"), this);
    bntRaioNumero->setText(QStringLiteral(">"));
    btnBinoculoNumero = botaoBusca("btnBinoculoNumero", QStringLiteral("Pesquisar transações"), this);
    lblDataTransacao = novoRotulo(QStringLiteral("lblDataTransacao"), QStringLiteral("Data "), this);
    txtDataTransacao = novoCampoData(QStringLiteral("txtDataTransacao"), this);
    lblCusto = novoRotulo(QStringLiteral("lblCusto"), QStringLiteral("C. Custo"), this);
    cmbCusto = cadastros::novaLista(QStringLiteral("cmbCusto"), this);
    grade->addWidget(lblNumero, 0, 0);
    grade->addLayout(juntos({{txtNumero, 0}, {bntRaioNumero, 0}, {btnBinoculoNumero, 0}}), 0, 1);
    linhaCampo(grade, 0, 2, lblDataTransacao, txtDataTransacao);
    linhaCampo(grade, 0, 4, lblCusto, cmbCusto);

    lblNatureza = novoRotulo(QStringLiteral("lblNatureza"), QStringLiteral("CFOP/Natureza de Operação"), this);
    txtNatureza = novoCampo(QStringLiteral("txtNatureza"), this, {.maximo = 10, .larguraMaxima = 70});
    cmbNatureza = cadastros::novaLista(QStringLiteral("cmbNatureza"), this, true);
    btnBuscarNatureza = cadastros::novoBotaoCadastro(QStringLiteral("btnBuscarNatureza"), janelas::frmNatur,
                                          QStringLiteral("Cadastro de naturezas de operação"), this);
    grade->addWidget(lblNatureza, 1, 0);
    grade->addLayout(juntos({{txtNatureza, 0}, {cmbNatureza, 1}, {btnBuscarNatureza, 0}}), 1, 1, 1, 5);
    lblNatureza->setBuddy(txtNatureza);

    lblCodigoCliente = novoRotulo(QStringLiteral("lblCodigoCliente"), QStringLiteral("Código"), this);
    txtCodigoCliente = novoCampo(QStringLiteral("txtCodigoCliente"), this, {.maximo = 15, .larguraMaxima = 90});
    lblCliente = novoRotulo(QStringLiteral("lblCliente"), QStringLiteral("CNPJ/CPF"), this);
    txtCliente = novoCampo(QStringLiteral("txtCliente"), this, {.maximo = 20, .larguraMaxima = 150});
    lblNomeCliente = novoRotulo(QStringLiteral("lblNomeCliente"), QStringLiteral("Cliente"), this);
    cmbCliente = cadastros::novaLista(QStringLiteral("cmbCliente"), this, true);
    btnBuscarCliente = cadastros::novoBotaoCadastro(QStringLiteral("btnBuscarCliente"), janelas::frmcli,
                                         QStringLiteral("Cadastro de clientes"), this);
    grade->addWidget(lblCodigoCliente, 2, 0);
    // The client's code and CPF/CNPJ share one row spanning columns 1 to 3, with a trailing
    // stretch so both keep their width; the name list and its register button take column 5.
    QHBoxLayout* codigos = juntos({{txtCodigoCliente, 0}, {lblCliente, 0}, {txtCliente, 0}});
    codigos->addStretch();
    grade->addLayout(codigos, 2, 1, 1, 3);
    lblCodigoCliente->setBuddy(txtCodigoCliente);
    lblCliente->setBuddy(txtCliente);
    grade->addWidget(lblNomeCliente, 2, 4);
    grade->addLayout(juntos({{cmbCliente, 1}, {btnBuscarCliente, 0}}), 2, 5);
    lblNomeCliente->setBuddy(cmbCliente);

    lblVendedor = novoRotulo(QStringLiteral("lblVendedor"), QStringLiteral("Vendedor"), this);
    txtVendedor = novoCampo(QStringLiteral("txtVendedor"), this, {.maximo = 20, .larguraMaxima = 150});
    cmbVendedor = cadastros::novaLista(QStringLiteral("cmbVendedor"), this, true);
    btnBuscarVendedor = cadastros::novoBotaoCadastro(QStringLiteral("btnBuscarVendedor"), janelas::frmFunci,
                                          QStringLiteral("Cadastro de vendedores"), this);
    lblComissao = novoRotulo(QStringLiteral("lblComissao"), QStringLiteral("Comissão (%)"), this);
    txtComissao = novoNumero(QStringLiteral("txtComissao"), this, 80);
    grade->addWidget(lblVendedor, 3, 0);
    grade->addLayout(juntos({{txtVendedor, 0}, {cmbVendedor, 1}, {btnBuscarVendedor, 0}}), 3, 1, 1, 3);
    lblVendedor->setBuddy(txtVendedor);
    linhaCampo(grade, 3, 4, lblComissao, txtComissao);

    lblTipoPagamento = novoRotulo(QStringLiteral("lblTipoPagamento"), QStringLiteral("Tipo de Pagto."), this);
    cmbTipoPagamento = cadastros::novaLista(QStringLiteral("cmbTipoPagamento"), this);
    lblCondicoes = novoRotulo(QStringLiteral("lblCondicoes"), QStringLiteral("Condição de Pagto."), this);
    cmbCondicoes = cadastros::novaLista(QStringLiteral("cmbCondicoes"), this);
    btnBuscarCondicoes = cadastros::novoBotaoCadastro(QStringLiteral("btnBuscarCondicoes"), janelas::frmCondP,
                                           QStringLiteral("Cadastro de condições de pagamento"), this);
    lblTabelaPreco = novoRotulo(QStringLiteral("lblTabelaPreco"), QStringLiteral("Tabela Preço"), this);
    cmbTabelaPreco = cadastros::novaLista(QStringLiteral("cmbTabelaPreco"), this);
    btnBuscarTabela = cadastros::novoBotaoCadastro(QStringLiteral("btnBuscarTabela"), janelas::frmGTpre,
                                        QStringLiteral("Cadastro de tabelas de preço"), this);
    linhaCampo(grade, 4, 0, lblTipoPagamento, cmbTipoPagamento);
    cadastros::linhaLista(grade, 4, 2, lblCondicoes, cmbCondicoes, btnBuscarCondicoes);
    cadastros::linhaLista(grade, 4, 4, lblTabelaPreco, cmbTabelaPreco, btnBuscarTabela);

    lblModeloNF = novoRotulo(QStringLiteral("lblModeloNF"), QStringLiteral("Modelo Nota Fiscal"), this);
    cmbModeloNF = cadastros::novaLista(QStringLiteral("cmbModeloNF"), this);
    lblSerie = novoRotulo(QStringLiteral("lblSerie"), QStringLiteral("Série/Nota Fiscal"), this);
    cmbSerie = cadastros::novaLista(QStringLiteral("cmbSerie"), this);
    lblNumeroNota = novoRotulo(QStringLiteral("lblNumeroNota"), QStringLiteral("Nota Fiscal"), this);
    txtNumeroNota = novoCampo(QStringLiteral("txtNumeroNota"), this, {.numero = true, .larguraMaxima = 90});
    // The invoice number can only be shown, never typed or focused. Its text comes from mostrar's
    // numeroNota argument, or limpar clears it.
    txtNumeroNota->setReadOnly(true);
    txtNumeroNota->setFocusPolicy(Qt::NoFocus);
    linhaCampo(grade, 5, 0, lblModeloNF, cmbModeloNF, 3);
    grade->addWidget(lblSerie, 5, 4);
    linhaCampo(grade, 5, 4, lblSerie, cmbSerie);

    // The manual note number stays hidden until this box is ticked; ligar ties its visibility to
    // the box, and limpar and mostrar also set it directly.
    chkNotaManual = novaCaixa(QStringLiteral("chkNotaManual"), QStringLiteral("Nota Fiscal Manual"), this);
    txtNumeroNotaManual = novoCampo(QStringLiteral("txtNumeroNotaManual"), this,
                                    {.maximo = 10, .numero = true, .larguraMaxima = 90, .enterAvanca = true});
    chkDireta = novaCaixa(QStringLiteral("chkDireta"), QStringLiteral("Consumidor Final"), this);
    lblFrete = novoRotulo(QStringLiteral("lblFrete"), QStringLiteral("Total do Frete"), this);
    txtFrete = novoNumero(QStringLiteral("txtFrete"), this, 100);
    chkFrete = novaCaixa(QStringLiteral("chkFrete"), QStringLiteral("O Frete será pago pelo Destinatário"), this);
    auto* nota = juntos({{chkNotaManual, 0}, {txtNumeroNotaManual, 0}});
    nota->addStretch();
    grade->addLayout(nota, 6, 0, 1, 2);
    linhaCampo(grade, 6, 2, lblNumeroNota, txtNumeroNota);
    linhaCampo(grade, 6, 4, lblFrete, txtFrete);
    grade->setColumnStretch(1, 1);
    grade->setColumnStretch(3, 1);
    grade->setColumnStretch(5, 2);

    btnEndereco = novoBotao(QStringLiteral("btnEndereco"), QStringLiteral("&Endereço"), this);
    btnTransporte = novoBotao(QStringLiteral("btnTransporte"), QStringLiteral("&Transporte"), this);
    btnHistorico = novoBotao(QStringLiteral("btnHistorico"), QStringLiteral("&Histórico"), this);
    auto* companheiras = new QHBoxLayout;
    companheiras->addWidget(btnEndereco);
    companheiras->addWidget(btnTransporte);
    companheiras->addWidget(btnHistorico);
    companheiras->addStretch();
    companheiras->addWidget(chkDireta);
    companheiras->addWidget(chkFrete);

    lblOutros = novoRotulo(QStringLiteral("lblOutros"),
                           QStringLiteral("Outras Informações (Pressione F2 para consultar o cadastro de observações)"),
                           this);
    txtOutros = new QPlainTextEdit(this);
    txtOutros->setObjectName(QStringLiteral("txtOutros"));
    // Tab moves on to the next field instead of inserting a tab character, so the notes box does
    // not trap keyboard navigation.
    txtOutros->setTabChangesFocus(true);
    txtOutros->setFixedHeight(52);
    lblOutros->setBuddy(txtOutros);

    fraImportacoes = new QGroupBox(QStringLiteral("Importações"), this);
    fraImportacoes->setObjectName(QStringLiteral("fraImportacoes"));
    lblImpPedidoVenda = novoRotulo(QStringLiteral("lblImpPedidoVenda"), QStringLiteral("Pedido"), fraImportacoes);
    txtImpPedidoVenda = novoCampo(QStringLiteral("txtImpPedidoVenda"), fraImportacoes, {.maximo = 30, .larguraMaxima = 80});
    btnImpPedidoVenda = botaoBusca("btnImpPedidoVenda", QStringLiteral("Importar o pedido deste número"), fraImportacoes);
    btnImpPedidoVenda->setText(QStringLiteral(">"));
    btnBinoculoPedido = botaoBusca("btnBinoculoPedido", QStringLiteral("Pesquisar pedidos"), fraImportacoes);
    lblConversaoProducao = novoRotulo(QStringLiteral("lblConversaoProducao"), QStringLiteral("Produção"), fraImportacoes);
    txtConversaoProducao =
        novoCampo(QStringLiteral("txtConversaoProducao"), fraImportacoes, {.numero = true, .larguraMaxima = 80});
    txtConversaoProducao->setReadOnly(true);
    btnConversaoProducao =
        botaoBusca("btnConversaoProducao", QStringLiteral("Converter uma produção em itens da transação"), fraImportacoes);
    auto* importacoes = new QGridLayout(fraImportacoes);
    importacoes->setContentsMargins(6, 2, 6, 4);
    importacoes->addWidget(lblImpPedidoVenda, 0, 0);
    importacoes->addLayout(juntos({{txtImpPedidoVenda, 0}, {btnImpPedidoVenda, 0}, {btnBinoculoPedido, 0}}), 0, 1);
    importacoes->addWidget(lblConversaoProducao, 1, 0);
    importacoes->addLayout(juntos({{txtConversaoProducao, 0}, {btnConversaoProducao, 0}}), 1, 1);
    // Enter in the order number presses the import button beside it.
    enterAcionaBotao(txtImpPedidoVenda, btnImpPedidoVenda);
    // True only when industria is set and the kind is not Prestacao; e.g. an industry
    // VendaPrestacao gives true, while an industry Prestacao gives false.
    m_producao = industria && m_tipo != TipoTransacao::Prestacao;

    fraTotais = new QGroupBox(QStringLiteral("Totais"), this);
    fraTotais->setObjectName(QStringLiteral("fraTotais"));
    auto* totais = new QGridLayout(fraTotais);
    totais->setContentsMargins(6, 2, 6, 4);
    totais->setVerticalSpacing(3);
    panTotalItens = novoTotal(QStringLiteral("TotalItens"), QStringLiteral("Total dos Ítens"), totais, 0, 0, fraTotais);
    panTotalIPI = novoTotal(QStringLiteral("TotalIPI"), QStringLiteral("Total do IPI"), totais, 0, 2, fraTotais);
    panTotalICMS = novoTotal(QStringLiteral("TotalICMS"), QStringLiteral("Total do ICMS"), totais, 0, 4, fraTotais);
    panTotalICMSST =
        novoTotal(QStringLiteral("TotalICMSST"), QStringLiteral("Total do ICMS-ST"), totais, 0, 6, fraTotais);
    panTotalServicos =
        novoTotal(QStringLiteral("TotalServicos"), QStringLiteral("Total dos Serviços"), totais, 1, 0, fraTotais);
    panTotalISSRetido =
        novoTotal(QStringLiteral("TotalISSRetido"), QStringLiteral("Total ISS Retido"), totais, 1, 2, fraTotais);
    panTotalISSPagar =
        novoTotal(QStringLiteral("TotalISSPagar"), QStringLiteral("Total ISS à Pagar"), totais, 1, 4, fraTotais);
    panTotalPis = novoTotal(QStringLiteral("TotalPis"), QStringLiteral("Pis, Cofins e CSSL"), totais, 1, 6, fraTotais);
    panTotalIRRF = novoTotal(QStringLiteral("TotalIRRF"), QStringLiteral("Retenção IRRF"), totais, 2, 0, fraTotais);
    panTotalINSS =
        novoTotal(QStringLiteral("TotalINSS"), QStringLiteral("Total Retenção INSS"), totais, 2, 2, fraTotais);
    panTotalTransacao = novoTotal(QStringLiteral("TotalTransacao"), QStringLiteral("Valor Total da Transação"), totais,
                                  2, 6, fraTotais);
    // The grand total is the one bold value; the font is copied from the label itself, so only the
    // weight changes.
    QFont negrito = panTotalTransacao->font();
    negrito.setBold(true);
    panTotalTransacao->setFont(negrito);
    // Pages the kind does not have leave their totals grey.
    const bool comItens = m_tipo != TipoTransacao::Prestacao;
    // Worked cases: Prestacao enables only the six service totals, VendaPrestacao enables both
    // groups, and any other kind enables only the four item totals. The consumer-final box follows
    // the item group.
    const bool comServicos = m_tipo == TipoTransacao::Prestacao || m_tipo == TipoTransacao::VendaPrestacao;
    for (QLabel* p : {panTotalItens, panTotalIPI, panTotalICMS, panTotalICMSST})
        p->setEnabled(comItens);
    for (QLabel* p : {panTotalServicos, panTotalISSRetido, panTotalISSPagar, panTotalPis, panTotalIRRF, panTotalINSS})
        p->setEnabled(comServicos);
    chkDireta->setEnabled(comItens);

    lblTeclas = novoRotulo(QStringLiteral("lblTeclas"), QStringLiteral("<F11> Transferência <F12> Acréscimo/Desconto"),
                           this);
    // Plain text keeps "<F11>" and "<F12>" from being taken as markup tags by Qt's automatic
    // rich-text detection, which would hide them.
    lblTeclas->setTextFormat(Qt::PlainText);
    // The key hint is hidden for Prestacao, the kind with no item totals.
    lblTeclas->setVisible(m_tipo != TipoTransacao::Prestacao);

    // An empty container that takes the footer's spare width beside the key hint; montar places no
    // widgets in it.
    m_areaBotoes = new QWidget(this);
    m_areaBotoes->setObjectName(QStringLiteral("panBotoesCabecalho"));

    auto* outros = new QVBoxLayout;
    outros->addWidget(lblOutros);
    outros->addWidget(txtOutros);
    auto* meio = new QHBoxLayout;
    meio->addLayout(outros, 1);
    meio->addWidget(fraImportacoes);

    // From top to bottom: the grid, the companion buttons with the two check boxes at the right,
    // the notes beside the imports, the totals, and a stretch that pushes the footer to the
    // bottom.
    auto* corpo = new QVBoxLayout(this);
    corpo->setContentsMargins(6, 6, 6, 4);
    corpo->setSpacing(4);
    corpo->addLayout(grade);
    corpo->addLayout(companheiras);
    corpo->addLayout(meio);
    corpo->addWidget(fraTotais);
    corpo->addStretch();
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(lblTeclas);
    rodape->addWidget(m_areaBotoes, 1);
    corpo->addLayout(rodape);
}

void PaginaCabecalhoVenda::ligar()
{
    // tipoNatureza is derived once from the kind and filters the natures, both for a typed code
    // and for the nature register button in ligarCadastros.
    const int tipoNatureza = tipoNaturezaDe(m_tipo);
    connect(bntRaioNumero, &QPushButton::clicked, this, &PaginaCabecalhoVenda::carregarPedido);
    enterAcionaBotao(txtNumero, bntRaioNumero);
    // The box's state drives the field's visibility. toggled fires only on a change, so limpar and
    // mostrar set the visibility themselves as well.
    connect(chkNotaManual, &QCheckBox::toggled, txtNumeroNotaManual, &QWidget::setVisible);

    // The nature by its code (of the kind's stock filter), or from the list;
    // other exits find only the natures that leave stock alone.
    ligarEscolhaNatureza(txtNatureza, cmbNatureza, lblNatureza, tipoNatureza, kSensoSaida,
                         m_tipo != TipoTransacao::OutraSaida, [this] { txtCodigoCliente->setFocus(); });

    // The client by its code, its CPF/CNPJ or from the list of parties.
    aoPressionarEnter(txtCodigoCliente, [this] {
        // An empty code moves focus on. A code that is found sets the client and reports its id. A
        // code that is not found does nothing further here, and focus stays in the field. Every
        // branch returns true.
        if (!txtCodigoCliente->text().trimmed().isEmpty()
            && gfBuscarClienteCodigo(txtCodigoCliente->text(), txtCodigoCliente, cmbCliente, QStringLiteral("1")))
            emit clienteEscolhidoPeloUsuario(tagCampoId(cmbCliente));
        else if (txtCodigoCliente->text().trimmed().isEmpty())
            focarProximoCampo(txtCodigoCliente);
        return true;
    });
    // The same three outcomes as the code field, with the CPF/CNPJ as the key.
    aoPressionarEnter(txtCliente, [this] {
        if (!txtCliente->text().trimmed().isEmpty()
            && gfBuscarPessoaCPFCNPJ(txtCliente->text(), txtCliente, cmbCliente, QStringLiteral("1")))
            emit clienteEscolhidoPeloUsuario(tagCampoId(cmbCliente));
        else if (txtCliente->text().trimmed().isEmpty())
            focarProximoCampo(txtCliente);
        return true;
    });
    connect(cmbCliente, &ListaPesquisa::abrindo, this, [this] {
        // listaClientesAberta is emitted before the refill, so listeners see the list as it stood.
        // The entries are then rebuilt for the person types named in the string.
        emit listaClientesAberta();
        cmbCliente->substituirEntradas(
            [](QComboBox* c) { gfMontarComboPessoa(c, nullptr, QStringLiteral("1,2,3,9,10,11"), true, false); });
    });
    connect(cmbCliente, &ListaPesquisa::escolhida, this, [this](int i) {
        // The chosen entry's data becomes the list's tag, which clienteEscolhido and lerCampos
        // read later. The label returns to the valid colour, and the id is reported as the clerk's
        // own choice.
        definirTagCampo(cmbCliente, cmbCliente->itemData(i));
        marcarRotuloValido(lblNomeCliente);
        emit clienteEscolhidoPeloUsuario(tagCampoId(cmbCliente));
    });

    // The salesman by CPF/CNPJ (shown with its marks once found) or from the list.
    ligarEscolhaPessoa(txtVendedor, cmbVendedor, lblVendedor, QStringLiteral("2"), false,
                       [this] { focarProximoCampo(cmbVendedor); });

    // Opening the payment types forgets the condition; the conditions are
    // those of the type chosen.
    connect(cmbTipoPagamento, &ListaPesquisa::abrindo, this, [this] {
        // The current id is kept before the refill so that posicionar can restore it. The
        // conditions are emptied because they belonged to the type in place before the refill. A
        // type that had no selection reopens with nothing selected.
        const qint64 atual = idDaLista(cmbTipoPagamento);
        esvaziarLista(cmbCondicoes);
        montarTiposPagamento();
        posicionar(cmbTipoPagamento, atual);
    });
    connect(cmbCondicoes, &ListaPesquisa::abrindo, this, [this] {
        const qint64 atual = idDaLista(cmbCondicoes);
        // The conditions come from the type selected now. With no type, montarCondicoes empties
        // the list, so a type must be picked first.
        montarCondicoes(idDaLista(cmbTipoPagamento));
        posicionar(cmbCondicoes, atual);
    });
    connect(cmbTabelaPreco, &ListaPesquisa::abrindo, this, [this] {
        const qint64 atual = idDaLista(cmbTabelaPreco);
        // The selection is cleared before the refill, as montarTiposPagamento does, so the filler
        // lists every table rather than only those matching the shown text.
        cmbTabelaPreco->setCurrentIndex(-1);
        cmbTabelaPreco->substituirEntradas([](QComboBox* c) {
            gfMontarComboFixaPesquisa(c, nullptr, QStringLiteral("GrupoTabelaPreco"), QStringLiteral("GrupoTabelaPrecoID"),
                                      QStringLiteral("Descricao"), false);
            // No table at all is a choice too.
            c->insertItem(0, QString(), QVariant::fromValue<qint64>(0));
        });
        // Restores the remembered table. A remembered 0 leaves nothing selected rather than the
        // blank first entry, because posicionar treats 0 as none.
        posicionar(cmbTabelaPreco, atual);
    });
    // Opening the models forgets the series; the series are the model's.
    connect(cmbModeloNF, &ListaPesquisa::abrindo, this, [this] { esvaziarLista(cmbSerie); });
    connect(cmbModeloNF, &ListaPesquisa::escolhida, this, [this](int) {
        // Picking a model rebuilds its series and selects the first one, so a series from another
        // model never stays selected.
        montarSeries(idDaLista(cmbModeloNF));
        if (cmbSerie->count() > 0)
            cmbSerie->setCurrentIndex(0);
    });
    connect(cmbSerie, &ListaPesquisa::abrindo, this, [this] {
        // The series are rebuilt for the current model and the remembered series is restored; a
        // series that model does not offer ends up unselected.
        const qint64 atual = idDaLista(cmbSerie);
        montarSeries(idDaLista(cmbModeloNF));
        posicionar(cmbSerie, atual);
    });
    for (ListaPesquisa* lista : {cmbCusto, cmbTipoPagamento, cmbCondicoes, cmbTabelaPreco, cmbModeloNF, cmbSerie})
        connect(lista, &ListaPesquisa::escolhida, lista, [lista] { focarProximoCampo(lista); });
    ligarCadastros(tipoNatureza);
}

// The list filled as on opening, then the record chosen as the clerk chooses it.
static void escolherNaLista(ListaPesquisa* lista, qint64 id)
{
    // The fillers take the shown text as a typed prefix: every entry is wanted.
    lista->setCurrentIndex(-1);
    // Only an editable list has edit text; clearing it as well keeps the refill from being
    // narrowed to whatever was typed.
    if (lista->isEditable())
        lista->setEditText(QString());
    // Emitting abrindo runs the list's own opening handlers, e.g. the client list's person refill,
    // or, for the conditions, a refill for the payment type selected at that moment.
    emit lista->abrindo();
    const int indice = lista->findData(QVariant::fromValue<qint64>(id));
    // An id missing from the refilled entries leaves the list with nothing selected and emits no
    // escolhida, so no choice handler runs.
    if (indice < 0)
        return;
    lista->setCurrentIndex(indice);
    emit lista->escolhida(indice);
}

// Wires the five register buttons. Each call gives the register window, the kind of record to
// compare, a nature-type filter (0 where none applies) and what to do with a newly registered id.
void PaginaCabecalhoVenda::ligarCadastros(int tipoNatureza)
{
    // The small buttons open their register windows; a record the clerk
    // registers there is chosen here when the window closes.
    const auto cadastro = [this](QPushButton* botao, const QString& janela, CadastroCabecalho qual, int tipo,
                                 std::function<void(qint64)> escolher) {
        connect(botao, &QPushButton::clicked, this, [this, janela, qual, tipo, escolher] {
            // The last id before opening is the baseline: only an id above it after the window
            // closes counts as new. E.g. the baseline is 41, the clerk registers one record, the
            // last id is then 42, and escolher(42) runs; closing without registering leaves 41 and
            // changes nothing.
            const qint64 antes = ultimoCadastro(bancoAtual(), qual, tipo);
            // The close callback holds copies of qual, tipo, antes and escolher, not this; the
            // page is reached only through escolher's own capture.
            cadastros::abrirCadastroDaLista(janela, true, this, [qual, tipo, antes, escolher] {
                const qint64 depois = ultimoCadastro(bancoAtual(), qual, tipo);
                if (depois > antes)
                    escolher(depois);
            });
        });
    };
    // A new nature is chosen through its code: the field gets the code and verificarNatureza looks
    // it up, so the same nature filters apply as for a typed code.
    cadastro(btnBuscarNatureza, janelas::frmNatur, CadastroCabecalho::Natureza, tipoNatureza, [this](qint64 id) {
        txtNatureza->setText(codigoNatureza(bancoAtual(), id));
        verificarNatureza();
    });
    cadastro(btnBuscarCliente, janelas::frmcli, CadastroCabecalho::Cliente, 0,
             [this](qint64 id) { escolherNaLista(cmbCliente, id); });
    cadastro(btnBuscarVendedor, janelas::frmFunci, CadastroCabecalho::Vendedor, 0,
             [this](qint64 id) { escolherNaLista(cmbVendedor, id); });
    // The condition's payment type is chosen first, because opening the type list empties the
    // conditions and the conditions' refill reads the selected type. In the reverse order the
    // condition would be lost.
    cadastro(btnBuscarCondicoes, janelas::frmCondP, CadastroCabecalho::Condicao, 0, [this](qint64 id) {
        escolherNaLista(cmbTipoPagamento, tipoDaCondicao(bancoAtual(), id));
        escolherNaLista(cmbCondicoes, id);
    });
    cadastro(btnBuscarTabela, janelas::frmGTpre, CadastroCabecalho::TabelaPreco, 0,
             [this](qint64 id) { escolherNaLista(cmbTabelaPreco, id); });
}

// Looks up the typed nature code as an exit. An empty code clears the chosen nature and returns
// false; otherwise the result is whatever gfBuscarNaturezaCodigo reports.
bool PaginaCabecalhoVenda::verificarNatureza()
{
    if (txtNatureza->text().trimmed().isEmpty()) {
        limparRegistro(cmbNatureza);
        return false;
    }
    // Other exits find only the natures that leave stock alone.
    return gfBuscarNaturezaCodigo(txtNatureza, lblNatureza, cmbNatureza, kSensoSaida,
                                  m_tipo != TipoTransacao::OutraSaida);
}

// Refills the payment types with nothing selected and leaves the choice to the caller: limpar
// picks the first entry, and the opening handler restores the previous one.
void PaginaCabecalhoVenda::montarTiposPagamento()
{
    cmbTipoPagamento->setCurrentIndex(-1);
    cmbTipoPagamento->substituirEntradas([](QComboBox* c) {
        gfMontarComboFixaPesquisa(c, nullptr, QStringLiteral("TipoLancamento"), QStringLiteral("TipoLancamentoID"),
                                  QStringLiteral("Descricao"), false);
    });
}

// The fixed lists are filled with nothing selected: the fillers take the
// text a list shows as a typed prefix.
void PaginaCabecalhoVenda::montarSeries(qint64 modelo)
{
    cmbSerie->setCurrentIndex(-1);
    cmbSerie->substituirEntradas([modelo](QComboBox* c) {
        // A model of 0 empties the series instead of querying for them.
        if (modelo != 0)
            gfMontarComboSerieNF(c, modelo);
        else
            esvaziarLista(c);
    });
}

void PaginaCabecalhoVenda::montarCondicoes(qint64 tipo)
{
    cmbCondicoes->setCurrentIndex(-1);
    cmbCondicoes->substituirEntradas([tipo](QComboBox* c) {
        // A payment type of 0 empties the conditions instead of querying for them.
        if (tipo != 0)
            gfMontarComboCondicaoPagamento(c, tipo, true);
        else
            esvaziarLista(c);
    });
}

void PaginaCabecalhoVenda::escolherModeloPadrao()
{
    // The models are filled only while the list is empty, so later calls reuse the entries already
    // loaded.
    if (cmbModeloNF->count() == 0)
        cmbModeloNF->substituirEntradas([](QComboBox* c) {
            gfMontarComboPesquisa(c, nullptr, QStringLiteral("ModeloNF"), QStringLiteral("ModeloNFID"),
                                  QStringLiteral("Descricao"), QString(), false, true);
        });
    // For Prestacao, model 100 is selected if the list has it; every other case, including a
    // Prestacao list without model 100, takes the first entry, or none if the list is empty.
    if (m_tipo != TipoTransacao::Prestacao || !gfPosicionarComboFixa(cmbModeloNF, kModeloServico))
        cmbModeloNF->setCurrentIndex(cmbModeloNF->count() > 0 ? 0 : -1);
    // The series are then rebuilt for the chosen model, and the first series is selected when
    // there is one.
    montarSeries(idDaLista(cmbModeloNF));
    cmbSerie->setCurrentIndex(cmbSerie->count() > 0 ? 0 : -1);
}

void PaginaCabecalhoVenda::limpar(const QDate& hoje)
{
    // Every label whose colour equals the invalid-mark colour, including the labels inside the
    // group boxes, is marked valid again, which undoes the marks left by a failed validation.
    for (QWidget* rotulo : findChildren<QLabel*>())
        if (corRotulo(rotulo).rgb() == kCorRotuloInvalido)
            marcarRotuloValido(rotulo);
    txtNumero->clear();
    txtDataTransacao->definirData(hoje);
    cmbCusto->setCurrentIndex(-1);
    // The cost centres are refilled on every reset and the first one is preselected; with none,
    // nothing is selected.
    cmbCusto->substituirEntradas([](QComboBox* c) {
        gfMontarComboFixaPesquisa(c, nullptr, QStringLiteral("CentroCusto"), QStringLiteral("CentroCustoID"),
                                  QStringLiteral("Descricao"), false);
    });
    cmbCusto->setCurrentIndex(cmbCusto->count() > 0 ? 0 : -1);
    txtNatureza->clear();
    limparRegistro(cmbNatureza);
    cmbNatureza->setEditText(QString());
    txtCodigoCliente->clear();
    txtCliente->clear();
    limparRegistro(cmbCliente);
    cmbCliente->setEditText(QString());
    txtVendedor->clear();
    limparRegistro(cmbVendedor);
    cmbVendedor->setEditText(QString());
    // Commission and freight restart at zero, written with a decimal comma.
    txtComissao->setText(QStringLiteral("0,00"));
    montarTiposPagamento();
    cmbTipoPagamento->setCurrentIndex(cmbTipoPagamento->count() > 0 ? 0 : -1);
    // Conditions and price tables are left empty; they fill when opened.
    esvaziarLista(cmbCondicoes);
    esvaziarLista(cmbTabelaPreco);
    // The models load only on the first reset, but the default model and series are chosen again
    // every time.
    escolherModeloPadrao();
    txtNumeroNota->clear();
    chkNotaManual->setChecked(false);
    txtNumeroNotaManual->clear();
    // Set directly, because unchecking a box that is already unchecked emits no toggled.
    txtNumeroNotaManual->setVisible(false);
    chkDireta->setChecked(false);
    txtFrete->setText(QStringLiteral("0,00"));
    chkFrete->setChecked(false);
    txtOutros->clear();
    txtImpPedidoVenda->clear();
    txtConversaoProducao->clear();
    // Default totals, with ICMS at two decimals.
    mostrarTotais(TotaisCabecalho{}, false);
}

void PaginaCabecalhoVenda::mostrarCliente(qint64 pessoa)
{
    // Shows the client's code, formatted CPF/CNPJ and name for the person id. When the read yields
    // nothing or no person is found, the three fields are cleared instead.
    const Lido<std::optional<PessoaResumo>> p = lerPessoaResumo(bancoAtual(), pessoa);
    if (!p || !p->has_value()) {
        txtCodigoCliente->clear();
        txtCliente->clear();
        limparRegistro(cmbCliente);
        return;
    }
    txtCodigoCliente->setText((*p)->codigo);
    txtCliente->setText(gfFormatarCPFCNPJ((*p)->cpfCnpj, (*p)->tipoPessoa));
    mostrarRegistro(cmbCliente, (*p)->id, (*p)->nome);
}

void PaginaCabecalhoVenda::mostrarVendedor(qint64 pessoa)
{
    // The salesman goes through the shared person helper, which also handles its label.
    mostrarPessoaEscolhida(txtVendedor, cmbVendedor, lblVendedor, pessoa);
}

void PaginaCabecalhoVenda::mostrar(const CabecalhoTransacao& c, const QString& numeroNota)
{
    // An id of 0 shows an empty number rather than "0"; the production field is treated the same
    // way.
    txtNumero->setText(c.id != 0 ? QString::number(c.id) : QString());
    txtDataTransacao->definirData(c.data);
    // Cost centre, payment type and model are only positioned among the entries they already hold,
    // so an id missing from those entries shows blank.
    posicionar(cmbCusto, c.centroCusto);
    const Lido<std::optional<NaturezaTransacao>> natureza = lerNatureza(bancoAtual(), c.natureza);
    // A nature that cannot be read or is not found clears both the code and the chosen nature.
    if (natureza && natureza->has_value()) {
        txtNatureza->setText((*natureza)->codigo);
        mostrarRegistro(cmbNatureza, (*natureza)->id, (*natureza)->descricao);
    } else {
        txtNatureza->clear();
        limparRegistro(cmbNatureza);
    }
    mostrarCliente(c.pessoa);
    mostrarVendedor(c.vendedor);
    // The commission is always shown with two decimals.
    txtComissao->setText(c.percentualComissaoVenda.comCasas(2).formatar());
    posicionar(cmbTipoPagamento, c.tipoLancamento);
    // Each dependent list is refilled after its parent is positioned and before its own id is
    // restored: first the type's conditions, then the model's series.
    montarCondicoes(c.tipoLancamento);
    posicionar(cmbCondicoes, c.condicaoPagamento);
    // A price table id of 0 empties the list; any other id fills it through gfMontarComboItem for
    // that id.
    if (c.grupoTabelaPreco != 0)
        gfMontarComboItem(cmbTabelaPreco, nullptr, QStringLiteral("GrupoTabelaPreco"),
                          QStringLiteral("GrupoTabelaPrecoID"), QStringLiteral("Descricao"), c.grupoTabelaPreco);
    else
        esvaziarLista(cmbTabelaPreco);
    posicionar(cmbModeloNF, c.modeloNF);
    montarSeries(c.modeloNF);
    posicionar(cmbSerie, c.serieNF);
    txtNumeroNota->setText(numeroNota);
    chkNotaManual->setChecked(c.notaFiscalManual);
    txtNumeroNotaManual->setText(c.numeroNotaManual);
    // Set directly for the same reason as in limpar.
    txtNumeroNotaManual->setVisible(c.notaFiscalManual);
    chkDireta->setChecked(c.consumidorFinal);
    txtFrete->setText(c.valorFrete.formatar());
    chkFrete->setChecked(c.fretePagoPessoa);
    txtOutros->setPlainText(c.outrasInformacoes);
    txtImpPedidoVenda->setText(c.numeroPedido);
    txtConversaoProducao->setText(c.producao != 0 ? QString::number(c.producao) : QString());
}

void PaginaCabecalhoVenda::lerCampos(CabecalhoTransacao& c) const
{
    // Copies the fields back into c. Members not set here, such as id, numeroPedido and producao,
    // keep whatever the caller put there. Unreadable values fall back: a bad date to a null QDate,
    // the commission to 0 with 2 decimals, and the freight to a default Dinheiro.
    c.data = txtDataTransacao->data().value_or(QDate());
    c.centroCusto = idDaLista(cmbCusto);
    c.natureza = tagCampoId(cmbNatureza);
    c.pessoa = tagCampoId(cmbCliente);
    c.vendedor = tagCampoId(cmbVendedor);
    c.percentualComissaoVenda = numeroDigitado(txtComissao, 2).value_or(Quantidade::de(0, 2));
    c.tipoLancamento = idDaLista(cmbTipoPagamento);
    c.condicaoPagamento = idDaLista(cmbCondicoes);
    c.grupoTabelaPreco = idDaLista(cmbTabelaPreco);
    c.modeloNF = idDaLista(cmbModeloNF);
    c.serieNF = idDaLista(cmbSerie);
    c.notaFiscalManual = chkNotaManual->isChecked();
    // The manual number is read only while the box is ticked, so text left in the hidden field
    // never reaches c.
    c.numeroNotaManual = c.notaFiscalManual ? txtNumeroNotaManual->text().trimmed() : QString();
    c.consumidorFinal = chkDireta->isChecked();
    c.valorFrete = Dinheiro::ler(txtFrete->text().trimmed()).value_or(Dinheiro());
    c.fretePagoPessoa = chkFrete->isChecked();
    c.outrasInformacoes = txtOutros->toPlainText();
}

void PaginaCabecalhoVenda::mostrarTotais(const TotaisCabecalho& t, bool icmsComQuatroCasas)
{
    panTotalItens->setText(t.produtos.formatar());
    panTotalIPI->setText(t.ipi.formatar());
    // Only ICMS gets an explicit precision, 4 decimals when the flag is set and 2 otherwise; the
    // other totals use their own formatting.
    panTotalICMS->setText(t.icms.comCasas(icmsComQuatroCasas ? 4 : 2).formatar());
    panTotalICMSST->setText(t.substituicao.formatar());
    panTotalServicos->setText(t.servicos.formatar());
    panTotalISSRetido->setText(t.issRetido.formatar());
    panTotalISSPagar->setText(t.issDevido.formatar());
    panTotalPis->setText(t.pisRetido.formatar());
    panTotalIRRF->setText(t.irrfRetido.formatar());
    panTotalINSS->setText(t.inssRetido.formatar());
    panTotalTransacao->setText(t.transacao.formatar());
}

bool PaginaCabecalhoVenda::verificarAteCliente(NivelExperiencia nivel)
{
    // The checks run in a fixed order and stop at the first failure: date, cost centre, payment
    // type, condition, model, series, manual number, commission, nature and client.
    if (!gfDataInformada(txtDataTransacao, lblDataTransacao, nivel) || !gfComboEscolhido(cmbCusto, lblCusto, nivel))
        return false;
    // The payment type has its own test because an id of 0 means nothing is chosen; passing the
    // test resets its label.
    if (idDaLista(cmbTipoPagamento) == 0)
        return reprovarCampo(cmbTipoPagamento, lblTipoPagamento,
                             QStringLiteral("O campo Tipo de Pagto. deve ser selecionado."), nivel, true);
    aprovarCampo(lblTipoPagamento);
    if (!gfComboEscolhido(cmbCondicoes, lblCondicoes, nivel, btnBuscarCondicoes)
        || !gfComboEscolhido(cmbModeloNF, lblModeloNF, nivel) || !gfComboEscolhido(cmbSerie, lblSerie, nivel))
        return false;
    // The manual number is checked for digits only when the box is ticked and the field has text,
    // so a ticked box with an empty number passes here.
    if (chkNotaManual->isChecked() && !txtNumeroNotaManual->text().trimmed().isEmpty()
        && !gfCampoNumerico(txtNumeroNotaManual, chkNotaManual, nivel))
        return false;
    if (!gfCampoInformado(txtComissao, lblComissao, nivel) || !gfCampoNumerico(txtComissao, lblComissao, nivel))
        return false;
    // Nature and client come last, and their register buttons are passed along with them.
    return gfCampoEscolhido(cmbNatureza, lblNatureza, nivel, btnBuscarNatureza)
           && gfCampoEscolhido(cmbCliente, lblNomeCliente, nivel, btnBuscarCliente);
}

bool PaginaCabecalhoVenda::verificarVendedor(NivelExperiencia nivel)
{
    // The salesman is checked apart from verificarAteCliente, so a caller can run this check on
    // its own.
    return gfCampoEscolhido(cmbVendedor, lblVendedor, nivel, btnBuscarVendedor);
}

bool PaginaCabecalhoVenda::verificarFrete(NivelExperiencia nivel)
{
    // The freight must be filled in and numeric.
    return gfCampoInformado(txtFrete, lblFrete, nivel) && gfCampoNumerico(txtFrete, lblFrete, nivel);
}

qint64 PaginaCabecalhoVenda::clienteEscolhido() const
{
    // Client and salesman come from the list tag set when an entry is chosen, while payment type
    // and condition come from the list's selected entry.
    return tagCampoId(cmbCliente);
}

qint64 PaginaCabecalhoVenda::vendedorEscolhido() const
{
    return tagCampoId(cmbVendedor);
}

qint64 PaginaCabecalhoVenda::tipoPagamentoEscolhido() const
{
    return idDaLista(cmbTipoPagamento);
}

qint64 PaginaCabecalhoVenda::condicaoEscolhida() const
{
    return idDaLista(cmbCondicoes);
}

} // namespace tarvelune::transacoes
