#include "common/sql/Statements.h"

#include "common/messages/ErroBanco.h"
#include "common/sql/NullValues.h"
#include "common/sql/UnidadeTrabalho.h"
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

Resultado resultadoDaGravacao(const DbResult& result)
{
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

Resultado executarGravacao(const SqlStatement& statement, int permissao)
{
    const TipoEscrita tipo = ehExclusao(statement) ? TipoEscrita::Exclusao : TipoEscrita::Gravacao;
    ContextoOperacao contexto;
    contexto.banco = &bancoAtual();
    contexto.permissao = permissao != 0 ? PermissaoTela::Gravacao : PermissaoTela::Leitura;
    return UnidadeTrabalho(contexto, tipo).executar([&](Escrita& escrita) { return escrita.executar(statement); });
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
    ContextoOperacao contexto;
    contexto.banco = &bancoAtual();
    contexto.permissao = permissao != 0 ? PermissaoTela::Gravacao : PermissaoTela::Leitura;
    return UnidadeTrabalho(contexto).executar([&](Escrita& escrita) {
        const qint64 id = escrita.novoId(tabela);
        Resultado r = escrita.executar(montar(id));
        if (r.ok())
            r.id = id;
        return r;
    });
}

QString textoChaveSempreDuplicada(const QString& tabela)
{
    return QStringLiteral("Não foi possível gravar o registro em ") + tabela
           + QStringLiteral(": a base de dados recusou %1 códigos seguidos como repetidos. "
                            "Verifique se o registro já existe.")
                 .arg(kTentativasDocumento);
}

} // namespace tarvelune
