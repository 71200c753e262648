#include "common/sql/Statements.h"

#include "common/messages/ErroBanco.h"
#include "common/sql/NullValues.h"
#include "platform/db/Database.h"
#include "platform/db/TextWidths.h"

#include <QRegularExpression>

namespace tarvelune {

// The wording follows the kind of statement: a word inside a value does not
// make an UPDATE a deletion.
bool ehExclusao(const SqlStatement& statement)
{
    return statement.text.trimmed().startsWith(u"DELETE", Qt::CaseInsensitive);
}

QString textoRecusaGravacao(bool exclusao)
{
    return exclusao ? QStringLiteral("Exclusão de Registros não permitida para este Grupo de Usuários")
                    : QStringLiteral("Gravação de Registros não permitida para este Grupo de Usuários");
}

QString textoSucessoGravacao(bool exclusao)
{
    return exclusao ? QStringLiteral("Exclusão efetuada com êxito.") : QStringLiteral("Gravação efetuada com êxito.");
}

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

Resultado executarGravacao(const SqlStatement& statement, int permissao)
{
    if (permissao == 0)
        return Resultado::semPermissao(textoRecusaGravacao(ehExclusao(statement)));
    const DbResult result = bancoAtual().exec(statement);
    if (result.ok)
        return Resultado::sucesso();
    if (result.duplicateKey)
        return Resultado{Situacao::Duplicado, {}, kRegistroJaExiste, result.description, 0};
    // A text longer than its column: the field's own message, the field marked.
    if (result.textWidth > 0) {
        Resultado recusado = Resultado::recusado(
            result.textColumn, textTooLongMessage({result.textTable, result.textColumn, result.textWidth, result.textLength}));
        recusado.detalhe = result.description;
        return recusado;
    }
    // The engine's own words (often English) go to the log, not into the box.
    qWarning("Tarvelune: database error %s: %s", qPrintable(result.nativeCode), qPrintable(result.description));
    return Resultado::falhou(QString::fromUtf16(kPrefixoErroGravacao) + textoErroBanco(result), result.description);
}

qint64 gfProximoID(const QString& tabela, qint64 piso, Database* banco)
{
    const QString name = nomeTabelaSeguro(tabela);
    const QVariant ultimo = (banco ? *banco : bancoAtual())
                                .scalar(QStringLiteral("SELECT MAX(%1ID) as UltimoID FROM %1").arg(name));
    return qMax(gfNuloInteiro(ultimo) + 1, piso);
}

qint64 gfIDAnterior(const QString& tabela)
{
    const QString name = nomeTabelaSeguro(tabela);
    const QVariant primeiro = bancoAtual().scalar(
        QStringLiteral("SELECT MIN(%1ID) as UltimoID FROM %1").arg(name));
    return gfNuloInteiro(primeiro) - 1;
}

Resultado inserirComNovoID(const QString& tabela, const std::function<SqlStatement(qint64 id)>& montar,
                           int permissao)
{
    for (int tentativa = 0; tentativa < kTentativasNovoID; ++tentativa) {
        const qint64 id = gfProximoID(tabela);
        Resultado resultado = executarGravacao(montar(id), permissao);
        if (resultado.situacao == Situacao::Duplicado)
            continue;
        if (resultado.ok())
            resultado.id = id;
        return resultado;
    }
    return Resultado::falhou(textoChaveSempreDuplicada(tabela));
}

QString textoChaveSempreDuplicada(const QString& tabela)
{
    return QStringLiteral("Não foi possível gravar o registro em ") + tabela
           + QStringLiteral(": a base de dados recusou %1 códigos seguidos como repetidos. "
                            "Verifique se o registro já existe.")
                 .arg(kTentativasNovoID);
}

} // namespace tarvelune
