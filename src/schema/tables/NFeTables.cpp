// The data of the electronic notes (NF-e) that the registers do not hold:
// the unit's settings, the recipient's indicator, the item's fiscal codes,
// the taxation by nature and item, the municipality codes and the signed
// documents. Tables of their own, beside those of the schema version, so
// that programs written for that version keep using the database.
#include "schema/tables/Catalog.h"
#include "schema/tables/TableBuilders.h"

namespace tarvelune::schema::tables {

using namespace decl;

QList<TableDef> complementaryTables()
{
    QList<TableDef> tabelas{
        // The unit's NF-e settings. Ambiente: 1 produção, 2 homologação.
        // CRT: 1 Simples Nacional, 2 excesso de sublimite, 3 regime normal, 4 MEI.
        // The certificate's password is never stored here.
        table("NFeUnidade", kSchemaVersion, "UnidadeOperacionalID",
              {L("UnidadeOperacionalID"), L("CRT").nn(), L("SerieNFe").nn(), L("Ambiente").nn(),
               T("CaminhoCertificado", 255), Y("GerarIBSCBS").nn().fill(0)}),
        // The recipient: indicador da I.E. (1 contribuinte, 2 isento, 9 não contribuinte)
        // and the address the XML is sent to.
        table("NFePessoa", kSchemaVersion, "PessoaID",
              {L("PessoaID"), L("IndicadorIE").nn(), T("EmailNFe", 200)}),
        // The item's fiscal codes: NCM (8 digits), CEST (7), GTIN (8, 12, 13 or 14
        // digits; empty = "SEM GTIN") and the origin of the goods (0 to 8).
        table("NFeProduto", kSchemaVersion, "ProdutoID",
              {L("ProdutoID"), T("NCM", 8), T("CEST", 7), T("GTIN", 14), L("Origem").nn()}),
        // The taxation of a nature (CFOP), for one item or, without an item, for
        // every item of the nature: the ICMS CST (2 digits, regime normal) and
        // CSOSN (3, Simples Nacional), the PIS and COFINS CSTs and their rates.
        table("NFeTributacao", kSchemaVersion, "NFeTributacaoID",
              {L("NFeTributacaoID"), L("NaturezaID").nn(), L("ProdutoID"),
               T("CSTICMS", 2), T("CSOSN", 3), T("CSTPIS", 2), T("CSTCOFINS", 2), D("AliquotaPIS"), D("AliquotaCOFINS")},
              indexed({{"IDX_NFeTributacao_Natureza", {"NaturezaID", "ProdutoID"}, false, kSchemaVersion}})),
        // The IBGE code of the municipality (7 digits, the last a check digit).
        table("NFeCidade", kSchemaVersion, "CidadeID", {L("CidadeID"), L("CodigoIBGE").nn()}),
        // The NF-e of a note: its access key, the signed XML (never changed once
        // stored), its state (assinada, enviada, autorizada, rejeitada,
        // cancelada, denegada) and the authority's protocol and answer.
        table("NFeNotaFiscal", kSchemaVersion, "NotaFiscalID",
              {L("NotaFiscalID").ref("NotaFiscal"), L("UnidadeOperacionalID").nn(), T("Chave", 44).nn(),
               L("Serie").nn(), L("Numero").nn(), M("XMLAssinado"), T("Situacao", 20).nn(), Dtm("DataAssinatura"),
               T("Protocolo", 20), M("Resposta")},
              indexed({{"IDX_NFeNotaFiscal_Chave", {"Chave"}, true, kSchemaVersion},
                       {"IDX_NFeNotaFiscal_Numero", {"UnidadeOperacionalID", "Serie", "Numero"}, true,
                        kSchemaVersion}})),
    };
    for (TableDef& tabela : tabelas)
        tabela.complementar = true;
    return tabelas;
}

} // namespace tarvelune::schema::tables
