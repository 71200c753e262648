#pragma once
#include "common/outcome/Resultado.h"
#include "common/session/ContextoOperacao.h"
#include "platform/db/Rows.h"
#include "platform/db/SqlStatement.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace tarvelune {

class Database;

// Whether a write saves or deletes: the wording of its refusal and success.
enum class TipoEscrita { Gravacao, Exclusao };

// A document being written: what a unit of work hands to the function that
// writes it. Everything runs inside the unit's one write transaction.
class Escrita {
public:
    const ContextoOperacao& contexto() const { return m_contexto; }
    Database& banco() const { return *m_banco; }

    // A new identifier of `tabela` (key column <tabela>ID): its highest key
    // plus one, never below `piso`; each further call for the same table in
    // this document gives the next one (the lines of a header).
    qint64 novoId(const QString& tabela, qint64 piso = 1);
    // Keys that grow downwards: one below the lowest key, never above `teto`.
    qint64 novoIdAbaixo(const QString& tabela, qint64 teto);
    // The tables a document is about to take new identifiers of (novoId), in
    // the order it takes them: their locks and highest keys are taken at once,
    // in one statement each, instead of one table after another.
    void anteciparIds(const QStringList& tabelas);

    // Runs a write. Any failure ends the document: the function returns it
    // as it stands and the whole transaction is rolled back.
    [[nodiscard]] Resultado executar(const SqlStatement& comando);
    [[nodiscard]] Resultado executar(const QList<SqlStatement>& comandos);
    // Inserts (each statement one row), in order: runs of the same text go to
    // a server as one INSERT of many rows, and on PostgreSQL the inserts of
    // several tables as one statement.
    [[nodiscard]] Resultado executarInsercoes(const QList<SqlStatement>& insercoes);
    // One statement for each row of values, prepared once: rows written in
    // bulk (work rows). The statement carries the text and the columns of one row.
    [[nodiscard]] Resultado executarLinhas(const SqlStatement& comando, const QList<QVariantList>& linhas);
    // An INSERT ... SELECT whose keys are new identifiers shifted by an
    // offset (not among its values): a duplicate key is a race too.
    [[nodiscard]] Resultado executarComChavesNovas(const SqlStatement& comando);
    // An UPDATE or DELETE of a record the user loaded: changing no row means
    // another workstation removed it meanwhile, told as a refusal.
    [[nodiscard]] Resultado alterar(const SqlStatement& comando);

    // Holds a business key (a register's unique value: a CPF/CNPJ, a code, a
    // description) until the transaction ends, so that a check that reads it
    // still holds at commit on every engine (SQLite's immediate transaction
    // already holds the whole database).
    [[nodiscard]] Resultado reservarChave(const QString& registro, const QStringList& valores);
    // The duplicate check of a register: reserves the key, then refuses with
    // (campo, mensagem) as Duplicado when `consulta` finds a row.
    [[nodiscard]] Resultado verificarUnico(const QString& registro, const QString& valor, const SqlStatement& consulta,
                                           const QString& campo, const QString& mensagem);
    // Whether `consulta` finds a row; a failed read is a failure, never "no".
    [[nodiscard]] Resultado existe(const SqlStatement& consulta, bool& encontrado);

private:
    friend class UnidadeTrabalho;
    Escrita(const ContextoOperacao& contexto, Database& banco);
    qint64 tomarId(const QString& tabela, bool acima, qint64 limite);
    // On a server: holds the tables' identifier locks (in this order) until
    // the transaction ends.
    void travarIdentificadores(const QStringList& tabelas);
    void anotarConflito(const struct DbResult& feito);
    Resultado rodar(const SqlStatement& comando, bool exigeLinha);
    // Inserts of several tables as one PostgreSQL statement.
    Resultado executarJuntas(const QList<SqlStatement>& juntas);
    Resultado falhaDe(const struct DbResult& feito, const SqlStatement& comando);
    void anotarGravados(const SqlStatement& comando);
    // Whether a row of another writer holds one of the identifiers the
    // failed statement carried (read again: inside the transaction where the
    // engine still allows it, else after the rollback).
    bool identificadorTomadoPorOutro();

    struct IdTomado {
        QString tabela;
        qint64 id = 0;
        bool gravado = false;   // written by this document
        bool suspeito = false;  // carried by the statement that hit a duplicate key
    };
    ContextoOperacao m_contexto;
    Database* m_banco;
    QHash<QString, qint64> m_proximos; // next identifier per table, in this document
    QList<IdTomado> m_idsTomados;
    QString m_tabelaId;                // the last table that gave an identifier
    QString m_erroLeitura;             // an identifier could not be read
    bool m_idRepetido = false;         // a shifted key range collided (executarComChavesNovas)
    bool m_conflito = false;           // the server ended the transaction (deadlock, serialization)
};

// The one way to write: a document (a record, or a header with its lines) in
// one write transaction of the context's connection. The permission is
// checked once, before anything runs; the function writes through the
// Escrita it is given and returns how it ended. Anything but Ok rolls the
// whole document back; when a new identifier collided with one another
// workstation took first, the document runs again from the start with fresh
// identifiers (up to kTentativasDocumento times). A unit of work started
// inside another on the same connection joins it.
class UnidadeTrabalho {
public:
    explicit UnidadeTrabalho(ContextoOperacao contexto, TipoEscrita tipo = TipoEscrita::Gravacao);

    [[nodiscard]] Resultado executar(const std::function<Resultado(Escrita&)>& documento) const;

private:
    ContextoOperacao m_contexto;
    TipoEscrita m_tipo;
};

inline constexpr int kTentativasDocumento = 100;

// Short forms: one document saved or deleted.
[[nodiscard]] inline Resultado gravarDocumento(const ContextoOperacao& contexto,
                                               const std::function<Resultado(Escrita&)>& documento)
{
    return UnidadeTrabalho(contexto, TipoEscrita::Gravacao).executar(documento);
}
[[nodiscard]] inline Resultado excluirDocumento(const ContextoOperacao& contexto,
                                                const std::function<Resultado(Escrita&)>& documento)
{
    return UnidadeTrabalho(contexto, TipoEscrita::Exclusao).executar(documento);
}

// The refusal of an update whose record is gone.
inline const QString kRegistroRemovido =
    QStringLiteral("Este registro foi excluído por outra estação de trabalho. Pesquise-o novamente.");

} // namespace tarvelune
