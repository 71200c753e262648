/*
 * Builds and runs the register window for employees, collaborators and people responsible, over a
 * person panel shared with other party windows. The window has a tab widget whose general page
 * holds the party. Its employment, address, activity, education and company pages save their own
 * rows through RegrasFuncionario or the address page. m_pessoaId is the shared state: 0 means no
 * party is on screen, and habilitarPaginas opens the other pages and deletion only when it is
 * nonzero. Every load or clear ends by storing the general page as the baseline for change
 * tracking, and a save of that page does the same.
 */
#include "registers/employees/frmFunci.h"

#include "common/access/AccessControl.h"
#include "common/checks/CheckCourse.h"
#include "common/checks/FieldChecks.h"
#include "common/checks/LabelColour.h"
#include "common/format/Documents.h"
#include "common/lookups/GeneralLists.h"
#include "common/lookups/RecordField.h"
#include "common/lookups/SingleValues.h"
#include "common/lookups/UnitList.h"
#include "common/messages/StatusMessage.h"
#include "common/messages/UserMessages.h"
#include "common/messages/MostrarResultado.h"
#include "common/session/Session.h"
#include "common/sql/Statements.h"
#include "common/ui/Botao.h"
#include "common/ui/BusyPointer.h"
#include "common/ui/FieldServices.h"
#include "common/ui/FieldValues.h"
#include "common/ui/MaskedFields.h"
#include "common/ui/NomesJanelas.h"
#include "registers/employees/RegrasFuncionario.h"
#include "registers/parties/ChecagemDocumento.h"
#include "registers/parties/ControlesPessoa.h"
#include "registers/parties/PaginaEndereco.h"
#include "registers/parties/RegrasEndereco.h"
#include "registers/pattern/ListaPesquisa.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tarvelune::funcionarios {

using namespace pessoas;

// Starts as a natural person; limpar at the end sets that type again along with every other field.
frmFunci::frmFunci(QWidget* parent)
    : JanelaRegistro(janelas::frmFunci, QStringLiteral("Funcionários / Colaboradores / Responsáveis"),
                     Opcao::PerguntarAoFechar | Opcao::Centralizar | Opcao::EscapeSai, parent)
    , PainelPessoa(kPessoaFisica)
{
    tabFuncionario = new QTabWidget(this);
    tabFuncionario->setObjectName(QStringLiteral("tabFuncionario"));
    QWidget* geral = montarGeral();
    // The general page as loaded, cleared or saved: the other pages save their own rows.
    alteracoes().definirRaizes({geral});
    // The order of these addTab calls fixes the indices habilitarPaginas relies on: 1
    // Complementares, 2 Endereço, 3 Atividades, 4 Acadêmico, 5 Empresas.
    tabFuncionario->addTab(geral, QStringLiteral("Dados Gerais"));
    tabFuncionario->addTab(montarComplemento(), QStringLiteral("Complementares"));
    paginaEndereco = new PaginaEndereco(1, tabFuncionario);
    tabFuncionario->addTab(paginaEndereco, QStringLiteral("Endereço"));
    connect(paginaEndereco->btnGravarEndereco, &QPushButton::clicked, this, &frmFunci::btnGravarEndereco_Click);
    // Removing an address is checked against this window's permission, not the address page's own.
    connect(paginaEndereco->btnExcluirEndereco, &QPushButton::clicked, this,
            [this] { paginaEndereco->excluir(permissao()); });
    // Leaving from the address page clicks this window's btnSair, so it exits the same way as the
    // main page.
    connect(paginaEndereco->btnSairEndereco, &QPushButton::clicked, btnSair, &QPushButton::click);

    tabFuncionario->addTab(montarAtividades(), QStringLiteral("Atividades"));
    tabFuncionario->addTab(montarAcademico(), QStringLiteral("Acadêmico"));
    tabFuncionario->addTab(montarEmpresas(), QStringLiteral("Empresas"));

    auto* corpo = new QVBoxLayout(this);
    corpo->addWidget(tabFuncionario);

    // Runs last because it touches widgets on every page, calls habilitarPaginas and stores the
    // change-tracking baseline; any earlier call would meet pages not yet built.
    limpar();
}

QWidget* frmFunci::montarGeral()
{
    auto* pagina = new QWidget;
    // The montar… helpers fill members such as lblRazao, cmbRazao and txtFantasia, so each is
    // called before the grid places the widgets it creates.
    QGroupBox* fraTipo = montarTipo(pagina, this);

    auto* fraClasse = new QGroupBox(QStringLiteral("Classe"), pagina);
    fraClasse->setObjectName(QStringLiteral("fraClasse"));
    auto* classes = new QHBoxLayout(fraClasse);
    auto marcador = [&](const char* nome, const QString& texto) {
        auto* c = new QCheckBox(texto, fraClasse);
        c->setObjectName(QString::fromLatin1(nome));
        classes->addWidget(c);
        return c;
    };
    // chkFuncionario also stands for the whole group when a class is refused: it is both field and
    // label for the "Classe" column.
    chkFuncionario = marcador("chkFuncionario", QStringLiteral("Funcionário"));
    chkColaborador = marcador("chkColaborador", QStringLiteral("Colaborador"));
    chkComprador = marcador("chkComprador", QStringLiteral("Comprador"));
    chkVendedor = marcador("chkVendedor", QStringLiteral("Vendedor"));
    chkResponsavel = marcador("chkResponsavel", QStringLiteral("Responsável"));
    auto* topo = new QHBoxLayout;
    topo->addWidget(fraTipo);
    topo->addWidget(fraClasse, 1);

    auto* grade = new QGridLayout;
    montarDocumento(pagina, grade, 0);
    montarNome(pagina, 50);
    grade->addWidget(lblRazao, 1, 0);
    grade->addWidget(cmbRazao, 1, 1, 1, 3);
    montarDados(pagina);
    grade->addWidget(lblFantasia, 2, 0);
    grade->addWidget(txtFantasia, 2, 1);
    grade->addWidget(lblIE, 2, 2);
    grade->addWidget(txtIE, 2, 3);
    grade->addWidget(lblCCM, 3, 0);
    grade->addWidget(txtCCM, 3, 1);
    grade->addWidget(lblContato, 3, 2);
    grade->addWidget(txtContato, 3, 3);
    montarAtividade(pagina);
    montarEmail(pagina);
    // cmbAtividade holds two meanings: the commercial activity of a legal person or the marital
    // status of a natural person, chosen by type in carregar and btnGravar_Click.
    grade->addWidget(lblAtividade, 4, 0);
    grade->addWidget(cmbAtividade, 4, 1);
    grade->addWidget(lblEmail, 4, 2);
    grade->addWidget(txtEmail, 4, 3);
    grade->setColumnStretch(1, 1);
    grade->setColumnStretch(3, 1);

    auto* fraObservacao = new QGroupBox(QStringLiteral("Observação"), pagina);
    auto* obs = new QVBoxLayout(fraObservacao);
    txtObservacao = new QPlainTextEdit(fraObservacao);
    txtObservacao->setObjectName(QStringLiteral("txtObservacao"));
    txtObservacao->setTabChangesFocus(true);
    txtObservacao->setMaximumHeight(60);
    obs->addWidget(txtObservacao);

    QHBoxLayout* botoes = montarBotoes(pagina);

    auto* corpo = new QVBoxLayout(pagina);
    corpo->addLayout(topo);
    corpo->addLayout(grade);
    corpo->addWidget(fraObservacao);
    corpo->addStretch();
    corpo->addLayout(botoes);

    // Button id 0 is the natural-person option; any other id selects a legal person.
    connect(grupoTipo, &QButtonGroup::idClicked, this,
            [this](int i) { definirTipoPessoa(i == 0 ? kPessoaFisica : kPessoaJuridica); });
    // Searches by document only: the criterion is {id 0, no code, normalized document}, and it
    // runs only when the document field is filled.
    connect(btnBuscarCnpj, &QToolButton::clicked, this, [this] {
        if (gfCampoInformado(txtCNPJ, lblCNPJ, sessao().nivelExperiencia))
            carregar({0, {}, normalizarDocumento(txtCNPJ->text())});
    });
    connect(btnBuscarCodigo, &QToolButton::clicked, this, [this] {
        if (gfCampoInformado(txtCodigo, lblCodigo, sessao().nivelExperiencia))
            carregar({0, txtCodigo->text().trimmed(), {}});
    });
    // The party list is rebuilt each time it opens, filtered by the code string passed to
    // gfMontarComboPessoa.
    connect(cmbRazao, &cadastros::ListaPesquisa::abrindo, this, [this] {
        cmbRazao->substituirEntradas([](QComboBox* c) { gfMontarComboPessoa(c, nullptr, "2,3,9,10,11", false, false); });
    });
    // A negative index means no entry was chosen; otherwise the item data holds the party id to
    // load.
    connect(cmbRazao, &cadastros::ListaPesquisa::escolhida, this, [this](int i) {
        if (i >= 0)
            carregar({cmbRazao->itemData(i).toLongLong(), {}, {}});
    });
    // Both fields get F5 handling in eventFilter, which clicks their search buttons.
    txtCNPJ->installEventFilter(this);
    txtCodigo->installEventFilter(this);
    enterAcionaBotao(txtCNPJ, btnGravar);
    return pagina;
}

QWidget* frmFunci::montarComplemento()
{
    auto* pagina = new QWidget;
    auto* grade = new QGridLayout;
    int linha = 0;
    // linha is captured by reference, so the ++linha between calls moves the next pairs down a
    // row. Each pair puts the label at coluna and the field at coluna + 1, giving two pairs per
    // row at columns 0 and 2.
    auto par = [&](QLabel*& l, const char* nomeRotulo, const QString& texto, QWidget* c, int coluna) {
        l = novoRotulo(nomeRotulo, texto, pagina);
        grade->addWidget(l, linha, coluna);
        grade->addWidget(c, linha, coluna + 1);
    };
    auto* fraBanco = new QGroupBox(QStringLiteral("Dados Bancários"), pagina);
    auto* gb = new QGridLayout(fraBanco);
    cmbBanco = novaLista("cmbBanco", fraBanco);
    txtAgencia = novoCampo("txtAgencia", fraBanco, {.maximo = 10, .enterAvanca = true});
    txtNumeroConta = novoCampo("txtNumeroConta", fraBanco, {.maximo = 30, .enterAvanca = true});
    lblBanco = novoRotulo("lblBanco", QStringLiteral("Banco"), fraBanco);
    lblAgencia = novoRotulo("lblAgencia", QStringLiteral("Agência"), fraBanco);
    lblNumeroConta = novoRotulo("lblNumeroConta", QStringLiteral("Número"), fraBanco);
    gb->addWidget(lblBanco, 0, 0);
    gb->addWidget(cmbBanco, 0, 1, 1, 3);
    gb->addWidget(lblAgencia, 1, 0);
    gb->addWidget(txtAgencia, 1, 1);
    gb->addWidget(lblNumeroConta, 1, 2);
    gb->addWidget(txtNumeroConta, 1, 3);

    auto* fraContratacao = new QGroupBox(QStringLiteral("Contratação"), pagina);
    auto* gc = new QHBoxLayout(fraContratacao);
    optCLT = new QRadioButton(QStringLiteral("CLT"), fraContratacao);
    optCLT->setObjectName(QStringLiteral("optContratacao(0)"));
    optPrestador = new QRadioButton(QStringLiteral("Prestador"), fraContratacao);
    optPrestador->setObjectName(QStringLiteral("optContratacao(1)"));
    gc->addWidget(optCLT);
    gc->addWidget(optPrestador);
    // The group makes the two contract options exclusive; mostrarComplemento always checks one of
    // them.
    auto* grupo = new QButtonGroup(this);
    grupo->addButton(optCLT);
    grupo->addButton(optPrestador);

    // Kept local: the field map in btnGravarComplemento has no cost-centre entry, so no refusal
    // points at this label.
    QLabel* lblCentro = nullptr;
    cmbCentroCusto = novaLista("cmbCentroCusto", pagina);
    par(lblCentro, "lblCentroCusto", QStringLiteral("Centro de Custo"), cmbCentroCusto, 0);
    txtRegistro = novoCampo("txtRegistro", pagina, {.maximo = 20, .enterAvanca = true});
    par(lblRegistro, "lblRegistro", QStringLiteral("Registro"), txtRegistro, 2);
    ++linha;
    txtInscricao = novoCampo("txtInscricao", pagina, {.maximo = 20, .enterAvanca = true});
    par(lblInscricao, "lblInscricao", QStringLiteral("Inscrição"), txtInscricao, 0);
    auto* ctps = new QWidget(pagina);
    auto* lctps = new QHBoxLayout(ctps);
    lctps->setContentsMargins(0, 0, 0, 0);
    txtCTPS = novoCampo("txtCTPS", ctps, {.maximo = 10, .enterAvanca = true});
    txtSerieCTPS = novoCampo("txtSerieCTPS", ctps, {.maximo = 10, .enterAvanca = true});
    txtSerieCTPS->setMaximumWidth(70);
    txtSerieCTPS->setPlaceholderText(QStringLiteral("Série"));
    lctps->addWidget(txtCTPS);
    lctps->addWidget(txtSerieCTPS);
    par(lblCTPS, "lblCTPS", QStringLiteral("CTPS"), ctps, 2);
    ++linha;
    cmbInstrucao = novaLista("cmbInstrucao", pagina);
    par(lblInstrucao, "lblInstrucao", QStringLiteral("Instrução"), cmbInstrucao, 0);
    cmbFuncao = novaLista("cmbFuncao", pagina);
    par(lblFuncao, "lblFuncao", QStringLiteral("Função"), cmbFuncao, 2);
    ++linha;
    txtSalario = novoCampo("txtSalario", pagina, {.maximo = 20, .enterAvanca = true});
    txtSalario->setAlignment(Qt::AlignRight);
    par(lblSalario, "lblSalario", QStringLiteral("Salário Mensal"), txtSalario, 0);
    txtComissao = novoCampo("txtComissao", pagina, {.maximo = 10, .enterAvanca = true});
    txtComissao->setAlignment(Qt::AlignRight);
    par(lblComissao, "lblComissao", QStringLiteral("Comissão (%)"), txtComissao, 2);
    ++linha;
    txtAdmissao = new CampoData(pagina);
    txtAdmissao->setObjectName(QStringLiteral("txtAdmissao"));
    par(lblAdmissao, "lblAdmissao", QStringLiteral("Admissão"), txtAdmissao, 0);
    txtDemissao = new CampoData(pagina);
    txtDemissao->setObjectName(QStringLiteral("txtDemissao"));
    QLabel* lblDemissao = nullptr;
    par(lblDemissao, "lblDemissao", QStringLiteral("Demissão"), txtDemissao, 2);
    ++linha;
    txtNascimento = new CampoData(pagina);
    txtNascimento->setObjectName(QStringLiteral("txtNascimento"));
    par(lblNascimento, "lblNascimento", QStringLiteral("Nascimento"), txtNascimento, 0);
    grade->setColumnStretch(1, 1);
    grade->setColumnStretch(3, 1);

    btnGravarComplemento = novoBotao(QStringLiteral("btnGravarComplemento"), QStringLiteral("&Gravar"), pagina);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnGravarComplemento);
    auto* corpo = new QVBoxLayout(pagina);
    corpo->addWidget(fraBanco);
    corpo->addWidget(fraContratacao);
    corpo->addLayout(grade);
    corpo->addStretch();
    corpo->addLayout(botoes);

    // On opening, each fixed list remembers the id chosen, refills from the named table, key and
    // text columns, then repositions on that id. The refill therefore does not lose the current
    // choice.
    auto fixa = [this](cadastros::ListaPesquisa* l, const char* tabela, const char* chave, const char* texto) {
        connect(l, &cadastros::ListaPesquisa::abrindo, this, [l, tabela, chave, texto] {
            const qint64 atual = escolhidoEm(l);
            l->substituirEntradas([=](QComboBox* c) {
                gfMontarComboFixaPesquisa(c, nullptr, QString::fromLatin1(tabela), QString::fromLatin1(chave),
                                          QString::fromLatin1(texto), false);
            });
            gfPosicionarComboFixa(l, atual);
        });
    };
    fixa(cmbCentroCusto, "CentroCusto", "CentroCustoID", "Descricao");
    fixa(cmbInstrucao, "GrauInstrucao", "GrauInstrucaoID", "Descricao");
    fixa(cmbFuncao, "Funcao", "FuncaoID", "Descricao");
    // The bank list is built from parties with the code string "7" as filter, and keeps the chosen
    // bank across the refill in the same way.
    connect(cmbBanco, &cadastros::ListaPesquisa::abrindo, this, [this] {
        const qint64 atual = escolhidoEm(cmbBanco);
        cmbBanco->substituirEntradas([](QComboBox* c) { gfMontarComboPessoa(c, nullptr, "7", false, false); });
        gfPosicionarComboFixa(cmbBanco, atual);
    });
    // toggled fires both when CLT is checked and when it is unchecked, so choosing Prestador
    // disables the CTPS number and series. Their text is kept.
    connect(optCLT, &QRadioButton::toggled, this, [this](bool clt) {
        txtCTPS->setEnabled(clt);
        txtSerieCTPS->setEnabled(clt);
    });
    connect(btnGravarComplemento, &QPushButton::clicked, this, &frmFunci::btnGravarComplemento_Click);
    return pagina;
}

// F5 in the document field runs the document search, and in the code field the code search. The
// key is consumed only for those two fields; every other event goes on to the default handling.
bool frmFunci::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F5) {
        if (watched == txtCNPJ)
            btnBuscarCnpj->click();
        else if (watched == txtCodigo)
            btnBuscarCodigo->click();
        return watched == txtCNPJ || watched == txtCodigo;
    }
    return QWidget::eventFilter(watched, event);
}

// A natural person has no trade name, CCM or contact, so those fields are cleared and disabled.
// Pages are re-evaluated only when a party is loaded, so the Acadêmico tab follows a type change.
void frmFunci::definirTipoPessoa(int tipo)
{
    const bool juridica = tipo == kPessoaJuridica;
    aplicarTipo(tipo);
    for (QLineEdit* e : {txtFantasia, txtCCM, txtContato}) {
        if (!juridica)
            e->clear();
        e->setEnabled(juridica);
    }
    if (m_pessoaId != 0)
        habilitarPaginas();
}

// Every page but the general one needs a saved party. Acadêmico also needs a natural person, and
// Empresas needs the Responsável class. Example: a loaded legal person without Responsável gets
// tabs 1–3 only.
void frmFunci::habilitarPaginas()
{
    const bool carregada = m_pessoaId != 0;
    tabFuncionario->setTabEnabled(1, carregada);
    tabFuncionario->setTabEnabled(2, carregada);
    tabFuncionario->setTabEnabled(3, carregada);
    tabFuncionario->setTabEnabled(4, carregada && optFisica->isChecked());
    tabFuncionario->setTabEnabled(5, carregada && chkResponsavel->isChecked());
    btnExcluir->setEnabled(carregada);
    paginaEndereco->btnGravarEndereco->setEnabled(carregada);
    paginaEndereco->definirEnderecoId(paginaEndereco->enderecoId());
}

void frmFunci::limpar()
{
    // Zeroed first so that definirTipoPessoa below does not enable pages; the habilitarPaginas
    // near the end then disables them all.
    m_pessoaId = 0;
    gfExibirMensagemStatus(QString());
    txtCNPJ->clear();
    definirTipoPessoa(kPessoaFisica);
    for (QLineEdit* e : {txtCodigo, txtFantasia, txtIE, txtCCM, txtContato, txtEmail})
        e->clear();
    cmbRazao->clear();
    cmbRazao->setEditText(QString());
    txtObservacao->clear();
    for (QCheckBox* c : {chkFuncionario, chkColaborador, chkComprador, chkVendedor, chkResponsavel})
        c->setChecked(false);
    for (QWidget* l : {lblCNPJ, lblCodigo, lblRazao, lblFantasia, lblIE, lblCCM, lblContato, lblAtividade})
        marcarRotuloValido(l);
    // chkFuncionario is the mark for the class group, so clearing it removes a leftover class
    // refusal.
    marcarRotuloValido(chkFuncionario);
    // A default Complemento resets the employment page, including the contract option.
    mostrarComplemento(Complemento{});
    paginaEndereco->limpar();
    atividades->limpar();
    formacoes->limpar();
    empresas->limpar();
    limparAtividade();
    limparFormacao();
    limparEmpresa();
    tabFuncionario->setCurrentIndex(0);
    habilitarPaginas();
    // The cleared state becomes the baseline, so an untouched empty form does not count as
    // changed.
    alteracoes().guardar();
}

void frmFunci::btnLimpar_Click()
{
    limpar();
    txtCNPJ->setFocus();
}

// Loads by identifier only, with no code or document.
bool frmFunci::carregarPessoa(qint64 id)
{
    return carregar({id, {}, {}});
}

// There are three outcomes. A failed read clears the form and shows the failure. No match clears
// it, marks the code label and sets the status line. A match clears and fills every page. Only a
// match returns true.
bool frmFunci::carregar(const CriterioPessoa& criterio)
{
    Ampulheta ampulheta;
    const Lido<std::optional<DadosFuncionario>> dLido = RegrasFuncionario::carregar(bancoAtual(), criterio);
    if (!dLido) {
        limpar();
        mostrarResultado(dLido.resultado());
        return false;
    }
    const std::optional<DadosFuncionario>& d = *dLido;
    if (!d) {
        limpar();
        marcarRotuloInvalido(lblCodigo);
        gfExibirMensagemStatus(QStringLiteral("Funcionário / Colaborador não encontrado na base de dados"));
        return false;
    }
    // Cleared before filling so nothing from the previous person remains on any page.
    limpar();
    // Set before definirTipoPessoa so that call already enables the pages for the loaded party.
    m_pessoaId = d->id;
    definirTipoPessoa(d->tipoPessoa);
    mostrarPessoa(*d);
    txtObservacao->setPlainText(d->observacao);
    if (d->tipoPessoa == kPessoaJuridica)
        mostrarNaLista(cmbAtividade, d->atividadeId, "AtividadeComercial", "Descricao");
    else
        mostrarNaLista(cmbAtividade, d->estadoCivilId, "EstadoCivil", "Descricao");
    chkFuncionario->setChecked(d->papeis.funcionario);
    chkColaborador->setChecked(d->papeis.colaborador);
    chkComprador->setChecked(d->papeis.comprador);
    chkVendedor->setChecked(d->papeis.vendedor);
    chkResponsavel->setChecked(d->papeis.responsavel);
    // Reading the employment data has no failure path here; its result goes straight to the page.
    mostrarComplemento(RegrasFuncionario::carregarComplemento(bancoAtual(), d->id));
    const Lido<QList<EnderecoPessoa>> enderecos = carregarEnderecos(bancoAtual(), d->id);
    if (!enderecos)
        mostrarResultado(enderecos.resultado());
    // Only addresses whose tipoEndereco is 2 reach the address page, each passed in the order
    // read.
    for (const EnderecoPessoa& e : *enderecos) {
        if (e.tipoEndereco == 2)
            paginaEndereco->mostrar(e);
    }
    recarregarListas();
    habilitarPaginas();
    // The loaded state becomes the baseline for detecting edits.
    alteracoes().guardar();
    return true;
}

// Fills the employment page from c. A tipoContratacao of 2 checks Prestador and any other value
// checks CLT. Commission shows two decimals, and an absent date clears its field.
void frmFunci::mostrarComplemento(const Complemento& c)
{
    mostrarNaLista(cmbBanco, c.bancoId, "Pessoa", "Nome");
    txtAgencia->setText(c.agencia);
    txtNumeroConta->setText(c.numeroConta);
    (c.tipoContratacao == 2 ? optPrestador : optCLT)->setChecked(true);
    mostrarNaLista(cmbCentroCusto, c.centroCustoId, "CentroCusto", "Descricao");
    txtRegistro->setText(c.numeroRegistro);
    txtInscricao->setText(c.numeroInscricao);
    txtCTPS->setText(c.numeroCtps);
    txtSerieCTPS->setText(c.serieCtps);
    mostrarNaLista(cmbInstrucao, c.grauInstrucaoId, "GrauInstrucao", "Descricao");
    mostrarNaLista(cmbFuncao, c.funcaoId, "Funcao", "Descricao");
    txtSalario->setText(c.salario.formatar());
    txtComissao->setText(c.percentualComissao.comCasas(2).formatar());
    c.dataAdmissao ? txtAdmissao->definirData(*c.dataAdmissao) : txtAdmissao->clear();
    c.dataDemissao ? txtDemissao->definirData(*c.dataDemissao) : txtDemissao->clear();
    c.dataNascimento ? txtNascimento->definirData(*c.dataNascimento) : txtNascimento->clear();
}

// All three lists are read for m_pessoaId; they run after a load or a save of the general page.
void frmFunci::recarregarListas()
{
    atividades->definirLinhas(RegrasFuncionario::atividades(bancoAtual(), m_pessoaId));
    formacoes->definirLinhas(RegrasFuncionario::formacoes(bancoAtual(), m_pessoaId));
    empresas->definirLinhas(RegrasFuncionario::empresas(bancoAtual(), m_pessoaId));
}

// Maps the refused column to its widget and label. A column missing from the map, or an empty one,
// gives a default-constructed CampoNaTela.
void frmFunci::marcar(const Resultado& r, const QHash<QString, CampoNaTela>& campos)
{
    const CampoNaTela campo = campos.value(r.campo);
    mostrarGravacao(r, campo.campo, campo.rotulo);
}

// Screen checks run in order and stop at the first failure. They cover a filled and valid
// document, then a filled name of at most 50 characters, then the trade name for a legal person.
// The IE is always required, at least one class must be ticked, a legal person needs CCM and
// contact, and the activity or marital status must be chosen. Then come the rule checks, a
// confirmation and the save.
void frmFunci::btnGravar_Click()
{
    const NivelExperiencia nivel = sessao().nivelExperiencia;
    const bool juridica = optJuridica->isChecked();
    if (!gfCampoInformado(txtCNPJ, lblCNPJ, nivel) || !verificarDocumento(txtCNPJ, lblCNPJ, nivel))
        return;
    if (!gfCampoInformado(cmbRazao, lblRazao, nivel) || !gfTamanhoMaximo(cmbRazao, lblRazao, 50, nivel))
        return;
    if (juridica && !gfCampoInformado(txtFantasia, lblFantasia, nivel))
        return;
    if (!gfCampoInformado(txtIE, lblIE, nivel))
        return;
    DadosFuncionario d;
    d.papeis.funcionario = chkFuncionario->isChecked();
    d.papeis.colaborador = chkColaborador->isChecked();
    d.papeis.comprador = chkComprador->isChecked();
    d.papeis.vendedor = chkVendedor->isChecked();
    d.papeis.responsavel = chkResponsavel->isChecked();
    if (!d.papeis.algum()) {
        reprovarCampo(chkFuncionario, chkFuncionario, QStringLiteral("Pelo menos uma Classe deve ser selecionada."), nivel,
                      true);
        return;
    }
    // Clears a class mark left by an earlier refusal.
    marcarRotuloValido(chkFuncionario);
    if (juridica && (!gfCampoInformado(txtCCM, lblCCM, nivel) || !gfCampoInformado(txtContato, lblContato, nivel)))
        return;
    if (!gfComboEscolhido(cmbAtividade, lblAtividade, nivel))
        return;
    d.id = m_pessoaId;
    d.tipoPessoa = juridica ? kPessoaJuridica : kPessoaFisica;
    lerPessoa(d);
    (juridica ? d.atividadeId : d.estadoCivilId) = escolhidoEm(cmbAtividade);
    d.observacao = txtObservacao->toPlainText().trimmed();
    // Links the rule's column names to widgets; a refusal on "Classe" marks chkFuncionario as both
    // field and label.
    const QHash<QString, CampoNaTela> campos{
        {QStringLiteral("CpfCnpj"), {txtCNPJ, lblCNPJ}},
        {QStringLiteral("Nome"), {cmbRazao, lblRazao}},
        {QStringLiteral("Classe"), {chkFuncionario, chkFuncionario}}};
    if (const Resultado r = RegrasFuncionario::verificar(d, contextoDaSessao(permissao())); !r.ok()) {
        marcar(r, campos);
        return;
    }
    if (!confirmar(QStringLiteral("Confirma a gravação ?")))
        return;
    // A fresh context is built for the save after confirmation, separate from the one used by
    // verificar.
    ContextoOperacao contexto = contextoDaSessao(permissao());
    const Resultado r = RegrasFuncionario::gravar(d, contexto);
    if (!r.ok()) {
        marcar(r, campos);
        return;
    }
    mostrarGravacao(r);
    // r.id carries the party's id, which is new after the first save of a person; the pages and
    // lists then open for it.
    m_pessoaId = r.id;
    definirTagCampo(cmbRazao, r.id);
    habilitarPaginas();
    recarregarListas();
    alteracoes().guardar();
}


void frmFunci::btnExcluir_Click()
{
    if (m_pessoaId == 0 || !confirmar(QStringLiteral("Confirma a exclusão ?")))
        return;
    // The form is cleared only when mostrarGravacao returns true for the removal's result.
    if (!mostrarGravacao(RegrasFuncionario::excluir(m_pessoaId, contextoDaSessao(permissao())), nullptr, nullptr, true))
        return;
    limpar();
    txtCNPJ->setFocus();
}

// Needs a loaded party. It reads the employment page, parses salary and commission, checks the
// admission and dismissal dates, runs the rule checks and saves after confirmation.
void frmFunci::btnGravarComplemento_Click()
{
    if (m_pessoaId == 0)
        return;
    Complemento c;
    c.bancoId = escolhidoEm(cmbBanco);
    c.agencia = txtAgencia->text();
    c.numeroConta = txtNumeroConta->text();
    // Prestador is stored as 2 and CLT as 1, the same codes mostrarComplemento reads back.
    c.tipoContratacao = optPrestador->isChecked() ? 2 : 1;
    c.centroCustoId = escolhidoEm(cmbCentroCusto);
    c.numeroRegistro = txtRegistro->text();
    c.numeroInscricao = txtInscricao->text();
    c.numeroCtps = txtCTPS->text();
    c.serieCtps = txtSerieCTPS->text();
    c.grauInstrucaoId = escolhidoEm(cmbInstrucao);
    c.funcaoId = escolhidoEm(cmbFuncao);
    const NivelExperiencia nivel = sessao().nivelExperiencia;
    // A text that Dinheiro::ler cannot parse is refused on the salary field before any rule check.
    const std::optional<Dinheiro> salario = Dinheiro::ler(txtSalario->text());
    if (!salario) {
        reprovarCampo(txtSalario, lblSalario, QStringLiteral("\"Salário Mensal\" deve ser numérico."), nivel, true);
        return;
    }
    c.salario = *salario;
    // Commission is read with two decimals, matching how it is shown.
    const std::optional<Quantidade> comissao = Quantidade::ler(txtComissao->text(), 2);
    if (!comissao) {
        reprovarCampo(txtComissao, lblComissao, QStringLiteral("\"Comissão\" deve ser numérica."), nivel, true);
        return;
    }
    c.percentualComissao = *comissao;
    // An empty date passes; only text that is present but gives no date is refused.
    if (!txtAdmissao->vazio() && !txtAdmissao->data()) {
        reprovarCampo(txtAdmissao, lblAdmissao, QStringLiteral("Data inválida."), nivel, true);
        return;
    }
    if (!txtDemissao->vazio() && !txtDemissao->data()) {
        reprovarCampo(txtDemissao, lblAdmissao, QStringLiteral("Data inválida."), nivel, true);
        return;
    }
    // The birth date is not checked on screen and is stored as txtNascimento gives it.
    c.dataAdmissao = txtAdmissao->data();
    c.dataDemissao = txtDemissao->data();
    c.dataNascimento = txtNascimento->data();
    // Both CTPS columns mark the same lblCTPS label, since number and series share one label.
    const QHash<QString, CampoNaTela> campos{
        {QStringLiteral("BancoID"), {cmbBanco, lblBanco}},
        {QStringLiteral("Agencia"), {txtAgencia, lblAgencia}},
        {QStringLiteral("Numero"), {txtNumeroConta, lblNumeroConta}},
        {QStringLiteral("DataAdmissao"), {txtAdmissao, lblAdmissao}},
        {QStringLiteral("NumeroRegistro"), {txtRegistro, lblRegistro}},
        {QStringLiteral("NumeroCTPS"), {txtCTPS, lblCTPS}},
        {QStringLiteral("SerieCTPS"), {txtSerieCTPS, lblCTPS}},
        {QStringLiteral("NumeroInscricao"), {txtInscricao, lblInscricao}},
        {QStringLiteral("Salario"), {txtSalario, lblSalario}},
        {QStringLiteral("GrauInstrucaoID"), {cmbInstrucao, lblInstrucao}},
        {QStringLiteral("FuncaoID"), {cmbFuncao, lblFuncao}},
        {QStringLiteral("PercentualComissao"), {txtComissao, lblComissao}},
        {QStringLiteral("DataNascimento"), {txtNascimento, lblNascimento}}};
    if (const Resultado r = RegrasFuncionario::verificarComplemento(c); !r.ok()) {
        marcar(r, campos);
        return;
    }
    if (!confirmar(QStringLiteral("Confirma a gravação ?")))
        return;
    // The saved or refused result is shown through the same map; the page is not reloaded
    // afterward.
    marcar(RegrasFuncionario::gravarComplemento(m_pessoaId, c, contextoDaSessao(permissao())), campos);
}

// The address save button is enabled only when a party is loaded (habilitarPaginas), so m_pessoaId
// is normally nonzero here.
void frmFunci::btnGravarEndereco_Click()
{
    // An employee's address needs no reference point.
    paginaEndereco->gravar(m_pessoaId, contextoDaSessao(permissao()), false);
}

} // namespace tarvelune::funcionarios
