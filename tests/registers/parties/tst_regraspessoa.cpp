// The party rules without a window: documents and codes that may or may not
// repeat, the company root of a branch's CNPJ, new operational units with
// the rows they take from unit 7, the delete refusals, and addresses.
#include "PessoasFixture.h"
#include "registers/RegistersFixture.h"
#include "support/ContextoTeste.h"
#include "support/SchemaFixture.h"

#include "common/format/Documents.h"
#include "common/sql/NullValues.h"
#include "common/sql/Statements.h"
#include "platform/db/Database.h"
#include "registers/parties/PesquisaPessoas.h"
#include "registers/parties/RegrasEndereco.h"
#include "registers/parties/RegrasPessoa.h"

#include <QtTest>

#include <tuple>

using namespace tarvelune;
using namespace tarvelune::pessoas;
using namespace tarvelune::test;

// Runs the party rules of RegrasPessoa, the address functions and the party search directly
// against a schema database, with no window open. init prepares the register session before every
// row, and each slot opens its own database with TARVELUNE_OPEN_SCHEMA_DATABASE. A slot builds
// parties with the local pessoa helper and saves them through gravar. It then checks the Resultado
// that comes back (situacao, campo, mensagem, id) or the rows left behind, counted with
// contarOnde. Situacao is declared a metatype so it can be a column in the QTest data tables.
Q_DECLARE_METATYPE(tarvelune::Situacao)

namespace {

// Each save, delete and address call gets its context from contextoDeTeste through this helper;
// reservadaNaoGrava narrows that context to read permission with comPermissao.
ContextoOperacao contexto()
{
    return contextoDeTeste();
}

// Builds a party that passes the rules exercised here, so that each test changes only the field it
// is about. cliente is the only class set, and semClasseRecusado clears it to leave none. The code
// stays empty unless one is given.
DadosPessoa pessoa(const QString& nome, const QString& documento, const QString& codigo = QString())
{
    DadosPessoa d;
    // The document length picks the person type: an 11-character document such as kCpfA makes a
    // physical person, and a 14-character CNPJ such as kCnpjA makes a legal one.
    d.tipoPessoa = documento.size() == 11 ? kPessoaFisica : kPessoaJuridica;
    d.nome = nome;
    d.cpfCnpj = documento;
    d.codigo = codigo;
    d.nomeFantasia = nome;
    d.ieRg = "123";
    d.ccm = "456";
    d.nomeContato = "Contato";
    d.atividadeId = -1;
    d.centroCustoId = 1;
    d.cliente = true;
    return d;
}

// Runs a single-value statement with positional parameters on the current database and reads the
// result as an integer. This lets it serve both COUNT(*) checks and reading a stored column such
// as IndicadorIE.
qint64 contarOnde(const QString& texto, const QVariantList& valores)
{
    return gfNuloInteiro(bancoAtual().scalar(SqlStatement(texto, valores)));
}

// The documents are built from their base digits by cnpjComDigitos and cpfComDigitos. kCnpjA and
// kCnpjB differ in their root, which raizDoCnpj relies on. kCnpjA.right(2) is used wherever a test
// has to spell out its last two digits.
const QString kCnpjA = cnpjComDigitos("112223330001");
const QString kCnpjB = cnpjComDigitos("445556660001");
const QString kCpfA = cpfComDigitos("123456789");

} // namespace

class TestRegrasPessoa : public QObject {
    Q_OBJECT

private slots:
    // Qt runs init before every test function and before every data row, so each case starts from
    // the same register session; the database itself is opened inside each slot.
    void init() { prepararSessaoCadastros(); }

    void documentosRepetidos_data()
    {
        QTest::addColumn<QString>("primeiro");
        QTest::addColumn<QString>("segundo");
        QTest::addColumn<Situacao>("esperado");
        QTest::addColumn<QString>("mensagem");
        // Each row first saves primeiro under one name, then tries segundo under another. A
        // repeated CNPJ or CPF is a duplicate, and the message names the kind of document; a
        // different CNPJ saves.
        QTest::newRow("CNPJ repetido") << kCnpjA << kCnpjA << Situacao::Duplicado
                                       << "C.N.P.J. já existe no banco de dados central.";
        QTest::newRow("CPF repetido") << kCpfA << kCpfA << Situacao::Duplicado
                                      << "C.P.F. já existe no banco de dados central.";
        QTest::newRow("outro CNPJ") << kCnpjA << kCnpjB << Situacao::Ok << "";
        QTest::newRow("zeros repetem") << "00000000000" << "00000000000" << Situacao::Ok << "";
        // left(13) keeps the first 13 characters of kCnpjB and appends 9 as the last digit, and
        // the row expects an invalid-document refusal rather than a duplicate.
        QTest::newRow("dígito errado") << kCnpjA << kCnpjB.left(13) + "9" << Situacao::Recusado << "C.N.P.J. inválido.";
    }
    void documentosRepetidos()
    {
        QFETCH(QString, primeiro);
        QFETCH(QString, segundo);
        QFETCH(Situacao, esperado);
        QFETCH(QString, mensagem);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        const RegrasPessoa regras(ModoPessoa::Cadastro);
        const Resultado a = regras.gravar(pessoa("Primeira", primeiro), contexto());
        QVERIFY2(a.ok(), qPrintable(a.mensagem));
        const Resultado b = regras.gravar(pessoa("Segunda", segundo), contexto());
        QCOMPARE(b.situacao, esperado);
        QCOMPARE(b.mensagem, mensagem);
        // Any refusal here, whether a duplicate or an invalid check digit, must name CpfCnpj as
        // its field.
        if (!b.ok())
            QCOMPARE(b.campo, QStringLiteral("CpfCnpj"));
        // Saving the first party again with its own document is allowed.
        DadosPessoa denovo = pessoa("Primeira Alterada", primeiro);
        // Giving the copy the first party's id turns the save into an update of that same row, so
        // the duplicate check must not match the row against itself.
        denovo.id = a.id;
        QVERIFY(regras.gravar(denovo, contexto()).ok());
    }

    void codigosRepetidos_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<Situacao>("esperado");
        // Empty codes, letter-only codes and "0" may repeat, while "12" and "12A" may not; these
        // rows only fix which codes count as duplicates.
        QTest::newRow("vazio") << "" << Situacao::Ok;
        QTest::newRow("ABC") << "ABC" << Situacao::Ok;
        QTest::newRow("0") << "0" << Situacao::Ok;
        QTest::newRow("12") << "12" << Situacao::Duplicado;
        QTest::newRow("12A") << "12A" << Situacao::Duplicado;
    }
    void codigosRepetidos()
    {
        QFETCH(QString, codigo);
        QFETCH(Situacao, esperado);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        const RegrasPessoa regras(ModoPessoa::Cadastro);
        // The first save has to succeed for every code, so the outcome of the second save depends
        // only on the repeat.
        QVERIFY(regras.gravar(pessoa("Primeira", kCnpjA, codigo), contexto()).ok());
        const Resultado b = regras.gravar(pessoa("Segunda", kCnpjB, codigo), contexto());
        QCOMPARE(b.situacao, esperado);
        if (esperado == Situacao::Duplicado) {
            QCOMPARE(b.campo, QStringLiteral("Codigo"));
            QCOMPARE(b.mensagem, QStringLiteral("Código já existe no banco de dados central."));
        }
    }

    void gravacaoCompleta()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        const RegrasPessoa regras(ModoPessoa::Cadastro);
        // The name contains an apostrophe and an ampersand, and the code a hyphen, so the save and
        // the lookups below are checked with characters an SQL literal would have to escape.
        DadosPessoa d = pessoa("D'Ávila & Filhos Ltda", kCnpjA, "C-1");
        d.fornecedor = true;
        d.dataNascimento = QDate(1999, 12, 31);
        const Resultado r = regras.gravar(d, contexto());
        QVERIFY2(r.ok(), qPrintable(r.mensagem));
        // The new party must be numbered after 7, the company's party, and after the parties the
        // database comes with.
        QVERIFY(r.id > 7);
        // carregar takes an id, a code and a document, in that order as the calls below show; here
        // only the id is set. The value is tested for presence before it is dereferenced.
        const auto lido = regras.carregar(bancoAtual(), {r.id, {}, {}}).valor();
        QVERIFY(lido);
        QCOMPARE(lido->nome, d.nome);
        QCOMPARE(lido->cpfCnpj, kCnpjA);
        QCOMPARE(lido->dataNascimento, d.dataNascimento);
        QVERIFY(lido->cliente && lido->fornecedor && !lido->transportador);
        // Ticking cliente must create exactly one PessoaCliente row for the party.
        QCOMPARE(contarOnde("SELECT COUNT(*) FROM PessoaCliente WHERE PessoaID = ?", {r.id}), 1);
        // Found by the document typed with punctuation, and by code.
        QCOMPARE(regras.carregar(bancoAtual(), {0, {}, "11.222.333/0001-" + kCnpjA.right(2)}).valor()->id, r.id);
        QCOMPARE(regras.carregar(bancoAtual(), {0, "C-1", {}}).valor()->id, r.id);

        // A physical person keeps no municipal registration, contact or activity.
        DadosPessoa f = *lido;
        f.tipoPessoa = kPessoaFisica;
        f.cpfCnpj = kCpfA;
        f.estadoCivilId = 2;
        QVERIFY(regras.gravar(f, contexto()).ok());
        Rows linha = bancoAtual().query(SqlStatement("SELECT Ccm, NomeContato, AtividadeComercialID, EstadoCivilID "
                                                     "FROM Pessoa WHERE PessoaID = ?",
                                                     {r.id}));
        QVERIFY(linha.next());
        QVERIFY(linha.value("Ccm").isNull());
        QVERIFY(linha.value("NomeContato").isNull());
        QVERIFY(linha.value("AtividadeComercialID").isNull());
        QCOMPARE(gfNuloInteiro(linha.value("EstadoCivilID")), 2);
    }

    void outrasClassesFicam()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        // The fixture party starts in classes 1 and 2. The counts below show that clearing cliente
        // drops class 1, ticking transportador adds class 6, and class 2 is left as it was.
        const qint64 id = criarPessoa("Vendedor e Cliente", kCnpjA, "1,2");
        const RegrasPessoa regras(ModoPessoa::Cadastro);
        DadosPessoa d = *regras.carregar(bancoAtual(), {id, {}, {}}).valor();
        d.cliente = false;
        d.transportador = true;
        QVERIFY(regras.gravar(d, contexto()).ok());
        // Class 2 is not one of the flags DadosPessoa sets here, so this save must leave it in
        // place while it swaps class 1 for class 6.
        QCOMPARE(contarOnde("SELECT COUNT(*) FROM Pessoa_ClassePessoa WHERE PessoaID = ? AND ClassePessoaID = 2", {id}), 1);
        QCOMPARE(contarOnde("SELECT COUNT(*) FROM Pessoa_ClassePessoa WHERE PessoaID = ? AND ClassePessoaID = 1", {id}), 0);
        QCOMPARE(contarOnde("SELECT COUNT(*) FROM Pessoa_ClassePessoa WHERE PessoaID = ? AND ClassePessoaID = 6", {id}), 1);
        // Still a salesman: the party is not deleted here.
        const Resultado r = regras.excluir(id, contexto());
        QCOMPARE(r.situacao, Situacao::Recusado);
        QCOMPARE(contarOnde("SELECT COUNT(*) FROM Pessoa WHERE PessoaID = ?", {id}), 1);
    }

    void semClasseRecusado()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        // Counting before and after shows that the refused save wrote no Pessoa row.
        const int antes = contar("Pessoa");
        DadosPessoa d = pessoa("Sem classe", kCnpjA);
        d.cliente = false;
        const Resultado r = RegrasPessoa(ModoPessoa::Cadastro).gravar(d, contexto());
        QCOMPARE(r.situacao, Situacao::Recusado);
        QCOMPARE(r.mensagem, QStringLiteral("Pelo menos uma Classe deve ser selecionada."));
        QCOMPARE(contar("Pessoa"), antes);
    }

    // The party as an NF-e recipient, written with it: the indicator and the
    // e-mail stored, refused on their fields when they cannot make a valid
    // dest; a save that states none (0) leaves them; deleted with the party.
    void destinatarioNFe_data()
    {
        QTest::addColumn<QString>("documento");
        QTest::addColumn<QString>("ie");
        QTest::addColumn<int>("indicador");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("campo");
        // The last column names the field a refusal must report, and is empty when the save must
        // pass. The refused cases are: indicator 1 with "ISENTO", indicator 1 with a 16-character
        // I.E., indicator 3, an e-mail whose domain has no dot, and an e-mail of 55 + 9 = 64
        // characters.
        QTest::newRow("contribuinte com I.E.") << kCnpjA << "110.042.490.114" << 1 << "nfe@empresa.com.br" << "";
        QTest::newRow("isento sem I.E.") << kCnpjA << "" << 2 << "" << "";
        QTest::newRow("pessoa física não contribuinte") << kCpfA << "12.345.678-9" << 9 << "" << "";
        QTest::newRow("contribuinte sem I.E.") << kCnpjA << "ISENTO" << 1 << "" << "IndicadorIE";
        QTest::newRow("I.E. longa demais") << kCnpjA << "1234567890123456" << 1 << "" << "IndicadorIE";
        QTest::newRow("indicador inexistente") << kCnpjA << "123" << 3 << "" << "IndicadorIE";
        QTest::newRow("e-mail sem domínio") << kCnpjA << "123" << 9 << "nfe@empresa" << "EmailNFe";
        QTest::newRow("e-mail acima de 60") << kCnpjA << "123" << 9 << QString(55, u'a') + "@x.com.br" << "EmailNFe";
    }
    void destinatarioNFe()
    {
        QFETCH(QString, documento);
        QFETCH(QString, ie);
        QFETCH(int, indicador);
        QFETCH(QString, email);
        QFETCH(QString, campo);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        RegrasPessoa regras(ModoPessoa::Cadastro);
        DadosPessoa d = pessoa("Destinatária", documento);
        d.ieRg = ie;
        d.indicadorIE = indicador;
        d.emailNFe = email;
        const int antes = contar("Pessoa");
        const Resultado r = regras.gravar(d, contexto());
        // A refusal must write neither the party nor any NFePessoa row. The count of NFePessoa is
        // absolute because each row opens a fresh database.
        if (!campo.isEmpty()) {
            QCOMPARE(r.situacao, Situacao::Recusado);
            QCOMPARE(r.campo, campo);
            QCOMPARE(contar("Pessoa"), antes);
            QCOMPARE(contar("NFePessoa"), 0);
            return;
        }
        QVERIFY2(r.ok(), qPrintable(r.mensagem));
        // The indicator is stored in an NFePessoa row found by PessoaID, and contarOnde reads it
        // back as an integer.
        QCOMPARE(contarOnde("SELECT IndicadorIE FROM NFePessoa WHERE PessoaID = ?", {r.id}), qint64(indicador));
        const DadosPessoa lida = *regras.carregar(bancoAtual(), {r.id, {}, {}}).valor();
        QCOMPARE(lida.indicadorIE, indicador);
        QCOMPARE(lida.emailNFe, email);
        // Saved by another window that states nothing of it: kept.
        DadosPessoa outra = lida;
        outra.indicadorIE = 0;
        outra.emailNFe.clear();
        QVERIFY(regras.gravar(outra, contexto()).ok());
        QCOMPARE(regras.carregar(bancoAtual(), {r.id, {}, {}}).valor()->emailNFe, email);
        // Deleting the party must also remove its NFePessoa row.
        QVERIFY(regras.excluir(r.id, contexto()).ok());
        QCOMPARE(contar("NFePessoa"), 0);
    }

    // A party whose NF-e data were never stated reads as what the note assumes.
    void indicadorPadrao()
    {
        // indicadorIEPadrao is a plain function and is called here without opening a database. A
        // legal person with an I.E. made of digits and dots is a contributor, one with "ISENTO" is
        // not, and a physical person is not even when an I.E. is given.
        QCOMPARE(indicadorIEPadrao(kPessoaJuridica, QStringLiteral("110.042.490.114")), kIndicadorContribuinte);
        QCOMPARE(indicadorIEPadrao(kPessoaJuridica, QStringLiteral("ISENTO")), kIndicadorNaoContribuinte);
        QCOMPARE(indicadorIEPadrao(kPessoaFisica, QStringLiteral("12.345.678-9")), kIndicadorNaoContribuinte);
    }

    void raizDoCnpj_data()
    {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("documento");
        QTest::addColumn<bool>("aceito");
        // In company mode with kCnpjA as the company CNPJ, a new party (id 0) ending in 0002
        // shares its first eight digits and passes, while kCnpjB does not. The company's own
        // party, id 7, may change to any CNPJ.
        QTest::newRow("filial da mesma raiz") << qint64(0) << cnpjComDigitos("112223330002") << true;
        QTest::newRow("outra raiz") << qint64(0) << kCnpjB << false;
        QTest::newRow("a própria empresa muda") << qint64(7) << kCnpjB << true;
    }
    void raizDoCnpj()
    {
        QFETCH(qint64, id);
        QFETCH(QString, documento);
        QFETCH(bool, aceito);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        // definirCnpjEmpresa stores the CNPJ that branches are compared against, and it must
        // succeed before the save in Empresa mode.
        QVERIFY(definirCnpjEmpresa(kCnpjA));
        DadosPessoa d = pessoa("Filial", documento);
        d.id = id;
        const Resultado r = RegrasPessoa(ModoPessoa::Empresa).gravar(d, contexto());
        QCOMPARE(r.ok(), aceito);
        if (!aceito) {
            QCOMPARE(r.campo, QStringLiteral("CpfCnpj"));
            // The message shows the company CNPJ in formatted form, with its last two digits taken
            // from kCnpjA.
            QCOMPARE(r.mensagem, QStringLiteral("C.N.P.J. deve ser compatível com 11.222.333/0001-%1.").arg(kCnpjA.right(2)));
        }
    }

    void novaUnidadeCopiaLinhas()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(definirCnpjEmpresa(kCnpjA));
        // Unit 7 must already have CoordenadaNota rows; with none, the copy check below would pass
        // with zero on both sides.
        const qint64 coordenadas7 = contarOnde("SELECT COUNT(*) FROM CoordenadaNota WHERE UnidadeOperacionalID = 7", {});
        QVERIFY(coordenadas7 > 0);
        const RegrasPessoa regras(ModoPessoa::Empresa);
        const Resultado r = regras.gravar(pessoa("Filial Um", cnpjComDigitos("112223330002")), contexto());
        QVERIFY2(r.ok(), qPrintable(r.mensagem));
        // New operational units get negative ids counting down, so the first is -2 and the second,
        // saved below, is -3.
        QCOMPARE(r.id, qint64(-2)); // the final consumer is -1
        // The new unit must get as many CoordenadaNota rows as unit 7 has, plus exactly one
        // configuration row whose SaltoLinhaItem is 200.
        QCOMPARE(contarOnde("SELECT COUNT(*) FROM CoordenadaNota WHERE UnidadeOperacionalID = ?", {r.id}), coordenadas7);
        QCOMPARE(contarOnde("SELECT COUNT(*) FROM ConfiguracaoUnidadeOperacional WHERE UnidadeOperacionalID = ?", {r.id}), 1);
        QCOMPARE(contarOnde("SELECT SaltoLinhaItem FROM ConfiguracaoUnidadeOperacional WHERE UnidadeOperacionalID = ?", {r.id}),
                 200);
        const Resultado s = regras.gravar(pessoa("Filial Dois", cnpjComDigitos("112223330003")), contexto());
        QCOMPARE(s.id, qint64(-3));
        // The unit list of the mode finds the units, and never an ordinary party.
        QVERIFY(regras.carregar(bancoAtual(), {-3, {}, {}}).valor());
        // The reverse check also holds: Cadastro mode does not load unit -3.
        QVERIFY(!RegrasPessoa(ModoPessoa::Cadastro).carregar(bancoAtual(), {-3, {}, {}}).valor());
    }

    void exclusoes_data()
    {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("tabelaEmUso");
        QTest::addColumn<bool>("excluida");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("unidade 7") << qint64(7) << "" << false << "Este registro não pode ser excluído.";
        QTest::newRow("pessoa 1") << qint64(1) << "" << false << "Este registro não pode ser excluído.";
        // Unit 7 and party 1 are refused with the generic message. Unit -2 is refused with
        // kMensagemUnidadeEmUso once a Marca row points to it, and is deleted otherwise.
        QTest::newRow("unidade em uso") << qint64(-2) << "Marca" << false << kMensagemUnidadeEmUso;
        QTest::newRow("unidade livre") << qint64(-2) << "" << true << "";
    }
    void exclusoes()
    {
        QFETCH(qint64, id);
        QFETCH(QString, tabelaEmUso);
        QFETCH(bool, excluida);
        QFETCH(QString, mensagem);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(definirCnpjEmpresa(kCnpjA));
        const RegrasPessoa regras(ModoPessoa::Empresa);
        // The rows for -2 first create that unit as the first branch, and the comparison confirms
        // that it received id -2.
        if (id == -2) {
            QCOMPARE(regras.gravar(pessoa("Filial", cnpjComDigitos("112223330002")), contexto()).id, qint64(-2));
            if (!tabelaEmUso.isEmpty())
                QVERIFY(executar("INSERT INTO Marca (MarcaID, Descricao, UnidadeOperacionalID) VALUES (1, 'X', -2)"));
        }
        // Party 1 is in every new database.
        const Resultado r = regras.excluir(id, contexto());
        QCOMPARE(r.ok(), excluida);
        QCOMPARE(r.mensagem, mensagem);
        QCOMPARE(contarOnde("SELECT COUNT(*) FROM Pessoa WHERE PessoaID = ?", {id}), excluida ? 0 : 1);
        if (id == -2)
            QCOMPARE(contarOnde("SELECT COUNT(*) FROM CoordenadaNota WHERE UnidadeOperacionalID = -2", {}) == 0, excluida);
    }

    void tabelasDaUnidadeExistem()
    {
        // Every table the unit delete examines is one that carries the unit.
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        // Every table name from tabelasDaUnidade is queried with a UnidadeOperacionalID filter.
        // The query fails, and the failure message names the table, if the table or the column is
        // missing from the schema.
        for (const QString& tabela : tabelasDaUnidade()) {
            Rows r = bancoAtual().query(
                SqlStatement(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE UnidadeOperacionalID = 0").arg(tabela)));
            QVERIFY2(r.ok(), qPrintable(tabela + ": " + r.error()));
        }
    }

    void reservadaNaoGrava()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        const int antes = contar("Pessoa");
        DadosPessoa d = pessoa("Reservada", kCnpjA);
        // Id 1 is a party that comes with every database, and a save aimed at it must be refused.
        d.id = 1;
        QCOMPARE(RegrasPessoa(ModoPessoa::Cadastro).gravar(d, contexto()).situacao, Situacao::Recusado);
        // With read permission only, even a new and valid party is refused, and the outcome is
        // SemPermissao, which is a separate case from Recusado.
        const ContextoOperacao leitura = contexto().comPermissao(PermissaoTela::Leitura);
        QCOMPARE(RegrasPessoa(ModoPessoa::Cadastro).gravar(pessoa("X", kCnpjA), leitura).situacao, Situacao::SemPermissao);
        QCOMPARE(contar("Pessoa"), antes);
        // The stored name of party 1 is read back to show that neither attempt changed it.
        QCOMPARE(bancoAtual().scalar("SELECT Nome FROM Pessoa WHERE PessoaID = 1").toString(), QStringLiteral("Zelvarin"));
    }

    void copiaDeEndereco_data()
    {
        QTest::addColumn<QList<int>>("existentes");
        QTest::newRow("sem outros endereços") << QList<int>{};
        // One row starts with no other address, and the other with a type 3 address already saved.
        // Both must end with exactly three addresses, so copying to an existing type overwrites
        // that address instead of adding a second one.
        QTest::newRow("cobrança já existe") << QList<int>{3};
    }
    void copiaDeEndereco()
    {
        QFETCH(QList<int>, existentes);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        const qint64 bairro = criarBairro("Centro", "São Paulo", "SP");
        const qint64 id = criarPessoa("Com endereços", kCnpjA, "1");
        // The older addresses have a different street, number, CEP and reference, so the loop
        // below would catch any that survived the copy.
        for (int tipo : existentes) {
            EnderecoPessoa velho;
            velho.pessoaId = id;
            velho.tipoEndereco = tipo;
            velho.logradouro = "Rua Velha";
            velho.numero = "1";
            velho.cep = "01001000";
            velho.bairroId = bairro;
            velho.telefone1 = "1111";
            velho.pontoReferencia = "Antigo";
            QVERIFY(gravarEndereco(velho, contexto()).ok());
        }
        EnderecoPessoa e;
        e.pessoaId = id;
        e.tipoEndereco = 2;
        e.logradouro = "Rua d'Água";
        e.numero = "100";
        e.complemento = "Sala 2";
        e.cep = "01310100";
        e.bairroId = bairro;
        e.telefone1 = "3333-4444";
        e.pontoReferencia = "Em frente à praça";
        const Resultado r = gravarEndereco(e, contexto());
        QVERIFY2(r.ok(), qPrintable(r.mensagem));
        // The source address is given its stored id before it is copied to types 3 and 4.
        e.id = r.id;
        QVERIFY(copiarEndereco(e, {3, 4}, contexto()).ok());
        const QList<EnderecoPessoa> lidos = carregarEnderecos(bancoAtual(), id).valor();
        QCOMPARE(lidos.size(), 3);
        // Every address, including the source, must carry the source's street, complement,
        // reference and district.
        for (const EnderecoPessoa& l : lidos) {
            QCOMPARE(l.logradouro, e.logradouro);
            QCOMPARE(l.complemento, e.complemento);
            QCOMPARE(l.pontoReferencia, e.pontoReferencia);
            QCOMPARE(l.bairroId, bairro);
        }
        // The party keeps its addresses: it cannot be deleted while they exist.
        QCOMPARE(RegrasPessoa(ModoPessoa::Cadastro).excluir(id, contexto()).situacao, Situacao::Recusado);
    }

    void enderecoIncompleto_data()
    {
        QTest::addColumn<QString>("vazio");
        // There is one row per required address field, and each row is named by the column that
        // verificarEndereco must report when that field alone is blank.
        for (const char* c : {"Logradouro", "Numero", "Cep", "BairroID", "Telefone1", "PontoDeReferencia"})
            QTest::newRow(c) << QString::fromLatin1(c);
    }
    void enderecoIncompleto()
    {
        QFETCH(QString, vazio);
        EnderecoPessoa e;
        e.pessoaId = 8;
        e.logradouro = vazio == "Logradouro" ? "" : "Rua";
        // The number is a single space rather than empty, so the check must treat blank text as
        // missing.
        e.numero = vazio == "Numero" ? " " : "1";
        e.cep = vazio == "Cep" ? "" : "01001000";
        // A district id of 0 counts as no district chosen.
        e.bairroId = vazio == "BairroID" ? 0 : 1;
        e.telefone1 = vazio == "Telefone1" ? "" : "1";
        e.pontoReferencia = vazio == "PontoDeReferencia" ? "" : "P";
        QCOMPARE(verificarEndereco(e).campo, vazio);
    }

    // A telephone with letters and an e-mail without its domain are refused
    // on their field; the forms people write pass.
    void contatosMalFormados_data()
    {
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("aceito");
        // Telephones are checked by verificarEndereco on an otherwise complete address, and
        // e-mails by a full gravar. "11 5555-01O1" has the letter O where a zero belongs.
        // Parentheses, spaces, a plus sign, dots and hyphens all pass.
        QTest::newRow("fone com letras") << "Telefone1" << "ABCD-xyz" << false;
        QTest::newRow("fone 2 com letras") << "Telefone2" << "ramal" << false;
        QTest::newRow("fax com letras") << "Fax" << "11 5555-01O1" << false;
        QTest::newRow("fone com DDD") << "Telefone1" << "(11) 5555-0101" << true;
        QTest::newRow("fone internacional") << "Telefone2" << "+55 11 5555.0101" << true;
        QTest::newRow("e-mail sem domínio") << "Email" << "carlos@" << false;
        QTest::newRow("e-mail sem arroba") << "Email" << "carlos.empresa.com" << false;
        QTest::newRow("e-mail") << "Email" << "carlos@empresa.com.br" << true;
        QTest::newRow("sem e-mail") << "Email" << "" << true;
    }
    void contatosMalFormados()
    {
        QFETCH(QString, coluna);
        QFETCH(QString, texto);
        QFETCH(bool, aceito);
        Resultado r;
        // Only the e-mail path uses the database, so only this branch opens one, and gravar runs
        // within its scope.
        if (coluna == "Email") {
            TARVELUNE_OPEN_SCHEMA_DATABASE(db);
            DadosPessoa p = pessoa("Carlos", kCnpjA);
            p.email = texto;
            r = RegrasPessoa(ModoPessoa::Cadastro).gravar(p, contexto());
        } else {
            EnderecoPessoa e;
            e.pessoaId = 8;
            e.logradouro = "Rua";
            e.numero = "1";
            e.cep = "01001000";
            e.bairroId = 1;
            // Telefone1 keeps a valid number unless it is the column under test, because an empty
            // Telefone1 is itself refused.
            e.telefone1 = coluna == "Telefone1" ? texto : "3251-0000";
            e.telefone2 = coluna == "Telefone2" ? texto : "";
            e.fax = coluna == "Fax" ? texto : "";
            e.pontoReferencia = "P";
            r = verificarEndereco(e);
        }
        QCOMPARE(r.ok(), aceito);
        if (!aceito) {
            // A refusal must name the column under test and carry some message; the wording is not
            // fixed here.
            QCOMPARE(r.campo, coluna);
            QVERIFY(!r.mensagem.isEmpty());
        }
    }

    void pesquisaPorCriterios_data()
    {
        QTest::addColumn<int>("grupo");
        QTest::addColumn<int>("campo");
        QTest::addColumn<QString>("palavra");
        QTest::addColumn<QString>("filtro");
        QTest::addColumn<QStringList>("esperados");
        QTest::newRow("parte do nome") << 0 << 3 << "comér" << "" << QStringList{"Alfa Comércio"};
        // The CNPJ typed in the form produced by gfFormatarCPFCNPJ must still find the party.
        QTest::newRow("CNPJ com pontuação") << 0 << 1 << gfFormatarCPFCNPJ(kCnpjA, 2) << "" << QStringList{"Alfa Comércio"};
        QTest::newRow("cidade do endereço comercial") << 2 << 0 << "" << "cidade" << QStringList{"Alfa Comércio"};
        QTest::newRow("UF do endereço comercial") << 2 << 0 << "" << "estado" << QStringList{"Beta Silva"};
        QTest::newRow("logradouro") << 2 << 1 << "da praia" << "" << QStringList{"Beta Silva"};
        QTest::newRow("vendedor preferido") << 5 << 0 << "" << "vendedor" << QStringList{"Alfa Comércio"};
        QTest::newRow("só fornecedores") << 0 << 0 << "" << "fornecedor" << QStringList{"Gama Insumos"};
        QTest::newRow("pessoas físicas") << 0 << 0 << "" << "fisica" << QStringList{"Beta Silva"};
        QTest::newRow("data completa") << 0 << 6 << "15/03/2001" << "" << QStringList{"Alfa Comércio"};
        QTest::newRow("mês e ano") << 0 << 6 << "7/1980" << "" << QStringList{"Beta Silva"};
        QTest::newRow("só o ano") << 0 << 6 << "2001" << "" << QStringList{"Alfa Comércio"};
        // The same day and month in another year, and a date that does not exist, must both find
        // nothing.
        QTest::newRow("mesmo dia de outro ano") << 0 << 6 << "15/03/2000" << "" << QStringList{};
        QTest::newRow("data que não existe") << 0 << 6 << "31/02/2001" << "" << QStringList{};
    }
    void pesquisaPorCriterios()
    {
        QFETCH(int, grupo);
        QFETCH(int, campo);
        QFETCH(QString, palavra);
        QFETCH(QString, filtro);
        QFETCH(QStringList, esperados);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        // Alfa is a legal person in Campinas, born 15/03/2001, with Vendedor as its seller. Beta
        // is a physical person in Santos, born 31/07/1980. Gama is created in class 4 only and is
        // the one party found in the fornecedor row.
        const qint64 campinas = criarBairro("Centro", "Campinas", "SP");
        const qint64 santos = criarBairro("Gonzaga", "Santos", "SP");
        const qint64 alfa = criarPessoa("Alfa Comércio", kCnpjA, "1");
        const qint64 beta = criarPessoa("Beta Silva", kCpfA, "1", 1);
        criarPessoa("Gama Insumos", kCnpjB, "4");
        const qint64 vendedor = criarPessoa("Vendedor", cpfComDigitos("987654321"), "2", 1);
        // Vendedor is registered as an employee of unit 7 before it is set as Alfa's seller on its
        // PessoaCliente row.
        QVERIFY(executar("INSERT INTO PessoaFuncionario (PessoaID, UnidadeOperacionalID, CentroCustoID, TipoContratacaoID) "
                         "VALUES (?, 7, 1, 1)",
                         {vendedor}));
        QVERIFY(executar("UPDATE PessoaCliente SET VendedorID = ? WHERE PessoaID = ?", {vendedor, alfa}));
        QVERIFY(executar("UPDATE Pessoa SET DataNascimento = ? WHERE PessoaID = ?", {QDate(2001, 3, 15), alfa}));
        QVERIFY(executar("UPDATE Pessoa SET DataNascimento = ? WHERE PessoaID = ?", {QDate(1980, 7, 31), beta}));
        // Both parties get a type 2 address, the one the address-group rows search: Alfa on Rua
        // das Flores in Campinas, and Beta on Avenida da Praia in Santos.
        for (const auto& [pessoa, bairro, rua] : {std::tuple{alfa, campinas, "Rua das Flores"},
                                                  std::tuple{beta, santos, "Avenida da Praia"}}) {
            EnderecoPessoa e;
            e.pessoaId = pessoa;
            e.tipoEndereco = 2;
            e.logradouro = QString::fromUtf8(rua);
            e.numero = "1";
            e.cep = "01001000";
            e.bairroId = bairro;
            e.telefone1 = "1";
            e.pontoReferencia = "P";
            QVERIFY(gravarEndereco(e, contexto()).ok());
        }
        CriteriosPesquisa c;
        c.tipoPessoa = 0;
        c.grupo = grupo;
        c.campo = campo;
        c.palavra = palavra;
        // The customer flag is set for every row except fornecedor, which searches suppliers only.
        c.cliente = filtro != "fornecedor";
        c.fornecedor = filtro == "fornecedor";
        if (filtro == "fisica")
            c.tipoPessoa = 1;
        if (filtro == "cidade")
            c.cidadeId = idPor("Bairro", "CidadeID", "BairroID", campinas);
        if (filtro == "estado")
            c.estadoId = idPor("Cidade", "EstadoID", "CidadeID", idPor("Bairro", "CidadeID", "BairroID", santos));
        if (filtro == "vendedor")
            c.vendedorId = vendedor;
        QList<PessoaEncontrada> encontradas;
        QString erro;
        // consultaPesquisa builds the statement from the criteria, and lerPesquisa runs it,
        // filling the list of found parties or the error text.
        QVERIFY2(lerPesquisa(bancoAtual(), consultaPesquisa(c, 200), encontradas, &erro), qPrintable(erro));
        QStringList nomes;
        for (const PessoaEncontrada& p : encontradas)
            nomes << p.nome;
        // The names are compared as an ordered list, so a row expecting one name also fails on any
        // extra match.
        QCOMPARE(nomes, esperados);
    }

    void periodoDeUmaDataDigitada_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QDate>("inicio");
        QTest::addColumn<QDate>("fim");
        // The end of each period is the first day after it. A day ends on the next day, a month on
        // the 1st of the next month, and a year on 1 January of the next year; for example,
        // 31/12/1999 runs from 1999-12-31 to 2000-01-01. Spaces around the text and a one-digit
        // month are accepted.
        QTest::newRow("dia") << "15/03/1980" << QDate(1980, 3, 15) << QDate(1980, 3, 16);
        QTest::newRow("último dia do ano") << "31/12/1999" << QDate(1999, 12, 31) << QDate(2000, 1, 1);
        QTest::newRow("mês e ano") << "02/2024" << QDate(2024, 2, 1) << QDate(2024, 3, 1);
        QTest::newRow("mês de um dígito") << " 7/1980 " << QDate(1980, 7, 1) << QDate(1980, 8, 1);
        QTest::newRow("ano") << "1980" << QDate(1980, 1, 1) << QDate(1981, 1, 1);
        // An impossible day, month 13, a two-digit year, words and empty text give no period.
        QTest::newRow("dia que não existe") << "31/02/2001" << QDate() << QDate();
        QTest::newRow("mês 13") << "13/2001" << QDate() << QDate();
        QTest::newRow("ano de dois dígitos") << "15/03/80" << QDate() << QDate();
        QTest::newRow("letras") << "março" << QDate() << QDate();
        QTest::newRow("vazio") << "" << QDate() << QDate();
    }
    void periodoDeUmaDataDigitada()
    {
        QFETCH(QString, texto);
        QFETCH(QDate, inicio);
        QFETCH(QDate, fim);
        const std::optional<PeriodoDigitado> p = periodoDigitado(texto);
        QCOMPARE(p.has_value(), inicio.isValid());
        CriteriosPesquisa c;
        c.campo = kCampoData;
        c.palavra = texto;
        // A date key word that is no date is refused before the search; an empty one searches without it.
        QCOMPARE(verificarCriterios(c).ok(), inicio.isValid() || texto.isEmpty());
        if (!p)
            return;
        QCOMPARE(p->inicio, inicio);
        QCOMPARE(p->fim, fim);
    }

    void preferencias()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        const qint64 id = criarPessoa("Preferências", kCnpjA, "1");
        PreferenciasPessoa p;
        p.condicaoPagamentoId = 1;
        p.tipoLancamentoId = 1;
        // The discounts are read back and compared as the same Quantidade values they were built
        // from.
        p.desconto = Quantidade::de(1250, 2);
        p.descontoIcms = Quantidade::de(5, 2);
        // The observation contains an apostrophe and must come back unchanged.
        p.observacao = "Cliente d'ouro";
        QVERIFY(gravarPreferencias(id, p, contexto()).ok());
        const PreferenciasPessoa lido = carregarPreferencias(bancoAtual(), id);
        QCOMPARE(lido.desconto, Quantidade::de(1250, 2));
        QCOMPARE(lido.descontoIcms, Quantidade::de(5, 2));
        QCOMPARE(lido.condicaoPagamentoId, 1);
        // transportadorId was never set, and it must read back as 0.
        QCOMPARE(lido.transportadorId, 0);
        QCOMPARE(lido.observacao, p.observacao);
        p.desconto = Quantidade::de(10001, 2);
        // A discount built as Quantidade::de(10001, 2) is refused, and the refusal names the
        // DescontoPadrao field.
        QCOMPARE(gravarPreferencias(id, p, contexto()).campo, QStringLiteral("DescontoPadrao"));
    }
};

// QTEST_MAIN supplies main for the test class. Because the Q_OBJECT class is declared in this
// .cpp, its moc output is included right after.
QTEST_MAIN(TestRegrasPessoa)
#include "tst_regraspessoa.moc"
