/*
 * Reads and writes a unit's note paper from its row in `ConfiguracaoUnidadeOperacional`, and turns
 * a `PapelNota` into a sheet size in twips. That size falls back to the current printer's page
 * whenever the paper has no specific measures.
 */
#include "notes/layout/PapelNota.h"

#include "common/sql/NullValues.h"
#include "common/sql/Statements.h"
#include "platform/db/Database.h"
#include "platform/printing/Printer.h"

namespace tarvelune::notas {

PapelNota lerPapelNota(Database& banco, qint64 unidade)
{
    PapelNota papel;
    Rows rows = banco.query(SqlStatement(
        "SELECT TamanhoPadrao, AlturaNota, LarguraNota FROM ConfiguracaoUnidadeOperacional "
        "WHERE UnidadeOperacionalID = ?",
        {unidade}));
    // With no settings row the defaults stand: the printer's own size, with both measures 0.
    if (!rows.next())
        return papel;
    // Any nonzero `TamanhoPadrao` means the printer's size. In that case the stored height and
    // width are not read and stay 0.
    papel.padrao = gfNuloInteiro(rows.value("TamanhoPadrao")) != 0;
    if (!papel.padrao) {
        papel.altura = int(gfNuloInteiro(rows.value("AlturaNota")));
        papel.largura = int(gfNuloInteiro(rows.value("LarguraNota")));
    }
    return papel;
}

Resultado gravarPapelNota(const PapelNota& papel, const ContextoOperacao& contexto)
{
    // With the printer's size, 0 is written for both measures so that old ones do not linger. When
    // the unit has no settings row, the UPDATE matches no row.
    return gravarTudo({SqlStatement("UPDATE ConfiguracaoUnidadeOperacional SET TamanhoPadrao = ?, AlturaNota = ?, "
                                    "LarguraNota = ? WHERE UnidadeOperacionalID = ?",
                                    {papel.padrao ? 1 : 0, papel.padrao ? 0 : papel.altura,
                                     papel.padrao ? 0 : papel.largura, contexto.unidade})},
                      contexto);
}

QSizeF tamanhoDaFolha(const PapelNota& papel)
{
    // Both measures must be positive to be used. For example, `padrao` false with height 0 and
    // width 12000 still gives the printer's page.
    if (!papel.padrao && papel.altura > 0 && papel.largura > 0)
        return QSizeF(papel.largura, papel.altura);
    const Printer& atual = printer();
    return QSizeF(atual.pageWidth(), atual.pageHeight());
}

} // namespace tarvelune::notas
