#pragma once
#include "common/outcome/Resultado.h"
#include "common/session/ContextoOperacao.h"
#include "common/sql/Statements.h"
#include "platform/db/SqlStatement.h"
#include "registers/pattern/DescricaoCadastro.h"
#include "registers/pattern/EscritaComplementar.h"

#include <QStringList>
#include <QVariantMap>

#include <optional>

#include <functional>

namespace tarvelune {
class Database;
class Escrita;
}

namespace tarvelune::cadastros {

// The business rules of a register on the pattern, without any window: read
// a record, the duplicate check, the insert, update and delete statements
// (every value bound), and who still uses a key. Values are keyed by column:
// the description column and the columns of the further fields.
class RegrasCadastro {
public:
    explicit RegrasCadastro(DescricaoCadastro descricao);

    const DescricaoCadastro& descricao() const { return m_descricao; }

    // The stored values of the record in `valores`: nothing there when it does
    // not exist. Falhou when the read failed.
    Resultado carregar(Database& banco, qint64 id, std::optional<QVariantMap>& valores) const;

    // Ok when no row other than the record being edited (id not 0) has the
    // same values by the duplicate rule; otherwise Duplicado, naming the first
    // compared column, with "Registro já existe no banco de dados central.".
    // Falhou when the query failed.
    Resultado verificarDuplicidade(Database& banco, const QVariantMap& valores, qint64 id) const;
    SqlStatement consultaDuplicidade(const QVariantMap& valores, qint64 id) const;

    // The insert in `unidade`; the columns no field holds are read on `banco`.
    SqlStatement insercao(Database& banco, qint64 id, const QVariantMap& valores, qint64 unidade) const;
    SqlStatement alteracao(qint64 id, const QVariantMap& valores) const;
    SqlStatement exclusao(qint64 id) const;

    // One document: the duplicate check inside the write, then what `antes`
    // writes (a register's own step, when it has one), then an insert with a
    // fresh key in the context's unit or an update of the record `id`
    // (refused when another workstation deleted it), then what `depois`
    // writes with the record's key (the parts other subsystems add to the
    // register). Ok carries the record's key.
    Resultado gravar(qint64 id, const QVariantMap& valores, const ContextoOperacao& contexto,
                     const std::function<Resultado(Escrita&)>& antes = {},
                     const EscritaComplementar& depois = {}) const;

    // The records that still hold this key, as the user knows them
    // ("Itens de Estoque (Produto)"), from the register's list of uses.
    // Falhou when a query failed.
    Resultado usosDe(Database& banco, qint64 id, QStringList& usos) const;
    // The message that refuses a delete because of those uses.
    static QString mensagemEmUso(const QStringList& usos);

    // Deletes the record, and the rows that belong to it (partes), unless
    // other rows still use it: then Recusado with the message naming them,
    // and no statement runs.
    Resultado excluir(qint64 id, const ContextoOperacao& contexto) const;

private:
    QStringList colunasGravadas() const;
    QVariantList valoresGravados(const QVariantMap& valores) const;

    DescricaoCadastro m_descricao;
};

} // namespace tarvelune::cadastros
