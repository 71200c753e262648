#include "registers/prices/CopiaTabelaPreco.h"

#include "common/sql/NullValues.h"
#include "common/sql/Statements.h"
#include "platform/db/Database.h"
#include "registers/pattern/GravacaoTransacional.h"

namespace tarvelune::precos {

namespace {

// A copy that keeps colliding with other workstations' keys gives up.
constexpr int kTentativas = 5;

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

ResultadoCopia copiarTabela(qint64 origem, qint64 destino, int permissao)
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
    if (permissao == 0) {
        copia.resultado = Resultado::semPermissao(textoRecusaGravacao(false));
        return copia;
    }

    Database& banco = bancoAtual();
    for (int tentativa = 0; tentativa < kTentativas; ++tentativa) {
        Transaction transacao(banco);
        if (!transacao.started())
            return falhou();
        bool ok = true;
        const qint64 naOrigem = contarPrecos(banco, origem, ok);
        const qint64 antes = contarPrecos(banco, destino, ok);
        const qint64 menorChave = gfNuloInteiro(banco.scalar(
            SqlStatement("SELECT MIN(TabelaPrecoID) FROM TabelaPreco WHERE GrupoTabelaPrecoID = ?", {origem})));
        if (!ok)
            return falhou();
        const qint64 deslocamento = gfProximoID(QStringLiteral("TabelaPreco")) - menorChave;
        const Resultado r = executarGravacao(comandoCopia(banco.engine(), deslocamento, origem, destino), permissao);
        if (r.situacao == Situacao::Duplicado)
            continue; // rolled back by the guard; again with fresh keys
        if (!r.ok())
            return falhou(r); // the database's refusal; the guard rolls back
        const qint64 depois = contarPrecos(banco, destino, ok);
        if (!ok || !transacao.commit())
            return falhou();
        copia.copiadas = int(depois - antes);
        copia.ignoradas = int(naOrigem - copia.copiadas);
        return copia;
    }
    return falhou();
}

} // namespace tarvelune::precos
