#pragma once
#include "common/outcome/Resultado.h"
#include "schema/model/SchemaApply.h"

#include <QStringList>
#include <QVariant>

namespace tarvelune {

class Database;

// The rows of the demo's registers and documents, each inserted under the
// next key of its table; after the first failure nothing more is written and
// the failure is kept.
class InsercaoDemo {
public:
    explicit InsercaoDemo(Database& db) : m_db(db) {}
    const schema::ApplyResult& resultado() const { return m_resultado; }

    qint64 inserir(const QString& tabela, const QStringList& colunas, QVariantList valores);
    // One value read; none after a failure.
    QVariant ler(const SqlStatement& consulta);
    void falhar(const QString& o_que, const Resultado& r);

private:
    Database& m_db;
    schema::ApplyResult m_resultado;
};

} // namespace tarvelune
