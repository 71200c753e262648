/*
 * Edits a party (client, supplier or carrier) or, in company mode, one of the company's
 * operational units, on a tab widget with a main page, four address pages and a preferences page.
 * The constructor builds the pages, wires their buttons back to this window and starts from a
 * cleared state. Loads end in mostrar, which fills every page from the record. Saves gather
 * dadosDigitados, check the screen in verificarCampos, then check with the rules before writing.
 * m_pessoaId is the shared state, with 0 meaning a new party, and habilitarPaginas reads it to
 * enable tabs and buttons. The change tracker is reset after every clear, load and save, so only
 * later edits ask before closing.
 */
#include "registers/parties/frmcli.h"

#include "common/access/AccessControl.h"
#include "common/checks/CheckCourse.h"
#include "common/checks/FieldChecks.h"
#include "common/checks/LabelColour.h"
#include "common/format/Documents.h"
#include "common/lookups/GeneralLists.h"
#include "common/lookups/ListFill.h"
#include "common/lookups/RecordField.h"
#include "common/lookups/UnitList.h"
#include "common/messages/MostrarResultado.h"
#include "common/messages/StatusMessage.h"
#include "common/messages/UserMessages.h"
#include "common/session/Session.h"
#include "common/sql/Statements.h"
#include "common/ui/Botao.h"
#include "common/ui/BusyPointer.h"
#include "common/ui/FieldServices.h"
#include "common/ui/FieldValues.h"
#include "common/ui/MaskedFields.h"
#include "common/ui/NomesJanelas.h"
#include "common/ui/WindowRegistry.h"
#include "platform/ui/Dialogs.h"
#include "registers/parties/ChecagemDocumento.h"
#include "registers/parties/ControlesPessoa.h"
#include "registers/parties/FormatoContato.h"
#include "registers/parties/PaginaEndereco.h"
#include "registers/parties/PaginaPreferencias.h"
#include "registers/parties/QuadroNFePessoa.h"
#include "registers/parties/RegrasEndereco.h"
#include "registers/parties/frmBCli.h"
#include "registers/pattern/ListaPesquisa.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tarvelune::pessoas {

namespace {

// The company's units whose name starts with the typed text. A unit is
// listed whether or not it holds a role yet: a new company's own party has none.
void montarListaUnidades(QComboBox* lista)
{
    // The typed text becomes a prefix pattern passed as a bound value with the statement. Each
    // entry carries the PessoaID as its data and the Nome column as its text; choosing one loads
    // that id through the escolhida handler.
    montarLista(lista,
                SqlStatement(QStringLiteral("SELECT a.PessoaID, a.Nome FROM Pessoa a WHERE (a.PessoaID = 7 or a.PessoaID < -1)"
                                            " AND a.Nome")
                                 + kFiltroPrefixo + QStringLiteral(" ORDER BY a.Nome"),
                             {padraoPrefixo(textoDigitado(lista))}),
                QStringLiteral("PessoaID"), textoDaColuna(QStringLiteral("Nome")), QStringLiteral("montarListaUnidades"));
}

} // namespace

// The caption depends on the mode. The person panel starts as a pessoa jurídica, and the options
// make closing ask first, centre the window and let Escape close it.
frmcli::frmcli(ModoPessoa modo, QWidget* parent)
    : JanelaRegistro(janelas::frmcli,
                     modo == ModoPessoa::Empresa
                         ? QStringLiteral("Configuração dos Dados da Empresa (Unidade Operacional)")
                         : QStringLiteral("Clientes / Fornecedores"),
                     Opcao::PerguntarAoFechar | Opcao::Centralizar | Opcao::EscapeSai, parent)
    , PainelPessoa(kPessoaJuridica)
    , m_regras(modo)
{
    // The main window keeps the menu entries of the other mode disabled while this one is open.
    setProperty("modo", modo == ModoPessoa::Empresa ? QStringLiteral("CONF") : QStringLiteral("CAD"));

    tabPessoa = new QTabWidget(this);
    tabPessoa->setObjectName(QStringLiteral("tabPessoa"));
    // Every page's caption in full: the window is as wide as its tabs.
    tabPessoa->setUsesScrollButtons(false);
    tabPessoa->setElideMode(Qt::ElideNone);
    auto* principal = new QWidget(tabPessoa);
    principal->setObjectName(QStringLiteral("tabPrincipal"));
    montarPaginaPrincipal(principal);
    // The main page as loaded, cleared or saved: the other pages save their own rows.
    alteracoes().definirRaizes({principal});
    tabPessoa->addTab(principal, QStringLiteral("Dados Principais"));
    // Tab i + 1 holds address page i, and the captions count from 1 to match the address types.
    // Each lambda captures its own index, so page 2's buttons call the handlers with 2, and
    // mostrar places an address of type 3 on paginasEndereco[2].
    for (int i = 0; i < 4; ++i) {
        auto* pagina = new PaginaEndereco(i, tabPessoa);
        paginasEndereco.append(pagina);
        tabPessoa->addTab(pagina, legendaEndereco(i + 1));
        connect(pagina->btnGravarEndereco, &QPushButton::clicked, this, [this, i] { btnGravarEndereco_Click(i); });
        connect(pagina->btnExcluirEndereco, &QPushButton::clicked, this, [this, i] { btnExcluirEndereco_Click(i); });
        connect(pagina->btnSairEndereco, &QPushButton::clicked, this, &frmcli::btnSair_Click);
    }
    paginaPreferencias = new PaginaPreferencias(tabPessoa);
    tabPessoa->addTab(paginaPreferencias, QStringLiteral("Preferências"));
    connect(paginaPreferencias->btnGravarPreferencia, &QPushButton::clicked, this, &frmcli::btnGravarPreferencia_Click);

    auto* corpo = new QVBoxLayout(this);
    corpo->addWidget(tabPessoa);

    // A unit is always a jurídica and always a client. It is not searched by code, and its
    // addresses cannot be deleted from here.
    if (modo == ModoPessoa::Empresa) {
        optFisica->setEnabled(false);
        chkCliente->setEnabled(false);
        btnBuscarCodigo->setEnabled(false);
        for (PaginaEndereco* p : paginasEndereco)
            p->btnExcluirEndereco->setVisible(false);
    }
    // limpar must wait until every page exists, because it clears them and habilitarPaginas walks
    // the address and preference pages.
    limpar();
    // The company's data open on the unit the user works in.
    if (modo == ModoPessoa::Empresa && unidadeOperacionalAtual() != 0)
        carregarPessoa(unidadeOperacionalAtual());
}

frmcli::~frmcli() = default;

void frmcli::montarPaginaPrincipal(QWidget* pagina)
{
    // The grid has four columns, each row a label and field pair twice over. linha counts the
    // rows, and columns 1 and 3 take the spare width.
    auto* grade = new QGridLayout;
    int linha = 0;

    QGroupBox* fraTipo = montarTipo(pagina, this);
    fraTipo->setObjectName(QStringLiteral("fraTipoPessoa"));

    fraClasse = new QGroupBox(QStringLiteral("Classe"), pagina);
    fraClasse->setObjectName(QStringLiteral("fraClasse"));
    auto* classes = new QHBoxLayout(fraClasse);
    chkCliente = new QCheckBox(QStringLiteral("Cliente"), fraClasse);
    chkCliente->setObjectName(QStringLiteral("chkCliente"));
    chkFornecedor = new QCheckBox(QStringLiteral("Fornecedor"), fraClasse);
    chkFornecedor->setObjectName(QStringLiteral("chkFornecedor"));
    chkTransportador = new QCheckBox(QStringLiteral("Transportador"), fraClasse);
    chkTransportador->setObjectName(QStringLiteral("chkTransportador"));
    for (QCheckBox* c : {chkCliente, chkFornecedor, chkTransportador})
        classes->addWidget(c);

    auto* topo = new QHBoxLayout;
    topo->addWidget(fraTipo);
    topo->addWidget(fraClasse, 1);

    montarDocumento(pagina, grade, linha);
    ++linha;

    // The 100 matches the length verificarCampos enforces on the name through gfTamanhoMaximo.
    montarNome(pagina, 100);
    btnBinoculoNumero = novoBotaoBusca("btnBinoculoNumero", QStringLiteral("Pesquisar Clientes / Fornecedores"), pagina);
    auto* razao = new QHBoxLayout;
    razao->addWidget(cmbRazao, 1);
    razao->addWidget(btnBinoculoNumero);
    grade->addWidget(lblRazao, linha, 0);
    grade->addLayout(razao, linha, 1, 1, 3);
    ++linha;

    montarDados(pagina);
    grade->addWidget(lblFantasia, linha, 0);
    grade->addWidget(txtFantasia, linha, 1, 1, 3);
    ++linha;
    grade->addWidget(lblIE, linha, 0);
    grade->addWidget(txtIE, linha, 1);
    grade->addWidget(lblCCM, linha, 2);
    grade->addWidget(txtCCM, linha, 3);
    ++linha;

    lblDataNascimento = novoRotulo("lblDataNascimento", QStringLiteral("Abertura"), pagina);
    txtDataNascimento = new CampoData(pagina);
    txtDataNascimento->setObjectName(QStringLiteral("txtDataNascimento"));
    lblDataNascimento->setBuddy(txtDataNascimento);
    grade->addWidget(lblContato, linha, 0);
    grade->addWidget(txtContato, linha, 1);
    grade->addWidget(lblDataNascimento, linha, 2);
    grade->addWidget(txtDataNascimento, linha, 3);
    ++linha;

    montarAtividade(pagina);
    lblCusto = novoRotulo("lblCusto", QStringLiteral("C.Custo"), pagina);
    cmbCusto = new cadastros::ListaPesquisa(pagina, false);
    cmbCusto->setObjectName(QStringLiteral("cmbCusto"));
    grade->addWidget(lblAtividade, linha, 0);
    grade->addWidget(cmbAtividade, linha, 1);
    grade->addWidget(lblCusto, linha, 2);
    grade->addWidget(cmbCusto, linha, 3);
    ++linha;

    montarEmail(pagina);
    grade->addWidget(lblEmail, linha, 0);
    grade->addWidget(txtEmail, linha, 1, 1, 3);
    ++linha;
    lblHomePage = novoRotulo("lblHomePage", QStringLiteral("Home Page"), pagina);
    txtHomePage = novoCampo("txtHomePage", pagina, {.maximo = 100, .enterAvanca = true});
    grade->addWidget(lblHomePage, linha, 0);
    grade->addWidget(txtHomePage, linha, 1, 1, 3);
    grade->setColumnStretch(1, 1);
    grade->setColumnStretch(3, 1);

    // The NF-e frame exists in both modes but is shown only for parties. dadosDigitados and
    // conferirIndicadorIE also ignore it in company mode.
    fraNFe = new QuadroNFePessoa(pagina);
    fraNFe->setVisible(modo() == ModoPessoa::Cadastro);

    QHBoxLayout* botoes = montarBotoes(pagina);

    auto* corpo = new QVBoxLayout(pagina);
    corpo->addLayout(topo);
    corpo->addLayout(grade);
    corpo->addWidget(fraNFe);
    corpo->addStretch();
    corpo->addLayout(botoes);

    connect(grupoTipo, &QButtonGroup::idClicked, this, &frmcli::optTipoPessoa_Click);
    connect(btnBuscarCnpj, &QToolButton::clicked, this, &frmcli::btnBuscarCnpj_Click);
    connect(btnBuscarCodigo, &QToolButton::clicked, this, &frmcli::btnBuscarCodigo_Click);
    connect(btnBinoculoNumero, &QToolButton::clicked, this, &frmcli::btnBinoculoNumero_Click);
    // The list is rebuilt each time it opens, so it reflects the current text. Company mode lists
    // units; otherwise the general party list is filled with its fixed arguments.
    connect(cmbRazao, &cadastros::ListaPesquisa::abrindo, this, [this] {
        if (modo() == ModoPessoa::Empresa) {
            cmbRazao->substituirEntradas([](QComboBox* c) { montarListaUnidades(c); });
            return;
        }
        cmbRazao->substituirEntradas(
            [](QComboBox* c) { gfMontarComboPessoa(c, nullptr, QStringLiteral("1,4,6"), false, false); });
    });
    // A negative index means nothing was chosen and is ignored. Otherwise the party whose id is
    // stored in the entry is loaded.
    connect(cmbRazao, &cadastros::ListaPesquisa::escolhida, this, [this](int i) {
        if (i >= 0)
            carregar({cmbRazao->itemData(i).toLongLong(), {}, {}});
    });
    // These format checks only warn as editing ends. Of the three, only the main e-mail is refused
    // again at save time, in verificarCampos.
    connect(txtEmail, &QLineEdit::editingFinished, this,
            [this] { avisarFormato(txtEmail, emailPlausivel(txtEmail->text()), avisoEmail()); });
    connect(txtHomePage, &QLineEdit::editingFinished, this,
            [this] { avisarFormato(txtHomePage, enderecoWebPlausivel(txtHomePage->text()), avisoHomePage()); });
    connect(fraNFe->txtEmailNFe, &QLineEdit::editingFinished, this,
            [this] { avisarFormato(fraNFe->txtEmailNFe, emailPlausivel(fraNFe->txtEmailNFe->text()), recusaEmailNFe()); });
    // The indicator depends on both the combo and the State registration text, so a change to
    // either rechecks it.
    connect(fraNFe->cmbIndicadorIE, &QComboBox::activated, this, [this] { conferirIndicadorIE(); });
    connect(txtIE, &QLineEdit::editingFinished, this, [this] { conferirIndicadorIE(); });

    // F5 searches; Enter in the document (and, for parties, in the name) saves;
    // Enter elsewhere moves on.
    txtCNPJ->installEventFilter(this);
    txtCodigo->installEventFilter(this);
    enterAcionaBotao(txtCNPJ, btnGravar);
    // Before that: with nothing loaded, Enter on a document already registered
    // loads its party instead of heading for a save the duplicate check refuses.
    aoPressionarEnter(txtCNPJ, [this] { return carregarSeCadastrado(); });
    // Only a party's name triggers a save on Enter. In company mode the name combo keeps Enter for
    // moving on.
    if (modo() == ModoPessoa::Cadastro)
        enterAcionaBotao(cmbRazao, btnGravar);
    selecionarTextoAoFocar(cmbRazao);
}

// F5 in the document field runs the document search, and F5 in the code field runs the code
// search; both consume the key. Every other event goes to the base filter.
bool frmcli::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F5) {
        if (watched == txtCNPJ) {
            btnBuscarCnpj_Click();
            return true;
        }
        if (watched == txtCodigo) {
            btnBuscarCodigo_Click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// A física has no CCM or contact, so those fields are emptied and locked rather than left holding
// old text. Label marks are reset because the required fields change with the type. With a party
// loaded, tab 1, the first address page, is enabled only for a física; habilitarPaginas follows
// the same rule.
void frmcli::definirTipoPessoa(int tipo)
{
    const bool juridica = tipo == kPessoaJuridica;
    aplicarTipo(tipo);
    lblFantasia->setText(juridica ? QStringLiteral("Fantasia") : QStringLiteral("Apelido"));
    lblDataNascimento->setText(juridica ? QStringLiteral("Abertura") : QStringLiteral("Nascimento"));
    for (QLineEdit* e : {txtCCM, txtContato}) {
        if (!juridica)
            e->clear();
        e->setEnabled(juridica);
    }
    for (QWidget* l : {lblCNPJ, lblIE, lblRazao, lblFantasia, lblAtividade, lblCCM, lblContato})
        marcarRotuloValido(l);
    if (m_pessoaId != 0)
        tabPessoa->setTabEnabled(1, !juridica);
}

// Button id 0 is física and any other id is jurídica. Switching to física also empties the
// trade-name field, and the IE indicator is rechecked because its suggestion depends on the type.
void frmcli::optTipoPessoa_Click(int indice)
{
    definirTipoPessoa(indice == 0 ? kPessoaFisica : kPessoaJuridica);
    if (indice == 0)
        txtFantasia->clear();
    conferirIndicadorIE();
}

// The reserved id is read-only: save, address save and preferences are disabled for it. A new
// party can still be saved while nothing is loaded. Delete needs a loaded, writable party other
// than kUnidadePrincipal, whose addresses cannot be deleted either. Tabs after the main page open
// only once a party is loaded.
void frmcli::habilitarPaginas(bool carregada)
{
    const bool leitura = m_pessoaId == kPessoaReservada;
    for (int i = 1; i < tabPessoa->count(); ++i)
        tabPessoa->setTabEnabled(i, carregada);
    if (carregada)
        tabPessoa->setTabEnabled(1, optFisica->isChecked());
    const bool gravavel = !leitura;
    btnGravar->setEnabled(gravavel);
    btnExcluir->setEnabled(carregada && gravavel && m_pessoaId != kUnidadePrincipal);
    for (PaginaEndereco* p : paginasEndereco) {
        p->btnGravarEndereco->setEnabled(carregada && gravavel);
        p->definirEnderecoId(p->enderecoId());
        if (m_pessoaId == kUnidadePrincipal)
            p->btnExcluirEndereco->setEnabled(false);
    }
    paginaPreferencias->btnGravarPreferencia->setEnabled(carregada && gravavel);
    // The preferences page gets the party id only when it may be written, and 0 otherwise.
    paginaPreferencias->definirPessoa(carregada && gravavel ? m_pessoaId : 0);
}

// The id is reset first because definirTipoPessoa and habilitarPaginas both read it. Storing the
// cleared state as the baseline keeps an untouched window from asking before it closes.
void frmcli::limpar()
{
    m_pessoaId = 0;
    gfExibirMensagemStatus(QString());
    txtCNPJ->clear();
    definirTipoPessoa(kPessoaJuridica);
    for (QLineEdit* e : {txtCodigo, txtFantasia, txtIE, txtCCM, txtContato, txtEmail, txtHomePage})
        e->clear();
    cmbRazao->clear();
    cmbRazao->setEditText(QString());
    txtDataNascimento->clear();
    // In company mode the client box stays checked even when cleared, matching mostrar.
    chkCliente->setChecked(modo() == ModoPessoa::Empresa);
    chkFornecedor->setChecked(false);
    chkTransportador->setChecked(false);
    // The cost-centre list is reloaded on every clear, and its first entry, if there is one, is
    // preselected.
    cmbCusto->substituirEntradas([](QComboBox* c) {
        gfMontarComboFixaPesquisa(c, nullptr, "CentroCusto", "CentroCustoID", "Descricao", false);
    });
    if (cmbCusto->count() > 0)
        cmbCusto->setCurrentIndex(0);
    for (QWidget* l : {lblCNPJ, lblCodigo, lblRazao, lblFantasia, lblIE, lblCCM, lblContato, lblAtividade,
                       lblDataNascimento, lblCusto, lblEmail, lblHomePage})
        marcarRotuloValido(l);
    marcarRotuloValido(chkCliente);
    for (PaginaEndereco* p : paginasEndereco)
        p->limpar();
    paginaPreferencias->limpar();
    fraNFe->limpar();
    marcarRotuloValido(fraNFe->lblIndicadorIE);
    marcarRotuloValido(fraNFe->lblEmailNFe);
    tabPessoa->setCurrentIndex(0);
    habilitarPaginas(false);
    alteracoes().guardar();
}

void frmcli::btnLimpar_Click()
{
    limpar();
    txtCNPJ->setFocus();
}

bool frmcli::carregarPessoa(qint64 id)
{
    return carregar({id, {}, {}});
}

// There are two failures, and both clear the form. A failed read shows its result, while a read
// that finds nothing marks the document label and posts a status message. true means a party is
// now on screen.
bool frmcli::carregar(const CriterioPessoa& criterio)
{
    Ampulheta ampulheta;
    const Lido<std::optional<DadosPessoa>> lido = m_regras.carregar(bancoAtual(), criterio);
    if (!lido) {
        limpar();
        mostrarResultado(lido.resultado());
        return false;
    }
    const std::optional<DadosPessoa>& dados = *lido;
    if (!dados) {
        limpar();
        marcarRotuloInvalido(lblCNPJ);
        gfExibirMensagemStatus(QStringLiteral("Cliente não encontrado na base de dados"));
        return false;
    }
    mostrar(*dados);
    return true;
}

// Clearing first keeps fields from the previous party out of the new one. The id is set before
// definirTipoPessoa so the tab 1 rule applies.
void frmcli::mostrar(const DadosPessoa& d)
{
    limpar();
    m_pessoaId = d.id;
    definirTipoPessoa(d.tipoPessoa);
    mostrarPessoa(d);
    fraNFe->mostrar(d);
    txtHomePage->setText(d.homePage);
    if (d.dataNascimento)
        txtDataNascimento->definirData(*d.dataNascimento);
    // One combo holds the commercial activity for a jurídica and the marital status for a física.
    // It is filled from the matching table only when there is a value to select; for example, a
    // física with estadoCivilId 3 fills the EstadoCivil list and positions it on 3.
    const qint64 atividade = d.tipoPessoa == kPessoaJuridica ? d.atividadeId : d.estadoCivilId;
    if (atividade != 0) {
        if (d.tipoPessoa == kPessoaJuridica)
            gfMontarComboFixaPesquisa(cmbAtividade, nullptr, "AtividadeComercial", "AtividadeComercialID", "Descricao",
                                      false);
        else
            gfMontarComboFixaPesquisa(cmbAtividade, nullptr, "EstadoCivil", "EstadoCivilID", "Descricao", false);
        gfPosicionarComboFixa(cmbAtividade, atividade);
    }
    if (d.centroCustoId != 0)
        gfPosicionarComboFixa(cmbCusto, d.centroCustoId);
    chkCliente->setChecked(d.cliente || modo() == ModoPessoa::Empresa);
    chkFornecedor->setChecked(d.fornecedor);
    chkTransportador->setChecked(d.transportador);
    const Lido<QList<EnderecoPessoa>> enderecos = carregarEnderecos(bancoAtual(), d.id);
    if (!enderecos)
        mostrarResultado(enderecos.resultado());
    // Address types outside 1 to 4 have no page and are skipped.
    for (const EnderecoPessoa& e : *enderecos) {
        if (e.tipoEndereco >= 1 && e.tipoEndereco <= 4)
            paginasEndereco.at(e.tipoEndereco - 1)->mostrar(e);
    }
    paginaPreferencias->mostrar(carregarPreferencias(bancoAtual(), d.id));
    habilitarPaginas(true);
    if (d.id == kPessoaReservada)
        gfExibirMensagemStatus(QStringLiteral("Este registro é mantido pelo sistema e não pode ser alterado."));
    alteracoes().guardar();
}

// This is the reverse of mostrar. The same combo feeds atividadeId or estadoCivilId depending on
// the type, the date is set only when the field holds one, and the NF-e data is read only for
// parties.
DadosPessoa frmcli::dadosDigitados() const
{
    DadosPessoa d;
    d.id = m_pessoaId;
    d.tipoPessoa = optFisica->isChecked() ? kPessoaFisica : kPessoaJuridica;
    lerPessoa(d);
    d.homePage = txtHomePage->text().trimmed();
    if (d.tipoPessoa == kPessoaJuridica)
        d.atividadeId = escolhidoEm(cmbAtividade);
    else
        d.estadoCivilId = escolhidoEm(cmbAtividade);
    d.centroCustoId = escolhidoEm(cmbCusto);
    if (const std::optional<QDate> data = txtDataNascimento->data())
        d.dataNascimento = *data;
    d.cliente = chkCliente->isChecked();
    d.fornecedor = chkFornecedor->isChecked();
    d.transportador = chkTransportador->isChecked();
    if (modo() == ModoPessoa::Cadastro)
        fraNFe->ler(d);
    return d;
}

// The checks run in screen order, and the first failure stops the save.
bool frmcli::verificarCampos()
{
    const NivelExperiencia nivel = sessao().nivelExperiencia;
    const bool juridica = optJuridica->isChecked();
    // Every required field left blank is marked at once; the checks below
    // still stop at the first and name it.
    QList<CampoObrigatorio> obrigatorios{{cmbCusto, lblCusto, true}, {txtCNPJ, lblCNPJ}, {cmbRazao, lblRazao},
                                         {txtIE, lblIE}, {cmbAtividade, lblAtividade, true}};
    if (juridica)
        obrigatorios << CampoObrigatorio{txtFantasia, lblFantasia} << CampoObrigatorio{txtCCM, lblCCM}
                     << CampoObrigatorio{txtContato, lblContato};
    marcarObrigatoriosEmBranco(obrigatorios);
    if (!chkCliente->isChecked() && !chkFornecedor->isChecked() && !chkTransportador->isChecked())
        marcarRotuloInvalido(chkCliente);
    if (!gfComboEscolhido(cmbCusto, lblCusto, nivel))
        return false;
    if (!gfCampoInformado(txtCNPJ, lblCNPJ, nivel))
        return false;
    // The normalized document must have 14 characters for a jurídica and 11 for a física. A CPF
    // length under a jurídica is refused as incomplete before verificarDocumento runs.
    if (normalizarDocumento(txtCNPJ->text()).size() != (juridica ? 14 : 11)) {
        return reprovarCampo(txtCNPJ, lblCNPJ, legendaEntreAspas(lblCNPJ) + QStringLiteral(" incompleto."), nivel,
                             true);
    }
    if (!verificarDocumento(txtCNPJ, lblCNPJ, nivel))
        return false;
    if (!gfCampoInformado(cmbRazao, lblRazao, nivel) || !gfTamanhoMaximo(cmbRazao, lblRazao, 100, nivel))
        return false;
    if (juridica && !gfCampoInformado(txtFantasia, lblFantasia, nivel))
        return false;
    if (!gfCampoInformado(txtIE, lblIE, nivel))
        return false;
    if (!chkCliente->isChecked() && !chkFornecedor->isChecked() && !chkTransportador->isChecked())
        return reprovarCampo(chkCliente, chkCliente, QStringLiteral("Pelo menos uma Classe deve ser selecionada."),
                             nivel, true);
    aprovarCampo(chkCliente);
    if (juridica && !gfCampoInformado(txtCCM, lblCCM, nivel))
        return false;
    if (!gfComboEscolhido(cmbAtividade, lblAtividade, nivel))
        return false;
    if (juridica && !gfCampoInformado(txtContato, lblContato, nivel))
        return false;
    if (!gfDataValida(txtDataNascimento, lblDataNascimento, nivel))
        return false;
    if (!emailPlausivel(txtEmail->text()))
        return reprovarCampo(txtEmail, lblEmail, recusaEmail(), nivel, true);
    return true;
}

// Maps the column a rule names to its widget and label. Columns not found here are looked up in
// the NF-e frame.
CampoNaTela frmcli::campoNaTela(const QString& coluna) const
{
    if (coluna == u"CpfCnpj")
        return {txtCNPJ, lblCNPJ};
    if (coluna == u"Codigo")
        return {txtCodigo, lblCodigo};
    if (coluna == u"Nome")
        return {cmbRazao, lblRazao};
    if (coluna == u"Classe")
        return {chkCliente, chkCliente};
    if (coluna == u"Email")
        return {txtEmail, lblEmail};
    return fraNFe->campoNaTela(coluna);
}

void frmcli::marcarResultado(const Resultado& r)
{
    const CampoNaTela campo = campoNaTela(r.campo);
    mostrarGravacao(r, campo.campo, campo.rotulo);
}

void frmcli::btnGravar_Click()
{
    // The reserved record is never written.
    if (m_pessoaId == kPessoaReservada)
        return;
    DadosPessoa dados;
    {
        Ampulheta ampulheta;
        if (!verificarCampos())
            return;
        dados = dadosDigitados();
        // The rules are checked before the question, so a refusal never asks first.
        const Resultado verificado = m_regras.verificar(dados, contextoDaSessao(permissao()));
        if (!verificado.ok()) {
            marcarResultado(verificado);
            return;
        }
    }
    if (!confirmar(QStringLiteral("Confirma a gravação ?")))
        return;
    Resultado r;
    {
        Ampulheta ampulheta;
        r = m_regras.gravar(dados, contextoDaSessao(permissao()));
    }
    if (!r.ok()) {
        // A failed insert leaves the window on a new party.
        if (r.situacao == Situacao::Falhou && dados.id == 0)
            m_pessoaId = 0;
        marcarResultado(r);
        return;
    }
    mostrarGravacao(r);
    // The new or updated id comes from the result. It is also stored as the name field's tag, and
    // the pages open now that the party exists.
    m_pessoaId = r.id;
    definirTagCampo(cmbRazao, r.id);
    habilitarPaginas(true);
    alteracoes().guardar();
    txtCNPJ->setFocus();
    // The unit list changes with every save in company mode, so it is reloaded.
    if (modo() == ModoPessoa::Empresa)
        recarregarListaUnidades();
}

void frmcli::btnExcluir_Click()
{
    const qint64 id = m_pessoaId;
    if (id == 0)
        return;
    // Refused at once, before the question, when the party may not go.
    if (const Resultado pode = m_regras.podeExcluir(id, contextoDaSessao(permissao())); !pode.ok()) {
        mostrarGravacao(pode);
        return;
    }
    if (!confirmar(QStringLiteral("Confirma a exclusão ?")))
        return;
    const Resultado r = m_regras.excluir(id, contextoDaSessao(permissao()));
    // If the deletion is not reported as done, the party stays on screen.
    if (!mostrarGravacao(r, nullptr, nullptr, true))
        return;
    limpar();
    txtCNPJ->setFocus();
    if (modo() == ModoPessoa::Empresa)
        recarregarListaUnidades();
}

// Acts only when no party is loaded and the normalized document has 11 or 14 characters. A read
// error or no match returns false quietly, leaving Enter to the save.
bool frmcli::carregarSeCadastrado()
{
    const QString documento = normalizarDocumento(txtCNPJ->text());
    if (m_pessoaId != 0 || (documento.size() != 11 && documento.size() != 14))
        return false;
    // The criterion fields are id, code and document, as in the other loads; only the document is
    // set here.
    const Lido<std::optional<DadosPessoa>> lido = m_regras.carregar(bancoAtual(), {0, {}, documento});
    if (!lido || !lido->has_value())
        return false;
    mostrar(**lido);
    return true;
}

void frmcli::btnBuscarCnpj_Click()
{
    const NivelExperiencia nivel = sessao().nivelExperiencia;
    if (!gfCampoInformado(txtCNPJ, lblCNPJ, nivel))
        return;
    // The search uses the normalized document. carregar clears the form when nothing matches.
    carregar({0, {}, normalizarDocumento(txtCNPJ->text())});
}

void frmcli::btnBuscarCodigo_Click()
{
    if (!gfCampoInformado(txtCodigo, lblCodigo, sessao().nivelExperiencia))
        return;
    // Searches by the trimmed code.
    carregar({0, txtCodigo->text().trimmed(), {}});
}

void frmcli::btnBinoculoNumero_Click()
{
    frmBCli busca(this);
    busca.setWindowModality(Qt::ApplicationModal);
    qint64 escolhida = 0;
    connect(&busca, &frmBCli::escolhido, this, [&escolhida](qint64 id) { escolhida = id; });
    // The escolhido signal writes the chosen id into the local. 0 means nothing was chosen, and
    // the window is left as it was.
    busca.executar();
    if (escolhida != 0)
        carregar({escolhida, {}, {}});
}

// Used only for parties. It first lets the frame suggest an indicator from the type and the
// registration. A minimal record holding just those two values then goes through verificarNFe.
// Only a failure naming IndicadorIE marks the label; failures about other columns are left for the
// save.
void frmcli::conferirIndicadorIE()
{
    if (modo() != ModoPessoa::Cadastro)
        return;
    fraNFe->sugerir(optFisica->isChecked() ? kPessoaFisica : kPessoaJuridica, txtIE->text());
    DadosPessoa d;
    d.ieRg = txtIE->text();
    d.indicadorIE = fraNFe->indicador();
    const Resultado r = verificarNFe(d);
    if (r.ok() || r.campo != u"IndicadorIE") {
        marcarRotuloValido(fraNFe->lblIndicadorIE);
        return;
    }
    marcarRotuloInvalido(fraNFe->lblIndicadorIE);
    gfExibirMensagemStatus(r.mensagem);
}

void frmcli::avisarFormato(QLineEdit* campo, bool valido, const QString& aviso)
{
    // Any field other than the e-mail or home page is taken to be the NF-e e-mail.
    QWidget* rotulo = campo == txtEmail ? lblEmail : campo == txtHomePage ? lblHomePage : fraNFe->lblEmailNFe;
    if (valido) {
        marcarRotuloValido(rotulo);
        return;
    }
    // Only a warning: odd but valid addresses are kept as typed.
    marcarRotuloInvalido(rotulo);
    gfExibirMensagemStatus(aviso);
}

void frmcli::btnGravarEndereco_Click(int indice)
{
    PaginaEndereco* pagina = paginasEndereco.at(indice);
    const ContextoOperacao contexto = contextoDaSessao(permissao());
    // The page saves its own address first; if that fails, nothing is copied.
    if (!pagina->gravar(m_pessoaId, contexto))
        return;
    // Only pages whose tabs are enabled can receive the copy, so the first address page is left
    // out for a jurídica.
    QList<int> outros;
    for (PaginaEndereco* p : paginasEndereco) {
        if (p != pagina && tabPessoa->isTabEnabled(tabPessoa->indexOf(p)))
            outros.append(p->tipoEndereco());
    }
    if (outros.isEmpty()
        || !confirmar(QStringLiteral("Deseja gravar estas Informações para todos os outros Endereços desta Pessoa ?")))
        return;
    EnderecoPessoa origem = pagina->endereco(m_pessoaId);
    // The copy carries this page's address id.
    origem.id = pagina->enderecoId();
    QList<EnderecoPessoa> gravados;
    if (!mostrarGravacao(copiarEndereco(origem, outros, contexto, &gravados)))
        return;
    // Each saved copy is shown on the page for its type, for example type 4 on paginasEndereco[3].
    for (const EnderecoPessoa& e : gravados)
        paginasEndereco.at(e.tipoEndereco - 1)->mostrar(e);
    habilitarPaginas(true);
}

void frmcli::btnExcluirEndereco_Click(int indice)
{
    paginasEndereco.at(indice)->excluir(permissao());
}

void frmcli::btnGravarPreferencia_Click()
{
    // Preferences need a loaded party and the page's own checks to pass.
    if (m_pessoaId == 0 || !paginaPreferencias->verificar())
        return;
    if (!confirmar(QStringLiteral("Confirma a gravação ?")))
        return;
    mostrarGravacao(gravarPreferencias(m_pessoaId, paginaPreferencias->preferencias(), contextoDaSessao(permissao())));
}

} // namespace tarvelune::pessoas
