/*
 * Builds the "Importação de Vendas" window and turns one click of Importar into a call of
 * importarPedido for the file picked in the folder list. The nature and salesman can be chosen in
 * two ways: by typing a code and pressing Enter or the "..." button, or by picking from the list.
 * Either way the chosen id ends up as the tag of the list, and btnGravar_Click reads the tag, not
 * the text. The nature, salesman and payment lists are rebuilt each time they open; the
 * cost-centre list is filled only once, here.
 */
#include "webstore/pedidos/frmImportacaoProdutoWebTray.h"

#include "common/access/AccessControl.h"
#include "common/checks/FieldChecks.h"
#include "common/checks/LabelColour.h"
#include "common/lookups/CodeLookups.h"
#include "common/lookups/GeneralLists.h"
#include "common/lookups/RecordField.h"
#include "common/lookups/SingleValues.h"
#include "common/lookups/SpecificLists.h"
#include "common/messages/MostrarResultado.h"
#include "common/messages/StatusMessage.h"
#include "common/messages/UserMessages.h"
#include "common/session/ContextoOperacao.h"
#include "common/session/Session.h"
#include "common/sql/Statements.h"
#include "common/ui/Botao.h"
#include "common/ui/BusyPointer.h"
#include "common/ui/EscolhaPasta.h"
#include "common/ui/FecharJanela.h"
#include "common/ui/FieldServices.h"
#include "common/ui/FieldValues.h"
#include "common/ui/Formulario.h"
#include "common/ui/NomesJanelas.h"
#include "common/ui/WindowPlacement.h"
#include "platform/ui/Dialogs.h"
#include "registers/items/MontagemTela.h"
#include "registers/pattern/ListaPesquisa.h"
#include "registers/services/JanelaApoio.h"
#include "transactions/sales/PadroesCliente.h"
#include "webstore/pedidos/ImportacaoPedido.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvelune::loja {

namespace {
// Used when the nature list is filled and again in the typed-code look-up, so both ways of
// choosing a nature draw on the same set.
constexpr qint64 kSensoSaida = 2;
constexpr qint64 kNaturezaSaida = 2;
} // namespace

frmImportacaoProdutoWebTray::frmImportacaoProdutoWebTray(QWidget* parent) : QWidget(parent)
{
    setObjectName(janelas::frmImportacaoProdutoWebTray);
    setWindowTitle(QStringLiteral("Importação de Vendas - Tray Commerce"));
    // CustomizeWindowHint drops Qt's default decorations, so the window keeps only its title bar
    // and close button, with no minimise or maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    lblNatureza = novoRotulo(QStringLiteral("lblNatureza"), QStringLiteral("CFOP/Natureza de Operação"), this);
    txtNatureza = novoCampo(QStringLiteral("txtNatureza"), this, {.maximo = 10, .larguraMaxima = 80});
    btnRaioNatureza = novoBotao(QStringLiteral("btnRaioNatureza"), QStringLiteral("..."), this);
    cmbNatureza = cadastros::novaLista(QStringLiteral("cmbNatureza"), this, true);
    lblVendedor = novoRotulo(QStringLiteral("lblVendedor"), QStringLiteral("Vendedor"), this);
    txtVendedor = novoCampo(QStringLiteral("txtVendedor"), this, {.maximo = 20, .larguraMaxima = 150});
    btnRaioVendedor = novoBotao(QStringLiteral("btnRaioVendedor"), QStringLiteral("..."), this);
    cmbVendedor = cadastros::novaLista(QStringLiteral("cmbVendedor"), this, true);
    // The buttons are kept narrow so that the list beside them gets the width of the row.
    for (QPushButton* b : {btnRaioNatureza, btnRaioVendedor})
        b->setMaximumWidth(30);
    lblCusto = novoRotulo(QStringLiteral("lblCusto"), QStringLiteral("C.Custo"), this);
    cmbCusto = new QComboBox(this);
    cmbCusto->setObjectName(QStringLiteral("cmbCusto"));
    lblTipoPagamento = novoRotulo(QStringLiteral("lblTipoPagamento"), QStringLiteral("Tipo de Pagto."), this);
    cmbTipoPagamento = cadastros::novaLista(QStringLiteral("cmbTipoPagamento"), this);

    auto* grade = new QGridLayout;
    // Puts the label in column 0 and the code box, button and list together across columns 1 to 3.
    // The list has stretch 1, so it takes whatever width the box and button leave.
    const auto linhaBusca = [&](int linha, QLabel* rotulo, QLineEdit* campo, QPushButton* botao, QWidget* lista) {
        grade->addWidget(rotulo, linha, 0);
        auto* juntos = new QHBoxLayout;
        juntos->addWidget(campo);
        juntos->addWidget(botao);
        juntos->addWidget(lista, 1);
        grade->addLayout(juntos, linha, 1, 1, 3);
    };
    linhaBusca(0, lblNatureza, txtNatureza, btnRaioNatureza, cmbNatureza);
    linhaBusca(1, lblVendedor, txtVendedor, btnRaioVendedor, cmbVendedor);
    linhaCampo(grade, 2, 0, lblCusto, cmbCusto);
    linhaCampo(grade, 2, 2, lblTipoPagamento, cmbTipoPagamento);
    // Columns 1 and 3 share the spare width equally, so the two lists of row 2 grow alike.
    grade->setColumnStretch(1, 1);
    grade->setColumnStretch(3, 1);

    auto* fraLocal = new QGroupBox(QStringLiteral("Local dos arquivos de Importação"), this);
    fraLocal->setObjectName(QStringLiteral("fraLocal"));
    pasta = new EscolhaPasta(fraLocal);
    File1 = new QListWidget(fraLocal);
    File1->setObjectName(QStringLiteral("File1"));
    auto* local = new QHBoxLayout(fraLocal);
    local->addWidget(pasta, 1);
    local->addWidget(File1, 1);

    btnGravar = novoBotao(QStringLiteral("btnGravar"), QStringLiteral("Importar"), this);
    btnGravar->setToolTip(QStringLiteral("Importar Pedidos da Web"));
    btnSair = novoBotao(QStringLiteral("btnSair"), QStringLiteral("&Sair"), this);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnGravar);
    botoes->addWidget(btnSair);

    auto* corpo = new QVBoxLayout(this);
    corpo->addLayout(grade);
    corpo->addWidget(fraLocal, 1);
    corpo->addLayout(botoes);

    servicos::escapeFecha(this);
    // The entries are replaced on every opening, so natures registered while the window is open
    // still show up.
    connect(cmbNatureza, &cadastros::ListaPesquisa::abrindo, this, [this] {
        cmbNatureza->substituirEntradas([](QComboBox* c) { gfMontarComboNatureza(c, kSensoSaida, kNaturezaSaida, true); });
    });
    // The id is stored as the list's tag, which is what btnGravar_Click sends. The code box is
    // refilled from that id, so the box and the list cannot disagree.
    connect(cmbNatureza, &cadastros::ListaPesquisa::escolhida, this, [this](int i) {
        const qint64 id = cmbNatureza->itemData(i).toLongLong();
        definirTagCampo(cmbNatureza, id);
        gfBuscarCodigo(txtNatureza, id, QStringLiteral("Natureza"));
        marcarRotuloValido(lblNatureza);
    });
    connect(cmbVendedor, &cadastros::ListaPesquisa::abrindo, this, [this] {
        cmbVendedor->substituirEntradas(
            [](QComboBox* c) { gfMontarComboPessoa(c, nullptr, QStringLiteral("2"), false, false); });
    });
    // For the salesman the box shows the person's CPF/CNPJ. If the read fails, or no person has
    // that id, the box is emptied instead of keeping a stale number.
    connect(cmbVendedor, &cadastros::ListaPesquisa::escolhida, this, [this](int i) {
        const qint64 id = cmbVendedor->itemData(i).toLongLong();
        definirTagCampo(cmbVendedor, id);
        const Lido<std::optional<transacoes::PessoaResumo>> p = transacoes::lerPessoaResumo(bancoAtual(), id);
        txtVendedor->setText(p && p->has_value() ? (*p)->cpfCnpj : QString());
        marcarRotuloValido(lblVendedor);
    });
    connect(cmbTipoPagamento, &cadastros::ListaPesquisa::abrindo, this, [this] {
        cmbTipoPagamento->substituirEntradas([](QComboBox* c) {
            gfMontarComboPesquisa(c, nullptr, QStringLiteral("TipoLancamento"), QStringLiteral("TipoLancamentoID"),
                                  QStringLiteral("Descricao"));
        });
    });
    // Enter in the code box runs the same look-up as the "..." button.
    aoPressionarEnter(txtNatureza, [this] {
        btnRaioNatureza->click();
        return true;
    });
    aoPressionarEnter(txtVendedor, [this] {
        btnRaioVendedor->click();
        return true;
    });
    connect(btnRaioNatureza, &QPushButton::clicked, this, &frmImportacaoProdutoWebTray::btnRaioNatureza_Click);
    connect(btnRaioVendedor, &QPushButton::clicked, this, &frmImportacaoProdutoWebTray::btnRaioVendedor_Click);
    connect(pasta, &EscolhaPasta::pastaMudou, this, &frmImportacaoProdutoWebTray::listarArquivos);
    connect(btnGravar, &QPushButton::clicked, this, &frmImportacaoProdutoWebTray::btnGravar_Click);
    connect(btnSair, &QPushButton::clicked, this, [this] { fecharJanela(this); });

    // The first cost centre is preselected. An empty list gets index -1, so gfComboEscolhido in
    // btnGravar_Click refuses it.
    gfMontarComboFixaPesquisa(cmbCusto, nullptr, QStringLiteral("CentroCusto"), QStringLiteral("CentroCustoID"),
                              QStringLiteral("Descricao"), false);
    cmbCusto->setCurrentIndex(cmbCusto->count() > 0 ? 0 : -1);
    // Fills the file list for the folder already chosen, because pastaMudou only fires on later
    // changes.
    listarArquivos(pasta->pastaEscolhida());
    gfCentralizarTela(this);
}

// Lists only plain files, sorted by name. A folder that does not exist gives an empty list, not an
// error.
void frmImportacaoProdutoWebTray::listarArquivos(const QString& caminho)
{
    File1->clear();
    File1->addItems(QDir(caminho).entryList(QDir::Files, QDir::Name));
}

// The code must be present and numeric before any look-up. Focus moves to the cost centre only
// when the look-up succeeds, so after a failure the clerk stays on the code.
void frmImportacaoProdutoWebTray::btnRaioNatureza_Click()
{
    const NivelExperiencia nivel = sessao().nivelExperiencia;
    if (!gfCampoInformado(txtNatureza, lblNatureza, nivel) || !gfCampoNumerico(txtNatureza, lblNatureza, nivel))
        return;
    if (gfBuscarNaturezaCodigo(txtNatureza, lblNatureza, cmbNatureza, kSensoSaida, true))
        cmbCusto->setFocus();
}

// Looks the person up by the typed CPF/CNPJ, with the same "2" that the salesman list is built
// with.
void frmImportacaoProdutoWebTray::btnRaioVendedor_Click()
{
    const NivelExperiencia nivel = sessao().nivelExperiencia;
    if (!gfCampoInformado(txtVendedor, lblVendedor, nivel) || !gfCampoNumerico(txtVendedor, lblVendedor, nivel))
        return;
    if (gfBuscarPessoaCPFCNPJ(txtVendedor->text(), txtVendedor, cmbVendedor, QStringLiteral("2")))
        focarProximoCampo(cmbVendedor);
}

// The checks run in the order nature, salesman, cost centre, payment type, file and confirmation.
// The first one that fails stops the click, so nothing is imported with a missing choice.
void frmImportacaoProdutoWebTray::btnGravar_Click()
{
    const NivelExperiencia nivel = sessao().nivelExperiencia;
    if (!gfCampoEscolhido(cmbNatureza, lblNatureza, nivel) || !gfCampoEscolhido(cmbVendedor, lblVendedor, nivel)
        || !gfComboEscolhido(cmbCusto, lblCusto, nivel))
        return;
    // The payment type counts as chosen if it has a tag or a current entry. It is refused only
    // when it has neither.
    if (tagCampoId(cmbTipoPagamento) == 0 && cmbTipoPagamento->currentIndex() < 0) {
        marcarRotuloInvalido(lblTipoPagamento);
        dialogs().beep();
        const QString texto = QStringLiteral("O campo Tipo de Pagto. deve ser selecionado.");
        gfExibirMensagemStatus(texto);
        exibirOrientacao(texto, nivel);
        cmbTipoPagamento->setFocus();
        return;
    }
    // The label is cleared here because an earlier refused click may have left it marked invalid.
    marcarRotuloValido(lblTipoPagamento);
    if (!File1->currentItem()) {
        dialogs().message(QStringLiteral("Arquivo deve ser selecionado."), tituloUsuario(), DialogIcon::Information);
        File1->setFocus();
        return;
    }
    // Only the file name is kept; it is joined to the folder when the import is called.
    const QString nome = File1->currentItem()->text();
    if (!confirmar(QStringLiteral("Confirma a Importação do arquivo ") + nome + QStringLiteral(" ?")))
        return;
    OpcoesImportacao opcoes;
    opcoes.natureza = tagCampoId(cmbNatureza);
    opcoes.vendedor = tagCampoId(cmbVendedor);
    opcoes.centroCusto = cmbCusto->currentData().toLongLong();
    opcoes.tipoLancamento = cmbTipoPagamento->currentData().toLongLong();
    ImportacaoFeita feita;
    {
        // The busy pointer lives only inside this block, so it is gone before any message box
        // appears.
        Ampulheta ampulheta;
        feita = importarPedido(contextoDaSessao(permissaoDe(this)), QDir(pasta->pastaEscolhida()).filePath(nome), opcoes);
    }
    // A non-empty error file means the order was refused. Its message is shown as an error, and
    // the folder is listed again so that the list matches what is on disk after the import.
    if (!feita.arquivoErros.isEmpty()) {
        dialogs().message(feita.resultado.mensagem, tituloUsuario(), DialogIcon::Error);
        listarArquivos(pasta->pastaEscolhida());
        return;
    }
    // The clerk is told which sale the order became.
    if (mostrarGravacao(feita.resultado) && feita.transacao > 0)
        dialogs().message(QStringLiteral("Pedido importado como a venda número %1.").arg(feita.transacao),
                          tituloUsuario(), DialogIcon::Information);
}

} // namespace tarvelune::loja
