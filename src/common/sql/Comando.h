#pragma once
#include "platform/db/SqlStatement.h"

#include <QString>
#include <QVariant>

namespace tarvelune {

// A write statement built by column name:
//
//     SqlStatement s = Comando::alterar("Produto")
//                          .valor("Descricao", descricao)
//                          .valor("ValorReais", valor.paraVariant())
//                          .onde("ProdutoID", id)
//                          .sql();
//
// Every table and column is checked against the declared schema as it is
// named; a statement that names one the schema does not hold carries the
// reason and is refused before any SQL runs. The values are bound, and the
// statement carries its columns, so the width check reads them directly.
class Comando {
public:
    static Comando inserir(const QString& tabela);
    static Comando alterar(const QString& tabela);
    static Comando excluir(const QString& tabela);

    // A column and its bound value (INSERT's VALUES, UPDATE's SET).
    Comando& valor(const QString& coluna, const QVariant& valor);
    // A column set to a fixed SQL expression of the program ('.', NULL),
    // never to input.
    Comando& fixo(const QString& coluna, const QString& expressao);
    // WHERE coluna = ? (joined by AND).
    Comando& onde(const QString& coluna, const QVariant& valor);
    // A condition of the program's own text with its bound values.
    Comando& ondeTexto(const QString& condicao, const QVariantList& valores = {});

    SqlStatement sql() const;
    const QString& erro() const { return m_erro; }

private:
    enum class Tipo { Inserir, Alterar, Excluir };
    Comando(Tipo tipo, const QString& tabela);
    void conferir(const QString& coluna);

    struct Item {
        QString coluna;
        QString expressao; // empty: bound
        QVariant valor;
    };
    Tipo m_tipo;
    QString m_tabela;
    QList<Item> m_itens;
    QStringList m_condicoes;
    QStringList m_colunasCondicoes; // per bound condition value ("" when not a column)
    QVariantList m_valoresCondicoes;
    QString m_erro;
};

} // namespace tarvelune
