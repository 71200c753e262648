/*
 * Drives the items page of the transaction window: a grid of the transaction's item lines sits
 * above a panel where one line is typed or changed. Choosing an item fills the panel from the
 * item's defaults, choosing a grid row fills it from that line, and `limpar` returns it to empty.
 * The state they share is `m_base` (the line being built, with everything the page does not show),
 * `m_linhaAtual`, `m_moedas` (the item's prices in other currencies) and `m_descricoes` (codes and
 * descriptions the grid shows). `definirContexto` must be called before choosing an item does
 * anything. `verificar` must run before `linhaDigitada`, because it converts a price typed in
 * another currency into the unit price that `linhaDigitada` then reads.
 */
#include "transactions/sales/PaginaItensVenda.h"

#include "common/checks/CheckCourse.h"
#include "common/checks/FieldChecks.h"
#include "common/checks/LabelColour.h"
#include "common/grid/GradeComPainel.h"
#include "common/grid/GradeLinhas.h"
#include "common/grid/ModeloGrade.h"
#include "common/grid/PainelLinha.h"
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
#include "registers/items/MontagemTela.h"
#include "registers/pattern/ListaPesquisa.h"
#include "transactions/sales/ConsultasVenda.h"
#include "transactions/sales/ControlesVenda.h"
#include "transactions/sales/GravacaoTransacao.h"
#include "transactions/sales/PrecoItem.h"
#include "transactions/sales/TotaisTransacao.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace tarvelune::transacoes {

using cadastros::ListaPesquisa;

namespace {

// Lets the layout code name its value labels with plain C strings; they are read as Latin-1.
QLabel* painel(const char* nome, QWidget* pai)
{
    return novoPainel(QString::fromLatin1(nome), pai);
}

// Rescales to four decimals before formatting, so unit prices and the list price always show four
// places.
QString comQuatro(const Quantidade& q)
{
    return q.comCasas(4).formatar();
}

// An ICMS rate with four decimals, or five when it has a fifth (the Simples
// percentage is kept with five), so that reading the field back gives the
// rate itself.
QString aliquotaMostrada(const Quantidade& q)
{
    // Example: 12.34567 stays 12.34567 at five places, but at four it becomes 12.3457, which
    // differs, so all five are shown. 18 at five places is 18.00000, and at four it compares
    // equal, so "18,0000" is shown.
    const Quantidade cinco = q.comCasas(5);
    return cinco.comCasas(4) == cinco ? comQuatro(q) : cinco.formatar();
}

} // namespace

// The order matters. `ligar` connects widgets that `montar` creates, and `limpar` relies on those
// connections and widgets to start the page with Real chosen and the currency fields disabled.
PaginaItensVenda::PaginaItensVenda(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pagItens"));
    montar();
    ligar();
    limpar();
}

// The pointers are kept as given and read later by `escolherItem`, so they must stay valid while
// items are chosen; while either is null, choosing an item does nothing.
void PaginaItensVenda::definirContexto(const Transacao* transacao, const ParametrosFiscais* parametros, qint64 unidade)
{
    m_transacao = transacao;
    m_parametros = parametros;
    m_unidade = unidade;
}

void PaginaItensVenda::montar()
{
    // The Código and Item columns look the product up in `m_descricoes`, so a product missing from
    // it shows empty cells; `mostrarLinhas` fills the hash before it hands the lines to the model.
    m_linhas = new ModeloGrade<LinhaItem>(
        {
            colunaCalculada<LinhaItem>(QStringLiteral("Código"), TipoColuna::Texto,
                                       [this](const LinhaItem& l) { return m_descricoes.value(l.produto).codigo; })
                .comLargura(80),
            colunaCalculada<LinhaItem>(QStringLiteral("Item"), TipoColuna::Texto,
                                       [this](const LinhaItem& l) { return m_descricoes.value(l.produto).descricao; })
                .comLargura(230),
            coluna(QStringLiteral("Vlr Unitário"), &LinhaItem::valorUnitario).comCasas(4).comLargura(85),
            coluna(QStringLiteral("Qtde"), &LinhaItem::quantidade).comCasas(2).comLargura(60),
            colunaCalculada<LinhaItem>(QStringLiteral("% IPI"), TipoColuna::Quantidade,
                                       [](const LinhaItem& l) { return l.tributacao.aliquotaIPI; })
                .comCasas(2)
                .comLargura(55),
            coluna(QStringLiteral("Vlr IPI"), &LinhaItem::valorIPI).comLargura(75),
            colunaCalculada<LinhaItem>(QStringLiteral("% ICMS"), TipoColuna::Quantidade,
                                       [](const LinhaItem& l) { return l.tributacao.aliquotaICMS; })
                .comCasas(2)
                .comLargura(60),
            coluna(QStringLiteral("Vlr ICMS"), &LinhaItem::valorICMS).comCasas(2).comLargura(75),
            colunaCalculada<LinhaItem>(QStringLiteral("Sub-Total"), TipoColuna::Dinheiro,
                                       [](const LinhaItem& l) { return l.subtotal(); }),
        },
        this);

    // The grid goes above the panel; the panel brings its own Gravar, Excluir, Limpar and Sair
    // buttons, which `ligar` connects.
    auto* partes = new GradeComPainel(this, GradeComPainel::Disposicao::GradeAcima);
    grdProduto = partes->novaGrade(QStringLiteral("grdProduto"), m_linhas);
    panProduto = partes->novoPainel(QStringLiteral("Produto"), true);
    QWidget* p = panProduto;
    QGridLayout* g = panProduto->campos();
    g->setVerticalSpacing(3);

    lblProduto = novoRotulo(QStringLiteral("lblProduto"), QStringLiteral("Referência"), p);
    txtProduto = novoCampo(QStringLiteral("txtProduto"), p, {.maximo = 50, .larguraMaxima = 120});
    btnBuscarProduto = novoBotao(QStringLiteral("btnBuscarProduto"), QStringLiteral("..."), p);
    btnBuscarProduto->setToolTip(QStringLiteral(" Clique aqui para consultar o Item através da Referência "));
    btnBuscarProduto->setMaximumWidth(28);
    cmbProduto = cadastros::novaLista(QStringLiteral("cmbProduto"), p, true);
    btnPacote = novoBotao(QStringLiteral("btnPacote"), QStringLiteral("Pacote"), p);
    btnPacote->setToolTip(QStringLiteral("Incluir um pacote de venda"));
    btnCompativel = novoBotao(QStringLiteral("btnCompativel"), QStringLiteral("Compatível"), p);
    btnCompativel->setToolTip(QStringLiteral("Consultar itens por compatibilidade"));
    auto* item = new QHBoxLayout;
    item->setSpacing(3);
    item->addWidget(txtProduto);
    item->addWidget(btnBuscarProduto);
    item->addWidget(cmbProduto, 1);
    item->addWidget(btnPacote);
    item->addWidget(btnCompativel);
    g->addWidget(lblProduto, 0, 0);
    // The reference, search button, list and the two extra buttons share row 0; the list takes the
    // spare width.
    g->addLayout(item, 0, 1, 1, 5);
    lblProduto->setBuddy(txtProduto);

    fraMoeda = new QGroupBox(QStringLiteral("Moeda"), p);
    fraMoeda->setObjectName(QStringLiteral("fraMoeda"));
    optReal = new QRadioButton(QStringLiteral("Real (R$)"), fraMoeda);
    optReal->setObjectName(QStringLiteral("optReal"));
    optOutras = new QRadioButton(QStringLiteral("Outras"), fraMoeda);
    optOutras->setObjectName(QStringLiteral("optOutras"));
    auto* opcoes = new QButtonGroup(this);
    opcoes->addButton(optReal);
    opcoes->addButton(optOutras);
    cmbMoeda = cadastros::novaLista(QStringLiteral("cmbMoeda"), fraMoeda);
    lblCotacao = novoRotulo(QStringLiteral("lblCotacao"), QStringLiteral("Cotação"), fraMoeda);
    txtCotacao = novoNumero(QStringLiteral("txtCotacao"), fraMoeda, 90);
    lblDataCotacao = novoRotulo(QStringLiteral("lblDataCotacao"), QStringLiteral("Data"), fraMoeda);
    txtDataCotacao = novoCampoData(QStringLiteral("txtDataCotacao"), fraMoeda, 95);
    lblValorMoeda = novoRotulo(QStringLiteral("lblValorMoeda"), QStringLiteral("Valor Unitário"), fraMoeda);
    txtValorMoeda = novoNumero(QStringLiteral("txtValorMoeda"), fraMoeda, 100);
    auto* moeda = new QHBoxLayout(fraMoeda);
    moeda->setContentsMargins(6, 2, 6, 2);
    moeda->addWidget(optReal);
    moeda->addWidget(optOutras);
    moeda->addWidget(cmbMoeda, 1);
    for (QWidget* w : {static_cast<QWidget*>(lblCotacao), static_cast<QWidget*>(txtCotacao),
                       static_cast<QWidget*>(lblDataCotacao), static_cast<QWidget*>(txtDataCotacao),
                       static_cast<QWidget*>(lblValorMoeda), static_cast<QWidget*>(txtValorMoeda)})
        moeda->addWidget(w);
    // The currency box spans all six grid columns, below the item row.
    g->addWidget(fraMoeda, 1, 0, 1, 6);

    // Three fields a row: what the line is priced at, then its taxes and totals.
    const auto rotuloPainel = [&](const char* nome, const QString& legenda, const char* nomePainel, int linha,
                                  int coluna) {
        auto* r = novoRotulo(QString::fromLatin1(nome), legenda, p);
        QLabel* v = painel(nomePainel, p);
        g->addWidget(r, linha, coluna);
        g->addWidget(v, linha, coluna + 1);
        return v;
    };
    // Row 2 holds the list price (a read-only panel), the discount and the unit price; row 3 holds
    // the quantity and the current stock.
    panValorOriginalProduto = rotuloPainel("lblValorOriginalProduto", QStringLiteral("Valor do Produto (R$)"),
                                           "panValorOriginalProduto", 2, 0);
    lblPercentualDesconto = novoRotulo(QStringLiteral("lblPercentualDesconto"), QStringLiteral("Desconto (%)"), p);
    txtPercentualDesconto = novoNumero(QStringLiteral("txtPercentualDesconto"), p, 90, false);
    lblValorProduto = novoRotulo(QStringLiteral("lblValorProduto"), QStringLiteral("Valor Unitário (R$)"), p);
    txtValorProduto = novoNumero(QStringLiteral("txtValorProduto"), p, 110, false);
    lblQuantidade = novoRotulo(QStringLiteral("lblQuantidade"), QStringLiteral("Quantidade"), p);
    txtQuantidade = novoNumero(QStringLiteral("txtQuantidade"), p, 90, false);
    linhaCampo(g, 2, 2, lblPercentualDesconto, txtPercentualDesconto);
    linhaCampo(g, 2, 4, lblValorProduto, txtValorProduto);
    linhaCampo(g, 3, 0, lblQuantidade, txtQuantidade);
    panEstoque = rotuloPainel("lblEstoque", QStringLiteral("Estoque Atual"), "panEstoque", 3, 2);

    // Despite their names, `txtBaseIPI` and `txtBaseICMS` hold the percentages, as their labels
    // say. The calculation bases are the read-only `panBaseCalculo*` panels.
    lblBaseIPI = novoRotulo(QStringLiteral("lblBaseIPI"), QStringLiteral("Percentual do IPI (%)"), p);
    txtBaseIPI = novoNumero(QStringLiteral("txtBaseIPI"), p, 90);
    lblIPI = novoRotulo(QStringLiteral("lblIPI"), QStringLiteral("Valor do IPI (R$)"), p);
    txtIPI = novoNumero(QStringLiteral("txtIPI"), p, 110);
    lblBaseICMS = novoRotulo(QStringLiteral("lblBaseICMS"), QStringLiteral("Percentual do ICMS (%)"), p);
    txtBaseICMS = novoNumero(QStringLiteral("txtBaseICMS"), p, 90);
    lblICMS = novoRotulo(QStringLiteral("lblICMS"), QStringLiteral("Valor do ICMS (R$)"), p);
    txtICMS = novoNumero(QStringLiteral("txtICMS"), p, 110);
    linhaCampo(g, 4, 0, lblBaseIPI, txtBaseIPI);
    linhaCampo(g, 4, 2, lblIPI, txtIPI);
    panBaseCalculoIPI = rotuloPainel("lblBaseCalculoIPI", QStringLiteral("Base Cálculo do IPI"), "panBaseCalculoIPI", 4, 4);
    linhaCampo(g, 5, 0, lblBaseICMS, txtBaseICMS);
    linhaCampo(g, 5, 2, lblICMS, txtICMS);
    panBaseCalculoICMS =
        rotuloPainel("lblBaseCalculoICMS", QStringLiteral("Base Cálculo do ICMS"), "panBaseCalculoICMS", 5, 4);
    panBaseCalculoICMSST =
        rotuloPainel("lblBaseCalculoICMSST", QStringLiteral("Base Cálculo ICMS-ST"), "panBaseCalculoICMSST", 6, 0);
    panValorICMSST = rotuloPainel("lblValorICMSST", QStringLiteral("Valor do ICMS-ST"), "panValorICMSST", 6, 2);
    panDescontoTotal = rotuloPainel("lblDescontoTotal", QStringLiteral("Desconto Total"), "panDescontoTotal", 6, 4);

    // The serial numbers are shown only, filled by `carregarLinha` from the line's series, so the
    // field takes no focus.
    auto* lblNumeroSerie = novoRotulo(QStringLiteral("lblNumeroSerie"), QStringLiteral("Número de Série"), p);
    txtNumeroSerie = novoCampo(QStringLiteral("txtNumeroSerie"), p);
    txtNumeroSerie->setReadOnly(true);
    txtNumeroSerie->setFocusPolicy(Qt::NoFocus);
    g->addWidget(lblNumeroSerie, 7, 0);
    g->addWidget(txtNumeroSerie, 7, 1, 1, 5);

    panTotalItensProduto =
        rotuloPainel("lblTotalItensProduto", QStringLiteral("Total dos Ítens"), "panTotalItensProduto", 8, 0);
    panTotalIPIProduto = rotuloPainel("lblTotalIPIProduto", QStringLiteral("Total do IPI"), "panTotalIPIProduto", 8, 2);
    panTotalICMSProduto =
        rotuloPainel("lblTotalICMSProduto", QStringLiteral("Total do ICMS"), "panTotalICMSProduto", 8, 4);
    // Only the value columns stretch; the label columns 0, 2 and 4 keep their natural width.
    for (int c : {1, 3, 5})
        g->setColumnStretch(c, 1);

    // Tab follows the fields as the user fills them, then the panel's buttons.
    QWidget* ordem[] = {grdProduto,   txtProduto, btnBuscarProduto,      cmbProduto, btnPacote,  btnCompativel,
                        optReal,      optOutras,  cmbMoeda,              txtCotacao, txtDataCotacao, txtValorMoeda,
                        txtPercentualDesconto, txtValorProduto, txtQuantidade, txtBaseIPI, txtIPI, txtBaseICMS,
                        txtICMS,      panProduto->btnGravar, panProduto->btnExcluir, panProduto->btnLimpar,
                        panProduto->btnSair};
    // Links each widget to the one before it, so a new field is added by inserting it at its place
    // in `ordem`.
    for (size_t i = 1; i < std::size(ordem); ++i)
        QWidget::setTabOrder(ordem[i - 1], ordem[i]);
}

void PaginaItensVenda::ligar()
{
    connect(panProduto, &PainelLinha::gravar, this, &PaginaItensVenda::gravar);
    connect(panProduto, &PainelLinha::excluir, this, &PaginaItensVenda::excluir);
    // After clearing, focus goes back to the reference so the next item can be typed at once.
    connect(panProduto, &PainelLinha::limpar, this, [this] {
        limpar();
        txtProduto->setFocus();
    });
    connect(panProduto, &PainelLinha::sair, this, &PaginaItensVenda::sair);
    // Picking a row in the grid loads that line into the panel for change.
    connect(grdProduto, &GradeLinhas::linhaEscolhida, this, &PaginaItensVenda::carregarLinha);

    // The item by its reference, or from the list of items sold.
    const auto porReferencia = [this] {
        // A blank reference is ignored, so the search button, Enter or F5 on an empty field leave
        // the page as it is.
        if (!txtProduto->text().trimmed().isEmpty())
            escolherPorReferencia(txtProduto->text());
    };
    connect(btnBuscarProduto, &QPushButton::clicked, this, porReferencia);
    aoPressionarEnter(txtProduto, [porReferencia] {
        porReferencia();
        return true;
    });
    // F5 in the reference field presses the search button.
    cadastros::f5AcionaBotao(txtProduto, btnBuscarProduto);
    // The list entries are rebuilt each time the list opens, so items registered meanwhile appear.
    connect(cmbProduto, &ListaPesquisa::abrindo, this, [this] {
        cmbProduto->substituirEntradas([](QComboBox* c) { gfMontarComboProduto(c, false, true); });
    });
    // The list hands back a row index; the product id is that row's item data.
    connect(cmbProduto, &ListaPesquisa::escolhida, this,
            [this](int i) { escolherItem(cmbProduto->itemData(i).toLongLong()); });

    // The two options are exclusive, so either choice flips `optReal` and this one connection sees
    // every change of currency mode.
    connect(optReal, &QRadioButton::toggled, this, &PaginaItensVenda::optMoeda_Click);
    connect(cmbMoeda, &ListaPesquisa::escolhida, this, &PaginaItensVenda::moedaEscolhida);

    // The discount sets the price and the price the discount; Enter in
    // them and in the quantity saves the line.
    connect(txtPercentualDesconto, &QLineEdit::editingFinished, this, &PaginaItensVenda::aplicarDesconto);
    connect(txtValorProduto, &QLineEdit::editingFinished, this, &PaginaItensVenda::aplicarPreco);
    // The discount is applied before Gravar is pressed, so the save reads the recomputed unit
    // price.
    aoPressionarEnter(txtPercentualDesconto, [this] {
        aplicarDesconto();
        gfEnterAcionaBotao(panProduto->btnGravar, Qt::Key_Return);
        return true;
    });
    aoPressionarEnter(txtValorProduto, [this] {
        aplicarPreco();
        gfEnterAcionaBotao(panProduto->btnGravar, Qt::Key_Return);
        return true;
    });
    // Enter in the quantity saves the line directly, with no recalculation.
    enterAcionaBotao(txtQuantidade, panProduto->btnGravar);
}

// Returns false when the lookup does not find the reference. Otherwise the id passed on is read
// back from `cmbProduto`, where the lookup left the item.
bool PaginaItensVenda::escolherPorReferencia(const QString& referencia)
{
    if (!gfBuscarProdutoCodigoCombo(referencia, txtProduto, lblProduto, cmbProduto, false, true))
        return false;
    escolherItem(tagCampoId(cmbProduto));
    return true;
}

void PaginaItensVenda::escolherItem(qint64 produto)
{
    // A product of 0 means nothing was chosen in the list.
    if (!m_transacao || !m_parametros || produto == 0)
        return;
    // Reads, for this transaction, fiscal parameters and unit, the item's line defaults, stock,
    // balance flag, ICMS rate and currency prices.
    const Lido<PadroesItem> padroes = padroesDoItem(bancoAtual(), *m_transacao, produto, *m_parametros, m_unidade);
    if (!padroes) {
        // What failed while the item was chosen is told as unexpected, with its description.
        mostrarResultado(Resultado::falhou(QString::fromUtf8(kErroEscolhaItem) + u'\r' + padroes.erro(), padroes.erro()));
        return;
    }
    // A failure to read the description is not fatal: the reference and list text are then empty,
    // but the item is still taken.
    const Lido<QHash<qint64, Descrito>> descrito = descricoesDosItens(bancoAtual(), {produto});
    const Descrito d = descrito ? descrito->value(produto) : Descrito{};
    txtProduto->setText(d.codigo);
    mostrarRegistro(cmbProduto, produto, d.descricao);
    marcarRotuloValido(lblProduto);
    // Stock is shown before the balance check, so the user sees it even when the item is refused.
    panEstoque->setText(padroes->estoque.comCasas(2).formatar());
    // With no balance the field is refused at the user's experience level and the list is emptied;
    // returning here leaves `m_base` and the price fields as they were.
    if (padroes->semSaldo) {
        reprovarCampo(txtProduto, lblProduto, QString::fromUtf8(kProdutoSemSaldo), sessao().nivelExperiencia, true);
        limparRegistro(cmbProduto);
        return;
    }
    // A line being changed keeps its key; the rest comes from the item.
    const qint64 id = m_base.id;
    m_base = padroes->linha;
    m_base.id = id;
    // The original value is money held in cents; `Quantidade::de(centavos, 2)` turns 1234 cents
    // into 12,34, which is shown as "12,3400".
    panValorOriginalProduto->setText(comQuatro(Quantidade::de(m_base.valorItemOriginal.centavos(), 2)));
    // A newly chosen item shows the client's default discount; a line loaded from the grid shows
    // the discount that was granted.
    txtPercentualDesconto->setText(m_base.percentualDescontoCliente.comCasas(2).formatar());
    txtValorProduto->setText(comQuatro(m_base.valorUnitario));
    txtBaseIPI->setText(m_base.tributacao.aliquotaIPI.comCasas(2).formatar());
    // When the item brings no ICMS rate, the field keeps whatever it held.
    if (padroes->aliquotaICMS)
        txtBaseICMS->setText(aliquotaMostrada(*padroes->aliquotaICMS));
    // The typed tax values are cleared, so `linhaDigitada` leaves `ipiDigitado` and `icmsDigitado`
    // unset unless the user types them again.
    txtIPI->clear();
    txtICMS->clear();
    // The prices are kept in `m_moedas` for `moedaEscolhida`. Outras is enabled only when the item
    // has at least one.
    m_moedas = padroes->moedas;
    EntradasLista moedas;
    for (const cadastros::MoedaProduto& m : std::as_const(m_moedas))
        moedas.append({m.descricaoMoeda, QVariant::fromValue<qint64>(m.preco.moeda)});
    preencherLista(cmbMoeda, moedas);
    optOutras->setEnabled(!m_moedas.isEmpty());
    txtQuantidade->setFocus();
}

// Both conversions, discount to price and price to discount, start from the item's original value
// held in `m_base`.
Dinheiro PaginaItensVenda::precoDeLista() const
{
    return m_base.valorItemOriginal;
}

void PaginaItensVenda::aplicarDesconto()
{
    // An empty discount is written back as zero before it is read. Text that does not parse, or no
    // item chosen, leaves the price untouched.
    if (txtPercentualDesconto->text().trimmed().isEmpty())
        txtPercentualDesconto->setText(QStringLiteral("0,00"));
    const std::optional<Quantidade> desconto = numeroDigitado(txtPercentualDesconto, 2);
    if (!desconto || tagCampoId(cmbProduto) == 0)
        return;
    // Rounded once, to the cent, from the list price and the discount.
    const Quantidade preco = precoComDesconto(precoDeLista(), *desconto, 2);
    txtValorProduto->setText(comQuatro(preco));
}

void PaginaItensVenda::aplicarPreco()
{
    if (txtValorProduto->text().trimmed().isEmpty())
        txtValorProduto->setText(QStringLiteral("0,00"));
    // The price is read with up to five decimals, and the discount is derived from it against the
    // list price.
    const std::optional<Quantidade> preco = numeroDigitado(txtValorProduto, 5);
    if (!preco || tagCampoId(cmbProduto) == 0)
        return;
    txtPercentualDesconto->setText(descontoDoPreco(precoDeLista(), *preco).formatar());
}

void PaginaItensVenda::optMoeda_Click()
{
    // Currency fields are usable only with Outras. Going back to Real empties them and restores
    // the label that `moedaEscolhida` may have changed to the currency's symbol.
    const bool outras = optOutras->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(cmbMoeda), static_cast<QWidget*>(txtCotacao),
                       static_cast<QWidget*>(txtDataCotacao), static_cast<QWidget*>(txtValorMoeda)})
        w->setEnabled(outras);
    if (!outras) {
        cmbMoeda->setCurrentIndex(-1);
        txtCotacao->clear();
        txtDataCotacao->definirData(QDate());
        txtValorMoeda->clear();
        lblValorProduto->setText(QStringLiteral("Valor Unitário (R$)"));
    }
}

void PaginaItensVenda::moedaEscolhida()
{
    // The chosen currency is matched against the item's prices. When it matches, the foreign price
    // is shown and the label takes the currency's symbol. If the symbol table cannot be read, the
    // label reads "Valor Unitário ()".
    const qint64 moeda = idDaLista(cmbMoeda);
    for (const cadastros::MoedaProduto& m : std::as_const(m_moedas)) {
        if (m.preco.moeda != moeda)
            continue;
        txtValorMoeda->setText(m.preco.valor.formatar());
        const Lido<QHash<qint64, QString>> simbolos = descricoesDaTabela(bancoAtual(), QStringLiteral("Moeda"),
                                                                         QStringLiteral("Simbolo"));
        const QString simbolo = simbolos ? simbolos->value(moeda).trimmed() : QString();
        lblValorMoeda->setText(QStringLiteral("Valor Unitário (") + simbolo + QLatin1Char(')'));
    }
    // Focus moves on whether or not a price was found for the currency.
    focarProximoCampo(cmbMoeda);
}

// All product ids, duplicates included, go to one description query. If it fails, the hash is
// emptied and the code and item columns show blank.
void PaginaItensVenda::mostrarLinhas(const Transacao& t, bool icmsComQuatroCasas)
{
    QList<qint64> produtos;
    for (const LinhaItem& l : t.itens)
        produtos << l.produto;
    const Lido<QHash<qint64, Descrito>> descricoes = descricoesDosItens(bancoAtual(), produtos);
    m_descricoes = descricoes ? *descricoes : QHash<qint64, Descrito>{};
    m_linhas->definirLinhas(t.itens);
    const TotaisCabecalho& totais = t.cabecalho.totais;
    panTotalItensProduto->setText(totais.produtos.formatar());
    panTotalIPIProduto->setText(totais.ipi.formatar());
    // The ICMS total shows four decimals when the caller asks for them, otherwise two.
    panTotalICMSProduto->setText(totais.icms.comCasas(icmsComQuatroCasas ? 4 : 2).formatar());
    // The total discount is summed from the lines themselves, not taken from the header totals.
    panDescontoTotal->setText(descontoTotal(t.itens).formatar());
}

void PaginaItensVenda::limpar()
{
    // `m_linhaAtual` of -1 means no grid line is being changed.
    m_base = LinhaItem{};
    m_linhaAtual = -1;
    m_moedas.clear();
    // Every label on the page marked invalid by an earlier check goes back to the normal colour.
    for (QLabel* rotulo : findChildren<QLabel*>())
        if (corRotulo(rotulo).rgb() == kCorRotuloInvalido)
            marcarRotuloValido(rotulo);
    txtProduto->clear();
    limparRegistro(cmbProduto);
    cmbProduto->setEditText(QString());
    panEstoque->clear();
    esvaziarLista(cmbMoeda);
    optReal->setChecked(true);
    optOutras->setEnabled(false);
    // `setChecked` emits no signal when Real is already checked, so this direct call makes sure
    // the currency fields end disabled and empty.
    optMoeda_Click();
    panValorOriginalProduto->setText(QStringLiteral("0,0000"));
    for (QLineEdit* e : {txtPercentualDesconto, txtValorProduto, txtQuantidade, txtBaseIPI, txtIPI, txtBaseICMS, txtICMS,
                         txtNumeroSerie})
        e->clear();
    for (QLabel* l : {panBaseCalculoIPI, panBaseCalculoICMS, panBaseCalculoICMSST, panValorICMSST})
        l->setText(QStringLiteral("0,00"));
    // The panel leaves editing mode and the grid loses its selection, so the next save is of a new
    // line.
    panProduto->definirEditando(false);
    grdProduto->clearSelection();
}

void PaginaItensVenda::carregarLinha(int indice)
{
    // An index outside the model's rows is ignored.
    if (indice < 0 || indice >= m_linhas->rowCount())
        return;
    // Clearing comes first because `limpar` resets `m_base`, `m_linhaAtual` and `m_moedas`, which
    // are set again just below.
    limpar();
    const LinhaItem l = m_linhas->linha(indice);
    m_linhaAtual = indice;
    m_base = l;
    const Descrito d = m_descricoes.value(l.produto);
    txtProduto->setText(d.codigo);
    mostrarRegistro(cmbProduto, l.produto, d.descricao);
    panValorOriginalProduto->setText(comQuatro(Quantidade::de(l.valorItemOriginal.centavos(), 2)));
    txtPercentualDesconto->setText(l.percentualDescontoConcedido.comCasas(2).formatar());
    txtValorProduto->setText(comQuatro(l.valorUnitario));
    txtQuantidade->setText(l.quantidade.comCasas(2).formatar());
    txtBaseIPI->setText(l.tributacao.aliquotaIPI.comCasas(2).formatar());
    // Shown through `aliquotaMostrada`, so a five-decimal rate survives being read back by
    // `linhaDigitada`, which reads five places.
    txtBaseICMS->setText(aliquotaMostrada(l.tributacao.aliquotaICMS));
    panBaseCalculoIPI->setText(l.baseIPI.formatar());
    panBaseCalculoICMS->setText(l.baseICMS.formatar());
    panBaseCalculoICMSST->setText(l.baseSubstituicao.formatar());
    panValorICMSST->setText(l.valorSubstituicao.formatar());
    QStringList numeros;
    for (const SerieLinha& s : l.series)
        numeros.append(s.numero);
    // A line with series A1 and A2 shows "A1/A2".
    txtNumeroSerie->setText(numeros.join(QLatin1Char('/')));
    // The currency prices are read again from the database for this product, not kept from when
    // the line was made.
    m_moedas = cadastros::moedasDoProduto(bancoAtual(), l.produto);
    EntradasLista moedas;
    for (const cadastros::MoedaProduto& m : std::as_const(m_moedas))
        moedas.append({m.descricaoMoeda, QVariant::fromValue<qint64>(m.preco.moeda)});
    preencherLista(cmbMoeda, moedas);
    // Outras is also enabled when the line was saved in a currency even though the product now
    // lists none.
    optOutras->setEnabled(!m_moedas.isEmpty() || l.moeda.has_value());
    if (l.moeda) {
        optOutras->setChecked(true);
        optMoeda_Click();
        // When the saved currency is not among the list entries, it is shown by its id as text, so
        // the line keeps it.
        if (!gfPosicionarComboFixa(cmbMoeda, l.moeda->moeda))
            mostrarRegistro(cmbMoeda, l.moeda->moeda, QString::number(l.moeda->moeda));
        txtCotacao->setText(l.moeda->cotacao.formatar());
        txtDataCotacao->definirData(l.moeda->dataCotacao);
        txtValorMoeda->setText(l.moeda->valorUnitario.formatar());
    }
    panProduto->definirEditando(true);
    grdProduto->selecionarLinha(indice);
    txtQuantidade->setFocus();
}

bool PaginaItensVenda::verificar(NivelExperiencia nivel)
{
    // The checks run in field order, and the first failure stops with its field marked.
    if (!gfCampoEscolhido(cmbProduto, lblProduto, nivel))
        return false;
    if (optOutras->isChecked()) {
        if (!gfComboEscolhido(cmbMoeda, fraMoeda, nivel) || !gfCampoInformado(txtCotacao, lblCotacao, nivel)
            || !gfCampoNumerico(txtCotacao, lblCotacao, nivel)
            || !gfDataInformada(txtDataCotacao, lblDataCotacao, nivel)
            || !gfCampoInformado(txtValorMoeda, lblValorMoeda, nivel)
            || !gfCampoNumerico(txtValorMoeda, lblValorMoeda, nivel))
            return false;
        // The unit value in reais is the currency's price at the rate.
        PrecoEmMoeda preco;
        // The unit price is rewritten from the foreign price and rate before the unit price itself
        // is checked, so `linhaDigitada` afterwards reads the converted value.
        preco.cotacao = numeroDigitado(txtCotacao, 5).value_or(Quantidade());
        preco.valorUnitario = Dinheiro::ler(txtValorMoeda->text().trimmed()).value_or(Dinheiro());
        txtValorProduto->setText(comQuatro(precoEmReais(preco)));
    }
    // The discount is checked only while its field is enabled.
    if (txtPercentualDesconto->isEnabled()
        && (!gfCampoInformado(txtPercentualDesconto, lblPercentualDesconto, nivel)
            || !gfCampoNumerico(txtPercentualDesconto, lblPercentualDesconto, nivel)))
        return false;
    // Unit price, quantity and both percentages must be filled in and numeric.
    for (const auto& [campo, rotulo] : {std::pair{txtValorProduto, lblValorProduto}, std::pair{txtQuantidade, lblQuantidade},
                                        std::pair{txtBaseIPI, lblBaseIPI}, std::pair{txtBaseICMS, lblBaseICMS}})
        if (!gfCampoInformado(campo, rotulo, nivel) || !gfCampoNumerico(campo, rotulo, nivel))
            return false;
    // The IPI and ICMS values are not checked with `gfCampoInformado`, unlike the fields above;
    // only `gfCampoNumerico` runs on them.
    return gfCampoNumerico(txtIPI, lblIPI, nivel) && gfCampoNumerico(txtICMS, lblICMS, nivel);
}

LinhaItem PaginaItensVenda::linhaDigitada() const
{
    // Starting from `m_base` keeps what the page does not show: the line's key, series,
    // calculation bases and other defaults. Text that does not parse becomes zero. Prices and the
    // ICMS rate keep five decimals, the others two.
    LinhaItem l = m_base;
    l.guardada = false;
    l.produto = tagCampoId(cmbProduto);
    l.valorUnitario = numeroDigitado(txtValorProduto, 5).value_or(Quantidade()).comCasas(5);
    l.quantidade = numeroDigitado(txtQuantidade, 2).value_or(Quantidade()).comCasas(2);
    l.percentualDescontoConcedido = numeroDigitado(txtPercentualDesconto, 2).value_or(Quantidade()).comCasas(2);
    l.tributacao.aliquotaIPI = numeroDigitado(txtBaseIPI, 2).value_or(Quantidade()).comCasas(2);
    l.tributacao.aliquotaICMS = numeroDigitado(txtBaseICMS, 5).value_or(Quantidade()).comCasas(5);
    // The currency is reset and set again only with Outras, so switching back to Real drops it
    // from the line.
    l.moeda.reset();
    if (optOutras->isChecked()) {
        PrecoEmMoeda m;
        m.moeda = idDaLista(cmbMoeda);
        m.cotacao = numeroDigitado(txtCotacao, 5).value_or(Quantidade()).comCasas(5);
        m.dataCotacao = txtDataCotacao->data().value_or(QDate());
        m.valorUnitario = Dinheiro::ler(txtValorMoeda->text().trimmed()).value_or(Dinheiro());
        l.moeda = m;
    }
    // An empty or non-numeric tax value leaves it unset. A typed IPI is kept as money, so 12,34
    // becomes 1234 cents. The ICMS is kept as a quantity with the four places it was read with.
    l.ipiDigitado.reset();
    l.icmsDigitado.reset();
    if (const std::optional<Quantidade> ipi = numeroDigitado(txtIPI, 2))
        l.ipiDigitado = Dinheiro::deCentavos(ipi->comCasas(2).unidades());
    if (const std::optional<Quantidade> icms = numeroDigitado(txtICMS, 4))
        l.icmsDigitado = *icms;
    return l;
}

} // namespace tarvelune::transacoes
