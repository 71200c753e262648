/*
 * Inserts demo rows, each under a key one above its table's current maximum, and reads single
 * values. It keeps the first failure it meets, and after that failure every later insert and read
 * does nothing.
 */
#include "shell/demo/InsercaoDemo.h"

#include "common/sql/NullValues.h"
#include "platform/db/Database.h"
#include "schema/model/Ddl.h"

namespace tarvelune {

qint64 InsercaoDemo::inserir(const QString& tabela, const QStringList& colunas, QVariantList valores)
{
    if (!m_resultado.ok)
        return 0;
    // The key column is the table name followed by "ID". If Pedido's largest key is 4, the new
    // order gets 5, and that value is returned to the caller for use as a foreign key.
    const qint64 id =
        gfNuloInteiro(m_db.scalar(SqlStatement(QStringLiteral("SELECT MAX(%1ID) FROM %1").arg(tabela)))) + 1;
    valores.prepend(id);
    const SqlStatement s = schema::insertStatement(tabela, QStringList{tabela + QStringLiteral("ID")} + colunas, valores);
    if (const DbResult feito = m_db.exec(s); !feito.ok)
        m_resultado = schema::ApplyResult::failure(s.text, feito.description);
    return id;
}

QVariant InsercaoDemo::ler(const SqlStatement& consulta)
{
    return m_resultado.ok ? m_db.scalar(consulta) : QVariant();
}

void InsercaoDemo::falhar(const QString& o_que, const Resultado& r)
{
    if (m_resultado.ok)
        m_resultado =
            schema::ApplyResult::failure(o_que, r.detalhe.isEmpty() ? r.mensagem : r.mensagem + ' ' + r.detalhe);
}

} // namespace tarvelune
