// Small helpers shared by the look-up tests: rows put straight into the test
// database and what a list shows.
#pragma once
#include "platform/db/Database.h"

#include <QComboBox>
#include <QStringList>
#include <QVariantList>

namespace tarvelune::test {

// Inserts rows, each with its values in the order of `colunas`. Empty text,
// or the first failure as "table: description".
inline QString inserirLinhas(Database& db, const QString& tabela, const QStringList& colunas,
                             const QList<QVariantList>& linhas)
{
    QStringList marcadores;
    for (qsizetype i = 0; i < colunas.size(); ++i)
        marcadores.append(QStringLiteral("?"));
    const QString texto = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                              .arg(tabela, colunas.join(u','), marcadores.join(u','));
    for (const QVariantList& linha : linhas) {
        const DbResult result = db.exec({texto, linha});
        if (!result.ok)
            return tabela + QStringLiteral(": ") + result.description;
    }
    return {};
}

// A party with its roles; PessoaID below -1 or 7 make operational units.
inline QString inserirPessoa(Database& db, qint64 id, const QString& nome, const QList<int>& classes,
                             const QString& cpfCnpj = QString(), const QString& codigo = QString())
{
    QString erro = inserirLinhas(db, QStringLiteral("Pessoa"),
                                 {QStringLiteral("PessoaID"), QStringLiteral("TipoPessoaID"), QStringLiteral("SituacaoID"),
                                  QStringLiteral("Nome"), QStringLiteral("CpfCnpj"), QStringLiteral("Codigo"),
                                  QStringLiteral("UnidadeOperacionalID")},
                                 {{id, 2, 1, nome, cpfCnpj.isEmpty() ? QVariant() : QVariant(cpfCnpj),
                                   codigo.isEmpty() ? QVariant() : QVariant(codigo), 7}});
    for (int classe : classes) {
        if (erro.isEmpty())
            erro = inserirLinhas(db, QStringLiteral("Pessoa_ClassePessoa"),
                                 {QStringLiteral("PessoaID"), QStringLiteral("ClassePessoaID")}, {{id, classe}});
    }
    return erro;
}

// The texts of a list's entries, in order.
inline QStringList textosLista(const QComboBox& lista)
{
    QStringList textos;
    for (int i = 0; i < lista.count(); ++i)
        textos.append(lista.itemText(i));
    return textos;
}

// The item data of a list's entries, as numbers.
inline QList<qint64> idsLista(const QComboBox& lista)
{
    QList<qint64> ids;
    for (int i = 0; i < lista.count(); ++i)
        ids.append(lista.itemData(i).toLongLong());
    return ids;
}

} // namespace tarvelune::test
