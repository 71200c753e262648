#include "common/sql/Statements.h"

#include "common/messages/ErroBanco.h"
#include "common/messages/StatusMessage.h"
#include "common/session/Session.h"
#include "common/sql/NullValues.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"

#include <QRegularExpression>

namespace tarvelune {

namespace {

// The wording follows the kind of statement: a word inside a value does not
// make an UPDATE a deletion.
bool isDeletion(const SqlStatement& statement)
{
    return statement.text.trimmed().startsWith(u"DELETE", Qt::CaseInsensitive);
}

} // namespace

QString nomeTabelaSeguro(const QString& tabela)
{
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    const bool plain = plainName.match(tabela).hasMatch();
    Q_ASSERT_X(plain, "nomeTabelaSeguro", "table name is not a plain identifier");
    return plain ? tabela : QString();
}

Database& bancoAtual()
{
    Database* database = Database::current();
    Q_ASSERT_X(database, "bancoAtual", "no connection set for this thread");
    return *database;
}

int gfExecutarGravacao(const SqlStatement& statement, int permissao, bool mostrarSucesso)
{
    const bool exclusao = isDeletion(statement);
    const QString titulo = sessao().nomeEmpresa;
    if (permissao == 0) {
        dialogs().message(exclusao ? QStringLiteral("Exclusão de Registros não permitida para este Grupo de Usuários")
                                   : QStringLiteral("Gravação de Registros não permitida para este Grupo de Usuários"),
                          titulo, DialogIcon::Error);
        return GravacaoConcluida;
    }
    const DbResult result = bancoAtual().exec(statement);
    if (result.ok) {
        if (mostrarSucesso)
            gfExibirMensagemStatus(exclusao ? QStringLiteral("Exclusão efetuada com êxito.")
                                            : QStringLiteral("Gravação efetuada com êxito."));
        return GravacaoConcluida;
    }
    if (result.duplicateKey)
        return GravacaoDuplicada;
    dialogs().beep();
    // The engine's own words (often English) go to the log, not into the box.
    qWarning("Tarvelune: database error %s: %s", qPrintable(result.nativeCode), qPrintable(result.description));
    dialogs().message(QStringLiteral("Informe o seguinte erro para a Zelvarin: \r") + textoErroBanco(result), titulo,
                      DialogIcon::Error);
    return GravacaoComErro;
}

qint64 gfProximoID(const QString& tabela)
{
    const QString name = nomeTabelaSeguro(tabela);
    const QVariant ultimo = bancoAtual().scalar(
        QStringLiteral("SELECT MAX(%1ID) as UltimoID FROM %1").arg(name));
    const qint64 proximo = gfNuloInteiro(ultimo) + 1;
    return proximo == 0 ? 1 : proximo;
}

qint64 gfIDAnterior(const QString& tabela)
{
    const QString name = nomeTabelaSeguro(tabela);
    const QVariant primeiro = bancoAtual().scalar(
        QStringLiteral("SELECT MIN(%1ID) as UltimoID FROM %1").arg(name));
    return gfNuloInteiro(primeiro) - 1;
}

InsercaoResultado gfInserirComNovoID(const QString& tabela, const std::function<SqlStatement(qint64 id)>& montar,
                                     int permissao, bool mostrarSucesso)
{
    InsercaoResultado resultado;
    for (int tentativa = 0; tentativa < kTentativasNovoID; ++tentativa) {
        resultado.id = gfProximoID(tabela);
        resultado.resultado = gfExecutarGravacao(montar(resultado.id), permissao, mostrarSucesso);
        if (resultado.resultado != GravacaoDuplicada)
            return resultado;
    }
    resultado.resultado = avisarChaveSempreDuplicada(tabela);
    return resultado;
}

int avisarChaveSempreDuplicada(const QString& tabela)
{
    dialogs().beep();
    dialogs().message(QStringLiteral("Não foi possível gravar o registro em ") + tabela
                          + QStringLiteral(": a base de dados recusou %1 códigos seguidos como repetidos. "
                                           "Verifique se o registro já existe.")
                                .arg(kTentativasNovoID),
                      sessao().nomeEmpresa, DialogIcon::Error);
    return GravacaoComErro;
}

} // namespace tarvelune
