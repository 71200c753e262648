/*
 * Gives each operational unit without parameters a copy of unit 7's configuration row. The
 * template is read first; with no template nothing is copied. Each missing unit is then inserted
 * with the template's values and its own PessoaID in the key column.
 */
#include "schema/upgrade/UnitConfigurationCopy.h"

#include "common/sql/NullValues.h"
#include "schema/upgrade/StepContext.h"
#include "schema/upgrade/StepHelpers.h"

namespace tarvelune {

namespace {
constexpr qint64 kPrimeiraUnidade = 7;
}

// Returns false as soon as an insert fails, otherwise the context state.
bool copiarConfiguracaoParaUnidades(StepContext& context)
{
    const QList<QVariantMap> modelo = context.rows(SqlStatement(
        QStringLiteral("SELECT * FROM ConfiguracaoUnidadeOperacional WHERE UnidadeOperacionalID = ?"),
        {kPrimeiraUnidade}));
    // Without a template row there is nothing to copy; a failed read also lands here, and ok()
    // reports it.
    if (modelo.isEmpty())
        return context.ok();
    // Parties below -1 that lack a row, newest key first: -2, -3 and so on in descending order.
    const QList<QVariantMap> semConfiguracao = context.rows(QStringLiteral(
        "SELECT PessoaID FROM Pessoa WHERE PessoaID < -1 AND PessoaID NOT IN "
        "(SELECT UnidadeOperacionalID FROM ConfiguracaoUnidadeOperacional) ORDER BY PessoaID DESC"));

    const QVariantMap& linha = modelo.first();
    // Keys come lowercased from rows() and are used as the INSERT column names.
    const QStringList colunas = linha.keys();
    for (const QVariantMap& unidade : semConfiguracao) {
        QVariantList valores;
        for (const QString& coluna : colunas)
            valores.append(coluna == u"unidadeoperacionalid" ? campo(unidade, "PessoaID") : linha.value(coluna));
        if (!inserirLinha(context, QStringLiteral("ConfiguracaoUnidadeOperacional"), colunas, valores))
            return false;
    }
    return context.ok();
}

} // namespace tarvelune
