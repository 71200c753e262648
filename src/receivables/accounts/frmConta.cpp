/*
 * Window for the company's current accounts at its banks. It fills the account list and the bank
 * list for the current unit, loads a chosen account into the fields, and hands the typed values to
 * RegrasConta to check, save and delete. A save runs in three stages: verificarCampos checks each
 * field on screen, RegrasConta::verificar checks the values and uniqueness, and only then does
 * gravarConfirmado write. m_contaId is the state that loading, saving and deleting share: 0 after
 * limpar means the next save creates an account, and a loaded id means it updates or deletes that
 * one.
 */
#include "receivables/accounts/frmConta.h"

#include "common/access/AccessControl.h"
#include "common/checks/CheckCourse.h"
#include "common/checks/FieldChecks.h"
#include "common/checks/LabelColour.h"
#include "common/lookups/UnitList.h"
#include "common/messages/StatusMessage.h"
#include "common/session/ContextoOperacao.h"
#include "common/session/Session.h"
#include "common/sql/Statements.h"
#include "common/ui/BusyPointer.h"
#include "common/ui/FieldServices.h"
#include "common/ui/MaskedFields.h"
#include "common/ui/NomesJanelas.h"
#include "common/ui/WindowRegistry.h"
#include "receivables/ControlesRecebiveis.h"
#include "receivables/accounts/RegrasConta.h"
#include "receivables/banks/RegrasBanco.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace tarvelune::contas {

namespace {

// The unit that accounts and banks are listed and saved for: the current operational unit, or unit
// 7 when none is set (0).
qint64 unidade()
{
    const qint64 u = unidadeOperacionalAtual();
    return u == 0 ? 7 : u;
}

// The session's context in the unit the accounts are kept for.
ContextoOperacao contextoDaConta(int permissao)
{
    // Starts from the session's context for the given permission and only replaces the unit, so
    // saved accounts land in the same unit that unidade() lists.
    ContextoOperacao contexto = contextoDaSessao(permissao);
    contexto.unidade = unidade();
    return contexto;
}

} // namespace

frmConta::frmConta(QWidget* parent)
    : JanelaRecebiveis(janelas::frmConta, QStringLiteral("Contas Corrente"), parent)
{
    using namespace recebiveis;
    lblDescricao = novoRotulo("lblDescricao", QStringLiteral("Número"), this);
    cmbDescricao = novaListaRegistros(30, 260, this);
    lblDigitoConta = novoRotulo("lblDigitoConta", QStringLiteral("Dígito"), this);
    txtDigitoConta = novoCampo("txtDigitoConta", this, {.maximo = 2, .larguraMaxima = 50, .enterAvanca = true});
    lblAgencia = novoRotulo("lblAgencia", QStringLiteral("Agência"), this);
    txtAgencia = novoCampo("txtAgencia", this, {.maximo = 12, .larguraMaxima = 110, .enterAvanca = true});
    lblDigitoAgencia = novoRotulo("lblDigitoAgencia", QStringLiteral("Dígito"), this);
    txtDigitoAgencia = novoCampo("txtDigitoAgencia", this, {.maximo = 2, .larguraMaxima = 50, .enterAvanca = true});
    lblBanco = novoRotulo("lblBanco", QStringLiteral("Banco"), this);
    cmbBanco = new QComboBox(this);
    cmbBanco->setObjectName(QStringLiteral("cmbBanco"));
    btnBuscarBanco = new QToolButton(this);
    btnBuscarBanco->setObjectName(QStringLiteral("btnBuscarBanco"));
    btnBuscarBanco->setText(QStringLiteral("..."));
    btnBuscarBanco->setToolTip(QStringLiteral("Cadastro de Bancos"));

    // Rows 0 and 1 pair each value with its check digit in columns 2 and 3. The bank row spans
    // columns 1 to 3 so the search button sits at its end, and column 1 takes the extra width.
    auto* grade = new QGridLayout;
    grade->addWidget(lblDescricao, 0, 0);
    grade->addWidget(cmbDescricao, 0, 1);
    grade->addWidget(lblDigitoConta, 0, 2);
    grade->addWidget(txtDigitoConta, 0, 3);
    grade->addWidget(lblAgencia, 1, 0);
    grade->addWidget(txtAgencia, 1, 1, Qt::AlignLeft);
    grade->addWidget(lblDigitoAgencia, 1, 2);
    grade->addWidget(txtDigitoAgencia, 1, 3);
    auto* banco = new QHBoxLayout;
    banco->addWidget(cmbBanco, 1);
    banco->addWidget(btnBuscarBanco);
    grade->addWidget(lblBanco, 2, 0);
    grade->addLayout(banco, 2, 1, 1, 3);
    grade->setColumnStretch(1, 1);

    auto* fraSaldo = new QGroupBox(QStringLiteral("Saldo Inicial"), this);
    fraSaldo->setObjectName(QStringLiteral("fraSaldo"));
    auto* saldo = new QHBoxLayout(fraSaldo);
    lblDataSaldo = new QLabel(QStringLiteral("Data"), fraSaldo);
    lblDataSaldo->setObjectName(QStringLiteral("lblDataSaldo"));
    txtDataSaldo = new CampoData(fraSaldo);
    txtDataSaldo->setObjectName(QStringLiteral("txtDataSaldo"));
    lblValorSaldo = new QLabel(QStringLiteral("Saldo Conta  R$"), fraSaldo);
    lblValorSaldo->setObjectName(QStringLiteral("lblValorSaldo"));
    txtValorSaldo = new QLineEdit(fraSaldo);
    txtValorSaldo->setObjectName(QStringLiteral("txtValorSaldo"));
    txtValorSaldo->setAlignment(Qt::AlignRight);
    selecionarTextoAoFocar(txtValorSaldo);
    saldo->addWidget(lblDataSaldo);
    saldo->addWidget(txtDataSaldo);
    saldo->addSpacing(16);
    saldo->addWidget(lblValorSaldo);
    saldo->addWidget(txtValorSaldo);

    QHBoxLayout* botoes = montarBotoes(this);

    auto* corpo = new QVBoxLayout(this);
    corpo->addLayout(grade);
    corpo->addWidget(fraSaldo);
    corpo->addLayout(botoes);

    // Picking an entry loads its account by the id stored as item data; typing alone loads
    // nothing. An index below 0 (no entry) is ignored.
    connect(cmbDescricao, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        if (i >= 0)
            carregarConta(cmbDescricao->itemData(i).toLongLong());
    });
    // Opens the bank window. Banks added there appear here when this window is shown again (see
    // showEvent).
    connect(btnBuscarBanco, &QToolButton::clicked, this, [this] {
        WindowRegistry::instance().open(janelas::frmBanco);
    });
    enterAcionaBotao(txtValorSaldo, btnGravar);
    // Starts empty, which also fills both lists.
    limpar();
}

void frmConta::showEvent(QShowEvent* event)
{
    JanelaRecebiveis::showEvent(event);
    // Banks added meanwhile (the bank window opened from here) appear.
    montarBancos(cmbBanco->currentData().toLongLong());
}

void frmConta::montarListas()
{
    // Signals are blocked so that clearing and refilling the list does not emit activated and load
    // an account.
    cmbDescricao->blockSignals(true);
    cmbDescricao->clear();
    for (const ContaListada& c : RegrasConta::contasDaUnidade(bancoAtual(), unidade()))
        cmbDescricao->addItem(c.texto, c.id);
    // No entry is chosen and there is no text, so the number field starts blank even though the
    // list has items.
    cmbDescricao->setCurrentIndex(-1);
    cmbDescricao->setEditText(QString());
    cmbDescricao->blockSignals(false);
    // Also rebuilds the banks with none chosen.
    montarBancos(0);
}

void frmConta::montarBancos(qint64 escolhido)
{
    cmbBanco->clear();
    for (const bancos::BancoListado& b : bancos::RegrasBanco::bancosDaUnidade(bancoAtual(), unidade()))
        cmbBanco->addItem(b.codigo + QStringLiteral(" - ") + b.nome, b.id);
    // findData gives -1 when the bank is no longer among the unit's banks, so the combo is left
    // with nothing chosen, the same as with escolhido 0.
    cmbBanco->setCurrentIndex(escolhido == 0 ? -1 : cmbBanco->findData(escolhido));
}

void frmConta::limpar()
{
    gfExibirMensagemStatus(QString());
    // Back to a new account: the next save inserts.
    m_contaId = 0;
    montarListas();
    for (QLineEdit* e : {txtDigitoConta, txtAgencia, txtDigitoAgencia, txtValorSaldo})
        e->clear();
    txtDataSaldo->clear();
    for (QWidget* l : {lblDescricao, lblDigitoConta, lblAgencia, lblDigitoAgencia, lblBanco, lblDataSaldo, lblValorSaldo})
        marcarRotuloValido(l);
    // Nothing is loaded, so there is nothing to delete.
    btnExcluir->setEnabled(false);
    guardarEstado();
}

void frmConta::carregarConta(qint64 id)
{
    // An id that cannot be loaded leaves the window as it was, including m_contaId.
    const std::optional<ContaCorrente> c = RegrasConta::carregar(bancoAtual(), id);
    if (!c)
        return;
    m_contaId = id;
    cmbDescricao->setEditText(c->numero);
    txtDigitoConta->setText(c->digitoConta);
    txtAgencia->setText(c->agencia);
    txtDigitoAgencia->setText(c->digitoAgencia);
    // A bank outside the unit's list gives index -1, and verificarCampos then refuses the save
    // until a bank is chosen.
    cmbBanco->setCurrentIndex(cmbBanco->findData(c->bancoId));
    txtDataSaldo->definirData(c->dataInicial);
    txtValorSaldo->setText(c->saldoInicial.formatar());
    btnExcluir->setEnabled(true);
    guardarEstado();
}

bool frmConta::verificarCampos()
{
    // Fields are checked top to bottom and the first failure stops the check, so only one field is
    // flagged at a time. The session's experience level is passed to every check.
    const NivelExperiencia nivel = sessao().nivelExperiencia;
    if (!gfCampoInformado(cmbDescricao, lblDescricao, nivel) || !gfCampoInformado(txtDigitoConta, lblDigitoConta, nivel)
        || !gfCampoInformado(txtAgencia, lblAgencia, nivel)
        || !gfCampoInformado(txtDigitoAgencia, lblDigitoAgencia, nivel))
        return false;
    // An index below 0 means no bank is chosen.
    if (cmbBanco->currentIndex() < 0)
        return reprovarCampo(cmbBanco, lblBanco, QStringLiteral("Escolha o Banco na lista."), nivel, true);
    if (!gfDataInformada(txtDataSaldo, lblDataSaldo, nivel))
        return false;
    if (!gfCampoInformado(txtValorSaldo, lblValorSaldo, nivel))
        return false;
    // The amount must be readable as money; btnGravar_Click relies on this when it reads the
    // amount again.
    if (!Dinheiro::ler(txtValorSaldo->text()))
        return reprovarCampo(txtValorSaldo, lblValorSaldo, legendaEntreAspas(lblValorSaldo) + QStringLiteral(" deve ser numérico."),
                             nivel, true);
    return true;
}

void frmConta::btnGravar_Click()
{
    ContaCorrente c;
    {
        // The busy pointer lasts only while the fields are checked and copied into c. It ends
        // before the rules' check and the save.
        Ampulheta ampulheta;
        if (!verificarCampos())
            return;
        c.id = m_contaId;
        c.numero = cmbDescricao->currentText();
        c.digitoConta = txtDigitoConta->text();
        c.agencia = txtAgencia->text();
        c.digitoAgencia = txtDigitoAgencia->text();
        c.bancoId = cmbBanco->currentData().toLongLong();
        // The amount was already read successfully in verificarCampos, so its fallback is not
        // reached. The date falls back to a null QDate if data() gives nothing.
        c.dataInicial = txtDataSaldo->data().value_or(QDate());
        c.saldoInicial = Dinheiro::ler(txtValorSaldo->text()).value_or(Dinheiro());
    }
    // Maps each column named in a refusal from RegrasConta to the widget and label that
    // mostrarNoCampo marks.
    const QHash<QString, CampoNaTela> campos{{QStringLiteral("Numero"), {cmbDescricao, lblDescricao}},
                                             {QStringLiteral("DigitoConta"), {txtDigitoConta, lblDigitoConta}},
                                             {QStringLiteral("Agencia"), {txtAgencia, lblAgencia}},
                                             {QStringLiteral("DigitoAgencia"), {txtDigitoAgencia, lblDigitoAgencia}},
                                             {QStringLiteral("PessoaID"), {cmbBanco, lblBanco}},
                                             {QStringLiteral("DataInicial"), {txtDataSaldo, lblDataSaldo}}};
    // The rules are checked before gravarConfirmado, so a refusal is shown on its field without
    // asking for confirmation first.
    if (const Resultado r = RegrasConta::verificar(c, contextoDaSessao(permissao())); !r.ok()) {
        mostrarNoCampo(r, campos);
        return;
    }
    // The save runs with contextoDaConta, so the account is written for the unit that unidade()
    // gives.
    gravarConfirmado([&] { return RegrasConta::gravar(c, contextoDaConta(permissao())); }, campos);
}

void frmConta::btnExcluir_Click()
{
    // The lambda reads m_contaId when it runs, so it deletes whichever account is loaded at that
    // moment.
    excluirConfirmado(m_contaId, [this] { return RegrasConta::excluir(m_contaId, contextoDaSessao(permissao())); });
}

} // namespace tarvelune::contas
