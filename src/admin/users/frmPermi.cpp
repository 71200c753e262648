/*
 * Fills the shared permission grid with the controlled windows and saves each row through
 * gravarPermissaoTela; the second checkbox means save and delete. Rows keep the order
 * permissoesTelas returns, and every save uses the group and write right that the group register
 * passed in.
 */
#include "admin/users/frmPermi.h"

#include "admin/ui/ExibirResultado.h"
#include "admin/users/RegrasPermissao.h"
#include "common/session/ContextoOperacao.h"
#include "common/session/Session.h"
#include "common/sql/Statements.h"
#include "common/ui/NomesJanelas.h"

namespace tarvelune::admin {

frmPermi::frmPermi(ParametrosPermissao parametros, QWidget* parent)
    : JanelaPermissao(std::move(parametros),
                      Textos{janelas::frmPermi, QStringLiteral("Permissão de acesso às Telas"),
                             QStringLiteral("Nome da Tela"), QStringLiteral("Permitir Leitura dos dados"),
                             QStringLiteral("Permitir Gravação e Exclusão dos dados"), QStringLiteral("chkGravacao"),
                             {QStringLiteral("Nome da Tela"), QStringLiteral("Acesso "),
                              QStringLiteral("Gravação/Exclusão")},
                             {3900, 900, 1800}},
                      parent)
{
    // The base's second checkbox is exposed under this window's own name.
    chkGravacao = chkSegundo;
    montarGrade();
}

QList<JanelaPermissao::Linha> frmPermi::lerLinhas()
{
    QList<Linha> linhas;
    for (const PermissaoTelaLinha& l : permissoesTelas(bancoAtual(), parametros().grupoId))
        linhas.append({l.telaId, l.descricao, l.acesso, l.gravacao});
    return linhas;
}

bool frmPermi::gravar(qint64 id, bool acesso, bool segundo)
{
    const Resultado r = gravarPermissaoTela(parametros().grupoId, id, acesso, segundo,
                                            contextoDaSessao(parametros().permissao));
    // A result that names a field is pointed at the write checkbox; a result without one is shown
    // with no control to focus. In both cases the write checkbox is given as the label.
    exibirResultado(r, false, r.campo.isEmpty() ? nullptr : chkGravacao, chkGravacao);
    return r.ok();
}

} // namespace tarvelune::admin
