/*
 * Holds the fixed tables of tax codes that the note accepts: the origins of the goods, the ICMS
 * CSTs of the normal regime, the CSOSNs of the Simples Nacional and the PIS and COFINS CSTs. Each
 * table is built on its first call as a function-local static and returned by const reference, so
 * every caller shares one list for the program's run. The helper lista turns pairs of literals
 * into CodigoDescrito values in the order given, which is the order the lists show. codigoNaLista
 * is the membership check that the validators run against these tables.
 */
#include "nfe/cadastros/CodigosTributarios.h"

namespace tarvelune::nfe {

namespace {

// Decodes both strings as UTF-8 because the descriptions carry accented letters, which a Latin-1
// decoding would garble. The pairs keep the order in which they are written.
QList<CodigoDescrito> lista(std::initializer_list<std::pair<const char*, const char*>> pares)
{
    QList<CodigoDescrito> codigos;
    for (const auto& [codigo, descricao] : pares)
        codigos.append({QString::fromUtf8(codigo), QString::fromUtf8(descricao)});
    return codigos;
}

} // namespace

// The static is initialised only once, even when threads race on the first call, and the returned
// reference stays valid until the program ends.
const QList<CodigoDescrito>& origensMercadoria()
{
    // The codes are the single digits "0" to "8". FiscalProduto keeps the origin as an int and
    // checks its range on its own, not through this list.
    static const QList<CodigoDescrito> origens = lista({
        {"0", "Nacional, exceto as indicadas nos códigos 3, 4, 5 e 8"},
        {"1", "Estrangeira - Importação direta, exceto a indicada no código 6"},
        {"2", "Estrangeira - Adquirida no mercado interno, exceto a indicada no código 7"},
        {"3", "Nacional, com Conteúdo de Importação superior a 40% e inferior ou igual a 70%"},
        {"4", "Nacional, produzida conforme os processos produtivos básicos"},
        {"5", "Nacional, com Conteúdo de Importação inferior ou igual a 40%"},
        {"6", "Estrangeira - Importação direta, sem similar nacional, da lista da CAMEX e gás natural"},
        {"7", "Estrangeira - Adquirida no mercado interno, sem similar nacional, da lista da CAMEX e gás natural"},
        {"8", "Nacional, com Conteúdo de Importação superior a 70%"},
    });
    return origens;
}

// Only these seven two-digit codes pass codigoNaLista. Any other CST of the ICMS table, such as
// "10" or "70", is refused.
const QList<CodigoDescrito>& cstsICMS()
{
    static const QList<CodigoDescrito> csts = lista({
        {"00", "Tributada integralmente"},
        {"20", "Com redução de base de cálculo"},
        {"40", "Isenta"},
        {"41", "Não tributada"},
        {"50", "Suspensão"},
        {"60", "ICMS cobrado anteriormente por substituição tributária"},
        {"90", "Outras"},
    });
    return csts;
}

// The codes here have three digits, so a two-digit CST typed in the CSOSN field never matches.
const QList<CodigoDescrito>& csosnsSimples()
{
    static const QList<CodigoDescrito> csosns = lista({
        {"101", "Tributada pelo Simples Nacional com permissão de crédito"},
        {"102", "Tributada pelo Simples Nacional sem permissão de crédito"},
        {"103", "Isenção do ICMS no Simples Nacional para faixa de receita bruta"},
        {"300", "Imune"},
        {"400", "Não tributada pelo Simples Nacional"},
        {"500", "ICMS cobrado anteriormente por substituição tributária ou por antecipação"},
        {"900", "Outros"},
    });
    return csosns;
}

// One list serves both PIS and COFINS, so a code absent here is refused for either tax.
const QList<CodigoDescrito>& cstsPISCOFINS()
{
    static const QList<CodigoDescrito> csts = lista({
        {"01", "Operação Tributável com Alíquota Básica"},
        {"02", "Operação Tributável com Alíquota Diferenciada"},
        {"04", "Operação Tributável Monofásica - Revenda a Alíquota Zero"},
        {"05", "Operação Tributável por Substituição Tributária"},
        {"06", "Operação Tributável a Alíquota Zero"},
        {"07", "Operação Isenta da Contribuição"},
        {"08", "Operação sem Incidência da Contribuição"},
        {"09", "Operação com Suspensão da Contribuição"},
        {"49", "Outras Operações de Saída"},
        {"50", "Operação com Direito a Crédito - Vinculada Exclusivamente a Receita Tributada no Mercado Interno"},
        {"51", "Operação com Direito a Crédito - Vinculada Exclusivamente a Receita Não Tributada no Mercado Interno"},
        {"52", "Operação com Direito a Crédito - Vinculada Exclusivamente a Receita de Exportação"},
        {"53", "Operação com Direito a Crédito - Vinculada a Receitas Tributadas e Não-Tributadas no Mercado Interno"},
        {"54", "Operação com Direito a Crédito - Vinculada a Receitas Tributadas no Mercado Interno e de Exportação"},
        {"55", "Operação com Direito a Crédito - Vinculada a Receitas Não-Tributadas no Mercado Interno e de Exportação"},
        {"56", "Operação com Direito a Crédito - Vinculada a Receitas Tributadas e Não-Tributadas no Mercado Interno e de Exportação"},
        {"60", "Crédito Presumido - Operação de Aquisição Vinculada Exclusivamente a Receita Tributada no Mercado Interno"},
        {"61", "Crédito Presumido - Operação de Aquisição Vinculada Exclusivamente a Receita Não-Tributada no Mercado Interno"},
        {"62", "Crédito Presumido - Operação de Aquisição Vinculada Exclusivamente a Receita de Exportação"},
        {"63", "Crédito Presumido - Operação de Aquisição Vinculada a Receitas Tributadas e Não-Tributadas no Mercado Interno"},
        {"64", "Crédito Presumido - Operação de Aquisição Vinculada a Receitas Tributadas no Mercado Interno e de Exportação"},
        {"65", "Crédito Presumido - Operação de Aquisição Vinculada a Receitas Não-Tributadas no Mercado Interno e de Exportação"},
        {"66", "Crédito Presumido - Operação de Aquisição Vinculada a Receitas Tributadas e Não-Tributadas no Mercado Interno e de Exportação"},
        {"67", "Crédito Presumido - Outras Operações"},
        {"70", "Operação de Aquisição sem Direito a Crédito"},
        {"71", "Operação de Aquisição com Isenção"},
        {"72", "Operação de Aquisição com Suspensão"},
        {"73", "Operação de Aquisição a Alíquota Zero"},
        {"74", "Operação de Aquisição sem Incidência da Contribuição"},
        {"75", "Operação de Aquisição por Substituição Tributária"},
        {"98", "Outras Operações de Entrada"},
        {"99", "Outras Operações"},
    });
    return csts;
}

// Linear scan with an exact, case-sensitive comparison of the text as given. " 00" or "0" does not
// match "00", and an empty code returns false because no entry is empty. Callers must trim before
// calling; lerTributacaoNatureza trims what it reads.
bool codigoNaLista(const QList<CodigoDescrito>& lista, const QString& codigo)
{
    for (const CodigoDescrito& c : lista)
        if (c.codigo == codigo)
            return true;
    // An empty list also gives false.
    return false;
}

} // namespace tarvelune::nfe
