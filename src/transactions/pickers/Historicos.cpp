/*
 * Reads the standard observation texts and the production runs from the database for the two
 * picker dialogs, and searches the observations already loaded. Each list comes back in display
 * order (by description, by production date), and the search returns an index into that same list,
 * so the caller can select that row in its grid.
 */
#include "transactions/pickers/Historicos.h"

#include "common/sql/NullValues.h"
#include "common/sql/Statements.h"
#include "platform/db/Database.h"

namespace tarvelune::transacoes {

QList<Historico> historicos(Database& banco)
{
    QList<Historico> lista;
    // Every observation is read, with no filter, and sorted by description; the grid of frmCoHis
    // shows the rows in this order.
    Rows r = banco.query(SqlStatement("SELECT * From Historico  ORDER BY Descricao"));
    while (r.next())
        lista.append({gfNuloInteiro(r.value(QStringLiteral("HistoricoID"))), gfNuloTexto(r.value(QStringLiteral("Descricao"))),
                      gfNuloTexto(r.value(QStringLiteral("Observacao"))),
                      gfNuloSimNao(r.value(QStringLiteral("DadosIVAICMS")))});
    return lista;
}

// Both the text and each candidate are upper-cased, so the match ignores case. A match is a
// substring anywhere in the field, and the first row that matches wins. For example, "prazo" finds
// "Venda a PRAZO" even when later rows also contain it. An empty text finds nothing rather than
// matching the first row.
std::optional<int> procurarHistorico(const QList<Historico>& lista, const QString& texto, CampoHistorico campo)
{
    if (texto.isEmpty())
        return std::nullopt;
    const QString procurado = texto.toUpper();
    for (int i = 0; i < lista.size(); ++i) {
        const QString& alvo = campo == CampoHistorico::Descricao ? lista.at(i).descricao : lista.at(i).observacao;
        if (alvo.toUpper().contains(procurado))
            return i;
    }
    return std::nullopt;
}

QList<OrdemProducao> ordensDeProducao(Database& banco, const ParametrosOrdemProducao& p, const QDate& inicial,
                                       const QDate& final, qint64 unidade)
{
    // ProducaoID > 0 leaves out rows with a zero or negative key. The later filters are appended
    // in order, each with its own positional parameter.
    SqlStatement consulta("SELECT ProducaoID, DataProducao, DataInicioPrevista, DataTerminoPrevista From Producao "
                          "WHERE ProducaoID > 0 AND TipoProducaoID = ?",
                          {p.tipoProducao});
    if (p.somenteTerceirizadas)
        consulta.append(" AND Terceirizada = 1");
    if (inicial.isValid())
        consulta.append(" AND DataProducao >= ?", {inicial});
    // The upper bound is the day after the final date and is exclusive, so a run dated on the
    // final day at 17:30 is still listed.
    if (final.isValid())
        consulta.append(" AND DataProducao < ?", {final.addDays(1)});
    consulta.append(" AND UnidadeOperacionalID = ? ORDER BY DataProducao", {unidade});
    QList<OrdemProducao> ordens;
    Rows r = banco.query(consulta);
    while (r.next())
        ordens.append({gfNuloInteiro(r.value(0)), gfNuloData(r.value(1)), gfNuloData(r.value(2)), gfNuloData(r.value(3))});
    return ordens;
}

} // namespace tarvelune::transacoes
