/*
 * Builds parameterised INSERT, UPDATE and DELETE statements column by column, checking each table
 * and column name against the declared schema as it is named. A factory records any error about
 * the table; each valor, fixo and onde call checks its column and appends to the item or condition
 * lists; sql() then assembles the text, the bound values and, in the same order, the column each
 * value belongs to. Only the first error is kept, and later checks stop once one is set. The
 * values of VALUES or SET come before those of WHERE, in the order of the placeholders.
 */
#include "common/sql/Comando.h"

#include "platform/db/DeclaredColumns.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace tarvelune {

namespace {

bool nomeSimples(const QString& nome)
{
    // Compiled once; anchored at both ends, so the whole name must match: "Produto X" and "a.b"
    // fail.
    static const QRegularExpression simples(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return simples.match(nome).hasMatch();
}

} // namespace

Comando::Comando(Tipo tipo, const QString& tabela) : m_tipo(tipo), m_tabela(tabela)
{
    // A name that is not a plain identifier fails here without a schema lookup.
    if (!nomeSimples(tabela) || !tableDeclared(tabela))
        m_erro = QStringLiteral("A tabela %1 não existe na base de dados.").arg(tabela);
}

Comando Comando::inserir(const QString& tabela)
{
    return Comando(Tipo::Inserir, tabela);
}

Comando Comando::alterar(const QString& tabela)
{
    return Comando(Tipo::Alterar, tabela);
}

Comando Comando::excluir(const QString& tabela)
{
    return Comando(Tipo::Excluir, tabela);
}

namespace {

// A column of a table the schema declares. The list does not change during a
// run, so a column found once is not looked up again (a document builds the
// same statements for every line it writes).
bool colunaDeclarada(const QString& tabela, const QString& coluna)
{
    // Each thread keeps its own cache, so no locking is needed; keyed by table, then column.
    thread_local QHash<QString, QSet<QString>> achadas;
    // operator[] adds an empty set for an unseen table, so the table enters the map even when no
    // column of it is found.
    QSet<QString>& daTabela = achadas[tabela];
    if (daTabela.contains(coluna))
        return true;
    if (!nomeSimples(coluna) || !columnDeclared(tabela, coluna))
        return false;
    // A column is remembered only while declaredColumnsKnown() holds; otherwise every call asks
    // columnDeclared again.
    if (declaredColumnsKnown())
        daTabela.insert(coluna);
    return true;
}

} // namespace

void Comando::conferir(const QString& coluna)
{
    // Keeps the first error: after a bad table or column, later columns are not checked and the
    // message is not overwritten.
    if (!m_erro.isEmpty())
        return;
    if (!colunaDeclarada(m_tabela, coluna))
        m_erro = QStringLiteral("A coluna %1 não existe na tabela %2.").arg(coluna, m_tabela);
}

Comando& Comando::valor(const QString& coluna, const QVariant& valor)
{
    conferir(coluna);
    // The item is appended even when the check failed; the error reaches the caller as buildError
    // from sql().
    m_itens.append({coluna, QString(), valor});
    return *this;
}

Comando& Comando::fixo(const QString& coluna, const QString& expressao)
{
    conferir(coluna);
    // An empty expressao marks a bound item, so fixo with an empty expression becomes a bound
    // Null.
    m_itens.append({coluna, expressao, QVariant()});
    return *this;
}

Comando& Comando::onde(const QString& coluna, const QVariant& valor)
{
    conferir(coluna);
    m_condicoes.append(coluna + QStringLiteral(" = ?"));
    // One empty entry per bound value keeps m_colunasCondicoes as long as m_valoresCondicoes, so
    // boundColumns lines up with values.
    m_colunasCondicoes.append(QString());
    m_valoresCondicoes.append(valor);
    return *this;
}

Comando& Comando::ondeTexto(const QString& condicao, const QVariantList& valores)
{
    // The parentheses keep an OR inside the text from spreading over the AND join: "a = 1 OR b =
    // 2" with onde("c", x) gives "(a = 1 OR b = 2) AND c = ?". Columns named in the text are not
    // checked.
    m_condicoes.append(QLatin1Char('(') + condicao + QLatin1Char(')'));
    for (qsizetype i = 0; i < valores.size(); ++i)
        m_colunasCondicoes.append(QString());
    m_valoresCondicoes += valores;
    return *this;
}

SqlStatement Comando::sql() const
{
    SqlStatement s;
    s.table = m_tabela;
    s.buildError = m_erro;
    // An INSERT returns here, so conditions added with onde play no part in it.
    if (m_tipo == Tipo::Inserir) {
        QStringList colunas, marcas;
        for (const Item& item : m_itens) {
            colunas.append(item.coluna);
            if (item.expressao.isEmpty()) {
                marcas.append(QStringLiteral("?"));
                s.values.append(item.valor);
                s.boundColumns.append(item.coluna);
            } else {
                marcas.append(item.expressao);
            }
        }
        // Example: inserir("Produto").valor("Descricao", d).fixo("Obs", "'.'") gives "INSERT INTO
        // Produto (Descricao,Obs) VALUES (?,'.')" with values [d] and boundColumns ["Descricao"].
        s.text = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(m_tabela, colunas.join(QLatin1Char(',')), marcas.join(QLatin1Char(',')));
        return s;
    }
    if (m_tipo == Tipo::Alterar) {
        QStringList atribuicoes;
        for (const Item& item : m_itens) {
            if (item.expressao.isEmpty()) {
                atribuicoes.append(item.coluna + QStringLiteral(" = ?"));
                s.values.append(item.valor);
                s.boundColumns.append(item.coluna);
            } else {
                atribuicoes.append(item.coluna + QStringLiteral(" = ") + item.expressao);
            }
        }
        s.text = QStringLiteral("UPDATE %1 SET %2").arg(m_tabela, atribuicoes.join(QStringLiteral(", ")));
        // Set only when no earlier error exists, so the first error stays.
        if (atribuicoes.isEmpty() && s.buildError.isEmpty())
            s.buildError = QStringLiteral("Nenhuma coluna a alterar em %1.").arg(m_tabela);
    } else {
        s.text = QStringLiteral("DELETE FROM %1").arg(m_tabela);
    }
    // Example: alterar("Produto").valor("Descricao", d).onde("ProdutoID", id) gives "UPDATE
    // Produto SET Descricao = ? WHERE ProdutoID = ?" with values [d, id]; condition values follow
    // the SET values, as their placeholders do.
    if (!m_condicoes.isEmpty()) {
        s.text += QStringLiteral(" WHERE ") + m_condicoes.join(QStringLiteral(" AND "));
        s.values += m_valoresCondicoes;
        s.boundColumns += m_colunasCondicoes;
    } else if (s.buildError.isEmpty()) {
        // An UPDATE or DELETE of every row is never built by accident.
        s.buildError = QStringLiteral("Comando sem condição em %1.").arg(m_tabela);
    }
    return s;
}

} // namespace tarvelune
