/*
 * Fills the shared permission grid with the group's operational units and saves each row through
 * gravarPermissaoUnidade; the second checkbox means default unit. lerLinhas labels each unit with
 * its name followed by its formatted CNPJ. podeGravar refuses, on the window side, to take access
 * away from the row currently marked as default. gravar writes under the write right passed in the
 * parameters and shows the outcome.
 */
#include "admin/users/frmPerUn.h"

#include "admin/ui/ExibirResultado.h"
#include "admin/users/RegrasPermissao.h"
#include "common/format/Documents.h"
#include "common/messages/UserMessages.h"
#include "common/session/ContextoOperacao.h"
#include "common/session/Session.h"
#include "common/sql/Statements.h"
#include "common/ui/NomesJanelas.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>

namespace tarvelune::admin {

frmPerUn::frmPerUn(ParametrosPermissao parametros, QWidget* parent)
    : JanelaPermissao(std::move(parametros),
                      Textos{janelas::frmPerUn, QStringLiteral("Permissão de acesso às Unidades Operacionais"),
                             QStringLiteral("Unidade Operacional"), QStringLiteral("Permitir Acesso"),
                             QStringLiteral("Definir como padrão"), QStringLiteral("chkPadrao"),
                             {QStringLiteral("Unidade Operacional"), QStringLiteral("Acesso "), QStringLiteral("Padrão")},
                             {5000, 800, 800}},
                      parent)
{
    // The base's second checkbox is exposed under this window's own name.
    chkPadrao = chkSegundo;
    montarGrade();
}

QList<JanelaPermissao::Linha> frmPerUn::lerLinhas()
{
    QList<Linha> linhas;
    for (const PermissaoUnidadeLinha& l : permissoesUnidades(bancoAtual(), parametros().grupoId))
        linhas.append({l.unidadeId, l.nome + QStringLiteral(" - ") + gfFormatarCPFCNPJ(l.cnpj, 2), l.acesso, l.padrao});
    return linhas;
}

bool frmPerUn::podeGravar(qint64, bool acesso, bool)
{
    // The default unit keeps its access until another is made the default.
    if (acesso || !segundoDaLinhaEscolhida())
        return true;
    dialogs().message(mensagemUnidadePadrao(), tituloUsuario(), DialogIcon::Error);
    return false;
}

bool frmPerUn::gravar(qint64 id, bool acesso, bool segundo)
{
    const Resultado r = gravarPermissaoUnidade(parametros().grupoId, id, acesso, segundo,
                                               contextoDaSessao(parametros().permissao));
    // The rules' default-unit refusal is recognised by its text and shown as the same error box as
    // podeGravar's. Every other outcome goes through exibirResultado.
    if (r.situacao == Situacao::Recusado && r.mensagem == mensagemUnidadePadrao()) {
        dialogs().message(r.mensagem, tituloUsuario(), DialogIcon::Error);
        return false;
    }
    exibirResultado(r, false);
    // The return value tells the base whether the row was written.
    return r.ok();
}

} // namespace tarvelune::admin
