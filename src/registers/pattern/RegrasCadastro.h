#pragma once
#include "common/sql/Statements.h"
#include "platform/db/SqlStatement.h"
#include "registers/pattern/DescricaoCadastro.h"

#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace tarvelune::cadastros {

// The business rules of a register on the pattern, without any window: read
// a record, the duplicate check, the insert, update and delete statements
// (every value bound), and who still uses a key. Values are keyed by column:
// the description column and the columns of the further fields.
class RegrasCadastro {
public:
    explicit RegrasCadastro(DescricaoCadastro descricao);

    const DescricaoCadastro& descricao() const { return m_descricao; }

    // The stored values of the record; no value when it does not exist (or
    // the read failed).
    std::optional<QVariantMap> carregar(qint64 id) const;

    // Whether another row has the same values by the duplicate rule; the
    // record being edited (id not 0) is left out. No value when the query failed.
    std::optional<bool> duplicado(const QVariantMap& valores, qint64 id) const;
    SqlStatement consultaDuplicidade(const QVariantMap& valores, qint64 id) const;

    SqlStatement insercao(qint64 id, const QVariantMap& valores, qint64 unidade) const;
    SqlStatement alteracao(qint64 id, const QVariantMap& valores) const;
    SqlStatement exclusao(qint64 id) const;

    // Insert with a fresh key (again with a new one while another workstation
    // takes it first), or update the record `id`. The runner's result code.
    InsercaoResultado gravar(qint64 id, const QVariantMap& valores, qint64 unidade, int permissao,
                             bool mostrarSucesso = true) const;

    // The records that still hold this key, as the user knows them
    // ("Itens de Estoque (Produto)"), from the register's list of uses.
    QStringList usosDe(qint64 id) const;
    // The message that refuses a delete because of those uses.
    static QString mensagemEmUso(const QStringList& usos);

    // Deletes the record unless other rows still use it. In use: no
    // statement runs and the uses come back (nothing else is shown).
    struct Exclusao {
        int resultado = GravacaoConcluida;
        QStringList usos;
    };
    Exclusao excluir(qint64 id, int permissao) const;

private:
    QStringList colunasGravadas() const;
    QVariantList valoresGravados(const QVariantMap& valores) const;

    DescricaoCadastro m_descricao;
};

} // namespace tarvelune::cadastros
