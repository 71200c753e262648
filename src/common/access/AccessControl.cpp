/*
 * Decides what a user group may do in a window and records it on the window. consultarPermissao
 * joins Tela_GrupoUsuario with Tela, matching on the window name. verificarPermissao runs that
 * lookup inside executarProtegido and turns the result into the window's "permissao" property
 * through definirPermissao. gfVerificarAcesso closes a refused window, while
 * acessoPermitidoAoAbrir only reports the refusal to its caller. permissaoDe later reads the flag
 * back, searching from a widget upward through its parents.
 */
#include "common/access/AccessControl.h"

#include "common/messages/ErrorReport.h"
#include "common/session/Session.h"
#include "common/sql/NullValues.h"
#include "common/ui/FecharJanela.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"

#include <QMdiSubWindow>
#include <QWidget>

#include <stdexcept>

namespace tarvelune {

namespace {

constexpr qint64 kGrupoAdministradores = 1;

} // namespace

ConsultaPermissao consultarPermissao(const QString& nomeJanela, qint64 grupoUsuarioId)
{
    ConsultaPermissao consulta;
    // This test comes before the connection test, so group 1 is granted writes even when no
    // database is open.
    if (grupoUsuarioId == kGrupoAdministradores) {
        consulta.permissao = PermissaoTela::Gravacao;
        return consulta;
    }
    Database* database = Database::current();
    if (!database || !database->isOpen()) {
        consulta.ok = false;
        consulta.erro = QStringLiteral("Sem conexão com a base de dados.");
        return consulta;
    }
    // The name is sent in upper case; the column compares without regard to case.
    Rows rows = database->query(SqlStatement(QStringLiteral("SELECT a.GravacaoExclusao "
                                                            " FROM Tela_GrupoUsuario a, Tela b"
                                                            " WHERE a.TelaID = b.TelaID"
                                                            " AND b.NomeForm = ?"
                                                            " AND a.GrupoUsuarioID = ?"),
                                             {nomeJanela.trimmed().toUpper(), grupoUsuarioId}));
    if (!rows.ok()) {
        consulta.ok = false;
        consulta.erro = rows.error();
        return consulta;
    }
    // With no row the result keeps its default, Negada. The first row gives Gravacao when
    // gfNuloSimNao reads GravacaoExclusao as true, and Leitura otherwise.
    if (rows.next())
        consulta.permissao = gfNuloSimNao(rows.value(QStringLiteral("GravacaoExclusao"))) ? PermissaoTela::Gravacao
                                                                                         : PermissaoTela::Leitura;
    return consulta;
}

namespace {

// Sets the window's write flag for the session's group; when the group may
// not use the window, tells the user so and reports it in `negada`.
bool verificarPermissao(QWidget* janela, bool& negada)
{
    negada = false;
    // An exception thrown inside the lambda is handled by executarProtegido under the name
    // gfVerificarAcesso. The value executarProtegido returns is what this function returns.
    return executarProtegido(QStringLiteral("gfVerificarAcesso"), QString::fromLatin1(kModuloPadrao), nullptr,
                             [janela, &negada] {
                                 if (!janela)
                                     throw std::invalid_argument("Nenhuma tela informada.");
                                 const ConsultaPermissao consulta =
                                     consultarPermissao(nomeDaJanela(janela), sessao().grupoUsuarioId);
                                 if (!consulta.ok)
                                     throw std::runtime_error(consulta.erro.toStdString());
                                 switch (consulta.permissao) {
                                 case PermissaoTela::Gravacao:
                                     definirPermissao(janela, 1);
                                     break;
                                 case PermissaoTela::Leitura:
                                     definirPermissao(janela, 0);
                                     break;
                                 // The flag is still set to 0, so a refused window has no write
                                 // permission even before it is closed.
                                 case PermissaoTela::Negada:
                                     definirPermissao(janela, 0);
                                     negada = true;
                                     dialogs().message(QStringLiteral("Acesso não permitido à tela ")
                                                           + janela->windowTitle() + u'.',
                                                       sessao().nomeUsuario, DialogIcon::Information);
                                     break;
                                 }
                                 return true;
                             });
}

} // namespace

bool gfVerificarAcesso(QWidget* janela)
{
    bool negada = false;
    const bool verificou = verificarPermissao(janela, negada);
    // The window is closed only after the protected call has finished, not from inside it.
    if (negada)
        fecharJanela(janela);
    return verificou;
}

bool acessoPermitidoAoAbrir(QWidget* janela)
{
    bool negada = false;
    // The result of the check is ignored here. After an unexpected failure negada stays false, so
    // the window opens, and because the flag may never have been set, permissaoDe reads 0 for it.
    verificarPermissao(janela, negada);
    return !negada;
}

int permissaoDe(const QWidget* janela)
{
    // The nearest widget that holds the property decides the answer. For example, an edit inside a
    // window flagged 1 yields 1. Without any flag up the chain the answer is 0.
    for (const QWidget* w = janela; w; w = w->parentWidget()) {
        const QVariant flag = w->property(kPropriedadePermissao);
        if (flag.isValid())
            return flag.toInt() != 0 ? 1 : 0;
    }
    return 0;
}

void definirPermissao(QWidget* janela, int permissao)
{
    // Any nonzero value is stored as 1, and a null window is ignored.
    if (janela)
        janela->setProperty(kPropriedadePermissao, permissao != 0 ? 1 : 0);
}

QString nomeDaJanela(const QWidget* janela)
{
    if (!janela)
        return {};
    // A non-empty objectName wins. Otherwise the namespace is removed from the class name, so
    // "tarvelune::admin::frmUsuar" gives "frmUsuar".
    if (!janela->objectName().isEmpty())
        return janela->objectName();
    QString className = QString::fromLatin1(janela->metaObject()->className());
    const qsizetype scope = className.lastIndexOf(QStringLiteral("::"));
    return scope >= 0 ? className.mid(scope + 2) : className;
}

} // namespace tarvelune
