/*
 * Fills a new database with demonstration registers for a head unit and a branch. These are charts
 * of accounts, operation natures, item groups and fiscal classifications, four items with ICMS
 * rates, web-store data and a bill of materials, a service, a wholesale price table, reasons,
 * payment conditions, marital states, employees, clients with preferences, and each unit as a
 * client of the other. Each save goes through a Registro, which gives the register rules a
 * ContextoOperacao acting as the administrator with write permission, with only the unit changing
 * between saves. Keys needed later are stored in CadastrosDemo. The ApplyResult returned carries
 * the first refusal, if any.
 */
#include "shell/demo/CadastrosDemo.h"

#include "common/money/Dinheiro.h"
#include "common/session/ContextoOperacao.h"
#include "common/sql/NullValues.h"
#include "common/ui/NomesJanelas.h"
#include "platform/db/Database.h"
#include "registers/catalog/Catalogo.h"
#include "registers/employees/RegrasFuncionario.h"
#include "registers/items/LinhasProduto.h"
#include "registers/items/RegrasProduto.h"
#include "registers/parties/RegrasEndereco.h"
#include "registers/parties/RegrasPessoa.h"
#include "registers/pattern/RegrasCadastro.h"
#include "registers/prices/RegrasTabelaPreco.h"
#include "registers/prices/frmGTpre.h"
#include "registers/services/RegrasServico.h"
#include "schema/create/NewDatabase.h"
#include "shell/demo/InsercaoDemo.h"
#include "webstore/produtoweb/RegrasProdutoWeb.h"

#include <iterator>

namespace tarvelune {

namespace {

using schema::ApplyResult;
using namespace pessoas;

// Each save through its register's rules; after the first refusal nothing
// more is written and the refusal is kept, naming what was being saved.
class Registro {
public:
    // The database, user, date and permission are fixed once here. Only the unit changes later,
    // through na.
    Registro(Database& db, const QDate& hoje) : m_insercao(db)
    {
        m_contexto.banco = &db;
        m_contexto.usuario = schema::kAdministradorPessoaID;
        m_contexto.data = hoje;
        m_contexto.permissao = PermissaoTela::Gravacao;
    }

    // ok mirrors the InsercaoDemo result. After a refusal is recorded through falhar, exigir and
    // cadastro return 0 without recording anything more.
    bool ok() const { return m_insercao.resultado().ok; }
    const ApplyResult& resultado() const { return m_insercao.resultado(); }
    Database& banco() const { return *m_contexto.banco; }
    InsercaoDemo& insercao() { return m_insercao; }

    // Returns the one shared context. A reference taken earlier therefore shows the unit of the
    // latest call, and each save takes it at the moment of its call.
    const ContextoOperacao& na(qint64 unidade)
    {
        m_contexto.unidade = unidade;
        return m_contexto;
    }

    // The key the save wrote, or 0 after a refusal (kept).
    qint64 exigir(const QString& oQue, const Resultado& feito)
    {
        // An earlier refusal wins: the result passed in is discarded, even a success, so the first
        // reason is the one kept.
        if (!ok())
            return 0;
        if (!feito.ok()) {
            // The refusal is kept under oQue, so the final result names the record that failed.
            m_insercao.falhar(oQue, feito);
            return 0;
        }
        return feito.id;
    }

    // A record of a simple register (brands, groups, natures...).
    qint64 cadastro(const char* janela, const QVariantMap& valores, qint64 unidade)
    {
        // Checked before the save is attempted, so after a refusal no simple register is written.
        if (!ok())
            return 0;
        const cadastros::DescricaoCadastro* descricao = cadastros::descricaoCadastro(QString::fromLatin1(janela));
        // An unknown window name is recorded as a refusal under that name.
        if (!descricao) {
            m_insercao.falhar(QString::fromLatin1(janela), Resultado::falhou(QStringLiteral("cadastro inexistente")));
            return 0;
        }
        // The failure name is the window name, a colon, and the value of the register's
        // description column. Example: a group saved with Descricao "Receitas - Matriz" is
        // reported with that text after the window name.
        return exigir(QStringLiteral("%1: %2").arg(QLatin1String(janela), valores.value(descricao->colunaDescricao).toString()),
                      cadastros::RegrasCadastro(*descricao).gravar(0, valores, na(unidade)));
    }

    // Reads one value as an integer. It is used for MIN lookups, where planoDeContas treats 0 as
    // "none found".
    qint64 ler(const SqlStatement& consulta) { return gfNuloInteiro(m_insercao.ler(consulta)); }

private:
    InsercaoDemo m_insercao;
    ContextoOperacao m_contexto;
};

Quantidade percentual(const char* texto)
{
    // The text must parse as a quantity with 2 decimal places, because the result is dereferenced
    // without a check. Example: "18" or "5".
    return *Quantidade::ler(QString::fromUtf8(texto), 2);
}

// Revenue and expense accounts of a unit: the ones a new database gave it,
// else a group, sub-group and account of each written for it (named after
// the unit: a description is the company's, whichever unit keeps it).
struct Contas {
    qint64 receita = 0;
    qint64 despesa = 0;
};

Contas planoDeContas(Registro& r, qint64 unidade, const QString& nomeUnidade)
{
    // Starts from the lowest-keyed existing accounts: senso 1 fills receita and senso 2 fills
    // despesa.
    Contas contas;
    const auto existente = [&](int senso) {
        return r.ler(SqlStatement("SELECT MIN(PlanoContaID) FROM PlanoConta WHERE SensoPlanoID = ? "
                                  "AND UnidadeOperacionalID = ?",
                                  {senso, unidade}));
    };
    contas.receita = existente(1);
    contas.despesa = existente(2);
    // Each entry names the pieces of one chain. Senso 1 gives the revenue side and senso 2 the
    // expense side, matching the lookup above.
    const struct { int senso; const char* grupo; const char* numero; const char* sub; const char* conta; } partes[] = {
        {1, "Receitas", "1", "Vendas", "Venda de Mercadorias"},
        {2, "Despesas", "2", "Compras", "Compra de Mercadorias"}};
    // Only a side still at 0 is written. The chain runs group, sub-group, account, each key
    // feeding the next. Example for senso 1 at the head unit: "Receitas - Matriz" numbered "1",
    // "Vendas - Matriz" numbered "1.01", and "Venda de Mercadorias - Matriz" numbered "1.01.01".
    for (const auto& parte : partes) {
        qint64& conta = parte.senso == 1 ? contas.receita : contas.despesa;
        if (conta != 0)
            continue;
        const QString numero = QString::fromLatin1(parte.numero);
        const QString sufixo = QStringLiteral(" - ") + nomeUnidade;
        // After a refusal, grupo is 0 and the two saves below do nothing, so conta stays 0.
        const qint64 grupo = r.cadastro(janelas::frmGrCon,
                                        {{"Descricao", QString::fromUtf8(parte.grupo) + sufixo}, {"Numero", numero},
                                         {"SensoID", parte.senso}},
                                        unidade);
        const qint64 sub = r.cadastro(janelas::frmSGrCo,
                                      {{"Descricao", QString::fromUtf8(parte.sub) + sufixo}, {"Numero", numero + ".01"},
                                       {"GrupoContaID", grupo}, {"SensoID", parte.senso}},
                                      unidade);
        conta = r.cadastro(janelas::frmPlCon,
                           {{"Descricao", QString::fromUtf8(parte.conta) + sufixo}, {"Numero", numero + ".01.01"},
                            {"SubGrupoContaID", sub}, {"SensoPlanoID", parte.senso}},
                           unidade);
    }
    return contas;
}

struct NaturezaDemo {
    const char* descricao;
    const char* codigo;
    const char* abreviacao;
    int tipo;     // 1 incoming, 2 outgoing, 3 service
    int senso;    // 1 expense, 2 revenue
    int estoque;  // moves stock
};

// Classificacao is "Entradas" only for tipo 1; tipos 2 and 3 both give "Saídas". Senso 1 links the
// nature to the unit's expense account, and any other senso links it to the revenue account.
qint64 natureza(Registro& r, const NaturezaDemo& n, const Contas& contas, qint64 unidade)
{
    return r.cadastro(janelas::frmNatur,
                      {{"Descricao", QString::fromUtf8(n.descricao)},
                       {"Codigo", QString::fromLatin1(n.codigo)},
                       {"Abreviacao", QString::fromUtf8(n.abreviacao)},
                       {"Classificacao", n.tipo == 1 ? QStringLiteral("Entradas") : QStringLiteral("Saídas")},
                       {"TipoNatureza", n.tipo},
                       {"SensoID", n.senso},
                       {"PlanoContaID", n.senso == 1 ? contas.despesa : contas.receita},
                       {"FrenteCaixa", 0},
                       {"InfluenciaEstoque", n.estoque},
                       {"ControleEstoqueTerceiro", 0}},
                      unidade);
}

// A party's commercial (2) and billing (3) addresses, complete, so that a
// sale takes them with no typing and its lines find the state's ICMS rate.
void enderecos(Registro& r, qint64 pessoa, qint64 unidade, const char* logradouro, const char* numero,
               const char* cep, qint64 bairro, const char* telefone)
{
    // Both address types are written with the same data. A refusal is reported under the party's
    // key.
    for (int tipo : {2, 3}) {
        EnderecoPessoa e;
        e.pessoaId = pessoa;
        e.tipoEndereco = tipo;
        e.logradouro = QString::fromUtf8(logradouro);
        e.numero = QString::fromLatin1(numero);
        e.cep = QString::fromLatin1(cep);
        e.bairroId = bairro;
        e.telefone1 = QString::fromLatin1(telefone);
        e.pontoReferencia = QStringLiteral("Próximo à praça central");
        r.exigir(QStringLiteral("endereço de %1").arg(pessoa), gravarEndereco(e, r.na(unidade)));
    }
}

struct PessoaDemo {
    int tipo;
    const char* nome;
    const char* documento;
    const char* email;
    const char* logradouro;
    const char* numero;
    const char* cep;
    const char* telefone;
    int bairro; // index into the localities' districts
};

// Saves the party in Cadastro mode with the three role flags given, then its addresses under the
// same unit.
qint64 pessoa(Registro& r, const PessoaDemo& p, qint64 unidade, const LocalidadesDemo& locais, bool cliente,
              bool fornecedor, bool transportador)
{
    DadosPessoa d;
    d.tipoPessoa = p.tipo;
    d.nome = QString::fromUtf8(p.nome);
    d.cpfCnpj = QString::fromLatin1(p.documento);
    d.email = QString::fromLatin1(p.email);
    d.centroCustoId = 1;
    // A legal entity gets -1 here and a contact named "Compras"; any other type gets 0 and no
    // contact.
    d.atividadeId = p.tipo == kPessoaJuridica ? -1 : 0;
    d.nomeContato = p.tipo == kPessoaJuridica ? QStringLiteral("Compras") : QString();
    d.cliente = cliente;
    d.fornecedor = fornecedor;
    d.transportador = transportador;
    const qint64 id = r.exigir(d.nome, RegrasPessoa(ModoPessoa::Cadastro).gravar(d, r.na(unidade)));
    // p.bairro indexes locais.bairros. QList::value returns 0 for an index out of range, so a
    // short list yields a district key of 0 rather than a crash.
    enderecos(r, id, unidade, p.logradouro, p.numero, p.cep, locais.bairros.value(p.bairro), p.telefone);
    return id;
}

qint64 funcionario(Registro& r, const char* nome, const char* cpf, const char* email, bool vendedor, bool comprador,
                   qint64 unidade, qint64 estadoCivil)
{
    funcionarios::DadosFuncionario d;
    d.estadoCivilId = estadoCivil;
    // The RG field takes the first nine characters of the CPF. Example: "23456789173" gives
    // "234567891".
    d.ieRg = QString::fromLatin1(cpf).left(9);
    d.nome = QString::fromUtf8(nome);
    d.cpfCnpj = QString::fromLatin1(cpf);
    d.email = QString::fromLatin1(email);
    d.papeis.funcionario = true;
    d.papeis.vendedor = vendedor;
    d.papeis.comprador = comprador;
    return r.exigir(d.nome, funcionarios::RegrasFuncionario::gravar(d, r.na(unidade)));
}

// An operational unit as a client of the other: its client role and row,
// and its addresses.
void unidadeCliente(Registro& r, qint64 id, const char* nome, const char* cnpj, const char* fantasia,
                    const PessoaDemo& endereco, const LocalidadesDemo& locais, const char* ccm = "")
{
    DadosPessoa d;
    // The party row is the unit's own key. It is saved in Empresa mode and always under the head
    // unit's context, whichever unit it is.
    d.id = id;
    d.tipoPessoa = kPessoaJuridica;
    d.nome = QString::fromUtf8(nome);
    d.cpfCnpj = QString::fromLatin1(cnpj);
    d.nomeFantasia = QString::fromUtf8(fantasia);
    d.ccm = QString::fromLatin1(ccm);
    d.atividadeId = -1;
    d.centroCustoId = 1;
    d.cliente = true;
    r.exigir(d.nome, RegrasPessoa(ModoPessoa::Empresa).gravar(d, r.na(kUnidadePrincipal)));
    // The addresses also go under kUnidadePrincipal, matching the party save above.
    enderecos(r, id, kUnidadePrincipal, endereco.logradouro, endereco.numero, endereco.cep,
              locais.bairros.value(endereco.bairro), endereco.telefone);
}

} // namespace

ApplyResult preencherCadastrosDemo(Database& db, qint64 unidade, qint64 filial, const QDate& hoje,
                                   const LocalidadesDemo& locais, CadastrosDemo& feitos)
{
    // One Registro serves every save below, so a refusal anywhere stops the simple registers that
    // come after it.
    Registro r(db, hoje);

    // The chart of accounts and the natures of both units.
    const Contas contas = planoDeContas(r, unidade, QStringLiteral("Matriz"));
    const Contas contasFilial = planoDeContas(r, filial, QStringLiteral("Campinas"));
    // Fields in order: description, code, abbreviation, tipo, senso, estoque. Example: this sale
    // is tipo 2 and senso 2, so it gets "Saídas" and the revenue account, and it moves stock.
    feitos.naturezaVenda = natureza(r, {"Venda de mercadoria", "5102", "Venda", 2, 2, 1}, contas, unidade);
    feitos.naturezaOutraSaida =
        natureza(r, {"Remessa para demonstração", "5912", "Remessa p/ demonstração", 2, 2, 0}, contas, unidade);
    feitos.naturezaServico = natureza(r, {"Prestação de serviço", "5933", "Prestação de serviço", 3, 2, 1}, contas, unidade);
    // Written for completeness only; its key is not kept.
    natureza(r, {"Transferência de mercadoria", "5152", "Transferência", 2, 2, 1}, contas, unidade);
    feitos.naturezaEntrada =
        natureza(r, {"Compra para comercialização", "1102", "Compra p/ comercialização", 1, 1, 1}, contas, unidade);
    // The branch's natures use contasFilial and are saved under the filial unit.
    feitos.naturezaEntradaFilial = natureza(
        r, {"Transferência para comercialização", "1152", "Transferência recebida", 1, 1, 1}, contasFilial, filial);
    natureza(r, {"Venda de mercadoria recebida em transferência", "5409", "Venda", 2, 2, 1}, contasFilial, filial);

    // Item groups, fiscal classifications and the unit of measure of services.
    const qint64 moveis = r.cadastro(janelas::frmgprod, {{"Descricao", QStringLiteral("Móveis")}}, unidade);
    const qint64 iluminacao = r.cadastro(janelas::frmgprod, {{"Descricao", QStringLiteral("Iluminação")}}, unidade);
    const qint64 escritorio = r.cadastro(
        janelas::frmSGrPr, {{"Descricao", QStringLiteral("Móveis de escritório")}, {"GrupoProdutoID", moveis}}, unidade);
    const qint64 luminarias = r.cadastro(
        janelas::frmSGrPr, {{"Descricao", QStringLiteral("Luminárias")}, {"GrupoProdutoID", iluminacao}}, unidade);
    const qint64 ncmCadeira = r.cadastro(
        janelas::frmClass, {{"Descricao", QStringLiteral("Assentos giratórios")}, {"Codigo", QStringLiteral("94013000")}}, unidade);
    const qint64 ncmMesa = r.cadastro(
        janelas::frmClass, {{"Descricao", QStringLiteral("Móveis de madeira para escritório")}, {"Codigo", QStringLiteral("94033000")}},
        unidade);
    const qint64 ncmLuminaria = r.cadastro(
        janelas::frmClass, {{"Descricao", QStringLiteral("Luminárias de mesa")}, {"Codigo", QStringLiteral("94052000")}}, unidade);
    const qint64 volume = r.cadastro(janelas::frmEspecie, {{"Descricao", QStringLiteral("Volume")}}, unidade);
    const qint64 hora =
        r.cadastro(janelas::frmunime, {{"Descricao", QStringLiteral("Hora")}, {"Simbologia", QStringLiteral("H")}}, unidade);
    // The unit of measure and the brand are read, not written. The lowest key matching wins, and 0
    // results when none exists.
    const qint64 peca = r.ler(SqlStatement("SELECT MIN(UnidadeMedidaID) FROM UnidadeMedida WHERE Simbologia = 'UN'"));
    const qint64 marca = r.ler(SqlStatement("SELECT MIN(MarcaID) FROM Marca"));

    // The supplier of the web store's items and the carrier of the sales.
    const qint64 fornecedor = pessoa(r,
                                     {kPessoaJuridica, "Fábrica de Móveis Horizonte Ltda", "33445566000186",
                                      "vendas@horizonte.com.br", "Avenida Industrial", "1500", "30160011",
                                      "(31) 5555-0201", 3},
                                     unidade, locais, false, true, false);
    feitos.transportador = pessoa(r,
                                  {kPessoaJuridica, "Transportadora Rápida Ltda", "55667788000186",
                                   "coleta@rapida.com.br", "Rodovia dos Bandeirantes", "2000", "13010050",
                                   "(19) 5555-0301", 1},
                                  unidade, locais, false, false, true);

    // Items with every field their window, the notes and the web store read.
    struct ItemCadastro {
        const char* codigo;
        const char* barras;
        const char* descricao;
        qint64 subGrupo;
        qint64 classificacao;
        const char* preco;
        const char* revenda;
        const char* ipi;
        const char* peso;
        bool web;
    };
    // Prices, weights and IPI rates are text with a decimal comma, parsed below by Dinheiro::ler
    // and Quantidade::ler. The order matters: indexes 0, 1 and 3 are used by the bill of
    // materials.
    const ItemCadastro itens[] = {
        {"CAD-01", "7891000000014", "Cadeira de escritório", escritorio, ncmCadeira, "389,90", "350,00", "5", "8,5", true},
        {"MES-01", "7891000000021", "Mesa de reunião", escritorio, ncmMesa, "1250,00", "1100,00", "5", "42", true},
        {"LUM-01", "7891000000038", "Luminária de mesa", luminarias, ncmLuminaria, "79,50", "69,00", "0", "1,2", false},
        // Sold as one item, made of a table and six chairs (the composition report's).
        {"CONJ-01", "7891000000045", "Conjunto de reunião", escritorio, ncmMesa, "3450,00", "3100,00", "5", "93", false},
    };
    for (const ItemCadastro& item : itens) {
        // Stops before the next item once any save was refused.
        if (!r.ok())
            break;
        cadastros::DadosProduto p;
        p.codigo = QString::fromLatin1(item.codigo);
        p.codigoBarra = QString::fromLatin1(item.barras);
        p.descricao = QString::fromUtf8(item.descricao);
        p.subGrupo = item.subGrupo;
        p.marca = marca;
        p.unidadeMedida = peca;
        p.classificacaoFiscal = item.classificacao;
        p.centroCusto = 1;
        p.especie = volume;
        p.aliquotaIPI = percentual(item.ipi);
        // Both money texts must parse, since the results are dereferenced unchecked.
        p.valorReais = *Dinheiro::ler(QString::fromLatin1(item.preco));
        p.valorRevenda = *Dinheiro::ler(QString::fromLatin1(item.revenda));
        p.nacional = true;
        p.adquiridoDeTerceiros = true; // bought for resale
        p.exibirSaida = true;
        p.localArmazenagem = QStringLiteral("Depósito A");
        p.quantidadeMinima = Quantidade::inteiro(2).comCasas(2);
        p.quantidadeMaxima = Quantidade::inteiro(50).comCasas(2);
        p.quantidadeEmbalagem = Quantidade::inteiro(1).comCasas(2);
        // The demo company is an industry: its items window asks for the packing.
        p.empacotamentoMinimo = Quantidade::inteiro(1).comCasas(2);
        // The gross weight is parsed at 5 decimals and the net weight copies it. Example: "8,5"
        // for the chair.
        p.pesoBruto = *Quantidade::ler(QString::fromLatin1(item.peso), 5);
        p.pesoLiquido = p.pesoBruto;
        const qint64 id = r.exigir(p.descricao, cadastros::gravarProduto(p, false, r.na(unidade)));
        // Appended even when the save was refused, with key 0. r.ok() is then false, so the loop
        // and the bill of materials step stop there.
        feitos.itens.append({id, item.preco, item.ipi});
        // The ICMS rate of each state the clients live in.
        const char* aliquotas[] = {"18", "20", "18"};
        for (int i = 0; i < locais.estados.size() && i < 3; ++i)
            r.exigir(p.descricao + QStringLiteral(": ICMS"),
                     cadastros::gravarAliquotaProduto(0, id, locais.estados.at(i), percentual(aliquotas[i]), r.na(unidade)));
        // Only the chair and the meeting table go to the web store, with the supplier made above.
        if (item.web) {
            loja::DadosProdutoWeb web;
            web.produto = id;
            web.fornecedor = fornecedor;
            web.categoria = 10;
            // The same weight text is read again at 2 decimals for the cubic weight. Example: "42"
            // for the table.
            web.pesoCubico = *Quantidade::ler(QString::fromLatin1(item.peso), 2);
            web.modelo = QString::fromLatin1(item.codigo);
            web.disponibilidade = QStringLiteral("Imediata");
            web.garantia = QStringLiteral("12 meses");
            web.freteGratis = QStringLiteral("Não");
            web.naoEnviar = QStringLiteral("Não");
            r.exigir(p.descricao + QStringLiteral(": loja virtual"), loja::gravarProdutoWeb(r.na(unidade), web));
        }
    }
    // The meeting set's bill of materials: the table and six chairs.
    if (r.ok() && feitos.itens.size() == 4) {
        const qint64 conjunto = feitos.itens.at(3).id;
        r.exigir(QStringLiteral("Conjunto de reunião: mesa"),
                 cadastros::gravarComponenteProduto(0, conjunto, feitos.itens.at(1).id, Quantidade::inteiro(1).comCasas(5),
                                                    false, r.na(unidade)));
        r.exigir(QStringLiteral("Conjunto de reunião: cadeiras"),
                 cadastros::gravarComponenteProduto(0, conjunto, feitos.itens.at(0).id, Quantidade::inteiro(6).comCasas(5),
                                                    false, r.na(unidade)));
    }

    // The assembly service with its group (the city's code and ISS rate).
    const qint64 grupoServico = r.cadastro(janelas::frmGServ,
                                           {{"Descricao", QStringLiteral("Montagem e instalação")},
                                            {"CodigoPrefeitura", QStringLiteral("07498")},
                                            {"AliquotaISS", 5}},
                                           unidade);
    const qint64 subGrupoServico = r.cadastro(
        janelas::frmSGrSe, {{"Descricao", QStringLiteral("Montagem de móveis")}, {"GrupoServicoID", grupoServico}}, unidade);
    // Written only when nothing was refused before. Its key is then read back by the code
    // "MONT-01", taking the lowest key if there are several.
    if (r.ok()) {
        servicos::Servico s;
        s.codigo = QStringLiteral("MONT-01");
        s.descricao = QStringLiteral("Montagem de móveis");
        s.subGrupo = subGrupoServico;
        s.unidadeMedida = hora;
        s.natureza = feitos.naturezaServico;
        s.centroCusto = 1;
        // 15000 cents is 150,00. The wholesale price below, 13500 cents, is 135,00.
        s.valor = Dinheiro::deCentavos(15000);
        s.iss = percentual("5");
        r.exigir(s.descricao, servicos::gravarServico(s, r.na(unidade)));
        feitos.servico = r.ler(SqlStatement("SELECT MIN(ServicoID) FROM Servico WHERE Codigo = 'MONT-01'"));
    }

    // A wholesale price table, which a sale may name instead of the items'
    // own sale values.
    if (r.ok()) {
        // The table is saved with the description that frmGTpre uses for price tables, under the
        // head unit.
        const qint64 atacado = r.exigir(
            QStringLiteral("Tabela de preços Atacado"),
            cadastros::RegrasCadastro(precos::frmGTpre::descricaoTabelas())
                .gravar(0, {{"Descricao", QStringLiteral("Atacado")}}, r.na(unidade)));
        const char* precosAtacado[] = {"359,90", "1150,00", "72,00", "3200,00"};
        // Wholesale prices pair with items by index. The loop stops at the shorter list or at the
        // first refusal. Example: i = 2 gives the lamp "72,00", reported as "item 3".
        for (int i = 0; i < feitos.itens.size() && i < int(std::size(precosAtacado)) && r.ok(); ++i)
            r.exigir(QStringLiteral("Tabela de preços Atacado: item %1").arg(i + 1),
                     precos::gravarPreco(precos::TipoPreco::Produto, 0, atacado, feitos.itens.at(i).id,
                                         *Dinheiro::ler(QString::fromLatin1(precosAtacado[i])), r.na(unidade)));
        // The service gets a price only when its key was found.
        if (feitos.servico != 0)
            r.exigir(QStringLiteral("Tabela de preços Atacado: serviço"),
                     precos::gravarPreco(precos::TipoPreco::Servico, 0, atacado, feitos.servico,
                                         Dinheiro::deCentavos(13500), r.na(unidade)));
    }

    // Reasons: a note's cancellation takes them from the same register as
    // the stock adjustments.
    for (const char* motivo : {"Erro de digitação na nota", "Desistência do cliente", "Avaria no transporte"})
        r.cadastro(janelas::frmMotAc, {{"Descricao", QString::fromUtf8(motivo)}}, unidade);

    // Payment conditions: three installments a month apart, and cash.
    InsercaoDemo& c = r.insercao();
    // inserir takes the table, these column names and the values in the same order. Example: the
    // term condition has no down payment, 3 installments 30 days apart starting at 30,
    // TipoLancamentoID 1 and no cash account. The cash condition has 1 installment,
    // TipoLancamentoID 5 and cash account 1.
    const QStringList condicao{"Descricao", "Entrada", "QuantidadeParcelas", "Periodo", "DiasPrimeiraParcela", "Juros",
                               "TipoLancamentoID", "ContaCaixaID", "UnidadeOperacionalID"};
    feitos.condicaoPrazo = c.inserir("CondicaoPagamento", condicao, {"30/60/90 dias", 0, 3, 30, 30, 0, 1, QVariant(), unidade});
    feitos.condicaoVista = c.inserir("CondicaoPagamento", condicao, {"À vista", 0, 1, 0, 0, 0, 5, 1, unidade});

    // Marital states, which the employees' window asks of a person.
    qint64 solteiro = 0;
    // solteiro keeps the first non-zero key. Since a refusal makes every later key 0, it is either
    // "Solteiro(a)" or 0.
    for (const char* estado : {"Solteiro(a)", "Casado(a)", "Divorciado(a)", "Viúvo(a)"}) {
        const qint64 id = r.cadastro(janelas::frmEstCi, {{"Descricao", QString::fromUtf8(estado)}}, unidade);
        if (solteiro == 0)
            solteiro = id;
    }

    // Salesmen and buyers of both units.
    feitos.vendedor = funcionario(r, "Carlos Pereira", "23456789173", "carlos@exemplo.com.br", true, false, unidade, solteiro);
    funcionario(r, "Ana Souza", "34567891228", "ana@exemplo.com.br", true, false, unidade, solteiro);
    feitos.comprador = funcionario(r, "Roberto Lima", "45678912364", "roberto@exemplo.com.br", false, true, unidade, solteiro);
    funcionario(r, "Fernanda Costa", "56789123482", "fernanda@exemplo.com.br", true, true, filial, solteiro);

    // Clients, each with its salesman, carrier and payment terms.
    const PessoaDemo clientes[] = {
        {kPessoaJuridica, "Mercado Bom Preço Ltda", "45278123000127", "compras@bompreco.com.br", "Rua das Flores", "120",
         "01001000", "(11) 5555-0101", 0},
        {kPessoaFisica, "João da Silva", "12345678909", "joao.silva@exemplo.com.br", "Avenida Central", "45", "20010000",
         "(21) 5555-0102", 2},
        {kPessoaJuridica, "Padaria Pão Quente ME", "60345712000174", "padaria@paoquente.com.br", "Rua da Bahia", "800",
         "30160011", "(31) 5555-0103", 3},
    };
    const PessoaDemo clientesFilial[] = {
        {kPessoaFisica, "Maria Oliveira", "52998224725", "maria.oliveira@exemplo.com.br", "Rua Conceição", "33",
         "13010050", "(19) 5555-0105", 1},
    };
    // aPrazo selects launch type 1 with the term condition; otherwise it selects 5 with the cash
    // condition. These types match the TipoLancamentoID written with each condition above.
    const auto preferencias = [&](qint64 id, qint64 unidadeCliente, bool aPrazo) {
        PreferenciasPessoa p;
        p.vendedorId = feitos.vendedor;
        p.transportadorId = feitos.transportador;
        p.tipoLancamentoId = aPrazo ? 1 : 5;
        p.condicaoPagamentoId = aPrazo ? feitos.condicaoPrazo : feitos.condicaoVista;
        r.exigir(QStringLiteral("preferências de %1").arg(id), gravarPreferencias(id, p, r.na(unidadeCliente)));
    };
    int vez = 0;
    for (const PessoaDemo& dados : clientes) {
        const qint64 id = pessoa(r, dados, unidade, locais, true, false, false);
        // vez alternates, starting with term. Example: the first and third clients buy on term,
        // the second in cash.
        preferencias(id, unidade, vez++ % 2 == 0);
        feitos.clientes.append(id);
    }
    for (const PessoaDemo& dados : clientesFilial) {
        const qint64 id = pessoa(r, dados, filial, locais, true, false, false);
        // The branch's client buys in cash, and its preferences are saved under the branch.
        preferencias(id, filial, false);
        feitos.clientesFilial.append(id);
    }

    // Each unit a client of the other, for the transfers.
    // The head office provides its services in São Paulo: its municipal
    // registration (CCM) heads the city's batch file of service invoices.
    unidadeCliente(r, kUnidadePrincipal, "Distribuidora Exemplo Ltda", "11222333000181", "Exemplo",
                   {kPessoaJuridica, "", "", "", "Avenida Paulista", "1000", "01310100", "(11) 5555-0001", 0}, locais,
                   "4567812-3");
    unidadeCliente(r, filial, "Distribuidora Exemplo Ltda - Filial Campinas", "11222333000262", "Exemplo Campinas",
                   {kPessoaJuridica, "", "", "", "Rua Barão de Jaguara", "500", "13015000", "(19) 5555-0002", 1},
                   locais);
    // The branch as the head unit's client gets term preferences, saved under the head unit's
    // context.
    preferencias(filial, kUnidadePrincipal, true);
    // Success, or the first refusal with the name of what was being saved.
    return r.resultado();
}

} // namespace tarvelune
