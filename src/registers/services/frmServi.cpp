/*
 * Window that edits one service and its ISS rates per city, on two tabs. servicoDosCampos turns
 * the service page's fields into a Servico, verificarCampos and the duplicate query check it,
 * gravarServico stores it, and mostrarServico reads it back into the fields. The loaded service's
 * key is kept as the tag of the description list (servicoAtual). The rates tab is enabled only
 * while that key is set, and every rate read or write uses it. The Simples flag is read on each
 * clear or load and governs PIS, CSSL, Cofins, IRRF and two retentions. The lists rebuild their
 * entries each time they open.
 */
#include "registers/services/frmServi.h"

#include "common/access/AccessControl.h"
#include "common/checks/CheckCourse.h"
#include "common/checks/FieldChecks.h"
#include "common/grid/GradeComPainel.h"
#include "common/grid/ModeloGrade.h"
#include "common/lookups/GeneralLists.h"
#include "common/lookups/SpecificLists.h"
#include "common/lookups/UnitList.h"
#include "common/messages/MostrarResultado.h"
#include "common/messages/StatusMessage.h"
#include "common/messages/UserMessages.h"
#include "common/session/Session.h"
#include "common/sql/NullValues.h"
#include "common/ui/BusyPointer.h"
#include "common/ui/FieldServices.h"
#include "common/ui/FieldValues.h"
#include "common/ui/NomesJanelas.h"
#include "common/ui/WindowRegistry.h"
#include "registers/items/MontagemTela.h"
#include "registers/pattern/GravacaoTransacional.h"
#include "registers/pattern/ListaPesquisa.h"
#include "registers/prices/ParametrosListaPrecos.h"
#include "registers/services/AliquotasServico.h"
#include "registers/services/JanelaApoio.h"
#include "registers/services/RegrasServico.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tarvelune::servicos {

using cadastros::ListaPesquisa;

namespace {

// The nature list of this window offers the natures of service rendering.
constexpr qint64 kNaturezasPrestacao = 3;

// Buttons start with the text "..."; callers replace it with a label or an icon.
QToolButton* novoBotaoBusca(const QString& nome, const QString& dica, QWidget* pai)
{
    auto* botao = new QToolButton(pai);
    botao->setObjectName(nome);
    botao->setText(QStringLiteral("..."));
    botao->setToolTip(dica);
    return botao;
}

// The key of the entry chosen in a list; 0 when none is (or the typed text is not an entry).
qint64 chaveEscolhida(const QComboBox* lista)
{
    const int indice = lista->currentIndex();
    // With an editable list the index can be left over from an earlier choice. For example, entry
    // "Consultoria" is chosen and its text is then edited to "Consult": the result is 0, not that
    // entry's key.
    if (indice < 0 || (lista->isEditable() && lista->itemText(indice).trimmed() != lista->currentText().trimmed()))
        return 0;
    return gfNuloInteiro(lista->itemData(indice));
}

void esvaziarLista(QComboBox* lista)
{
    lista->clear();
    // Clearing an editable list keeps its typed text, so that text is emptied too.
    if (lista->isEditable())
        lista->setEditText(QString());
}

Quantidade percentualDe(const QLineEdit* campo)
{
    // Rates are taken with two decimals, the scale RegrasServico reads them at.
    return cadastros::quantidadeDe(campo, 2);
}

} // namespace

frmServi::frmServi(QWidget* parent)
    : JanelaRegistro(janelas::frmServi, QStringLiteral("Serviços"),
                     Opcao::PerguntarAoFechar | Opcao::Centralizar, parent)
{
    tabServico = new QTabWidget(this);
    tabServico->setObjectName(QStringLiteral("tabServico"));
    QWidget* paginaServico = montarPaginaServico();
    // The service page as loaded, cleared or saved: the rates page saves its own rows.
    alteracoes().definirRaizes({paginaServico});
    tabServico->addTab(paginaServico, QStringLiteral("Serviço"));
    tabServico->addTab(montarPaginaAliquotas(), QStringLiteral("Alíquota de ISS"));
    auto* corpo = new QVBoxLayout(this);
    corpo->addWidget(tabServico);
    escapeFecha(this);
    // Runs last because it touches widgets on both pages (rates grid, ISS panel, cost centre
    // list); it ends by storing the cleared form through alteracoes().guardar().
    limpar();
}

QWidget* frmServi::montarPaginaServico()
{
    auto* pagina = new QWidget(this);
    pagina->setObjectName(QStringLiteral("pagServico"));
    auto* grade = new QGridLayout;

    lblCodigo = novoRotulo(QStringLiteral("lblCodigo"), QStringLiteral("Referência"), pagina);
    txtCodigo = new QLineEdit(pagina);
    txtCodigo->setObjectName(QStringLiteral("txtCodigo"));
    txtCodigo->setMaxLength(50);
    btnBuscarCodigo = novoBotaoBusca(QStringLiteral("btnBuscarCodigo"), QStringLiteral("Buscar pela referência (F5)"),
                                     pagina);
    btnBuscarCodigo->setText(QStringLiteral("Buscar"));
    btnPesquisar = novoBotaoBusca(QStringLiteral("btnPesquisar"), QStringLiteral("Pesquisa de Serviços"), pagina);
    btnPesquisar->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    auto* linhaCodigo = new QHBoxLayout;
    linhaCodigo->addWidget(txtCodigo, 1);
    linhaCodigo->addWidget(btnBuscarCodigo);
    linhaCodigo->addWidget(btnPesquisar);
    grade->addWidget(lblCodigo, 0, 0);
    grade->addLayout(linhaCodigo, 0, 1, 1, 4);

    lblDescricao = novoRotulo(QStringLiteral("lblDescricao"), QStringLiteral("Descrição"), pagina);
    cmbDescricao = new ListaPesquisa(pagina);
    cmbDescricao->setObjectName(QStringLiteral("cmbDescricao"));
    cmbDescricao->setMinimumWidth(420);
    grade->addWidget(lblDescricao, 1, 0);
    grade->addWidget(cmbDescricao, 1, 1, 1, 4);

    // Builds a label and search-list pair and makes the label the list's buddy, so its mnemonic
    // focuses the list; all four lists are created not editable.
    auto lista = [&](ListaPesquisa*& combo, QLabel*& rotulo, const QString& nome, const QString& legenda,
                     bool editavel) {
        rotulo = novoRotulo(QStringLiteral("lbl") + nome, legenda, pagina);
        combo = new ListaPesquisa(pagina, editavel);
        combo->setObjectName(QStringLiteral("cmb") + nome);
        combo->setMinimumWidth(180);
        rotulo->setBuddy(combo);
    };
    lista(cmbGrupo, lblGrupo, QStringLiteral("Grupo"), QStringLiteral("Sub-Grupo"), false);
    lista(cmbUnidade, lblUnidade, QStringLiteral("Unidade"), QStringLiteral("Unidade"), false);
    lista(cmbNatureza, lblNatureza, QStringLiteral("Natureza"), QStringLiteral("Natureza"), false);
    lista(cmbCusto, lblCusto, QStringLiteral("Custo"), QStringLiteral("C. Custo"), false);

    // Wraps a list with a button that opens that list's register window by name. Nothing reloads
    // the list afterwards; new entries appear the next time it opens, since each opening rebuilds
    // the entries.
    auto comBusca = [&](ListaPesquisa* combo, const QString& botao, const QString& janela) {
        auto* linha = new QHBoxLayout;
        linha->addWidget(combo, 1);
        auto* busca = novoBotaoBusca(botao, QStringLiteral("Cadastro"), pagina);
        connect(busca, &QToolButton::clicked, this, [janela] { WindowRegistry::instance().open(janela); });
        linha->addWidget(busca);
        return linha;
    };
    grade->addWidget(lblGrupo, 2, 0);
    grade->addLayout(comBusca(cmbGrupo, QStringLiteral("btnBuscarGrupo"), janelas::frmSGrSe), 2, 1);
    grade->addWidget(lblUnidade, 2, 2);
    grade->addLayout(comBusca(cmbUnidade, QStringLiteral("btnBuscarUnidade"), janelas::frmunime), 2, 3, 1, 2);
    grade->addWidget(lblNatureza, 3, 0);
    grade->addLayout(comBusca(cmbNatureza, QStringLiteral("btnBuscarNatureza"), janelas::frmNatur), 3, 1);
    grade->addWidget(lblCusto, 3, 2);
    // The cost centre list has no register button.
    grade->addWidget(cmbCusto, 3, 3, 1, 2);

    lblValorReal = novoRotulo(QStringLiteral("lblValorReal"), QStringLiteral("Valor"), pagina);
    txtValorReal = novoCampoValor(QStringLiteral("txtValorReal"), pagina);
    lblPercentualComissao =
        novoRotulo(QStringLiteral("lblPercentualComissao"), QStringLiteral("Percentual de Comissão"), pagina);
    txtPercentualComissao = novoCampoValor(QStringLiteral("txtPercentualComissao"), pagina);
    grade->addWidget(lblValorReal, 4, 0);
    grade->addWidget(txtValorReal, 4, 1);
    grade->addWidget(lblPercentualComissao, 4, 2);
    grade->addWidget(txtPercentualComissao, 4, 3, 1, 2);

    auto* fraImpostos = new QGroupBox(QStringLiteral("Impostos"), pagina);
    fraImpostos->setObjectName(QStringLiteral("fraImpostos"));
    auto* gradeImpostos = new QGridLayout(fraImpostos);
    // Holds pointers to the window's label and field members, so the loop below creates each
    // widget straight into its member.
    struct Taxa {
        QLabel** rotulo;
        QLineEdit** campo;
        const char* nome;
        const char* legenda;
    };
    const Taxa taxas[] = {{&lblISS, &txtISS, "ISS", "ISS (%)"},       {&lblPIS, &txtPIS, "PIS", "PIS (%)"},
                          {&lblCofins, &txtCofins, "Cofins", "Cofins (%)"}, {&lblCSSL, &txtCSSL, "CSSL", "CSSL (%)"},
                          {&lblIRRF, &txtIRRF, "IRRF", "IRRF (%)"},    {&lblINSS, &txtINSS, "INSS", "INSS (%)"}};
    int n = 0;
    for (const Taxa& taxa : taxas) {
        const QString nome = QString::fromLatin1(taxa.nome);
        *taxa.rotulo = novoRotulo(QStringLiteral("lbl") + nome, QString::fromUtf8(taxa.legenda), fraImpostos);
        *taxa.campo = novoCampoValor(QStringLiteral("txt") + nome, fraImpostos);
        (*taxa.campo)->setMaximumWidth(110);
        // Three rates go on each row, each taking a label column and a field column. For example,
        // n = 4 (IRRF) goes to row 1, columns 2 and 3. So ISS, PIS and Cofins fill the first row,
        // and CSSL, IRRF and INSS the second.
        gradeImpostos->addWidget(*taxa.rotulo, n / 3, (n % 3) * 2);
        gradeImpostos->addWidget(*taxa.campo, n / 3, (n % 3) * 2 + 1);
        ++n;
    }

    fraRetencoes = new QGroupBox(QStringLiteral("Retenções (Descontos na NF)"), pagina);
    fraRetencoes->setObjectName(QStringLiteral("fraRetencoes"));
    auto* colunaRetencoes = new QVBoxLayout(fraRetencoes);
    auto marcador = [&](const QString& nome, const QString& legenda) {
        auto* caixa = new QCheckBox(legenda, fraRetencoes);
        caixa->setObjectName(nome);
        colunaRetencoes->addWidget(caixa);
        return caixa;
    };
    chkISS = marcador(QStringLiteral("chkISS"), QStringLiteral("ISS: Retenção Lei 10.233/2003"));
    chkINSS = marcador(QStringLiteral("chkINSS"), QStringLiteral("INSS: Retenção OS N.209/210"));
    chkPIS = marcador(QStringLiteral("chkPIS"), QStringLiteral("Pis, Cofins e CSSL: Retenção Lei 10.833/2003"));
    chkIRRF = marcador(QStringLiteral("chkIRRF"), QStringLiteral("IRRF: Retenção Lei 9.891/1996"));

    QHBoxLayout* botoes = montarBotoes(pagina);

    auto* corpo = new QVBoxLayout(pagina);
    corpo->addLayout(grade);
    corpo->addWidget(fraImpostos);
    corpo->addWidget(fraRetencoes);
    corpo->addStretch();
    corpo->addLayout(botoes);

    // The description list is refilled with all services every time it opens. Picking an entry
    // loads that service by the key in its item data; a negative index is ignored.
    connect(cmbDescricao, &ListaPesquisa::abrindo, this,
            [this] { cmbDescricao->substituirEntradas([](QComboBox* c) { gfMontarComboServico(c); }); });
    connect(cmbDescricao, &ListaPesquisa::escolhida, this, [this](int indice) {
        if (indice >= 0)
            carregarServico(gfNuloInteiro(cmbDescricao->itemData(indice)));
    });
    // Each fixed list notes its chosen key before refilling and is put back on it afterwards, so
    // opening the list does not lose the current choice.
    auto fixa = [this](ListaPesquisa* combo, QLabel* rotulo, const QString& tabela, const QString& texto) {
        connect(combo, &ListaPesquisa::abrindo, this, [=] {
            const qint64 escolhido = chaveEscolhida(combo);
            combo->substituirEntradas([&](QComboBox* c) {
                gfMontarComboFixaPesquisa(c, rotulo, tabela, tabela + QStringLiteral("ID"), texto, false);
            });
            gfPosicionarComboFixa(combo, escolhido);
        });
    };
    fixa(cmbGrupo, lblGrupo, QStringLiteral("SubGrupoServico"), QStringLiteral("Descricao"));
    fixa(cmbUnidade, lblUnidade, QStringLiteral("UnidadeMedida"), QStringLiteral("Descricao"));
    fixa(cmbCusto, lblCusto, QStringLiteral("CentroCusto"), QStringLiteral("Codigo"));
    // Natures follow the same refill-and-reposition pattern, with their own builder.
    connect(cmbNatureza, &ListaPesquisa::abrindo, this, [this] {
        const qint64 escolhido = chaveEscolhida(cmbNatureza);
        cmbNatureza->substituirEntradas(
            [](QComboBox* c) { gfMontarComboNatureza(c, 2, kNaturezasPrestacao, false); });
        gfPosicionarComboFixa(cmbNatureza, escolhido);
    });
    // Both filters are handled in eventFilter: leaving the sub-group list fills ISS from the
    // group, and F5 in the code field runs a search.
    cmbGrupo->installEventFilter(this);
    txtCodigo->installEventFilter(this);
    selecionarTextoAoFocar(txtCodigo);
    selecionarTextoAoFocar(cmbDescricao);
    enterAcionaBotao(txtCodigo, btnGravar);
    // Before that: with nothing loaded, Enter on a code already registered
    // loads its service instead of heading for a save.
    aoPressionarEnter(txtCodigo, [this] {
        // Acts only with no service loaded and a code typed; returning false leaves Enter to the
        // save button.
        if (servicoAtual() != 0 || txtCodigo->text().trimmed().isEmpty())
            return false;
        const Lido<std::optional<Servico>> lido = lerServicoPorCodigo(bancoAtual(), txtCodigo->text());
        // A failed read or an unknown code also falls back to the save button, with no message
        // here.
        if (!lido || !lido->has_value())
            return false;
        // Calls mostrarCarregado rather than mostrarLido, since a hit is certain at this point.
        mostrarCarregado(**lido);
        return true;
    });
    // Enter in any amount or rate field asks for a save.
    for (QLineEdit* campo : {txtValorReal, txtPercentualComissao, txtISS, txtPIS, txtCofins, txtCSSL, txtIRRF, txtINSS})
        enterAcionaBotao(campo, btnGravar);

    connect(btnBuscarCodigo, &QToolButton::clicked, this, &frmServi::btnBuscarCodigo_Click);
    connect(btnPesquisar, &QToolButton::clicked, this, &frmServi::btnPesquisar_Click);
    return pagina;
}

QWidget* frmServi::montarPaginaAliquotas()
{
    pagAliquotas = new QWidget(this);
    pagAliquotas->setObjectName(QStringLiteral("pagAliquotas"));
    auto* linhas = new GradeComPainel(pagAliquotas, GradeComPainel::Disposicao::PainelAcima);
    lblCidade = novoRotulo(QStringLiteral("lblCidade"), QStringLiteral("Cidade"), pagAliquotas);
    cmbCidade = new ListaPesquisa(pagAliquotas, false);
    cmbCidade->setObjectName(QStringLiteral("cmbCidade"));
    cmbCidade->setMinimumWidth(300);
    lblISSDest = novoRotulo(QStringLiteral("lblISSDest"), QStringLiteral("Alíquota de ISS"), pagAliquotas);
    txtISSDest = novoCampoValor(QStringLiteral("txtISSDest"), pagAliquotas);
    txtISSDest->setMaximumWidth(120);
    // Grid rows are AliquotaCidade values; the model's Qt parent is the window.
    aliquotasISS = new ModeloGrade<AliquotaCidade>(
        {coluna("Cidade", &AliquotaCidade::nomeCidade).comLargura(430),
         coluna("Alíquota", &AliquotaCidade::aliquota)},
        this);
    grdISS = linhas->novaGrade(QStringLiteral("grdISS"), aliquotasISS);

    panISS = linhas->novoPainel(QStringLiteral("ISS"), true);
    // The panel's buttons are kept as window members so other methods can enable or disable the
    // rate save and delete.
    btnGravarISS = panISS->btnGravar;
    btnExcluirISS = panISS->btnExcluir;
    btnLimparISS = panISS->btnLimpar;
    btnSairISS = panISS->btnSair;
    QGridLayout* campos = panISS->campos();
    campos->addWidget(lblCidade, 0, 0);
    campos->addWidget(cmbCidade, 0, 1);
    campos->addWidget(lblISSDest, 1, 0);
    campos->addWidget(txtISSDest, 1, 1, Qt::AlignLeft);
    lblCidade->setBuddy(cmbCidade);
    lblISSDest->setBuddy(txtISSDest);

    connect(cmbCidade, &ListaPesquisa::abrindo, this, [this] {
        const qint64 escolhida = chaveEscolhida(cmbCidade);
        cmbCidade->substituirEntradas([this](QComboBox* c) {
            gfMontarComboFixaPesquisa(c, lblCidade, QStringLiteral("Cidade"), QStringLiteral("CidadeID"),
                                      QStringLiteral("Descricao"), false);
        });
        gfPosicionarComboFixa(cmbCidade, escolhida);
    });
    enterAcionaBotao(txtISSDest, btnGravarISS);
    // Connects a grid click and the panel's four buttons; the panel's Sair uses the window's own
    // btnSair_Click.
    linhas->ligar(this, &frmServi::grdISS_Click, &frmServi::btnGravarISS_Click, &frmServi::btnExcluirISS_Click,
                  &frmServi::btnLimparISS_Click, &frmServi::btnSair_Click);
    return pagAliquotas;
}

bool frmServi::eventFilter(QObject* watched, QEvent* event)
{
    // Focus-out is only observed here; the event still goes on to default handling.
    if (watched == cmbGrupo && event->type() == QEvent::FocusOut)
        cmbGrupo_LostFocus();
    if (watched == txtCodigo && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F5) {
        // click() runs the same path as the button, blank-code check included, and the key press
        // is consumed.
        btnBuscarCodigo->click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

qint64 frmServi::servicoAtual() const
{
    // The key is kept as the tag of the description list: mostrarServico sets it and limpar
    // empties it. The rest of the window treats 0 as no service loaded.
    return tagCampoId(cmbDescricao);
}

qint64 frmServi::aliquotaAtual() const
{
    // Same scheme on the city list: grdISS_Click sets the tag and limparAliquota empties it. 0
    // means the rate being edited is new.
    return tagCampoId(cmbCidade);
}

void frmServi::aplicarRegraSimples()
{
    // Read from the database on each call and kept in m_simples for mostrarServico.
    m_simples = optanteSimplesFederal(bancoAtual());
    for (QLineEdit* campo : {txtPIS, txtCSSL, txtCofins, txtIRRF}) {
        campo->setReadOnly(m_simples);
        // Under the Simples regime the four rates are painted like the frame: not the user's to fill.
        campo->setPalette(m_simples ? fraRetencoes->palette() : txtINSS->palette());
        campo->setBackgroundRole(m_simples ? QPalette::Window : QPalette::Base);
        campo->setAutoFillBackground(m_simples);
        // Under Simples the fields show 0; outside Simples their text is left as it is.
        if (m_simples)
            campo->setText(QStringLiteral("0"));
    }
    // The PIS and IRRF retentions are disabled and unchecked together with their rates; ISS and
    // INSS are never affected.
    chkPIS->setEnabled(!m_simples);
    chkIRRF->setEnabled(!m_simples);
    if (m_simples) {
        chkPIS->setChecked(false);
        chkIRRF->setChecked(false);
    }
}

void frmServi::limpar()
{
    gfExibirMensagemStatus(QString());
    // The rates page stays disabled until a service is loaded.
    pagAliquotas->setEnabled(false);
    esvaziarLista(cmbDescricao);
    definirTagCampo(cmbDescricao, QString());
    // The cost centre list is refilled and its first entry chosen, so a new service starts with a
    // cost centre; an empty list is left with no choice.
    cmbCusto->substituirEntradas([this](QComboBox* c) {
        gfMontarComboFixaPesquisa(c, lblCusto, QStringLiteral("CentroCusto"), QStringLiteral("CentroCustoID"),
                                  QStringLiteral("Codigo"), false);
    });
    if (cmbCusto->count() > 0)
        cmbCusto->setCurrentIndex(0);
    for (QLineEdit* campo : {txtCodigo, txtValorReal, txtPercentualComissao, txtISS, txtPIS, txtCofins, txtCSSL,
                             txtIRRF, txtINSS})
        campo->clear();
    for (QComboBox* lista : {static_cast<QComboBox*>(cmbGrupo), static_cast<QComboBox*>(cmbUnidade),
                             static_cast<QComboBox*>(cmbNatureza)})
        esvaziarLista(lista);
    for (QCheckBox* caixa : {chkISS, chkINSS, chkPIS, chkIRRF})
        caixa->setChecked(false);
    for (QWidget* rotulo : {static_cast<QWidget*>(lblCodigo), static_cast<QWidget*>(lblDescricao)})
        aprovarCampo(rotulo);
    aliquotasISS->limpar();
    limparAliquota();
    btnExcluir->setEnabled(false);
    btnGravarISS->setEnabled(false);
    // Runs after the fields are cleared, so the zeros it writes under Simples are not wiped.
    aplicarRegraSimples();
    alteracoes().guardar();
}

void frmServi::limparAliquota()
{
    esvaziarLista(cmbCidade);
    definirTagCampo(cmbCidade, QString());
    txtISSDest->clear();
    panISS->definirEditando(false);
}

void frmServi::mostrarServico(const Servico& s)
{
    // Loading enables delete and the rates page, and sets the key that every later save, delete
    // and rate operation reads.
    btnExcluir->setEnabled(true);
    btnGravarISS->setEnabled(true);
    pagAliquotas->setEnabled(true);
    definirTagCampo(cmbDescricao, QString::number(s.id));
    gfMontarComboItem(cmbCusto, lblCusto, QStringLiteral("CentroCusto"), QStringLiteral("CentroCustoID"),
                      QStringLiteral("Codigo"), s.centroCusto);
    gfMontarComboItem(cmbUnidade, lblUnidade, QStringLiteral("UnidadeMedida"), QStringLiteral("UnidadeMedidaID"),
                      QStringLiteral("Descricao"), s.unidadeMedida);
    gfMontarComboItem(cmbGrupo, lblGrupo, QStringLiteral("SubGrupoServico"), QStringLiteral("SubGrupoServicoID"),
                      QStringLiteral("Descricao"), s.subGrupo);
    gfMontarComboItem(cmbNatureza, lblNatureza, QStringLiteral("Natureza"), QStringLiteral("NaturezaID"),
                      QStringLiteral("Descricao"), s.natureza);
    // The list is emptied so the description is plain edit text; its entries come back on the next
    // opening.
    cmbDescricao->clear();
    cmbDescricao->setEditText(s.descricao);
    txtCodigo->setText(s.codigo);
    // Applied before the rates are filled. Under Simples the stored PIS, CSSL, Cofins and IRRF and
    // the PIS and IRRF retentions are not shown, and the zeros stay.
    aplicarRegraSimples();
    if (!m_simples) {
        txtPIS->setText(s.pis.formatar());
        txtCSSL->setText(s.cssl.formatar());
        txtCofins->setText(s.cofins.formatar());
        txtIRRF->setText(s.irrf.formatar());
        chkPIS->setChecked(s.retencaoPIS);
        chkIRRF->setChecked(s.retencaoIRRF);
    }
    txtISS->setText(s.iss.formatar());
    txtINSS->setText(s.inss.formatar());
    txtValorReal->setText(s.valor.formatar());
    txtPercentualComissao->setText(s.comissao.formatar());
    chkISS->setChecked(s.retencaoISS);
    chkINSS->setChecked(s.retencaoINSS);
    aprovarCampo(lblCodigo);
    alteracoes().guardar();
    txtCodigo->setFocus();
}


void frmServi::carregarServico(qint64 id)
{
    // Used for picks by key (description list, search window); errors and not-found cases go
    // through mostrarLido.
    mostrarLido(lerServico(bancoAtual(), id));
}

void frmServi::mostrarLido(const Lido<std::optional<Servico>>& servico)
{
    // Three outcomes: a failed read clears the form and shows the error; no row clears it and
    // marks the code field; a row is shown.
    if (!servico) {
        limpar();
        mostrarResultado(servico.resultado());
        return;
    }
    if (!servico->has_value()) {
        limpar();
        naoEncontrado();
        return;
    }
    mostrarCarregado(**servico);
}

// Order matters: mostrarServico sets the key that montarGradeAliquotas reads, and the rate editor
// is cleared before the grid is refilled.
void frmServi::mostrarCarregado(const Servico& servico)
{
    mostrarServico(servico);
    limparAliquota();
    montarGradeAliquotas();
}

void frmServi::naoEncontrado()
{
    // Said in the status bar only, whatever the user's experience.
    reprovarCampo(txtCodigo, lblCodigo, QStringLiteral("Serviço não encontrado na base de dados"), NivelExperiencia::Experiente,
                  false);
}

void frmServi::btnBuscarCodigo_Click()
{
    // A blank code is reported by gfCampoInformado, and nothing is read.
    if (!gfCampoInformado(txtCodigo, lblCodigo, sessao().nivelExperiencia))
        return;
    mostrarLido(lerServicoPorCodigo(bancoAtual(), txtCodigo->text()));
}

void frmServi::btnPesquisar_Click()
{
    AberturaJanela abertura;
    // Opens the product list in its services mode and waits for a choice; an invalid or zero key
    // (nothing chosen) leaves the form as it is.
    abertura.parametros = QVariant::fromValue(precos::ParametrosListaProdutos{precos::kPesquisaServicos});
    const QVariant escolha = WindowRegistry::instance().escolher(janelas::frmLisPro, abertura);
    if (escolha.isValid() && escolha.toLongLong() != 0)
        carregarServico(escolha.toLongLong());
}

void frmServi::abrirPorReferencia(const QString& referencia)
{
    // A blank reference leaves the window empty; otherwise the code takes the same path as the
    // Buscar button.
    if (referencia.trimmed().isEmpty())
        return;
    txtCodigo->setText(referencia.trimmed());
    btnBuscarCodigo_Click();
}

void frmServi::cmbGrupo_LostFocus()
{
    // Nothing happens without a chosen sub-group, or when its group has no ISS rate; otherwise the
    // typed ISS is overwritten.
    const qint64 subGrupo = chaveEscolhida(cmbGrupo);
    if (subGrupo == 0)
        return;
    if (const std::optional<Quantidade> aliquota = aliquotaIssDoGrupo(bancoAtual(), subGrupo))
        txtISS->setText(aliquota->formatar());
}

bool frmServi::verificarCampos()
{
    const NivelExperiencia nivel = sessao().nivelExperiencia;
    // Every required field left blank is marked at once; the checks below
    // still stop at the first and name it.
    marcarObrigatoriosEmBranco({{txtCodigo, lblCodigo},
                                {cmbDescricao, lblDescricao},
                                {cmbGrupo, lblGrupo, true},
                                {txtValorReal, lblValorReal},
                                {cmbUnidade, lblUnidade, true},
                                {cmbNatureza, lblNatureza, true},
                                {txtPercentualComissao, lblPercentualComissao},
                                {txtISS, lblISS},
                                {txtPIS, lblPIS},
                                {txtCSSL, lblCSSL},
                                {txtINSS, lblINSS},
                                {txtCofins, lblCofins},
                                {txtIRRF, lblIRRF}});
    // Stops at the first failing check, in form order. Code; description, present and at most
    // kMaximoDescricaoServico characters; sub-group; value, present, numeric and not negative;
    // unit; nature; and commission, present, numeric and a valid percentage.
    if (!gfCampoInformado(txtCodigo, lblCodigo, nivel) || !gfCampoInformado(cmbDescricao, lblDescricao, nivel)
        || !gfTamanhoMaximo(cmbDescricao, lblDescricao, kMaximoDescricaoServico, nivel)
        || !gfComboEscolhido(cmbGrupo, lblGrupo, nivel, CadastroOferecido(janelas::frmSGrSe))
        || !gfCampoInformado(txtValorReal, lblValorReal, nivel) || !gfCampoNumerico(txtValorReal, lblValorReal, nivel)
        || !gfValorNaoNegativo(txtValorReal, lblValorReal, nivel)
        || !gfComboEscolhido(cmbUnidade, lblUnidade, nivel, CadastroOferecido(janelas::frmunime))
        || !gfComboEscolhido(cmbNatureza, lblNatureza, nivel, CadastroOferecido(janelas::frmNatur))
        || !gfCampoInformado(txtPercentualComissao, lblPercentualComissao, nivel)
        || !gfCampoNumerico(txtPercentualComissao, lblPercentualComissao, nivel)
        || !gfPercentualValido(txtPercentualComissao, lblPercentualComissao, nivel))
        return false;
    // Electronic service notes take the group's ISS rate, whatever was typed.
    if (notaServicoEletronica(bancoAtual(), unidadeOperacionalAtual()))
        if (const std::optional<Quantidade> aliquota = aliquotaIssDoGrupo(bancoAtual(), chaveEscolhida(cmbGrupo)))
            txtISS->setText(aliquota->formatar());
    // The rates are checked after the ISS overwrite above, so a unit with electronic notes
    // validates the group's rate, not the typed one. Each rate must be present, numeric and a
    // valid percentage.
    const std::pair<QLineEdit*, QLabel*> taxas[] = {{txtISS, lblISS},   {txtPIS, lblPIS},       {txtCSSL, lblCSSL},
                                                    {txtINSS, lblINSS}, {txtCofins, lblCofins}, {txtIRRF, lblIRRF}};
    for (const auto& [campo, rotulo] : taxas)
        if (!gfCampoInformado(campo, rotulo, nivel) || !gfCampoNumerico(campo, rotulo, nivel)
            || !gfPercentualValido(campo, rotulo, nivel))
            return false;
    return true;
}

// Read only after verificarCampos has passed. id comes from servicoAtual, so 0 means an insert. An
// unreadable value becomes an empty Dinheiro, and a list with no choice gives a key of 0.
Servico frmServi::servicoDosCampos() const
{
    Servico s;
    s.id = servicoAtual();
    s.centroCusto = chaveEscolhida(cmbCusto);
    s.codigo = txtCodigo->text().trimmed();
    s.descricao = cmbDescricao->currentText().trimmed();
    s.subGrupo = chaveEscolhida(cmbGrupo);
    s.unidadeMedida = chaveEscolhida(cmbUnidade);
    s.natureza = chaveEscolhida(cmbNatureza);
    s.valor = Dinheiro::ler(txtValorReal->text()).value_or(Dinheiro());
    s.comissao = percentualDe(txtPercentualComissao);
    s.iss = percentualDe(txtISS);
    s.pis = percentualDe(txtPIS);
    s.cssl = percentualDe(txtCSSL);
    s.inss = percentualDe(txtINSS);
    s.cofins = percentualDe(txtCofins);
    s.irrf = percentualDe(txtIRRF);
    s.retencaoISS = chkISS->isChecked();
    s.retencaoINSS = chkINSS->isChecked();
    s.retencaoPIS = chkPIS->isChecked();
    s.retencaoIRRF = chkIRRF->isChecked();
    return s;
}

void frmServi::btnGravar_Click()
{
    // Two busy phases surround the confirmation: checks plus the duplicate query, then the write.
    // The pointer is therefore normal while the user answers.
    Servico servico;
    {
        Ampulheta ampulheta;
        if (!verificarCampos())
            return;
        servico = servicoDosCampos();
        const std::optional<bool> duplicado = servicoDuplicado(bancoAtual(), servico);
        // A failed duplicate query ends the save here.
        if (!duplicado)
            return;
        if (*duplicado) {
            // The pointer is released before the duplicate is reported on the description.
            ampulheta.liberar();
            reprovarCampo(cmbDescricao, lblDescricao, kRegistroJaExiste, sessao().nivelExperiencia, false);
            return;
        }
        aprovarCampo(lblDescricao);
    }
    if (!confirmar(QStringLiteral("Confirma a gravação ?")))
        return;
    Resultado feito;
    {
        Ampulheta ampulheta;
        // gravarServico repeats the duplicate check inside the write and applies the Simples and
        // electronic-note rules; the window's checks above do not replace that.
        feito = gravarServico(servico, contextoDaSessao(permissao()));
    }
    // mostrarGravacao reports any failure against the description, and anything but success stops
    // here.
    if (!mostrarGravacao(feito, cmbDescricao, lblDescricao))
        return;
    // The save's status text is captured before reloading and shown again afterwards, so the
    // reload cannot replace it.
    const QString status = currentStatusText();
    // The service is read back by the returned key. A new service thus gets its key, and the form
    // shows the stored rates, including any the rules changed.
    if (const Lido<std::optional<Servico>> gravado = lerServico(bancoAtual(), feito.id); gravado && gravado->has_value()) {
        mostrarServico(**gravado);
        montarGradeAliquotas();
    }
    gfExibirMensagemStatus(status.trimmed());
    txtCodigo->setFocus();
}

void frmServi::btnExcluir_Click()
{
    const qint64 id = servicoAtual();
    // With nothing loaded there is no question and no delete.
    if (id == 0)
        return;
    if (!confirmar(QStringLiteral("Confirma a exclusão ?")))
        return;
    const Resultado feito = excluirServico(id, contextoDaSessao(permissao()));
    if (!mostrarGravacao(feito, nullptr, nullptr, true))
        return;
    const QString status = currentStatusText();
    // The status is captured before limpar, which clears it, and shown again afterwards.
    limpar();
    gfExibirMensagemStatus(status.trimmed());
    txtCodigo->setFocus();
}

void frmServi::btnLimpar_Click()
{
    limpar();
    txtCodigo->setFocus();
}

void frmServi::montarGradeAliquotas()
{
    const qint64 servico = servicoAtual();
    // With no service there is no query; the grid is simply emptied.
    aliquotasISS->definirLinhas(servico == 0 ? QList<AliquotaCidade>() : aliquotasDoServico(bancoAtual(), servico));
}

void frmServi::grdISS_Click(int linha)
{
    // Rows outside the model are ignored.
    if (linha < 0 || linha >= aliquotasISS->rowCount())
        return;
    // The rate is read again by its key rather than taken from the grid row, so the editor shows
    // what is stored. A failed read shows the error; a vanished row does nothing.
    const Lido<std::optional<AliquotaCidade>> lida = lerAliquota(bancoAtual(), aliquotasISS->linha(linha).id);
    if (!lida) {
        mostrarResultado(lida.resultado());
        return;
    }
    if (!lida->has_value())
        return;
    const std::optional<AliquotaCidade>& aliquota = *lida;
    gfMontarComboItem(cmbCidade, lblCidade, QStringLiteral("Cidade"), QStringLiteral("CidadeID"),
                      QStringLiteral("Descricao"), aliquota->cidade);
    txtISSDest->setText(aliquota->aliquota.formatar());
    // Tagging the city list with the rate's key turns the next save into an update of that rate.
    definirTagCampo(cmbCidade, QString::number(aliquota->id));
    btnExcluirISS->setEnabled(true);
}

void frmServi::btnGravarISS_Click()
{
    const qint64 servico = servicoAtual();
    // Rates belong to a loaded service; without one the click does nothing.
    if (servico == 0)
        return;
    const NivelExperiencia nivel = sessao().nivelExperiencia;
    if (!gfComboEscolhido(cmbCidade, lblCidade, nivel, CadastroOferecido(janelas::frmcidad))
        || !gfCampoInformado(txtISSDest, lblISSDest, nivel) || !gfCampoNumerico(txtISSDest, lblISSDest, nivel)
        || !gfPercentualValido(txtISSDest, lblISSDest, nivel))
        return;
    AliquotaCidade aliquota;
    aliquota.id = aliquotaAtual();
    aliquota.servico = servico;
    aliquota.cidade = chaveEscolhida(cmbCidade);
    aliquota.aliquota = percentualDe(txtISSDest);
    // A city may have only one rate per service. A failed query stops here, and a repeated city is
    // marked on the city list.
    const std::optional<bool> repetida = cidadeJaTemAliquota(bancoAtual(), aliquota);
    if (!repetida)
        return;
    if (*repetida) {
        reprovarCampo(cmbCidade, lblCidade, kRegistroJaExiste, nivel, false);
        return;
    }
    aprovarCampo(lblCidade);
    if (!confirmar(QStringLiteral("Confirma a gravação ?")))
        return;
    const Resultado feito = gravarAliquota(aliquota, contextoDaSessao(permissao()));
    if (!mostrarGravacao(feito, cmbCidade, lblCidade))
        return;
    // A new rate clears the editor for the next city; an edited one stays loaded, with delete
    // enabled.
    if (aliquota.id == 0)
        limparAliquota();
    else
        btnExcluirISS->setEnabled(true);
    // The grid is reread either way.
    montarGradeAliquotas();
    cmbCidade->setFocus();
}

void frmServi::btnExcluirISS_Click()
{
    const qint64 id = aliquotaAtual();
    // With no rate selected there is nothing to delete.
    if (id == 0)
        return;
    if (!confirmar(QStringLiteral("Confirma a exclusão ?")))
        return;
    if (!mostrarGravacao(excluirAliquota(id, contextoDaSessao(permissao())), nullptr, nullptr, true))
        return;
    limparAliquota();
    montarGradeAliquotas();
}

void frmServi::btnLimparISS_Click()
{
    // Clears only the rate editor and the status; the loaded service and its grid are kept.
    gfExibirMensagemStatus(QString());
    limparAliquota();
    aprovarCampo(lblCidade);
    cmbCidade->setFocus();
}

} // namespace tarvelune::servicos
