/*
 * Builds the price-list query from a filter, loads its rows into the model and searches the loaded
 * rows by text. consultaListaPrecos picks the service query, or an item query whose WHERE clause
 * follows the chosen origins. carregar runs that query and maps its columns by position into
 * LinhaListaPrecos, then renames and retypes the two extra columns for the class before replacing
 * the rows. The per-row accessors return defaults outside the row range, so procurarNaLista can
 * walk every row from the top with no checks of its own.
 */
#include "registers/prices/ListaPrecos.h"

#include "common/sql/NullValues.h"
#include "common/sql/Statements.h"
#include "platform/db/Database.h"

namespace tarvelune::precos {

std::optional<SqlStatement> consultaListaPrecos(const FiltroLista& filtro)
{
    // The origin flags do not apply to services, so every service is listed.
    if (filtro.classe == ClasseLista::Servicos)
        return SqlStatement("SELECT ServicoID, Codigo, Descricao, PercentualISS, PercentualIRRF, ValorReais FROM Servico "
                            "ORDER BY Descricao");
    QString condicao;
    // For example, nacional alone gives " WHERE Nacional = 1", while both flags give the OR, so an
    // item marked both ways appears once.
    if (filtro.nacional && filtro.importado)
        condicao = QStringLiteral(" WHERE Nacional = 1 OR Importado = 1");
    else if (filtro.nacional)
        condicao = QStringLiteral(" WHERE Nacional = 1");
    else if (filtro.importado)
        condicao = QStringLiteral(" WHERE Importado = 1");
    else
        return std::nullopt;
    // The condition goes between FROM and ORDER BY; its column order (key, code, description, two
    // flags, value) is the one carregar reads by position.
    return SqlStatement(QStringLiteral("SELECT ProdutoID, Codigo, Descricao, Nacional, Importado, ValorReais FROM Produto")
                        + condicao + QStringLiteral(" ORDER BY Descricao"));
}

namespace {

using Linha = LinhaListaPrecos;

QString simNao(bool valor)
{
    return valor ? QStringLiteral("Sim") : QStringLiteral("Não");
}

// The two last columns hold an item's origins or a service's rates; the
// model sets their titles and kind by the class it lists.
QVariant extra(const Linha& l, bool primeira)
{
    // A service returns its rate as a Quantidade, which the column shows once definirClasse gives
    // it that kind; an item returns text.
    if (l.servico)
        return QVariant::fromValue(primeira ? l.iss : l.irrf);
    return simNao(primeira ? l.nacional : l.importado);
}

QList<Coluna<Linha>> colunasLista()
{
    // The order here must match the Coluna enum, which definirClasse uses to find the extra
    // columns. Their empty titles are filled in by definirClasse.
    return {
        coluna("Referência", &Linha::referencia).comLargura(110),
        coluna("Descrição", &Linha::descricao).comLargura(390),
        coluna("Valor em Reais", &Linha::valor).comLargura(110),
        colunaCalculada<Linha>(QString(), TipoColuna::Texto, [](const Linha& l) { return extra(l, true); })
            .comLargura(80),
        colunaCalculada<Linha>(QString(), TipoColuna::Texto, [](const Linha& l) { return extra(l, false); }),
    };
}

} // namespace

ModeloListaPrecos::ModeloListaPrecos(QObject* parent)
    : ModeloGrade<LinhaListaPrecos>(colunasLista(), parent)
{
    definirSomenteLeitura(true);
    // Starts with the item headings, so a grid shown before any load reads "Nacional" and
    // "Importado".
    definirClasse(ClasseLista::Produtos);
}

void ModeloListaPrecos::definirClasse(ClasseLista classe)
{
    m_classe = classe;
    const bool produtos = classe == ClasseLista::Produtos;
    // These are references to the column definitions, so the changes below take effect in place.
    ColunaGrade& extra1 = colunaEditavel(ColExtra1);
    ColunaGrade& extra2 = colunaEditavel(ColExtra2);
    extra1.titulo = produtos ? QStringLiteral("Nacional") : QStringLiteral("% ISS");
    extra2.titulo = produtos ? QStringLiteral("Importado") : QStringLiteral("% IRRF");
    for (ColunaGrade* c : {&extra1, &extra2}) {
        c->tipo = produtos ? TipoColuna::Texto : TipoColuna::Quantidade;
        // The centred "Sim"/"Não" suits items; service rates keep the default alignment.
        c->alinhamento = produtos ? Qt::Alignment(Qt::AlignCenter) : Qt::Alignment();
    }
}

bool ModeloListaPrecos::carregar(Database& banco, const FiltroLista& filtro)
{
    QList<LinhaListaPrecos> linhas;
    bool ok = true;
    // With no query (items, no origin) ok stays true and the empty list still replaces the rows,
    // so the grid empties and its headings follow the class.
    if (const std::optional<SqlStatement> consulta = consultaListaPrecos(filtro)) {
        Rows rows = banco.query(*consulta);
        // The status is read once, before the rows are walked; a failed query still reaches the
        // clear below.
        ok = rows.ok();
        const bool servicos = filtro.classe == ClasseLista::Servicos;
        // Columns by position, as the query names them: key, code, description, two extras, value.
        while (rows.next()) {
            LinhaListaPrecos& linha = linhas.emplaceBack();
            linha.servico = servicos;
            linha.chave = gfNuloInteiro(rows.value(0));
            linha.referencia = gfNuloTexto(rows.value(1));
            linha.descricao = gfNuloTexto(rows.value(2));
            if (servicos) {
                linha.iss = Quantidade::deVariant(rows.value(3), 2);
                linha.irrf = Quantidade::deVariant(rows.value(4), 2);
            } else {
                linha.nacional = gfNuloSimNao(rows.value(3));
                linha.importado = gfNuloSimNao(rows.value(4));
            }
            linha.valor = Dinheiro::deVariant(rows.value(5));
        }
        // Rows read before a failure are dropped, so a false return never comes with a partial
        // list.
        if (!ok)
            linhas.clear();
    }
    // The headings follow the class with the rows (the reset tells the view).
    definirClasse(filtro.classe);
    definirLinhas(std::move(linhas));
    return ok;
}

qint64 ModeloListaPrecos::chave(int linha) const
{
    // Any row out of range, such as the -1 a failed search gives, yields key 0.
    return linha >= 0 && linha < rowCount() ? this->linha(linha).chave : 0;
}

QString ModeloListaPrecos::referencia(int linha) const
{
    return linha >= 0 && linha < rowCount() ? this->linha(linha).referencia : QString();
}

QString ModeloListaPrecos::descricao(int linha) const
{
    return linha >= 0 && linha < rowCount() ? this->linha(linha).descricao : QString();
}

int procurarNaLista(const ModeloListaPrecos& modelo, const QString& texto, bool porReferencia)
{
    // For example, " ab " becomes "AB", which matches "Tabela" because "TABELA" contains it.
    const QString procurado = texto.trimmed().toUpper();
    if (procurado.isEmpty())
        return -1;
    // This is a linear scan with the first match winning, so with duplicate descriptions the upper
    // row is found.
    for (int linha = 0; linha < modelo.rowCount(); ++linha) {
        const QString campo = porReferencia ? modelo.referencia(linha) : modelo.descricao(linha);
        if (campo.toUpper().contains(procurado))
            return linha;
    }
    return -1;
}

} // namespace tarvelune::precos
