/*
 * Edits the web-store data of one item in the current unit. The constructor builds the form, wires
 * the supplier lookups and ends by calling carregar, which clears everything with limpar and then
 * fills the fields from carregarProdutoWeb when a row exists. m_alteracao records whether a row is
 * known to exist: it turns on after a load that found a row or after a save, it turns off in
 * limpar, and btnExcluir_Click does nothing while it is off. btnGravar_Click runs the screen
 * checks, turns the three offer fields into an OfertaDigitada for lerOferta, then calls
 * verificarProdutoWeb, asks for confirmation and calls gravarProdutoWeb, in that order. Each
 * clear, load and successful save ends with alteracoes().guardar(), which takes the form's state
 * at that point as its unchanged state.
 */
#include "webstore/produtoweb/frmProdutoWebTray.h"

#include "common/checks/FieldChecks.h"
#include "common/checks/LabelColour.h"
#include "common/format/Documents.h"
#include "common/lookups/CodeLookups.h"
#include "common/lookups/GeneralLists.h"
#include "common/lookups/RecordField.h"
#include "common/lookups/UnitList.h"
#include "common/messages/MostrarResultado.h"
#include "common/messages/StatusMessage.h"
#include "common/messages/UserMessages.h"
#include "common/session/Session.h"
#include "common/sql/Statements.h"
#include "common/ui/BusyPointer.h"
#include "common/ui/FieldServices.h"
#include "common/ui/FieldValues.h"
#include "common/ui/Formulario.h"
#include "common/ui/MaskedFields.h"
#include "common/ui/NomesJanelas.h"
#include "registers/items/MontagemTela.h"
#include "registers/pattern/ListaPesquisa.h"
#include "transactions/sales/PadroesCliente.h"
#include "webstore/produtoweb/RegrasProdutoWeb.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvelune::loja {

namespace {

// Passed as the person class to each of the three supplier lookups (the list, the search by
// document and the search by code), so that none of them can pick a person of another class.
constexpr const char* kClasseFornecedor = "4";

// Each entry's item data is its own index (0 and 1). carregar sets currentIndex from the stored
// value and btnGravar_Click stores currentIndex, so the order of the two texts is the order of the
// stored codes.
QComboBox* novaEscolha(const char* nome, const QString& primeiro, const QString& segundo, QWidget* pai)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->addItem(primeiro, 0);
    c->addItem(segundo, 1);
    return c;
}

} // namespace

// Every widget is created and laid out before carregar runs on the last line, because carregar and
// limpar write to all of them.
frmProdutoWebTray::frmProdutoWebTray(const cadastros::ParametrosProdutoWeb& parametros, QWidget* parent)
    : JanelaRegistro(janelas::frmProdutoWebTray, QStringLiteral("Web - Tray Commerce"),
                     Opcao::PerguntarAoFechar | Opcao::Centralizar | Opcao::EscapeSai, parent),
      m_produto(parametros.produto)
{
    lblCliente = novoRotulo(QStringLiteral("lblCliente"), QStringLiteral("Fornecedor"), this);
    cmbCliente = cadastros::novaLista(QStringLiteral("cmbCliente"), this, true);
    auto* lblDocumento = novoRotulo(QStringLiteral("lblDocumentoCliente"), QStringLiteral("CNPJ/CPF"), this);
    // The supplier's document (labelled CNPJ/CPF), up to 20 characters. The search behind
    // btnBuscarCliente only accepts it when it is numeric.
    txtCliente = novoCampo(QStringLiteral("txtCliente"), this, {.maximo = 20, .larguraMaxima = 150});
    btnBuscarCliente = novoBotao(QStringLiteral("btnBuscarCliente"), QStringLiteral("..."), this);
    auto* lblCodigo = novoRotulo(QStringLiteral("lblCodigoCliente"), QStringLiteral("Código"), this);
    txtCodigoCliente = novoCampo(QStringLiteral("txtCodigoCliente"), this, {.maximo = 15, .larguraMaxima = 110});
    btnBuscarCodigo = novoBotao(QStringLiteral("btnBuscarCodigo"), QStringLiteral("..."), this);
    // Both search buttons only show "...", so they are kept narrow beside their fields.
    for (QPushButton* b : {btnBuscarCliente, btnBuscarCodigo})
        b->setMaximumWidth(30);

    auto* lblLancamento = novoRotulo(QStringLiteral("lblLancamento"), QStringLiteral("Apresentação"), this);
    cboLancamento = novaEscolha("cboLancamento", QStringLiteral("Normal"), QStringLiteral("Lançamento"), this);
    auto* lblDestaque = novoRotulo(QStringLiteral("lblDestaque"), QStringLiteral("Posicao"), this);
    cboDestaque = novaEscolha("cboDestaque", QStringLiteral("Normal"), QStringLiteral("Destaque Inicial"), this);
    lblPesoCubico = novoRotulo(QStringLiteral("lblPesoCubico"), QStringLiteral("Peso Cúbico"), this);
    txtPesoCubico = novoCampo(QStringLiteral("txtPesoCubico"), this, {.maximo = 15, .numero = true});
    lblCategoria = novoRotulo(QStringLiteral("lblCategoria"), QStringLiteral("Categoria"), this);
    txtCategoria = novoCampo(QStringLiteral("txtCategoria"), this, {.maximo = 9, .numero = true});

    // The three offer fields share one row of their own grid, with each label and field pair at
    // columns 0, 2 and 4. lerOferta takes them as a whole, so they are grouped together.
    auto* fraOferta = new QGroupBox(QStringLiteral("Oferta"), this);
    fraOferta->setObjectName(QStringLiteral("fraOferta"));
    lblInicioOferta = novoRotulo(QStringLiteral("lblInicioOferta"), QStringLiteral("Início"), fraOferta);
    txtInicioOferta = new CampoData(fraOferta);
    txtInicioOferta->setObjectName(QStringLiteral("txtInicioOferta"));
    lblFinalOferta = novoRotulo(QStringLiteral("lblFinalOferta"), QStringLiteral("Final"), fraOferta);
    txtFinalOferta = new CampoData(fraOferta);
    txtFinalOferta->setObjectName(QStringLiteral("txtFinalOferta"));
    lblPrecoOferta = novoRotulo(QStringLiteral("lblPrecoOferta"), QStringLiteral("Preço de Venda da Oferta"), fraOferta);
    txtPrecoOferta = novoCampo(QStringLiteral("txtPrecoOferta"), fraOferta, {.maximo = 15, .numero = true});
    auto* oferta = new QGridLayout(fraOferta);
    linhaCampo(oferta, 0, 0, lblInicioOferta, txtInicioOferta);
    linhaCampo(oferta, 0, 2, lblFinalOferta, txtFinalOferta);
    linhaCampo(oferta, 0, 4, lblPrecoOferta, txtPrecoOferta);

    // Every free text gets the same 100-character limit here. verificarProdutoWeb still checks
    // each text against its column when the form is saved.
    const auto texto = [this](const char* nome) { return novoCampo(QString::fromLatin1(nome), this, {.maximo = 100}); };
    txtModelo = texto("txtModelo");
    txtMercadoLivre = texto("txtMercadoLivre");
    txtDisponibilidade = texto("txtDisponibilidade");
    txtGarantia = texto("txtGarantia");
    txtFreteGratis = texto("txtFreteGratis");
    txtNaoEnviar = texto("txtNaoEnviar");

    auto* grade = new QGridLayout;
    grade->addWidget(lblCliente, 0, 0);
    grade->addWidget(cmbCliente, 0, 1, 1, 5);
    grade->addWidget(lblDocumento, 1, 0);
    auto* documento = new QHBoxLayout;
    documento->addWidget(txtCliente);
    documento->addWidget(btnBuscarCliente);
    documento->addSpacing(12);
    documento->addWidget(lblCodigo);
    documento->addWidget(txtCodigoCliente);
    documento->addWidget(btnBuscarCodigo);
    documento->addStretch();
    grade->addLayout(documento, 1, 1, 1, 5);
    linhaCampo(grade, 2, 0, lblLancamento, cboLancamento);
    linhaCampo(grade, 2, 2, lblDestaque, cboDestaque);
    linhaCampo(grade, 3, 0, lblPesoCubico, txtPesoCubico);
    linhaCampo(grade, 3, 2, lblCategoria, txtCategoria);
    grade->addWidget(fraOferta, 4, 0, 1, 6);
    // Object name, caption and field for each free text. The loop below gives each one a labelled
    // row of its own.
    const struct {
        const char* nome;
        const char* legenda;
        QLineEdit* campo;
    } textos[] = {{"lblModelo", "Modelo", txtModelo},
                  {"lblMercadoLivre", "Cód. Mercado Livre", txtMercadoLivre},
                  {"lblDisponibilidade", "Disponibilidade", txtDisponibilidade},
                  {"lblGarantia", "Garantia", txtGarantia},
                  {"lblFreteGratis", "Frete Grátis", txtFreteGratis},
                  {"lblNaoEnviar", "Não Enviar", txtNaoEnviar}};
    // Rows 0 to 4 hold the supplier, the document and code, presentation and position, weight and
    // category, and the offer box. The six texts therefore take rows 5 to 10, and each field spans
    // 5 columns.
    int linha = 5;
    for (const auto& t : textos)
        linhaCampo(grade, linha++, 0, novoRotulo(QString::fromLatin1(t.nome), QString::fromUtf8(t.legenda), this),
                   t.campo, 5);
    // Only the field columns (1 and 3) take the extra width. The label columns keep their natural
    // size.
    grade->setColumnStretch(1, 1);
    grade->setColumnStretch(3, 1);

    QHBoxLayout* botoes = montarBotoes(this);
    // The clear button is not shown on this form. limpar still runs from carregar and after a
    // successful delete.
    btnLimpar->hide();
    auto* corpo = new QVBoxLayout(this);
    corpo->addLayout(grade);
    corpo->addLayout(botoes);

    // The supplier: from the list (class 4, by the name typed), by its
    // document or by its code; Enter in those two fields presses their buttons.
    connect(cmbCliente, &cadastros::ListaPesquisa::abrindo, this, [this] {
        // The entries are rebuilt every time the list opens, so the list reflects the people of
        // class kClasseFornecedor at that moment.
        cmbCliente->substituirEntradas(
            [](QComboBox* c) { gfMontarComboPessoa(c, nullptr, QString::fromLatin1(kClasseFornecedor), false, false); });
    });
    // A choice in the list reloads the person by the id stored in that entry, which also fills the
    // document and code fields, and then moves focus on to the presentation.
    connect(cmbCliente, &cadastros::ListaPesquisa::escolhida, this, [this](int i) {
        mostrarFornecedor(cmbCliente->itemData(i).toLongLong());
        cboLancamento->setFocus();
    });
    connect(btnBuscarCliente, &QPushButton::clicked, this, &frmProdutoWebTray::btnBuscarCliente_Click);
    connect(btnBuscarCodigo, &QPushButton::clicked, this, &frmProdutoWebTray::btnBuscarCodigo_Click);
    // Enter in the document field runs the same search as its button, so typing a document and
    // pressing Enter is enough.
    aoPressionarEnter(txtCliente, [this] {
        btnBuscarCliente->click();
        return true;
    });
    aoPressionarEnter(txtCodigoCliente, [this] {
        btnBuscarCodigo->click();
        return true;
    });
    // Enter in any of these fields presses Gravar and goes through every check of a save. The two
    // supplier search fields are left out of this list because Enter there runs their own search.
    for (QLineEdit* campo : {static_cast<QLineEdit*>(txtInicioOferta), static_cast<QLineEdit*>(txtFinalOferta),
                             txtPrecoOferta, txtPesoCubico, txtCategoria, txtModelo, txtMercadoLivre,
                             txtDisponibilidade, txtGarantia, txtFreteGratis, txtNaoEnviar})
        enterAcionaBotao(campo, btnGravar);
    // This runs last, once every widget and connection exists.
    carregar();
}

// Puts the form back to a new record: no row is known, Excluir is disabled, every field is empty,
// both offer dates are cleared, and the labels that a refusal may have marked are reset. The
// supplier list also loses its entries, which are rebuilt the next time it opens.
void frmProdutoWebTray::limpar()
{
    gfExibirMensagemStatus(QString());
    btnExcluir->setEnabled(false);
    m_alteracao = false;
    txtCliente->clear();
    txtCodigoCliente->clear();
    limparRegistro(cmbCliente);
    // Clearing the entries does not empty the list's edit text, so the edit text is emptied
    // separately.
    cmbCliente->clear();
    cmbCliente->setEditText(QString());
    cboLancamento->setCurrentIndex(0);
    cboDestaque->setCurrentIndex(0);
    for (QLineEdit* e : {txtPesoCubico, txtCategoria, txtPrecoOferta, txtModelo, txtMercadoLivre, txtDisponibilidade,
                         txtGarantia, txtFreteGratis, txtNaoEnviar})
        e->clear();
    // The dates are cleared with a null QDate through definirData, the same call carregar uses to
    // show a stored date.
    txtInicioOferta->definirData(QDate());
    txtFinalOferta->definirData(QDate());
    for (QWidget* l : {static_cast<QWidget*>(lblCliente), static_cast<QWidget*>(lblPesoCubico),
                       static_cast<QWidget*>(lblCategoria), static_cast<QWidget*>(lblInicioOferta),
                       static_cast<QWidget*>(lblFinalOferta), static_cast<QWidget*>(lblPrecoOferta)})
        marcarRotuloValido(l);
    // The cleared form becomes the unchanged state, so closing a blank form does not ask about
    // changes.
    alteracoes().guardar();
}

// This starts from limpar, so both a missing row and a failed read leave a blank new record. A
// failed read is also shown to the user.
void frmProdutoWebTray::carregar()
{
    limpar();
    const Lido<std::optional<ProdutoWebCarregado>> lido =
        carregarProdutoWeb(bancoAtual(), m_produto, unidadeOperacionalAtual());
    if (!lido) {
        mostrarResultado(lido.resultado());
        return;
    }
    // No row for this item in the unit: the form stays in insert mode with m_alteracao off.
    if (!lido->has_value())
        return;
    const ProdutoWebCarregado& c = **lido;
    const DadosProdutoWeb& d = c.dados;
    // A row exists, so the next save updates it. Excluir is offered only when the session may
    // write.
    m_alteracao = true;
    btnExcluir->setEnabled(!somenteLeitura());
    mostrarRegistro(cmbCliente, d.fornecedor, c.nomeFornecedor);
    txtCliente->setText(c.cpfCnpjFornecedor);
    txtCodigoCliente->setText(c.codigoFornecedor);
    cboLancamento->setCurrentIndex(d.apresentacao);
    cboDestaque->setCurrentIndex(d.destaque);
    // The offer fields are filled only when the row has an offer. Otherwise they stay empty from
    // limpar, and lerOferta reads three empty fields back as no offer.
    if (d.oferta) {
        txtInicioOferta->definirData(d.oferta->inicio);
        txtFinalOferta->definirData(d.oferta->fim);
        txtPrecoOferta->setText(d.oferta->preco.formatar());
    }
    // The weight is shown with 2 decimal places, the same scale btnGravar_Click reads it back with
    // (quantidadeDe with 2). A load followed by a save therefore keeps the stored value.
    txtPesoCubico->setText(d.pesoCubico.comCasas(2).formatar());
    txtCategoria->setText(QString::number(d.categoria));
    txtModelo->setText(d.modelo);
    txtMercadoLivre->setText(d.codigoMercadoLivre);
    txtDisponibilidade->setText(d.disponibilidade);
    txtGarantia->setText(d.garantia);
    txtFreteGratis->setText(d.freteGratis);
    txtNaoEnviar->setText(d.naoEnviar);
    alteracoes().guardar();
}

// Shows the person's document, code and name. When the read fails or finds no person, all three
// supplier fields are cleared, so no earlier supplier id is left for a save.
void frmProdutoWebTray::mostrarFornecedor(qint64 pessoa)
{
    const Lido<std::optional<transacoes::PessoaResumo>> p = transacoes::lerPessoaResumo(bancoAtual(), pessoa);
    if (!p || !p->has_value()) {
        txtCliente->clear();
        txtCodigoCliente->clear();
        limparRegistro(cmbCliente);
        return;
    }
    txtCliente->setText((*p)->cpfCnpj);
    txtCodigoCliente->setText((*p)->codigo);
    mostrarRegistro(cmbCliente, (*p)->id, (*p)->nome);
    // The supplier label is reset only when a person was found, because a refusal may have marked
    // it before.
    marcarRotuloValido(lblCliente);
}

// The document must be given and numeric before the search runs. When the search succeeds it has
// filled the code field and the list, and mostrarFornecedor then reloads the supplier by the id
// the list now holds.
void frmProdutoWebTray::btnBuscarCliente_Click()
{
    const NivelExperiencia nivel = sessao().nivelExperiencia;
    if (!gfCampoInformado(txtCliente, lblCliente, nivel) || !gfCampoNumerico(txtCliente, lblCliente, nivel))
        return;
    if (gfBuscarPessoaCPFCNPJ(txtCliente->text(), txtCodigoCliente, cmbCliente, QString::fromLatin1(kClasseFornecedor))) {
        mostrarFornecedor(tagCampoId(cmbCliente));
        cboLancamento->setFocus();
    }
}

// Only presence is checked here, because a code is not required to be numeric the way a document
// is.
void frmProdutoWebTray::btnBuscarCodigo_Click()
{
    const NivelExperiencia nivel = sessao().nivelExperiencia;
    if (!gfCampoInformado(txtCodigoCliente, lblCliente, nivel))
        return;
    if (gfBuscarClienteCodigo(txtCodigoCliente->text(), txtCliente, cmbCliente, QString::fromLatin1(kClasseFornecedor))) {
        mostrarFornecedor(tagCampoId(cmbCliente));
        cboLancamento->setFocus();
    }
}

// The checks run in order and && stops at the first that fails, so at most one field is reported
// per attempt. The offer and the free texts are left to lerOferta and verificarProdutoWeb.
bool frmProdutoWebTray::verificarCampos()
{
    const NivelExperiencia nivel = sessao().nivelExperiencia;
    return gfCampoEscolhido(cmbCliente, lblCliente, nivel) && gfCampoInformado(txtPesoCubico, lblPesoCubico, nivel)
        && gfCampoNumerico(txtPesoCubico, lblPesoCubico, nivel) && gfCampoInformado(txtCategoria, lblCategoria, nivel)
        && gfCampoNumerico(txtCategoria, lblCategoria, nivel);
}

void frmProdutoWebTray::btnGravar_Click()
{
    // This object lives until the method returns, through every early return and the confirmation
    // dialog.
    Ampulheta ampulheta;
    if (!verificarCampos())
        return;
    DadosProdutoWeb d;
    d.produto = m_produto;
    d.fornecedor = tagCampoId(cmbCliente);
    d.categoria = cadastros::inteiroDe(txtCategoria);
    // Any index other than 1 is stored as 0, so only the two codes 0 and 1 ever reach the row.
    d.apresentacao = cboLancamento->currentIndex() == 1 ? 1 : 0;
    d.destaque = cboDestaque->currentIndex() == 1 ? 1 : 0;
    // Read with 2 decimals, the same scale carregar shows the weight with.
    d.pesoCubico = cadastros::quantidadeDe(txtPesoCubico, 2);
    d.modelo = txtModelo->text().trimmed();
    d.codigoMercadoLivre = txtMercadoLivre->text().trimmed();
    d.disponibilidade = txtDisponibilidade->text().trimmed();
    d.garantia = txtGarantia->text().trimmed();
    d.freteGratis = txtFreteGratis->text().trimmed();
    d.naoEnviar = txtNaoEnviar->text().trimmed();
    // The offer goes in as typed, so lerOferta can tell an empty field from a wrong one. An empty
    // date field gives nullopt, while a filled date that does not parse gives an invalid QDate
    // with its Invalido flag set. For example, a start date, an empty end date and a price of
    // 12,50 give inicio and preco with no fim, which is one of the partial offers lerOferta
    // refuses.
    OfertaDigitada oferta;
    oferta.inicio = txtInicioOferta->vazio() ? std::nullopt : std::optional<QDate>(txtInicioOferta->data().value_or(QDate()));
    oferta.inicioInvalido = !txtInicioOferta->vazio() && !txtInicioOferta->data();
    oferta.fim = txtFinalOferta->vazio() ? std::nullopt : std::optional<QDate>(txtFinalOferta->data().value_or(QDate()));
    oferta.fimInvalido = !txtFinalOferta->vazio() && !txtFinalOferta->data();
    // A price that Dinheiro::ler cannot read sets precoInvalido and still leaves preco present as
    // a default Dinheiro. The field then counts as typed, so the refusal is about the amount and
    // not about a missing field.
    const QString preco = txtPrecoOferta->text().trimmed();
    if (!preco.isEmpty()) {
        oferta.preco = Dinheiro::ler(preco);
        oferta.precoInvalido = !oferta.preco;
        if (!oferta.preco)
            oferta.preco = Dinheiro();
    }
    // Maps the field name carried by a refusal to a widget and its label, so mostrarResultado can
    // point at the control. A name missing from the table falls back to the child widget with that
    // object name, with no label.
    const LocalizarCampo localizar = [this](const QString& campo) -> CampoNaTela {
        const QHash<QString, CampoNaTela> campos{
            {QStringLiteral("cmbCliente"), {cmbCliente, lblCliente}},
            {QStringLiteral("txtPesoCubico"), {txtPesoCubico, lblPesoCubico}},
            {QStringLiteral("txtCategoria"), {txtCategoria, lblCategoria}},
            {QStringLiteral("txtInicioOferta"), {txtInicioOferta, lblInicioOferta}},
            {QStringLiteral("txtFinalOferta"), {txtFinalOferta, lblFinalOferta}},
            {QStringLiteral("txtPrecoOferta"), {txtPrecoOferta, lblPrecoOferta}}};
        return campos.value(campo, CampoNaTela{findChild<QWidget*>(campo), nullptr});
    };
    // lerOferta runs first because d.oferta is filled only by it. verificarProdutoWeb then checks
    // the offer in its parsed form.
    if (const Resultado r = lerOferta(oferta, d.oferta); !r.ok()) {
        mostrarResultado(r, localizar);
        return;
    }
    // This is reached only when the offer was accepted, so a label marked by an earlier refused
    // offer is reset here.
    for (QWidget* l : {lblInicioOferta, lblFinalOferta, lblPrecoOferta})
        marcarRotuloValido(l);
    if (const Resultado r = verificarProdutoWeb(bancoAtual(), d); !r.ok()) {
        mostrarResultado(r, localizar);
        return;
    }
    // Confirmation is asked only after every check has passed, so a save that would be refused
    // never asks.
    if (!confirmar(QStringLiteral("Confirma a gravação ?")))
        return;
    const Resultado r = gravarProdutoWeb(contextoDaSessao(permissao()), d);
    if (!mostrarGravacao(r))
        return;
    // After a successful save the row exists: later saves update it and Excluir can remove it.
    m_alteracao = true;
    btnExcluir->setEnabled(true);
    alteracoes().guardar();
    txtCliente->setFocus();
}

// Nothing happens until a row is known. A successful delete returns the form to a blank new
// record.
void frmProdutoWebTray::btnExcluir_Click()
{
    if (!m_alteracao || !confirmar(QStringLiteral("Confirma a exclusão ?")))
        return;
    Ampulheta ampulheta;
    if (!mostrarGravacao(excluirProdutoWeb(contextoDaSessao(permissao()), m_produto), nullptr, nullptr, true))
        return;
    limpar();
    txtCliente->setFocus();
}

void frmProdutoWebTray::btnLimpar_Click()
{
    // Clears the form without deleting anything in the database.
    limpar();
}

} // namespace tarvelune::loja
