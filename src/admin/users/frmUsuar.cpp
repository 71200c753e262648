/*
 * Builds and runs the system users window. The user picks a party, and the window loads any
 * existing user record through lerUsuario. The save and delete buttons pass the fields as
 * DadosUsuario, or just the party id, to gravarUsuario and excluirUsuario. The chosen party and
 * group are kept as ids in the lists' field tags, read back by pessoaEscolhida and grupoEscolhido.
 * m_usuarioExistente records whether the loaded party is already a user, which decides whether a
 * password is required. Controls are disabled to mirror the rules for the reserved and principal
 * users, and limpar returns everything to the empty state.
 */
#include "admin/users/frmUsuar.h"

#include "admin/ui/ExibirResultado.h"
#include "admin/users/RegrasUsuario.h"
#include "common/access/AccessControl.h"
#include "common/checks/FieldChecks.h"
#include "common/lookups/GeneralLists.h"
#include "common/lookups/UnitList.h"
#include "common/messages/StatusMessage.h"
#include "common/messages/UserMessages.h"
#include "common/session/ContextoOperacao.h"
#include "common/session/Session.h"
#include "common/sql/NullValues.h"
#include "common/sql/Statements.h"
#include "common/ui/BusyPointer.h"
#include "common/ui/FieldServices.h"
#include "common/ui/FieldValues.h"
#include "common/ui/Formulario.h"
#include "common/ui/NomesJanelas.h"
#include "common/ui/WindowRegistry.h"
#include "platform/db/Database.h"
#include "registers/pattern/ListaPesquisa.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tarvelune::admin {

using cadastros::ListaPesquisa;

namespace {

// Creates the small "..." button placed beside a list.
QToolButton* busca(const QString& nome, QWidget* pai)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(nome);
    b->setText(QStringLiteral("..."));
    return b;
}

} // namespace

frmUsuar::frmUsuar(QWidget* parent)
    : JanelaRegistro(janelas::frmUsuar, QStringLiteral("Usuários do Sistema"), Opcao::Centralizar, parent)
{
    auto* corpo = new QVBoxLayout(this);

    auto* fraPessoa = new QGroupBox(QStringLiteral("Pessoa"), this);
    fraPessoa->setObjectName(QStringLiteral("fraPessoa"));
    auto* linhaPessoa = new QHBoxLayout(fraPessoa);
    m_tipoPessoa = new QButtonGroup(this);
    // Entry 0 is left empty so that the legend indices 1 and 2 match both the OptPessoa subscripts
    // and the button ids.
    const QString legendasPessoa[3] = {QString(), QStringLiteral("Funcionários / Colaboradores"),
                                       QStringLiteral("Todos os Cadastros de Pessoas")};
    for (int i = 1; i <= 2; ++i) {
        OptPessoa[i] = new QRadioButton(legendasPessoa[i], fraPessoa);
        OptPessoa[i]->setObjectName(QStringLiteral("OptPessoa(%1)").arg(i));
        m_tipoPessoa->addButton(OptPessoa[i], i);
        linhaPessoa->addWidget(OptPessoa[i]);
    }
    corpo->addWidget(fraPessoa);
    // Another kind of party: the name chosen before no longer belongs to the list.
    connect(m_tipoPessoa, &QButtonGroup::idToggled, this, [this](int, bool marcado) {
        if (marcado) {
            cmbDescricao->clear();
            cmbDescricao->setEditText(QString());
            definirTagCampo(cmbDescricao, QString());
        }
    });

    auto* fraDados = new QGroupBox(this);
    fraDados->setObjectName(QStringLiteral("fraDados"));
    auto* grade = new QGridLayout(fraDados);
    lblDescricao = novoRotulo(QStringLiteral("lblDescricao"), QStringLiteral("Nome"), fraDados);
    cmbDescricao = new ListaPesquisa(fraDados);
    cmbDescricao->setObjectName(QStringLiteral("cmbDescricao"));
    cmbDescricao->setMinimumWidth(340);
    btnFuncionario = busca(QStringLiteral("btnFuncionario"), fraDados);
    lblGrupo = novoRotulo(QStringLiteral("lblGrupo"), QStringLiteral("Grupo de Usuários"), fraDados);
    cmbGrupo = new ListaPesquisa(fraDados);
    cmbGrupo->setObjectName(QStringLiteral("cmbGrupo"));
    btnGrupo = busca(QStringLiteral("btnGrupo"), fraDados);
    lblLogin = novoRotulo(QStringLiteral("lblLogin"), QStringLiteral("Login"), fraDados);
    txtLogin = new QLineEdit(fraDados);
    txtLogin->setObjectName(QStringLiteral("txtLogin"));
    txtLogin->setMaxLength(50);
    lblSenha = novoRotulo(QStringLiteral("lblSenha"), QStringLiteral("Senha"), fraDados);
    txtSenha = new QLineEdit(fraDados);
    txtSenha->setObjectName(QStringLiteral("txtSenha"));
    txtSenha->setEchoMode(QLineEdit::Password);
    txtSenha->setMaxLength(100);
    grade->addWidget(lblDescricao, 0, 0);
    grade->addWidget(cmbDescricao, 0, 1);
    grade->addWidget(btnFuncionario, 0, 2);
    grade->addWidget(lblGrupo, 1, 0);
    grade->addWidget(cmbGrupo, 1, 1);
    grade->addWidget(btnGrupo, 1, 2);
    grade->addWidget(lblLogin, 2, 0);
    grade->addWidget(txtLogin, 2, 1);
    grade->addWidget(lblSenha, 3, 0);
    grade->addWidget(txtSenha, 3, 1);
    lblDescricao->setBuddy(cmbDescricao);
    lblGrupo->setBuddy(cmbGrupo);
    lblLogin->setBuddy(txtLogin);
    lblSenha->setBuddy(txtSenha);
    corpo->addWidget(fraDados);

    fraExperiencia = new QGroupBox(QStringLiteral("Nível de experiência no Zelvarin ") + tituloSistemaEmUso(), this);
    fraExperiencia->setObjectName(QStringLiteral("fraExperiencia"));
    auto* linhaNivel = new QVBoxLayout(fraExperiencia);
    const QString legendasNivel[2] = {QStringLiteral("Iniciante, não possui conhecimento no uso das Telas"),
                                      QStringLiteral("Experiente, possui total conhecimento no uso das Telas")};
    auto* nivel = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        optExperiencia[i] = new QRadioButton(legendasNivel[i], fraExperiencia);
        optExperiencia[i]->setObjectName(QStringLiteral("optExperiencia(%1)").arg(i));
        // The button group makes the two levels exclusive; ids 0 and 1 match the optExperiencia
        // subscripts.
        nivel->addButton(optExperiencia[i], i);
        linhaNivel->addWidget(optExperiencia[i]);
    }
    corpo->addWidget(fraExperiencia);

    corpo->addLayout(montarBotoes(this));

    connect(cmbDescricao, &ListaPesquisa::abrindo, this, &frmUsuar::cmbDescricao_DropDown);
    connect(cmbDescricao, &ListaPesquisa::escolhida, this, &frmUsuar::cmbDescricao_Click);
    connect(cmbGrupo, &ListaPesquisa::abrindo, this, &frmUsuar::cmbGrupo_DropDown);
    connect(cmbGrupo, &ListaPesquisa::escolhida, this, &frmUsuar::cmbGrupo_Click);
    connect(btnFuncionario, &QToolButton::clicked, this,
            [] { WindowRegistry::instance().open(janelas::frmFunci); });
    connect(btnGrupo, &QToolButton::clicked, this, [] { WindowRegistry::instance().open(janelas::frmGUsua); });
    // The employee button is enabled only when the window registry contains that window.
    btnFuncionario->setEnabled(WindowRegistry::instance().contains(janelas::frmFunci));
    // In each of these fields, focus selects the text and Enter presses btnGravar.
    for (QWidget* campo : std::initializer_list<QWidget*>{cmbDescricao, cmbGrupo, txtLogin, txtSenha}) {
        selecionarTextoAoFocar(campo);
        enterAcionaBotao(campo, btnGravar);
    }
    limpar();
}

void frmUsuar::limpar()
{
    gfExibirMensagemStatus(QString());
    // Checking the employee option may fire idToggled, which clears the name list again; the loop
    // below clears it in any case.
    OptPessoa[1]->setChecked(true);
    optExperiencia[0]->setChecked(true);
    for (ListaPesquisa* lista : {cmbDescricao, cmbGrupo}) {
        lista->clear();
        lista->setEditText(QString());
        definirTagCampo(lista, QString());
    }
    txtLogin->clear();
    txtSenha->clear();
    txtSenha->setPlaceholderText(QString());
    cmbGrupo->setEnabled(true);
    btnGrupo->setEnabled(true);
    txtLogin->setEnabled(true);
    btnGravar->setEnabled(true);
    btnExcluir->setEnabled(false);
    // With no user loaded, a password is required again on save.
    m_usuarioExistente = false;
}

qint64 frmUsuar::pessoaEscolhida() const
{
    // The id comes from the tag set when an item was chosen, not from the visible text.
    return tagCampoId(cmbDescricao);
}

qint64 frmUsuar::grupoEscolhido() const
{
    return tagCampoId(cmbGrupo);
}

void frmUsuar::cmbDescricao_DropDown()
{
    const bool funcionarios = OptPessoa[1]->isChecked();
    // The list is rebuilt every time it opens, from employees only or from all parties depending
    // on the radio button checked at that moment.
    cmbDescricao->substituirEntradas([this, funcionarios](QComboBox* lista) {
        if (funcionarios)
            gfMontarComboPessoa(lista, lblDescricao, QStringLiteral("2,3,9,10,11"), false, false);
        else
            gfMontarComboPesquisa(lista, lblDescricao, QStringLiteral("Pessoa"), QStringLiteral("PessoaID"),
                                  QStringLiteral("Nome"));
    });
}

void frmUsuar::cmbGrupo_DropDown()
{
    cmbGrupo->substituirEntradas([this](QComboBox* lista) {
        gfMontarComboPesquisa(lista, lblGrupo, QStringLiteral("GrupoUsuario"), QStringLiteral("GrupoUsuarioID"),
                              QStringLiteral("Descricao"));
    });
}

void frmUsuar::cmbGrupo_Click(int indice)
{
    // An index below 0 means nothing was chosen, so the tag is left as it was.
    if (indice >= 0)
        definirTagCampo(cmbGrupo, QString::number(gfNuloInteiro(cmbGrupo->itemData(indice))));
}

void frmUsuar::cmbDescricao_Click(int indice)
{
    if (indice < 0)
        return;
    const qint64 pessoa = gfNuloInteiro(cmbDescricao->itemData(indice));
    // The party id is stored in the tag; saving and deleting read it back from there.
    definirTagCampo(cmbDescricao, QString::number(pessoa));
    btnGravar->setEnabled(true);
    txtLogin->setEnabled(true);
    cmbGrupo->setEnabled(true);
    btnGrupo->setEnabled(true);
    btnExcluir->setEnabled(false);
    // The password field is cleared so that a password typed for another party is not saved to
    // this one.
    txtSenha->clear();

    const std::optional<UsuarioCadastrado> usuario = lerUsuario(bancoAtual(), pessoa);
    m_usuarioExistente = usuario.has_value();
    if (usuario) {
        btnExcluir->setEnabled(true);
        // The group list is filled with the user's group, and its tag is set, so grupoEscolhido
        // returns that group even if the list is never opened.
        gfMontarComboItem(cmbGrupo, lblGrupo, QStringLiteral("GrupoUsuario"), QStringLiteral("GrupoUsuarioID"),
                          QStringLiteral("Descricao"), usuario->grupoId);
        definirTagCampo(cmbGrupo, QString::number(usuario->grupoId));
        txtLogin->setText(usuario->login);
        // Subscript 0 is the beginner option and 1 the experienced one.
        optExperiencia[usuario->nivel == NivelExperiencia::Iniciante ? 0 : 1]->setChecked(true);
        // The stored password is never shown; an empty field keeps it.
        txtSenha->setPlaceholderText(usuario->temSenha ? QStringLiteral("(senha atual mantida)") : QString());
    } else {
        cmbGrupo->clear();
        cmbGrupo->setEditText(QString());
        definirTagCampo(cmbGrupo, QString());
        txtLogin->clear();
        txtSenha->setPlaceholderText(QString());
    }
    // These checks mirror the rules: the reserved user cannot be saved or deleted, and the
    // principal user keeps its login and group and cannot be deleted. The disabled fields are also
    // skipped by the checks in btnGravar_Click.
    if (pessoa == kUsuarioReservado) {
        btnGravar->setEnabled(false);
        btnExcluir->setEnabled(false);
    } else if (pessoa == kUsuarioPrincipal) {
        btnExcluir->setEnabled(false);
        txtLogin->setEnabled(false);
        cmbGrupo->setEnabled(false);
        btnGrupo->setEnabled(false);
    }
    focarProximoCampo(cmbDescricao);
}

QWidget* frmUsuar::campoDe(const QString& nome) const
{
    // Result fields carry the same object names given to the controls above, such as "txtLogin",
    // so a lookup by name finds the right control.
    return findChild<QWidget*>(nome);
}

QWidget* frmUsuar::rotuloDe(const QString& nome) const
{
    if (nome == u"txtLogin")
        return lblLogin;
    if (nome == u"txtSenha")
        return lblSenha;
    if (nome == u"cmbGrupo")
        return lblGrupo;
    // cmbDescricao, and any unknown name, falls back to the name label.
    return lblDescricao;
}

void frmUsuar::btnGravar_Click()
{
    const NivelExperiencia nivel = sessao().nivelExperiencia;
    // The employee register is offered as a way out only when its button is enabled.
    if (!gfCampoEscolhido(cmbDescricao, lblDescricao, nivel,
                          btnFuncionario->isEnabled() ? CadastroOferecido(btnFuncionario) : CadastroOferecido()))
        return;
    // Disabled fields keep their loaded values, so they are not checked. This is the case for the
    // principal user.
    if (cmbGrupo->isEnabled() && !gfCampoEscolhido(cmbGrupo, lblGrupo, nivel, CadastroOferecido(btnGrupo)))
        return;
    if (txtLogin->isEnabled() && !gfCampoInformado(txtLogin, lblLogin, nivel))
        return;
    // A password is required only when the party is not yet a user.
    if (!m_usuarioExistente && !gfCampoInformado(txtSenha, lblSenha, nivel))
        return;
    {
        // The login must be free before anything is asked.
        Rows outro = bancoAtual().query(SqlStatement(
            QStringLiteral("select PessoaID from PessoaUsuario where NomeAcesso = ? and PessoaID <> ?"),
            {txtLogin->text().trimmed(), pessoaEscolhida()}));
        // Only a match is acted on. A failed query does not stop the save, and gravarUsuario runs
        // the same check again.
        if (outro.next()) {
            exibirResultado(Resultado::duplicado(QStringLiteral("txtLogin"), mensagemLoginExiste()), false, txtLogin,
                            lblLogin);
            return;
        }
    }
    if (!confirmar(QStringLiteral("Confirma a gravação ?")))
        return;

    DadosUsuario dados;
    dados.pessoaId = pessoaEscolhida();
    dados.grupoId = grupoEscolhido();
    // The login and password are passed untrimmed; gravarUsuario trims both.
    dados.login = txtLogin->text();
    dados.senha = txtSenha->text();
    dados.nivel = optExperiencia[0]->isChecked() ? NivelExperiencia::Iniciante : NivelExperiencia::Experiente;
    Resultado r;
    {
        // The busy pointer lives only in this block, so it ends before any message is shown.
        Ampulheta ampulheta;
        r = gravarUsuario(dados, contextoDaSessao(permissaoDe(this)));
    }
    // The typed password leaves the screen whatever happened.
    txtSenha->clear();
    // The named field picks both the control and its label; for example "txtSenha" gives txtSenha
    // and lblSenha.
    exibirResultado(r, false, r.campo.isEmpty() ? nullptr : campoDe(r.campo), rotuloDe(r.campo));
    if (!r.ok())
        return;
    // When users edit their own record, the new experience level is also set in the running
    // session.
    if (dados.pessoaId == sessao().pessoaIdUsuario)
        sessao().nivelExperiencia = dados.nivel;
    limpar();
    gfExibirMensagemStatus(QStringLiteral("Gravação efetuada com êxito."));
    cmbDescricao->setFocus();
}

void frmUsuar::btnExcluir_Click()
{
    const qint64 pessoa = pessoaEscolhida();
    // Nothing to delete when no party has been chosen.
    if (pessoa == 0)
        return;
    if (!confirmar(QStringLiteral("Confirma a exclusão ?")))
        return;
    const Resultado r = excluirUsuario(pessoa, contextoDaSessao(permissaoDe(this)));
    exibirResultado(r, true, r.campo.isEmpty() ? nullptr : cmbDescricao, lblDescricao);
    if (!r.ok())
        return;
    limpar();
    gfExibirMensagemStatus(QStringLiteral("Exclusão efetuada com êxito."));
    cmbDescricao->setFocus();
}

void frmUsuar::btnLimpar_Click()
{
    limpar();
    cmbDescricao->setFocus();
}

} // namespace tarvelune::admin
