/*
 * Builds the NF-e page of the natures window. One set of ICMS, CSOSN, PIS and COFINS codes, with
 * PIS and COFINS rates, applies to all of the nature's items. A grid lists the items that carry
 * other codes, and these are edited through a panel. Rows are applied, replaced or removed only in
 * the grid's model. tributacaoDaTela joins the general fields with the model's rows, and that pair
 * is what verificar checks, alterado compares with m_carregada and escrita saves with the nature.
 * m_linha holds the grid row loaded in the panel, or -1 when the panel holds a new row.
 */
#include "nfe/janelas/TributacaoNFeNatureza.h"

#include "common/checks/LabelColour.h"
#include "common/grid/GradeComPainel.h"
#include "common/grid/ModeloGrade.h"
#include "common/lookups/SpecificLists.h"
#include "common/session/Session.h"
#include "common/sql/Statements.h"
#include "common/sql/NullValues.h"
#include "common/ui/Formulario.h"
#include "nfe/cadastros/CodigosTributarios.h"
#include "platform/db/Database.h"
#include "registers/pattern/ListaPesquisa.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvelune::nfe {

namespace {

// A list of codes: an empty entry first (none), then "code - description".
QComboBox* novaListaCodigos(const QString& nome, const QList<CodigoDescrito>& codigos, QWidget* pai)
{
    auto* lista = new QComboBox(pai);
    lista->setObjectName(nome);
    // The empty first entry carries an empty string as data, so an unset code reads back as empty.
    lista->addItem(QString(), QString());
    for (const CodigoDescrito& c : codigos)
        lista->addItem(c.texto(), c.codigo);
    lista->setMinimumContentsLength(30);
    lista->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The open list is wider than the closed box, so the long descriptions can be read.
    lista->view()->setMinimumWidth(520);
    return lista;
}

void escolherCodigo(QComboBox* lista, const QString& codigo)
{
    const int indice = lista->findData(codigo);
    // A code that is empty or not in the list selects the empty first entry.
    lista->setCurrentIndex(indice < 0 ? 0 : indice);
}

QLineEdit* novoCampoAliquota(const QString& nome, QWidget* pai)
{
    // At most six characters, enough for a rate such as 100,00.
    QLineEdit* campo = novoCampo(nome, pai, {.maximo = 6, .numero = true, .larguraMaxima = 70});
    campo->setPlaceholderText(QStringLiteral("0,00"));
    return campo;
}

Quantidade aliquotaDe(const QLineEdit* campo)
{
    const QString texto = campo->text().trimmed();
    // An empty rate counts as zero with two decimals.
    if (texto.isEmpty())
        return Quantidade::de(0, 2);
    // A text that does not read is refused as out of range.
    return Quantidade::ler(texto, 2).value_or(Quantidade::inteiro(-1));
}

} // namespace

TributacaoNFeNatureza::TributacaoNFeNatureza(QWidget* parent)
    : ComplementoCadastro(parent)
{
    setObjectName(QStringLiteral("paginaNFe"));
    // Wide enough for the codes' descriptions and the grid's columns.
    setMinimumWidth(820);
    auto* corpo = new QVBoxLayout(this);
    // Both frames are built first and then fetched by object name for the layout. The names
    // fraTodos and fraExcecoes set in the builders must match these lookups.
    montarTodos();
    montarExcecoes();
    corpo->addWidget(findChild<QGroupBox*>(QStringLiteral("fraTodos")));
    corpo->addWidget(findChild<QGroupBox*>(QStringLiteral("fraExcecoes")), 1);
    corpo->addLayout(montarBotoesPagina());
    // Starts empty, as for a new nature, which also clears the exceptions panel.
    carregar(0);
}

void TributacaoNFeNatureza::montarTodos()
{
    auto* moldura = new QGroupBox(QStringLiteral("Todos os itens da natureza (NF-e)"), this);
    moldura->setObjectName(QStringLiteral("fraTodos"));
    lblCSTICMS = novoRotulo(QStringLiteral("lblCSTICMS"), QStringLiteral("CST do ICMS"), moldura);
    cmbCSTICMS = novaListaCodigos(QStringLiteral("cmbCSTICMS"), cstsICMS(), moldura);
    lblCSOSN = novoRotulo(QStringLiteral("lblCSOSN"), QStringLiteral("CSOSN (Simples)"), moldura);
    cmbCSOSN = novaListaCodigos(QStringLiteral("cmbCSOSN"), csosnsSimples(), moldura);
    lblCSTPIS = novoRotulo(QStringLiteral("lblCSTPIS"), QStringLiteral("CST do PIS"), moldura);
    cmbCSTPIS = novaListaCodigos(QStringLiteral("cmbCSTPIS"), cstsPISCOFINS(), moldura);
    lblAliquotaPIS = novoRotulo(QStringLiteral("lblAliquotaPIS"), QStringLiteral("% PIS"), moldura);
    txtAliquotaPIS = novoCampoAliquota(QStringLiteral("txtAliquotaPIS"), moldura);
    lblCSTCOFINS = novoRotulo(QStringLiteral("lblCSTCOFINS"), QStringLiteral("CST da COFINS"), moldura);
    cmbCSTCOFINS = novaListaCodigos(QStringLiteral("cmbCSTCOFINS"), cstsPISCOFINS(), moldura);
    lblAliquotaCOFINS = novoRotulo(QStringLiteral("lblAliquotaCOFINS"), QStringLiteral("% COFINS"), moldura);
    txtAliquotaCOFINS = novoCampoAliquota(QStringLiteral("txtAliquotaCOFINS"), moldura);
    // Row 0: the general fields start at the top of their own grid.
    dispor(new QGridLayout(moldura), {cmbCSTICMS, cmbCSOSN, cmbCSTPIS, txtAliquotaPIS, cmbCSTCOFINS, txtAliquotaCOFINS},
           {lblCSTICMS, lblCSOSN, lblCSTPIS, lblAliquotaPIS, lblCSTCOFINS, lblAliquotaCOFINS}, 0);
}

// Fills four rows starting at linha: the ICMS CST, the CSOSN, PIS with its rate, then COFINS with
// its rate. The panel passes 1, so rows 1 to 4 are used and row 0 is left for the item.
void TributacaoNFeNatureza::dispor(QGridLayout* grade, const CamposTributacao& c, const RotulosTributacao& r, int linha)
{
    // The ICMS codes a row each (their descriptions are long); the PIS and
    // COFINS codes with their rates beside.
    linhaCampo(grade, linha, 0, r.cst, c.cst, 3);
    linhaCampo(grade, linha + 1, 0, r.csosn, c.csosn, 3);
    linhaCampo(grade, linha + 2, 0, r.pis, c.pis);
    linhaCampo(grade, linha + 2, 2, r.aliquotaPIS, c.aliquotaPIS);
    linhaCampo(grade, linha + 3, 0, r.cofins, c.cofins);
    linhaCampo(grade, linha + 3, 2, r.aliquotaCOFINS, c.aliquotaCOFINS);
    grade->setColumnStretch(1, 1);
}

void TributacaoNFeNatureza::montarExcecoes()
{
    auto* moldura = new QGroupBox(QStringLiteral("Itens com outra tributação"), this);
    moldura->setObjectName(QStringLiteral("fraExcecoes"));
    // Each column reads one field of the row. The model holds the exception rows until the nature
    // is saved.
    excecoes = new ModeloGrade<TributacaoItemNFe>(
        {coluna("Referência", &TributacaoItemNFe::referencia).comLargura(80),
         coluna("Item", &TributacaoItemNFe::descricaoProduto).comLargura(260),
         coluna("CST", &TributacaoItemNFe::cstICMS).comLargura(45),
         coluna("CSOSN", &TributacaoItemNFe::csosn).comLargura(55),
         coluna("PIS", &TributacaoItemNFe::cstPIS).comLargura(45),
         coluna("% PIS", &TributacaoItemNFe::aliquotaPIS).comLargura(60),
         coluna("COFINS", &TributacaoItemNFe::cstCOFINS).comLargura(60),
         coluna("% COFINS", &TributacaoItemNFe::aliquotaCOFINS)},
        this);
    auto* linhas = new GradeComPainel(moldura, GradeComPainel::Disposicao::GradeAcima);
    grdExcecao = linhas->novaGrade(QStringLiteral("grdExcecao"), excecoes);
    // The grid takes the height the fields leave: the page is no taller than
    // the nature's own.
    grdExcecao->setMinimumHeight(90);
    grdExcecao->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);

    lblItemExcecao = novoRotulo(QStringLiteral("lblItemExcecao"), QStringLiteral("Item"), moldura);
    // Editable, so text can be typed over the chosen entry; btnGravarExcecao_Click treats such
    // text as naming no item.
    cmbItemExcecao = new cadastros::ListaPesquisa(moldura);
    cmbItemExcecao->setObjectName(QStringLiteral("cmbItemExcecao"));
    cmbItemExcecao->setEditable(true);
    lblCSTICMSExcecao = novoRotulo(QStringLiteral("lblCSTICMSExcecao"), QStringLiteral("CST do ICMS"), moldura);
    cmbCSTICMSExcecao = novaListaCodigos(QStringLiteral("cmbCSTICMSExcecao"), cstsICMS(), moldura);
    lblCSOSNExcecao = novoRotulo(QStringLiteral("lblCSOSNExcecao"), QStringLiteral("CSOSN"), moldura);
    cmbCSOSNExcecao = novaListaCodigos(QStringLiteral("cmbCSOSNExcecao"), csosnsSimples(), moldura);
    lblCSTPISExcecao = novoRotulo(QStringLiteral("lblCSTPISExcecao"), QStringLiteral("CST do PIS"), moldura);
    cmbCSTPISExcecao = novaListaCodigos(QStringLiteral("cmbCSTPISExcecao"), cstsPISCOFINS(), moldura);
    lblAliquotaPISExcecao = novoRotulo(QStringLiteral("lblAliquotaPISExcecao"), QStringLiteral("% PIS"), moldura);
    txtAliquotaPISExcecao = novoCampoAliquota(QStringLiteral("txtAliquotaPISExcecao"), moldura);
    lblCSTCOFINSExcecao = novoRotulo(QStringLiteral("lblCSTCOFINSExcecao"), QStringLiteral("CST da COFINS"), moldura);
    cmbCSTCOFINSExcecao = novaListaCodigos(QStringLiteral("cmbCSTCOFINSExcecao"), cstsPISCOFINS(), moldura);
    lblAliquotaCOFINSExcecao =
        novoRotulo(QStringLiteral("lblAliquotaCOFINSExcecao"), QStringLiteral("% COFINS"), moldura);
    txtAliquotaCOFINSExcecao = novoCampoAliquota(QStringLiteral("txtAliquotaCOFINSExcecao"), moldura);

    panExcecao = linhas->novoPainel(QStringLiteral("Excecao"));
    panExcecao->btnGravar->setText(QStringLiteral("Aplicar"));
    panExcecao->btnGravar->setToolTip(
        QStringLiteral("Põe a linha na lista; o botão Gravar da natureza grava a lista com ela"));
    QGridLayout* campos = panExcecao->campos();
    linhaCampo(campos, 0, 0, lblItemExcecao, cmbItemExcecao, 3);
    dispor(campos,
           {cmbCSTICMSExcecao, cmbCSOSNExcecao, cmbCSTPISExcecao, txtAliquotaPISExcecao, cmbCSTCOFINSExcecao,
            txtAliquotaCOFINSExcecao},
           {lblCSTICMSExcecao, lblCSOSNExcecao, lblCSTPISExcecao, lblAliquotaPISExcecao, lblCSTCOFINSExcecao,
            lblAliquotaCOFINSExcecao},
           1);

    // The item list is filled each time it opens, by gfMontarComboProduto.
    connect(cmbItemExcecao, &cadastros::ListaPesquisa::abrindo, this, [this] {
        cmbItemExcecao->substituirEntradas([](QComboBox* l) { gfMontarComboProduto(l, false, false); });
    });
    // Wires the grid click and the panel's apply, delete and clear buttons to the handlers below.
    linhas->ligar(this, &TributacaoNFeNatureza::grdExcecao_Click, &TributacaoNFeNatureza::btnGravarExcecao_Click,
                  &TributacaoNFeNatureza::btnExcluirExcecao_Click, &TributacaoNFeNatureza::btnLimparExcecao_Click);
}

QString TributacaoNFeNatureza::titulo() const
{
    return QStringLiteral("NF-e");
}

TributacaoItemNFe TributacaoNFeNatureza::lerCampos(const CamposTributacao& c)
{
    TributacaoItemNFe t;
    // Each list's data is the bare code, or empty for the first entry.
    t.cstICMS = c.cst->currentData().toString();
    t.csosn = c.csosn->currentData().toString();
    t.cstPIS = c.pis->currentData().toString();
    t.cstCOFINS = c.cofins->currentData().toString();
    t.aliquotaPIS = aliquotaDe(c.aliquotaPIS);
    t.aliquotaCOFINS = aliquotaDe(c.aliquotaCOFINS);
    return t;
}

void TributacaoNFeNatureza::mostrarCampos(const CamposTributacao& c, const TributacaoItemNFe& t)
{
    escolherCodigo(c.cst, t.cstICMS);
    escolherCodigo(c.csosn, t.csosn);
    escolherCodigo(c.pis, t.cstPIS);
    escolherCodigo(c.cofins, t.cstCOFINS);
    // A row that is vazia shows empty rate fields instead of 0,00, so a blank panel stays blank.
    c.aliquotaPIS->setText(t.vazia() ? QString() : t.aliquotaPIS.comCasas(2).formatar());
    c.aliquotaCOFINS->setText(t.vazia() ? QString() : t.aliquotaCOFINS.comCasas(2).formatar());
}

TributacaoNatureza TributacaoNFeNatureza::tributacaoDaTela() const
{
    TributacaoNatureza t;
    t.todos = lerCampos({cmbCSTICMS, cmbCSOSN, cmbCSTPIS, txtAliquotaPIS, cmbCSTCOFINS, txtAliquotaCOFINS});
    // The grid's rows in their current order, including rows applied but not yet saved.
    t.excecoes = excecoes->linhas();
    return t;
}

void TributacaoNFeNatureza::carregar(qint64 natureza)
{
    // Reset so a new nature (0) or a failed read shows empty fields and no exceptions.
    m_carregada = TributacaoNatureza();
    if (natureza != 0) {
        const Lido<TributacaoNatureza> lida = lerTributacaoNatureza(bancoAtual(), natureza);
        if (!lida)
            mostrarResultado(lida.resultado());
        else
            m_carregada = *lida;
    }
    mostrarCampos({cmbCSTICMS, cmbCSOSN, cmbCSTPIS, txtAliquotaPIS, cmbCSTCOFINS, txtAliquotaCOFINS}, m_carregada.todos);
    excecoes->definirLinhas(m_carregada.excecoes);
    // Every label on the page, in both frames, is reset to valid.
    for (QLabel* rotulo : findChildren<QLabel*>())
        marcarRotuloValido(rotulo);
    // Clears the panel, since an m_linha left from the previous nature would point at the wrong
    // row.
    btnLimparExcecao_Click();
}

void TributacaoNFeNatureza::grdExcecao_Click(int linha)
{
    // Rows out of range, such as -1, are ignored and the panel is left as it was.
    if (linha < 0 || linha >= excecoes->rowCount())
        return;
    m_linha = linha;
    const TributacaoItemNFe& t = excecoes->linha(linha);
    // The item list is reduced to the row's item alone, so the panel can show it without filling
    // the product list.
    cmbItemExcecao->substituirEntradas([&t](QComboBox* l) {
        l->clear();
        l->addItem(t.descricaoProduto, t.produto);
    });
    cmbItemExcecao->setCurrentIndex(0);
    mostrarCampos({cmbCSTICMSExcecao, cmbCSOSNExcecao, cmbCSTPISExcecao, txtAliquotaPISExcecao, cmbCSTCOFINSExcecao,
                   txtAliquotaCOFINSExcecao},
                  t);
    // The panel is switched to editing an existing row, so Aplicar replaces that row.
    panExcecao->definirEditando(true);
}

void TributacaoNFeNatureza::btnGravarExcecao_Click()
{
    TributacaoItemNFe t = lerCampos({cmbCSTICMSExcecao, cmbCSOSNExcecao, cmbCSTPISExcecao, txtAliquotaPISExcecao,
                                     cmbCSTCOFINSExcecao, txtAliquotaCOFINSExcecao});
    const int indice = cmbItemExcecao->currentIndex();
    // With no entry chosen, the item is 0.
    t.produto = indice < 0 ? 0 : cmbItemExcecao->itemData(indice).toLongLong();
    if (t.produto > 0 && cmbItemExcecao->currentText() != cmbItemExcecao->itemText(indice))
        t.produto = 0; // a text typed over the choice names no item
    // A refusal from identificarItemExcecao is shown, and the row is not applied.
    if (!mostrarResultado(identificarItemExcecao(bancoAtual(), t)))
        return;
    // The row checked with the others, so that an item is not listed twice.
    TributacaoNatureza conferida;
    conferida.excecoes = excecoes->linhas();
    // The check runs on a copy of the list with the row put in place. The model itself is
    // untouched until the check passes.
    if (m_linha >= 0)
        conferida.excecoes[m_linha] = t;
    else
        conferida.excecoes.append(t);
    const Resultado r = verificarTributacaoNatureza(conferida);
    // The refusal's columns are mapped to the panel's widgets: ProdutoID goes to the item list,
    // and any other column is given the Excecao suffix, e.g. CSTPIS to cmbCSTPISExcecao.
    if (!mostrarResultado(r, [this](const QString& coluna) {
            if (coluna == u"ProdutoID")
                return CampoNaTela{cmbItemExcecao, lblItemExcecao};
            return campoNaTela(coluna + QStringLiteral("Excecao"));
        }))
        return;
    if (m_linha >= 0)
        excecoes->substituir(m_linha, t);
    else
        excecoes->acrescentar(t);
    // The panel is cleared for the next row, and focus returns to the item list.
    btnLimparExcecao_Click();
    cmbItemExcecao->setFocus();
}

void TributacaoNFeNatureza::btnExcluirExcecao_Click()
{
    // No row is loaded in the panel, so there is nothing to remove.
    if (m_linha < 0)
        return;
    // The row leaves only the model; saving the nature writes the list without it.
    excecoes->remover(m_linha);
    btnLimparExcecao_Click();
}

void TributacaoNFeNatureza::btnLimparExcecao_Click()
{
    m_linha = -1;
    // Both the entries and the typed text are cleared, so no item stays chosen.
    cmbItemExcecao->clear();
    cmbItemExcecao->setEditText(QString());
    mostrarCampos({cmbCSTICMSExcecao, cmbCSOSNExcecao, cmbCSTPISExcecao, txtAliquotaPISExcecao, cmbCSTCOFINSExcecao,
                   txtAliquotaCOFINSExcecao},
                  TributacaoItemNFe());
    panExcecao->definirEditando(false);
}

bool TributacaoNFeNatureza::verificar()
{
    // Checked as a whole. On a refusal, the code below works out whether the general fields or an
    // exception should be marked.
    const Resultado r = verificarTributacaoNatureza(tributacaoDaTela());
    if (r.ok())
        return true;
    // A refused exception is shown in the panel, loaded.
    const TributacaoNatureza t = tributacaoDaTela();
    // If the general codes are empty or pass on their own, the refusal is taken to be an
    // exception's. The first row that fails its own check is loaded into the panel, and the
    // columns are mapped to the panel's widgets. If no row fails alone, such as with a repeated
    // item, the panel keeps what it held.
    if (t.todos.vazia() || verificarTributacaoItem(t.todos).ok()) {
        for (int i = 0; i < excecoes->rowCount(); ++i)
            if (!verificarTributacaoItem(excecoes->linha(i)).ok()) {
                grdExcecao_Click(i);
                break;
            }
        mostrarResultado(r, [this](const QString& coluna) { return campoNaTela(coluna + QStringLiteral("Excecao")); });
        return false;
    }
    // Otherwise the general fields are the ones marked.
    mostrarResultado(r, [this](const QString& coluna) { return campoNaTela(coluna); });
    return false;
}

cadastros::EscritaComplementar TributacaoNFeNatureza::escrita() const
{
    // The codes and rows are captured when escrita is called; the closure writes them with the
    // nature.
    return [tributacao = tributacaoDaTela()](Escrita& escrita, qint64 natureza) {
        return escreverTributacaoNatureza(escrita, natureza, tributacao);
    };
}

bool TributacaoNFeNatureza::alterado() const
{
    // Compares the general codes and every exception row with what was loaded, through
    // TributacaoNatureza's ==.
    return !(tributacaoDaTela() == m_carregada);
}

CampoNaTela TributacaoNFeNatureza::campoNaTela(const QString& coluna) const
{
    // Rebuilt on each call. ProdutoID and ProdutoIDExcecao both name the panel's item list, so a
    // refusal about the item lands there by either mapping.
    const QHash<QString, CampoNaTela> campos{
        {QStringLiteral("CSTICMS"), {cmbCSTICMS, lblCSTICMS}},
        {QStringLiteral("CSOSN"), {cmbCSOSN, lblCSOSN}},
        {QStringLiteral("CSTPIS"), {cmbCSTPIS, lblCSTPIS}},
        {QStringLiteral("AliquotaPIS"), {txtAliquotaPIS, lblAliquotaPIS}},
        {QStringLiteral("CSTCOFINS"), {cmbCSTCOFINS, lblCSTCOFINS}},
        {QStringLiteral("AliquotaCOFINS"), {txtAliquotaCOFINS, lblAliquotaCOFINS}},
        {QStringLiteral("CSTICMSExcecao"), {cmbCSTICMSExcecao, lblCSTICMSExcecao}},
        {QStringLiteral("CSOSNExcecao"), {cmbCSOSNExcecao, lblCSOSNExcecao}},
        {QStringLiteral("CSTPISExcecao"), {cmbCSTPISExcecao, lblCSTPISExcecao}},
        {QStringLiteral("AliquotaPISExcecao"), {txtAliquotaPISExcecao, lblAliquotaPISExcecao}},
        {QStringLiteral("CSTCOFINSExcecao"), {cmbCSTCOFINSExcecao, lblCSTCOFINSExcecao}},
        {QStringLiteral("AliquotaCOFINSExcecao"), {txtAliquotaCOFINSExcecao, lblAliquotaCOFINSExcecao}},
        {QStringLiteral("ProdutoIDExcecao"), {cmbItemExcecao, lblItemExcecao}},
        {QStringLiteral("ProdutoID"), {cmbItemExcecao, lblItemExcecao}}};
    // An unknown column gives an empty CampoNaTela.
    return campos.value(coluna);
}

} // namespace tarvelune::nfe
