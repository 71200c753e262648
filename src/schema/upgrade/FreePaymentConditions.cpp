/*
 * Inserts, for each unit, every row the step computes for CondicaoPagamento, with the key from
 * idNegativoAnterior and the unit in its unit column. The first insertion that fails stops
 * everything and returns false.
 */
#include "schema/upgrade/FreePaymentConditions.h"

#include "schema/upgrade/StepContext.h"
#include "schema/upgrade/StepHelpers.h"

namespace tarvelune {

namespace {
const QString kTabela = QStringLiteral("CondicaoPagamento");
const QString kChave = QStringLiteral("CondicaoPagamentoID");
const QString kUnidade = QStringLiteral("UnidadeOperacionalID");
} // namespace

bool inserirCondicoesLivres(StepContext& context, int passo, const QList<qint64>& unidades)
{
    const QList<schema::FixedRowSet> modelos = linhasCalculadasPeloPasso(passo, kTabela);
    for (const qint64 unidade : unidades) {
        for (const schema::FixedRowSet& modelo : modelos) {
            QStringList colunas = modelo.columns;
            // The step's rows may leave out the key or the unit column, so both are appended to
            // make sure every row gets them.
            for (const QString& necessaria : {kChave, kUnidade}) {
                if (!colunas.contains(necessaria))
                    colunas.append(necessaria);
            }
            const qsizetype chave = colunas.indexOf(kChave);
            const qsizetype coluna = colunas.indexOf(kUnidade);
            for (const QVariantList& linha : modelo.rows) {
                QVariantList valores = linha;
                // Padding with nulls covers rows shorter than the widened column list, so both
                // indexes below are in range.
                while (valores.size() < colunas.size())
                    valores.append(QVariant());
                valores[chave] = context.idNegativoAnterior(kTabela);
                valores[coluna] = unidade;
                if (!inserirLinha(context, kTabela, colunas, valores))
                    return false;
            }
        }
    }
    return context.ok();
}

} // namespace tarvelune
