#include "schema/upgrade/UpgradeSteps.h"

#include "common/session/Session.h"
#include "schema/upgrade/FreePaymentConditions.h"
#include "schema/upgrade/SettlementMove.h"
#include "schema/upgrade/StepContext.h"
#include "schema/upgrade/StepHelpers.h"
#include "schema/upgrade/UnitConfigurationCopy.h"

#include <algorithm>

namespace tarvelune {

namespace {

// What each step changes beyond the tables, columns, fixed rows and column
// fills that the schema model applies for it.

// Item lines keep their price as the original price before client discounts.
void msVersao45(StepContext& context)
{
    context.exec(QStringLiteral("UPDATE TransacaoProduto SET ValorItemOriginal = ValorUnitario"));
    context.exec(QStringLiteral("UPDATE PreviaTransacaoProduto SET ValorItemOriginal = ValorUnitario"));
}

// Screen 84 retitled; free payment conditions for types 1 to 6 in every unit
// (every party below -1, and 7), the first unit first, then the others in the
// order they were created.
void msVersao47(StepContext& context)
{
    atualizarTela(context, 84);
    QList<qint64> unidades = context.unidades();
    const QList<QVariantMap> partes = context.rows(QStringLiteral("SELECT PessoaID FROM Pessoa WHERE PessoaID < -1"));
    for (const QVariantMap& parte : partes) {
        const qint64 unidade = campo(parte, QStringLiteral("PessoaID")).toLongLong();
        if (!unidades.contains(unidade))
            unidades.append(unidade);
    }
    if (!unidades.contains(7))
        unidades.append(7);
    std::sort(unidades.begin(), unidades.end(), [](qint64 a, qint64 b) {
        if ((a == 7) != (b == 7))
            return a == 7;
        return a > b;
    });
    inserirCondicoesLivres(context, 47, unidades);
}

// Entries of exit transactions are receivables; an entry without an
// installment number is the first.
void msVersao49(StepContext& context)
{
    context.exec(QStringLiteral(
        "UPDATE Lancamento SET SensoLancamentoID = 1 WHERE TransacaoID IN (SELECT TransacaoID FROM Transacao WHERE SensoID = 2)"));
    context.exec(QStringLiteral("UPDATE Lancamento SET NumeroParcela = 1 WHERE NumeroParcela IS NULL"));
}

void msVersao54(StepContext& context)
{
    copiarConfiguracaoParaUnidades(context);
}

// Settlements move to their own table; screens 36 and 37 open the new windows.
void msVersao61(StepContext& context)
{
    moverBaixasDeLancamentos(context);
    atualizarTela(context, 36);
    atualizarTela(context, 37);
}

// Free payment conditions for types 8 to 13, in the first unit only.
void msVersao65(StepContext& context)
{
    inserirCondicoesLivres(context, 65, {7});
}

} // namespace

void msAtualizarVersao(int versao, StepContext& context)
{
    switch (versao) {
    case 45: msVersao45(context); break;
    case 47: msVersao47(context); break;
    case 49: msVersao49(context); break;
    case 54: msVersao54(context); break;
    case 61: msVersao61(context); break;
    case 65: msVersao65(context); break;
    default: break;
    }
}

int ultimaVersaoComPasso()
{
    return Session::versaoPrograma;
}

} // namespace tarvelune
