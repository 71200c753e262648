/*
 * The stock-item register window, built as a tab set: a general page assembled here, pages for
 * other currencies, ICMS rates, composition, options, compatibilities and price formation, and
 * after them any pages other subsystems add. An item is found by key, reference or barcode, then
 * `mostrarProduto` fills every field and page and shows its balance and last purchase cost. Saving
 * runs `verificarCampos`, builds a `DadosProduto` from the screen and writes it with the add-on
 * pages; deleting clears the form. The loaded item's key lives in the description list's tag
 * (`produtoAtual`) and its unit in `m_unidadeProduto`, and `m_alteracoes.guardar()` resets the
 * unsaved-change baseline after each clear, load or save.
 */
#include "registers/items/frmprod.h"
#include "common/ui/GrupoGravacao.h"

#include "common/access/AccessControl.h"
#include "common/checks/CheckCourse.h"
#include "common/checks/FieldChecks.h"
#include "common/checks/LabelColour.h"
#include "common/lookups/GeneralLists.h"
#include "common/lookups/UnitList.h"
#include "common/messages/MostrarResultado.h"
#include "common/messages/StatusMessage.h"
#include "common/messages/UserMessages.h"
#include "common/session/Session.h"
#include "common/sql/NullValues.h"
#include "common/ui/BusyPointer.h"
#include "common/ui/FecharJanela.h"
#include "common/ui/FieldServices.h"
#include "common/ui/FieldValues.h"
#include "common/ui/NomesJanelas.h"
#include "common/ui/WindowPlacement.h"
#include "common/ui/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "registers/items/MontagemTela.h"
#include "registers/items/ParametrosProdutoWeb.h"
#include "registers/items/PaginasProduto.h"
#include "registers/items/SaldoEstoque.h"
#include "registers/pattern/ComplementoCadastro.h"
#include "registers/pattern/ListaPesquisa.h"
#include "registers/prices/ParametrosListaPrecos.h"
#include "registers/pricing/PaginaFormacaoPreco.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

namespace tarvelune::cadastros {

namespace {

const QString kTitulo = QStringLiteral("Itens de Estoque");
// Appended to the title in `showEvent` when references are generated automatically.
const QString kSufixoReferencia = QStringLiteral(" [Gera Referência Automoatico]");

// These indexes must follow the `addTab` order in the constructor. `habilitarPaginas` walks Moedas
// through Formacao by index, so the add-on tabs placed after Formacao are outside its range.
enum Pagina { Geral = 0, Moedas, Aliquotas, Composicao, Opcoes, Compatibilidades, Formacao };

// Without auto-fill a label paints no background of its own, so only the text colour would change
// and the red or blue balance panel would show the window's colour instead.
void fixarCor(QLabel* painel, const QColor& texto, const QColor& fundo)
{
    painel->setAutoFillBackground(true);
    QPalette p = painel->palette();
    p.setColor(QPalette::WindowText, texto);
    p.setColor(QPalette::Window, fundo);
    painel->setPalette(p);
}

// Reads the named column of Configuracao anew on every call, with no caching, and turns it into a
// yes/no with `gfNuloSimNao`. It is called only with literal column names.
bool configuracaoLigada(const char* coluna)
{
    return gfNuloSimNao(bancoAtual().scalar(
        SqlStatement(QStringLiteral("SELECT %1 FROM Configuracao").arg(QString::fromLatin1(coluna)))));
}

} // namespace

// Builds the pages in `Pagina` order, wires their signals, then adjusts fields to what the company
// does. It ends with `limpar`, which needs every page and field to exist already and the packaging
// field's enabled state to be set.
frmprod::frmprod(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(janelas::frmprod);
    setWindowTitle(kTitulo);
    setAttribute(Qt::WA_DeleteOnClose);
    tabProduto = new QTabWidget(this);
    tabProduto->setObjectName(QStringLiteral("tabProduto"));
    QWidget* geral = montarPaginaGeral();
    // A first set of roots, covering only the general page, for `perguntarAoFechar` below. The set
    // is replaced once the add-on pages exist.
    m_alteracoes.definirRaizes({geral});
    m_alteracoes.perguntarAoFechar(this);
    tabProduto->addTab(geral, QStringLiteral("Dados Gerais"));
    // From here to the price-formation page, the order of `addTab` calls is what gives each tab
    // the index named in `Pagina`.
    paginaMoedas = new PaginaMoedasProduto(tabProduto);
    tabProduto->addTab(paginaMoedas, QStringLiteral("Outras Moedas"));
    paginaAliquotas = new PaginaAliquotasProduto(tabProduto);
    tabProduto->addTab(paginaAliquotas, QStringLiteral("Alíquotas de ICMS"));
    paginaComposicao = new PaginaComposicaoProduto(tabProduto);
    tabProduto->addTab(paginaComposicao, QStringLiteral("Composição"));
    paginaOpcoes = new PaginaOpcoesProduto(tabProduto);
    tabProduto->addTab(paginaOpcoes, QStringLiteral("Opções"));
    paginaCompatibilidades = new PaginaCompatibilidadesProduto(tabProduto);
    tabProduto->addTab(paginaCompatibilidades, QStringLiteral("Compatibilidades"));
    paginaFormacao = new PaginaFormacaoPreco(tabProduto);
    tabProduto->addTab(paginaFormacao, QStringLiteral("Formatação de Preço"));
    // The pages other subsystems add (the electronic note's codes), after the
    // item's own; written with the item.
    m_complementos = criarComplementos(janelas::frmprod, tabProduto);
    // Only the general page and the add-on pages are given as roots. Edits on the other own pages
    // are therefore not part of this set.
    QList<QWidget*> raizes{geral};
    for (ComplementoCadastro* complemento : std::as_const(m_complementos)) {
        tabProduto->addTab(complemento, complemento->titulo());
        raizes.append(complemento);
        // An add-on page's own save request runs the same checked save as the Gravar button.
        connect(complemento, &ComplementoCadastro::gravar, this, &frmprod::btnGravar_Click);
        connect(complemento, &ComplementoCadastro::sair, this, [this] { fecharJanela(this); });
    }
    m_alteracoes.definirRaizes(raizes);
    auto* corpo = new QVBoxLayout(this);
    corpo->addWidget(tabProduto);

    // Every own page's Sair closes the window, just as the Sair button on the general page does.
    for (PaginaProduto* pagina : std::initializer_list<PaginaProduto*>{paginaMoedas, paginaAliquotas, paginaComposicao,
                                                                       paginaOpcoes, paginaCompatibilidades})
        connect(pagina, &PaginaProduto::sair, this, [this] { fecharJanela(this); });
    connect(paginaFormacao, &PaginaFormacaoPreco::sair, this, [this] { fecharJanela(this); });
    // A new sale price from the price-formation page is written into the field and, for a loaded
    // item, saved at once without the checks.
    connect(paginaFormacao, &PaginaFormacaoPreco::novoPrecoDeVenda, this, &frmprod::atualizarValorVenda);

    // What the company does decides which fields and pages apply.
    m_revendaHabilitada = configuracaoLigada("UtilizarRevendedorConsumidor");
    // The resale value is read and required only while this field is enabled, so switching the
    // setting off also drops it from `mostrarProduto` and `verificarCampos`.
    txtValorRevenda->setEnabled(m_revendaHabilitada);
    lblValorRevenda->setEnabled(m_revendaHabilitada);
    // The ICMS-rate tab is shown only when the session's company percentage is exactly -1.
    tabProduto->setTabVisible(Aliquotas, sessao().percentualIcmsEmpresa == Quantidade::inteiro(-1));
    // Without this activity the composition tab is hidden, and the fiscal classification and
    // packaging fields are disabled. `dadosDaTela` then writes a classification of 0 and leaves
    // packaging unset.
    m_industria = sessao().companyHasActivity(QLatin1Char('1'));
    tabProduto->setTabVisible(Composicao, m_industria);
    cmbClassificacao->setEnabled(m_industria);
    txtEmpacotamento->setEnabled(m_industria);
    // `ligarTeclas` must run after the page is built, since it uses the field pointers, and
    // `limpar` then sets the new-item defaults.
    ligarTeclas();
    limpar();
}

// Creates every widget of the general page, lays them out and connects buttons and lists. It must
// run before anything else touches the field pointers.
QWidget* frmprod::montarPaginaGeral()
{
    auto* pagina = new QWidget(this);
    lblCodigo = novoRotulo(QStringLiteral("lblCodigo"), QStringLiteral("Referência"), pagina);
    // Reference is up to 50 characters.
    txtCodigo = novoCampo(QStringLiteral("txtCodigo"), pagina, {.maximo = 50});
    btnBuscarCodigo = novoBotao(QStringLiteral("btnBuscarCodigo"), QStringLiteral("Buscar"), pagina);
    btnBuscarCodigo->setToolTip(QStringLiteral("Busca o item pela referência (F5)"));
    btnBinoculoReferencia = novoBotao(QStringLiteral("btnBinoculoReferencia"), QStringLiteral("..."), pagina);
    btnBinoculoReferencia->setToolTip(QStringLiteral("Pesquisa de Produtos"));
    btnBinoculoReferencia->setMaximumWidth(32);
    fraBarra = new QGroupBox(QStringLiteral("Código de Barras"), pagina);
    fraBarra->setObjectName(QStringLiteral("fraBarra"));
    lblBarra = novoRotulo(QStringLiteral("lblBarra"), QStringLiteral("Código"), fraBarra);
    txtBarra = novoCampo(QStringLiteral("txtBarra"), fraBarra, {.maximo = 20});
    btnBuscarBarra = novoBotao(QStringLiteral("btnBuscarBarra"), QStringLiteral("Buscar"), fraBarra);
    btnBuscarBarra->setToolTip(QStringLiteral("Busca o item pelo código de barras (F5)"));
    lblDescricao = novoRotulo(QStringLiteral("lblDescricao"), QStringLiteral("Descrição"), pagina);
    // The description list doubles as the item search and as the holder of the loaded item's key
    // in its tag.
    cmbDescricao = novaLista(QStringLiteral("cmbDescricao"), pagina, true);
    // Kept in line with the 100-character limit `verificarCampos` enforces on the description.
    cmbDescricao->lineEdit()->setMaxLength(100);
    lblGrupo = novoRotulo(QStringLiteral("lblGrupo"), QStringLiteral("Sub-Grupo"), pagina);
    cmbGrupo = novaLista(QStringLiteral("cmbGrupo"), pagina);
    lblMarca = novoRotulo(QStringLiteral("lblMarca"), QStringLiteral("Marca"), pagina);
    cmbMarca = novaLista(QStringLiteral("cmbMarca"), pagina);
    lblUnidade = novoRotulo(QStringLiteral("lblUnidade"), QStringLiteral("Unidade de Medida"), pagina);
    cmbUnidade = novaLista(QStringLiteral("cmbUnidade"), pagina);
    lblClassificacao = novoRotulo(QStringLiteral("lblClassificacao"), QStringLiteral("C. Fiscal"), pagina);
    btnCadastroGrupo = novoBotaoCadastro(QStringLiteral("btnCadastroGrupo"), janelas::frmSGrPr,
                                         QStringLiteral("Sub-Grupos de Itens"), pagina);
    btnCadastroMarca =
        novoBotaoCadastro(QStringLiteral("btnCadastroMarca"), janelas::frmmarca, QStringLiteral("Marcas"), pagina);
    btnCadastroUnidade = novoBotaoCadastro(QStringLiteral("btnCadastroUnidade"), janelas::frmunime,
                                           QStringLiteral("Unidades de Medida"), pagina);
    btnCadastroClassificacao = novoBotaoCadastro(QStringLiteral("btnCadastroClassificacao"), janelas::frmClass,
                                                 QStringLiteral("Classificações Fiscais"), pagina);
    cmbClassificacao = novaLista(QStringLiteral("cmbClassificacao"), pagina);
    lblAliquotaIPI = novoRotulo(QStringLiteral("lblAliquotaIPI"), QStringLiteral("Alíquota do IPI (%)"), pagina);
    txtAliquotaIPI = novoCampo(QStringLiteral("txtAliquotaIPI"), pagina, {.numero = true});
    lblDescontoICMS = novoRotulo(QStringLiteral("lblDescontoICMS"), QStringLiteral("Desconto Base ICMS (%)"), pagina);
    txtDescontoICMS = novoCampo(QStringLiteral("txtDescontoICMS"), pagina, {.numero = true});
    lblDescontoIPI = novoRotulo(QStringLiteral("lblDescontoIPI"), QStringLiteral("Desconto Base IPI (%)"), pagina);
    txtDescontoIPI = novoCampo(QStringLiteral("txtDescontoIPI"), pagina, {.numero = true});
    lblSituacaoTributaria =
        novoRotulo(QStringLiteral("lblSituacaoTributaria"), QStringLiteral("Situação Tributária"), pagina);
    // Three digits at most; `verificarCampos` pads the value back to three with leading zeros.
    txtSituacaoTributaria = novoCampo(QStringLiteral("txtSituacaoTributaria"), pagina, {.maximo = 3, .numero = true});
    lblLocal = novoRotulo(QStringLiteral("lblLocal"), QStringLiteral("Local"), pagina);
    txtLocal = novoCampo(QStringLiteral("txtLocal"), pagina, {.maximo = 30});
    lblCusto = novoRotulo(QStringLiteral("lblCusto"), QStringLiteral("C. Custo"), pagina);
    cmbCusto = novaLista(QStringLiteral("cmbCusto"), pagina);
    lblPercentualComissao =
        novoRotulo(QStringLiteral("lblPercentualComissao"), QStringLiteral("Comissão s/ Vendas"), pagina);
    txtPercentualComissao = novoCampo(QStringLiteral("txtPercentualComissao"), pagina, {.numero = true});
    lblEmpacotamento = novoRotulo(QStringLiteral("lblEmpacotamento"), QStringLiteral("Empacotamento"), pagina);
    txtEmpacotamento = novoCampo(QStringLiteral("txtEmpacotamento"), pagina, {.numero = true});

    auto* fraEstoque = new QGroupBox(QStringLiteral("Estoque"), pagina);
    fraEstoque->setObjectName(QStringLiteral("fraEstoque"));
    lblMinimo = novoRotulo(QStringLiteral("lblMinimo"), QStringLiteral("Qtde Mínima"), fraEstoque);
    txtMinimo = novoCampo(QStringLiteral("txtMinimo"), fraEstoque, {.numero = true});
    lblMaximo = novoRotulo(QStringLiteral("lblMaximo"), QStringLiteral("Qtde Máxima"), fraEstoque);
    txtMaximo = novoCampo(QStringLiteral("txtMaximo"), fraEstoque, {.numero = true});
    auto* lblEstoque = novoRotulo(QStringLiteral("lblEstoque"), QStringLiteral("Saldo Estoque Atual"), fraEstoque);
    // A sunken read-only panel; `mostrarSaldo` sets its text and colours, and `limpar` blanks it.
    panEstoque = novoRotulo(QStringLiteral("panEstoque"), QString(), fraEstoque);
    panEstoque->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    panEstoque->setFrameShape(QFrame::Panel);
    panEstoque->setFrameShadow(QFrame::Sunken);
    panEstoque->setMinimumWidth(110);
    auto* gradeEstoque = new QGridLayout(fraEstoque);
    linhaCampo(gradeEstoque, 0, 0, lblMinimo, txtMinimo);
    linhaCampo(gradeEstoque, 0, 2, lblMaximo, txtMaximo);
    // The balance panel spans three columns, from the label's column to the end of the minimum and
    // maximum pair.
    linhaCampo(gradeEstoque, 1, 0, lblEstoque, panEstoque, 3);

    lblValorReal = novoRotulo(QStringLiteral("lblValorReal"), QStringLiteral("Valor Unitário de Venda"), pagina);
    txtValorReal = novoCampo(QStringLiteral("txtValorReal"), pagina, {.numero = true});
    lblValorRevenda =
        novoRotulo(QStringLiteral("lblValorRevenda"), QStringLiteral("Valor Unitário de Revenda"), pagina);
    txtValorRevenda = novoCampo(QStringLiteral("txtValorRevenda"), pagina, {.numero = true});
    auto* lblTituloCusto = novoRotulo(QStringLiteral("lblTituloCusto"), QStringLiteral("Último Valor de Custo"), pagina);
    // Filled by `mostrarProduto` with the last purchase cost, rounded to the cent, or left blank
    // when that read fails.
    lblValorCusto = novoRotulo(QStringLiteral("lblValorCusto"), QString(), pagina);
    lblValorCusto->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblValorCusto->setFrameShape(QFrame::Panel);
    lblValorCusto->setFrameShadow(QFrame::Sunken);

    fraOrigem = new QGroupBox(QStringLiteral("Origem/Tipo"), pagina);
    fraOrigem->setObjectName(QStringLiteral("fraOrigem"));
    chkMateriaPrima = novaCaixa(QStringLiteral("chkMateriaPrima"), QStringLiteral("Matéria Prima"), fraOrigem);
    chkProdutoTerceiro = novaCaixa(QStringLiteral("chkProdutoTerceiro"), QStringLiteral("Revenda"), fraOrigem);
    chkNacional = novaCaixa(QStringLiteral("chkNacional"), QStringLiteral("Nacional"), fraOrigem);
    chkImportado = novaCaixa(QStringLiteral("chkImportado"), QStringLiteral("Importado"), fraOrigem);
    auto* gradeOrigem = new QGridLayout(fraOrigem);
    gradeOrigem->addWidget(chkMateriaPrima, 0, 0);
    gradeOrigem->addWidget(chkProdutoTerceiro, 0, 1);
    gradeOrigem->addWidget(chkNacional, 1, 0);
    gradeOrigem->addWidget(chkImportado, 1, 1);
    chkExibir = novaCaixa(QStringLiteral("chkExibir"), QStringLiteral("Exibir nas Saídas"), pagina);

    auto* fraSubst = new QGroupBox(QStringLiteral("Substituição Tributária"), pagina);
    fraSubst->setObjectName(QStringLiteral("fraSubst"));
    lblIVASubst = novoRotulo(QStringLiteral("lblIVASubst"), QStringLiteral("IVA-Substituição Tributária"), fraSubst);
    txtIVASubst = novoCampo(QStringLiteral("txtIVASubst"), fraSubst, {.numero = true});
    chkSepararICMSSubst = novaCaixa(QStringLiteral("chkSepararICMSSubst"),
                                    QStringLiteral("Subtrair o valor do ICMS Normal da Substituição Tributária"),
                                    fraSubst);
    auto* gradeSubst = new QGridLayout(fraSubst);
    linhaCampo(gradeSubst, 0, 0, lblIVASubst, txtIVASubst);
    gradeSubst->addWidget(chkSepararICMSSubst, 1, 0, 1, 2);

    auto* fraSerie = new QGroupBox(QStringLiteral("Número de Série (Último)"), pagina);
    fraSerie->setObjectName(QStringLiteral("fraSerie"));
    lblNumeroSerie = novoRotulo(QStringLiteral("lblNumeroSerie"), QStringLiteral("Número"), fraSerie);
    // Nine digits at most, checked as numeric and against the last recorded serial in
    // `verificarCampos`.
    txtNumeroSerie = novoCampo(QStringLiteral("txtNumeroSerie"), fraSerie, {.maximo = 9, .numero = true});
    auto* gradeSerie = new QGridLayout(fraSerie);
    linhaCampo(gradeSerie, 0, 0, lblNumeroSerie, txtNumeroSerie);

    auto* fraTransporte = new QGroupBox(QStringLiteral("Dados de Transporte"), pagina);
    fraTransporte->setObjectName(QStringLiteral("fraTransporte"));
    lblEspecie = novoRotulo(QStringLiteral("lblEspecie"), QStringLiteral("Espécie"), fraTransporte);
    cmbEspecie = novaLista(QStringLiteral("cmbEspecie"), fraTransporte);
    btnCadastroEspecie =
        novoBotaoCadastro(QStringLiteral("btnCadastroEspecie"), janelas::frmEspecie, QStringLiteral("Espécies"), fraTransporte);
    lblPesoBruto = novoRotulo(QStringLiteral("lblPesoBruto"), QStringLiteral("Peso Bruto"), fraTransporte);
    txtPesoBruto = novoCampo(QStringLiteral("txtPesoBruto"), fraTransporte, {.numero = true});
    lblPesoLiquido = novoRotulo(QStringLiteral("lblPesoLiquido"), QStringLiteral("Peso Líquido"), fraTransporte);
    txtPesoLiquido = novoCampo(QStringLiteral("txtPesoLiquido"), fraTransporte, {.numero = true});
    lblQuantidadeEmbalagem =
        novoRotulo(QStringLiteral("lblQuantidadeEmbalagem"), QStringLiteral("Qtde por Embalagem"), fraTransporte);
    txtQuantidadeEmbalagem = novoCampo(QStringLiteral("txtQuantidadeEmbalagem"), fraTransporte, {.numero = true});
    auto* gradeTransporte = new QGridLayout(fraTransporte);
    // Two rows, read (and visited by Tab) left to right: the page fits a 1024x768 screen.
    linhaLista(gradeTransporte, 0, 0, lblEspecie, cmbEspecie, btnCadastroEspecie);
    linhaCampo(gradeTransporte, 0, 2, lblQuantidadeEmbalagem, txtQuantidadeEmbalagem);
    linhaCampo(gradeTransporte, 1, 0, lblPesoBruto, txtPesoBruto);
    linhaCampo(gradeTransporte, 1, 2, lblPesoLiquido, txtPesoLiquido);
    gradeTransporte->setColumnStretch(1, 1);
    gradeTransporte->setColumnStretch(3, 1);
    // Tab otherwise follows creation order; these two links make focus move along each row in
    // turn: species, its button, quantity per package, then gross weight.
    QWidget::setTabOrder(btnCadastroEspecie, txtQuantidadeEmbalagem);
    QWidget::setTabOrder(txtQuantidadeEmbalagem, txtPesoBruto);
    // Wide enough for a value with thousands, a comma and five decimals, the precision the weights
    // are stored with, plus a small margin.
    for (QLineEdit* campo : {txtPesoBruto, txtPesoLiquido, txtQuantidadeEmbalagem})
        campo->setMinimumWidth(campo->fontMetrics().horizontalAdvance(QStringLiteral("00.000,00000")) + 12);

    btnGravar = novoBotao(QStringLiteral("btnGravar"), QStringLiteral("&Gravar"), pagina);
    btnExcluir = novoBotao(QStringLiteral("btnExcluir"), QStringLiteral("&Excluir"), pagina);
    btnLimpar = novoBotao(QStringLiteral("btnLimpar"), QStringLiteral("&Limpar"), pagina);
    btnSair = novoBotao(QStringLiteral("btnSair"), QStringLiteral("&Sair"), pagina);
    btnWeb = novoBotao(QStringLiteral("btnWeb"), QStringLiteral("&Web"), pagina);

    // Four columns: labels at 0 and 2, fields at 1 and 3, with only the field columns stretching.
    auto* grade = new QGridLayout;
    auto* linhaCodigo = new QHBoxLayout;
    linhaCodigo->addWidget(txtCodigo);
    linhaCodigo->addWidget(btnBuscarCodigo);
    linhaCodigo->addWidget(btnBinoculoReferencia);
    grade->addWidget(lblCodigo, 0, 0);
    grade->addLayout(linhaCodigo, 0, 1);
    auto* gradeBarra = new QHBoxLayout(fraBarra);
    gradeBarra->addWidget(lblBarra);
    gradeBarra->addWidget(txtBarra);
    gradeBarra->addWidget(btnBuscarBarra);
    // The barcode frame covers rows 0 and 1 on the right, so the description row only has the left
    // pair of columns.
    grade->addWidget(fraBarra, 0, 2, 2, 2);
    linhaCampo(grade, 1, 0, lblDescricao, cmbDescricao);
    linhaLista(grade, 2, 0, lblGrupo, cmbGrupo, btnCadastroGrupo);
    linhaLista(grade, 2, 2, lblMarca, cmbMarca, btnCadastroMarca);
    linhaLista(grade, 3, 0, lblUnidade, cmbUnidade, btnCadastroUnidade);
    linhaLista(grade, 3, 2, lblClassificacao, cmbClassificacao, btnCadastroClassificacao);
    linhaCampo(grade, 4, 0, lblAliquotaIPI, txtAliquotaIPI);
    linhaCampo(grade, 4, 2, lblSituacaoTributaria, txtSituacaoTributaria);
    linhaCampo(grade, 5, 0, lblDescontoICMS, txtDescontoICMS);
    linhaCampo(grade, 5, 2, lblDescontoIPI, txtDescontoIPI);
    linhaCampo(grade, 6, 0, lblLocal, txtLocal);
    linhaCampo(grade, 6, 2, lblCusto, cmbCusto);
    linhaCampo(grade, 7, 0, lblPercentualComissao, txtPercentualComissao);
    linhaCampo(grade, 7, 2, lblEmpacotamento, txtEmpacotamento);
    linhaCampo(grade, 8, 0, lblValorReal, txtValorReal);
    linhaCampo(grade, 8, 2, lblValorRevenda, txtValorRevenda);
    linhaCampo(grade, 9, 0, lblTituloCusto, lblValorCusto);
    grade->addWidget(chkExibir, 9, 2, 1, 2);
    grade->setColumnStretch(1, 1);
    grade->setColumnStretch(3, 1);
    // The frames in two rows of three, so that the page with its buttons fits a 1024x768 screen.
    auto* molduras = new QGridLayout;
    molduras->addWidget(fraEstoque, 0, 0);
    molduras->addWidget(fraOrigem, 0, 1);
    molduras->addWidget(fraSerie, 0, 2);
    molduras->addWidget(fraSubst, 1, 0);
    molduras->addWidget(fraTransporte, 1, 1, 1, 2);

    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btnWeb);
    botoes->addStretch();
    // Gravar and Excluir are grey for a group that may only consult the items.
    QWidget* gravacao = novoGrupoGravacao(pagina);
    gravacao->layout()->addWidget(btnGravar);
    gravacao->layout()->addWidget(btnExcluir);
    botoes->addWidget(gravacao);
    // Limpar and Sair stay outside the save group, so read-only users can still use them.
    for (QPushButton* b : {btnLimpar, btnSair})
        botoes->addWidget(b);
    auto* corpo = new QVBoxLayout(pagina);
    corpo->addLayout(grade);
    corpo->addLayout(molduras);
    corpo->addStretch();
    corpo->addLayout(botoes);

    connect(btnGravar, &QPushButton::clicked, this, &frmprod::btnGravar_Click);
    connect(btnExcluir, &QPushButton::clicked, this, &frmprod::btnExcluir_Click);
    connect(btnLimpar, &QPushButton::clicked, this, &frmprod::btnLimpar_Click);
    connect(btnSair, &QPushButton::clicked, this, [this] { fecharJanela(this); });
    connect(btnWeb, &QPushButton::clicked, this, &frmprod::btnWeb_Click);
    connect(btnBuscarCodigo, &QPushButton::clicked, this, &frmprod::btnBuscarCodigo_Click);
    connect(btnBuscarBarra, &QPushButton::clicked, this, &frmprod::btnBuscarBarra_Click);
    connect(btnBinoculoReferencia, &QPushButton::clicked, this, &frmprod::btnBinoculoReferencia_Click);

    // When the description list drops down, its entries are replaced by a search over Produto,
    // keyed by ProdutoID.
    connect(cmbDescricao, &ListaPesquisa::abrindo, this, [this] {
        cmbDescricao->substituirEntradas([this](QComboBox* l) {
            gfMontarComboPesquisa(l, lblDescricao, QStringLiteral("Produto"), QStringLiteral("ProdutoID"),
                                  QStringLiteral("Descricao"));
        });
    });
    // Choosing an entry with a positive key loads that item; entries without a key do nothing.
    connect(cmbDescricao, &ListaPesquisa::escolhida, this, [this](int indice) {
        const qint64 id = cmbDescricao->itemData(indice).toLongLong();
        if (id > 0)
            carregar(BuscaProduto{id, {}, {}});
    });
    // Connects a fixed list's refill to its drop-down and returns the same refill, so a register
    // button can run it again after its window closes. `extra` names a second text column shown
    // with the first.
    auto fixa = [this](ListaPesquisa* lista, QLabel* rotulo, const char* tabela, const char* chave, const char* texto,
                       const char* extra = nullptr) {
        // Read again when the list drops down and after its register window closes,
        // keeping the entry chosen.
        const auto encher = [=] {
            // The chosen key is kept before the entries are replaced and chosen again afterwards.
            // With nothing chosen the refreshed list is left as filled.
            const QVariant atual = lista->currentData();
            lista->substituirEntradas([=](QComboBox* l) {
                gfMontarComboFixaPesquisa(l, rotulo, QString::fromLatin1(tabela), QString::fromLatin1(chave),
                                          QString::fromLatin1(texto), false,
                                          extra ? QString::fromLatin1(extra) : QString());
            });
            if (atual.isValid())
                gfPosicionarComboFixa(lista, atual.toLongLong());
        };
        connect(lista, &ListaPesquisa::abrindo, this, encher);
        return encher;
    };
    // The small buttons beside the lists open their register windows; the
    // species one modally, as the transport data are filled in one go.
    const auto cadastro = [this](QPushButton* botao, const QString& janela, bool modal, std::function<void()> encher) {
        connect(botao, &QPushButton::clicked, this,
                [this, janela, modal, encher] { abrirCadastroDaLista(janela, modal, this, encher); });
    };
    cadastro(btnCadastroGrupo, janelas::frmSGrPr, false,
             fixa(cmbGrupo, lblGrupo, "SubGrupoProduto", "SubGrupoProdutoID", "Descricao"));
    cadastro(btnCadastroMarca, janelas::frmmarca, false, fixa(cmbMarca, lblMarca, "Marca", "MarcaID", "Descricao"));
    cadastro(btnCadastroUnidade, janelas::frmunime, false,
             fixa(cmbUnidade, lblUnidade, "UnidadeMedida", "UnidadeMedidaID", "Descricao"));
    cadastro(btnCadastroClassificacao, janelas::frmClass, false,
             fixa(cmbClassificacao, lblClassificacao, "ClassificacaoFiscal", "ClassificacaoFiscalID", "Codigo",
                  "Descricao"));
    // The cost centre has no register button, only the refill on drop-down.
    fixa(cmbCusto, lblCusto, "CentroCusto", "CentroCustoID", "Codigo");
    cadastro(btnCadastroEspecie, janelas::frmEspecie, true,
             fixa(cmbEspecie, lblEspecie, "Especie", "EspecieID", "Descricao"));
    return pagina;
}

// F5 in the reference or barcode field runs its search, and Enter in any listed field presses
// Gravar.
void frmprod::ligarTeclas()
{
    f5AcionaBotao(txtCodigo, btnBuscarCodigo);
    f5AcionaBotao(txtBarra, btnBuscarBarra);
    for (QLineEdit* campo :
         {txtCodigo, txtBarra, txtAliquotaIPI, txtDescontoICMS, txtDescontoIPI, txtSituacaoTributaria, txtLocal,
          txtPercentualComissao, txtEmpacotamento, txtMinimo, txtMaximo, txtValorReal, txtValorRevenda, txtIVASubst,
          txtNumeroSerie, txtPesoBruto, txtPesoLiquido, txtQuantidadeEmbalagem})
        enterAcionaBotao(campo, btnGravar);
    // Before that: with nothing loaded, Enter on a reference already registered
    // loads its item instead of asking for the rest of a new one.
    aoPressionarEnter(txtCodigo, [this] {
        const QString referencia = txtCodigo->text().trimmed();
        // Only for a new form with a reference typed. While an item is loaded, Enter in the
        // reference field is left to Gravar.
        if (produtoAtual() != 0 || referencia.isEmpty())
            return false;
        const Lido<std::optional<DadosProduto>> lido = carregarProduto(bancoAtual(), BuscaProduto{0, referencia, {}});
        // When the read fails or finds nothing, returning false leaves Enter to the Gravar handler
        // set above. A failed read is not reported here.
        if (!lido || !lido->has_value())
            return false;
        mostrarCarregado(**lido);
        return true;
    });
}

// Work done on the first show only: placement, the search button, the automatic-reference setting
// and first focus.
void frmprod::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_posicionada)
        return;
    m_posicionada = true;
    // Inside an MDI area the sub-window frame is centred rather than the form inside it.
    gfCentralizarTela(qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this);
    // The price-list search button appears only when that window is registered in this program.
    btnBinoculoReferencia->setVisible(WindowRegistry::instance().contains(janelas::frmLisPro));
    // The setting is read here, so until the first show `m_gerarReferencia` keeps its default.
    // `limpar` in the constructor does not read it.
    m_gerarReferencia = gerarReferenciaAutomatica(bancoAtual());
    // The suffix check keeps the title from carrying it twice.
    if (m_gerarReferencia && !windowTitle().endsWith(kSufixoReferencia))
        setWindowTitle(windowTitle() + kSufixoReferencia);
    (m_gerarReferencia ? static_cast<QWidget*>(cmbDescricao) : txtCodigo)->setFocus();
}

// Handles Escape as Sair and reapplies read-only mode whenever the permission property changes.
bool frmprod::event(QEvent* e)
{
    // Escape closes the window, as Sair does.
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
        fecharJanela(this);
        return true;
    }
    // The check sets the group's permission each time the window becomes active.
    if (e->type() == QEvent::DynamicPropertyChange
        && static_cast<QDynamicPropertyChangeEvent*>(e)->propertyName() == kPropriedadePermissao)
        aplicarSomenteLeitura(this, permissao() == 0);
    return QWidget::event(e);
}

int frmprod::permissao() const
{
    return permissaoDe(this);
}

// The loaded item's key, read from the description list's tag. The code treats 0 as "no item
// loaded", the state `limpar` leaves.
qint64 frmprod::produtoAtual() const
{
    return tagCampoId(cmbDescricao);
}

// Enables or disables the own pages after Geral, together with Excluir and Web. Web also needs the
// web-store window to be registered.
void frmprod::habilitarPaginas(bool habilitar)
{
    for (int p = Moedas; p <= Formacao; ++p)
        tabProduto->setTabEnabled(p, habilitar);
    btnExcluir->setEnabled(habilitar);
    btnWeb->setEnabled(habilitar && WindowRegistry::instance().contains(janelas::frmProdutoWeb));
}

// True only when an item is loaded and belongs to a unit other than the session's current one; in
// that case guidance has already been shown. Gravar and Excluir stop on it.
bool frmprod::itemDeOutraUnidade() const
{
    if (produtoAtual() == 0 || m_unidadeProduto == unidadeOperacionalAtual())
        return false;
    // Changes would match no row of this unit: say so instead of reporting a save.
    exibirOrientacao(kItemDeOutraUnidade, sessao().nivelExperiencia);
    return true;
}

// Returns the form to a blank new item. The own pages are disabled and emptied, add-on pages are
// loaded with key 0, and the change baseline is taken so the blank form counts as unchanged.
void frmprod::limpar()
{
    m_unidadeProduto = 0;
    gfExibirMensagemStatus(QString());
    habilitarPaginas(false);
    tabProduto->setCurrentIndex(Geral);
    // The cost-centre list is refilled and its first entry chosen, which gives a new item a
    // default cost centre.
    cmbCusto->substituirEntradas([this](QComboBox* l) {
        gfMontarComboFixaPesquisa(l, lblCusto, QStringLiteral("CentroCusto"), QStringLiteral("CentroCustoID"),
                                  QStringLiteral("Codigo"), false);
    });
    if (cmbCusto->count() > 0)
        cmbCusto->setCurrentIndex(0);
    cmbDescricao->clear();
    cmbDescricao->setEditText(QString());
    // An empty tag is what makes `produtoAtual` report no item, so a later save creates a new one.
    definirTagCampo(cmbDescricao, QString());
    for (QLineEdit* campo : {txtCodigo, txtBarra, txtNumeroSerie, txtValorReal, txtValorRevenda, txtLocal,
                             txtAliquotaIPI, txtIVASubst, txtPesoBruto, txtPesoLiquido, txtQuantidadeEmbalagem,
                             txtMinimo, txtMaximo, txtPercentualComissao})
        campo->clear();
    for (QCheckBox* caixa : {chkMateriaPrima, chkProdutoTerceiro, chkNacional, chkImportado, chkSepararICMSSubst})
        caixa->setChecked(false);
    chkExibir->setChecked(true);
    panEstoque->clear();
    fixarCor(panEstoque, Qt::blue, palette().color(QPalette::Button));
    lblValorCusto->clear();
    // Defaults for a new item. Packaging starts at 1 only when the field is in use, and the
    // sale-display box starts ticked.
    txtSituacaoTributaria->setText(QStringLiteral("000"));
    txtDescontoICMS->setText(QStringLiteral("0,00"));
    txtDescontoIPI->setText(QStringLiteral("0,00"));
    txtEmpacotamento->setText(txtEmpacotamento->isEnabled() ? QStringLiteral("1") : QString());
    for (ListaPesquisa* lista : {cmbGrupo, cmbMarca, cmbUnidade, cmbEspecie, cmbClassificacao})
        lista->clear();
    // Clears any invalid marks left by an earlier check or search.
    for (QWidget* r : std::initializer_list<QWidget*>{lblCodigo, lblDescricao, lblValorReal, fraOrigem, chkImportado,
                                                       chkMateriaPrima, lblMinimo, lblNumeroSerie})
        marcarRotuloValido(r);
    // Key 0 makes each page show no rows.
    paginaMoedas->carregar(0);
    paginaAliquotas->carregar(0);
    paginaComposicao->carregar(0);
    paginaOpcoes->carregar(0);
    paginaCompatibilidades->carregar(0);
    paginaFormacao->limpar();
    for (ComplementoCadastro* complemento : std::as_const(m_complementos))
        complemento->carregar(0);
    m_alteracoes.guardar();
}

void frmprod::btnLimpar_Click()
{
    limpar();
    txtCodigo->setFocus();
}

// A blank reference is refused before any read. Otherwise the text goes to the search exactly as
// typed.
void frmprod::btnBuscarCodigo_Click()
{
    if (!gfCampoInformado(txtCodigo, lblCodigo, sessao().nivelExperiencia))
        return;
    carregar(BuscaProduto{0, txtCodigo->text(), {}});
}

// Trims the reference, then runs the button's search, so a blank reference is refused in the same
// way.
void frmprod::abrirPorReferencia(const QString& referencia)
{
    txtCodigo->setText(referencia.trimmed());
    btnBuscarCodigo_Click();
}

void frmprod::btnBuscarBarra_Click()
{
    const NivelExperiencia nivel = sessao().nivelExperiencia;
    // The barcode must be present and numeric before the search runs.
    if (!gfCampoInformado(txtBarra, lblBarra, nivel) || !gfCampoNumerico(txtBarra, lblBarra, nivel))
        return;
    carregar(BuscaProduto{0, {}, txtBarra->text()});
}

void frmprod::btnWeb_Click()
{
    // The web-store data of the item: its key goes to the window.
    const qint64 id = produtoAtual();
    if (id == 0 || !WindowRegistry::instance().contains(janelas::frmProdutoWeb))
        return;
    // Modal, so the item cannot change while the web-store window is open.
    AberturaJanela abertura;
    abertura.modal = true;
    abertura.parametros = QVariant::fromValue(ParametrosProdutoWeb{TipoProdutoWeb::DadosItem, id});
    WindowRegistry::instance().open(janelas::frmProdutoWeb, abertura);
}

void frmprod::btnBinoculoReferencia_Click()
{
    // The price-list search answers with the key of the item chosen.
    AberturaJanela abertura;
    abertura.parametros = QVariant::fromValue(precos::ParametrosListaProdutos{precos::kPesquisaProdutos});
    const QVariant escolha = WindowRegistry::instance().escolher(janelas::frmLisPro, abertura);
    // A cancelled choice gives an invalid value, and keys of 0 or below are ignored.
    if (escolha.isValid() && escolha.toLongLong() > 0)
        carregar(BuscaProduto{escolha.toLongLong(), {}, {}});
}

// Loads an item by key, reference or barcode. Excluir and Web are disabled while reading and
// re-enabled only when an item is shown.
void frmprod::carregar(const BuscaProduto& busca)
{
    Ampulheta ampulheta;
    btnExcluir->setEnabled(false);
    btnWeb->setEnabled(false);
    const Lido<std::optional<DadosProduto>> lido = carregarProduto(bancoAtual(), busca);
    // A read failure clears the form and reports the error, so nothing half-loaded stays on
    // screen.
    if (!lido) {
        limpar();
        mostrarResultado(lido.resultado());
        return;
    }
    const std::optional<DadosProduto>& produto = *lido;
    // No match also clears the form, then marks the reference label and says so on the status
    // line.
    if (!produto) {
        limpar();
        txtCodigo->setFocus();
        marcarRotuloInvalido(lblCodigo);
        gfExibirMensagemStatus(QStringLiteral("Produto não encontrado na base de dados"));
        return;
    }
    mostrarCarregado(*produto);
}

// Shared by `carregar` and the Enter-on-reference path, so both leave the pages enabled and focus
// in the same place.
void frmprod::mostrarCarregado(const DadosProduto& produto)
{
    mostrarProduto(produto);
    habilitarPaginas(true);
    marcarRotuloValido(lblCodigo);
    (m_gerarReferencia ? static_cast<QWidget*>(cmbDescricao) : txtCodigo)->setFocus();
}

// Copies every field of the item to the screen and loads each page with its key. The baseline is
// taken last, so loading counts as no change.
void frmprod::mostrarProduto(const DadosProduto& p)
{
    // Kept for `itemDeOutraUnidade`, which compares it with the session's unit before any write.
    m_unidadeProduto = p.unidadeOperacional;
    definirTagCampo(cmbDescricao, QString::number(p.id));
    // The old search entries are dropped, so the next drop-down runs a new search instead of
    // showing stale results.
    cmbDescricao->substituirEntradas([&](QComboBox* l) { l->clear(); });
    cmbDescricao->setEditText(p.descricao);
    txtCodigo->setText(p.codigo);
    txtBarra->setText(p.codigoBarra);
    txtNumeroSerie->setText(p.ultimoNumeroSerie ? QString::number(*p.ultimoNumeroSerie) : QString());
    chkMateriaPrima->setChecked(p.materiaPrima);
    chkProdutoTerceiro->setChecked(p.adquiridoDeTerceiros);
    chkNacional->setChecked(p.nacional);
    chkImportado->setChecked(p.importado);
    chkExibir->setChecked(p.exibirSaida);
    chkSepararICMSSubst->setChecked(p.separarICMSSubst);
    txtSituacaoTributaria->setText(p.situacaoTributaria);
    txtLocal->setText(p.localArmazenagem);
    txtValorReal->setText(p.valorReais.formatar());
    // With resale switched off the field stays blank, whatever value is stored.
    txtValorRevenda->setText(txtValorRevenda->isEnabled() ? p.valorRevenda.formatar() : QString());
    txtAliquotaIPI->setText(p.aliquotaIPI.formatar());
    txtPercentualComissao->setText(p.percentualComissao.formatar());
    txtDescontoICMS->setText(p.descontoBaseICMS.formatar());
    txtDescontoIPI->setText(p.descontoBaseIPI.formatar());
    // An IVA of zero or less is shown blank rather than as 0,00.
    txtIVASubst->setText(p.ivaSubstituicao > Quantidade() ? p.ivaSubstituicao.formatar() : QString());
    // Packaging is shown only when the field is enabled and the item has a value; otherwise it is
    // blank.
    txtEmpacotamento->setText(txtEmpacotamento->isEnabled() && p.empacotamentoMinimo
                                  ? p.empacotamentoMinimo->formatar()
                                  : QString());
    txtMinimo->setText(p.quantidadeMinima.formatar());
    txtMaximo->setText(p.quantidadeMaxima.formatar());
    txtPesoBruto->setText(p.pesoBruto.formatar());
    txtPesoLiquido->setText(p.pesoLiquido.formatar());
    txtQuantidadeEmbalagem->setText(p.quantidadeEmbalagem.formatar());
    gfMontarComboItem(cmbGrupo, lblGrupo, QStringLiteral("SubGrupoProduto"), QStringLiteral("SubGrupoProdutoID"),
                      QStringLiteral("Descricao"), p.subGrupo);
    gfMontarComboItem(cmbMarca, lblMarca, QStringLiteral("Marca"), QStringLiteral("MarcaID"),
                      QStringLiteral("Descricao"), p.marca);
    gfMontarComboItem(cmbUnidade, lblUnidade, QStringLiteral("UnidadeMedida"), QStringLiteral("UnidadeMedidaID"),
                      QStringLiteral("Descricao"), p.unidadeMedida);
    gfMontarComboItem(cmbCusto, lblCusto, QStringLiteral("CentroCusto"), QStringLiteral("CentroCustoID"),
                      QStringLiteral("Codigo"), p.centroCusto);
    // A species of zero or below leaves the list empty, as on a new item.
    if (p.especie > 0)
        gfMontarComboItem(cmbEspecie, lblEspecie, QStringLiteral("Especie"), QStringLiteral("EspecieID"),
                          QStringLiteral("Descricao"), p.especie);
    else
        cmbEspecie->clear();
    cmbClassificacao->clear();
    // The classification is loaded only when the field is in use and a positive key is stored. A
    // disabled field stays empty, and `dadosDaTela` writes 0 for it.
    if (p.classificacaoFiscal > 0 && cmbClassificacao->isEnabled()) {
        gfMontarComboFixaPesquisa(cmbClassificacao, lblClassificacao, QStringLiteral("ClassificacaoFiscal"),
                                  QStringLiteral("ClassificacaoFiscalID"), QStringLiteral("Codigo"), false,
                                  QStringLiteral("Descricao"));
        gfPosicionarComboFixa(cmbClassificacao, p.classificacaoFiscal);
    }
    // Must come after the minimum and maximum fields are filled, since `mostrarSaldo` reads them
    // to pick the panel colours.
    mostrarSaldo();
    // The cost is read for the session's current unit, not for the item's own unit.
    const Lido<Dinheiro> custo = mfPegarUltimoCustoCompra(bancoAtual(), p.id, unidadeOperacionalAtual());
    lblValorCusto->setText(custo ? custo->formatar() : QString());
    if (!custo)
        mostrarResultado(custo.resultado());
    paginaMoedas->carregar(p.id);
    paginaAliquotas->carregar(p.id);
    paginaComposicao->carregar(p.id);
    paginaOpcoes->carregar(p.id);
    paginaCompatibilidades->carregar(p.id);
    // The price-formation page also gets the item's sale value as the price in use.
    paginaFormacao->carregar(p.id, p.valorReais);
    for (ComplementoCadastro* complemento : std::as_const(m_complementos))
        complemento->carregar(p.id);
    m_alteracoes.guardar();
}

// Reads the loaded item's balance in the current unit with default options (reserved quantity not
// subtracted, no production run excluded). It then shows the balance and colours it against the
// minimum and maximum fields as currently typed.
void frmprod::mostrarSaldo()
{
    const qint64 id = produtoAtual();
    const Lido<SaldoEstoque> lido = gfSaldoEstoque(bancoAtual(), id, unidadeOperacionalAtual());
    // A balance that could not be read is shown as unknown, never as zero.
    if (!lido) {
        panEstoque->setText(QStringLiteral("?"));
        fixarCor(panEstoque, Qt::black, palette().color(QPalette::Button));
        mostrarResultado(lido.resultado());
        return;
    }
    const Quantidade saldo = lido->saldo;
    // The balance is exact to five decimals but is shown with two.
    panEstoque->setText(saldo.comCasas(2).formatar());
    // Worked cases: balance 3, minimum 5, maximum 10 gives AbaixoDoMinimo, yellow on red. Balance
    // 12 with the same limits gives AcimaDoMaximo, yellow on blue. Balance 3 with minimum 0 and
    // maximum 0 also gives AcimaDoMaximo, since a zero maximum marks every positive balance.
    switch (situacaoSaldo(saldo, quantidadeDe(txtMinimo, SaldoEstoque::casas),
                          quantidadeDe(txtMaximo, SaldoEstoque::casas))) {
    case SituacaoSaldo::Normal:
        fixarCor(panEstoque, Qt::blue, palette().color(QPalette::Button));
        break;
    case SituacaoSaldo::AbaixoDoMinimo:
        fixarCor(panEstoque, Qt::yellow, Qt::red);
        break;
    case SituacaoSaldo::AcimaDoMaximo:
        fixarCor(panEstoque, Qt::yellow, Qt::blue);
        break;
    }
}

// Builds the record to write from the screen. Most quantities are read with two decimals and the
// weights with five, and the key is 0 for a new item.
DadosProduto frmprod::dadosDaTela() const
{
    DadosProduto p;
    p.id = produtoAtual();
    p.codigo = txtCodigo->text();
    p.codigoBarra = txtBarra->text();
    p.descricao = cmbDescricao->currentText();
    p.subGrupo = cmbGrupo->currentData().toLongLong();
    p.marca = cmbMarca->currentData().toLongLong();
    p.unidadeMedida = cmbUnidade->currentData().toLongLong();
    // A disabled classification writes 0 whatever the list holds.
    p.classificacaoFiscal = cmbClassificacao->isEnabled() ? cmbClassificacao->currentData().toLongLong() : 0;
    p.centroCusto = cmbCusto->currentData().toLongLong();
    p.especie = cmbEspecie->currentData().toLongLong();
    p.aliquotaIPI = quantidadeDe(txtAliquotaIPI, 2);
    p.descontoBaseICMS = quantidadeDe(txtDescontoICMS, 2);
    p.descontoBaseIPI = quantidadeDe(txtDescontoIPI, 2);
    p.situacaoTributaria = txtSituacaoTributaria->text();
    p.localArmazenagem = txtLocal->text();
    p.percentualComissao = quantidadeDe(txtPercentualComissao, 2);
    // Left unset when the field is disabled, so the record carries no packaging value.
    if (txtEmpacotamento->isEnabled())
        p.empacotamentoMinimo = quantidadeDe(txtEmpacotamento, 2);
    // Minimum and maximum are written with two decimals, while `verificarCampos` compares them
    // with full precision.
    p.quantidadeMinima = quantidadeDe(txtMinimo, 2);
    p.quantidadeMaxima = quantidadeDe(txtMaximo, 2);
    // Text that does not read as money becomes a zero value instead of failing.
    p.valorReais = Dinheiro::ler(txtValorReal->text()).value_or(Dinheiro());
    p.valorRevenda = Dinheiro::ler(txtValorRevenda->text()).value_or(Dinheiro());
    p.materiaPrima = chkMateriaPrima->isChecked();
    p.adquiridoDeTerceiros = chkProdutoTerceiro->isChecked();
    p.nacional = chkNacional->isChecked();
    p.importado = chkImportado->isChecked();
    p.exibirSaida = chkExibir->isChecked();
    p.ivaSubstituicao = quantidadeDe(txtIVASubst, 2);
    p.separarICMSSubst = chkSepararICMSSubst->isChecked();
    // A blank serial leaves the field unset instead of writing 0.
    if (!txtNumeroSerie->text().trimmed().isEmpty())
        p.ultimoNumeroSerie = inteiroDe(txtNumeroSerie);
    p.pesoBruto = quantidadeDe(txtPesoBruto, 5);
    p.pesoLiquido = quantidadeDe(txtPesoLiquido, 5);
    p.quantidadeEmbalagem = quantidadeDe(txtQuantidadeEmbalagem, 2);
    return p;
}

// Checks the form for a save. All blank required fields are marked first, then the checks run in
// screen order and stop at the first failure. Two of them read the database: the serial number and
// the duplicate check.
bool frmprod::verificarCampos()
{
    const NivelExperiencia nivel = sessao().nivelExperiencia;
    auto informadoNumerico = [&](QLineEdit* campo, QLabel* rotulo) {
        return gfCampoInformado(campo, rotulo, nivel) && gfCampoNumerico(campo, rotulo, nivel);
    };
    // Every required field left blank is marked at once; the checks below
    // still stop at the first and name it.
    QList<CampoObrigatorio> obrigatorios{
        {cmbDescricao, lblDescricao},       {txtValorReal, lblValorReal},
        {txtValorRevenda, lblValorRevenda}, {cmbUnidade, lblUnidade, true},
        {cmbGrupo, lblGrupo, true},         {cmbMarca, lblMarca, true},
        {txtDescontoICMS, lblDescontoICMS}, {txtDescontoIPI, lblDescontoIPI},
        {txtAliquotaIPI, lblAliquotaIPI},   {txtSituacaoTributaria, lblSituacaoTributaria},
        {txtEmpacotamento, lblEmpacotamento}, {txtPercentualComissao, lblPercentualComissao},
        {txtMinimo, lblMinimo},             {txtMaximo, lblMaximo},
        {cmbClassificacao, lblClassificacao, true}, {cmbCusto, lblCusto, true}};
    // The reference is required only when it is not generated, and it is put first so it is
    // checked first.
    if (!m_gerarReferencia)
        obrigatorios.prepend({txtCodigo, lblCodigo});
    // The transport setting is read again here and at the transport checks below, so each read
    // reflects the table at that moment.
    if (configuracaoLigada("ObrigatoriedadeTransporte"))
        obrigatorios << CampoObrigatorio{cmbEspecie, lblEspecie, true} << CampoObrigatorio{txtPesoBruto, lblPesoBruto}
                     << CampoObrigatorio{txtQuantidadeEmbalagem, lblQuantidadeEmbalagem}
                     << CampoObrigatorio{txtPesoLiquido, lblPesoLiquido};
    marcarObrigatoriosEmBranco(obrigatorios);
    // Origin and type are marked together with the blanks, but are reported only at their own step
    // further on.
    if (!chkImportado->isChecked() && !chkNacional->isChecked())
        marcarRotuloInvalido(chkImportado);
    if (!chkMateriaPrima->isChecked() && !chkProdutoTerceiro->isChecked())
        marcarRotuloInvalido(chkMateriaPrima);
    if (!m_gerarReferencia && !gfCampoInformado(txtCodigo, lblCodigo, nivel))
        return false;
    if (!gfCampoInformado(cmbDescricao, lblDescricao, nivel) || !gfTamanhoMaximo(cmbDescricao, lblDescricao, 100, nivel))
        return false;
    // Applies only to a loaded item with a serial typed. Example with 120 recorded: typing 100 is
    // refused, typing 130 asks for confirmation, and typing 120 passes silently.
    if (!txtNumeroSerie->text().trimmed().isEmpty()) {
        if (!gfCampoNumerico(txtNumeroSerie, lblNumeroSerie, nivel))
            return false;
        const qint64 id = produtoAtual();
        if (id != 0) {
            const Lido<qint64> lido = ultimoNumeroSerieGravado(bancoAtual(), id);
            // A failed read stops the check, returning whatever `mostrarResultado` gives for that
            // failure.
            if (!lido)
                return mostrarResultado(lido.resultado());
            const qint64 gravado = *lido;
            const qint64 digitado = inteiroDe(txtNumeroSerie);
            if (gravado > digitado)
                return reprovarCampo(txtNumeroSerie, lblNumeroSerie,
                                     QStringLiteral("Número de série digitado é menor do que o produzido."), nivel,
                                     true);
            if (gravado < digitado) {
                const QString pergunta =
                    QStringLiteral("Número de série digitado é diferente do produzido. Deseja Continuar?");
                dialogs().beep();
                marcarRotuloInvalido(lblNumeroSerie);
                gfExibirMensagemStatus(pergunta);
                if (!dialogs().ask(pergunta, tituloUsuario()))
                    return false;
                marcarRotuloValido(lblNumeroSerie);
            }
        }
    }
    if (!informadoNumerico(txtValorReal, lblValorReal) || !gfValorNaoNegativo(txtValorReal, lblValorReal, nivel))
        return false;
    // The price page receives the typed sale value as soon as it passes, even if a later check
    // stops the save.
    paginaFormacao->definirPrecoPraticado(Dinheiro::ler(txtValorReal->text()).value_or(Dinheiro()));
    if (txtValorRevenda->isEnabled()
        && (!informadoNumerico(txtValorRevenda, lblValorRevenda)
            || !gfValorNaoNegativo(txtValorRevenda, lblValorRevenda, nivel)))
        return false;
    // At least one of Nacional and Importado must be ticked; both together are accepted.
    if (!chkImportado->isChecked() && !chkNacional->isChecked())
        return reprovarCampo(chkImportado, chkImportado, QStringLiteral("Origem do item deve ser selecionada."), nivel,
                             true);
    marcarRotuloValido(chkImportado);
    // Likewise at least one of Matéria Prima and Revenda.
    if (!chkMateriaPrima->isChecked() && !chkProdutoTerceiro->isChecked())
        return reprovarCampo(chkMateriaPrima, chkMateriaPrima, QStringLiteral("Tipo do item deve ser selecionado."),
                             nivel, true);
    marcarRotuloValido(chkMateriaPrima);
    if (!gfComboEscolhido(cmbUnidade, lblUnidade, nivel, janelas::frmunime)
        || !gfComboEscolhido(cmbGrupo, lblGrupo, nivel, janelas::frmSGrPr)
        || !gfComboEscolhido(cmbMarca, lblMarca, nivel, janelas::frmmarca))
        return false;
    if (!informadoNumerico(txtDescontoICMS, lblDescontoICMS)
        || !gfPercentualValido(txtDescontoICMS, lblDescontoICMS, nivel)
        || !informadoNumerico(txtDescontoIPI, lblDescontoIPI) || !gfPercentualValido(txtDescontoIPI, lblDescontoIPI, nivel)
        || !informadoNumerico(txtAliquotaIPI, lblAliquotaIPI) || !gfValorNaoNegativo(txtAliquotaIPI, lblAliquotaIPI, nivel)
        || !informadoNumerico(txtSituacaoTributaria, lblSituacaoTributaria))
        return false;
    // The code is written back padded to three digits, for example 7 becomes 007.
    txtSituacaoTributaria->setText(
        QStringLiteral("%1").arg(inteiroDe(txtSituacaoTributaria), 3, 10, QLatin1Char('0')));
    if (txtEmpacotamento->isEnabled()) {
        if (!informadoNumerico(txtEmpacotamento, lblEmpacotamento))
            return false;
        // What is stored: two decimals, so 0,001 is no packaging at all.
        if (quantidadeDe(txtEmpacotamento, 2) <= Quantidade())
            return reprovarCampo(txtEmpacotamento, lblEmpacotamento,
                                 QStringLiteral("Empacotamento não pode ser menor do que zero."), nivel, true);
    }
    if (!informadoNumerico(txtPercentualComissao, lblPercentualComissao)
        || !gfPercentualValido(txtPercentualComissao, lblPercentualComissao, nivel)
        || !informadoNumerico(txtMinimo, lblMinimo)
        || !informadoNumerico(txtMaximo, lblMaximo))
        return false;
    // Compared with full precision. Minimum 10 with maximum 5 is refused, and equal values pass.
    if (quantidadeDe(txtMinimo, Quantidade::maxCasas) > quantidadeDe(txtMaximo, Quantidade::maxCasas))
        return reprovarCampo(txtMinimo, lblMinimo,
                             QStringLiteral("Qtde Mínima não pode ser maior do que Qtde Máxima."), nivel, true);
    if (configuracaoLigada("ObrigatoriedadeTransporte")) {
        if (!gfComboEscolhido(cmbEspecie, lblEspecie, nivel, janelas::frmEspecie)
            || !informadoNumerico(txtPesoBruto, lblPesoBruto)
            || !informadoNumerico(txtQuantidadeEmbalagem, lblQuantidadeEmbalagem)
            || !informadoNumerico(txtPesoLiquido, lblPesoLiquido))
            return false;
    }
    // Both weights go through the numeric check whatever the transport setting, and a failure of
    // either stops the save. Liquid above gross is refused only when gross is positive. Gross 0
    // accepts any liquid weight, while gross 2 with liquid 3 is refused.
    if (gfCampoNumerico(txtPesoBruto, lblPesoBruto, nivel) && gfCampoNumerico(txtPesoLiquido, lblPesoLiquido, nivel)) {
        const Quantidade bruto = quantidadeDe(txtPesoBruto, Quantidade::maxCasas);
        if (Quantidade() < bruto && bruto < quantidadeDe(txtPesoLiquido, Quantidade::maxCasas))
            return reprovarCampo(txtPesoLiquido, lblPesoLiquido,
                                 QStringLiteral("Peso Líquido não pode ser maior do que o Peso Bruto."), nivel, true);
    } else {
        return false;
    }
    // The classification must be chosen only when the field is in use.
    if (cmbClassificacao->isEnabled() && !gfComboEscolhido(cmbClassificacao, lblClassificacao, nivel, janelas::frmClass))
        return false;
    if (!gfComboEscolhido(cmbCusto, lblCusto, nivel))
        return false;
    // Looks for another item with the same description or reference, leaving out the loaded item's
    // own key. A failed read stops the save.
    const Lido<bool> duplicado =
        produtoDuplicado(bancoAtual(), cmbDescricao->currentText(), txtCodigo->text(), produtoAtual());
    if (!duplicado)
        return mostrarResultado(duplicado.resultado());
    if (*duplicado)
        return reprovarCampo(cmbDescricao, lblDescricao, QStringLiteral("Registro já existe no banco de dados central."),
                             nivel, true);
    marcarRotuloValido(lblDescricao);
    return true;
}

void frmprod::btnGravar_Click()
{
    gravar(true);
}

// Saves the form. With checks it tests every field and add-on page, asks for confirmation and
// writes the add-on pages too. Without them it writes the main record alone, as for a new sale
// price. An item of another unit is never written.
void frmprod::gravar(bool comVerificacao)
{
    if (itemDeOutraUnidade())
        return;
    {
        // The hourglass is scoped to the checks so that it is gone before the confirmation dialog
        // opens.
        Ampulheta ampulheta;
        if (comVerificacao && !verificarCampos())
            return;
        // The first add-on page that refuses is brought to the front, and the save stops.
        for (ComplementoCadastro* complemento : std::as_const(m_complementos))
            if (comVerificacao && !complemento->verificar()) {
                tabProduto->setCurrentWidget(complemento);
                return;
            }
    }
    if (comVerificacao && !confirmar(QStringLiteral("Confirma a gravação ?")))
        return;
    Ampulheta ampulheta;
    // `p` is passed on for writing. For a new item its key, reference and unit are read back from
    // it below.
    DadosProduto p = dadosDaTela();
    const bool novo = p.id == 0;
    const Resultado r = gravarProduto(p, m_gerarReferencia, contextoDaSessao(permissao()),
                                      comVerificacao ? escritaDosComplementos(m_complementos) : EscritaComplementar());
    // Released before any message is shown, so the dialogs get the normal pointer.
    ampulheta.liberar();
    // When the refusal names a field on an add-on page, that page is brought forward and the
    // message is tied to that field.
    if (!r.ok() && campoDosComplementos(m_complementos, r.campo).campo) {
        // Refused on a field of an added page: shown there.
        const CampoNaTela campo = campoDosComplementos(m_complementos, r.campo);
        for (ComplementoCadastro* complemento : std::as_const(m_complementos))
            if (complemento->isAncestorOf(campo.campo))
                tabProduto->setCurrentWidget(complemento);
        mostrarResultado(r, [&](const QString&) { return campo; });
        return;
    }
    // When `mostrarGravacao` reports a failure, the form stays as typed for another try.
    if (!mostrarGravacao(r))
        return;
    // For a new item the key is stored in the tag, so the next save updates the item instead of
    // inserting again. The reference is shown too, since it may have been generated.
    if (novo) {
        m_unidadeProduto = p.unidadeOperacional;
        definirTagCampo(cmbDescricao, QString::number(p.id));
        txtCodigo->setText(p.codigo);
        paginaFormacao->carregar(p.id, p.valorReais);
    }
    habilitarPaginas(true);
    // Refreshed because the minimum and maximum may have changed the panel's colour.
    mostrarSaldo();
    // The added pages show what was written with the item.
    // A save without the checks (the new sale value) writes the item alone:
    // what was typed on an added page stays unsaved, and closing asks for it.
    bool pendente = false;
    for (ComplementoCadastro* complemento : std::as_const(m_complementos)) {
        if (comVerificacao)
            complemento->carregar(p.id);
        else
            pendente = pendente || complemento->alterado();
    }
    // The baseline is taken only when nothing on an add-on page is left unsaved, so closing still
    // asks about it.
    if (!pendente)
        m_alteracoes.guardar();
    cmbDescricao->setFocus();
}


// Puts the new sale price in its field. A loaded item is saved at once without checks or
// confirmation, while a new item only gets the field filled.
void frmprod::atualizarValorVenda(const Dinheiro& valor)
{
    txtValorReal->setText(valor.formatar());
    if (produtoAtual() != 0)
        gravar(false);
}

void frmprod::btnExcluir_Click()
{
    const qint64 id = produtoAtual();
    // Needs a loaded item of the current unit and the user's confirmation before anything is
    // deleted.
    if (id == 0 || itemDeOutraUnidade() || !confirmar(QStringLiteral("Confirma a exclusão ?")))
        return;
    Resultado feito;
    {
        Ampulheta ampulheta;
        feito = excluirProduto(id, contextoDaSessao(permissao()));
    }
    // Refused or failed, the item stays on the screen.
    if (!mostrarGravacao(feito, nullptr, nullptr, true))
        return;
    // Only after a successful delete does the form return to a blank new item.
    limpar();
    cmbDescricao->setFocus();
}

} // namespace tarvelune::cadastros
