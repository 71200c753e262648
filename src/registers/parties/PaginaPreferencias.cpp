/*
 * Builds and drives the sales-preferences page of a party. The page holds five search lists, each
 * with a clear button, three default discount percentages, buttons that open per-product discount
 * windows, an observation and a save button. Lists fill their entries only when opened, and the
 * payment-condition list depends on the payment type chosen at that moment. verificar() checks the
 * percentages, preferencias() reads the page into a PreferenciasPessoa and mostrar() writes one
 * back. m_pessoaId, set through definirPessoa, enables the discount buttons and is what the
 * discount windows receive.
 */
#include "registers/parties/PaginaPreferencias.h"

#include "common/checks/CheckCourse.h"
#include "common/checks/FieldChecks.h"
#include "common/lookups/GeneralLists.h"
#include "common/lookups/RecordField.h"
#include "common/lookups/SingleValues.h"
#include "common/lookups/SpecificLists.h"
#include "common/session/Session.h"
#include "common/ui/Botao.h"
#include "common/ui/FieldServices.h"
#include "common/ui/NomesJanelas.h"
#include "common/ui/WindowRegistry.h"
#include "registers/pattern/ListaPesquisa.h"
#include "registers/pickers/ParametrosEscolha.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tarvelune::pessoas {

namespace {

// Reads the identifier kept in the chosen entry's data; index -1 (nothing chosen) gives 0.
qint64 escolhido(const QComboBox* lista)
{
    const int i = lista->currentIndex();
    return i >= 0 ? lista->itemData(i).toLongLong() : 0;
}

// A typed percentage, kept with the two decimals the preference stores.
Quantidade percentual(const QLineEdit* campo)
{
    // Text that does not parse gives zero with two decimals, so reading never fails; refusing such
    // text is left to verificar().
    return Quantidade::ler(campo->text(), 2).value_or(Quantidade::de(0, 2));
}

} // namespace

PaginaPreferencias::PaginaPreferencias(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("tabPreferencias"));
    auto* grade = new QGridLayout;
    int linha = 0;
    // Each call adds one row (label, list and a Limpar button) and returns the list.
    auto lista = [&](const char* nome, const char* rotulo, const QString& texto) {
        auto* l = new QLabel(texto, this);
        l->setObjectName(QString::fromLatin1(rotulo));
        auto* c = new cadastros::ListaPesquisa(this);
        c->setObjectName(QString::fromLatin1(nome));
        auto* limpar = new QToolButton(this);
        // The clear button's name drops the first three letters of the list's name: "cmbVendedor"
        // gives "btnLimparVendedor".
        limpar->setObjectName(QStringLiteral("btnLimpar") + QString::fromLatin1(nome).mid(3));
        limpar->setText(QStringLiteral("Limpar"));
        // Clearing resets both the list's record and its typed text; passing c as the context ties
        // the connection to the list's lifetime.
        connect(limpar, &QToolButton::clicked, c, [c] { limparRegistro(c); c->setEditText(QString()); });
        grade->addWidget(l, linha, 0);
        grade->addWidget(c, linha, 1);
        grade->addWidget(limpar, linha, 2);
        ++linha;
        return c;
    };
    cmbTransportador = lista("cmbTransportador", "lblTransportador", QStringLiteral("Transportador"));
    cmbVendedor = lista("cmbVendedor", "lblVendedor", QStringLiteral("Vendedor"));
    cmbTipoPagamento = lista("cmbTipoPagamento", "lblTipoPagamento", QStringLiteral("Tipo de Pagamento"));
    cmbCondicao = lista("cmbCondicao", "lblCondicao", QStringLiteral("Condição de Pagamento"));
    cmbTabelaPreco = lista("cmbTabelaPreco", "lblTabelaPreco", QStringLiteral("Tabela de Preço"));
    grade->setColumnStretch(1, 1);

    // guardado is taken by reference so that the label member (lblDesconto and the others) is set
    // inside the lambda, for verificar() to mark later.
    auto percentual = [&](const char* nome, const char* rotulo, const QString& texto, QLabel*& guardado) {
        guardado = new QLabel(texto, this);
        guardado->setObjectName(QString::fromLatin1(rotulo));
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setAlignment(Qt::AlignRight);
        e->setMaximumWidth(100);
        selecionarTextoAoFocar(e);
        connect(e, &QLineEdit::returnPressed, this, [e] { focarProximoCampo(e); });
        // The label spans columns 0 and 1, which puts the short field in column 2 under the Limpar
        // buttons.
        grade->addWidget(guardado, linha, 0, 1, 2);
        grade->addWidget(e, linha, 2);
        ++linha;
        return e;
    };
    txtDesconto = percentual("txtDesconto", "lblDesconto", QStringLiteral("Desconto Geral Padrão (%)"), lblDesconto);
    txtDescontoICMS = percentual("txtDescontoICMS", "lblDescontoICMS",
                                 QStringLiteral("Desconto na Base do ICMS Geral Padrão (%)"), lblDescontoICMS);
    txtDescontoIPI = percentual("txtDescontoIPI", "lblDescontoIPI",
                                QStringLiteral("Desconto na Base do IPI Geral Padrão (%)"), lblDescontoIPI);

    auto* fraDescontos = new QGroupBox(QStringLiteral("Descontos por Produto"), this);
    fraDescontos->setObjectName(QStringLiteral("fraDescontos"));
    auto* descontos = new QGridLayout(fraDescontos);
    btnProdutoIndividual = novoBotao(QStringLiteral("btnProdutoIndividual"), QStringLiteral("Produto Individual"), fraDescontos);
    btnProdutosLote = novoBotao(QStringLiteral("btnProdutosLote"), QStringLiteral("Produtos em Lote"), fraDescontos);
    btnDescontoProdutoICMS = novoBotao(QStringLiteral("btnDescontoProdutoICMS"),
                                       QStringLiteral("Descontos na Base do ICMS por Produto"), fraDescontos);
    btnDescontoProdutoIPI = novoBotao(QStringLiteral("btnDescontoProdutoIPI"),
                                      QStringLiteral("Descontos na Base do IPI por Produto"), fraDescontos);
    descontos->addWidget(btnProdutoIndividual, 0, 0);
    descontos->addWidget(btnProdutosLote, 0, 1);
    descontos->addWidget(btnDescontoProdutoICMS, 1, 0);
    descontos->addWidget(btnDescontoProdutoIPI, 1, 1);
    using cadastros::TabelaDesconto;
    connect(btnProdutoIndividual, &QPushButton::clicked, this,
            [this] { abrirDescontos(janelas::frmDesPr, TabelaDesconto::Produto); });
    connect(btnProdutosLote, &QPushButton::clicked, this,
            [this] { abrirDescontos(janelas::frmDGPr, TabelaDesconto::Produto); });
    connect(btnDescontoProdutoICMS, &QPushButton::clicked, this,
            [this] { abrirDescontos(janelas::frmDesPr, TabelaDesconto::BaseICMS); });
    connect(btnDescontoProdutoIPI, &QPushButton::clicked, this,
            [this] { abrirDescontos(janelas::frmDesPr, TabelaDesconto::BaseIPI); });

    auto* fraObservacao = new QGroupBox(QStringLiteral("Observação"), this);
    fraObservacao->setObjectName(QStringLiteral("fraObservacao"));
    auto* obs = new QVBoxLayout(fraObservacao);
    txtObservacao = new QPlainTextEdit(fraObservacao);
    txtObservacao->setObjectName(QStringLiteral("txtObservacao"));
    txtObservacao->setTabChangesFocus(true);
    txtObservacao->setMaximumHeight(70);
    obs->addWidget(txtObservacao);

    btnGravarPreferencia = new QPushButton(QStringLiteral("&Gravar"), this);
    btnGravarPreferencia->setObjectName(QStringLiteral("btnGravarPreferencia"));
    btnGravarPreferencia->setAutoDefault(false);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnGravarPreferencia);

    auto* corpo = new QVBoxLayout(this);
    corpo->addLayout(grade);
    corpo->addWidget(fraDescontos);
    corpo->addWidget(fraObservacao);
    corpo->addStretch();
    corpo->addLayout(botoes);

    // Each list replaces its entries whenever it opens. The strings "6" and "2" given to
    // gfMontarComboPessoa equal kClasseTransportador and kClasseVendedor.
    connect(cmbTransportador, &cadastros::ListaPesquisa::abrindo, this, [this] {
        cmbTransportador->substituirEntradas([](QComboBox* c) { gfMontarComboPessoa(c, nullptr, "6", false, false); });
    });
    connect(cmbVendedor, &cadastros::ListaPesquisa::abrindo, this, [this] {
        cmbVendedor->substituirEntradas([](QComboBox* c) { gfMontarComboPessoa(c, nullptr, "2", false, false); });
    });
    connect(cmbTipoPagamento, &cadastros::ListaPesquisa::abrindo, this, [this] {
        cmbTipoPagamento->substituirEntradas([](QComboBox* c) {
            gfMontarComboPesquisa(c, nullptr, "TipoLancamento", "TipoLancamentoID", "Descricao");
        });
    });
    connect(cmbCondicao, &cadastros::ListaPesquisa::abrindo, this, [this] {
        // The payment type is read when the condition list opens, so a change of type shows in the
        // next opening. With no type chosen, the general CondicaoPagamento search list is used.
        const qint64 tipo = escolhido(cmbTipoPagamento);
        cmbCondicao->substituirEntradas([tipo](QComboBox* c) {
            if (tipo != 0)
                gfMontarComboCondicaoPagamento(c, tipo, false);
            else
                gfMontarComboPesquisa(c, nullptr, "CondicaoPagamento", "CondicaoPagamentoID", "Descricao");
        });
    });
    connect(cmbTabelaPreco, &cadastros::ListaPesquisa::abrindo, this, [this] {
        cmbTabelaPreco->substituirEntradas([](QComboBox* c) {
            gfMontarComboPesquisa(c, nullptr, "GrupoTabelaPreco", "GrupoTabelaPrecoID", "Descricao");
        });
    });
    // Starts empty with no party, which disables the per-product discount buttons.
    limpar();
}

// Checks the three percentages in order and stops at the first failure, marking its field. Each
// must be filled, numeric, and from 0 to 100 inclusive.
bool PaginaPreferencias::verificar()
{
    const NivelExperiencia nivel = sessao().nivelExperiencia;
    const QList<QPair<QLineEdit*, QLabel*>> campos{
        {txtDesconto, lblDesconto}, {txtDescontoICMS, lblDescontoICMS}, {txtDescontoIPI, lblDescontoIPI}};
    for (const auto& [campo, rotulo] : campos) {
        if (!gfCampoInformado(campo, rotulo, nivel) || !gfCampoNumerico(campo, rotulo, nivel))
            return false;
        // As typed, every decimal counts: 100,001 is beyond 100.
        const std::optional<Quantidade> valor = Quantidade::ler(campo->text(), Quantidade::maxCasas);
        // Text that cannot be read, a negative value or one above 100 is refused; exactly 100
        // passes.
        if (!valor || valor->isNegativo() || *valor > Quantidade::inteiro(100))
            return reprovarCampo(campo, rotulo, rotulo->text() + QStringLiteral(" deve estar entre 0 e 100."), nivel,
                                 true);
    }
    return true;
}

// Reads the page as the party's preferences, with percentages at two decimals and the observation
// trimmed. Call verificar() first, since a bad percentage is read as 0 here.
PreferenciasPessoa PaginaPreferencias::preferencias() const
{
    PreferenciasPessoa p;
    p.transportadorId = escolhido(cmbTransportador);
    p.vendedorId = escolhido(cmbVendedor);
    // tipoLancamentoId takes the payment-type list, whose entries come from TipoLancamento.
    p.tipoLancamentoId = escolhido(cmbTipoPagamento);
    p.condicaoPagamentoId = escolhido(cmbCondicao);
    p.grupoTabelaPrecoId = escolhido(cmbTabelaPreco);
    p.desconto = percentual(txtDesconto);
    p.descontoIcms = percentual(txtDescontoICMS);
    p.descontoIpi = percentual(txtDescontoIPI);
    // Trimmed, so an observation of only blanks is kept empty.
    p.observacao = txtObservacao->toPlainText().trimmed();
    return p;
}

void PaginaPreferencias::mostrar(const PreferenciasPessoa& p)
{
    // An id of 0 clears the list and its typed text; otherwise the record is shown with its text
    // read from the given table and column.
    auto mostrarItem = [](QComboBox* c, qint64 id, const QString& tabela, const QString& coluna) {
        if (id == 0) {
            limparRegistro(c);
            c->setEditText(QString());
        } else {
            mostrarRegistro(c, id, gfBuscarCampo(id, tabela, coluna));
        }
    };
    mostrarItem(cmbTransportador, p.transportadorId, "Pessoa", "Nome");
    mostrarItem(cmbVendedor, p.vendedorId, "Pessoa", "Nome");
    mostrarItem(cmbTipoPagamento, p.tipoLancamentoId, "TipoLancamento", "Descricao");
    mostrarItem(cmbCondicao, p.condicaoPagamentoId, "CondicaoPagamento", "Descricao");
    mostrarItem(cmbTabelaPreco, p.grupoTabelaPrecoId, "GrupoTabelaPreco", "Descricao");
    // Converted to two decimals before formatting, whatever scale the stored value had.
    txtDesconto->setText(p.desconto.comCasas(2).formatar());
    txtDescontoICMS->setText(p.descontoIcms.comCasas(2).formatar());
    txtDescontoIPI->setText(p.descontoIpi.comCasas(2).formatar());
    txtObservacao->setPlainText(p.observacao);
}

void PaginaPreferencias::limpar()
{
    // A default PreferenciasPessoa has every id at 0, zero percentages and an empty observation,
    // so showing it clears the page.
    mostrar(PreferenciasPessoa{});
    // The party is reset after the fields, which disables the discount buttons.
    definirPessoa(0);
}

// The per-product discounts need a stored party, so an id of 0 disables all four buttons.
void PaginaPreferencias::definirPessoa(qint64 pessoaId)
{
    m_pessoaId = pessoaId;
    for (QPushButton* b : {btnProdutoIndividual, btnProdutosLote, btnDescontoProdutoICMS, btnDescontoProdutoIPI})
        b->setEnabled(pessoaId != 0);
}

void PaginaPreferencias::abrirDescontos(const QString& janela, cadastros::TabelaDesconto tabela)
{
    // Returns without opening anything while no party is set, even though the buttons are disabled
    // then.
    if (m_pessoaId == 0)
        return;
    // The window opens modal and receives the party and the discount table as its parameters, so
    // one window name can serve several tables.
    AberturaJanela abertura;
    abertura.modal = true;
    abertura.parametros = QVariant::fromValue(
        cadastros::ParametrosDescontoCliente{m_pessoaId, tabela});
    WindowRegistry::instance().open(janela, abertura);
}

} // namespace tarvelune::pessoas
