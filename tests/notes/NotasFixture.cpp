/*
 * Gives the note tests a second operational unit and reads layout rows back from CoordenadaNota.
 * The unit is created by inserting its party, a settings row and a copy of unit 7's layout rows
 * under its own id. Layouts are then turned into one text per row, sorted by type and field, so
 * two units, or one unit before and after a change, compare as string lists; single positions are
 * read directly.
 */
#include "NotasFixture.h"

#include "registers/RegistersFixture.h"
#include "common/sql/Statements.h"
#include "platform/db/Database.h"

namespace tarvelune::test {

// Stops at the first failing statement and returns false, leaving earlier inserts in place; the
// copy takes unit 7's rows as they stand at the call, so later changes to unit 7 do not reach B.
bool criarUnidadeB()
{
    return executar("INSERT INTO Pessoa (PessoaID, Nome, TipoPessoaID, CpfCnpj, UnidadeOperacionalID) VALUES (?, 'Filial B', 2, "
                    "'11222333000181', 7)",
                    {kUnidadeB})
           && executar("INSERT INTO ConfiguracaoUnidadeOperacional (UnidadeOperacionalID, SaltoLinhaItem, "
                       "FormatacaoNumeroNota, TamanhoPadrao) VALUES (?, 200, '00000', 1)",
                       {kUnidadeB})
           && executar("INSERT INTO CoordenadaNota (CampoNotaID, UnidadeOperacionalID, TipoNotaID, Ordem, Linha, "
                       "Coluna, TamanhoFonte, Negrito, Imprimir, NomeFonte) SELECT CampoNotaID, ?, TipoNotaID, "
                       "Ordem, Linha, Coluna, TamanhoFonte, Negrito, Imprimir, NomeFonte FROM CoordenadaNota "
                       "WHERE UnidadeOperacionalID = 7",
                       {kUnidadeB});
}

namespace {

// One text per row, for example "1/3: 2 800 10500 12 1 1 Arial Narrow"; numeric columns go through
// toInt, so a null shows as 0.
QStringList retrato(const SqlStatement& consulta)
{
    QStringList linhas;
    Rows rows = bancoAtual().query(consulta);
    while (rows.next()) {
        linhas << QStringLiteral("%1/%2: %3 %4 %5 %6 %7 %8 %9")
                      .arg(rows.value("TipoNotaID").toInt())
                      .arg(rows.value("CampoNotaID").toInt())
                      .arg(rows.value("Ordem").toInt())
                      .arg(rows.value("Linha").toInt())
                      .arg(rows.value("Coluna").toInt())
                      .arg(rows.value("TamanhoFonte").toInt())
                      .arg(rows.value("Negrito").toInt())
                      .arg(rows.value("Imprimir").toInt())
                      .arg(rows.value("NomeFonte").toString());
    }
    return linhas;
}

} // namespace

QStringList retratoLayout(qint64 unidade)
{
    return retrato(SqlStatement("SELECT * FROM CoordenadaNota WHERE UnidadeOperacionalID = ? "
                                "ORDER BY TipoNotaID, CampoNotaID",
                                {unidade}));
}

QStringList retratoLayout(qint64 unidade, int tipoNota)
{
    return retrato(SqlStatement("SELECT * FROM CoordenadaNota WHERE UnidadeOperacionalID = ? AND TipoNotaID = ? "
                                "ORDER BY CampoNotaID",
                                {unidade, tipoNota}));
}

Posicao posicaoNoBanco(qint64 unidade, int tipoNota, int campo)
{
    Rows rows = bancoAtual().query(SqlStatement("SELECT Linha, Coluna FROM CoordenadaNota WHERE "
                                                "UnidadeOperacionalID = ? AND TipoNotaID = ? AND CampoNotaID = ?",
                                                {unidade, tipoNota, campo}));
    Posicao p;
    if (rows.next()) {
        p.linha = rows.value("Linha").toInt();
        p.coluna = rows.value("Coluna").toInt();
    }
    return p;
}

} // namespace tarvelune::test
