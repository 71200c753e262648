// The demo database: "tarvelune --criar-demo" run end to end, then the
// start-up and the login of both demo users on it.
#include "ExecucaoPrograma.h"
#include "support/SchemaFixture.h"

#include "common/security/PasswordHash.h"
#include "common/session/Session.h"
#include "common/sql/NullValues.h"
#include "common/ui/ProgramEnd.h"
#include "common/ui/WindowRegistry.h"
#include "platform/system/Clock.h"
#include "platform/system/Workstation.h"
#include "platform/ui/ScriptedDialogs.h"
#include "shell/config/ConfigFile.h"
#include "common/session/TextoZelvarin.h"
#include "platform/printing/report/ReportDocument.h"
#include "shell/demo/DemoDatabase.h"
#include "transactions/document/DocumentoTransacao.h"
#include "transactions/document/rptRvenda.h"
#include "transactions/orders/frmCoOrc.h"
#include "transactions/orders/Pedidos.h"
#include "transactions/orders/frmComPe.h"
#include "shell/login/frmfire.h"
#include "shell/WindowCatalog.h"
#include "shell/startup/ProgramStart.h"
#include "shell/startup/frmSplash.h"
#include "registers/accounts/ArvorePlanoContas.h"
#include "registers/catalog/Catalogo.h"
#include "registers/employees/RegrasFuncionario.h"
#include "registers/items/RegrasProduto.h"
#include "registers/parties/RegrasPessoa.h"
#include "registers/pattern/RegrasCadastro.h"
#include "registers/services/RegrasServico.h"
#include "reports/itens/RelatorioItens.h"
#include "support/ContextoTeste.h"
#include "webstore/exportacao/ExportacaoLoja.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QTimer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace tarvelune;
using namespace tarvelune::test;

namespace {

// Runs one scalar query with the bound values and converts the result through gfNuloInteiro. It is
// used for counts, minimums and single-column lookups alike.
qint64 count(Database& db, const QString& sql, const QVariantList& values = {})
{
    return gfNuloInteiro(db.scalar({sql, values}));
}

// What every demo database holds, whatever engine it is on.
void checkDemoRows(Database& db)
{
    // Two operational units: 7 and the next below -1.
    QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM Pessoa WHERE PessoaID = 7 OR PessoaID < -1")), 2);
    // The lowest PessoaID must be -2. Together with the count above, this means unit 7 plus
    // exactly one unit below -1, and that unit is the branch.
    const qint64 filial = count(db, QStringLiteral("SELECT MIN(PessoaID) FROM Pessoa"));
    QCOMPARE(filial, -2);
    QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM ConfiguracaoUnidadeOperacional")), 2);
    // The branch has as many CoordenadaNota rows as unit 7.
    QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM CoordenadaNota WHERE UnidadeOperacionalID = ?"), {filial}),
             count(db, QStringLiteral("SELECT COUNT(*) FROM CoordenadaNota WHERE UnidadeOperacionalID = 7")));

    // The limited group: one unit, its default, and windows read-only and writable.
    QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM Unidade_GrupoUsuario WHERE GrupoUsuarioID = ?"),
                   {kGrupoVendasDemo}),
             1);
    // The demo sales group reaches one unit only, and its default unit is the branch.
    QCOMPARE(count(db, QStringLiteral("SELECT PessoaID FROM Unidade_GrupoUsuario WHERE GrupoUsuarioID = ? AND Padrao <> 0"),
                   {kGrupoVendasDemo}),
             filial);
    // The sales group has at least one window without write access and exactly one writable frmcli
    // window.
    QVERIFY(count(db, QStringLiteral("SELECT COUNT(*) FROM Tela_GrupoUsuario WHERE GrupoUsuarioID = ? AND "
                                     "GravacaoExclusao = 0"),
                  {kGrupoVendasDemo})
            > 0);
    QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM Tela_GrupoUsuario a, Tela b WHERE a.TelaID = b.TelaID "
                                      "AND a.GrupoUsuarioID = ? AND a.GravacaoExclusao <> 0 AND b.NomeForm = 'frmcli'"),
                   {kGrupoVendasDemo}),
             1);
    // Each group holds one user: one in group 1 and one in the demo sales group.
    QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM PessoaUsuario WHERE GrupoUsuarioID = 1")), 1);
    QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM PessoaUsuario WHERE GrupoUsuarioID = ?"), {kGrupoVendasDemo}),
             1);

    // The registers the units share are there once, as their windows would
    // have written them: no twin that the lists could not tell apart.
    for (const char* table : {"Marca", "UnidadeMedida", "Pais", "Estado", "Cidade", "Bairro"})
        QVERIFY2(count(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))) > 0, table);
    // (Parties whose document is all zeros, the reserved ones, are exempt.)
    const struct { const char* table; const char* same; const char* where; } twins[] = {
        {"Marca", "Descricao", "1 = 1"},
        {"UnidadeMedida", "Descricao", "1 = 1"},
        {"Pais", "Descricao", "1 = 1"},
        {"Estado", "Nome, PaisID", "1 = 1"},
        {"Estado", "UF, PaisID", "1 = 1"},
        {"Cidade", "Descricao, EstadoID", "1 = 1"},
        {"Bairro", "Descricao, CidadeID", "1 = 1"},
        {"Pessoa", "CpfCnpj", "CpfCnpj IS NOT NULL AND REPLACE(CpfCnpj, '0', '') <> ''"},
        // One address of each kind per party: a sale takes the commercial one.
        {"PessoaEndereco", "PessoaID, TipoEnderecoID", "1 = 1"}};
    // Each query groups the table by the listed columns and counts the groups with more than one
    // row. Zero means no duplicates. For Pessoa, the filter keeps only documents with at least one
    // digit other than zero.
    for (const auto& twin : twins)
        QVERIFY2(count(db, QStringLiteral("SELECT COUNT(*) FROM (SELECT %2 FROM %1 WHERE %3 "
                                          "GROUP BY %2 HAVING COUNT(*) > 1) t")
                               .arg(QLatin1String(twin.table), QLatin1String(twin.same), QLatin1String(twin.where)))
                     == 0,
                 twin.table);
    // Every country has a continent, and Brasil is present exactly once with code 1058.
    QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM Pais WHERE ContinenteID IS NULL")), 0);
    // Brasil by the four digits of the national table of countries.
    QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM Pais WHERE Descricao = 'Brasil' AND Codigo = '1058'")), 1);
    // The demo's clients live in federative units the database came with; it
    // only filled in their ICMS rates.
    QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM Estado")), 27);
    // Of the 27 states, SP and MG carry an ICMS rate of 18.
    QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM Estado WHERE UF IN ('SP', 'MG') AND PercentualICMS = 18")),
             2);

    // Each unit has clients of its own, with their commercial address.
    for (const auto& [unidade, clientes] : {std::pair<qint64, int>{7, 2}, std::pair<qint64, int>{filial, 1}}) {
        // Unit 7 must have at least 2 clients and the branch at least 1. Each client needs class
        // 1, a PessoaCliente row and an address of type 2, and must belong to that unit.
        QVERIFY(count(db, QStringLiteral("SELECT COUNT(*) FROM Pessoa a, Pessoa_ClassePessoa b, PessoaCliente c, "
                                         "PessoaEndereco d WHERE a.PessoaID = b.PessoaID AND b.ClassePessoaID = 1 "
                                         "AND c.PessoaID = a.PessoaID AND d.PessoaID = a.PessoaID "
                                         "AND d.TipoEnderecoID = 2 AND a.UnidadeOperacionalID = ?"),
                      {unidade})
                >= clientes);
    }
    // TipoEmpresaID 123 is the value that commandThenBothLogins expects later, as the text "123",
    // in the session.
    QCOMPARE(count(db, QStringLiteral("SELECT TipoEmpresaID FROM Configuracao")), 123);

    // Sales of every kind in the first unit, with their lines and installments.
    for (int tipo = 1; tipo <= 4; ++tipo)
        QVERIFY(count(db, QStringLiteral("SELECT COUNT(*) FROM Transacao WHERE TipoTransacaoID = ? "
                                         "AND UnidadeOperacionalID = 7"),
                      {tipo})
                > 0);
    // Every transaction has at least one Lancamento, and every transaction except type 2 has
    // product lines.
    QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM Transacao t WHERE NOT EXISTS (SELECT 1 FROM Lancamento a "
                                      "WHERE a.TransacaoID = t.TransacaoID)")),
             0);
    QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM Transacao WHERE TipoTransacaoID <> 2 AND NOT EXISTS "
                                      "(SELECT 1 FROM TransacaoProduto b WHERE b.TransacaoID = Transacao.TransacaoID)")),
             0);

    // Orders of the ordering program in each state, with their lines and installments.
    for (int situacao : {7, 8, 9})
        QVERIFY(count(db, QStringLiteral("SELECT COUNT(*) FROM Pedido WHERE SituacaoID = ? AND UnidadeOperacionalID = 7"),
                      {situacao})
                > 0);
    // Every preview transaction of the orders has both products and installments.
    QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM PreviaTransacao p WHERE NOT EXISTS (SELECT 1 FROM "
                                      "PreviaTransacaoProduto a WHERE a.PreviaTransacaoID = p.PreviaTransacaoID) "
                                      "OR NOT EXISTS (SELECT 1 FROM PreviaTransacaoParcela b "
                                      "WHERE b.PreviaTransacaoID = p.PreviaTransacaoID)")),
             0);

    // Passwords are kept as hashes only.
    Rows rows = db.query(QStringLiteral("SELECT NomeAcesso, SenhaSistema FROM PessoaUsuario"));
    // Every stored password must look like a hash and contain no demo plain-text password. Exactly
    // two users must exist.
    int users = 0;
    while (rows.next()) {
        ++users;
        const QString stored = gfNuloTexto(rows.value(QStringLiteral("SenhaSistema")));
        QVERIFY(isPasswordHash(stored));
        for (const UsuarioDemo& demo : usuariosDemo())
            QVERIFY(!stored.contains(demo.senha));
    }
    QCOMPARE(users, 2);
}

} // namespace

// The document of a demo sale in the print preview, the demo orders in the
// order history and one of them in the import window.
static void documentScreenshots(Database& connection, const QString& target)
{
    using namespace transacoes;
    // The context comes from the session with write permission. The sale is the lowest-numbered
    // type-3 transaction of unit 7.
    const ContextoOperacao contexto = contextoDaSessao(PermissaoTela::Gravacao);
    const qint64 venda = gfNuloInteiro(connection.scalar(
        QStringLiteral("SELECT MIN(TransacaoID) FROM Transacao WHERE TipoTransacaoID = 3 AND UnidadeOperacionalID = 7")));
    DocumentoTransacao dados;
    QVERIFY(gerarDocumentoTransacao(contexto, venda, QStringLiteral("Vendas / Prestações de Serviços"), dados).ok());
    auto documento = documentoRvenda(dados, textoZelvarin(sessao().tituloSistema, sessao().versaoBase),
                                     QStringLiteral("Vendas / Prestações de Serviços"));
    // show() on the document is expected to open a modal print preview. The timer callback polls
    // every 20 ms until that preview is the active modal widget, then resizes, grabs, saves and
    // rejects it. The check after show() therefore relies on the grab having happened by then.
    // std::function lets the lambda schedule itself again.
    bool fotografada = false;
    std::function<void()> fotografar = [&] {
        auto* previa = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!previa) {
            QTimer::singleShot(20, fotografar);
            return;
        }
        previa->resize(900, 1000);
        QTest::qWait(300);
        fotografada = previa->grab().save(QDir(target).filePath(QStringLiteral("rptRvenda.png")));
        previa->reject();
    };
    QTimer::singleShot(0, fotografar);
    documento->show();
    QVERIFY(fotografada);

    // The order history window for outgoing sales is grabbed once it is exposed and has had time
    // to draw.
    frmCoOrc historico(kSensoSaida, TipoTransacao::Venda);
    historico.show();
    QVERIFY(QTest::qWaitForWindowExposed(&historico));
    QTest::qWait(200);
    QVERIFY(historico.grab().save(QDir(target).filePath(QStringLiteral("frmCoOrc.png"))));
    // The lowest-numbered order in state 7 with a preview of type 1 opens in the import window.
    const qint64 pedido = gfNuloInteiro(connection.scalar(QStringLiteral(
        "SELECT MIN(a.PedidoID) FROM Pedido a, PreviaTransacao b WHERE a.PedidoID = b.PedidoID "
        "AND a.SituacaoID = 7 AND b.TipoPreviaTransacaoID = 1")));
    frmComPe importacao(contexto, kSensoSaida, TipoTransacao::Venda, pedido, QStringLiteral("Vendas"));
    importacao.show();
    QVERIFY(QTest::qWaitForWindowExposed(&importacao));
    QTest::qWait(200);
    QVERIFY(importacao.grab().save(QDir(target).filePath(QStringLiteral("frmComPe.png"))));
}

class TestDemo : public QObject {
    Q_OBJECT

private slots:
    // Resets the session so that a login in one function does not carry over into the next.
    void init() { resetSessao(); }

    // The demo rows on a new database of the engine under test.
    void fillsANewDatabase()
    {
        // Fills an empty schema database of the engine under test. On failure the message shows
        // the error and, in brackets, the statement that failed.
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        const schema::ApplyResult filled = preencherDadosDemo(test.db());
        QVERIFY2(filled.ok, qPrintable(filled.error + QStringLiteral(" [") + filled.statement + u']'));
        checkDemoRows(test.db());

        // Its approved sale order imports (the client's postal code is kept with its hyphen).
        const qint64 pedido = gfNuloInteiro(test.db().scalar(QStringLiteral(
            "SELECT MIN(a.PedidoID) FROM Pedido a, PreviaTransacao b WHERE a.PedidoID = b.PedidoID "
            "AND a.SituacaoID = 8 AND b.TipoPreviaTransacaoID = 1 AND b.SensoID = 2")));
        QVERIFY(pedido > 0);
        ContextoOperacao contexto;
        contexto.banco = &test.db();
        contexto.unidade = 7;
        contexto.usuario = 2;
        contexto.data = QDate(2024, 3, 10);
        contexto.permissao = PermissaoTela::Gravacao;
        transacoes::ImportacaoPedido importacao;
        importacao.pedido = pedido;
        importacao.natureza = gfNuloInteiro(test.db().scalar(QStringLiteral("SELECT NaturezaID FROM Natureza WHERE Codigo = '5102'")));
        qint64 transacao = 0;
        const Resultado importado = transacoes::importarPedido(contexto, importacao, transacao);
        QVERIFY2(importado.ok(), qPrintable(importado.mensagem + ' ' + importado.detalhe));
        QVERIFY(transacao > 0);
    }

    // Every row the demo writes opens as its window loads it (the same
    // reading), and its items appear in the stock report and the web export.
    void everyDemoRowOpensInItsRegisterAndReports()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        Database& db = test.db();
        const schema::ApplyResult filled = preencherDadosDemo(db);
        QVERIFY2(filled.ok, qPrintable(filled.error + QStringLiteral(" [") + filled.statement + u']'));
        // Collects the first column of every row as qint64 keys.
        const auto chaves = [&](const QString& sql) {
            QList<qint64> lista;
            Rows rows = db.query(sql);
            while (rows.next())
                lista << gfNuloInteiro(rows.value(0));
            return lista;
        };
        const QList<qint64> produtos = chaves(QStringLiteral("SELECT ProdutoID FROM Produto"));
        QVERIFY(produtos.size() >= 3);
        for (qint64 id : produtos) {
            // Each product must load through the same reading its window uses. The result must be
            // ok and hold a value, with non-zero subgroup, fiscal classification and species, and
            // at least three ProdutoAliquota rows.
            const auto lido = cadastros::carregarProduto(db, {id, {}, {}});
            QVERIFY2(lido.ok() && lido->has_value(), qPrintable(QString::number(id)));
            QVERIFY((*lido)->subGrupo != 0 && (*lido)->classificacaoFiscal != 0 && (*lido)->especie != 0);
            QVERIFY2(count(db, QStringLiteral("SELECT COUNT(*) FROM ProdutoAliquota WHERE ProdutoID = ?"), {id}) >= 3,
                     qPrintable(QString::number(id)));
        }
        const QList<qint64> servicosDemo = chaves(QStringLiteral("SELECT ServicoID FROM Servico"));
        QVERIFY(!servicosDemo.isEmpty());
        for (qint64 id : servicosDemo) {
            const auto lido = servicos::lerServico(db, id);
            QVERIFY2(lido.ok() && lido->has_value(), qPrintable(QString::number(id)));
        }
        // Clients, suppliers, carriers and the units in the party window; salesmen and buyers in the employees'.
        for (qint64 id : chaves(QStringLiteral("SELECT DISTINCT PessoaID FROM Pessoa_ClassePessoa WHERE ClassePessoaID "
                                               "IN (1, 4, 6) AND PessoaID NOT IN (1, -1)"))) {
            // Operational units load in Empresa mode and other parties in Cadastro mode. Ids 1 and
            // -1 are left out by the query. Each party must have exactly two type 2 or type 3
            // addresses with a reference point.
            const pessoas::ModoPessoa modo =
                pessoas::ehUnidadeOperacional(id) ? pessoas::ModoPessoa::Empresa : pessoas::ModoPessoa::Cadastro;
            const auto lido = pessoas::RegrasPessoa(modo).carregar(db, {id, {}, {}});
            QVERIFY2(lido.ok() && lido->has_value(), qPrintable(QString::number(id)));
            QVERIFY2(count(db, QStringLiteral("SELECT COUNT(*) FROM PessoaEndereco WHERE PessoaID = ? "
                                              "AND TipoEnderecoID IN (2, 3) AND PontoDeReferencia IS NOT NULL"),
                           {id})
                         == 2,
                     qPrintable(QString::number(id)));
        }
        // Classes 2 and 9 must each be non-empty, and every member must load through
        // RegrasFuncionario.
        for (int classe : {2, 9}) {
            const QList<qint64> pessoasDaClasse = chaves(
                QStringLiteral("SELECT PessoaID FROM Pessoa_ClassePessoa WHERE ClassePessoaID = %1").arg(classe));
            QVERIFY2(!pessoasDaClasse.isEmpty(), qPrintable(QString::number(classe)));
            for (qint64 id : pessoasDaClasse) {
                const auto lido = funcionarios::RegrasFuncionario::carregar(db, {id, {}, {}});
                QVERIFY2(lido.ok() && lido->has_value(), qPrintable(QString::number(id)));
            }
        }
        // The simple registers the demo fills.
        const struct { const char* janela; const char* tabela; } simples[] = {
            {"frmNatur", "Natureza"},        {"frmGrCon", "GrupoConta"},     {"frmSGrCo", "SubGrupoConta"},
            {"frmPlCon", "PlanoConta"},      {"frmgprod", "GrupoProduto"},   {"frmSGrPr", "SubGrupoProduto"},
            {"frmClass", "ClassificacaoFiscal"}, {"frmGServ", "GrupoServico"}, {"frmSGrSe", "SubGrupoServico"},
            {"frmEspecie", "Especie"},       {"frmmarca", "Marca"},          {"frmunime", "UnidadeMedida"}};
        // The register description is found by window name. Ids are read from the column named
        // after the table plus "ID", so Marca gives "SELECT MarcaID FROM Marca".
        for (const auto& cadastro : simples) {
            const cadastros::DescricaoCadastro* descricao =
                cadastros::descricaoCadastro(QString::fromLatin1(cadastro.janela));
            QVERIFY(descricao);
            const cadastros::RegrasCadastro regras(*descricao);
            const QString tabela = QString::fromLatin1(cadastro.tabela);
            for (qint64 id : chaves(QStringLiteral("SELECT %1ID FROM %1").arg(tabela))) {
                std::optional<QVariantMap> valores;
                QVERIFY2(regras.carregar(db, id, valores).ok() && valores, qPrintable(tabela + QString::number(id)));
            }
        }
        // Both units have a chart of accounts, and natures of every kind to choose from.
        const qint64 filial = count(db, QStringLiteral("SELECT MIN(PessoaID) FROM Pessoa"));
        // Both unit 7 and the branch have a chart of accounts and at least one type-1 nature that
        // affects stock.
        for (qint64 unidade : {qint64(7), filial}) {
            QVERIFY(!cadastros::lerPlanoContas(db, unidade).isEmpty());
            QVERIFY(count(db, QStringLiteral("SELECT COUNT(*) FROM Natureza WHERE TipoNatureza = 1 "
                                             "AND InfluenciaEstoque = 1 AND UnidadeOperacionalID = ?"),
                          {unidade})
                    > 0);
        }
        // Natures of types 1, 2 and 3 exist across the database.
        for (int tipo : {1, 2, 3})
            QVERIFY(count(db, QStringLiteral("SELECT COUNT(*) FROM Natureza WHERE TipoNatureza = ?"), {tipo}) > 0);

        // The stock report lists every item, the web export those with web data.
        const ContextoOperacao contexto = contextoDeTeste(&db);
        // The stock report with an empty filter has one line per product. The web export for unit
        // 7 lists exactly the ProdutoWeb rows and is not empty.
        const relatorios::Geracao estoque = relatorios::gerarItensEstoque(contexto, {});
        QVERIFY(estoque.ok());
        QCOMPARE(estoque.linhasDoDocumento(), int(produtos.size()));
        const auto exportados = loja::listaExportacao(db, 7, {});
        QVERIFY(exportados.ok());
        QCOMPARE(int(exportados->size()), int(count(db, QStringLiteral("SELECT COUNT(*) FROM ProdutoWeb"))));
        QVERIFY(!exportados->isEmpty());
    }

    // The printed summary of every demo sale adds up to its printed total,
    // the ICMS with two decimals and each telephone with its area code once.
    void theDemoSaleDocumentsAddUp()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        Database& db = test.db();
        QVERIFY(preencherDadosDemo(db).ok);
        // Takes the text after the last space of a caption and reads it as money. For example,
        // "ICMS: 1.234,56" gives "1.234,56". An unreadable value becomes -1 cents, so a missing
        // caption breaks the sum.
        const auto valor = [](const QString& texto) {
            const QString numero = texto.section(QLatin1Char(' '), -1);
            const std::optional<Dinheiro> lido = Dinheiro::ler(numero);
            return lido ? *lido : Dinheiro::deCentavos(-1);
        };
        Rows vendas = db.query(QStringLiteral("SELECT TransacaoID FROM Transacao ORDER BY TransacaoID"));
        QList<qint64> ids;
        while (vendas.next())
            ids << gfNuloInteiro(vendas.value(0));
        QVERIFY(ids.size() >= 4);
        for (qint64 id : ids) {
            transacoes::DocumentoTransacao dados;
            QVERIFY(transacoes::gerarDocumentoTransacao(contextoDeTeste(&db), id, QStringLiteral("Vendas"), dados).ok());
            const QHash<QString, QString>& l = dados.legendas;
            // The sale total minus services, plus IPI, freight and ICMS-ST, must equal the
            // transaction value shown.
            const Dinheiro soma = valor(l.value("lblTotalVenda")) - valor(l.value("lblTotalServico"))
                                  + valor(l.value("lblIPIResumo")) + valor(l.value("lblFrete"))
                                  + valor(l.value("lblICMSST"));
            QCOMPARE(soma, valor(l.value("lblValorTransacao")));
            QVERIFY2(QRegularExpression(QStringLiteral("^ICMS: [0-9.]+,\\d\\d$")).match(l.value("lblICMS")).hasMatch(),
                     qPrintable(l.value("lblICMS")));
            // Exactly one "(" means the area code appears once in the client's telephone.
            QCOMPARE(l.value("lblFoneCliente").count(QLatin1Char('(')), 1);
        }
    }

    void commandThenBothLogins()
    {
        // --criar-demo creates an embedded SQLite database, so other engines skip this test.
        if (testEngine() != TestEngine::Sqlite)
            QSKIP("the demo is an embedded database");
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString data = QDir(folder.path()).filePath(QStringLiteral("data"));

        // Runs the program with --criar-demo and a target folder. The output must carry the
        // demo-only warning and every demo login and password, and the folder must end up with
        // both the database and the configuration file.
        const Run created = runProgram({QStringLiteral("--criar-demo"), data});
        QCOMPARE(created.exitCode, 0);
        QVERIFY2(created.out.contains(QStringLiteral("somente para a demonstração")), qPrintable(created.out));
        for (const UsuarioDemo& demo : usuariosDemo()) {
            QVERIFY(created.out.contains(QStringLiteral("usuário: ") + demo.login));
            QVERIFY(created.out.contains(QStringLiteral("senha: ") + demo.senha));
        }
        const QString database = QDir(data).filePath(QStringLiteral("Tarvelune.db"));
        const QString configuration = QDir(data).filePath(QStringLiteral("Zelvarin.ocx"));
        QVERIFY(QFile::exists(database));
        QVERIFY(QFile::exists(configuration));

        // A second run leaves the database as it is.
        const QByteArray before = [&] {
            QFile file(database);
            file.open(QIODevice::ReadOnly);
            return file.readAll();
        }();
        const Run again = runProgram({QStringLiteral("--criar-demo"), data});
        QCOMPARE(again.exitCode, 1);
        QVERIFY(!again.out.contains(QStringLiteral("senha:")));
        QFile after(database);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), before);
        after.close();

        // The program's start on that configuration, as the run command does.
        setConfigFilePath(configuration);
        setWorkstationOverride(QStringLiteral("246810"));
        Database connection;
        QCOMPARE(conectarBase(connection), ConnectionOutcome::Connected);
        checkDemoRows(connection);
        // Fixes the clock at 9:00 on the demo's DataJornada for as long as `clock` lives.
        FixedClock clock(QDateTime(
            gfNuloData(connection.scalar(QStringLiteral("SELECT DataJornada FROM Configuracao"))), QTime(9, 0)));
        registrarJanelas();
        QVERIFY(WindowRegistry::instance().contains(QStringLiteral("frmasenh")));

        ScriptedDialogs dialogs;
        int mainOpened = 0;
        QList<QPointer<QWidget>> mainWindows;
        // Registers frmMDI with a factory that counts its calls and keeps every plain widget it
        // returns. This lets each login be counted and the windows be freed at the end.
        WindowRegistry::instance().add(
            QStringLiteral("frmMDI"),
            [&] {
                ++mainOpened;
                auto* window = new QWidget;
                mainWindows.append(window);
                return window;
            },
            Acesso::Livre);
        // Counts every program end during the logins. None may happen.
        int ends = 0;
        definirEncerramento([&](int) { ++ends; });

        const QList<UsuarioDemo> demos = usuariosDemo();
        // The first demo user belongs to group 1 and the second to the sales group, so the order
        // of usuariosDemo matters here.
        const qint64 grupos[] = {1, kGrupoVendasDemo};
        for (int i = 0; i < demos.size(); ++i) {
            // Each round uses a fresh splash that deletes itself on close. carregar must return
            // Continuar, and a double click on picVenda opens the login. Form_Activate is called
            // directly before the credentials are typed and confirmed.
            auto* splash = new frmSplash;
            splash->setAttribute(Qt::WA_DeleteOnClose);
            QCOMPARE(splash->carregar(connection), frmSplash::Resultado::Continuar);
            QCOMPARE(splash->lblEmpresa->text(), nomeEmpresaDemo());
            QTest::mouseDClick(splash->picVenda, Qt::LeftButton);
            auto* login = qobject_cast<frmfire*>(splash->login());
            QVERIFY(login);
            QVERIFY(login->isVisible());
            login->Form_Activate();
            login->txt_nome->setText(demos[i].login);
            login->txt_senha->setText(demos[i].senha);
            QTest::mouseClick(login->btn_conf, Qt::LeftButton);
            QCOMPARE(mainOpened, i + 1);
            QCOMPARE(sessao().grupoUsuarioId, grupos[i]);
            QCOMPARE(sessao().nomeUsuario, demos[i].login);
            QCOMPARE(sessao().tipoEmpresa, QStringLiteral("123"));
            // Flushes deferred deletions, such as the splash and login windows, before the next
            // round creates new ones.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        QVERIFY(dialogs.shown().isEmpty());
        QCOMPARE(ends, 0);

        // Removes the frmMDI registration and deletes the widgets through QPointer, which is null
        // for any already gone, so the delete then does nothing. It also clears the end handler
        // and every override set above.
        WindowRegistry::instance().remove(QStringLiteral("frmMDI"));
        for (const QPointer<QWidget>& window : mainWindows)
            delete window.data();
        definirEncerramento({});
        connection.close();
        setWorkstationOverride(QString());
        setConfigFilePath(QString());
    }

    // Pictures of the splash window and of the main window after the demo
    // login, for the documentation: TARVELUNE_SCREENSHOTS=folder, best under
    // Xvfb (QT_QPA_PLATFORM=xcb) so that the real window styles draw.
    void screenshots()
    {
        // The test runs only when TARVELUNE_SCREENSHOTS names a folder and the engine is SQLite.
        const QString target = qEnvironmentVariable("TARVELUNE_SCREENSHOTS");
        if (target.isEmpty() || testEngine() != TestEngine::Sqlite)
            QSKIP("TARVELUNE_SCREENSHOTS names no folder");
        QVERIFY(QDir().mkpath(target));
        QTemporaryDir folder;
        const QString data = QDir(folder.path()).filePath(QStringLiteral("data"));
        QCOMPARE(runProgram({QStringLiteral("--criar-demo"), data}).exitCode, 0);
        setConfigFilePath(QDir(data).filePath(QStringLiteral("Zelvarin.ocx")));
        Database connection;
        QCOMPARE(conectarBase(connection), ConnectionOutcome::Connected);
        // The experience window would wait for an answer.
        connection.exec(QStringLiteral("UPDATE PessoaUsuario SET ApresentarConfiguracaoNivelExperiencia = 0"));
        FixedClock clock(QDateTime(
            gfNuloData(connection.scalar(QStringLiteral("SELECT DataJornada FROM Configuracao"))), QTime(10, 30)));
        registrarJanelas();
        // An empty end handler keeps a program end during the screenshots from doing anything.
        definirEncerramento([](int) {});

        auto* splash = new frmSplash;
        splash->setAttribute(Qt::WA_DeleteOnClose);
        QCOMPARE(splash->carregar(connection), frmSplash::Resultado::Continuar);
        QVERIFY(QTest::qWaitForWindowExposed(splash));
        QTest::qWait(300);
        QVERIFY(splash->grab().save(QDir(target).filePath(QStringLiteral("splash.png"))));
        QTest::mouseDClick(splash->picVenda, Qt::LeftButton);
        auto* login = qobject_cast<frmfire*>(splash->login());
        QVERIFY(login);
        QVERIFY(QTest::qWaitForWindowExposed(login));
        login->txt_nome->setText(usuariosDemo().first().login);
        login->txt_senha->setText(usuariosDemo().first().senha);
        QTest::qWait(200);
        QVERIFY(login->grab().save(QDir(target).filePath(QStringLiteral("login.png"))));
        QTest::mouseClick(login->btn_conf, Qt::LeftButton);
        // Looks for a visible top-level widget named frmMDI. If several match, the last one found
        // is used.
        QWidget* main = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == QLatin1String("frmMDI") && window->isVisible())
                main = window;
        QVERIFY(main);
        main->resize(1100, 700);
        QVERIFY(QTest::qWaitForWindowExposed(main));
        QTest::qWait(500);
        QVERIFY(main->grab().save(QDir(target).filePath(QStringLiteral("main.png"))));
        // The document screenshots reuse the same connection and session that the login just set
        // up.
        documentScreenshots(connection, target);
        delete main;
        definirEncerramento({});
        connection.close();
        setConfigFilePath(QString());
    }
};

// Creates the application object and runs every private slot.
QTEST_MAIN(TestDemo)
#include "tst_demo.moc"
