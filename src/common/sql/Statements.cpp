/*
 * Tells how writes ended, as Resultado values, and holds the helpers that run them: single
 * statements and inserts under a new key run inside a UnidadeTrabalho, whose Escrita executes the
 * statement. An engine outcome is mapped in a fixed order (duplicate key, text too wide,
 * concurrency, any other failure), with the engine's words logged or kept as the detail. Existence
 * checks and key derivation read through a Database; key queries splice a table name into the text
 * only after nomeTabelaSeguro checks it.
 */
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
    // Trimmed and compared case-insensitively, so "  delete from" counts; only the first word
    // decides.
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
    // A debug build stops here; a release build gets an empty name instead of the unchecked text.
    Q_ASSERT_X(plain, "nomeTabelaSeguro", "table name is not a plain identifier");
    return plain ? tabela : QString();
}

Database& bancoAtual()
{
    Database* database = Database::current();
    // The calling thread must have a connection set.
    Q_ASSERT_X(database, "bancoAtual", "no connection set for this thread");
    return *database;
}

Resultado resultadoDaGravacao(const DbResult& result)
{
    if (result.ok)
        return Resultado::sucesso();
    // The checks run in order and the first that matches decides.
    if (result.duplicateKey)
        return Resultado{Situacao::Duplicado, {}, kRegistroJaExiste, result.description, 0};
    // A text longer than its column: the field's own message, the field marked.
    if (result.textWidth > 0 || result.textNul) {
        Resultado recusado = Resultado::recusado(
            result.textColumn, textTooLongMessage({result.textTable, result.textColumn, result.textWidth,
                                                   result.textLength, result.textNul}));
        // The box shows the field's message; the engine's description stays as the detail.
        recusado.detalhe = result.description;
        return recusado;
    }
    // The engine's own words (often English) go to the log, not into the box.
    qWarning("Tarvelune: database error %s: %s", qPrintable(result.nativeCode), qPrintable(result.description));
    // Another workstation holding the data is no error to report: the write
    // failed, and why, so that it is tried again.
    if (erroDeConcorrencia(result))
        return Resultado::falhaGravacao(result.description).comMotivo(textoErroBanco(result));
    // The box text is the prefix followed by the explained error; the raw description goes along
    // as the detail.
    return Resultado::falhou(QString::fromUtf16(kPrefixoErroGravacao) + textoErroBanco(result), result.description);
}

Resultado falhaTransacao(const DbResult& feito, const QString& oQue)
{
    qWarning("Tarvelune: %s: %s %s", qPrintable(oQue), qPrintable(feito.nativeCode), qPrintable(feito.description));
    // With no description from the engine, the caller's oQue stands as the text.
    Resultado falha = Resultado::falhaGravacao(feito.description.isEmpty() ? oQue : feito.description);
    // A reason line is added only when the engine gave a native code or the failure is one of
    // concurrency.
    if (!feito.nativeCode.isEmpty() || erroDeConcorrencia(feito))
        falha = falha.comMotivo(textoErroBanco(feito));
    return falha;
}

Resultado executarGravacao(const SqlStatement& statement, const ContextoOperacao& contexto)
{
    // The kind given to the unit of work follows the statement's first word.
    const TipoEscrita tipo = ehExclusao(statement) ? TipoEscrita::Exclusao : TipoEscrita::Gravacao;
    return UnidadeTrabalho(contexto, tipo).executar([&](Escrita& escrita) { return escrita.executar(statement); });
}


Lido<bool> existeLinha(Database& banco, const SqlStatement& consulta)
{
    Rows linhas = banco.query(consulta);
    if (!linhas.ok())
        return Lido<bool>::falha(linhas.error());
    // True as soon as one row exists; no further row is read.
    return linhas.next();
}

Resultado duplicadoSeExiste(Database& banco, const SqlStatement& consulta, const QString& campo,
                            const QString& mensagem)
{
    const Lido<bool> achado = existeLinha(banco, consulta);
    if (!achado)
        return Resultado::falhaGravacao(achado.erro());
    return *achado ? Resultado::duplicado(campo, mensagem) : Resultado::sucesso();
}

Lido<qint64> chaveExtrema(Database& banco, const QString& tabela, bool maior)
{
    const QString name = nomeTabelaSeguro(tabela);
    // Example: "Produto" with maior gives "SELECT MAX(ProdutoID) as UltimoID FROM Produto".
    Rows linhas = banco.query(
        QStringLiteral("SELECT %2(%1ID) as UltimoID FROM %1").arg(name, maior ? QStringLiteral("MAX") : QStringLiteral("MIN")));
    if (!linhas.ok())
        return Lido<qint64>::falha(linhas.error());
    // An empty table gives a Null MAX, read as 0 by gfNuloInteiro.
    return linhas.next() ? gfNuloInteiro(linhas.value(0)) : qint64(0);
}

// A failed read gives the floor: the insert that follows reports the error.
qint64 gfProximoID(Database& banco, const QString& tabela, qint64 piso)
{
    // Example: highest key 41 gives 42; with piso 1000 it gives 1000; an empty table gives piso.
    return qMax(chaveExtrema(banco, tabela, true).valor() + 1, piso);
}

qint64 gfIDAnterior(Database& banco, const QString& tabela)
{
    // Example: lowest key -5 gives -6; an empty table gives -1.
    return chaveExtrema(banco, tabela, false).valor() - 1;
}

Resultado inserirComNovoID(const QString& tabela, const std::function<SqlStatement(qint64 id)>& montar,
                           const ContextoOperacao& contexto)
{
    return UnidadeTrabalho(contexto).executar([&](Escrita& escrita) {
        // The key comes from the unit of work's own Escrita and is put on the result only when the
        // insert succeeded.
        const qint64 id = escrita.novoId(tabela);
        Resultado r = escrita.executar(montar(id));
        if (r.ok())
            r.id = id;
        return r;
    });
}

QString textoChaveSempreDuplicada(const QString& tabela)
{
    // The count shown is kTentativasDocumento, the number of tries the message reports.
    return QStringLiteral("Não foi possível gravar o registro em ") + tabela
           + QStringLiteral(": a base de dados recusou %1 códigos seguidos como repetidos. "
                            "Verifique se o registro já existe.")
                 .arg(kTentativasDocumento);
}

} // namespace tarvelune
