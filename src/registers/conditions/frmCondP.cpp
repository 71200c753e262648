/*
 * Provides the window that edits payment conditions. The constructor lays out the fields, refills
 * each search list when it opens, and ties the option groups to the fields they enable. It also
 * ties every numeric field to a live preview of the installments. Picking a description loads it
 * through RegrasCondicao::ler. Saving runs the form's own field checks, builds a CondicaoPagamento
 * from the fields, and runs RegrasCondicao::verificar, whose refused column campoNaTela maps back
 * to a widget. It then asks for confirmation and calls RegrasCondicao::gravar. m_condicaoId (0 for
 * a new condition) is what makes a save an update and enables deletion; limpar resets it and
 * records the cleared form with alteracoes().guardar().
 */
#include "registers/conditions/frmCondP.h"

#include "common/access/AccessControl.h"
#include "common/checks/CheckCourse.h"
#include "common/checks/FieldChecks.h"
#include "common/checks/LabelColour.h"
#include "common/format/BrNumber.h"
#include "common/lookups/GeneralLists.h"
#include "common/lookups/RecordField.h"
#include "common/ui/FieldValues.h"
#include "common/lookups/SpecificLists.h"
#include "common/lookups/UnitList.h"
#include "common/messages/StatusMessage.h"
#include "common/messages/UserMessages.h"
#include "common/messages/MostrarResultado.h"
#include "common/money/Exato.h"
#include "common/session/Session.h"
#include "common/sql/NullValues.h"
#include "common/sql/Statements.h"
#include "common/ui/BusyPointer.h"
#include "common/ui/FieldServices.h"
#include "common/ui/Formulario.h"
#include "common/ui/NomesJanelas.h"
#include "common/ui/WindowPlacement.h"
#include "common/ui/WindowRegistry.h"
#include "platform/db/Database.h"
#include "registers/conditions/ParcelasCondicao.h"
#include "registers/conditions/RegrasCondicao.h"
#include "registers/pattern/ListaPesquisa.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace tarvelune::condicoes {

namespace {

// The largest size a count field accepts, in either sign; the message in campoInteiro spells it as
// 999.999.999.
constexpr qint64 kMaiorContagem = 999999999;

QLineEdit* numero(const char* nome, QWidget* pai, int largura = 80)
{
    // largura is passed as the field's maximum width and also set as its minimum, so the field
    // keeps that width.
    QLineEdit* e = novoCampo(QString::fromLatin1(nome), pai, {.numero = true, .larguraMaxima = largura});
    e->setMinimumWidth(largura);
    return e;
}

// The typed whole number, its decimals dropped; one beyond what a count can
// hold stays at the limit (the checks refuse both before a save).
int inteiro(const QLineEdit* e)
{
    // Read with the most decimals Quantidade keeps, then divided by 10^maxCasas, which drops the
    // decimals toward zero: "12,9" gives 12 and "-1,5" gives -1. Text that cannot be read gives 0.
    const std::optional<Quantidade> valor = Quantidade::ler(e->text(), Quantidade::maxCasas);
    const qint64 inteiro = valor ? valor->unidades() / exato::potencia10(Quantidade::maxCasas) : 0;
    // Clamped, so a value beyond int becomes int's limit instead of wrapping round.
    return static_cast<int>(std::clamp<qint64>(inteiro, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Installments and days are counted in whole numbers that fit the columns.
bool campoInteiro(QLineEdit* campo, QLabel* rotulo, NivelExperiencia nivel)
{
    // Empty text or text that is not a number passes here, because problema stays empty;
    // verificarCampos checks both before calling this.
    const QString texto = campo->text().trimmed();
    QString problema;
    if (isNumeroBr(texto)) {
        const std::optional<qint64> arredondado = parseBrScaled(texto, 0);
        if (arredondado && !parseBrWhole(texto))
            problema = QStringLiteral(" precisa ser um número inteiro.");
        else if (!arredondado || std::abs(*arredondado) > kMaiorContagem)
            problema = QStringLiteral(" deve ser no máximo 999.999.999.");
    }
    if (problema.isEmpty())
        return aprovarCampo(rotulo);
    return reprovarCampo(campo, rotulo, QStringLiteral("O campo ") + legendaEntreAspas(rotulo) + problema, nivel, true);
}

// The text of a bank account entry: bank - agency - number.
QString textoConta(qint64 tipo, qint64 id)
{
    // tipo 0 is Caixa, the same index as optConta: its text is just the description. Otherwise the
    // account is shown as the linked Pessoa's name, agency and number.
    if (tipo == 0) {
        return gfNuloTexto(bancoAtual().scalar(
            SqlStatement(QStringLiteral("SELECT a.Descricao FROM ContaCaixa a WHERE a.ContaCaixaID = ?"), {id})));
    }
    Rows r = bancoAtual().query(SqlStatement(QStringLiteral("SELECT a.ContaMovimentoID, a.Agencia, a.Numero, b.Nome "
                                                            "FROM ContaMovimento a, Pessoa b WHERE a.PessoaID = b.PessoaID "
                                                            "AND a.ContaMovimentoID = ?"),
                                             {id}));
    // An account that no longer exists shows as empty text.
    if (!r.next())
        return {};
    return gfNuloTexto(r.value("Nome")) + QStringLiteral(" - ") + gfNuloTexto(r.value("Agencia")) + QStringLiteral(" - ")
        + gfNuloTexto(r.value("Numero"));
}

} // namespace

frmCondP::frmCondP(QWidget* parent)
    : JanelaRegistro(janelas::frmCondP, QStringLiteral("Condições de Pagamento"),
                     Opcao::PerguntarAoFechar | Opcao::Centralizar | Opcao::EscapeSai, parent)
{

    auto* grade = new QGridLayout;
    auto* lblTipo = novoRotulo("lblTipoPagamento", QStringLiteral("Tipo de Pagamento"), this);
    cmbTipoPagamento = new cadastros::ListaPesquisa(this, false);
    cmbTipoPagamento->setObjectName(QStringLiteral("cmbTipoPagamento"));
    lblDescricao = novoRotulo("lblDescricao", QStringLiteral("Descrição"), this);
    cmbDescricao = new cadastros::ListaPesquisa(this);
    cmbDescricao->setObjectName(QStringLiteral("cmbDescricao"));
    // Matches the 50-character limit of verificarValores and of the Descricao column.
    cmbDescricao->lineEdit()->setMaxLength(50);
    grade->addWidget(lblTipo, 0, 0);
    grade->addWidget(cmbTipoPagamento, 0, 1, 1, 3);
    grade->addWidget(lblDescricao, 1, 0);
    grade->addWidget(cmbDescricao, 1, 1, 1, 3);

    fraEntrada = new QGroupBox(QStringLiteral("Entrada"), this);
    fraEntrada->setObjectName(QStringLiteral("fraEntrada"));
    auto* entrada = new QGridLayout(fraEntrada);
    m_entrada = new QButtonGroup(this);
    const QStringList entradas{QStringLiteral("Sem Entrada"), QStringLiteral("Com Entrada (%)"),
                               QStringLiteral("Com Entrada no valor das Parcelas")};
    // The button ids 0 to 2 equal the Entrada values, so condicaoDigitada casts checkedId to
    // Entrada and carregarCondicao indexes optEntrada with the enum.
    for (int i = 0; i < 3; ++i) {
        optEntrada[i] = new QRadioButton(entradas.at(i), fraEntrada);
        optEntrada[i]->setObjectName(QStringLiteral("optEntrada(%1)").arg(i));
        m_entrada->addButton(optEntrada[i], i);
        entrada->addWidget(optEntrada[i], i, 0);
    }
    txtPercentualEntrada = numero("txtPercentualEntrada", fraEntrada);
    // Placed in row 1, beside "Com Entrada (%)", the only option that enables it.
    entrada->addWidget(txtPercentualEntrada, 1, 1);

    lblQuantidade = novoRotulo("lblQuantidade", QStringLiteral("Quantidade de Parcelas"), this);
    txtQuantidade = numero("txtQuantidade", this);
    lblPeriodo = novoRotulo("lblPeriodo", QStringLiteral("Periodicidade: de"), this);
    txtPeriodo = numero("txtPeriodo", this);
    lblDias = novoRotulo("lblDias", QString(), this);
    lblDiasPrimeira = novoRotulo("lblDiasPrimeira", QStringLiteral("Dias da primeira parcela"), this);
    txtDiasPrimeira = numero("txtDiasPrimeira", this);
    auto* prazos = new QGridLayout;
    prazos->addWidget(lblQuantidade, 0, 0);
    prazos->addWidget(txtQuantidade, 0, 1);
    prazos->addWidget(lblPeriodo, 1, 0);
    prazos->addWidget(txtPeriodo, 1, 1);
    prazos->addWidget(lblDias, 1, 2);
    prazos->addWidget(lblDiasPrimeira, 2, 0);
    prazos->addWidget(txtDiasPrimeira, 2, 1);
    prazos->setColumnStretch(2, 1);

    fraJuros = new QGroupBox(QStringLiteral("Juros a.m."), this);
    fraJuros->setObjectName(QStringLiteral("fraJuros"));
    auto* juros = new QVBoxLayout(fraJuros);
    m_juros = new QButtonGroup(this);
    const QStringList tipos{QStringLiteral("Sem Juros"), QStringLiteral("Juros Simples"), QStringLiteral("Juros Compostos")};
    // As with the entry, the ids 0 to 2 equal the Juros values.
    for (int i = 0; i < 3; ++i) {
        optTipoJuros[i] = new QRadioButton(tipos.at(i), fraJuros);
        optTipoJuros[i]->setObjectName(QStringLiteral("optTipoJuros(%1)").arg(i));
        m_juros->addButton(optTipoJuros[i], i);
        juros->addWidget(optTipoJuros[i]);
    }
    fraTaxa = new QGroupBox(QStringLiteral("Taxa a.m."), this);
    fraTaxa->setObjectName(QStringLiteral("fraTaxa"));
    auto* taxa = new QVBoxLayout(fraTaxa);
    txtTaxa = numero("txtTaxa", fraTaxa);
    taxa->addWidget(txtTaxa);
    taxa->addStretch();

    auto* meio = new QHBoxLayout;
    meio->addWidget(fraEntrada, 2);
    meio->addWidget(fraJuros, 1);
    meio->addWidget(fraTaxa, 1);

    chkBaixa = new QCheckBox(QStringLiteral("Baixar automaticamente os Lançamentos no ato da Venda"), this);
    chkBaixa->setObjectName(QStringLiteral("chkBaixa"));
    fraConta = new QGroupBox(QStringLiteral("Dados da Baixa"), this);
    fraConta->setObjectName(QStringLiteral("fraConta"));
    auto* conta = new QHBoxLayout(fraConta);
    m_conta = new QButtonGroup(this);
    optConta[0] = new QRadioButton(QStringLiteral("Caixa"), fraConta);
    optConta[0]->setObjectName(QStringLiteral("optConta(0)"));
    optConta[1] = new QRadioButton(QStringLiteral("Conta Corrente"), fraConta);
    optConta[1]->setObjectName(QStringLiteral("optConta(1)"));
    // Ids 0 for Caixa and 1 for Conta Corrente, the same numbers textoConta takes as its type.
    m_conta->addButton(optConta[0], 0);
    m_conta->addButton(optConta[1], 1);
    cmbConta = new cadastros::ListaPesquisa(this, false);
    cmbConta->setObjectName(QStringLiteral("cmbConta"));
    btnBuscarConta = new QToolButton(fraConta);
    btnBuscarConta->setObjectName(QStringLiteral("btnBuscarConta"));
    btnBuscarConta->setText(QStringLiteral("..."));
    btnBuscarConta->setToolTip(QStringLiteral("Cadastro de contas"));
    conta->addWidget(optConta[0]);
    conta->addWidget(optConta[1]);
    conta->addWidget(cmbConta, 1);
    conta->addWidget(btnBuscarConta);

    auto* fraSimulacao = new QGroupBox(QStringLiteral("Simulação das Parcelas"), this);
    fraSimulacao->setObjectName(QStringLiteral("fraSimulacao"));
    // A what-if amount, not part of the condition.
    marcarForaDoRegistro(fraSimulacao);
    auto* simulacao = new QHBoxLayout(fraSimulacao);
    auto* lblValor = novoRotulo("lblValorSimulacao", QStringLiteral("Valor R$"), fraSimulacao);
    txtValorSimulacao = numero("txtValorSimulacao", fraSimulacao, 110);
    lblSimulacao = novoRotulo("lblSimulacao", QString(), fraSimulacao);
    lblSimulacao->setWordWrap(true);
    simulacao->addWidget(lblValor);
    simulacao->addWidget(txtValorSimulacao);
    simulacao->addWidget(lblSimulacao, 1);

    QHBoxLayout* botoes = montarBotoes(this);

    auto* corpo = new QVBoxLayout(this);
    corpo->addLayout(grade);
    corpo->addLayout(meio);
    corpo->addLayout(prazos);
    corpo->addWidget(chkBaixa);
    corpo->addWidget(fraConta);
    corpo->addWidget(fraSimulacao);
    corpo->addLayout(botoes);

    // Opening the type list clears the form, so a loaded condition is dropped. The current type is
    // read before the refill and selected again after it.
    connect(cmbTipoPagamento, &cadastros::ListaPesquisa::abrindo, this, [this] {
        limpar();
        const qint64 atual = tipoEscolhido();
        cmbTipoPagamento->substituirEntradas(
            [](QComboBox* c) { gfMontarComboFixaPesquisa(c, nullptr, "TipoLancamento", "TipoLancamentoID", "Descricao", false); });
        gfPosicionarComboFixa(cmbTipoPagamento, atual);
    });
    // The descriptions offered are the conditions of the type chosen when the list opens; changing
    // the type later does not refill it until it opens again.
    connect(cmbDescricao, &cadastros::ListaPesquisa::abrindo, this, [this] {
        const qint64 tipo = tipoEscolhido();
        cmbDescricao->substituirEntradas([tipo](QComboBox* c) { gfMontarComboCondicaoPagamento(c, tipo, false); });
    });
    // A negative index means nothing was chosen and is ignored.
    connect(cmbDescricao, &cadastros::ListaPesquisa::escolhida, this, [this](int i) {
        if (i >= 0)
            carregarCondicao(cmbDescricao->itemData(i).toLongLong());
    });
    connect(m_entrada, &QButtonGroup::idClicked, this, &frmCondP::optEntrada_Click);
    connect(m_juros, &QButtonGroup::idClicked, this, &frmCondP::optTipoJuros_Click);
    connect(chkBaixa, &QCheckBox::clicked, this, &frmCondP::chkBaixa_Click);
    // Switching between Caixa and Conta Corrente clears the chosen account, since its id belongs
    // to the other table.
    connect(m_conta, &QButtonGroup::idClicked, this, [this] { limparRegistro(cmbConta); });
    // The entries follow the option checked at the moment the list opens.
    connect(cmbConta, &cadastros::ListaPesquisa::abrindo, this, [this] {
        const bool caixa = optConta[0]->isChecked();
        cmbConta->substituirEntradas([caixa](QComboBox* c) {
            if (caixa)
                gfMontarComboContaCaixa(c);
            else
                gfMontarComboContaMovimento(c);
        });
    });
    connect(cmbConta, &cadastros::ListaPesquisa::escolhida, this, [this](int i) {
        if (i >= 0) {
            // The id goes into the field's tag, which condicaoDigitada reads with tagCampoId.
            definirTagCampo(cmbConta, cmbConta->itemData(i));
            focarProximoCampo(cmbConta);
        }
    });
    connect(btnBuscarConta, &QToolButton::clicked, this, [this] {
        // Opens the register of whichever account kind is checked.
        WindowRegistry::instance().open(optConta[0]->isChecked() ? janelas::frmCaixa : janelas::frmConta);
    });
    connect(txtPeriodo, &QLineEdit::textChanged, this, [this](const QString& t) {
        // The label repeats the typed period, as "em 30 dias", and is blank while the field is
        // empty.
        lblDias->setText(t.trimmed().isEmpty() ? QString() : QStringLiteral("em ") + t.trimmed() + QStringLiteral(" dias"));
    });
    // Enter in any field saves.
    for (QLineEdit* e : {txtPercentualEntrada, txtQuantidade, txtPeriodo, txtDiasPrimeira, txtTaxa})
        enterAcionaBotao(e, btnGravar);
    enterAcionaBotao(cmbDescricao, btnGravar);
    selecionarTextoAoFocar(cmbDescricao);
    // Every change to these fields recomputes the preview, including the setText and clear calls
    // made by carregarCondicao and limpar.
    for (QLineEdit* e : {txtPercentualEntrada, txtQuantidade, txtPeriodo, txtDiasPrimeira, txtTaxa, txtValorSimulacao})
        connect(e, &QLineEdit::textChanged, this, &frmCondP::atualizarSimulacao);
    for (QButtonGroup* g : {m_entrada, m_juros})
        connect(g, &QButtonGroup::idClicked, this, &frmCondP::atualizarSimulacao);

    // The default simulation amount is set before limpar, which never touches txtValorSimulacao,
    // so it survives every clear.
    gfMontarComboPesquisa(cmbTipoPagamento, nullptr, "TipoLancamento", "TipoLancamentoID", "Descricao");
    txtValorSimulacao->setText(QStringLiteral("1.000,00"));
    limpar();
}

void frmCondP::aoMostrarPrimeiraVez()
{
    // Centred across, its top at the top of the area.
    QWidget* janela = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
    // Keeps the horizontal position and moves the window, or its MDI frame when it has one, to y =
    // 0.
    janela->move(janela->x(), 0);
}

qint64 frmCondP::tipoEscolhido() const
{
    // 0 when no type is selected, which verificarValores refuses.
    const int i = cmbTipoPagamento->currentIndex();
    return i >= 0 ? cmbTipoPagamento->itemData(i).toLongLong() : 0;
}

void frmCondP::limpar()
{
    gfExibirMensagemStatus(QString());
    // With the id back at 0, the next save inserts a new condition.
    m_condicaoId = 0;
    // The chosen type is kept; the first type is selected only when none is.
    if (cmbTipoPagamento->count() > 0 && cmbTipoPagamento->currentIndex() < 0)
        cmbTipoPagamento->setCurrentIndex(0);
    cmbDescricao->clear();
    cmbDescricao->setEditText(QString());
    optEntrada[0]->setChecked(true);
    // setChecked does not emit idClicked, so the handlers are called directly to bring the
    // dependent fields into line.
    optEntrada_Click(0);
    txtQuantidade->clear();
    txtPeriodo->clear();
    txtDiasPrimeira->clear();
    lblDias->clear();
    optTipoJuros[0]->setChecked(true);
    optTipoJuros_Click(0);
    chkBaixa->setChecked(false);
    chkBaixa_Click(false);
    for (QWidget* l : {static_cast<QWidget*>(lblDescricao), static_cast<QWidget*>(lblQuantidade),
                       static_cast<QWidget*>(lblPeriodo), static_cast<QWidget*>(lblDiasPrimeira),
                       static_cast<QWidget*>(fraTaxa), static_cast<QWidget*>(optEntrada[1]),
                       static_cast<QWidget*>(optConta[0])}) {
        // Only a red caption goes back to black, so a disabled option still looks disabled.
        if (corRotulo(l).rgb() == kCorRotuloInvalido)
            marcarRotuloValido(l);
    }
    // Excluir stays off until a saved condition is loaded; Gravar is turned back on because a
    // read-only condition may have turned it off.
    btnExcluir->setEnabled(false);
    btnGravar->setEnabled(true);
    atualizarSimulacao();
    // Runs last, so the state recorded is the fully cleared form.
    alteracoes().guardar();
}

void frmCondP::btnLimpar_Click()
{
    limpar();
    cmbDescricao->setFocus();
}

// Any change of entry option also resets the interest to none, which is why carregarCondicao sets
// the entry before the interest.
void frmCondP::optEntrada_Click(int indice)
{
    const bool percentual = indice == 1;
    txtPercentualEntrada->setEnabled(percentual);
    if (!percentual)
        txtPercentualEntrada->clear();
    // An entry in the value of the installments carries no interest.
    const bool jurosPossiveis = indice != 2;
    // With "Com Entrada no valor das Parcelas" (index 2) the interest group is disabled, leaving
    // only "Sem Juros".
    fraJuros->setEnabled(jurosPossiveis);
    optTipoJuros[0]->setChecked(true);
    optTipoJuros_Click(0);
    if (percentual)
        txtPercentualEntrada->setFocus();
}

void frmCondP::optTipoJuros_Click(int indice)
{
    const bool comJuros = indice != 0;
    // The rate field is enabled only with interest, and it is emptied when interest is turned off,
    // so an old rate is never read.
    fraTaxa->setEnabled(comJuros);
    if (!comJuros)
        txtTaxa->clear();
    else
        txtTaxa->setFocus();
}

void frmCondP::chkBaixa_Click(bool marcado)
{
    fraConta->setEnabled(marcado);
    // The chosen account is cleared whichever way the box goes.
    limparRegistro(cmbConta);
    if (marcado)
        optConta[0]->setChecked(true);
    else {
        // An exclusive group will not let its checked button be unchecked, so exclusivity is
        // turned off briefly to leave both options unchecked.
        m_conta->setExclusive(false);
        optConta[0]->setChecked(false);
        optConta[1]->setChecked(false);
        m_conta->setExclusive(true);
    }
}

CondicaoPagamento frmCondP::condicaoDigitada() const
{
    CondicaoPagamento c;
    c.id = m_condicaoId;
    c.tipoLancamentoId = tipoEscolhido();
    c.descricao = cmbDescricao->currentText().trimmed();
    // checkedId is -1 when no option is checked; std::max maps that to 0, i.e. Sem.
    c.entrada = static_cast<Entrada>(std::max(0, m_entrada->checkedId()));
    if (c.entrada == Entrada::Percentual)
        c.percentualEntrada = Quantidade::ler(txtPercentualEntrada->text(), 2).value_or(Quantidade());
    c.quantidadeParcelas = inteiro(txtQuantidade);
    c.periodo = inteiro(txtPeriodo);
    c.diasPrimeiraParcela = inteiro(txtDiasPrimeira);
    c.juros = static_cast<Juros>(std::max(0, m_juros->checkedId()));
    if (c.juros != Juros::Sem)
        c.taxaJuros = Quantidade::ler(txtTaxa->text(), 2).value_or(Quantidade());
    if (chkBaixa->isChecked()) {
        // The account is taken only when the box is checked; otherwise the condition keeps Nenhuma
        // and contaId 0.
        c.conta = optConta[0]->isChecked() ? ContaBaixa::Caixa : (optConta[1]->isChecked() ? ContaBaixa::Corrente
                                                                                            : ContaBaixa::Nenhuma);
        c.contaId = tagCampoId(cmbConta);
    }
    return c;
}

void frmCondP::carregarCondicao(qint64 id)
{
    // The id comes from the description list, so it belongs to the type chosen there.
    const Lido<std::optional<CondicaoPagamento>> cLido = RegrasCondicao::ler(bancoAtual(), id);
    // A failed read shows its error and leaves the form as it was; limpar runs only after a
    // successful read.
    if (!cLido) {
        mostrarResultado(cLido.resultado());
        return;
    }
    const std::optional<CondicaoPagamento>& c = *cLido;
    limpar();
    // A row that no longer exists leaves the form cleared, as for a new condition.
    if (!c)
        return;
    m_condicaoId = id;
    gfPosicionarComboFixa(cmbTipoPagamento, c->tipoLancamentoId);
    cmbDescricao->setEditText(c->descricao);
    // The option follows the percentage read as a whole number: one that
    // comes to 0 (0,4 %) shows "Com Entrada no valor das Parcelas" (the
    // installments go on using the stored percentage until it is saved again).
    const bool percentual = c->entrada == Entrada::Percentual && c->percentualEntrada.comoInteiro() != 0;
    const Entrada mostrada = c->entrada == Entrada::Percentual && !percentual ? Entrada::NoValorDasParcelas : c->entrada;
    const int entrada = static_cast<int>(mostrada);
    optEntrada[entrada]->setChecked(true);
    optEntrada_Click(entrada);
    if (percentual)
        txtPercentualEntrada->setText(c->percentualEntrada.comCasas(2).formatar());
    // Written with QString::number, so there are no thousands separators in these fields.
    txtQuantidade->setText(QString::number(c->quantidadeParcelas));
    txtPeriodo->setText(QString::number(c->periodo));
    txtDiasPrimeira->setText(QString::number(c->diasPrimeiraParcela));
    // Set after the entry, because optEntrada_Click resets the interest to none.
    const int juros = static_cast<int>(c->juros);
    optTipoJuros[juros]->setChecked(true);
    optTipoJuros_Click(juros);
    if (c->juros != Juros::Sem)
        txtTaxa->setText(c->taxaJuros.comCasas(2).formatar());
    if (c->conta != ContaBaixa::Nenhuma) {
        chkBaixa->setChecked(true);
        // chkBaixa_Click clears the account and checks Caixa; the next lines then set the stored
        // kind and account.
        chkBaixa_Click(true);
        const int tipo = c->conta == ContaBaixa::Caixa ? 0 : 1;
        optConta[tipo]->setChecked(true);
        mostrarRegistro(cmbConta, c->contaId, textoConta(tipo, c->contaId));
    }
    // Read-only conditions can be loaded to look at, with both Gravar and Excluir turned off.
    const bool leitura = RegrasCondicao::somenteLeitura(id);
    btnGravar->setEnabled(!leitura);
    btnExcluir->setEnabled(!leitura);
    atualizarSimulacao();
    // The loaded values become the state that later edits are compared with.
    alteracoes().guardar();
}


bool frmCondP::verificarCampos()
{
    // The session's experience level is passed to each check, and the first field that fails stops
    // the rest.
    const NivelExperiencia nivel = sessao().nivelExperiencia;
    if (!gfCampoInformado(cmbDescricao, lblDescricao, nivel) || !gfTamanhoMaximo(cmbDescricao, lblDescricao, 50, nivel))
        return false;
    if (optEntrada[1]->isChecked()) {
        if (!gfCampoInformado(txtPercentualEntrada, optEntrada[1], nivel)
            || !gfCampoNumerico(txtPercentualEntrada, optEntrada[1], nivel))
            return false;
        // A percentage of zero is refused here, before the other fields.
        if (Quantidade::ler(txtPercentualEntrada->text(), 2).value_or(Quantidade()).isZero())
            return reprovarCampo(txtPercentualEntrada, optEntrada[1], QString::fromUtf8(kEntradaZero), nivel, true);
    }
    // Each field must be filled, numeric and whole within 999.999.999. A negative value passes
    // here and is refused later by verificarValores.
    for (const auto& [campo, r] : {std::pair<QLineEdit*, QLabel*>{txtQuantidade, lblQuantidade},
                                   {txtPeriodo, lblPeriodo},
                                   {txtDiasPrimeira, lblDiasPrimeira}}) {
        if (!gfCampoInformado(campo, r, nivel) || !gfCampoNumerico(campo, r, nivel) || !campoInteiro(campo, r, nivel))
            return false;
    }
    if (!optTipoJuros[0]->isChecked()) {
        // The rate is required only when an interest option other than "Sem Juros" is checked.
        if (!gfCampoInformado(txtTaxa, fraTaxa, nivel) || !gfCampoNumerico(txtTaxa, fraTaxa, nivel))
            return false;
    }
    if (chkBaixa->isChecked()) {
        // chkBaixa_Click checks Caixa when the box is checked, so this is reached only when both
        // options have been left unchecked some other way.
        if (!optConta[0]->isChecked() && !optConta[1]->isChecked())
            return reprovarCampo(optConta[0], optConta[0], QStringLiteral("Conta deve ser selecionada."), nivel, true);
        if (!gfCampoEscolhido(cmbConta, fraConta, nivel, CadastroOferecido(btnBuscarConta)))
            return false;
    }
    return true;
}

CampoNaTela frmCondP::campoNaTela(const QString& coluna) const
{
    // Maps a column named in a RegrasCondicao refusal to its widget and caption. Any other column,
    // including the empty one of permission and read-only refusals, gives an empty pair.
    if (coluna == u"Descricao")
        return {cmbDescricao, lblDescricao};
    if (coluna == u"PercentualEntrada")
        return {txtPercentualEntrada, optEntrada[1]};
    if (coluna == u"QuantidadeParcelas")
        return {txtQuantidade, lblQuantidade};
    if (coluna == u"Periodo")
        return {txtPeriodo, lblPeriodo};
    if (coluna == u"DiasPrimeiraParcela")
        return {txtDiasPrimeira, lblDiasPrimeira};
    if (coluna == u"TaxaJuros")
        return {txtTaxa, fraTaxa};
    if (coluna == u"Conta")
        return {cmbConta, fraConta};
    return {};
}

void frmCondP::btnGravar_Click()
{
    CondicaoPagamento c;
    {
        // The busy pointer lasts only through the checks and ends before the confirmation dialog
        // opens.
        Ampulheta ampulheta;
        if (!verificarCampos())
            return;
        c = condicaoDigitada();
        // The rule checks run before the user is asked to confirm, so a duplicate is reported
        // without a question; a refusal is shown on the field campoNaTela finds.
        if (!mostrarResultado(RegrasCondicao::verificar(c, contextoDaSessao(permissao())),
                              [this](const QString& coluna) { return campoNaTela(coluna); }))
            return;
    }
    if (!confirmar(QStringLiteral("Confirma a gravação ?")))
        return;
    // gravar repeats the checks inside its write, so a duplicate saved in the meantime is still
    // caught.
    const Resultado r = RegrasCondicao::gravar(c, contextoDaSessao(permissao()));
    const CampoNaTela campo = campoNaTela(r.campo);
    // A refused or failed save keeps the form as typed; only a success clears it for the next
    // condition.
    if (!mostrarGravacao(r, campo.campo, campo.rotulo))
        return;
    limpar();
    cmbDescricao->setFocus();
}

void frmCondP::btnExcluir_Click()
{
    // Nothing is loaded, so there is nothing to delete.
    if (m_condicaoId == 0)
        return;
    if (!confirmar(QStringLiteral("Confirma a exclusão ?")))
        return;
    const Resultado r = RegrasCondicao::excluir(m_condicaoId, contextoDaSessao(permissao()));
    if (!mostrarGravacao(r, nullptr, nullptr, true))
        return;
    // After a successful delete the form is cleared, which also turns Excluir off again.
    limpar();
    cmbDescricao->setFocus();
}

void frmCondP::atualizarSimulacao()
{
    // The amount is read as money; text that cannot be read, or an amount of zero, leaves the
    // preview blank.
    const std::optional<Dinheiro> valor = Dinheiro::ler(txtValorSimulacao->text());
    CondicaoPagamento c = condicaoDigitada();
    // The preview needs sound values only; the name and type do not matter to it.
    c.descricao = QStringLiteral("-");
    // Type 1 stands in because verificarValores refuses type 0; the account is dropped so a
    // missing account does not hide the preview.
    c.tipoLancamentoId = 1;
    c.conta = ContaBaixa::Nenhuma;
    if (!valor || valor->isZero() || !RegrasCondicao::verificarValores(c).ok()) {
        lblSimulacao->clear();
        return;
    }
    QStringList partes;
    // When parcelasDaCondicao gives no value, the list is empty and the label ends up blank.
    for (const Dinheiro& parcela : parcelasDaCondicao(*valor, c).value_or(QList<Dinheiro>{}))
        partes << parcela.formatar();
    // Up to 12 installments are listed: 1.000,00 in 3 installments without entry or interest shows
    // "333,33 + 333,33 + 333,34". With more, only the count is shown, as "24 parcelas".
    lblSimulacao->setText(partes.size() > 12 ? QStringLiteral("%1 parcelas").arg(partes.size())
                                              : partes.join(QStringLiteral(" + ")));
}

} // namespace tarvelune::condicoes
