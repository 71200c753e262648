/*
 * Reads and replaces the stored pricing worksheet of an item, one row of ProdutoFormatacaoPreco
 * keyed by ProdutoID. lerPlanilhaPreco maps the row's columns back onto the worksheet inputs and
 * the saved markup figures. gravarPlanilhaPreco writes them from a computed result by deleting the
 * old row and inserting the new one in one transactional write.
 */
#include "registers/pricing/PlanilhaPreco.h"

#include "common/sql/NullValues.h"
#include "common/sql/Statements.h"
#include "platform/db/Database.h"
#include "registers/pattern/GravacaoTransacional.h"

namespace tarvelune::cadastros {

Lido<std::optional<PlanilhaPreco>> lerPlanilhaPreco(Database& banco, qint64 produto)
{
    Rows r = banco.query(SqlStatement(
        "SELECT AValorCompra, AAliquotaIPI,AIPI,AAliquotaICMS,AICMS,AFrete,AAliquotaFrete,AICMSFrete,AOutrosCustos,"
        "BCustosFixosMensais,CCustosFixosMensais,DIPI,DICMS,DSimples,DComissao,DFrete,DCustoFinanceiro,DLucro,"
        "EMarkupDivisor,EMarkupMultiplicador,FPrecoCalculado FROM ProdutoFormatacaoPreco WHERE ProdutoID = ?",
        {produto}));
    // A failed query is passed on as a failure, which carregar shows; a missing row is not a
    // failure but an empty optional.
    if (!r.ok())
        return Lido<std::optional<PlanilhaPreco>>::falha(r.error());
    // Only the first row is read; the delete before each insert keeps one row per item.
    if (!r.next())
        return std::optional<PlanilhaPreco>();
    auto v = [&](const char* coluna) { return r.value(QString::fromLatin1(coluna)); };
    auto din = [&](const char* coluna) { return Dinheiro::deVariant(v(coluna)); };
    // Rates default to two decimals; the ICMS rate is read with five, and the divisor and
    // multiplier with four, the precision the page shows them with.
    auto taxa = [&](const char* coluna, int casas = 2) { return Quantidade::deVariant(v(coluna), casas); };
    PlanilhaPreco p;
    EntradaFormacaoPreco& e = p.entrada;
    e.valorCompra = din("AValorCompra");
    e.aliquotaIPI = taxa("AAliquotaIPI");
    e.valorIPI = din("AIPI");
    e.aliquotaICMS = taxa("AAliquotaICMS", 5);
    e.valorICMS = din("AICMS");
    e.frete = din("AFrete");
    e.aliquotaICMSFrete = taxa("AAliquotaFrete");
    e.valorICMSFrete = din("AICMSFrete");
    e.outrosCustos = din("AOutrosCustos");
    e.custosFixosMensais = din("BCustosFixosMensais");
    // The monthly sales (C) live in the column CCustosFixosMensais.
    e.vendasMensais = din("CCustosFixosMensais");
    e.dIPI = taxa("DIPI");
    e.dICMS = taxa("DICMS");
    e.dSimples = taxa("DSimples");
    e.dComissao = taxa("DComissao");
    e.dFrete = taxa("DFrete");
    e.dCustoFinanceiro = taxa("DCustoFinanceiro");
    e.dLucro = taxa("DLucro");
    p.divisor = taxa("EMarkupDivisor", 4);
    p.multiplicador = taxa("EMarkupMultiplicador", 4);
    p.precoCalculado = din("FPrecoCalculado");
    return std::optional<PlanilhaPreco>(p);
}

Resultado gravarPlanilhaPreco(qint64 produto, const EntradaFormacaoPreco& e, const ResultadoFormacaoPreco& r,
                              const ContextoOperacao& contexto)
{
    // The refusal comes before anything reaches the database, with the same message the page shows
    // on the profit field.
    if (r.incidenciasExcessivas)
        return Resultado::recusado(QString(), kIncidenciasExcessivas);
    auto d2 = [](const Dinheiro& v) { return v.paraVariant(); };
    // Every rate and incidence is written with two decimals, except the ICMS rate, which gets
    // five.
    auto q2 = [](const Quantidade& v) { return v.comCasas(2).paraVariant(); };
    const SqlStatement insercao(
        "INSERT INTO ProdutoFormatacaoPreco (ProdutoID,AValorCompra, AAliquotaIPI,AIPI,AAliquotaICMS,AICMS,AFrete,"
        "AAliquotaFrete,AICMSFrete,AOutrosCustos,BCustosFixosMensais,CCustosFixosMensais,DCustosFixos,DIPI,DICMS,"
        "DSimples,DComissao,DFrete,DCustoFinanceiro,DLucro,EMarkupDivisor,EMarkupMultiplicador, FPrecoCalculado) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ",
        {produto, d2(e.valorCompra), q2(e.aliquotaIPI), d2(e.valorIPI), e.aliquotaICMS.comCasas(5).paraVariant(),
         d2(e.valorICMS), d2(e.frete), q2(e.aliquotaICMSFrete), d2(e.valorICMSFrete), d2(e.outrosCustos),
         d2(e.custosFixosMensais), d2(e.vendasMensais), q2(r.custoFixoSobreVenda), q2(e.dIPI), q2(e.dICMS),
         q2(e.dSimples), q2(e.dComissao), q2(e.dFrete), q2(e.dCustoFinanceiro), q2(e.dLucro),
         q2(r.divisor.value_or(Quantidade())), q2(r.multiplicador.value_or(Quantidade())),
         d2(r.precoCalculado.value_or(Dinheiro()))});
    // Delete and insert are handed together to gravarEmTransacao, so the item ends with only the
    // new row; an item with no row yet simply gets one.
    return gravarEmTransacao({SqlStatement("DELETE FROM ProdutoFormatacaoPreco WHERE ProdutoID = ?", {produto}),
                              insercao},
                             contexto);
}

} // namespace tarvelune::cadastros
