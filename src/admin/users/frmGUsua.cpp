/*
 * Sets up the user group register on the shared registration pattern and adds a Permissões button.
 * That button leads, through the type dialog, to the window or unit permission editor for the
 * loaded group. descricaoGrupos describes the table and its one extra checkbox. The overrides hook
 * the pattern's clear, load, save and delete steps to keep the administrators' group read-only and
 * to send deletes through excluirGrupo. Each permission editor receives the group, its description
 * and this window's write right.
 */
#include "admin/users/frmGUsua.h"

#include "admin/ui/ExibirResultado.h"
#include "admin/users/RegrasGrupo.h"
#include "admin/users/frmDPer.h"
#include "admin/users/frmPerUn.h"
#include "admin/users/frmPermi.h"
#include "common/access/AccessControl.h"
#include "common/session/ContextoOperacao.h"
#include "common/session/Session.h"
#include "common/sql/Statements.h"
#include "common/ui/NomesJanelas.h"
#include "registers/pattern/ListaPesquisa.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QPushButton>

namespace tarvelune::admin {

using namespace cadastros;

DescricaoCadastro descricaoGrupos()
{
    DescricaoCadastro d;
    d.janela = janelas::frmGUsua;
    d.titulo = QStringLiteral("Grupos de Usuários");
    d.tabela = QStringLiteral("GrupoUsuario");
    d.chave = QStringLiteral("GrupoUsuarioID");
    d.maximoDescricao = 50;
    d.colunaUnidade = false;
    d.campos = {campoMarcador(QStringLiteral("chkPermissaoEspecial"),
                              QStringLiteral("Permissão para tarefas especiais no Frente de Caixa"),
                              QStringLiteral("PermissaoEspecialFrenteCaixa"))};
    return d;
}

frmGUsua::frmGUsua(QWidget* parent) : frmCadastro(descricaoGrupos(), parent)
{
    // The pattern builds the checkbox from the field description and is looked up here by column
    // name. qobject_cast gives null if the control is not a checkbox, and aoLimpar guards against
    // that.
    chkPermissaoEspecial = qobject_cast<QCheckBox*>(controle(QStringLiteral("PermissaoEspecialFrenteCaixa")));
    btnPermissoes = new QPushButton(QStringLiteral("&Permissões"), btnSair->parentWidget());
    btnPermissoes->setObjectName(QStringLiteral("btnPermissoes"));
    btnPermissoes->setAutoDefault(false);
    // Beside "&Excluir", in the pattern's row of buttons.
    for (QObject* filho : painelPadrao->layout()->children()) {
        auto* linha = qobject_cast<QBoxLayout*>(filho);
        if (linha && linha->indexOf(btnExcluir) >= 0) {
            linha->insertWidget(linha->indexOf(btnExcluir) + 1, btnPermissoes);
            break;
        }
    }
    connect(btnPermissoes, &QPushButton::clicked, this, &frmGUsua::btnPermissoes_Click);
    // The override is called here because a virtual call made from inside the base constructor
    // would not reach it.
    aoLimpar();
}

void frmGUsua::aoLimpar()
{
    // The special permission serves the front counter only.
    if (chkPermissaoEspecial) {
        chkPermissaoEspecial->setChecked(false);
        // The checkbox is enabled only when the session's company has the activity code passed
        // here.
        chkPermissaoEspecial->setEnabled(sessao().companyHasActivity(u'4'));
    }
    // Permissions need a loaded group, so the button stays off until aposCarregar switches it on.
    if (btnPermissoes)
        btnPermissoes->setEnabled(false);
    // Saving is switched back on because aposCarregar turns it off while the administrators' group
    // is loaded.
    btnGravar->setEnabled(true);
}

void frmGUsua::aposCarregar(qint64 id, const QVariantMap&)
{
    // The administrators' group may do everything, so saving, deleting and permissions are all
    // switched off for it.
    const bool administradores = id == kGrupoAdministradores;
    btnGravar->setEnabled(!administradores);
    btnExcluir->setEnabled(!administradores);
    btnPermissoes->setEnabled(!administradores);
}

Resultado frmGUsua::gravarRegistro(qint64 id, const QVariantMap& valores)
{
    // A refusal comes back to the window, which shows it like any other outcome.
    const Resultado alteravel = podeAlterarGrupo(id);
    if (!alteravel.ok())
        return alteravel;
    return frmCadastro::gravarRegistro(id, valores);
}

Resultado frmGUsua::excluirRegistro(qint64 id)
{
    Resultado excluido = excluirGrupo(id, contextoDaSessao(permissao()));
    // A refused delete concerns the whole group, so it is told in a box.
    if (excluido.situacao == Situacao::Recusado)
        excluido.campo.clear();
    return excluido;
}

void frmGUsua::btnPermissoes_Click()
{
    const qint64 grupo = registroAtual();
    // The slot is public, so it repeats the loaded-group and administrators' checks that the
    // button's enabled state already applies.
    if (grupo == 0 || grupo == kGrupoAdministradores)
        return;
    const QString descricao = cmbDescricao->currentText().trimmed();
    frmDPer tipo(this);
    // The return value of exec is not used; escolha() carries the answer, and it is Nenhuma for
    // Sair or a plain close.
    tipo.exec();
    // The permission windows write under this window's own right to write.
    const int escrita = permissao();
    switch (tipo.escolha()) {
    case frmDPer::Escolha::Telas: {
        frmPermi telas(ParametrosPermissao{grupo, descricao, escrita}, this);
        telas.exec();
        break;
    }
    case frmDPer::Escolha::Unidades: {
        frmPerUn unidades(ParametrosPermissao{grupo, descricao, escrita}, this);
        unidades.exec();
        break;
    }
    case frmDPer::Escolha::Nenhuma:
        break;
    }
}

} // namespace tarvelune::admin
