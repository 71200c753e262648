/*
 * A dialog that transfers one saved outgoing transaction into the unit named as its client. It
 * opens with the source number and the destination unit, shows the destination's name and
 * document, and asks for the entry date, cost centre, buyer and incoming nature. btnGravar_Click
 * checks those fields, asks for confirmation and passes them to transferirTransacao; the new
 * entry's number is then shown and kept. btnLimpar_Click also fills the dialog when it opens, so
 * the destination and the cost-centre list are read again each time it runs.
 */
#include "transactions/transfers/frmTransf.h"

#include "common/access/AccessControl.h"
#include "common/checks/FieldChecks.h"
#include "common/checks/LabelColour.h"
#include "common/format/Documents.h"
#include "common/format/MascaraNumero.h"
#include "common/lookups/CodeLookups.h"
#include "common/lookups/GeneralLists.h"
#include "common/lookups/ListFill.h"
#include "common/lookups/RecordField.h"
#include "common/messages/MostrarResultado.h"
#include "common/messages/StatusMessage.h"
#include "common/messages/UserMessages.h"
#include "common/session/Session.h"
#include "common/sql/Statements.h"
#include "common/ui/Botao.h"
#include "common/ui/BusyPointer.h"
#include "common/ui/FieldServices.h"
#include "common/ui/FieldValues.h"
#include "common/ui/Formulario.h"
#include "common/ui/MaskedFields.h"
#include "registers/items/MontagemTela.h"
#include "registers/pattern/ListaPesquisa.h"
#include "transactions/sales/ControlesVenda.h"
#include "transactions/sales/EscolhaNatureza.h"
#include "transactions/sales/EscolhaPessoa.h"
#include "transactions/sales/PadroesCliente.h"
#include "transactions/sales/Transacao.h"
#include "transactions/transfers/Transferencia.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvelune::transacoes {

using cadastros::ListaPesquisa;

namespace {

// Natureza.TipoNatureza of the entries.
constexpr int kNaturezasEntrada = 1;

} // namespace

frmTransf::frmTransf(const ParametrosTransferencia& parametros, QWidget* parent)
    : QDialog(parent), m_origem(parametros.origem), m_destino(parametros.destino)
{
    setObjectName(QStringLiteral("frmTransf"));
    setWindowTitle(QString::fromUtf8(kTituloTransferencia));
    montar();
    // Clearing is what first fills the fields, so the dialog opens with the destination, the
    // context's date and the first cost centre already set.
    btnLimpar_Click();
}

void frmTransf::montar()
{
    txtDestino = novoCampo(QStringLiteral("txtDestino"), this);
    // The destination and the resulting entry number are only shown, never typed, and Tab skips
    // them.
    txtDestino->setReadOnly(true);
    txtDestino->setFocusPolicy(Qt::NoFocus);
    txtTransacao = novoCampo(QStringLiteral("txtTransacao"), this, {.larguraMaxima = 90});
    txtTransacao->setReadOnly(true);
    txtTransacao->setFocusPolicy(Qt::NoFocus);
    lblDataTransacao = novoRotulo(QStringLiteral("lblDataTransacao"), QStringLiteral("Data da Entrada"), this);
    txtDataTransacao = novoCampoData(QStringLiteral("txtDataTransacao"), this, 110);
    lblCusto = novoRotulo(QStringLiteral("lblCusto"), QStringLiteral("Centro de Custo"), this);
    cmbCusto = cadastros::novaLista(QStringLiteral("cmbCusto"), this);
    lblVendedor = novoRotulo(QStringLiteral("lblVendedor"), QStringLiteral("Comprador"), this);
    txtVendedor = novoCampo(QStringLiteral("txtVendedor"), this, {.maximo = 20, .larguraMaxima = 150});
    cmbVendedor = cadastros::novaLista(QStringLiteral("cmbVendedor"), this, true);
    lblNatureza = novoRotulo(QStringLiteral("lblNatureza"), QStringLiteral("CFOP/Natureza de Operação"), this);
    txtNatureza = novoCampo(QStringLiteral("txtNatureza"), this, {.maximo = 10, .larguraMaxima = 70});
    cmbNatureza = cadastros::novaLista(QStringLiteral("cmbNatureza"), this, true);

    auto* grade = new QGridLayout;
    linhaCampo(grade, 0, 0,
               novoRotulo(QStringLiteral("lblDestino"), QStringLiteral("Unidade Operacional de Destino"), this),
               txtDestino, 3);
    linhaCampo(grade, 1, 0, novoRotulo(QStringLiteral("lblTransacao"), QStringLiteral("Transação"), this),
               txtTransacao);
    linhaCampo(grade, 1, 2, lblDataTransacao, txtDataTransacao);
    linhaCampo(grade, 2, 0, lblCusto, cmbCusto, 3);
    grade->addWidget(lblVendedor, 3, 0);
    auto* comprador = new QHBoxLayout;
    comprador->addWidget(txtVendedor);
    comprador->addWidget(cmbVendedor, 1);
    grade->addLayout(comprador, 3, 1, 1, 3);
    lblVendedor->setBuddy(txtVendedor);
    grade->addWidget(lblNatureza, 4, 0);
    auto* natureza = new QHBoxLayout;
    natureza->addWidget(txtNatureza);
    natureza->addWidget(cmbNatureza, 1);
    grade->addLayout(natureza, 4, 1, 1, 3);
    lblNatureza->setBuddy(txtNatureza);
    grade->setColumnStretch(3, 1);

    btnGravar = novoBotao(QStringLiteral("btnGravar"), QStringLiteral("&Gravar"), this);
    btnLimpar = novoBotao(QStringLiteral("btnLimpar"), QStringLiteral("&Limpar"), this);
    btnSair = novoBotao(QStringLiteral("btnSair"), QStringLiteral("&Sair"), this);
    auto* botoes = linhaDeBotoes({btnGravar, btnLimpar, btnSair});
    auto* corpo = new QVBoxLayout(this);
    corpo->addLayout(grade);
    corpo->addStretch();
    corpo->addLayout(botoes);
    resize(640, 250);

    // Enter in the date moves on, and so does picking a cost centre. The form can thus be filled
    // from the keyboard in order: date, cost centre, buyer, nature, Gravar.
    enterMoveParaProximo(txtDataTransacao);
    connect(cmbCusto, &ListaPesquisa::escolhida, this, [this] { focarProximoCampo(cmbCusto); });
    // The buyer: the company's own parties too.
    ligarEscolhaPessoa(txtVendedor, cmbVendedor, lblVendedor, QStringLiteral("9"), true,
                       [this] { txtNatureza->setFocus(); });
    // Incoming natures that move stock; a nature found makes Gravar next.
    ligarEscolhaNatureza(txtNatureza, cmbNatureza, lblNatureza, kNaturezasEntrada, kSensoEntrada, true,
                         [this] { btnGravar->setFocus(); });
    connect(btnGravar, &QPushButton::clicked, this, &frmTransf::btnGravar_Click);
    connect(btnLimpar, &QPushButton::clicked, this, &frmTransf::btnLimpar_Click);
    // Sair rejects the dialog even after a transfer was written; a written entry's number is in
    // m_entrada.
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
}

ContextoOperacao frmTransf::contexto() const
{
    // Built from the session on each call, with the permission this window holds.
    return contextoDaSessao(permissaoDe(this));
}

void frmTransf::btnLimpar_Click()
{
    const ContextoOperacao atual = contexto();
    const Lido<std::optional<PessoaResumo>> destino = lerPessoaResumo(atual.conexao(), m_destino);
    // A failed read is shown but does not stop the clearing; the destination field is then left
    // empty, as it is when the unit is not found.
    if (!destino)
        mostrarResultado(destino.resultado());
    txtDestino->setText(destino && destino->has_value()
                            ? (*destino)->nome.toUpper() + QStringLiteral(" - ")
                                  + gfFormatarCPFCNPJ((*destino)->cpfCnpj, (*destino)->tipoPessoa)
                            : QString());
    // Puts the start of the long text in view.
    txtDestino->setCursorPosition(0);
    txtTransacao->clear();
    txtDataTransacao->definirData(atual.data);
    cmbCusto->setCurrentIndex(-1);
    // The cost-centre list is rebuilt from its table on every clear, and its first entry, when
    // there is one, is preselected.
    cmbCusto->substituirEntradas([](QComboBox* c) {
        gfMontarComboFixaPesquisa(c, nullptr, QStringLiteral("CentroCusto"), QStringLiteral("CentroCustoID"),
                                  QStringLiteral("Descricao"), false);
    });
    cmbCusto->setCurrentIndex(cmbCusto->count() > 0 ? 0 : -1);
    txtVendedor->clear();
    limparRegistro(cmbVendedor);
    cmbVendedor->setEditText(QString());
    txtNatureza->clear();
    limparRegistro(cmbNatureza);
    cmbNatureza->setEditText(QString());
    // All four labels that Gravar checks are set back to valid.
    for (QLabel* rotulo : {lblDataTransacao, lblCusto, lblVendedor, lblNatureza})
        marcarRotuloValido(rotulo);
    txtDataTransacao->setFocus();
}

void frmTransf::btnGravar_Click()
{
    const NivelExperiencia nivel = sessao().nivelExperiencia;
    // The checks run in order and stop at the first that fails, so each attempt reports one field.
    if (!gfDataInformada(txtDataTransacao, lblDataTransacao, nivel) || !gfComboEscolhido(cmbCusto, lblCusto, nivel)
        || !gfCampoEscolhido(cmbVendedor, lblVendedor, nivel) || !gfCampoEscolhido(cmbNatureza, lblNatureza, nivel))
        return;
    if (!confirmar(QStringLiteral("Confirma a transferência ?")))
        return;
    TransferenciaUnidades t;
    t.origem = m_origem;
    // value_or only satisfies the type; the check above has already required a date.
    t.dataEntrada = txtDataTransacao->data().value_or(QDate());
    t.centroCusto = idDaLista(cmbCusto);
    t.comprador = tagCampoId(cmbVendedor);
    t.natureza = tagCampoId(cmbNatureza);
    qint64 entrada = 0;
    Resultado r;
    {
        // The busy pointer lives only for the write, so it is gone before the outcome is shown.
        const Ampulheta ampulheta;
        r = transferirTransacao(contexto(), t, entrada);
    }
    // On refusal or failure nothing below runs and the fields stay as typed.
    if (!mostrarGravacao(r))
        return;
    m_entrada = entrada;
    txtTransacao->setText(formatarNumeroMascara(QString::number(entrada), QStringLiteral("0####")));
    // Focus goes to Sair, since a second Gravar for the same source would be refused as already
    // transferred.
    btnSair->setFocus();
}

} // namespace tarvelune::transacoes
