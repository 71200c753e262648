// Banks and current accounts: the unique name and clearing number, the
// length of an account number per bank, the agency, the dots removed, the
// opening balance to the cent, and the two windows.
#include "registers/RegistersFixture.h"
#include "support/ContextoTeste.h"
#include "support/SchemaFixture.h"

#include "common/checks/LabelColour.h"
#include "common/messages/StatusMessage.h"
#include "common/sql/NullValues.h"
#include "common/sql/Statements.h"
#include "common/ui/MaskedFields.h"
#include "common/ui/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedDialogs.h"
#include "receivables/RegistrarRecebiveis.h"
#include "receivables/accounts/RegrasConta.h"
#include "receivables/accounts/frmConta.h"
#include "receivables/banks/RegrasBanco.h"
#include "receivables/banks/frmBanco.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using namespace tarvelune;
using namespace tarvelune::bancos;
using namespace tarvelune::contas;
using namespace tarvelune::test;

// Makes Situacao usable inside QVariant and therefore in the Qt test machinery.
Q_DECLARE_METATYPE(tarvelune::Situacao)

namespace {

// Builds the operation context the rules run in, unit 7 by default. bancosRepetidos passes unit -2
// to show that bank codes are checked across units.
ContextoOperacao contexto(qint64 unidade = 7)
{
    return contextoDeTeste(nullptr, unidade);
}

// Builds a bank whose trade name repeats `nome` and whose clearing number is `codigo`. Every other
// field keeps Banco's defaults.
Banco banco(const QString& nome, const QString& codigo)
{
    Banco b;
    b.nome = nome;
    b.nomeFantasia = nome;
    b.codigo = codigo;
    return b;
}

// Builds a current account of bank `bancoId` with check digits 5 and 0, opened 1 January 2024. The
// default agency has four digits, which passes the agency check in numerosDeConta.
ContaCorrente conta(qint64 bancoId, const QString& numero, const QString& agencia = "1234")
{
    ContaCorrente c;
    c.bancoId = bancoId;
    c.numero = numero;
    c.digitoConta = "5";
    c.agencia = agencia;
    c.digitoAgencia = "0";
    c.dataInicial = QDate(2024, 1, 1);
    // The parse result is dereferenced without a check, so this text must always parse.
    // numerosDeConta compares the stored balance against the same parse.
    c.saldoInicial = *Dinheiro::ler("1.234,56");
    return c;
}

} // namespace

// Qt test cases for the bank and current-account rules and for their two windows. Each case opens
// its own schema database through TARVELUNE_OPEN_SCHEMA_DATABASE.
class TestBancos : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test function and registers the receivables windows, so that abrirJanela
    // can open frmBanco and frmConta by name.
    void init()
    {
        prepararSessaoCadastros();
        registrarRecebiveis(WindowRegistry::instance());
    }

    // Saves a new bank and checks what is written around it: a Pessoa_ClassePessoa row of class 7,
    // a PessoaBanco row in unit 7, a document of fourteen zeros, and unit 7's bank count rising
    // from 4 to 5. It then shows that an edit keeps a single class row and that deleting the bank
    // brings PessoaBanco back to 4.
    void bancoGravadoComClasseEUnidade()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        // A new database comes with four banks of the first unit.
        QCOMPARE(RegrasBanco::bancosDaUnidade(bancoAtual(), 7).size(), 4);
        const Resultado r = RegrasBanco::gravar(banco("Banco Inter S.A.", "077"), contexto());
        QVERIFY2(r.ok(), qPrintable(r.mensagem + r.detalhe));
        QCOMPARE(idPor("Pessoa_ClassePessoa", "ClassePessoaID", "PessoaID", r.id), 7);
        QCOMPARE(idPor("PessoaBanco", "UnidadeOperacionalID", "PessoaID", r.id), 7);
        QCOMPARE(gfNuloTexto(bancoAtual().scalar(SqlStatement("SELECT CpfCnpj FROM Pessoa WHERE PessoaID = ?", {r.id}))),
                 QStringLiteral("00000000000000"));
        QCOMPARE(RegrasBanco::bancosDaUnidade(bancoAtual(), 7).size(), 5);
        // Unit -2 has no banks, so bancosDaUnidade filters by unit.
        QCOMPARE(RegrasBanco::bancosDaUnidade(bancoAtual(), -2).size(), 0);
        // Edited: still one role row.
        Banco b = *RegrasBanco::carregar(bancoAtual(), r.id);
        b.nomeContato = "Gerente";
        // An update goes through the same gravar as an insert; the count below shows the class row
        // is not inserted a second time.
        QVERIFY(RegrasBanco::gravar(b, contexto()).ok());
        QCOMPARE(bancoAtual().scalar(SqlStatement("SELECT COUNT(*) FROM Pessoa_ClassePessoa WHERE PessoaID = ?", {r.id}))
                     .toInt(),
                 1);
        QVERIFY(RegrasBanco::excluir(r.id, contexto()).ok());
        QCOMPARE(contar("PessoaBanco"), 4);
    }

    // Each row names a bank to save after a bank with code 655 has been saved in unit 7. The row
    // also gives the field gravar must name in its refusal, or empty when the save must succeed.
    void bancosRepetidos_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<qint64>("unidade");
        QTest::addColumn<QString>("campo");
        // Code 655 is already taken in unit 7, and a bank saved from unit -2 is still refused on
        // Codigo, so the code check spans units.
        QTest::newRow("mesmo número em outra unidade") << "Outro Banco" << "655" << qint64(-2) << "Codigo";
        QTest::newRow("mesmo nome") << "Banco Itaú S.A." << "999" << qint64(7) << "Nome";
        // A code that contains a letter is refused on Codigo.
        QTest::newRow("número com letras") << "Banco Novo" << "34A" << qint64(7) << "Codigo";
        // A name of 31 characters is refused on Nome.
        QTest::newRow("nome de 31 letras") << QString(31, u'B') << "999" << qint64(7) << "Nome";
        // Code 077 is free in a new database, so this save succeeds and campo stays empty.
        QTest::newRow("outro banco") << "Banco Inter" << "077" << qint64(7) << "";
        // The banks every new database holds count as well.
        QTest::newRow("número de um banco da base nova") << "Banco Novo" << "237" << qint64(7) << "Codigo";
        QTest::newRow("nome de um banco da base nova") << "Banco do Brasil S/A" << "998" << qint64(7) << "Nome";
    }
    // Saves the reference bank, then the row's bank in the row's unit. The refusal's campo must
    // equal the expected field, and ok() must hold exactly when no field is expected.
    void bancosRepetidos()
    {
        QFETCH(QString, nome);
        QFETCH(QString, codigo);
        QFETCH(qint64, unidade);
        QFETCH(QString, campo);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(RegrasBanco::gravar(banco("Banco Itaú S.A.", "655"), contexto()).ok());
        const Resultado r = RegrasBanco::gravar(banco(nome, codigo), contexto(unidade));
        QCOMPARE(r.campo, campo);
        QCOMPARE(r.ok(), campo.isEmpty());
    }

    // Each row pairs a seeded bank code with an account number and an agency, and gives the exact
    // message gravar returns, or empty when the save succeeds.
    void numerosDeConta_data()
    {
        QTest::addColumn<QString>("codigoBanco");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("agencia");
        QTest::addColumn<QString>("mensagem");
        // Bank 341 takes exactly five digits, while bank 237 takes one to ten, as the two messages
        // state.
        QTest::newRow("341 com 4 dígitos") << "341" << "1234" << "1234"
                                           << "Conta deve conter no mínimo 5 e no máximo 5 dígitos.";
        // "12.345" has five digits once the dot is removed, so it is accepted and stored as 12345.
        QTest::newRow("341 com 5 dígitos") << "341" << "12.345" << "1234" << "";
        QTest::newRow("outro banco com 11") << "237" << "12345678901" << "1234"
                                            << "Conta deve conter no mínimo 1 e no máximo 10 dígitos.";
        // An agency of three digits is refused, while the next row shows that five digits pass.
        QTest::newRow("agência de 3") << "237" << "1" << "123" << "Agência deve conter 4 dígitos.";
        QTest::newRow("agência de 5") << "237" << "1" << "12345" << "";
        // A letter in the account number is refused as non-numeric, and the message names the
        // field in quotes.
        QTest::newRow("número com letra") << "237" << "12A" << "1234" << "\"Número\" deve ser numérico.";
    }
    // Finds the bank by its seeded code, saves the account and compares the message. On success it
    // reads the account back and checks that a second save of the same number is Duplicado and
    // that the bank, now holding an account, cannot be deleted.
    void numerosDeConta()
    {
        QFETCH(QString, codigoBanco);
        QFETCH(QString, numero);
        QFETCH(QString, agencia);
        QFETCH(QString, mensagem);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        // The banks of a new database.
        const qint64 b = idPor("Pessoa", "PessoaID", "Codigo", codigoBanco);
        QVERIFY(b > 0);
        const Resultado r = RegrasConta::gravar(conta(b, numero, agencia), contexto());
        QCOMPARE(r.mensagem, mensagem);
        if (mensagem.isEmpty()) {
            const ContaCorrente lida = *RegrasConta::carregar(bancoAtual(), r.id);
            // semPontos gives the stored form of the number: "12.345" becomes 12345, and "1" stays
            // 1.
            QCOMPARE(lida.numero, RegrasConta::semPontos(numero));
            QCOMPARE(lida.saldoInicial, *Dinheiro::ler("1.234,56"));
            QCOMPARE(lida.dataInicial, QDate(2024, 1, 1));
            // The same number again is refused; the bank with accounts is kept.
            QCOMPARE(RegrasConta::gravar(conta(b, numero, agencia), contexto()).situacao, Situacao::Duplicado);
            QCOMPARE(RegrasBanco::excluir(b, contexto()).situacao, Situacao::Recusado);
        }
    }

    // Drives both windows the way a user would. It types a bank and saves it on a queued Yes. In
    // frmConta it picks bank 341, gets a refusal for a four-digit number, then saves with five
    // digits. Finally it reloads the account, deletes it on another Yes and closes the window with
    // Escape.
    void janelas()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        // ScriptedDialogs supplies the answers queued with queueAnswer to the dialogs the windows
        // raise, so each answer is queued before the click that asks for it.
        ScriptedDialogs dialogs;
        auto* jb = qobject_cast<frmBanco*>(abrirJanela("frmBanco"));
        QVERIFY(jb);
        jb->cmbDescricao->setEditText("Banco d'Oeste");
        jb->txtFantasia->setText("Oeste");
        jb->txtCodigo->setText("077");
        jb->txtContato->setText("João");
        jb->txtObservacao->setPlainText("Agência centro");
        salvarImagemJanela(jb, "frmBanco");
        dialogs.queueAnswer(DialogAnswer::Yes);
        jb->btnGravar->click();
        const qint64 b = idPor("Pessoa", "PessoaID", "Nome", "Banco d'Oeste");
        // The check demands an identifier above 7, and the status text is printed if the save
        // failed.
        QVERIFY2(b > 7, qPrintable(currentStatusText()));
        // After the save the combo lists five banks: the four seeded ones and the one just saved.
        QCOMPARE(jb->cmbDescricao->count(), 5);
        fecharJanela(jb);

        auto* jc = qobject_cast<frmConta*>(abrirJanela("frmConta"));
        QVERIFY(jc);
        // The second window's bank list already includes the bank saved in the first window.
        QCOMPARE(jc->cmbBanco->count(), 5);
        jc->cmbDescricao->setEditText("1234");
        jc->txtDigitoConta->setText("1");
        jc->txtAgencia->setText("0001");
        jc->txtDigitoAgencia->setText("9");
        // Each combo item holds the bank's party identifier as its data, so findData locates bank
        // 341 by that identifier.
        jc->cmbBanco->setCurrentIndex(jc->cmbBanco->findData(idPor("Pessoa", "PessoaID", "Codigo", "341")));
        QCOMPARE(jc->cmbBanco->currentText(), QStringLiteral("341 - Banco Itaú S/A"));
        jc->txtDataSaldo->definirData(QDate(2024, 2, 1));
        // The balance is typed in Brazilian format and checked below as the stored number
        // 10500.75.
        jc->txtValorSaldo->setText("10.500,75");
        jc->btnGravar->click();
        // Bank 341 refuses the four-digit number 1234. The message appears in the status bar and
        // the description label turns to the invalid colour.
        QCOMPARE(currentStatusText().trimmed(), QStringLiteral("Conta deve conter no mínimo 5 e no máximo 5 dígitos."));
        QCOMPARE(corRotulo(jc->lblDescricao).rgb(), kCorRotuloInvalido);
        jc->cmbDescricao->setEditText("12.345");
        dialogs.queueAnswer(DialogAnswer::Yes);
        jc->btnGravar->click();
        // The saved account is found by its number without the dot.
        const qint64 c = idPor("ContaMovimento", "ContaMovimentoID", "Numero", "12345");
        QVERIFY2(c > 0, qPrintable(currentStatusText()));
        QCOMPARE(gfNuloNumero(bancoAtual().scalar(
                     SqlStatement("SELECT SaldoInicial FROM ContaMovimento WHERE ContaMovimentoID = ?", {c}))),
                 10500.75);
        // Reloading from the database refills the fields, so the balance and date texts are
        // rebuilt from the stored values.
        jc->carregarConta(c);
        QCOMPARE(jc->txtValorSaldo->text(), QStringLiteral("10.500,75"));
        QCOMPARE(jc->txtDataSaldo->texto(), QStringLiteral("01/02/2024"));
        salvarImagemJanela(jc, "frmConta");
        // Excluir asks, deletes the loaded account and empties the window;
        // Escape closes it.
        dialogs.queueAnswer(DialogAnswer::Yes);
        jc->btnExcluir->click();
        QCOMPARE(idPor("ContaMovimento", "ContaMovimentoID", "Numero", "12345"), 0);
        QVERIFY(jc->txtValorSaldo->text().isEmpty());
        QVERIFY(!jc->btnExcluir->isEnabled());
        QTest::keyClick(jc, Qt::Key_Escape);
        QVERIFY(!jc->isVisible());
        fecharJanela(jc);
    }
};

// Generates main, which runs every private slot of TestBancos and calls init before each one.
QTEST_MAIN(TestBancos)
#include "tst_bancos.moc"
