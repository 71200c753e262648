// Fixed rows of the transaction, note and stock tables.
#include "schema/tables/Catalog.h"

namespace tarvelune::schema::tables {

// Returns the rows each table must hold, as FixedRowSet entries of table name, step,
// RowScope::Fixed, column names and rows whose values follow the column order one for one. A table
// can appear once for each step that gives it rows: TipoTransacao at 2 and 14, ModeloNF at 61 and
// 66, MotivoAcerto at 30 and 51. No ID repeats across the entries of one table.
QList<FixedRowSet> transactionRows()
{
    // Builds a row set for a code table with two columns, the table name plus "ID" and Descricao.
    // These are the same two columns that transactionTables declares for these tables through its
    // code helper, so the two helpers must change together. For example, codes("TipoNota", 29,
    // ...) yields columns TipoNotaID and Descricao, and each row is an {id, description} pair.
    // Every step used here is at or after the step at which transactionTables declares the table.
    auto codes = [](const QString& table, int step, const QList<QVariantList>& rows) {
        // Descriptions stay within the width that transactionTables passes for each table. That
        // width is 50 for TipoTransacao, TipoPreviaTransacao and TipoProducao, 150 for TipoNota
        // and 100 for ModeloNF. The longest ModeloNF text here is about sixty characters.
        return FixedRowSet{table, step, RowScope::Fixed, {table + "ID", "Descricao"}, rows};
    };
    // SerieNF's columns, in the order of its step-66 declaration: key, ModeloNF key, series
    // number, and a description passed width 20. Every ModeloNFID in the rows below exists among
    // the ModeloNF rows. Model 2 exists only from its step-66 entry, which the list places ahead
    // of SerieNF. Models 1 and 2 carry several series: 1 has 0 to 3 and 2 has 1 to 3. Each other
    // model has a single row, series 0, named "Série Única".
    const QStringList serie{"SerieNFID", "ModeloNFID", "Serie", "Descricao"};

    // TipoPreviaTransacao reuses the TipoTransacao IDs 1, 2, 3 and 5 with the same descriptions
    // and leaves out 4 and 6. Each CoordenadaPedido row places one field by Linha and Coluna
    // within GrupoPedido 1 (unit, client, order data, totals, tax projections), 2 (item and
    // service lines) or 3 (payment and signatures). Fields with the same Linha sit on one line:
    // Número do Pedido at 1400/7000 shares Linha 1400 with Data do Pedido at 1400/50. Only Unidade
    // do Produto has Imprimir 0. IDs 43 and 44 come after group 3 although they belong to groups 1
    // and 2.
    return {
        // Types 1 and 2 come from step 2; step 14 gave them their present names.
        codes("TipoTransacao", 2, {{1, "Venda"}, {2, "Prestação de Serviço"}}),
        codes("TipoTransacao", 14,
              {{3, "Venda e Prestação de Serviço"}, {4, "Outra Saída"}, {5, "Entrada"}, {6, "Outra Entrada"}}),
        codes("TipoPreviaTransacao", 19,
              {{1, "Venda"}, {2, "Prestação de Serviço"}, {3, "Venda e Prestação de Serviço"}, {5, "Entrada"}}),
        codes("TipoProducao", 19, {{1, "Controle"}, {2, "Ordem"}}),
        codes("TipoNota", 29, {{1, "Somente Produtos"}, {2, "Somente Serviços"}, {3, "Produtos + Serviços"}}),
        codes("ModeloNF", 61,
              {{1, "Nota Fiscal Modelo 1 ou 1-A"},
               {6, "Nota Fiscal/Conta de Energia Elétrica, Modelo 6"},
               {7, "Nota Fiscal de Serviços de TRansportes, Modelo 7"},
               {8, "Conhecimento de Transporte Rodoviario de Cargas, Modelo 8"},
               {9, "Conhecimento de Transporte Aquaviário de Cargas, Modelo 9"},
               {10, "Conhecimento Aéreo, Modelo 10"},
               {11, "Conhecimento de Transporte Ferroviário de Cargas, Modelo 11"},
               {21, "Nota Fiscal de Serviço de Comunicação, Modelo 21"},
               {22, "Nota Fiscal de Serviço de Telecomunicações, Modelo 22"},
               {26, "Conhecimento de Transporte Multimodal de cargas, Modelo 26"},
               {100, "Nota Fiscal de Serviço (Tributado), Série A"},
               {101, "Nota Fiscal de Serviço (Isento), Série C"},
               {102, "Nota Fiscal Fatura de Serviço, Série F"}}),
        codes("ModeloNF", 66, {{2, "Nota Fiscal de Venda a Consumidor, modelo 2"}}),
        {"SerieNF", 66, RowScope::Fixed, serie,
         {{1, 2, 1, "Série D"}, {2, 2, 2, "Série D Única"}, {3, 2, 3, "Série Única"}, {4, 1, 0, "Série Única"},
          {5, 1, 1, "Série 1"}, {6, 1, 2, "Série 2"}, {7, 1, 3, "Série 3"}, {8, 6, 0, "Série Única"},
          {9, 7, 0, "Série Única"}, {10, 8, 0, "Série Única"}, {11, 9, 0, "Série Única"},
          {12, 10, 0, "Série Única"}, {13, 11, 0, "Série Única"}, {14, 21, 0, "Série Única"},
          {15, 22, 0, "Série Única"}, {16, 26, 0, "Série Única"}, {17, 100, 0, "Série Única"},
          {18, 101, 0, "Série Única"}, {19, 102, 0, "Série Única"}}},
        // Reserved reasons of the automatic adjustments, outside every unit.
        {"MotivoAcerto", 30, RowScope::Fixed, {"MotivoAcertoID", "Descricao", "UnidadeOperacionalID"},
         {{-1, "Requisições de Itens", -1}}},
        {"MotivoAcerto", 51, RowScope::Fixed, {"MotivoAcertoID", "Descricao", "UnidadeOperacionalID"},
         {{-2, "Acertos de Estoque Reservado", -1}}},
        // The order document's layout (Ordem is left empty).
        {"CoordenadaPedido", 65, RowScope::Fixed,
         {"CoordenadaPedidoID", "GrupoPedido", "DescricaoCampo", "Linha", "Coluna", "TamanhoFonte", "Negrito",
          "Imprimir", "NomeFonte"},
         {
          {1, 1, "Número do Pedido", 1400, 7000, 8, 0, 1, "Arial"},
          {2, 1, "Nome da Unidade Operacional", 200, 50, 8, 0, 1, "Arial"},
          {3, 1, "Endereço, Numero - Complemento Unidade Operacional", 400, 50, 8, 0, 1, "Arial"},
          {4, 1, "Bairro, Cidade/Estado - CEP da Unidade Operacional", 600, 50, 8, 0, 1, "Arial"},
          {5, 1, "CNPJ da Unidade Operacional", 1000, 50, 8, 0, 1, "Arial"},
          {6, 1, "Inscrição Estadual Unidade Operacional", 1000, 3000, 8, 0, 1, "Arial"},
          {7, 1, "Fones da Unidade Operacional", 800, 50, 8, 0, 1, "Arial"},
          {8, 1, "E-mail unidade Operaciaonal", 1200, 50, 8, 0, 1, "Arial"},
          {9, 1, "website unidade operacional", 1200, 3000, 8, 0, 1, "Arial"},
          {10, 1, "Nome Cliente", 2400, 50, 8, 0, 1, "Arial"},
          {11, 1, "Endereço, Numero - Complemento do cliente", 2600, 50, 8, 0, 1, "Arial"},
          {12, 1, "Bairro, Cidade/Estado + CEP do cliente", 2800, 50, 8, 0, 1, "Arial"},
          {13, 1, "CNPJ do cliente", 3200, 50, 8, 0, 1, "Arial"},
          {14, 1, "Inscrição Estadual do cliente", 3200, 2000, 8, 0, 1, "Arial"},
          {15, 1, "Data do Pedido", 1400, 50, 8, 0, 1, "Arial"},
          {16, 1, "Nome do Vendedor", 1800, 50, 8, 0, 1, "Arial"},
          {17, 1, "Prazo de Entrega", 2000, 50, 8, 0, 1, "Arial"},
          {18, 1, "Total dos Itens Vendidos", 3600, 50, 8, 0, 1, "Arial"},
          {19, 1, "Total dos Serviços Vendidos", 3600, 3500, 8, 0, 1, "Arial"},
          {20, 1, "Total Geral", 3600, 7000, 8, 0, 1, "Arial"},
          {21, 1, "Projeção IPI", 3800, 50, 8, 0, 1, "Arial"},
          {22, 1, "Projeção ISS Retido", 3800, 2000, 8, 0, 1, "Arial"},
          {23, 1, "Projeção ICMS", 3800, 4000, 8, 0, 1, "Arial"},
          {24, 1, "Projeção Pis, Cofins e CSSL Retidos", 3800, 6000, 8, 0, 1, "Arial"},
          {25, 1, "Projeção IRRF", 3800, 8000, 8, 0, 1, "Arial"},
          {26, 1, "Projeção INSS Retido", 3800, 10000, 8, 0, 1, "Arial"},
          {27, 2, "Referência do Produto", 4200, 50, 8, 0, 1, "Arial"},
          {28, 2, "Quantidade do Produto", 4200, 1200, 8, 0, 1, "Arial"},
          {29, 2, "Unidade do Produto", 4200, 2000, 8, 0, 0, "Arial"},
          {30, 2, "Descrição do Produto", 4200, 2500, 8, 0, 1, "Arial"},
          {31, 2, "Valor Unitário do Produto", 4200, 6000, 8, 0, 1, "Arial"},
          {32, 2, "Valor Total do IPI", 4200, 7000, 8, 0, 1, "Arial"},
          {33, 2, "Valor Sub-Total do Produto", 4200, 9000, 8, 0, 1, "Arial"},
          {34, 2, "Referência do Serviço", 4200, 50, 8, 0, 1, "Arial"},
          {35, 2, "Quantidade do Serviço", 4200, 5000, 8, 0, 1, "Arial"},
          {36, 2, "Valor Unitário do Serviço", 4200, 6000, 8, 0, 1, "Arial"},
          {37, 2, "Valor Total do Serviço", 4200, 7000, 8, 0, 1, "Arial"},
          {38, 3, "Condição de Pagamento", 8000, 50, 8, 0, 1, "Arial"},
          {39, 3, "Parcela - Vencimento - Valor", 8000, 1200, 8, 0, 1, "Arial"},
          {40, 3, "Outras Informações", 8500, 50, 8, 0, 1, "Arial"},
          {41, 3, "Assinatura do Cliente", 9000, 50, 8, 0, 1, "Arial"},
          {42, 3, "Assinatura da Unidade Operacional", 9000, 3000, 8, 0, 1, "Arial"},
          {43, 1, "Telefone do Cliente", 3000, 50, 8, 0, 1, "Arial"},
          {44, 2, "Descrição do Serviço", 4400, 250, 8, 0, 1, "Arial"}}},
    };
}

} // namespace tarvelune::schema::tables
