// The note layout: the catalogue of layout fields (CampoNota), which fields
// each note type had when the layout tables were created (TipoNotaCampoNota),
// and every unit's layout rows (CoordenadaNota).
#include "schema/tables/Catalog.h"

#include <QMap>
#include <QSet>

namespace tarvelune::schema::tables {

namespace {

struct Field {
    int id;
    int step;
    const char* name;
};

// Fields 1 to 69 came with the layout tables; the later ones with their steps.
const Field kFields[] = {
    {1, 29, "Saída"},
    {2, 29, "Entrada"},
    {3, 29, "Número da Nota"},
    {4, 29, "Natureza da Operação"},
    {5, 29, "CFOP"},
    {6, 29, "Reservado"},
    {7, 29, "Nome do Cliente"},
    {8, 29, "CPF/CNPJ do Cliente"},
    {9, 29, "Data da Emissão"},
    {10, 29, "Endereço do Cliente"},
    {11, 29, "Bairro do Cliente"},
    {12, 29, "CEP do Cliente"},
    {13, 29, "Data da Saída/Entrada"},
    {14, 29, "Cidade do Cliente"},
    {15, 29, "Telefone do Cliente"},
    {16, 29, "UF do Cliente"},
    {17, 29, "Inscrição Estadual do Cliente"},
    {18, 29, "Hora da Saída/Entrada"},
    {19, 29, "Código do Item"},
    {20, 29, "Descrição do Item"},
    {21, 29, "Classificação Fiscal do Item"},
    {22, 29, "Situação Tributária do Item"},
    {23, 29, "Unidade do Item"},
    {24, 29, "Quantidade do Item"},
    {25, 29, "Valor Unitário do Item"},
    {26, 29, "Valor Total do Item"},
    {27, 29, "Alíquota de ICMS do Item"},
    {28, 29, "Alíquota de IPI do Item"},
    {29, 29, "Valor do IPI do Item"},
    {30, 29, "Base de Cálculo do ICMS"},
    {31, 29, "Valor do ICMS"},
    {32, 29, "Base de Cálculo do ICMS Substituição"},
    {33, 29, "Valor do ICMS Substituição"},
    {34, 29, "Valor Total dos Produtos"},
    {35, 29, "Valor do Frete"},
    {36, 29, "Valor do Seguro"},
    {37, 29, "Outras Despesas"},
    {38, 29, "Valor Total do IPI"},
    {39, 29, "Valor Total da Nota"},
    {40, 29, "Nome do Transportador"},
    {41, 29, "Pagante do Frete"},
    {42, 29, "Placa do Veículo"},
    {43, 29, "UF da Placa do Veículo"},
    {44, 29, "CNPJ do Transportador"},
    {45, 29, "Endereço do Transportador"},
    {46, 29, "Cidade do Transportador"},
    {47, 29, "UF do Transportador"},
    {48, 29, "Inscrição Estadual do Transportador"},
    {49, 29, "Quantidade de Volumes"},
    {50, 29, "Espécie dos Volumes"},
    {51, 29, "Marca dos Volumes"},
    {52, 29, "Numeração dos Volumes"},
    {53, 29, "Peso Bruto"},
    {54, 29, "Peso Líquido"},
    {55, 29, "Classificações Fiscais"},
    {56, 29, "Valores das Duplicatas"},
    {57, 29, "Vencimentos das Duplicatas"},
    {58, 29, "Condição de Pagamento"},
    {59, 29, "Número do Pedido"},
    {60, 29, "Observações"},
    {61, 29, "Número da Nota Rodapé"},
    {62, 29, "Descrição do Serviço"},
    {63, 29, "Valor do ISS"},
    {64, 29, "Valor dos Serviços"},
    {65, 29, "Retenções"},
    {66, 29, "Quantidade do Serviço"},
    {67, 29, "Unidade do Serviço"},
    {68, 29, "Valor Unitário do Serviço"},
    {69, 29, "Valor Total do Serviço"},
    {70, 34, "Nome do Vendedor"},
    {71, 34, "Número do Vendedor"},
    {72, 34, "Nome do Usuário Emissor"},
    {73, 34, "Endereço de Entrega"},
    {74, 34, "Número da Duplicata"},
    {75, 34, "Valor por Extenso"},
    {76, 35, "Endereço de Cobrança"},
    {77, 35, "Inscrição Municipal do Cliente"},
    {78, 45, "Dia da Emissão"},
    {79, 45, "Mês da Emissão por Extenso"},
    {80, 45, "Ano da Emissão"},
    {81, 56, "Alíquota de ISS"},
    {82, 60, "Desconto Especial"},
    {83, 62, "Base de Calculo ISS"},
    {84, 62, "Código do Serviço"},
    {85, 67, "Classificação Fiscal por Produto"},
};

// The fields of each note type when the layout tables were made: products
// 1-61; unified 1-65; services without the product fields, with 66-69.
QList<int> baseFieldsOf(int tipoNota)
{
    QList<int> fields;
    const QSet<int> productOnly{1, 2, 6, 13, 15, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27,
                                28, 29, 30, 31, 32, 33, 34, 38, 63, 64};
    switch (tipoNota) {
    case 1:
        for (int id = 1; id <= 61; ++id)
            fields << id;
        break;
    case 2:
        for (int id = 1; id <= 69; ++id)
            if (!productOnly.contains(id))
                fields << id;
        break;
    default:
        for (int id = 1; id <= 65; ++id)
            fields << id;
        break;
    }
    return fields;
}

// Layout fields added by later steps: each step's fields, the note types that
// got them, and where they start (order, line, column, font size). `lineStep`
// and `columnStep` move each further field of the step.
struct AddedFields {
    int step;
    QList<int> fields;
    QList<int> tipos;
    int ordem, linha, lineStep, coluna, columnStep, tamanho;
};

const QList<AddedFields>& addedFields()
{
    static const QList<AddedFields> list{
        {34, {70, 71, 72, 73, 74, 75}, {1, 2, 3}, 1, 15000, 200, 4800, 0, 10},
        {35, {76, 77}, {1, 2, 3}, 1, 15000, 200, 4800, 0, 8},
        {45, {78, 79, 80}, {1, 2, 3}, 1, 3000, 0, 9500, 300, 8},
        {56, {81}, {3}, 1, 3000, 0, 9500, 0, 8},
        {60, {82}, {1, 3}, 72, 15100, 0, 51, 0, 8},
        // Step 62 completes the service layouts; each type gets only the fields it lacked.
        {62, {83, 84, 81, 63}, {2}, 100, 15100, 0, 51, 0, 8},
        {62, {83, 84, 66, 67, 68, 69}, {3}, 100, 15100, 0, 51, 0, 8},
        {67, {85}, {1, 3}, 72, 15100, 0, 51, 0, 8},
    };
    return list;
}

const QStringList kCoordenadaColumns{"CampoNotaID", "UnidadeOperacionalID", "TipoNotaID", "Ordem", "Linha",
                                     "Coluna", "TamanhoFonte", "Negrito", "Imprimir", "NomeFonte"};

} // namespace

QList<FixedRowSet> layoutRows()
{
    QList<FixedRowSet> result;

    QMap<int, FixedRowSet> campos; // by step
    for (const Field& field : kFields) {
        FixedRowSet& set = campos[field.step];
        set.table = "CampoNota";
        set.step = field.step;
        set.columns = {"CampoNotaID", "NomeCampo"};
        set.rows.append({field.id, QString::fromUtf8(field.name)});
    }
    result += campos.values();

    FixedRowSet catalogue{"TipoNotaCampoNota", 29, RowScope::Fixed, {"TipoNotaID", "CampoNotaID"}, {}};
    for (int tipo = 1; tipo <= 3; ++tipo)
        for (int field : baseFieldsOf(tipo))
            catalogue.rows.append({tipo, field});
    result.append(catalogue);

    // A new unit's layout: every base field printed, one under the other, for
    // the unit to place on its form.
    FixedRowSet base{"CoordenadaNota", 29, RowScope::PerUnit, kCoordenadaColumns, {}};
    for (int tipo = 1; tipo <= 3; ++tipo) {
        const QList<int> fields = baseFieldsOf(tipo);
        for (int i = 0; i < fields.size(); ++i)
            base.rows.append({fields[i], 7, tipo, i + 1, 1000 + 250 * i, 500, 8, 0, 1, "Arial Narrow"});
    }
    result.append(base);

    // Fields added by steps: not printed until the unit places them.
    for (const AddedFields& added : addedFields()) {
        FixedRowSet set{"CoordenadaNota", added.step, RowScope::PerUnit, kCoordenadaColumns, {}};
        for (int tipo : added.tipos)
            for (int i = 0; i < added.fields.size(); ++i)
                set.rows.append({added.fields[i], 7, tipo, added.ordem, added.linha + i * added.lineStep,
                                 added.coluna + i * added.columnStep, added.tamanho, 0, 0, "Arial Narrow"});
        result.append(set);
    }
    return result;
}

} // namespace tarvelune::schema::tables
