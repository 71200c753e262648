// Parties, localities, users and permissions, configuration and the shared
// code tables. Base columns (step 1) of no fixed width get
// the widths their windows allow.
#include "schema/tables/Catalog.h"
#include "schema/tables/TableBuilders.h"

namespace tarvelune::schema::tables {

using namespace decl;

// Returns every table of this group in one list. The two-column code tables are built through
// `simple`; the others are spelled out with their columns, indexes and key names. Columns added
// after their table carry their own step. Configuracao also marks columns with removed(n), so its
// list records the columns later steps take away as well as those they add.
QList<TableDef> partyTables()
{
    // Key-name pattern shared by `simple`: key.arg("Funcao") gives "FuncaoID". The lambda captures
    // it by reference, which holds because both exist only during this call.
    const QString key = QStringLiteral("%1ID");
    // Builds a code table with a key and one Descricao column. For example, simple("EstadoCivil",
    // 31, 100) yields table EstadoCivil at step 31 with key EstadoCivilID and a Descricao of width
    // 100. The name feeds both the table and its key column, so the two cannot drift apart. The
    // step-1 tables below use width 50 and the step-31 ones 100; TipoOcorrencia at step 33 uses
    // 50.
    auto simple = [&](const QString& name, int step, int width) {
        return table(name, step, key.arg(name), {L(key.arg(name)), T("Descricao", width)});
    };

    // Tables whose key argument is empty (Pessoa_ClassePessoa, Tela_GrupoUsuario,
    // Unidade_GrupoUsuario, Configuracao, MensagemRetencao, TermoGarantia) name no key column.
    // Pessoa gains NomeFantasia through Observacao together at step 31, Email at 33 and the credit
    // and mail settings at 67. SaltoLinhaItem, DuplicataLadoLado, UltimoMesFechado and
    // FormatacaoNumeroNota are marked removed from Configuracao at step 28. That is the step at
    // which ConfiguracaoUnidadeOperacional first appears with columns of the same names, keyed by
    // UnidadeOperacionalID.
    return {
        // Code tables shared by every subsystem.
        simple("TipoPessoa", 1, 50),
        simple("ClassePessoa", 1, 50),
        simple("Situacao", 1, 50),
        simple("Senso", 1, 50),
        simple("Continente", 1, 50),
        simple("EstadoCivil", 31, 100),
        simple("GrauInstrucao", 31, 100),
        simple("Funcao", 31, 100),
        simple("TipoOcorrencia", 33, 50),

        table("AtividadeComercial", 1, "AtividadeComercialID",
              {L("AtividadeComercialID"), T("Descricao", 50), unidade()}),

        table("CentroCusto", 41, "CentroCustoID",
              {L("CentroCustoID"), T("Codigo", 10), T("Descricao", 50), M("Observacao")}),

        table("Pessoa", 1, "PessoaID",
              {L("PessoaID"), L("TipoPessoaID"), L("SituacaoID"), T("Nome", 100), T("CpfCnpj", 20),
               Dt("DataInclusao"), L("UsuarioInclusao"), Dt("DataAlteracao"), L("UsuarioAlteracao"),
               unidade(),
               L("EstadoCivilID", 31).ref("EstadoCivil"), Dt("DataNascimento", 31), T("NomeFantasia", 50, 31),
               T("Ccm", 30, 31), T("NomeContato", 50, 31), T("IeRg", 30, 31), T("Codigo", 15, 31),
               T("HomePage", 100, 31), L("AtividadeComercialID", 31).ref("AtividadeComercial"),
               T("Observacao", 150, 31), T("Email", 200, 33),
               D("LimiteCredito", 67), Y("BloquearLimiteCredito", 67), T("FinanceiroSMTP", 100, 67),
               T("FinanceiroEmail", 150, 67), T("FinanceiroSenha", 30, 67)}),

        table("Pessoa_ClassePessoa", 1, "", {L("PessoaID"), L("ClassePessoaID")}),

        table("Periodicidade", 31, "PeriodicidadeID",
              {L("PeriodicidadeID"), T("Descricao", 100), L("NumeroDias")}),

        // Localities.
        table("Pais", 1, "PaisID", {L("PaisID"), T("Descricao", 50), T("Codigo", 10), L("ContinenteID"), unidade()}),
        table("Estado", 1, "EstadoID",
              {L("EstadoID"), T("Nome", 50), T("UF", 2), L("PaisID"), unidade(),
               D("PercentualICMS", 59).fill(0), D("PercentualICMSRevenda", 59).fill(0)}),
        table("Cidade", 1, "CidadeID",
              {L("CidadeID"), T("Descricao", 50), T("PrefixoDDD", 10), T("Iata", 10), L("EstadoID"), unidade()}),
        table("Bairro", 1, "BairroID", {L("BairroID"), T("Descricao", 50), L("CidadeID"), unidade()}),
        table("Roteiro", 30, "RoteiroID", {unidade(0), L("RoteiroID"), T("Descricao", 100), M("Observacao")}),
        table("RoteiroBairro", 30, "RoteiroBairroID",
              {unidade(0), L("RoteiroBairroID"), L("RoteiroID").ref("Roteiro"), L("BairroID").ref("Bairro"),
               L("Posicao")},
              keyNamed("TipoObjetoID")),

        // Users, groups and permissions.
        table("GrupoUsuario", 1, "GrupoUsuarioID",
              {L("GrupoUsuarioID"), T("Descricao", 50), Y("PermissaoEspecialFrenteCaixa", 11)}),
        table("Tela", 1, "TelaID", {L("TelaID"), T("Descricao", 100), T("NomeForm", 50)}),
        table("Tela_GrupoUsuario", 1, "", {L("TelaID"), L("GrupoUsuarioID"), Y("GravacaoExclusao")}),
        table("Unidade_GrupoUsuario", 28, "",
              {L("PessoaID").ref("Pessoa"), L("GrupoUsuarioID").ref("GrupoUsuario"), Y("Padrao")}),

        // Party roles and personal data.
        table("PessoaFuncionario", 1, "PessoaID",
              {L("PessoaID"), D("Salario"), unidade(), D("PercentualComissao", 31), L("TipoContratacaoID", 31).fill(1),
               T("NumeroInscricao", 20, 31), T("NumeroRegistro", 20, 31), T("NumeroCTPS", 10, 31),
               T("SerieCTPS", 10, 31), Dt("DataAdmissao", 31), Dt("DataDemissao", 31),
               L("GrauInstrucaoID", 31).ref("GrauInstrucao"), L("FuncaoID", 31).ref("Funcao"), centroCusto()}),
        table("PessoaCliente", 1, "PessoaID",
              {L("PessoaID"), L("AtividadeComercialID"), L("TransportadorID", 2).ref("Pessoa"), unidade(),
               centroCusto(), L("TipoLancamentoID", 42).ref("TipoLancamento"),
               L("CondicaoPagamentoID", 42).ref("CondicaoPagamento"), L("VendedorID", 42).ref("PessoaFuncionario"),
               D("DescontoPadrao", 43).nn().fill(0), D("DescontoPadraoBaseICMS", 58).nn().fill(0),
               D("DescontoPadraoBaseIPI", 58).nn().fill(0), L("GrupoTabelaPrecoID", 60)}),
        table("PessoaEndereco", 1, "PessoaEnderecoID",
              {L("PessoaEnderecoID"), L("PessoaID"), L("TipoEnderecoID"), T("Logradouro", 100), T("Numero", 20),
               T("Complemento", 30), T("Cep", 10), L("BairroID"), T("Telefone1", 50), T("Telefone2", 50),
               T("Fax", 50), T("PontoDeReferencia", 150), Dt("DataInclusao"), L("UsuarioInclusao"),
               Dt("DataAlteracao"), L("UsuarioAlteracao"), unidade()},
              // A party's addresses are read by the party.
              indexed({{"IDX_PessoaEndereco_PessoaID", {"PessoaID"}, false, 68}})),
        table("PessoaVendedor", 1, "PessoaID", {L("PessoaID"), unidade()}),
        table("PessoaUsuario", 1, "PessoaID",
              // A salted password hash (Argon2id string) needs up to 128 characters.
              {L("PessoaID"), T("NomeAcesso", 50), T("SenhaSistema", 128), L("GrupoUsuarioID"),
               L("NivelExperiencia", 15).fill(1), Y("ApresentarConfiguracaoNivelExperiencia", 15).fill(1), unidade(),
               Y("NovaVersao", 60)}),
        table("PessoaBanco", 3, "PessoaID", {L("PessoaID").ref("Pessoa"), unidade()}, keyNamed("PessoaID")),
        table("PessoaDadoBancario", 31, "PessoaDadoBancarioID",
              {L("PessoaDadoBancarioID"), L("PessoaID"), L("BancoID").ref("PessoaBanco"), T("Agencia", 10),
               T("Numero", 30), Y("Preferencial")}),
        table("PessoaFuncionarioHistoricoA", 31, "PessoaFuncionarioHistoricoAID",
              {L("PessoaFuncionarioHistoricoAID"), L("PessoaFuncionarioID").ref("PessoaFuncionario"),
               T("Instituicao", 100), T("Curso", 50), T("AnoConclusao", 4)}),
        table("PessoaFuncionarioAtividade", 31, "PessoaFuncionarioAtividadeID",
              {L("PessoaFuncionarioAtividadeID"), L("PessoaFuncionarioID").ref("PessoaFuncionario"),
               L("AtividadeID").ref("Atividade")}),
        table("PessoaResponsavel", 57, "PessoaResponsavelID",
              {L("PessoaResponsavelID"), L("PessoaID").ref("Pessoa"), L("EmpresaID")}),
        table("Atividade", 31, "AtividadeID",
              {L("AtividadeID"), T("Descricao", 100), D("ValorCompra"), D("ValorVenda"),
               L("UnidadeMedidaCompraID").ref("UnidadeMedida"), L("UnidadeMedidaVendaID").ref("UnidadeMedida"),
               L("NaturezaID").ref("Natureza"), L("ServicoID", 33).ref("Servico")}),
        table("Local", 31, "LocalID", {L("LocalID"), L("PessoaID").ref("PessoaCliente"), T("Descricao", 100)}),
        table("Ocorrencia", 33, "OcorrenciaID",
              {L("OcorrenciaID"), L("PessoaID").ref("Pessoa"), L("TipoOcorrenciaID").ref("TipoOcorrencia"),
               T("Descricao", 100), L("UsuarioInclusaoID").ref("PessoaUsuario"), Dt("DataInclusao"),
               T("HoraInclusao", 5), Y("Retornar"), Dt("DataRetorno"), T("HoraRetorno", 5), M("Detalhamento"),
               unidade(0)}),

        // Configuration.
        table("Configuracao", 1, "",
              {L("ClienteID").ref("Pessoa", "FK_PessoaID3", 2), L("Versao"), Dt("DataJornada"), L("EstadoID"),
               D("PercentualICMS"), L("TipoEmpresaID"), T("NomeEmpresa", 50).removed(2),
               Dt("DataProcessamento", 2), T("FormatacaoNumeroNota", 50, 2).removed(28),
               Y("ApresentarTipoEmpresaID", 6).fill(1), Y("UtilizarImpressoraFiscal", 10),
               Y("NotaFiscalUnificada", 19), L("SaltoLinhaItem", 22).fill(200).removed(28),
               Y("DuplicataLadoLado", 22).removed(28), Dtm("UltimoMesFechado").removed(28),
               Y("DescricaoLongaOrcamentoPedido", 23).fill(0), Y("ObrigatoriedadeTransporte", 24).fill(1),
               Y("PermiteDuplicidadeItem", 27).fill(0), D("AliquotaFrete", 45).fill(0),
               Y("UsarEtiquetaCodigoBarras", 47), T("CaminhoExecutavelEtiqueta", 255, 47),
               T("CaminhoLogotipo", 255, 57), Y("UtilizarRevendedorConsumidor", 57).fill(0),
               Y("AliquotaICMSProduto", 60), Y("ImprimirDescontoEspecial", 60), L("OptanteSimplesFederal", 61),
               D("AliquotaSimplesFederal", 61), Y("BloqueioVendaNegativa", 63), Y("ProdutoLote", 63),
               Y("PedidoPadronizado", 65), Y("ImportarPedidoAprovado", 65), Y("GerarCodigoProduto", 68)}),
        table("ConfiguracaoUnidadeOperacional", 28, "UnidadeOperacionalID",
              {L("UnidadeOperacionalID"), L("SaltoLinhaItem"), Y("DuplicataLadoLado"), T("FormatacaoNumeroNota", 50),
               Dtm("UltimoMesFechado"), T("Agrupamento", 1, 34).fill("U"), L("SaltoLinhaDuplicata", 35).fill(200),
               L("EspacamentoDuplicata", 36).fill(5300), L("QuantidadeDuplicataPorLinha", 36).fill(2),
               L("MaximoDuplicata", 36).fill(4), L("AlturaNota", 46).fill(0), L("LarguraNota", 46).fill(0),
               Y("TamanhoPadrao", 46).fill(1)},
              keyNamed("HistoricoID")),
        table("ConfiguracaoMala", 10, "ConfiguracaoMalaID",
              {L("ConfiguracaoMalaID"), T("NomeFonte", 255), L("TamanhoFonte"), L("EspacamentoEntreLinha"),
               L("AlturaInicial"), L("EsquerdaInicial"), L("QuantidadeEtiquetasHorizontal"),
               L("QuantidadeEtiquetasVertical"), L("EspacamentoEtiquetasHorizontal"),
               L("EspacamentoEtiquetasVertical"), unidade()}),
        table("ConfiguracaoContrato", 57, "ConfiguracaoContratoID",
              {L("ConfiguracaoContratoID"), L("GrupoTrabalho"), T("Titulo", 60), Y("ObrigarJornadaTrabalho"),
               Y("CalcularProporcao"), Y("ArredondarProporcao"), Y("ObrigarControleInterno"),
               Y("ObrigarCaracteristicas"), Y("ObrigarDataInstalacao"), Y("ObrigarNumeroNotaComodato"),
               Y("ObrigarSistema"), Y("ObrigarHorario"), Y("ObrigarDiaSemana")}),
        table("MensagemRetencao", 19, "",
              {T("RetencaoIss", 100), T("RetencaoInss", 100), T("RetencaoPis", 100), T("RetencaoIrrf", 100),
               unidade()}),
        table("TermoGarantia", 20, "", cols({numbered("Termo", 10, ColumnKind::Text, 200), {unidade()}})),
        table("Historico", 25, "HistoricoID",
              {L("HistoricoID"), T("Descricao", 50), M("Observacao"), unidade(), Y("DadosIVAICMS", 66)}),

        // The per-workstation row of start-up and login: the last login name used there.
        table("EstacaoTrabalho", 1, "NumeroHD", {T("NumeroHD", 50), T("UltimoNomeAcesso", 50)}),
    };
}

namespace {

// The federative units of Brasil (country 1), in alphabetical order.
QList<QVariantList> federativeUnits()
{
    // The 27 units in name order. The loop below numbers them from 1 in this order, so Acre is 1,
    // São Paulo 25 and Tocantins 27. Inserting or moving an entry would change the EstadoID of
    // every unit after it. The array is static and built once, while the rows are rebuilt on each
    // call.
    static const struct { const char* nome; const char* uf; } unidades[] = {
        {"Acre", "AC"},           {"Alagoas", "AL"},           {"Amapá", "AP"},
        {"Amazonas", "AM"},       {"Bahia", "BA"},             {"Ceará", "CE"},
        {"Distrito Federal", "DF"}, {"Espírito Santo", "ES"},  {"Goiás", "GO"},
        {"Maranhão", "MA"},       {"Mato Grosso", "MT"},       {"Mato Grosso do Sul", "MS"},
        {"Minas Gerais", "MG"},   {"Pará", "PA"},              {"Paraíba", "PB"},
        {"Paraná", "PR"},         {"Pernambuco", "PE"},        {"Piauí", "PI"},
        {"Rio de Janeiro", "RJ"}, {"Rio Grande do Norte", "RN"}, {"Rio Grande do Sul", "RS"},
        {"Rondônia", "RO"},       {"Roraima", "RR"},           {"Santa Catarina", "SC"},
        {"São Paulo", "SP"},      {"Sergipe", "SE"},           {"Tocantins", "TO"},
    };
    // Each row follows the columns of the step-59 Estado set in partyRows: EstadoID, Nome, UF,
    // PaisID, UnidadeOperacionalID, PercentualICMS and PercentualICMSRevenda.
    QList<QVariantList> rows;
    // Incremented before use, so the first id is 1, never 0.
    qint64 id = 0;
    // Names go through fromUtf8 because several carry accents (Amapá, Ceará, São Paulo); the
    // two-letter codes are ASCII, so fromLatin1 serves. PaisID 1 is the Brasil row of the Pais
    // set, and 7 is the unit the fixed rows attach to.
    for (const auto& unidade : unidades)
        rows.append({++id, QString::fromUtf8(unidade.nome), QString::fromLatin1(unidade.uf), 1, 7, 0.0, 0.0});
    // One row per array entry, 27 in all.
    return rows;
}

} // namespace

// Returns the rows of the party tables as FixedRowSets: table, step, scope, column names, and rows
// whose values follow those columns. A table may have several sets at different steps, each adding
// its own ids. ClassePessoa, for example, gets 1 to 6 at step 1, 7 at step 3, 8 at step 9, 9 and
// 10 at step 31, and 11 at step 57. Scopes are RowScope::Fixed, RowScope::NewDatabaseOnly or
// RowScope::PerUnit; the comment above Pais describes how a new database and an upgraded one
// differ.
QList<FixedRowSet> partyRows()
{
    // Builds a Fixed set of a code table's two columns, key and Descricao. For example,
    // codes("Senso", 60, {{3, "Fiscal"}}) gives table Senso, step 60, columns SensoID and
    // Descricao, and the single row (3, "Fiscal"). Sets that need another scope or more columns
    // are written out in full below.
    auto codes = [](const QString& table, int step, const QList<QVariantList>& rows) {
        return FixedRowSet{table, step, RowScope::Fixed, {table + "ID", "Descricao"}, rows};
    };

    // The Estado set is dated step 59 because its rows fill PercentualICMS and
    // PercentualICMSRevenda, columns Estado gains at step 59. Two reserved rows use id -1, outside
    // the positive ids the other rows use: the AtividadeComercial "Diversos" and the
    // final-consumer Pessoa. The final consumer also has a Pessoa_ClassePessoa link to class 1 and
    // a PessoaCliente row. The bank sets share ids 8 to 11 across Pessoa, Pessoa_ClassePessoa
    // (class 7, Banco) and PessoaBanco, so changing one id means changing it in all three.
    return {
        codes("TipoPessoa", 1, {{1, "Física"}, {2, "Jurídica"}}),
        // Every country names its continent: without these no country can be saved.
        codes("Continente", 1,
              {{1, "América do Sul"}, {2, "América Central"}, {3, "América do Norte"}, {4, "África"},
               {5, "Antártida"}, {6, "Ásia"}, {7, "Europa"}, {8, "Oceania"}}),
        // A new company starts with its own country and the 27 federative
        // units (their ICMS rates, added by step 59, are the company's to fill
        // in); an upgraded database keeps the localities its users registered.
        {"Pais", 1, RowScope::NewDatabaseOnly,
         {"PaisID", "Descricao", "Codigo", "ContinenteID", "UnidadeOperacionalID"},
         {{1, "Brasil", "1058", 1, 7}}},
        {"Estado", 59, RowScope::NewDatabaseOnly,
         {"EstadoID", "Nome", "UF", "PaisID", "UnidadeOperacionalID", "PercentualICMS", "PercentualICMSRevenda"},
         federativeUnits()},
        codes("ClassePessoa", 1,
              {{1, "Cliente"}, {2, "Vendedor"}, {3, "Funcionário"}, {4, "Fornecedor"}, {5, "Usuário"},
               {6, "Transportador"}}),
        codes("ClassePessoa", 3, {{7, "Banco"}}),
        codes("ClassePessoa", 9, {{8, "Administradora de Cartão de Crédito"}}),
        codes("ClassePessoa", 31, {{9, "Comprador"}, {10, "Colaborador"}}),
        codes("ClassePessoa", 57, {{11, "Responsável"}}),
        // 3 got its text from step 2; the others are as the version-1 database holds them.
        codes("Situacao", 1,
              {{1, "Ativo"}, {2, "Inativo"}, {3, "Atrasado"}, {4, "Bloqueado"}, {5, "Em Aberto"}, {6, "Liquidado"}}),
        codes("Situacao", 31, {{7, "Em Andamento"}, {8, "Aprovado"}, {9, "Reprovado"}}),
        codes("Situacao", 38, {{10, "Negociado"}}),
        codes("Situacao", 61, {{12, "Unificado"}, {13, "Cancelado"}}),
        codes("Senso", 1, {{1, "Entrada"}, {2, "Saída"}}),
        codes("Senso", 60, {{3, "Fiscal"}}),
        codes("Senso", 61, {{4, "Transferencia - Entrada"}, {5, "Transferencia - Saida"}}),
        codes("EstadoCivil", 31, {{1, "Casado"}, {2, "Solteiro"}, {3, "Divorciado"}}),
        codes("GrauInstrucao", 31, {{1, "Superior Completo"}, {2, "Superior Incompleto"}}),
        {"Periodicidade", 31, RowScope::Fixed, {"PeriodicidadeID", "Descricao", "NumeroDias"},
         {{1, "Mensal", 30}, {2, "Quinzenal", 15}, {3, "Semanal", 7}}},
        {"AtividadeComercial", 13, RowScope::Fixed, {"AtividadeComercialID", "Descricao", "UnidadeOperacionalID"},
         {{-1, "Diversos", 7}}},
        {"CentroCusto", 41, RowScope::Fixed, {"CentroCustoID", "Codigo", "Descricao", "Observacao"},
         {{1, "GER-001", "Geral", "Geral"}}},
        {"ConfiguracaoMala", 10, RowScope::Fixed,
         {"ConfiguracaoMalaID", "NomeFonte", "TamanhoFonte", "EspacamentoEntreLinha", "AlturaInicial",
          "EsquerdaInicial", "QuantidadeEtiquetasHorizontal", "QuantidadeEtiquetasVertical",
          "EspacamentoEtiquetasHorizontal", "EspacamentoEtiquetasVertical", "UnidadeOperacionalID"},
         {{1, "Arial Narrow", 12, 300, 0, 0, 2, 8, 4800, 680, 7}}},
        {"MensagemRetencao", 19, RowScope::Fixed,
         {"RetencaoIss", "RetencaoInss", "RetencaoPis", "RetencaoIrrf", "UnidadeOperacionalID"},
         {{"Retenção de ISS (Lei 10.233/2003)", "Retenção de INSS (OS N.209/210)",
           "Retenção de Pis, Cofins e CSSL (Lei 10.833/2003)", "Retenção de IRRF (Lei 9.891/1996)", 7}}},
        // One empty row: the warranty window only updates it.
        {"TermoGarantia", 20, RowScope::Fixed, {"UnidadeOperacionalID"}, {{7}}},
        // Party 1 is the system's supplier, a reserved client that the windows
        // show but never change; the company (7) and its administrator (2)
        // are written by the creation itself.
        {"Pessoa", 1, RowScope::Fixed,
         {"PessoaID", "TipoPessoaID", "SituacaoID", "Nome", "NomeFantasia", "UnidadeOperacionalID"},
         {{1, 2, 1, "Zelvarin", "Zelvarin", 7}}},
        {"Pessoa_ClassePessoa", 33, RowScope::Fixed, {"PessoaID", "ClassePessoaID"}, {{1, 1}}},
        // The banks the first upgrades brought, with the party identifiers that
        // follow the company's in a new database (an upgrade took the next ones
        // it found), each linked to the first unit so that its lists show them.
        {"Pessoa", 3, RowScope::NewDatabaseOnly,
         {"PessoaID", "TipoPessoaID", "SituacaoID", "Nome", "NomeFantasia", "Codigo", "CpfCnpj", "UnidadeOperacionalID"},
         {{8, 2, 1, "Banco Safra S/A", "Safra", "000", "00000000000000", 7},
          {9, 2, 1, "Banco do Brasil S/A", "Banco do Brasil", "001", "00000000000000", 7},
          {10, 2, 1, "Banco Bradesco S/A", "Bradesco", "237", "00000000000000", 7},
          {11, 2, 1, "Banco Itaú S/A", "Itaú", "341", "00000000000000", 7}}},
        {"Pessoa_ClassePessoa", 3, RowScope::NewDatabaseOnly, {"PessoaID", "ClassePessoaID"},
         {{8, 7}, {9, 7}, {10, 7}, {11, 7}}},
        {"PessoaBanco", 3, RowScope::NewDatabaseOnly, {"PessoaID", "UnidadeOperacionalID"},
         {{8, 7}, {9, 7}, {10, 7}, {11, 7}}},
        // The final consumer, a client every unit sells to.
        {"Pessoa", 15, RowScope::Fixed,
         {"PessoaID", "TipoPessoaID", "SituacaoID", "Nome", "CpfCnpj", "UnidadeOperacionalID", "IeRg"},
         {{-1, 1, 1, "Consumidor Final", "00000000000", 7, "0"}}},
        {"Pessoa_ClassePessoa", 15, RowScope::Fixed, {"PessoaID", "ClassePessoaID"}, {{-1, 1}}},
        {"PessoaCliente", 15, RowScope::Fixed,
         {"PessoaID", "UnidadeOperacionalID", "CentroCustoID", "DescontoPadrao", "DescontoPadraoBaseICMS",
          "DescontoPadraoBaseIPI"},
         {{-1, 7, 1, 0.0, 0.0, 0.0}}},
    };
}

} // namespace tarvelune::schema::tables
