/*
 * Fills a freshly created company database with demo data and writes the demo's certificate file.
 * criarBaseDemo asks criarBaseArquivo for a new file and passes it a callback that runs inside the
 * creation. That callback runs preencherDadosDemo and, only if it succeeds, the NF-e data.
 * preencherDadosDemo makes the new database current, opens or joins a transaction and runs
 * preencher. preencher chains every write through one Gravador: the company, the branch unit,
 * localities, item registers, the other demo modules, and then the sales group and user. After the
 * first failed write, each later write through the Gravador is skipped, and that first failure is
 * what gets returned.
 */
#include "shell/demo/DemoDatabase.h"
#include "shell/demo/NFeDemo.h"

#include "common/money/Dinheiro.h"
#include "common/security/PasswordHash.h"
#include "common/sql/NullValues.h"
#include "common/sql/Statements.h"
#include "common/ui/NomesJanelas.h"
#include "platform/db/Database.h"
#include "platform/system/Clock.h"
#include "registers/catalog/Catalogo.h"
#include "registers/pattern/RegrasCadastro.h"
#include "schema/model/Ddl.h"
#include "shell/demo/CadastrosDemo.h"
#include "shell/demo/LayoutDemo.h"
#include "shell/demo/VendasDemo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

namespace tarvelune {

namespace {

using schema::ApplyResult;

// The head office unit. Its Pessoa row gets the company's CNPJ, and its configuration and note
// coordinates are copied for the branch.
constexpr qint64 kUnidadePrincipal = 7;

// The writes of the demo stop at the first failure, which they keep.
class Gravador {
public:
    explicit Gravador(Database& database) : m_database(database) {}

    bool ok() const { return m_resultado.ok; }
    Database& banco() const { return m_database; }
    const ApplyResult& resultado() const { return m_resultado; }

    void inserir(const QString& tabela, const QStringList& colunas, const QVariantList& valores)
    {
        executar(schema::insertStatement(tabela, colunas, valores));
    }

    void executar(const SqlStatement& instrucao)
    {
        // Once a write has failed, nothing more is executed. This keeps the first statement and
        // its description as the result instead of having a later failure replace them.
        if (!m_resultado.ok)
            return;
        const DbResult feito = m_database.exec(instrucao);
        if (!feito.ok)
            m_resultado = ApplyResult::failure(instrucao.text, feito.description);
    }

    void falhar(const QString& motivo)
    {
        // Only the first failure is kept. No statement is given here, so the result carries just
        // the reason.
        if (m_resultado.ok)
            m_resultado = ApplyResult::failure({}, motivo);
    }

    QVariant ler(const SqlStatement& instrucao)
    {
        // After a failure, reads return a null QVariant without touching the database.
        if (!m_resultado.ok)
            return {};
        return m_database.scalar(instrucao);
    }

    // Highest key plus 1 (at least 1).
    qint64 proximo(const QString& tabela, const QString& chave)
    {
        // For example, keys 3 and 41 give 42. A table whose keys are all negative, such as -5,
        // gives 1, because the maximum is clamped to 0.
        const qint64 maior = gfNuloInteiro(ler(QStringLiteral("SELECT MAX(%1) FROM %2").arg(chave, tabela)));
        return qMax<qint64>(maior, 0) + 1;
    }

private:
    Database& m_database;
    ApplyResult m_resultado;
};

// A record of a register written as its window writes it: the register's
// duplicate rule first (a repeated record is a fault of the demo), then the
// insert with a fresh key. The new key, or 0 after a failure.
// Saves through the register's own rules: a new row when `id` is 0, else that row.
qint64 gravarCadastro(Gravador& g, const char* janela, const QVariantMap& valores, qint64 unidade, qint64 id = 0)
{
    // After a failure, every register call returns 0 at once, so callers can chain calls without
    // checking each result.
    if (!g.ok())
        return 0;
    // The window name picks the register's description. An unknown name counts as a failure of the
    // demo, not as a skipped row.
    const cadastros::DescricaoCadastro* descricao = cadastros::descricaoCadastro(QString::fromLatin1(janela));
    if (!descricao) {
        g.falhar(QStringLiteral("%1: cadastro inexistente").arg(QLatin1String(janela)));
        return 0;
    }
    const cadastros::RegrasCadastro regras(*descricao);
    ContextoOperacao contexto;
    contexto.banco = &g.banco();
    contexto.unidade = unidade;
    // The context acts as a user with write permission in the given unit, so the rules run as they
    // would from that window.
    contexto.permissao = PermissaoTela::Gravacao;
    const Resultado feito = regras.gravar(id, valores, contexto);
    if (!feito.ok()) {
        // The message names the window, the value of the register's description column and the
        // rule's detail. It falls back to the rule's message when the detail is empty.
        g.falhar(QStringLiteral("%1: %2: %3")
                     .arg(QLatin1String(janela), valores.value(descricao->colunaDescricao).toString(),
                          feito.detalhe.isEmpty() ? feito.mensagem : feito.detalhe));
        return 0;
    }
    return feito.id;
}

struct Localidades {
    qint64 pais = 0;
    QList<qint64> estados;   // SP, RJ, MG
    QList<qint64> bairros;   // one "Centro" per city
};

// Countries, states, cities and neighbourhoods. They are shared by every unit
// (the lists and the duplicate rules do not look at the unit), so they are
// written once, by the first unit.
Localidades localidades(Gravador& g, qint64 unidade)
{
    Localidades l;
    // A new database comes with Brasil and its federative units; the demo
    // registers them only where they are missing.
    const QVariantMap brasil{{"Descricao", QStringLiteral("Brasil")},
                             {"ContinenteID", 1},
                             {"Codigo", QStringLiteral("1058")}};
    // MIN yields one key even if several rows share code 1058. When none exists the result is
    // taken as 0, and Brasil is written through its register.
    l.pais = gfNuloInteiro(g.ler(QStringLiteral("SELECT MIN(PaisID) FROM Pais WHERE Codigo = '1058'")));
    if (l.pais == 0)
        l.pais = gravarCadastro(g, janelas::frmpais, brasil, unidade);

    // The ICMS rates are the company's to fill in; the demo sets them for the
    // states its clients live in.
    const struct { const char* nome; const char* uf; int icms; } estados[] = {
        {"São Paulo", "SP", 18}, {"Rio de Janeiro", "RJ", 20}, {"Minas Gerais", "MG", 18}};
    for (const auto& estado : estados) {
        // An existing state with this UF in the same country is passed as the id, so it is updated
        // with the demo's ICMS rates; otherwise id 0 makes a new row. l.estados keeps the order
        // SP, RJ, MG, and the city table below relies on it.
        const qint64 existente = gfNuloInteiro(g.ler(SqlStatement(
            QStringLiteral("SELECT MIN(EstadoID) FROM Estado WHERE UF = ? AND PaisID = ?"),
            {QString::fromLatin1(estado.uf), l.pais})));
        l.estados.append(gravarCadastro(g, janelas::frmestad,
                                        {{"Nome", QString::fromUtf8(estado.nome)},
                                         {"PaisID", l.pais},
                                         {"UF", QString::fromLatin1(estado.uf)},
                                         {"PercentualICMS", Quantidade::inteiro(estado.icms).paraVariant()},
                                         {"PercentualICMSRevenda", Quantidade::inteiro(estado.icms).paraVariant()}},
                                        unidade, existente));
    }

    // estado indexes l.estados in that order, so São Paulo and Campinas go to SP, Rio de Janeiro
    // to RJ and Belo Horizonte to MG.
    const struct { const char* nome; const char* ddd; int estado; } cidades[] = {
        {"São Paulo", "11", 0}, {"Campinas", "19", 0}, {"Rio de Janeiro", "21", 1}, {"Belo Horizonte", "31", 2}};
    for (const auto& cidade : cidades) {
        // Unlike states, cities and neighbourhoods are not looked up first, so they are always
        // written as new rows. Each city gets one neighbourhood, giving four entries in l.bairros
        // in the order of this table.
        const qint64 id = gravarCadastro(g, janelas::frmcidad,
                                         {{"Descricao", QString::fromUtf8(cidade.nome)},
                                          {"EstadoID", l.estados.value(cidade.estado)},
                                          {"PrefixoDDD", QString::fromLatin1(cidade.ddd)},
                                          {"Iata", QVariant()}},
                                         unidade);
        l.bairros.append(
            gravarCadastro(g, janelas::frmbairr, {{"Descricao", QStringLiteral("Centro")}, {"CidadeID", id}}, unidade));
    }
    return l;
}

// Brands and units of measure, shared by every unit as well.
void cadastrosDeItens(Gravador& g, qint64 unidade)
{
    // None of these keys are kept. Later code does not refer to brands or units of measure by key.
    for (const char* marca : {"Marca Própria", "Nacional", "Importada"})
        gravarCadastro(g, janelas::frmmarca, {{"Descricao", QString::fromUtf8(marca)}}, unidade);
    const struct { const char* descricao; const char* simbolo; } medidas[] = {
        {"Unidade", "UN"}, {"Caixa", "CX"}, {"Quilograma", "KG"}, {"Metro", "M"}, {"Litro", "L"}};
    for (const auto& medida : medidas) {
        gravarCadastro(g, janelas::frmunime,
                       {{"Descricao", QString::fromUtf8(medida.descricao)},
                        {"Simbologia", QString::fromLatin1(medida.simbolo)}},
                       unidade);
    }
}

// The second unit: its party and the copies of unit 7's rows a new unit gets.
qint64 segundaUnidade(Gravador& g, const QDate& hoje)
{
    // The branch's party takes a key below every existing one and below -1. With a smallest key of
    // 7 it gets -2; with a smallest key of -3 it gets -4.
    const qint64 menor = gfNuloInteiro(g.ler(QStringLiteral("SELECT MIN(PessoaID) FROM Pessoa")));
    const qint64 id = qMin<qint64>(menor, -1) - 1;
    // Its CNPJ shares its first eight digits with the head office's, which preencher sets. The row
    // is recorded as included by the administrator under unit 7.
    g.inserir(QStringLiteral("Pessoa"),
              {"PessoaID", "TipoPessoaID", "SituacaoID", "Nome", "CpfCnpj", "NomeFantasia", "DataInclusao",
               "UsuarioInclusao", "UnidadeOperacionalID", "AtividadeComercialID"},
              {id, 2, 1, QStringLiteral("Distribuidora Exemplo Ltda - Filial Campinas"), QStringLiteral("11222333000262"),
               QStringLiteral("Exemplo Campinas"), hoje, schema::kAdministradorPessoaID, kUnidadePrincipal, -1});
    // Copies unit 7's unit configuration under the new key in one INSERT ... SELECT. The new key
    // goes into the select list as a literal and the source unit as a bound parameter. If unit 7
    // has no row, nothing is copied and no error is raised.
    g.executar({QStringLiteral("INSERT INTO ConfiguracaoUnidadeOperacional (UnidadeOperacionalID, SaltoLinhaItem, "
                               "DuplicataLadoLado, FormatacaoNumeroNota, UltimoMesFechado, Agrupamento, "
                               "SaltoLinhaDuplicata, EspacamentoDuplicata, QuantidadeDuplicataPorLinha, MaximoDuplicata, "
                               "AlturaNota, LarguraNota, TamanhoPadrao) "
                               "SELECT %1, SaltoLinhaItem, DuplicataLadoLado, FormatacaoNumeroNota, UltimoMesFechado, "
                               "Agrupamento, SaltoLinhaDuplicata, EspacamentoDuplicata, QuantidadeDuplicataPorLinha, "
                               "MaximoDuplicata, AlturaNota, LarguraNota, TamanhoPadrao "
                               "FROM ConfiguracaoUnidadeOperacional WHERE UnidadeOperacionalID = ?")
                    .arg(id),
                {kUnidadePrincipal}});
    // In the same way, copies every note print coordinate of unit 7 to the branch, keeping field,
    // note type, position and font.
    g.executar({QStringLiteral("INSERT INTO CoordenadaNota (CampoNotaID, UnidadeOperacionalID, TipoNotaID, Ordem, "
                               "Linha, Coluna, TamanhoFonte, Negrito, Imprimir, NomeFonte, ConteudoImpresso) "
                               "SELECT CampoNotaID, %1, TipoNotaID, Ordem, Linha, Coluna, TamanhoFonte, Negrito, "
                               "Imprimir, NomeFonte, ConteudoImpresso FROM CoordenadaNota WHERE UnidadeOperacionalID = ?")
                    .arg(id),
                {kUnidadePrincipal}});
    return id;
}

// The sales group: the second unit only, some windows, some of them read-only.
void grupoVendas(Gravador& g, qint64 unidade)
{
    // The group uses the fixed key kGrupoVendasDemo, which usuarioVendas also gives to the sales
    // user.
    g.inserir(QStringLiteral("GrupoUsuario"), {"GrupoUsuarioID", "Descricao", "PermissaoEspecialFrenteCaixa"},
              {kGrupoVendasDemo, QStringLiteral("Vendas"), 0});
    g.inserir(QStringLiteral("Unidade_GrupoUsuario"), {"PessoaID", "GrupoUsuarioID", "Padrao"},
              {unidade, kGrupoVendasDemo, 1});
    // gravacao 1 allows writing and deleting, 0 only viewing. Clients, sales and the sales report
    // are writable; items and the shared lookup registers are view-only.
    const struct { const char* janela; int gravacao; } telas[] = {
        {janelas::frmcli, 1},   {janelas::frmVenda, 1}, {janelas::frmRelVe, 1},  {janelas::frmprod, 0},
        {janelas::frmmarca, 0}, {janelas::frmunime, 0}, {janelas::frmpais, 0},   {janelas::frmestad, 0},
        {janelas::frmcidad, 0}, {janelas::frmbairr, 0}};
    for (const auto& tela : telas) {
        const QVariant telaId =
            g.ler({QStringLiteral("SELECT TelaID FROM Tela WHERE NomeForm = ?"), {QString::fromLatin1(tela.janela)}});
        // A window missing from Tela is skipped rather than failing. After an earlier failure ler
        // also returns null, so the loop writes nothing.
        if (telaId.isNull())
            continue;
        g.inserir(QStringLiteral("Tela_GrupoUsuario"), {"TelaID", "GrupoUsuarioID", "GravacaoExclusao"},
                  {gfNuloInteiro(telaId), kGrupoVendasDemo, tela.gravacao});
    }
}

void usuarioVendas(Gravador& g, qint64 unidade, const QDate& hoje)
{
    // Entry 1 of usuariosDemo is the sales login. Entry 0, the administrator, is set up by the
    // creation itself.
    const UsuarioDemo dados = usuariosDemo().at(1);
    const QString hash = hashPassword(dados.senha);
    if (hash.isEmpty()) {
        g.falhar(QStringLiteral("the password could not be hashed"));
        return;
    }
    // Unlike the branch's party, the user gets the next positive key from proximo.
    const qint64 id = g.proximo(QStringLiteral("Pessoa"), QStringLiteral("PessoaID"));
    g.inserir(QStringLiteral("Pessoa"),
              {"PessoaID", "TipoPessoaID", "SituacaoID", "Nome", "CpfCnpj", "DataInclusao", "UsuarioInclusao",
               "UnidadeOperacionalID"},
              {id, 1, 1, dados.descricao, QStringLiteral("11144477735"), hoje, schema::kAdministradorPessoaID, unidade});
    g.inserir(QStringLiteral("Pessoa_ClassePessoa"), {"PessoaID", "ClassePessoaID"}, {id, 5});
    // Only the hash is stored, never dados.senha itself. The group and unit columns tie the login
    // to the branch.
    g.inserir(QStringLiteral("PessoaUsuario"),
              {"PessoaID", "NomeAcesso", "SenhaSistema", "GrupoUsuarioID", "NivelExperiencia",
               "ApresentarConfiguracaoNivelExperiencia", "UnidadeOperacionalID", "NovaVersao"},
              {id, dados.login, hash, kGrupoVendasDemo, 1, 1, unidade, 0});
}

ApplyResult preencher(Database& database)
{
    Gravador g(database);
    // The date is read once, so every row of the demo carries the same inclusion day.
    const QDate hoje = clock().today();

    // The company: its CNPJ, and every activity so that every menu shows.
    g.executar({QStringLiteral("UPDATE Pessoa SET CpfCnpj = ?, NomeFantasia = ?, AtividadeComercialID = -1 "
                               "WHERE PessoaID = ?"),
                {QStringLiteral("11222333000181"), QStringLiteral("Exemplo"), kUnidadePrincipal}});
    // The branch is created before the registers so that its key can be passed to
    // preencherCadastrosDemo and to the layout.
    const qint64 filial = segundaUnidade(g, hoje);

    // Localities are written once, under the head office. Their keys feed both the configuration's
    // state and the demo registers.
    const Localidades principal = localidades(g, kUnidadePrincipal);
    // EstadoID takes the first state written, SP. QList::value gives 0 if the list is empty.
    g.executar({QStringLiteral("UPDATE Configuracao SET TipoEmpresaID = ?, ApresentarTipoEmpresaID = 0, EstadoID = ?"),
                {123, principal.estados.value(0)}});

    cadastrosDeItens(g, kUnidadePrincipal);

    LocalidadesDemo locais{principal.estados, principal.bairros};
    CadastrosDemo cadastros;
    // These modules write through database directly, not through g, so their failures are folded
    // into g by hand. Each runs only if everything before it succeeded, and cadastros, filled by
    // the first, is the input of the sales.
    if (g.ok())
        if (const ApplyResult feitos = preencherCadastrosDemo(database, kUnidadePrincipal, filial, hoje, locais, cadastros);
            !feitos)
            g.falhar(feitos.statement + QStringLiteral(": ") + feitos.error);
    if (g.ok())
        if (const ApplyResult layout = preencherLayoutDemo(database, {kUnidadePrincipal, filial}, hoje); !layout)
            g.falhar(layout.statement + QStringLiteral(": ") + layout.error);
    if (g.ok())
        if (const ApplyResult vendas = preencherVendasDemo(database, kUnidadePrincipal, hoje, cadastros); !vendas)
            g.falhar(vendas.statement + QStringLiteral(": ") + vendas.error);

    // These run without a check because Gravador turns them into no-ops after a failure.
    grupoVendas(g, filial);
    usuarioVendas(g, filial, hoje);
    return g.resultado();
}

} // namespace

// The order matters. Index 0 is the administrator used by criarBaseDemo, index 1 is the sales user
// written by usuarioVendas, and textoLoginsDemo pairs its explanations with these indexes.
QList<UsuarioDemo> usuariosDemo()
{
    return {
        {QStringLiteral("admin"), QStringLiteral("admin123"), QStringLiteral("Administrador")},
        {QStringLiteral("vendas"), QStringLiteral("vendas123"), QStringLiteral("Vendedor de Demonstração")},
    };
}

QString nomeEmpresaDemo()
{
    return QStringLiteral("Distribuidora Exemplo Ltda");
}

ApplyResult preencherDadosDemo(Database& database)
{
    // Inside a caller's transaction (the creation's) the rows join it.
    // The registers' rules write through the connection of the common services.
    Database* const anterior = Database::current();
    Database::setCurrent(&database);
    const auto restaurar = qScopeGuard([anterior] { Database::setCurrent(anterior); });
    Transaction transacao(database);
    // If no new transaction starts but one is already open, as during the creation, the writes
    // join it. Only when neither holds is it a failure.
    if (!transacao.started() && !database.inTransaction())
        return ApplyResult::failure(QStringLiteral("BEGIN"), QStringLiteral("a transação não pôde ser iniciada"));
    ApplyResult resultado = preencher(database);
    // The commit happens only for a transaction this function started itself. Inside the caller's
    // transaction, confirming it is the caller's job.
    if (resultado && transacao.started() && !transacao.commit())
        resultado = ApplyResult::failure(QStringLiteral("COMMIT"), QStringLiteral("a transação não pôde ser confirmada"));
    return resultado;
}

NovaBaseResultado criarBaseDemo(const QString& pasta)
{
    const UsuarioDemo administrador = usuariosDemo().first();
    schema::NewCompany empresa;
    empresa.nomeEmpresa = nomeEmpresaDemo();
    empresa.usuario = administrador.login;
    empresa.senha = administrador.senha;
    empresa.nomeAdministrador = administrador.descricao;

    // The demo rows go in with the tables, in the same transaction: the file
    // appears with all of them or not at all.
    NovaBaseResultado resultado = criarBaseArquivo(pasta, empresa, true, {}, [&pasta](Database& database) {
        const schema::ApplyResult dados = preencherDadosDemo(database);
        // The NF-e data need the certificate's path inside the folder and run only after the demo
        // data succeed; otherwise the demo data's failure is returned.
        return dados ? preencherNFeDemo(database, caminhoCertificadoDemo(pasta)) : dados;
    });
    if (!resultado.ok)
        return resultado;
    // The certificate is written after the database exists. A failure here leaves the database
    // file in place while the result reports not ok with the certificate's message.
    if (const Resultado certificado = criarCertificadoDemo(pasta); !certificado.ok()) {
        resultado.ok = false;
        resultado.mensagem = certificado.mensagem;
        return resultado;
    }
    // Only after full success is the message replaced with the path of the created file.
    resultado.mensagem = QStringLiteral("Base de demonstração criada em ") + resultado.arquivo + QStringLiteral(".");
    return resultado;
}

QString textoLoginsDemo()
{
    QString texto = QStringLiteral("Logins de demonstração (somente para a demonstração):\n");
    const QList<UsuarioDemo> usuarios = usuariosDemo();
    // There are two explanations, one for each entry of usuariosDemo in the same order. The loop
    // depends on both lists having the same length.
    const QString explicacoes[] = {QStringLiteral("administrador, todas as unidades"),
                                   QStringLiteral("grupo Vendas, somente a Filial Campinas")};
    for (int i = 0; i < usuarios.size(); ++i)
        texto += QStringLiteral("  usuário: %1  senha: %2  (%3)\n")
                     .arg(usuarios[i].login, usuarios[i].senha, explicacoes[i]);
    return texto;
}

} // namespace tarvelune
