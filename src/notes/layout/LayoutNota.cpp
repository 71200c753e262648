/*
 * Reads and updates a note type's layout. Each row joins a field's name with its position, font,
 * order and print flag for one unit and type. Reads go through ler, which collects rows by Ordem,
 * then field, and reports a failed query in LeituraLayout. Writes are UPDATE statements on
 * CoordenadaNota, run by gravarTudo as one document. lerLayout leaves out the two installment
 * fields when the unit prints installments unified side by side, while lerLayoutCompleto keeps
 * them.
 */
#include "notes/layout/LayoutNota.h"

#include "common/sql/NullValues.h"
#include "common/sql/Statements.h"
#include "platform/db/Database.h"

namespace tarvelune::notas {

namespace {

const QString kSelecao = QStringLiteral(
    "SELECT b.CampoNotaID, a.NomeCampo, b.Ordem, b.Linha, b.Coluna, b.Negrito, b.TamanhoFonte, "
    "b.ConteudoImpresso, b.NomeFonte, b.Imprimir FROM CampoNota a INNER JOIN CoordenadaNota b "
    "ON a.CampoNotaID = b.CampoNotaID WHERE b.UnidadeOperacionalID = ? AND b.TipoNotaID = ?");
// Rows of equal order keep a fixed order between them.
const QString kOrdem = QStringLiteral(" ORDER BY b.Ordem, b.CampoNotaID");

// Null columns come back as 0 or empty through the gfNulo helpers, and any non-zero flag counts as
// true.
LinhaLayout linhaDe(const Rows& rows)
{
    LinhaLayout linha;
    linha.campoNotaId = int(gfNuloInteiro(rows.value("CampoNotaID")));
    linha.nomeCampo = gfNuloTexto(rows.value("NomeCampo"));
    linha.ordem = int(gfNuloInteiro(rows.value("Ordem")));
    linha.linha = int(gfNuloInteiro(rows.value("Linha")));
    linha.coluna = int(gfNuloInteiro(rows.value("Coluna")));
    linha.tamanhoFonte = int(gfNuloInteiro(rows.value("TamanhoFonte")));
    linha.negrito = gfNuloInteiro(rows.value("Negrito")) != 0;
    linha.imprimir = gfNuloInteiro(rows.value("Imprimir")) != 0;
    linha.nomeFonte = gfNuloTexto(rows.value("NomeFonte")).trimmed();
    return linha;
}

LeituraLayout ler(Database& banco, const SqlStatement& consulta)
{
    LeituraLayout leitura;
    Rows rows = banco.query(consulta);
    // A failed query gives ok false and no rows. A query that returns no rows still gives ok true.
    if (!rows.ok()) {
        leitura.ok = false;
        leitura.erro = rows.error();
        return leitura;
    }
    while (rows.next())
        leitura.linhas.append(linhaDe(rows));
    return leitura;
}

// Whether the unit prints installments side by side in one unified line.
bool duplicatasUnificadasLadoALado(Database& banco, qint64 unidade)
{
    Rows rows = banco.query(SqlStatement(
        "SELECT DuplicataLadoLado, Agrupamento FROM ConfiguracaoUnidadeOperacional WHERE UnidadeOperacionalID = ?",
        {unidade}));
    // A unit without a settings row keeps the installment fields.
    if (!rows.next())
        return false;
    // Both conditions are needed: side by side, and unified grouping "U".
    return gfNuloInteiro(rows.value("DuplicataLadoLado")) != 0
           && gfNuloTexto(rows.value("Agrupamento")).trimmed() == QLatin1String("U");
}

} // namespace

LeituraLayout lerLayout(Database& banco, qint64 unidade, int tipoNota)
{
    SqlStatement consulta(kSelecao, {unidade, tipoNota});
    if (duplicatasUnificadasLadoALado(banco, unidade))
        consulta.append(QStringLiteral(" AND (b.CampoNotaID <> ? AND b.CampoNotaID <> ?)"),
                        {kCampoVencimentosDuplicatas, kCampoNumeroDuplicata});
    consulta.append(kOrdem);
    return ler(banco, consulta);
}

LeituraLayout lerLayoutCompleto(Database& banco, qint64 unidade, int tipoNota)
{
    return ler(banco, SqlStatement(kSelecao + kOrdem, {unidade, tipoNota}));
}

std::optional<LinhaLayout> lerLinhaLayout(Database& banco, qint64 unidade, int tipoNota, int campoNotaId)
{
    const LeituraLayout leitura =
        ler(banco, SqlStatement(kSelecao + QStringLiteral(" AND b.CampoNotaID = ?"), {unidade, tipoNota, campoNotaId}));
    if (!leitura.ok || leitura.linhas.isEmpty())
        return std::nullopt;
    return leitura.linhas.first();
}

Resultado gravarLinhaLayout(int tipoNota, const LinhaLayout& linha, const ContextoOperacao& contexto)
{
    // Position, style, order and print flag are updated, but not the font, which
    // comandoFonteDoLayout sets for the whole type.
    return gravarTudo({SqlStatement("UPDATE CoordenadaNota SET Negrito = ?, Imprimir = ?, TamanhoFonte = ?, "
                                    "Linha = ?, Coluna = ?, Ordem = ? WHERE CampoNotaID = ? AND TipoNotaID = ? "
                                    "AND UnidadeOperacionalID = ?",
                                    {linha.negrito ? 1 : 0, linha.imprimir ? 1 : 0, linha.tamanhoFonte, linha.linha,
                                     linha.coluna, linha.ordem, linha.campoNotaId, tipoNota, contexto.unidade})},
                      contexto);
}

Resultado gravarPosicoes(int tipoNota, const QHash<int, QPoint>& posicoes, const ContextoOperacao& contexto)
{
    QList<SqlStatement> comandos;
    for (auto it = posicoes.cbegin(); it != posicoes.cend(); ++it)
        comandos.append(SqlStatement("UPDATE CoordenadaNota SET Linha = ?, Coluna = ? WHERE CampoNotaID = ? "
                                     "AND TipoNotaID = ? AND UnidadeOperacionalID = ?",
                                     {it.value().y(), it.value().x(), it.key(), tipoNota, contexto.unidade}));
    return gravarTudo(comandos, contexto);
}

Resultado aplicarAjusteGeral(int tipoNota, int linhas, int colunas, const ContextoOperacao& contexto)
{
    // Every field of the type moves by the same offset, and negative values move fields left or
    // up.
    return gravarTudo({SqlStatement("UPDATE CoordenadaNota SET Coluna = Coluna + ?, Linha = Linha + ? "
                                    "WHERE UnidadeOperacionalID = ? AND TipoNotaID = ?",
                                    {colunas, linhas, contexto.unidade, tipoNota})},
                      contexto);
}

SqlStatement comandoFonteDoLayout(qint64 unidade, int tipoNota, const QString& nomeFonte)
{
    return SqlStatement("UPDATE CoordenadaNota SET NomeFonte = ? WHERE UnidadeOperacionalID = ? AND TipoNotaID = ?",
                        {nomeFonte.trimmed(), unidade, tipoNota});
}

QString fonteDoLayout(Database& banco, qint64 unidade, int tipoNota)
{
    const LeituraLayout leitura = lerLayoutCompleto(banco, unidade, tipoNota);
    // comandoFonteDoLayout gives every row of the type the same font, so the first row stands for
    // all of them.
    return leitura.linhas.isEmpty() ? QString() : leitura.linhas.first().nomeFonte;
}

} // namespace tarvelune::notas
