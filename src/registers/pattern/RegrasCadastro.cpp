/*
 * Turns a DescricaoCadastro into the register's SQL and runs its load, duplicate check, save and
 * delete. Every statement uses the same column order: the description column first, then each
 * field's column in the order of campos. gravar runs the reserved duplicate check, the caller's
 * extra step, the row's insert or update and the complementary write in one document. excluir
 * refuses a key still in use, then deletes the record's parts and its row in another document.
 */
#include "registers/pattern/RegrasCadastro.h"

#include "common/session/ContextoOperacao.h"
#include "common/sql/UnidadeTrabalho.h"

#include "common/messages/MostrarResultado.h"
#include "platform/db/Database.h"
#include "registers/pattern/GravacaoTransacional.h"

namespace tarvelune::cadastros {

namespace {

const QString kUnidade = QStringLiteral("UnidadeOperacionalID");

} // namespace

RegrasCadastro::RegrasCadastro(DescricaoCadastro descricao)
    : m_descricao(std::move(descricao))
{
}

QStringList RegrasCadastro::colunasGravadas() const
{
    // For a field on "Simbolo" this gives Descricao, Simbolo; check boxes and option groups are
    // written like any other column.
    QStringList colunas{m_descricao.colunaDescricao};
    for (const CampoCadastro& campo : m_descricao.campos)
        colunas.append(campo.coluna);
    return colunas;
}

QVariantList RegrasCadastro::valoresGravados(const QVariantMap& valores) const
{
    QVariantList lista;
    for (const QString& coluna : colunasGravadas())
        lista.append(valores.value(coluna));
    return lista;
}

Resultado RegrasCadastro::carregar(Database& banco, qint64 id, std::optional<QVariantMap>& valores) const
{
    // Emptied first, so a failed or empty read never leaves the previous record's values behind.
    valores.reset();
    const QStringList colunas = colunasGravadas();
    Rows rows = banco.query(SqlStatement(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                                    .arg(colunas.join(QStringLiteral(", ")),
                                                         nomeTabelaSeguro(m_descricao.tabela), m_descricao.chave),
                                                {id}));
    if (!rows.ok())
        return falhaInesperada(rows.error(), QStringLiteral("cmbDescricao_Click"), m_descricao.janela);
    // No row has that key: success without a key, and valores left empty.
    if (!rows.next())
        return Resultado::sucesso();
    QVariantMap lidos;
    for (const QString& coluna : colunas)
        lidos.insert(coluna, rows.value(coluna));
    valores = lidos;
    return Resultado::sucesso(id);
}

SqlStatement RegrasCadastro::consultaDuplicidade(const QVariantMap& valores, qint64 id) const
{
    const QStringList iguais = m_descricao.colunasIguais();
    SqlStatement consulta(QStringLiteral(" select %1 from %2 where ")
                              .arg(m_descricao.chave, nomeTabelaSeguro(m_descricao.tabela)));
    QStringList comparacoes;
    QVariantList valoresIguais;
    for (const QString& coluna : iguais) {
        comparacoes.append(coluna + QStringLiteral(" = ?"));
        valoresIguais.append(valores.value(coluna));
    }
    // With several unique columns the ORs are parenthesized, so the scope's ANDs apply to all of
    // them. For example, iguais {Descricao, Sigla}, escopo {Tipo} and id 7 give "where (Descricao
    // = ? OR Sigla = ?) AND Tipo = ? and <chave> <> ?".
    if (iguais.size() > 1)
        consulta.append(u'(' + comparacoes.join(QStringLiteral(" OR ")) + u')', valoresIguais);
    else
        consulta.append(comparacoes.constFirst(), valoresIguais);
    for (const QString& coluna : m_descricao.duplicidade.escopo)
        consulta.append(QStringLiteral(" AND %1 = ?").arg(coluna), {valores.value(coluna)});
    // A new record (id 0) is compared with every row.
    if (id != 0)
        consulta.append(QStringLiteral(" and %1 <> ?").arg(m_descricao.chave), {id});
    return consulta;
}

Resultado RegrasCadastro::verificarDuplicidade(Database& banco, const QVariantMap& valores, qint64 id) const
{
    Rows rows = banco.query(consultaDuplicidade(valores, id));
    if (!rows.ok())
        return falhaInesperada(rows.error(), QStringLiteral("btnGravar_Click"), m_descricao.janela);
    if (rows.next())
        return Resultado::duplicado(m_descricao.colunasIguais().constFirst(), kRegistroJaExiste);
    return Resultado::sucesso(id);
}

SqlStatement RegrasCadastro::insercao(Database& banco, qint64 id, const QVariantMap& valores, qint64 unidade) const
{
    QStringList colunas;
    QVariantList lista;
    // Column order is the unit when the register carries it, then the key, the written columns and
    // finally the insert-only columns.
    if (m_descricao.colunaUnidade) {
        colunas.append(kUnidade);
        lista.append(unidade);
    }
    colunas.append(m_descricao.chave);
    lista.append(id);
    colunas += colunasGravadas();
    lista += valoresGravados(valores);
    for (const ColunaInsercao& extra : m_descricao.naInsercao) {
        colunas.append(extra.coluna);
        // An insert-only column without a function is written as null.
        lista.append(extra.valor ? extra.valor(banco) : QVariant());
    }
    QStringList marcas;
    // One placeholder per column: seven columns give seven "?".
    marcas.fill(QStringLiteral("?"), colunas.size());
    return SqlStatement(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(nomeTabelaSeguro(m_descricao.tabela), colunas.join(QStringLiteral(", ")),
                                 marcas.join(QStringLiteral(", "))),
                        lista);
}

SqlStatement RegrasCadastro::alteracao(qint64 id, const QVariantMap& valores) const
{
    QStringList atribuicoes;
    for (const QString& coluna : colunasGravadas())
        atribuicoes.append(coluna + QStringLiteral(" = ?"));
    QVariantList lista = valoresGravados(valores);
    // The key is bound last, after the SET values, to match the WHERE.
    lista.append(id);
    return SqlStatement(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                            .arg(nomeTabelaSeguro(m_descricao.tabela), atribuicoes.join(QStringLiteral(", ")),
                                 m_descricao.chave),
                        lista);
}

SqlStatement RegrasCadastro::exclusao(qint64 id) const
{
    return SqlStatement(
        QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(nomeTabelaSeguro(m_descricao.tabela), m_descricao.chave),
        {id});
}

Resultado RegrasCadastro::gravar(qint64 id, const QVariantMap& valores, const ContextoOperacao& contexto,
                                 const std::function<Resultado(Escrita&)>& antes,
                                 const EscritaComplementar& depois) const
{
    const qint64 unidade = contexto.unidade;
    return gravarDocumento(contexto, [&](Escrita& escrita) {
        // The unique values are checked again inside the write, so two
        // workstations never store the same one.
        if (!m_descricao.colunasIguais().isEmpty()) {
            QStringList chaves;
            for (const QString& coluna : m_descricao.colunasIguais())
                chaves.append(coluna + u'=' + valores.value(coluna).toString());
            if (Resultado r = escrita.reservarChave(m_descricao.tabela, chaves); !r.ok())
                return r;
            if (Resultado r = verificarDuplicidade(escrita.banco(), valores, id); !r.ok())
                return r;
        }
        if (antes) {
            // The caller's step runs after the checks and before the row, inside the same
            // document; its failure ends the save.
            if (Resultado r = antes(escrita); !r.ok())
                return r;
        }
        // A record another workstation deleted meanwhile is not written again.
        const qint64 chave = id != 0 ? id : escrita.novoId(m_descricao.tabela);
        const Resultado gravado = id != 0 ? comChave(escrita.alterar(alteracao(id, valores)), id)
                                          : comChave(escrita.executar(insercao(escrita.banco(), chave, valores, unidade)), chave);
        // The complementary write runs only after the row was written, with its key. Its failure
        // replaces the result; otherwise the row's result, with its key, is returned.
        if (!gravado.ok() || !depois)
            return gravado;
        if (Resultado r = depois(escrita, chave); !r.ok())
            return r;
        return gravado;
    });
}

Resultado RegrasCadastro::usosDe(Database& banco, qint64 id, QStringList& usos) const
{
    usos.clear();
    for (const UsoChave& uso : m_descricao.usos) {
        // The user knows the registers by their names, not by their tables.
        const QString nome = uso.descricao;
        // A name already found is not queried again, but a name whose earlier table had no row
        // still is.
        if (usos.contains(nome))
            continue;
        Rows rows = banco.query(SqlStatement(
            QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ?").arg(uso.coluna, nomeTabelaSeguro(uso.tabela)), {id}));
        if (!rows.ok())
            return falhaInesperada(rows.error(), QStringLiteral("btnExcluir_Click"), m_descricao.janela);
        // One row is enough to count the use.
        if (rows.next())
            usos.append(nome);
    }
    return Resultado::sucesso(id);
}

QString RegrasCadastro::mensagemEmUso(const QStringList& usos)
{
    // Uses ["Itens de Estoque", "Pessoas"] give "... utilizado em Itens de Estoque, Pessoas."
    return QStringLiteral("Exclusão não permitida: este registro está sendo utilizado em ") + usos.join(QStringLiteral(", "))
         + u'.';
}

Resultado RegrasCadastro::excluir(qint64 id, const ContextoOperacao& contexto) const
{
    return excluirDocumento(contexto, [&](Escrita& escrita) {
        // Still used by other records: refused, naming them (checked inside
        // the write, so no record comes to use it before it goes).
        QStringList usos;
        if (Resultado consultados = usosDe(escrita.banco(), id, usos); !consultados.ok())
            return consultados;
        if (!usos.isEmpty())
            return Resultado::recusado(QString(), mensagemEmUso(usos));
        // The record's parts are deleted before its row, in the same document; the first failure
        // stops the delete.
        for (const ParteRegistro& parte : m_descricao.partes)
            if (Resultado r = escrita.executar(SqlStatement(QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                                                                .arg(nomeTabelaSeguro(parte.tabela), parte.coluna),
                                                            {id}));
                !r.ok())
                return r;
        return comChave(escrita.executar(exclusao(id)), id);
    });
}

} // namespace tarvelune::cadastros
