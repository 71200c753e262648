/*
 * Describes the whole menu bar as a tree of EntradaMenu values, built with static makers and
 * chainable com* setters, plus the toolbar buttons that point at entries by key. The tree is built
 * once, on the first call to arvoreMenus, and kept for the program's life. entradaMenu finds an
 * entry anywhere in the tree with a depth-first search. Keys are how the visibility rules and the
 * toolbar reach entries, so a key renamed here must also be renamed in those lists.
 */
#include "shell/mainwindow/MenuCatalog.h"

#include "admin/company/AberturaParametrosEmpresa.h"
#include "common/ui/NomesJanelas.h"
#include "registers/parties/ParametrosCadastroPessoa.h"
#include "rps/janelas/NomesJanelasRPS.h"
#include "transactions/sales/ParametrosMovimento.h"

namespace tarvelune {

// The janela field stays empty, so a menu entry opens nothing itself; only its items do.
EntradaMenu EntradaMenu::menu(QString chave, QString legenda, QList<EntradaMenu> itens)
{
    EntradaMenu entrada;
    entrada.tipo = Tipo::Menu;
    entrada.chave = std::move(chave);
    entrada.legenda = std::move(legenda);
    entrada.itens = std::move(itens);
    return entrada;
}

// The entry starts with every flag at its default (not modal, no title, no parameters, no mode,
// not limited to one open window) until com* setters change them.
EntradaMenu EntradaMenu::abre(QString chave, QString legenda, QString janela)
{
    EntradaMenu entrada;
    entrada.tipo = Tipo::Janela;
    entrada.chave = std::move(chave);
    entrada.legenda = std::move(legenda);
    entrada.janela = std::move(janela);
    return entrada;
}

// With the default empty key, many separators share the key "". Such separators cannot be found by
// key; keyed ones such as kSeparadorBackup can.
EntradaMenu EntradaMenu::separador(QString chave)
{
    EntradaMenu entrada;
    entrada.tipo = Tipo::Separador;
    entrada.chave = std::move(chave);
    return entrada;
}

// An exit entry carries no window name; its tipo alone marks what it does.
EntradaMenu EntradaMenu::saida(QString chave, QString legenda)
{
    EntradaMenu entrada;
    entrada.tipo = Tipo::Saida;
    entrada.chave = std::move(chave);
    entrada.legenda = std::move(legenda);
    return entrada;
}

// Each com* setter returns *this, so calls chain on the temporary a maker returns. The chained
// reference is copied into the result before the temporary ends, and a second call of the same
// setter overwrites the first.
EntradaMenu& EntradaMenu::comModal()
{
    modal = true;
    return *this;
}

EntradaMenu& EntradaMenu::comTitulo(QString titulo)
{
    tituloJanela = std::move(titulo);
    return *this;
}

EntradaMenu& EntradaMenu::comParametros(QVariant valores)
{
    parametros = std::move(valores);
    return *this;
}

EntradaMenu& EntradaMenu::comUmaAberta()
{
    umaAberta = true;
    return *this;
}

EntradaMenu& EntradaMenu::comModo(QString modoJanela)
{
    modo = std::move(modoJanela);
    return *this;
}

namespace {

using E = EntradaMenu;
using transacoes::TipoMovimento;
using transacoes::TipoRelatorioVendas;

// A sale or service movement: the transaction window for the kind, with the
// entry's caption as its caption. Opened from the menu, no quantity is
// carried; while one transaction window is open no other is opened.
E movimento(const char* chave, const QString& legenda, transacoes::TipoMovimento modo, qint64 tipoNatureza)
{
    // The caption doubles as the window title. Because every movement entry opens frmVenda with
    // umaAberta, one open transaction window disables all four movement entries, not only the one
    // that opened it.
    return E::abre(QString::fromLatin1(chave), legenda, janelas::frmVenda)
        .comTitulo(legenda)
        .comParametros(
            QVariant::fromValue(transacoes::ParametrosMovimento{.modo = modo, .tipoNatureza = tipoNatureza}))
        .comUmaAberta();
}

// A sales report of one transaction kind; while the report window is open
// none of its entries opens another.
E relatorioVendas(const char* chave, const QString& legenda, transacoes::TipoRelatorioVendas tipo)
{
    // The title is prefixed, so "Vendas" opens a window titled "Relatório de Vendas". All four
    // report entries share frmRelVe, so one open report disables the rest.
    return E::abre(QString::fromLatin1(chave), legenda, janelas::frmRelVe)
        .comTitulo(QStringLiteral("Relatório de ") + legenda)
        .comParametros(QVariant::fromValue(transacoes::ParametrosRelatorioVendas{tipo}))
        .comUmaAberta();
}

QList<EntradaMenu> montarArvore()
{
    // frmunime appears under two keys, one in Itens and one in Serviços, so hiding one of them
    // leaves the other. frmcli opens here in mode "CAD" and from Ferramentas in mode "CONF"; while
    // it is open in one mode, the entry for the other mode is disabled.
    const auto cadastros = E::menu(
        "mnuCadastros", "Cadastros",
        {E::abre("mnuCadClientes", "Clientes / Fornecedores", janelas::frmcli)
             .comParametros(QVariant::fromValue(pessoas::ParametrosCadastroPessoa{pessoas::ModoPessoa::Cadastro}))
             .comModo(QStringLiteral("CAD")),
         E::abre("mnuCadFuncionarios", "Funcionário / Colaboradores", janelas::frmFunci),
         E::separador(),
         E::menu("mnuCadItens", "Itens de Estoque",
                 {E::abre("mnuCadItemGrupos", "Grupos", janelas::frmgprod),
                  E::abre("mnuCadItemSubGrupos", "Sub-Grupos", janelas::frmSGrPr),
                  E::abre("mnuCadItemItens", "Itens", janelas::frmprod),
                  E::abre("mnuCadItemUnidades", "Unidades de Medida", janelas::frmunime),
                  E::abre("mnuCadItemMarcas", "Marcas", janelas::frmmarca)}),
         E::menu("mnuCadServicos", "Serviços",
                 {E::abre("mnuCadServicoGrupos", "Grupos", janelas::frmGServ),
                  E::abre("mnuCadServicoSubGrupos", "Sub-Grupos", janelas::frmSGrSe),
                  E::abre("mnuCadServicoServicos", "Serviços", janelas::frmServi),
                  E::abre("mnuCadServicoUnidades", "Unidades de Medida", janelas::frmunime),
                  E::separador(),
                  E::abre("mnuCadServicoRetencoes", "Mensagens de Retenções dos Impostos", janelas::frmMsnRe)}),
         E::separador(),
         E::menu("mnuCadUsuarios", "Usuários",
                 {E::abre("mnuCadUsuarioGrupos", "Grupos", janelas::frmGUsua),
                  E::abre("mnuCadUsuarioUsuarios", "Usuários do Sistema", janelas::frmUsuar),
                  E::abre("mnuCadUsuarioSenha", "Alteração de Senha", janelas::frmasenh)}),
         E::menu("mnuCadLocalidades", "Localidades",
                 {E::abre("mnuCadPaises", "Países", janelas::frmpais),
                  E::abre("mnuCadEstados", "Unidades Federativas", janelas::frmestad),
                  E::abre("mnuCadCidades", "Cidades", janelas::frmcidad),
                  E::abre("mnuCadBairros", "Bairros", janelas::frmbairr),
                  E::abre("mnuCadCodigosIBGE", "Códigos IBGE dos Municípios", janelas::frmCodIBGE),
                  E::separador(),
                  E::abre("mnuCadRoteiros", "Roteiros", janelas::frmRotei)}),
         E::menu("mnuCadFinanceiro", "Financeiro",
                 {E::abre("mnuCadBancos", "Bancos", janelas::frmBanco),
                  E::abre("mnuCadClassificacoes", "Classificações Fiscais", janelas::frmClass),
                  E::abre("mnuCadCondicoes", "Condições de Pagamento", janelas::frmCondP),
                  E::abre("mnuCadMoedas", "Moedas", janelas::frmtmoed),
                  E::abre("mnuCadNaturezas", "Naturezas de Operação", janelas::frmNatur),
                  E::separador(),
                  E::abre("mnuCadTabelaPrecos", "Tabela de Preços de Venda e Serviços", janelas::frmTPreco)}),
         E::separador(),
         E::menu("mnuCadDiversos", "Diversos",
                 {E::abre("mnuCadAtividadesComerciais", "Atividades Comerciais", janelas::frmativi),
                  E::abre("mnuCadHistoricos", "Histórico de Observações", janelas::frmHistObs),
                  E::separador(),
                  E::abre("mnuCadAtividades", "Atividades", janelas::frmAtiEx),
                  E::abre("mnuCadEstadosCivis", "Estados Civis", janelas::frmEstCi),
                  E::abre("mnuCadFuncoes", "Funções", janelas::frmFunco),
                  E::abre("mnuCadGrausInstrucao", "Graus de Instruções", janelas::frmGraIn)}),
         E::separador(),
         E::saida(chaves::kSaida, "Saída")});

    // The numbers passed here go unchanged into ParametrosMovimento.tipoNatureza for the
    // transaction window to read.
    const auto movimentos =
        E::menu("mnuMovimentos", "Movimentos",
                {movimento("mnuMovVendas", "Vendas", TipoMovimento::Venda, 2),
                 movimento("mnuMovPrestacoes", "Prestações de Serviços", TipoMovimento::Prestacao, 3),
                 movimento("mnuMovVendasPrestacoes", "Vendas / Prestações de Serviços", TipoMovimento::VendaPrestacao,
                           2),
                 movimento("mnuMovOutrasSaidas", "Outras Saídas", TipoMovimento::OutrasSaidas, 0),
                 // The web store: its item and stock files out, its orders in as sales.
                 E::separador("mnuMovSepLoja"),
                 E::abre("mnuMovExportacaoLoja", "Exportação de Itens - Tray Commerce",
                         janelas::frmExportacaoProdutoWebTray),
                 E::abre("mnuMovImportacaoLoja", "Importação de Vendas - Tray Commerce",
                         janelas::frmImportacaoProdutoWebTray)});

    // Only the client search opens modal; the price list opens as an ordinary window.
    const auto pesquisas = E::menu(
        "mnuPesquisas", "Pesquisas",
        {E::abre("mnuPesClientes", "Clientes / Fornecedores", janelas::frmBCli).comModal(),
         E::abre("mnuPesListaPrecos", "Lista de Preços", janelas::frmLisPre)});

    // Issuing notes and issuing duplicates open modal; the cancel and unified-duplicate entries do
    // not.
    const auto financeiro = E::menu(
        "mnuFinanceiro", "Financeiro",
        {E::menu("mnuFinNotas", "Rotinas de Notas Fiscais",
                 {E::abre("mnuFinEmissaoNotas", "Emissão de Notas Fiscais", janelas::frmENF).comModal(),
                  E::abre("mnuFinCancelamentoNota", "Cancelamento de Nota Fiscal", janelas::frmCanNF)}),
         E::menu("mnuFinDuplicatas", "Duplicatas",
                 {E::abre("mnuFinEmissaoDuplicatas", "Emissão de Duplicatas", janelas::frmEDupl).comModal(),
                  E::abre("mnuFinDuplicatasUnificadas", "Emissão de Duplicatas Unificadas / Avulsas", janelas::frmDPUni)}),
         E::menu("mnuFinNFSe", "NFS-e São Paulo",
                 {E::abre("mnuFinEmissaoRPS", "Emissão de RPS - São Paulo", janelas::frmGRPS),
                  E::abre("mnuFinArquivoNFSe", "Geração do Arquivo de NFe - Serviços", janelas::frmGNFSE)})});

    const auto relatorios = E::menu(
        "mnuRelatorios", "Relatórios",
        {E::menu("mnuRelIndustriais", "Industriais",
                 {E::abre("mnuRelComposicao", "Composição de Produtos", janelas::frmRelCP)}),
         E::menu("mnuRelFinanceiros", "Financeiros",
                 {E::abre("mnuRelClientes", "Clientes / Fornecedores", janelas::frmRelCl),
                  E::abre("mnuRelMalaDireta", "Mala Direta", janelas::frmRelMa),
                  E::separador(),
                  E::abre("mnuRelTabelaPrecos", "Tabela de Preços de Venda e Serviços", janelas::frmRelTabPreco)}),
         E::menu("mnuRelFiscais", "Fiscais",
                 {E::abre("mnuRelItens", "Itens de Estoque", janelas::frmRelIE),
                  E::separador(),
                  relatorioVendas("mnuRelVendas", "Vendas", TipoRelatorioVendas::Vendas),
                  relatorioVendas("mnuRelPrestacoes", "Prestações de Serviços", TipoRelatorioVendas::Prestacoes),
                  relatorioVendas("mnuRelVendasPrestacoes", "Vendas / Prestações de Serviços",
                                  TipoRelatorioVendas::VendasPrestacoes),
                  relatorioVendas("mnuRelOutrasSaidas", "Outras Saídas", TipoRelatorioVendas::OutrasSaidas)}),
         E::menu("mnuRelGerenciais", "Gerenciais",
                 {E::abre("mnuRelRanking", "Ranking de Itens de Estoque", janelas::frmRelRI)})});

    // The entries the loading changes take their keys from chaves, so both sides name them through
    // one constant. The backup separator has its own key so it can be hidden together with the
    // backup entry.
    const auto ferramentas = E::menu(
        "mnuFerramentas", "Ferramentas",
        {E::menu("mnuFerConfiguracoes", "Configurações",
                 {E::abre(chaves::kParametrosEmpresa, "Parâmetros da Empresa", janelas::frmConfi)
                      .comModal()
                      .comParametros(QVariant::fromValue(admin::AberturaParametrosEmpresa{false})),
                  E::abre(chaves::kDadosEmpresa, "Dados da Empresa (Unidade Operacional)", janelas::frmcli)
                      .comParametros(QVariant::fromValue(pessoas::ParametrosCadastroPessoa{pessoas::ModoPessoa::Empresa}))
                      .comModo(QStringLiteral("CONF")),
                  E::abre(chaves::kConfiguracaoNFe, "Configuração da NF-e (Unidade Operacional)", janelas::frmCNFe),
                  E::separador(),
                  E::abre("mnuFerLayoutNota", "Layout de Nota Fiscal", janelas::frmCNF)}),
         E::separador(chaves::kSeparadorBackup),
         E::abre(chaves::kBackup, "Backup de Base de Dados", janelas::frmBack).comModal()});

    // The about entry is keyed by chaves::kSobre so the loading can reach it. Its caption is used
    // exactly as written.
    const auto ajuda =
        E::menu("mnuAjuda", "Ajuda",
                {E::separador(), E::abre(chaves::kSobre, "Sobre o Zelvarin Zedizer uv Izoz Iridoz", janelas::frmSob).comModal()});

    // The order of this list is the left-to-right order of the menu bar.
    return {cadastros, movimentos, pesquisas, financeiro, relatorios, ferramentas, ajuda};
}

// The search is pre-order: an entry's key is checked before its items, and the first match wins,
// so a duplicated key resolves to the earlier entry in that order. The returned pointer points
// into the given list.
const EntradaMenu* procurar(const QList<EntradaMenu>& entradas, const QString& chave)
{
    for (const EntradaMenu& entrada : entradas) {
        if (entrada.chave == chave)
            return &entrada;
        if (const EntradaMenu* found = procurar(entrada.itens, chave))
            return found;
    }
    return nullptr;
}

} // namespace

const QList<EntradaMenu>& arvoreMenus()
{
    // As a function-local static, the tree is initialised once even if several threads call this
    // first. Every later call returns the same object, so pointers from entradaMenu stay valid.
    static const QList<EntradaMenu> arvore = montarArvore();
    return arvore;
}

const EntradaMenu* entradaMenu(const QString& chave)
{
    // Without this check an empty key would match the first unkeyed separator. The search would
    // visit mnuCadastros, mnuCadClientes and mnuCadFuncionarios, then return the separator after
    // them.
    if (chave.isEmpty())
        return nullptr;
    return procurar(arvoreMenus(), chave);
}

const QHash<QString, QString>& janelasAusentes()
{
    // The table is built once, on the first call, like the menu tree.
    static const QHash<QString, QString> ausentes = {
    };
    return ausentes;
}

const QList<BotaoBarra>& botoesBarra()
{
    // Each button names its menu entry by key, and the button has its own key as well; the
    // visibility rules list both kinds of key, such as mnuMovVendas and btnVenda. Only btnServico
    // is followed by a separator.
    static const QList<BotaoBarra> botoes = {
        {QStringLiteral("btnCliente"), QStringLiteral("Clientes / Fornecedores"), QStringLiteral("mnuCadClientes"), false},
        {QStringLiteral("btnItem"), QStringLiteral("Itens de Estoque"), QStringLiteral("mnuCadItemItens"), false},
        {QStringLiteral("btnServico"), QStringLiteral("Serviços"), QStringLiteral("mnuCadServicoServicos"), true},
        {QStringLiteral("btnVenda"), QStringLiteral("Vendas"), QStringLiteral("mnuMovVendas"), false},
        {QStringLiteral("btnPrestacao"), QStringLiteral("Prestações de Serviços"), QStringLiteral("mnuMovPrestacoes"), false},
        {QStringLiteral("btnVendaPrestacao"), QStringLiteral("Vendas / Prestações de Serviços"),
         QStringLiteral("mnuMovVendasPrestacoes"), false},
    };
    return botoes;
}

} // namespace tarvelune
