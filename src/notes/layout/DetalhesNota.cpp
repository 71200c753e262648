/*
 * Reads and saves a unit's note details, which live in two tables. The unit's settings are in
 * ConfiguracaoUnidadeOperacional, with one row per unit and no note type. The per-type fiscal
 * model is in ModeloNotaUnidadeOperacional. The font is taken from the type's layout rows.
 * lerDetalhesNota keeps the struct's defaults wherever a row is missing, and gravarDetalhesNota
 * writes the same columns back in one transaction, replacing the type's model rows.
 */
#include "notes/layout/DetalhesNota.h"

#include "common/sql/NullValues.h"
#include "common/sql/Statements.h"
#include "notes/layout/LayoutNota.h"
#include "platform/db/Database.h"
#include "registers/pattern/GravacaoTransacional.h"

#include <QRegularExpression>

namespace tarvelune::notas {

namespace {

// Null and invalid values become nullopt, so an empty column stays distinct from a stored zero.
std::optional<int> inteiroOuNada(const QVariant& valor)
{
    if (valor.isNull() || !valor.isValid())
        return std::nullopt;
    return int(gfNuloInteiro(valor));
}

} // namespace

DetalhesNota lerDetalhesNota(Database& banco, qint64 unidade, int tipoNota)
{
    DetalhesNota detalhes;
    Rows rows = banco.query(SqlStatement(
        "SELECT FormatacaoNumeroNota, SaltoLinhaItem, SaltoLinhaDuplicata, EspacamentoDuplicata, "
        "QuantidadeDuplicataPorLinha, MaximoDuplicata, DuplicataLadoLado, Agrupamento "
        "FROM ConfiguracaoUnidadeOperacional WHERE UnidadeOperacionalID = ?",
        {unidade}));
    // When the unit has no settings row, every setting keeps the struct's default, unified
    // grouping included.
    if (rows.next()) {
        detalhes.formatacaoNumero = gfNuloTexto(rows.value("FormatacaoNumeroNota")).trimmed();
        detalhes.saltoLinhaItem = inteiroOuNada(rows.value("SaltoLinhaItem"));
        detalhes.saltoLinhaDuplicata = inteiroOuNada(rows.value("SaltoLinhaDuplicata"));
        detalhes.duplicataLadoLado = gfNuloInteiro(rows.value("DuplicataLadoLado")) != 0;
        // Only a trimmed "U" means unified. A row holding null or any other text reads as not
        // unified.
        detalhes.agrupamentoUnificado = gfNuloTexto(rows.value("Agrupamento")).trimmed() == QLatin1String("U");
        detalhes.espacamentoDuplicata = inteiroOuNada(rows.value("EspacamentoDuplicata"));
        detalhes.quantidadeDuplicataPorLinha = inteiroOuNada(rows.value("QuantidadeDuplicataPorLinha"));
        detalhes.maximoDuplicata = inteiroOuNada(rows.value("MaximoDuplicata"));
    }
    // The font of the type's first layout row in order; empty when the type has no rows.
    detalhes.nomeFonte = fonteDoLayout(banco, unidade, tipoNota);
    Rows modelo = banco.query(SqlStatement(
        "SELECT ModeloNFID, NumeroMaximoItens, NotaFiscalEletronica FROM ModeloNotaUnidadeOperacional "
        "WHERE UnidadeOperacionalID = ? AND TipoNotaID = ? ORDER BY ModeloNotaUnidadeOperacionalID",
        {unidade, tipoNota}));
    // When several model rows exist, the one with the lowest identifier is used; saving leaves
    // just one.
    if (modelo.next()) {
        detalhes.modeloNFId = gfNuloInteiro(modelo.value("ModeloNFID"));
        detalhes.numeroMaximoItens = inteiroOuNada(modelo.value("NumeroMaximoItens"));
        detalhes.notaFiscalEletronica = gfNuloInteiro(modelo.value("NotaFiscalEletronica")) != 0;
    }
    return detalhes;
}

bool formatacaoValida(const QString& formatacao)
{
    static const QRegularExpression zeros(QStringLiteral("^0+$"));
    // After trimming, the text must be one or more zeros and nothing else. "000000" passes, while
    // "", "00a" and "0 0" fail.
    return zeros.match(formatacao.trimmed()).hasMatch();
}

Resultado gravarDetalhesNota(int tipoNota, const DetalhesNota& d, const ContextoOperacao& contexto)
{
    const qint64 unidade = contexto.unidade;
    // The settings row belongs to the unit, not the type, so saving details for one note type
    // changes them for every other type too.
    const QList<SqlStatement> antes{
        SqlStatement("UPDATE ConfiguracaoUnidadeOperacional SET SaltoLinhaItem = ?, SaltoLinhaDuplicata = ?, "
                     "EspacamentoDuplicata = ?, QuantidadeDuplicataPorLinha = ?, MaximoDuplicata = ?, "
                     "FormatacaoNumeroNota = ?, DuplicataLadoLado = ?, Agrupamento = ? WHERE UnidadeOperacionalID = ?",
                     {valorOuNulo(d.saltoLinhaItem), valorOuNulo(d.saltoLinhaDuplicata),
                      valorOuNulo(d.espacamentoDuplicata), valorOuNulo(d.quantidadeDuplicataPorLinha),
                      valorOuNulo(d.maximoDuplicata), d.formatacaoNumero.trimmed(), d.duplicataLadoLado ? 1 : 0,
                      d.agrupamentoUnificado ? QStringLiteral("U") : QStringLiteral("S"), unidade}),
        comandoFonteDoLayout(unidade, tipoNota, d.nomeFonte),
        SqlStatement("DELETE FROM ModeloNotaUnidadeOperacional WHERE UnidadeOperacionalID = ? AND TipoNotaID = ?",
                     {unidade, tipoNota}),
    };
    // inserir builds the model row for the identifier it is given.
    const auto inserir = [&](qint64 id) {
        return SqlStatement("INSERT INTO ModeloNotaUnidadeOperacional (ModeloNotaUnidadeOperacionalID, "
                            "UnidadeOperacionalID, TipoNotaID, ModeloNFID, NumeroMaximoItens, NotaFiscalEletronica) "
                            "VALUES (?, ?, ?, ?, ?, ?)",
                            {id, unidade, tipoNota, d.modeloNFId, valorOuNulo(d.numeroMaximoItens),
                             d.notaFiscalEletronica ? 1 : 0});
    };
    return cadastros::gravarEmTransacao(antes, QStringLiteral("ModeloNotaUnidadeOperacional"), inserir, contexto);
}

} // namespace tarvelune::notas
