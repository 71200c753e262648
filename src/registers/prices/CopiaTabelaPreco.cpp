#include "registers/prices/CopiaTabelaPreco.h"

#include "common/sql/NullValues.h"
#include "common/sql/Statements.h"
#include "common/sql/UnidadeTrabalho.h"
#include "platform/db/Database.h"
#include "registers/pattern/GravacaoTransacional.h"

namespace tarvelune::precos {

namespace {

// One statement copies the prices the destination lacks: a source price is
// left out when the destination already prices its item (or service). New
// keys follow the highest one, each source key shifted by the same amount so
// they stay apart. An empty item or service is written as 0.
//
// The table has no index on (table, item): SQLite reads a NOT IN list once
// into a temporary index, while a correlated NOT EXISTS would scan the table
// for every row; server engines turn NOT EXISTS into a hashed anti-join.
SqlStatement comandoCopia(Dialect motor, qint64 deslocamento, qint64 origem, qint64 destino)
{
    SqlStatement comando(
        "INSERT INTO TabelaPreco (TabelaPrecoID, GrupoTabelaPrecoID, ProdutoID, ServicoID, ValorVenda ) "
        "SELECT ? + s.TabelaPrecoID, ?, COALESCE(s.ProdutoID, 0), COALESCE(s.ServicoID, 0), s.ValorVenda "
        "FROM TabelaPreco s WHERE s.GrupoTabelaPrecoID = ?",
        {deslocamento, destino, origem});
    if (motor == Dialect::Sqlite) {
        comando.append(" AND (COALESCE(s.ProdutoID, 0) = 0 OR s.ProdutoID NOT IN (SELECT ProdutoID FROM TabelaPreco "
                       "WHERE GrupoTabelaPrecoID = ? AND ProdutoID <> 0))"
                       " AND (COALESCE(s.ProdutoID, 0) <> 0 OR COALESCE(s.ServicoID, 0) = 0 OR s.ServicoID NOT IN "
                       "(SELECT ServicoID FROM TabelaPreco WHERE GrupoTabelaPrecoID = ? AND COALESCE(ProdutoID, 0) = 0 "
                       "AND ServicoID <> 0))",
                       {destino, destino});
    } else {
        comando.append(" AND NOT EXISTS (SELECT 1 FROM TabelaPreco d WHERE d.GrupoTabelaPrecoID = ? "
                       "AND s.ProdutoID <> 0 AND d.ProdutoID = s.ProdutoID)"
                       " AND NOT EXISTS (SELECT 1 FROM TabelaPreco d WHERE d.GrupoTabelaPrecoID = ? "
                       "AND COALESCE(s.ProdutoID, 0) = 0 AND s.ServicoID <> 0 AND COALESCE(d.ProdutoID, 0) = 0 "
                       "AND d.ServicoID = s.ServicoID)",
                       {destino, destino});
    }
    return comando;
}

qint64 contarPrecos(Database& banco, qint64 tabela, bool& ok)
{
    Rows rows = banco.query(SqlStatement("SELECT COUNT(*) FROM TabelaPreco WHERE GrupoTabelaPrecoID = ?", {tabela}));
    ok = ok && rows.next();
    return ok ? gfNuloInteiro(rows.value(0)) : 0;
}

ResultadoCopia falhou(Resultado resultado = Resultado::falhaGravacao())
{
    ResultadoCopia copia;
    copia.resultado = std::move(resultado);
    return copia;
}

} // namespace

QString mensagemDestinoIgualOrigem()
{
    return QStringLiteral("A tabela de destino deve ser diferente da origem.");
}

ResultadoCopia copiarTabela(qint64 origem, qint64 destino, const ContextoOperacao& contexto)
{
    ResultadoCopia copia;
    if (origem == 0 || destino == 0) {
        copia.resultado = Resultado::recusado(origem == 0 ? QStringLiteral("Origem") : QStringLiteral("Destino"),
                                              QStringLiteral("Escolha a tabela de origem e a de destino."));
        return copia;
    }
    if (origem == destino) {
        copia.resultado = Resultado::recusado(QStringLiteral("Destino"), mensagemDestinoIgualOrigem());
        return copia;
    }
    if (!contexto.podeGravar()) {
        copia.resultado = Resultado::semPermissao(textoRecusaGravacao(false));
        return copia;
    }

    const Resultado r = gravarDocumento(contexto, [&](Escrita& escrita) {
        Database& banco = escrita.banco();
        bool ok = true;
        const qint64 naOrigem = contarPrecos(banco, origem, ok);
        const qint64 antes = contarPrecos(banco, destino, ok);
        Rows menor = banco.query(
            SqlStatement("SELECT MIN(TabelaPrecoID) FROM TabelaPreco WHERE GrupoTabelaPrecoID = ?", {origem}));
        if (!ok || !menor.ok())
            return Resultado::falhaGravacao(menor.error());
        const qint64 menorChave = menor.next() ? gfNuloInteiro(menor.value(0)) : 0;
        // The copies take keys from the next free one on, in the origin's order.
        const qint64 deslocamento = escrita.novoId(QStringLiteral("TabelaPreco")) - menorChave;
        if (Resultado feito = escrita.executarComChavesNovas(comandoCopia(banco.engine(), deslocamento, origem, destino));
            !feito.ok())
            return feito;
        const qint64 depois = contarPrecos(banco, destino, ok);
        if (!ok)
            return Resultado::falhaGravacao();
        copia.copiadas = int(depois - antes);
        copia.ignoradas = int(naOrigem - copia.copiadas);
        return Resultado::sucesso();
    });
    if (!r.ok())
        return falhou(r);
    return copia;
}

} // namespace tarvelune::precos
