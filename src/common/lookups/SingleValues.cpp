/*
 * Reads single values and locality rows by a record's identifier and writes them into fields. Each
 * lookup builds a SqlStatement for the current connection. Table and column names go through
 * nomeSeguro, and the identifier is bound to the placeholder. primeiroValor and
 * preencherLocalidade run the statement, send a failed query to gfTratarErro, and give empty text
 * or false. The two district fillers differ only in where the BairroID comes from: the district
 * field's tag or the list's current item data.
 */
#include "common/lookups/SingleValues.h"

#include "common/lookups/ListFill.h"
#include "common/lookups/RecordField.h"
#include "common/messages/ErrorReport.h"
#include "common/sql/NullValues.h"
#include "common/sql/Statements.h"
#include "common/ui/FieldValues.h"
#include "platform/db/Database.h"

#include <QComboBox>

namespace tarvelune {

namespace {

// The first row's column, Null or no row as empty text.
QString primeiroValor(const SqlStatement& consulta, const QString& coluna, const QString& procedimento)
{
    // A failure shows the standard box with no parent window and yields empty text, so the caller
    // sees the same result as for a missing row.
    Rows linhas = bancoAtual().query(consulta);
    if (!linhas.ok()) {
        gfTratarErro(linhas.error(), nullptr, procedimento, QString::fromLatin1(kModuloPadrao));
        return {};
    }
    // Only the first row is read, and gfNuloTexto turns a Null column into empty text.
    return linhas.next() ? gfNuloTexto(linhas.value(coluna)) : QString();
}

SqlStatement consultaBairro(qint64 bairroId)
{
    // An inner join of district to city and city to state, so a district whose city or state row
    // is missing gives no row, and the fillers then report false.
    return SqlStatement(QStringLiteral("SELECT "
                                       " a.Descricao as DescricaoBairro,"
                                       " b.CidadeID,"
                                       " b.descricao as DescricaoCidade,"
                                       " b.PrefixoDDD,"
                                       " C.EstadoID,"
                                       " C.UF"
                                       " FROM Bairro a, Cidade b, Estado c"
                                       " Where a.CidadeID = b.CidadeID"
                                       " AND b.EstadoID = c.EstadoID"
                                       " AND BairroID = ?"),
                        {bairroId});
}

// Fills city, state and prefix from the district's row; the district's own
// text when a district field is given. False without a row.
bool preencherLocalidade(qint64 bairroId, QWidget* campoBairro, QWidget* campoCidade, QWidget* campoEstado,
                         QWidget* campoDDD, const QString& procedimento)
{
    Rows linhas = bancoAtual().query(consultaBairro(bairroId));
    // gfTratarErro returns false, so a failed query returns false just like a missing district.
    if (!linhas.ok())
        return gfTratarErro(linhas.error(), nullptr, procedimento, QString::fromLatin1(kModuloPadrao));
    if (!linhas.next())
        return false;
    const QString cidade = gfNuloTexto(linhas.value(QStringLiteral("DescricaoCidade")));
    // The district field gets the district and its city joined by " - ", e.g. "Centro - Campinas".
    if (campoBairro)
        mostrarTexto(campoBairro, gfNuloTexto(linhas.value(QStringLiteral("DescricaoBairro"))) + QStringLiteral(" - ")
                                      + cidade);
    // mostrarRegistro returns at once on a null field, so the city or state field may be nullptr.
    mostrarRegistro(campoCidade, gfNuloInteiro(linhas.value(QStringLiteral("CidadeID"))), cidade);
    mostrarRegistro(campoEstado, gfNuloInteiro(linhas.value(QStringLiteral("EstadoID"))),
                    gfNuloTexto(linhas.value(QStringLiteral("UF"))));
    if (campoDDD)
        mostrarTexto(campoDDD, gfNuloTexto(linhas.value(QStringLiteral("PrefixoDDD"))));
    return true;
}

} // namespace

QString gfBuscarCampo(qint64 id, const QString& tabela, const QString& coluna)
{
    // The key column is the table name plus "ID", e.g. table Cidade gives key CidadeID, and both
    // names pass through nomeSeguro.
    const QString nomeTabela = nomeSeguro(tabela);
    const QString chave = nomeSeguro(tabela + QStringLiteral("ID"));
    return primeiroValor({QStringLiteral("SELECT  ") + chave + QStringLiteral(", ") + nomeSeguro(coluna)
                              + QStringLiteral(" FROM ") + nomeTabela + QStringLiteral(" WHERE ") + chave
                              + QStringLiteral(" = ?"),
                          {id}},
                         coluna, QStringLiteral("gfBuscarCampo"));
}

QString gfBuscarCodigo(QWidget* campo, qint64 id, const QString& tabela)
{
    const QString codigo = primeiroValor({QStringLiteral("SELECT Codigo FROM ") + nomeSeguro(tabela)
                                              + QStringLiteral(" WHERE ") + nomeSeguro(tabela + QStringLiteral("ID"))
                                              + QStringLiteral(" = ?"),
                                          {id}},
                                         QStringLiteral("Codigo"), QStringLiteral("gfBuscarCodigo"));
    // The field is written even when the code is empty, so a missing row clears what it showed.
    mostrarTexto(campo, codigo);
    return codigo;
}

QString gfBuscarDescricao(const QString& tabela, const QString& coluna, const QString& colunaChave, QWidget* campo)
{
    // The column is aliased xDescricao so the value is read under one fixed name whatever column
    // was asked for. The key value is the field's tag, as mostrarRegistro sets it.
    return primeiroValor({QStringLiteral("SELECT ") + nomeSeguro(coluna) + QStringLiteral(" as xDescricao")
                              + QStringLiteral(" FROM ") + nomeSeguro(tabela) + QStringLiteral(" WHERE ")
                              + nomeSeguro(colunaChave) + QStringLiteral(" = ?"),
                          {tagCampoId(campo)}},
                         QStringLiteral("xDescricao"), QStringLiteral("gfBuscarDescricao"));
}

bool gfPreencherBairro(QWidget* campoBairro, QWidget* campoCidade, QWidget* campoEstado, QWidget* campoDDD)
{
    return preencherLocalidade(tagCampoId(campoBairro), campoBairro, campoCidade, campoEstado, campoDDD,
                               QStringLiteral("gfPreencherBairro"));
}

bool gfPreencherBairroCombo(QComboBox* listaBairro, QWidget* campoCidade, QWidget* campoEstado, QWidget* campoDDD)
{
    // With no list, or no entry selected, the identifier is 0. A null district field is passed so
    // the list's text is left untouched.
    const qint64 bairroId =
        listaBairro && listaBairro->currentIndex() >= 0 ? listaBairro->currentData().toLongLong() : 0;
    return preencherLocalidade(bairroId, nullptr, campoCidade, campoEstado, campoDDD,
                               QStringLiteral("gfPreencherBairroCombo"));
}

} // namespace tarvelune
