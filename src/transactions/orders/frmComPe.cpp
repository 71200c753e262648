/*
 * Shows one order read by lerPedido, with its header, the client's data and address, installments,
 * item lines and service lines, and collects the nature and freight needed to import it. The
 * constructor builds the widgets in montar and then fills them in mostrarPedido. Import is enabled
 * only when the order was found. btnImportar_Click validates the choices, confirms with the user
 * and calls importarPedido under a busy pointer. On success m_transacao holds the new
 * transaction's number and the dialog is accepted; on failure it stays open.
 */
#include "transactions/orders/frmComPe.h"

#include "common/checks/FieldChecks.h"
#include "common/grid/GradeLinhas.h"
#include "common/grid/ModeloGrade.h"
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
#include "common/ui/WindowPlacement.h"
#include "registers/items/MontagemTela.h"
#include "registers/pattern/ListaPesquisa.h"
#include "transactions/sales/ControlesVenda.h"
#include "transactions/sales/EscolhaNatureza.h"
#include "transactions/sales/NaturezasTransacao.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tarvelune::transacoes {

namespace {

// Display-only field: read-only, and focusable only by a click, so tabbing skips it and lands on
// the editable fields.
QLineEdit* mostrado(const char* nome, QWidget* pai, int largura = 0)
{
    QLineEdit* campo = novoCampo(QString::fromLatin1(nome), pai, {.larguraMaxima = largura});
    campo->setReadOnly(true);
    campo->setFocusPolicy(Qt::ClickFocus);
    return campo;
}

} // namespace

// The caption joins a fixed prefix with the caller's window caption. The dialog copies the context
// it gets and uses it both to read the order and to import it.
frmComPe::frmComPe(const ContextoOperacao& contexto, qint64 senso, TipoTransacao tipo, qint64 pedido,
                   const QString& legendaJanela, QWidget* parent)
    : QDialog(parent), m_contexto(contexto), m_senso(senso), m_tipo(tipo), m_pedido(pedido)
{
    setObjectName(QStringLiteral("frmComPe"));
    setWindowTitle(QStringLiteral("Importação de Pedido - ") + legendaJanela);
    montar();
    mostrarPedido();
}

void frmComPe::montar()
{
    auto* fraPedido = new QGroupBox(QStringLiteral("Pedido"), this);
    fraPedido->setObjectName(QStringLiteral("fraPedido"));
    txtPedido = mostrado("txtPedido", fraPedido, 90);
    txtDataPedido = mostrado("txtDataPedido", fraPedido, 100);
    txtSituacao = mostrado("txtSituacao", fraPedido);
    auto* pedido = new QGridLayout(fraPedido);
    linhaCampo(pedido, 0, 0, novoRotulo(QStringLiteral("lblPedido"), QStringLiteral("Nº do Pedido"), fraPedido), txtPedido);
    linhaCampo(pedido, 0, 2, novoRotulo(QStringLiteral("lblDataPedido"), QStringLiteral("Data do Pedido"), fraPedido),
               txtDataPedido);
    linhaCampo(pedido, 0, 4, novoRotulo(QStringLiteral("lblSituacao"), QStringLiteral("Situação"), fraPedido),
               txtSituacao);
    pedido->setColumnStretch(5, 1);

    lblNatureza = novoRotulo(QStringLiteral("lblNatureza"), QStringLiteral("CFOP/Natureza de Operação"), this);
    txtNatureza = novoCampo(QStringLiteral("txtNatureza"), this, {.maximo = 10, .larguraMaxima = 70});
    cmbNatureza = cadastros::novaLista(QStringLiteral("cmbNatureza"), this, true);
    lblNatureza->setBuddy(txtNatureza);
    auto* natureza = new QHBoxLayout;
    natureza->addWidget(lblNatureza);
    natureza->addWidget(txtNatureza);
    natureza->addWidget(cmbNatureza, 1);

    tabPedido = new QTabWidget(this);
    tabPedido->setObjectName(QStringLiteral("tabPedido"));
    auto* pessoa = new QWidget(tabPedido);
    txtCnpj = mostrado("txtCnpj", pessoa, 150);
    txtCodigo = mostrado("txtCodigo", pessoa, 90);
    txtNome = mostrado("txtNome", pessoa);
    txtEndereco = mostrado("txtEndereco", pessoa);
    txtNumero = mostrado("txtNumero", pessoa, 80);
    txtComplemento = mostrado("txtComplemento", pessoa, 150);
    txtCep = mostrado("txtCep", pessoa, 90);
    txtBairro = mostrado("txtBairro", pessoa);
    txtCidade = mostrado("txtCidade", pessoa);
    txtUF = mostrado("txtUF", pessoa, 40);
    txtTelefone = mostrado("txtTelefone", pessoa, 150);
    txtEmail = mostrado("txtEmail", pessoa);
    auto* dados = new QGridLayout;
    // Each label is unnamed and built from UTF-8 text so accented captions show correctly; largura
    // is the number of grid columns the field spans.
    const auto linha = [&](int l, int c, const char* rotulo, QWidget* campo, int largura = 1) {
        linhaCampo(dados, l, c, novoRotulo(QString(), QString::fromUtf8(rotulo), pessoa), campo, largura);
    };
    linha(0, 0, "C.N.P.J.", txtCnpj);
    linha(0, 2, "Código", txtCodigo);
    linha(1, 0, "Nome", txtNome, 3);
    linha(2, 0, "Endereço", txtEndereco, 3);
    linha(3, 0, "Número", txtNumero);
    linha(3, 2, "Compl.", txtComplemento);
    linha(4, 0, "CEP", txtCep);
    linha(4, 2, "Bairro", txtBairro);
    linha(5, 0, "Cidade", txtCidade);
    linha(5, 2, "UF", txtUF);
    linha(6, 0, "Telefone", txtTelefone);
    linha(6, 2, "E-mail", txtEmail);
    m_parcelas = new ModeloGrade<ParcelaPedido>(
        {coluna(QStringLiteral("Vencimento"), &ParcelaPedido::vencimento).comLargura(90),
         coluna(QStringLiteral("Vlr Parcela"), &ParcelaPedido::valor)},
        this);
    m_parcelas->definirSomenteLeitura(true);
    grdParcelas = novaGradeLinhas(QStringLiteral("grdParcelas"), m_parcelas, pessoa);
    grdParcelas->setMinimumWidth(220);
    auto* fraParcelas = new QGroupBox(QStringLiteral("Parcelas"), pessoa);
    (new QVBoxLayout(fraParcelas))->addWidget(grdParcelas);
    auto* paginaPessoa = new QHBoxLayout(pessoa);
    paginaPessoa->addLayout(dados, 1);
    paginaPessoa->addWidget(fraParcelas);
    tabPedido->addTab(pessoa, QStringLiteral("Dados da Pessoa"));

    // The same column list serves both line grids; only the service grid gets the %ISS column,
    // placed before Medida.
    const auto colunasLinha = [](bool iss) {
        QList<Coluna<LinhaPedido>> c{
            coluna(QStringLiteral("Referência"), &LinhaPedido::referencia).comLargura(90),
            coluna(QStringLiteral("Descrição"), &LinhaPedido::descricao).comLargura(300),
            coluna(QStringLiteral("Vlr Unitário"), &LinhaPedido::valorUnitario).comLargura(100),
            coluna(QStringLiteral("Qtde"), &LinhaPedido::quantidade).comLargura(70),
        };
        if (iss)
            c << coluna(QStringLiteral("%ISS"), &LinhaPedido::iss).comLargura(60);
        c << coluna(QStringLiteral("Medida"), &LinhaPedido::medida);
        return c;
    };
    m_itens = new ModeloGrade<LinhaPedido>(colunasLinha(false), this);
    m_itens->definirSomenteLeitura(true);
    grdItens = novaGradeLinhas(QStringLiteral("grdItens"), m_itens, tabPedido);
    tabPedido->addTab(grdItens, QStringLiteral("Itens"));
    m_servicos = new ModeloGrade<LinhaPedido>(colunasLinha(true), this);
    m_servicos->definirSomenteLeitura(true);
    grdServicos = novaGradeLinhas(QStringLiteral("grdServicos"), m_servicos, tabPedido);
    tabPedido->addTab(grdServicos, QStringLiteral("Serviços"));

    auto* fraResumo = new QGroupBox(QStringLiteral("Resumo"), this);
    fraResumo->setObjectName(QStringLiteral("fraResumo"));
    panTotal = novoPainel(QStringLiteral("panTotal"), fraResumo);
    panTotal->setMinimumWidth(110);
    lblFrete = novoRotulo(QStringLiteral("lblFrete"), QStringLiteral("Total do Frete"), fraResumo);
    txtFrete = novoNumero(QStringLiteral("txtFrete"), fraResumo, 110, false);
    chkFrete = novaCaixa(QStringLiteral("chkFrete"), QStringLiteral("O Frete será pago pelo Cliente"), fraResumo);
    auto* resumo = new QHBoxLayout(fraResumo);
    resumo->addWidget(novoRotulo(QStringLiteral("lblTotal"), QStringLiteral("Total do Pedido"), fraResumo));
    resumo->addWidget(panTotal);
    resumo->addSpacing(16);
    resumo->addWidget(lblFrete);
    resumo->addWidget(txtFrete);
    resumo->addSpacing(16);
    resumo->addWidget(chkFrete);
    resumo->addStretch();

    btnImportar = novoBotao(QStringLiteral("btnImportar"), QStringLiteral("&Importar"), this);
    btnSair = novoBotao(QStringLiteral("btnSair"), QStringLiteral("&Sair"), this);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnImportar);
    botoes->addWidget(btnSair);

    auto* corpo = new QVBoxLayout(this);
    corpo->addWidget(fraPedido);
    corpo->addLayout(natureza);
    corpo->addWidget(tabPedido, 1);
    corpo->addWidget(fraResumo);
    corpo->addLayout(botoes);
    resize(860, 560);

    // The nature by its code or from the list; then the freight, whose Enter imports.
    ligarEscolhaNatureza(txtNatureza, cmbNatureza, lblNatureza, tipoNaturezaDe(m_tipo), m_senso,
                         m_tipo != TipoTransacao::OutraSaida, [this] { txtFrete->setFocus(); });
    enterAcionaBotao(txtFrete, btnImportar);
    connect(btnImportar, &QPushButton::clicked, this, &frmComPe::btnImportar_Click);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    // The tab order runs nature code, nature list, freight, the payer box, Importar and Sair,
    // matching the order the import checks its fields.
    setTabOrder(txtNatureza, cmbNatureza);
    setTabOrder(cmbNatureza, txtFrete);
    setTabOrder(txtFrete, chkFrete);
    setTabOrder(chkFrete, btnImportar);
    setTabOrder(btnImportar, btnSair);
}

void frmComPe::mostrarPedido()
{
    // The number and a zero freight are shown before reading, so they stay visible even when the
    // order is not found.
    txtPedido->setText(numeroPedidoMostrado(m_pedido));
    mostrarValor(txtFrete, Dinheiro());
    const Lido<std::optional<PedidoMostrado>> lido =
        lerPedido(m_contexto, m_pedido, m_senso, m_tipo);
    // A read failure is reported here; the not-found message below is shown only when the read
    // itself succeeded.
    if (!lido)
        mostrarResultado(lido.resultado());
    if (!lido || !lido->has_value()) {
        // Clears every line edit except the number, the freight and the nature, which keep the
        // user's input and the number that was looked for.
        for (QLineEdit* campo : findChildren<QLineEdit*>())
            if (campo != txtPedido && campo != txtFrete && campo != txtNatureza)
                campo->clear();
        panTotal->clear();
        btnImportar->setEnabled(false);
        if (lido)
            gfExibirMensagemStatus(mensagemPedidoInexistente(m_pedido));
        return;
    }
    const PedidoMostrado& p = **lido;
    txtDataPedido->setText(p.data.toString(QStringLiteral("dd/MM/yyyy")));
    txtSituacao->setText(p.situacao);
    txtCnpj->setText(p.cpfCnpj);
    txtCodigo->setText(p.codigo);
    txtNome->setText(p.nome);
    txtEndereco->setText(p.logradouro);
    txtNumero->setText(p.numeroEndereco);
    txtComplemento->setText(p.complemento);
    txtCep->setText(p.cep);
    txtBairro->setText(p.bairro);
    txtCidade->setText(p.cidade);
    txtUF->setText(p.uf);
    txtTelefone->setText(p.telefone);
    txtEmail->setText(p.email);
    panTotal->setText(p.total.formatar());
    m_parcelas->definirLinhas(p.parcelas);
    m_itens->definirLinhas(p.itens);
    m_servicos->definirLinhas(p.servicos);
    btnImportar->setEnabled(true);
    // Moves every field back to its start so long names and addresses show their beginning rather
    // than their end.
    for (QLineEdit* campo : findChildren<QLineEdit*>())
        campo->setCursorPosition(0);
}

void frmComPe::btnImportar_Click()
{
    const NivelExperiencia nivel = sessao().nivelExperiencia;
    // Checks run in order and stop at the first failure: nature chosen, then freight filled, then
    // freight numeric. A zero freight passes.
    if (!gfCampoEscolhido(cmbNatureza, lblNatureza, nivel) || !gfCampoInformado(txtFrete, lblFrete, nivel)
        || !gfCampoNumerico(txtFrete, lblFrete, nivel))
        return;
    if (!confirmar(QStringLiteral("Confirma a importação do Pedido Número ") + numeroPedidoMostrado(m_pedido)
                   + QStringLiteral("?")))
        return;
    ImportacaoPedido imp;
    imp.pedido = m_pedido;
    imp.senso = m_senso;
    imp.tipo = m_tipo;
    imp.natureza = tagCampoId(cmbNatureza);
    // The typed freight is read at two decimals and turned into cents. For example, "12,5" becomes
    // 12.50 and then 1250 cents. The fallback to an empty quantity only matters if the numeric
    // check above were bypassed.
    imp.frete = Dinheiro::deCentavos(numeroDigitado(txtFrete, 2).value_or(Quantidade()).comCasas(2).unidades());
    imp.fretePagoPessoa = chkFrete->isChecked();
    qint64 nova = 0;
    Resultado r;
    {
        // The busy pointer lives only in this block, so it is gone before any result message is
        // shown.
        const Ampulheta ampulheta;
        r = importarPedido(m_contexto, imp, nova);
    }
    // A result naming the txtImpPedidoVenda field is shown with no widget to focus. Any other
    // field name is looked up among this dialog's children, and findChild gives null when there is
    // none. A failed import returns here and leaves the dialog open.
    if (!mostrarGravacao(r, r.campo == QStringLiteral("txtImpPedidoVenda") ? nullptr : findChild<QWidget*>(r.campo)))
        return;
    // The new number is kept only after a successful import, so the caller can read it once the
    // dialog is accepted.
    m_transacao = nova;
    accept();
}

} // namespace tarvelune::transacoes
