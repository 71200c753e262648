#include "registers/pricing/PlanilhaPreco.h"

#include "common/format/BrNumber.h"
#include "common/sql/NullValues.h"
#include "common/sql/Statements.h"
#include "platform/db/Database.h"
#include "registers/pattern/GravacaoTransacional.h"

namespace tarvelune::cadastros {

std::optional<PlanilhaPreco> lerPlanilhaPreco(qint64 produto)
{
    Rows r = bancoAtual().query(SqlStatement(
        "SELECT AValorCompra, AAliquotaIPI,AIPI,AAliquotaICMS,AICMS,AFrete,AAliquotaFrete,AICMSFrete,AOutrosCustos,"
        "BCustosFixosMensais,CCustosFixosMensais,DIPI,DICMS,DSimples,DComissao,DFrete,DCustoFinanceiro,DLucro,"
        "EMarkupDivisor,EMarkupMultiplicador,FPrecoCalculado FROM ProdutoFormatacaoPreco WHERE ProdutoID = ?",
        {produto}));
    if (!r.next())
        return std::nullopt;
    auto n = [&](const char* coluna) { return gfNuloNumero(r.value(QString::fromLatin1(coluna))); };
    PlanilhaPreco p;
    EntradaFormacaoPreco& e = p.entrada;
    e.valorCompra = n("AValorCompra");
    e.aliquotaIPI = n("AAliquotaIPI");
    e.valorIPI = n("AIPI");
    e.aliquotaICMS = n("AAliquotaICMS");
    e.valorICMS = n("AICMS");
    e.frete = n("AFrete");
    e.aliquotaICMSFrete = n("AAliquotaFrete");
    e.valorICMSFrete = n("AICMSFrete");
    e.outrosCustos = n("AOutrosCustos");
    e.custosFixosMensais = n("BCustosFixosMensais");
    e.vendasMensais = n("CCustosFixosMensais");
    e.dIPI = n("DIPI");
    e.dICMS = n("DICMS");
    e.dSimples = n("DSimples");
    e.dComissao = n("DComissao");
    e.dFrete = n("DFrete");
    e.dCustoFinanceiro = n("DCustoFinanceiro");
    e.dLucro = n("DLucro");
    p.divisor = n("EMarkupDivisor");
    p.multiplicador = n("EMarkupMultiplicador");
    p.precoCalculado = n("FPrecoCalculado");
    return p;
}

int gravarPlanilhaPreco(qint64 produto, const EntradaFormacaoPreco& e, const ResultadoFormacaoPreco& r,
                        int permissao)
{
    if (r.incidenciasExcessivas)
        return GravacaoComErro;
    auto d2 = [](double v) { return QVariant(roundDecimal(v, 2)); };
    const SqlStatement insercao(
        "INSERT INTO ProdutoFormatacaoPreco (ProdutoID,AValorCompra, AAliquotaIPI,AIPI,AAliquotaICMS,AICMS,AFrete,"
        "AAliquotaFrete,AICMSFrete,AOutrosCustos,BCustosFixosMensais,CCustosFixosMensais,DCustosFixos,DIPI,DICMS,"
        "DSimples,DComissao,DFrete,DCustoFinanceiro,DLucro,EMarkupDivisor,EMarkupMultiplicador, FPrecoCalculado) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ",
        {produto, d2(e.valorCompra), d2(e.aliquotaIPI), d2(e.valorIPI), roundDecimal(e.aliquotaICMS, 5),
         d2(e.valorICMS), d2(e.frete), d2(e.aliquotaICMSFrete), d2(e.valorICMSFrete), d2(e.outrosCustos),
         d2(e.custosFixosMensais), d2(e.vendasMensais), d2(r.custoFixoSobreVenda), d2(e.dIPI), d2(e.dICMS),
         d2(e.dSimples), d2(e.dComissao), d2(e.dFrete), d2(e.dCustoFinanceiro), d2(e.dLucro),
         d2(r.divisor.value_or(0)), d2(r.multiplicador.value_or(0)), d2(r.precoCalculado.value_or(0))});
    return gravarEmTransacao({SqlStatement("DELETE FROM ProdutoFormatacaoPreco WHERE ProdutoID = ?", {produto}),
                              insercao},
                             permissao, true);
}

} // namespace tarvelune::cadastros
