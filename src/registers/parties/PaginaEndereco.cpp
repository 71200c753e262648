/*
 * Builds and drives one address page of a party window. The constructor lays out the fields and
 * names every control with the page index. It also wires the district list, the postal-code
 * button, Enter navigation and the clear button, then clears the page. endereco() reads the fields
 * into an EnderecoPessoa, mostrar() writes one back, gravar() checks, confirms and saves it
 * through the address rules, and excluir() deletes the stored one. m_enderecoId is the state these
 * share: it is set only through definirEnderecoId, carried into every address read, and it governs
 * whether Excluir is enabled.
 */
#include "registers/parties/PaginaEndereco.h"

#include "common/ui/Botao.h"
#include "common/checks/CheckCourse.h"
#include "common/format/Documents.h"
#include "common/lookups/PostalCode.h"
#include "common/lookups/RecordField.h"
#include "common/lookups/SingleValues.h"
#include "common/lookups/SpecificLists.h"
#include "common/messages/StatusMessage.h"
#include "common/messages/UserMessages.h"
#include "common/session/Session.h"
#include "common/ui/FieldServices.h"
#include "common/ui/FieldValues.h"
#include "platform/ui/Dialogs.h"
#include "registers/parties/RegrasEndereco.h"
#include "registers/parties/RegrasPessoa.h"
#include "registers/pattern/ListaPesquisa.h"

#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tarvelune::pessoas {

// Any type outside 1 to 4 gives an empty string.
QString legendaEndereco(int tipo)
{
    switch (tipo) {
    case 1: return QStringLiteral("Endereço Residencial");
    case 2: return QStringLiteral("Endereço Comercial");
    case 3: return QStringLiteral("Endereço Cobrança");
    case 4: return QStringLiteral("Endereço Entrega");
    default: return {};
    }
}

namespace {

// Appends the page index in brackets: base "txtEndereco" with index 1 gives "txtEndereco(1)".
QString nomeIndexado(const char* base, int indice)
{
    return QStringLiteral("%1(%2)").arg(QString::fromLatin1(base)).arg(indice);
}

} // namespace

PaginaEndereco::PaginaEndereco(int indice, QWidget* parent)
    : QWidget(parent)
    , m_indice(indice)
{
    // Every control below gets the same index suffix, so the controls of different pages are told
    // apart by name.
    setObjectName(nomeIndexado("tabEndereco", indice));
    auto* grade = new QGridLayout;
    // linha is the current grid row; each block below fills one row and then advances it.
    int linha = 0;
    auto rotulo = [&](const char* nome, const QString& texto) {
        auto* l = new QLabel(texto, this);
        l->setObjectName(nomeIndexado(nome, indice));
        return l;
    };
    // A maximo of 0 leaves the length unlimited; the postal code is limited by its input mask
    // instead.
    auto campo = [&](const char* nome, int maximo) {
        auto* e = new QLineEdit(this);
        e->setObjectName(nomeIndexado(nome, indice));
        if (maximo > 0)
            e->setMaxLength(maximo);
        selecionarTextoAoFocar(e);
        return e;
    };
    // City, state and dialling prefix come from the chosen district, so they are read-only and are
    // skipped when focus moves.
    auto somenteLeitura = [&](const char* nome) {
        auto* e = campo(nome, 0);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        return e;
    };

    lblEndereco = rotulo("lblEndereco", QStringLiteral("Endereço"));
    txtEndereco = campo("txtEndereco", 100);
    lblNumero = rotulo("lblNumero", QStringLiteral("Número"));
    txtNumero = campo("txtNumero", 20);
    txtNumero->setMaximumWidth(110);
    grade->addWidget(lblEndereco, linha, 0);
    // The main field spans columns 1 to 3, and columns 4 and 5 hold a second label and a narrow
    // field; the rows below repeat this pattern.
    grade->addWidget(txtEndereco, linha, 1, 1, 3);
    grade->addWidget(lblNumero, linha, 4);
    grade->addWidget(txtNumero, linha, 5);
    ++linha;

    auto* lblComplemento = rotulo("lblComplemento", QStringLiteral("Complemento"));
    txtComplemento = campo("txtComplemento", 30);
    lblCep = rotulo("lblCep", QStringLiteral("CEP"));
    txtCep = campo("txtCep", 0);
    // The text keeps the mask's hyphen; every place that reads the postal code passes it through
    // normalizarDocumento.
    txtCep->setInputMask(QStringLiteral("99999-999;_"));
    txtCep->setMaximumWidth(110);
    bntRaioCEP = new QToolButton(this);
    bntRaioCEP->setObjectName(nomeIndexado("bntRaioCEP", indice));
    bntRaioCEP->setText(QStringLiteral("Buscar"));
    bntRaioCEP->setToolTip(QStringLiteral("Buscar o endereço pelo CEP"));
    auto* cep = new QHBoxLayout;
    cep->addWidget(txtCep);
    cep->addWidget(bntRaioCEP);
    grade->addWidget(lblComplemento, linha, 0);
    grade->addWidget(txtComplemento, linha, 1, 1, 3);
    grade->addWidget(lblCep, linha, 4);
    grade->addLayout(cep, linha, 5);
    ++linha;

    lblBairro = rotulo("lblBairro", QStringLiteral("Bairro"));
    cmbBairro = new cadastros::ListaPesquisa(this);
    cmbBairro->setObjectName(nomeIndexado("cmbBairro", indice));
    grade->addWidget(lblBairro, linha, 0);
    grade->addWidget(cmbBairro, linha, 1, 1, 5);
    ++linha;

    auto* lblCidade = rotulo("lblCidade", QStringLiteral("Cidade"));
    txtCidade = somenteLeitura("txtCidade");
    auto* lblUF = rotulo("lblUF", QStringLiteral("UF"));
    txtUF = somenteLeitura("txtUF");
    txtUF->setMaximumWidth(110);
    grade->addWidget(lblCidade, linha, 0);
    grade->addWidget(txtCidade, linha, 1, 1, 3);
    grade->addWidget(lblUF, linha, 4);
    grade->addWidget(txtUF, linha, 5);
    ++linha;

    lblFone = rotulo("lblFone", QStringLiteral("Fones"));
    txtDDD = somenteLeitura("txtDDD");
    txtDDD->setMaximumWidth(50);
    txtDDD->setToolTip(QStringLiteral("DDD da cidade"));
    txtFone1 = campo("txtFone1", 50);
    txtFone2 = campo("txtFone2", 50);
    auto* lblFax = rotulo("lblFax", QStringLiteral("Fax"));
    txtFax = campo("txtFax", 50);
    txtFax->setMaximumWidth(110);
    auto* fones = new QHBoxLayout;
    fones->addWidget(txtDDD);
    fones->addWidget(txtFone1);
    fones->addWidget(txtFone2);
    grade->addWidget(lblFone, linha, 0);
    grade->addLayout(fones, linha, 1, 1, 3);
    grade->addWidget(lblFax, linha, 4);
    grade->addWidget(txtFax, linha, 5);
    ++linha;

    lblPonto = rotulo("lblPonto", QStringLiteral("Ponto de Referência"));
    txtPonto = campo("txtPonto", 150);
    grade->addWidget(lblPonto, linha, 0);
    grade->addWidget(txtPonto, linha, 1, 1, 5);
    // Column 1 takes the spare width, so the wide fields grow with the window while labels and
    // width-capped fields keep their size.
    grade->setColumnStretch(1, 1);

    auto botao = [&](const char* nome, const QString& texto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(nomeIndexado(nome, indice));
        // autoDefault is off so none of the page's buttons becomes the default button; Enter is
        // wired explicitly below.
        b->setAutoDefault(false);
        return b;
    };
    btnGravarEndereco = botao("btnGravarEndereco", QStringLiteral("&Gravar"));
    btnExcluirEndereco = botao("btnExcluirEndereco", QStringLiteral("&Excluir"));
    btnLimparEndereco = botao("btnLimparEndereco", QStringLiteral("&Limpar"));
    btnSairEndereco = botao("btnSairEndereco", QStringLiteral("&Sair"));
    auto* botoes = linhaDeBotoes({btnGravarEndereco, btnExcluirEndereco, btnLimparEndereco, btnSairEndereco});

    auto* corpo = new QVBoxLayout(this);
    corpo->addLayout(grade);
    corpo->addStretch();
    corpo->addLayout(botoes);

    connect(bntRaioCEP, &QToolButton::clicked, this, &PaginaEndereco::bntRaioCEP_Click);
    // The districts are loaded on each opening rather than at construction, so the page starts
    // with an empty list.
    connect(cmbBairro, &cadastros::ListaPesquisa::abrindo, this, [this] {
        cmbBairro->substituirEntradas([](QComboBox* c) { gfMontarComboBairroCidade(c, true); });
    });
    // An index of -1 (nothing chosen) is ignored; a real choice fills city, state and dialling
    // prefix.
    connect(cmbBairro, &cadastros::ListaPesquisa::escolhida, this, [this](int i) {
        if (i >= 0)
            escolherBairro(cmbBairro->itemData(i).toLongLong());
    });
    connect(btnLimparEndereco, &QPushButton::clicked, this, &PaginaEndereco::limpar);
    // Enter moves from field to field and, in the last one, saves.
    for (QLineEdit* e : {txtEndereco, txtNumero, txtComplemento, txtCep, txtFone1, txtFone2, txtFax})
        connect(e, &QLineEdit::returnPressed, this, [e] { focarProximoCampo(e); });
    enterAcionaBotao(txtPonto, btnGravarEndereco);
    // Starts the page empty with no stored address, which also disables Excluir.
    limpar();
}

// Maps a column of the address to its control and gives nullptr for any other column, Complemento
// included; campoNaTela uses this to mark a refused field.
QWidget* PaginaEndereco::controle(const QString& coluna) const
{
    if (coluna == u"Logradouro") return txtEndereco;
    if (coluna == u"Numero") return txtNumero;
    if (coluna == u"Cep") return txtCep;
    if (coluna == u"BairroID") return cmbBairro;
    if (coluna == u"Telefone1") return txtFone1;
    if (coluna == u"Telefone2") return txtFone2;
    if (coluna == u"Fax") return txtFax;
    if (coluna == u"PontoDeReferencia") return txtPonto;
    return nullptr;
}

QWidget* PaginaEndereco::rotulo(const QString& coluna) const
{
    if (coluna == u"Logradouro") return lblEndereco;
    if (coluna == u"Numero") return lblNumero;
    if (coluna == u"Cep") return lblCep;
    if (coluna == u"BairroID") return lblBairro;
    // Both telephones share the one label "Fones".
    if (coluna == u"Telefone1" || coluna == u"Telefone2") return lblFone;
    if (coluna == u"Fax") return findChild<QWidget*>(QStringLiteral("lblFax"));
    if (coluna == u"PontoDeReferencia") return lblPonto;
    return nullptr;
}

// Reacts to a choice in the list: 0 is ignored, and otherwise the id becomes the list's tag before
// city, state and DDD are filled. mostrarBairro, by contrast, reduces the list to the one
// district.
void PaginaEndereco::escolherBairro(qint64 bairroId)
{
    if (bairroId == 0)
        return;
    definirTagCampo(cmbBairro, bairroId);
    gfPreencherBairroCombo(cmbBairro, txtCidade, txtUF, txtDDD);
}

void PaginaEndereco::mostrarBairro(qint64 bairroId)
{
    // The district becomes the list's only entry, chosen, with its city and state.
    definirTagCampo(cmbBairro, bairroId);
    gfPreencherBairro(cmbBairro, txtCidade, txtUF, txtDDD);
}

EnderecoPessoa PaginaEndereco::endereco(qint64 pessoaId) const
{
    EnderecoPessoa e;
    e.id = m_enderecoId;
    e.pessoaId = pessoaId;
    e.tipoEndereco = tipoEndereco();
    e.logradouro = txtEndereco->text().trimmed();
    e.numero = txtNumero->text().trimmed();
    e.complemento = txtComplemento->text().trimmed();
    // Only the digits are kept, so "01310-100" becomes "01310100".
    e.cep = normalizarDocumento(txtCep->text());
    const int i = cmbBairro->currentIndex();
    // No chosen district (index -1) is stored as 0.
    e.bairroId = i >= 0 ? cmbBairro->itemData(i).toLongLong() : 0;
    e.telefone1 = txtFone1->text().trimmed();
    e.telefone2 = txtFone2->text().trimmed();
    e.fax = txtFax->text().trimmed();
    e.pontoReferencia = txtPonto->text().trimmed();
    return e;
}

void PaginaEndereco::mostrar(const EnderecoPessoa& e)
{
    // Goes through definirEnderecoId so that Excluir follows whether the shown address is stored.
    definirEnderecoId(e.id);
    txtEndereco->setText(e.logradouro);
    txtNumero->setText(e.numero);
    txtComplemento->setText(e.complemento);
    txtCep->setText(e.cep);
    // An address without a district empties the list and any text typed into it.
    if (e.bairroId != 0) {
        mostrarBairro(e.bairroId);
    } else {
        cmbBairro->clear();
        cmbBairro->setEditText(QString());
    }
    txtFone1->setText(e.telefone1);
    txtFone2->setText(e.telefone2);
    txtFax->setText(e.fax);
    txtPonto->setText(e.pontoReferencia);
}

void PaginaEndereco::limpar()
{
    definirEnderecoId(0);
    // The read-only city, state and DDD are cleared too, as they belong to the district.
    for (QLineEdit* e : {txtEndereco, txtNumero, txtComplemento, txtCep, txtCidade, txtUF, txtDDD, txtFone1, txtFone2,
                         txtFax, txtPonto})
        e->clear();
    cmbBairro->clear();
    cmbBairro->setEditText(QString());
    // The tag is reset as well, so no district id from a previous address remains.
    definirTagCampo(cmbBairro, 0);
}

// A refusal from verificarEndereco is shown on its field through campoNaTela and stops before any
// question is asked. After that come the confirmation and the save, and the returned id becomes
// the page's stored address.
bool PaginaEndereco::gravar(qint64 pessoaId, const ContextoOperacao& contexto, bool exigirReferencia)
{
    const EnderecoPessoa e = endereco(pessoaId);
    if (!mostrarResultado(verificarEndereco(e, exigirReferencia),
                          [this](const QString& coluna) { return campoNaTela(coluna); }))
        return false;
    // Once the check passes, every label an earlier refusal may have marked is set back.
    for (QWidget* l : {lblEndereco, lblNumero, lblCep, lblBairro, lblFone, lblPonto})
        aprovarCampo(l);
    if (!confirmar(QStringLiteral("Confirma a gravação ?")))
        return false;
    // The same exigirReferencia flag goes to both the check and the save.
    const Resultado r = gravarEndereco(e, contexto, exigirReferencia);
    if (!mostrarGravacao(r))
        return false;
    // r.id identifies the stored address, which also enables Excluir while Gravar is enabled.
    definirEnderecoId(r.id);
    return true;
}

bool PaginaEndereco::excluir(int permissao)
{
    // Nothing is asked for an address that was never stored (id 0).
    if (m_enderecoId == 0 || !confirmar(QStringLiteral("Confirma a exclusão ?")))
        return false;
    // The permission becomes a session context for the delete; on failure the page keeps its
    // fields and its id.
    if (!mostrarGravacao(excluirEndereco(m_enderecoId, contextoDaSessao(permissao)), nullptr, nullptr, true))
        return false;
    limpar();
    return true;
}

void PaginaEndereco::definirEnderecoId(qint64 id)
{
    m_enderecoId = id;
    // Excluir is enabled only for a stored address and only if Gravar is enabled at the moment the
    // id is set.
    btnExcluirEndereco->setEnabled(id != 0 && btnGravarEndereco->isEnabled());
}

void PaginaEndereco::bntRaioCEP_Click()
{
    // Only the digits are looked up; an untouched mask gives an empty string, which is refused
    // with a message.
    const QString cep = normalizarDocumento(txtCep->text());
    if (cep.isEmpty()) {
        reprovarCampo(txtCep, lblCep, QStringLiteral("Informe o campo CEP."), sessao().nivelExperiencia, true);
        return;
    }
    aprovarCampo(lblCep);
    // Without the postal-code database file the user is told to fill the address by hand, both on
    // the status bar and in a dialog.
    if (!QFile::exists(arquivoBaseCep())) {
        const QString texto = QStringLiteral("A base de CEP (Cep.db) não está instalada na pasta da base de dados; "
                                             "preencha o endereço manualmente.");
        gfExibirMensagemStatus(texto);
        dialogs().message(texto, tituloUsuario(), DialogIcon::Information);
        return;
    }
    QString logradouro;
    QString complemento;
    qint64 bairro = 0;
    // gfBuscarCEP fills the three outputs; a miss only shows a status message and leaves the
    // fields as they were.
    if (!gfBuscarCEP(cep, logradouro, complemento, bairro)) {
        gfExibirMensagemStatus(QStringLiteral("CEP não encontrado na base de CEP."));
        return;
    }
    txtEndereco->setText(logradouro);
    txtComplemento->setText(complemento);
    // A postal code with no district leaves the district list untouched.
    if (bairro != 0)
        mostrarBairro(bairro);
    // Focus goes to Número, which the postal code does not supply.
    txtNumero->setFocus();
}

} // namespace tarvelune::pessoas
