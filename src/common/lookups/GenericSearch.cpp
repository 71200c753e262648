/*
 * Describes the kinds of record the generic search window can list, and reads their rows.
 * tipoPesquisa maps a kind name to a TipoPesquisa. lerLinhasPesquisa runs that kind's query and
 * passes each result row through the kind's row builder to get a key and the column texts.
 * identificadoresMarcados turns the keys of the ticked rows back into a comma-separated list of
 * identifiers.
 */
#include "common/lookups/GenericSearch.h"

#include "common/lookups/ListFill.h"
#include "common/sql/Statements.h"
#include "platform/db/Database.h"

namespace tarvelune {

namespace {

// Widths are in twips: the narrow mark column holds the check box and the two text columns share
// the rest equally.
constexpr int kLarguraMarca = 350;
constexpr int kLarguraTexto = 4240;
// identificadoresMarcados cuts each identifier to this many characters.
constexpr qsizetype kTamanhoMaximoId = 9;

TipoPesquisa subgrupoProduto()
{
    TipoPesquisa tipo;
    tipo.colunas = {{QStringLiteral("Sl"), kLarguraMarca},
                    {QStringLiteral("Grupo"), kLarguraTexto},
                    {QStringLiteral("Subgrupo"), kLarguraTexto}};
    tipo.consulta = SqlStatement(QStringLiteral("SELECT DISTINCT"
                                                " a.SubGrupoProdutoID,"
                                                " a.Descricao as DescricaoSubGrupo,"
                                                " b.GrupoProdutoID,"
                                                " b.Descricao as DescricaoGrupoProduto"
                                                " FROM SubGrupoProduto a, GrupoProduto b"
                                                " WHERE a.GrupoProdutoID = b.GrupoProdutoID"
                                                " ORDER BY b.GrupoProdutoID, a.Descricao"));
    // The key is "P" plus the subgroup identifier, the prefix that identificadoresMarcados
    // removes. The texts give the group before the subgroup, in the order of the column headings.
    tipo.linha = [](const Rows& linha) {
        return LinhaPesquisa{QStringLiteral("P") + textoColuna(linha, QStringLiteral("SubGrupoProdutoID")),
                             {textoColuna(linha, QStringLiteral("DescricaoGrupoProduto")),
                              textoColuna(linha, QStringLiteral("DescricaoSubGrupo"))}};
    };
    return tipo;
}

} // namespace

std::optional<TipoPesquisa> tipoPesquisa(const QString& tipo)
{
    // Any other name gives no kind, and the caller gets nullopt.
    if (tipo == u"SubgrupoProduto")
        return subgrupoProduto();
    return std::nullopt;
}

bool lerLinhasPesquisa(Database& banco, const TipoPesquisa& tipo, QList<LinhaPesquisa>& linhas, QString& erro)
{
    linhas.clear();
    Rows resultado = banco.query(tipo.consulta);
    if (!resultado.ok()) {
        erro = resultado.error();
        return false;
    }
    while (resultado.next())
        linhas.append(tipo.linha(resultado));
    return true;
}

QString identificadoresMarcados(const QStringList& chaves)
{
    QStringList ids;
    ids.reserve(chaves.size());
    // Example: the key "P 12 " becomes " 12 " after mid(1) and "12" after trimming, so the keys
    // "P5" and "P12" give "5,12".
    for (const QString& chave : chaves)
        ids.append(chave.mid(1).trimmed().left(kTamanhoMaximoId));
    return ids.join(u',');
}

} // namespace tarvelune
