/*
 * Builds the list of transactions that can still receive a note and formats it as fixed-width text
 * lines. montarCandidatos first rewrites this workstation's TempNotaTransacao rows with every
 * transaction of the unit that has no numbered note and is not a counter sale. It then selects
 * from those rows the ones matching the note type's transaction kinds and, optionally, a fiscal
 * model. texto() and cabecalhoCandidatos() share the same column widths through coluna, so the
 * heading lines up with each row.
 */
#include "notes/emissao/CandidatosNota.h"

#include "common/format/BrDate.h"
#include "common/sql/NullValues.h"
#include "common/sql/Statements.h"
#include "common/sql/UnidadeTrabalho.h"
#include "notes/layout/LinhaLayout.h"
#include "platform/db/Database.h"

namespace tarvelune::notas {

namespace {

// Cuts the text to the width, then pads it with blanks on the right, so a column always has
// exactly that width.
QString coluna(const QString& texto, int largura)
{
    return texto.left(largura).leftJustified(largura, QLatin1Char(' '));
}

} // namespace

QString CandidatoNota::texto() const
{
    // Any direction other than 1 is shown as "Saída"; the total is right-aligned in 18 characters
    // and then padded to a 30-character column.
    return coluna(senso == 1 ? QStringLiteral("Entrada") : QStringLiteral("Saída"), 9)
        + coluna(formatDataBr(data), 15) + coluna(cliente, 40) + coluna(condicao, 20)
        + coluna(total.formatar().rightJustified(18, QLatin1Char(' ')), 30);
}

QString cabecalhoCandidatos()
{
    return coluna(QStringLiteral("Tipo"), 9) + coluna(QStringLiteral("Data"), 15)
        + coluna(QStringLiteral("Emitente / Destinatário"), 40) + coluna(QStringLiteral("Condição"), 20)
        + coluna(QStringLiteral("Valor Total").rightJustified(18, QLatin1Char(' ')), 30);
}

QList<int> tiposDoTipoNota(int tipoNota)
{
    // Unknown note types fall to the default and list the goods kinds, as the products note does.
    switch (tipoNota) {
    case kNotaServicos:
        return {2};
    case kNotaUnificada:
        return {1, 2, 3, 4, 5, 6};
    default:
        return {1, 4, 5, 6};
    }
}

Lido<QList<CandidatoNota>> montarCandidatos(const ContextoOperacao& contexto, const QString& numeroHD,
                                            qint64 modeloNF, int tipoNota)
{
    // Work rows of this workstation only: whoever may open the window fills them.
    const Resultado preparado =
        gravarDocumento(contexto.comPermissao(PermissaoTela::Gravacao), [&](Escrita& escrita) {
            // Deleting first keeps the workstation's rows from piling up across refreshes; the
            // insert binds numeroHD and then the unit, in placeholder order.
            return escrita.executar(
                {SqlStatement("DELETE FROM TempNotaTransacao WHERE NumeroHD = ?", {numeroHD}),
                 SqlStatement("INSERT INTO TempNotaTransacao (TransacaoID, NumeroHD) SELECT a.TransacaoID, ? "
                              "FROM Transacao a WHERE a.UnidadeOperacionalID = ? AND COALESCE(a.FrenteCaixa, 0) = 0 "
                              "AND NOT EXISTS (SELECT 1 FROM NotaFiscal b WHERE b.TransacaoID = a.TransacaoID "
                              "AND b.NumeroNota IS NOT NULL)",
                              {numeroHD, contexto.unidade})});
        });
    // The failure text prefers the detail and uses the message only when the detail is empty.
    if (!preparado.ok())
        return Lido<QList<CandidatoNota>>::falha(preparado.detalhe.isEmpty() ? preparado.mensagem : preparado.detalhe);

    // Values follow the placeholders: workstation, unit, one per transaction kind, and the model
    // last when it is filtered.
    QVariantList valores{numeroHD, contexto.unidade};
    QStringList marcas;
    for (const int tipo : tiposDoTipoNota(tipoNota)) {
        valores << tipo;
        marcas << QStringLiteral("?");
    }
    QString filtroModelo;
    // A model of zero adds no filter, so every fiscal model is listed.
    if (modeloNF != 0) {
        filtroModelo = QStringLiteral(" AND a.ModeloNFID = ?");
        valores << modeloNF;
    }
    // DISTINCT keeps a transaction to one row even if its TempNotaTransacao rows repeat.
    Rows r = contexto.conexao().query(SqlStatement(
        QStringLiteral(
            "SELECT DISTINCT a.SensoID, a.TransacaoID, a.TipoTransacaoID, a.Data, a.ValorTotalTransacao, "
            "c.Nome AS Cliente, v.Nome AS Vendedor, p.Descricao AS Condicao "
            "FROM TempNotaTransacao t INNER JOIN Transacao a ON a.TransacaoID = t.TransacaoID "
            "LEFT JOIN Pessoa c ON c.PessoaID = a.PessoaID LEFT JOIN Pessoa v ON v.PessoaID = a.VendedorID "
            "LEFT JOIN CondicaoPagamento p ON p.CondicaoPagamentoID = a.CondicaoPagamentoID "
            "WHERE t.NumeroHD = ? AND a.UnidadeOperacionalID = ? AND COALESCE(a.NotaFiscalTerceiro, 0) = 0 "
            "AND COALESCE(a.NotaFiscalManual, 0) = 0 AND a.TipoTransacaoID IN (%1)%2 "
            "ORDER BY a.SensoID, a.Data, c.Nome, a.TransacaoID")
            .arg(marcas.join(QStringLiteral(", ")), filtroModelo),
        valores));
    if (!r.ok())
        return Lido<QList<CandidatoNota>>::falha(r.error());
    QList<CandidatoNota> lista;
    while (r.next())
        lista << CandidatoNota{gfNuloInteiro(r.value("TransacaoID")), int(gfNuloInteiro(r.value("TipoTransacaoID"))),
                               gfNuloInteiro(r.value("SensoID")), gfNuloData(r.value("Data")),
                               gfNuloTexto(r.value("Cliente")).trimmed(), gfNuloTexto(r.value("Condicao")).trimmed(),
                               Dinheiro::deVariant(r.value("ValorTotalTransacao"))};
    // The loop also stops on a fetch error, so ok() is checked again before the list is returned.
    if (!r.ok())
        return Lido<QList<CandidatoNota>>::falha(r.error());
    return lista;
}

} // namespace tarvelune::notas
