// The registration pattern on the brand window: saving with Enter, the
// duplicate check, the maximum length, choosing from the list, read-only
// groups, deletes of brands in use, and two workstations at once.
#include "RegistersFixture.h"
#include "support/ContextoTeste.h"
#include "support/SchemaFixture.h"

#include "common/checks/LabelColour.h"
#include "common/messages/StatusMessage.h"
#include "common/session/Session.h"
#include "common/sql/Statements.h"
#include "common/ui/FieldValues.h"
#include "common/ui/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedDialogs.h"
#include "registers/catalog/Catalogo.h"
#include "registers/pattern/RegrasCadastro.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>
#include <QApplication>
#include <QtTest>

using namespace tarvelune;
using namespace tarvelune::cadastros;
using namespace tarvelune::test;

namespace {

// Tests the brand registration window, a frmCadastro opened under the name "frmmarca", by typing
// into it, pressing keys and clicking buttons while ScriptedDialogs answers its questions and
// records every box it shows. Each test opens the schema database and seeds Marca rows through
// inserirMarca. It then opens the window, acts on it, and checks both the widgets and the table
// before closing the window. The session that init prepares, or that a test prepares again with
// other arguments, decides whether a refusal also pops up a box and whether the group may write.
// kDuplicado is the refusal text of the duplicate check; the status bar shows it with a trailing
// blank, so the tests compare it with u' ' appended.
const QString kDuplicado = QStringLiteral("Registro já existe no banco de dados central.");

// Writes straight into Marca, skipping the window's rules, under operational unit 7. That is the
// unit the window's own saves are checked to carry. Returns the id it was given, so the caller can
// keep it for later lookups.
qint64 inserirMarca(qint64 id, const QString& descricao)
{
    executar(QStringLiteral("INSERT INTO Marca (UnidadeOperacionalID, MarcaID, Descricao) VALUES (7, ?, ?)"),
             {id, descricao});
    return id;
}

// Reads a brand's stored description by id. An id with no row gives a null value, whose toString
// is an empty string.
QString descricaoDaMarca(qint64 id)
{
    return bancoAtual().scalar(SqlStatement("SELECT Descricao FROM Marca WHERE MarcaID = ?", {id})).toString();
}

} // namespace

// Each private slot is one test, and QtTest runs init before each of them.
class TestFrmMarca : public QObject {
    Q_OBJECT

private slots:
    // Resets the session before every test, so a level or group set by one test does not carry
    // into the next.
    void init() { prepararSessaoCadastros(); }

    // Runs the save twice: once with the confirmation answered Yes and once with it answered No.
    void enterSavesANewBrandAfterTheConfirmation_data()
    {
        QTest::addColumn<bool>("confirma");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void enterSavesANewBrandAfterTheConfirmation()
    {
        QFETCH(bool, confirma);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        // Stands in for real message boxes: queued answers are handed out in order, and each box
        // shown is recorded with its text and title.
        ScriptedDialogs dialogs;
        auto* janela = abrirJanelaComo<frmCadastro>("frmmarca");
        QVERIFY(janela);
        QCOMPARE(janela->windowTitle(), QStringLiteral("Marcas"));

        digitar(janela->cmbDescricao, QStringLiteral("  Tramontina  "));
        // The answer is queued before the key press because the confirmation is asked inside the
        // Return handling itself.
        dialogs.queueAnswer(confirma ? DialogAnswer::Yes : DialogAnswer::No);
        QTest::keyClick(janela->cmbDescricao->lineEdit(), Qt::Key_Return);

        // Exactly one box appears, the confirmation; a successful save shows no further box.
        QCOMPARE(dialogs.texts(), QStringList{"Confirma a gravação ?"});
        QCOMPARE(dialogs.shown().constFirst().title, QStringLiteral("MARIA"));
        // On No nothing is written, and the typed text stays untouched, outer blanks included, for
        // the user to go on editing.
        if (!confirma) {
            QCOMPARE(contar("Marca"), 0);
            QCOMPARE(janela->cmbDescricao->currentText(), QStringLiteral("  Tramontina  "));
            fecharJanela(janela);
            return;
        }
        // Finding the row by the text without blanks shows that the input was trimmed before it
        // was stored.
        const qint64 id = idPor("Marca", "MarcaID", "Descricao", "Tramontina");
        QVERIFY(id > 0);
        QCOMPARE(db.db().scalar(SqlStatement("SELECT UnidadeOperacionalID FROM Marca WHERE MarcaID = ?", {id})).toInt(), 7);
        // The window starts anew, and the list then holds the brand.
        QCOMPARE(janela->cmbDescricao->currentText(), QString());
        // A current record of 0 means nothing is loaded, so the save was an insert and Excluir has
        // nothing to delete.
        QCOMPARE(janela->registroAtual(), qint64(0));
        QVERIFY(!janela->btnExcluir->isEnabled());
        // Opening the popup fills the list from the database, which is how the new row appears
        // with its id as the item data.
        janela->cmbDescricao->showPopup();
        QCOMPARE(janela->cmbDescricao->itemText(0), QStringLiteral("Tramontina"));
        QCOMPARE(janela->cmbDescricao->itemData(0).toLongLong(), id);
        janela->cmbDescricao->hidePopup();
        fecharJanela(janela);
    }

    // Each row sets the typed text and the session level. At level 1 the duplicate refusal is also
    // shown in a box; at level 2 it appears only in the status bar.
    void anExistingDescriptionTypedAgainIsADuplicate_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<int>("nivel");
        QTest::newRow("same text, expert") << "Tramontina" << 2;
        QTest::newRow("other case, beginner") << "TRAMONTINA" << 1;
        // The stored text is "ótica", so this row matches only if the check folds both case and
        // accents.
        QTest::newRow("accents folded") << "ÓTICA" << 2;
    }
    void anExistingDescriptionTypedAgainIsADuplicate()
    {
        QFETCH(QString, digitado);
        QFETCH(int, nivel);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        // Replaces the session that init prepared with one at this row's level.
        prepararSessaoCadastros(nivel);
        inserirMarca(1, "Tramontina");
        inserirMarca(2, "ótica");
        ScriptedDialogs dialogs;
        auto* janela = abrirJanelaComo<frmCadastro>("frmmarca");
        QVERIFY(janela);

        // The list was filled earlier: typing the text is still not choosing it.
        janela->cmbDescricao->showPopup();
        janela->cmbDescricao->hidePopup();
        // Typing replaces the text without choosing an item, so no record is loaded and the save
        // is an insert that must be refused.
        digitar(janela->cmbDescricao, digitado);
        janela->btnGravar->click();

        QCOMPARE(currentStatusText(), kDuplicado + u' ');
        // The label of the offending field turns to the invalid colour to point the user at it.
        QCOMPARE(corRotulo(janela->lblDescricao).rgb(), kCorRotuloInvalido);
        // The duplicate check runs before the confirmation, so the user is never asked about a
        // save that cannot happen.
        QVERIFY(!dialogs.texts().contains("Confirma a gravação ?"));
        QCOMPARE(dialogs.texts(), nivel == 1 ? QStringList{kDuplicado} : QStringList{});
        QCOMPARE(contar("Marca"), 2);
        QCOMPARE(janela->cmbDescricao->currentText(), digitado);
        fecharJanela(janela);
    }

    // Only another brand's description is refused. The brand being edited may keep its own
    // description, even in another case, because the check leaves out the loaded record.
    void aBrandChosenFromTheListIsEditedAndMayKeepItsDescription_data()
    {
        QTest::addColumn<QString>("novo");
        QTest::addColumn<bool>("aceito");
        QTest::newRow("own description") << "Tramontina" << true;
        QTest::newRow("own description, other case") << "tramontina" << true;
        QTest::newRow("renamed") << "Tramontina Pro" << true;
        QTest::newRow("another brand's") << "Fischer" << false;
    }
    void aBrandChosenFromTheListIsEditedAndMayKeepItsDescription()
    {
        QFETCH(QString, novo);
        QFETCH(bool, aceito);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        inserirMarca(1, "Tramontina");
        inserirMarca(2, "Fischer");
        ScriptedDialogs dialogs;
        auto* janela = abrirJanelaComo<frmCadastro>("frmmarca");
        QVERIFY(janela);

        // Choosing from the list loads the record: id 1 becomes current and Excluir turns on.
        QVERIFY(escolherNaLista(janela->cmbDescricao, "Tramontina"));
        QCOMPARE(janela->registroAtual(), qint64(1));
        QVERIFY(janela->btnExcluir->isEnabled());
        QCOMPARE(janela->cmbDescricao->currentText(), QStringLiteral("Tramontina"));

        digitar(janela->cmbDescricao, novo);
        dialogs.queueAnswer(DialogAnswer::Yes);
        janela->btnGravar->click();

        // The count stays 2 in every row, because editing a loaded record updates it and never
        // inserts.
        QCOMPARE(contar("Marca"), 2);
        if (aceito) {
            QCOMPARE(dialogs.texts(), QStringList{"Confirma a gravação ?"});
            QCOMPARE(descricaoDaMarca(1), novo);
            // An accepted save resets the window to no record.
            QCOMPARE(janela->registroAtual(), qint64(0));
        } else {
            QCOMPARE(currentStatusText(), kDuplicado + u' ');
            QCOMPARE(descricaoDaMarca(1), QStringLiteral("Tramontina"));
            // A refused save keeps the record loaded, so the user can correct the text and try
            // again.
            QCOMPARE(janela->registroAtual(), qint64(1));
        }
        fecharJanela(janela);
    }

    // The limit is counted after trimming. Thirty letters between blanks are accepted and 31 are
    // refused. Blanks alone trim to empty and fail as a missing field, not as a long one.
    void theDescriptionHoldsAtMostThirtyCharacters_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<bool>("aceito");
        QTest::newRow("30") << QString(30, u'x') << true;
        QTest::newRow("31") << QString(31, u'x') << false;
        QTest::newRow("30 between blanks") << QStringLiteral("  %1  ").arg(QString(30, u'y')) << true;
        QTest::newRow("blanks only") << QStringLiteral("   ") << false;
    }
    void theDescriptionHoldsAtMostThirtyCharacters()
    {
        QFETCH(QString, digitado);
        QFETCH(bool, aceito);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        ScriptedDialogs dialogs;
        auto* janela = abrirJanelaComo<frmCadastro>("frmmarca");
        QVERIFY(janela);
        digitar(janela->cmbDescricao, digitado);
        dialogs.queueAnswer(DialogAnswer::Yes);
        janela->btnGravar->click();
        QCOMPARE(contar("Marca"), aceito ? 1 : 0);
        if (!aceito) {
            QCOMPARE(corRotulo(janela->lblDescricao).rgb(), kCorRotuloInvalido);
            // The expected message depends on the trimmed input: empty gives the required-field
            // message, and anything else here gives the length message.
            QCOMPARE(currentStatusText(), digitado.trimmed().isEmpty()
                                              ? QStringLiteral("O campo \"Descrição\" precisa ser informado. ")
                                              : QStringLiteral("O campo Descrição deve conter até 30 caracteres. "));
        }
        fecharJanela(janela);
    }

    // Arrow keys only move through the entries; F5 is what loads the highlighted one into the
    // window.
    void arrowKeysInTheOpenListDoNotLoadButF5Does()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        inserirMarca(1, "Arno");
        inserirMarca(2, "Britânia");
        inserirMarca(3, "Cadence");
        ScriptedDialogs dialogs;
        auto* janela = abrirJanelaComo<frmCadastro>("frmmarca");
        QVERIFY(janela);
        ListaPesquisa* lista = janela->cmbDescricao;

        lista->showPopup();
        QCOMPARE(lista->count(), 3);
        QAbstractItemView* view = lista->view();
        // Starts the highlight on the first row, so two Down presses land on the third row, whose
        // id is 3.
        view->setCurrentIndex(view->model()->index(0, 0));
        QTest::keyClick(view, Qt::Key_Down);
        QTest::keyClick(view, Qt::Key_Down);
        QCOMPARE(janela->registroAtual(), qint64(0));
        QVERIFY(!janela->btnExcluir->isEnabled());
        // ultimaTecla keeps the last key the list received, which lets the window tell a browsing
        // key from a choosing one.
        QCOMPARE(lista->ultimaTecla(), int(Qt::Key_Down));

        // F5 loads the highlighted third row: the record becomes 3, its text shows and Excluir
        // turns on.
        QTest::keyClick(view, Qt::Key_F5);
        QCOMPARE(janela->registroAtual(), qint64(3));
        QCOMPARE(lista->currentText(), QStringLiteral("Cadence"));
        QVERIFY(janela->btnExcluir->isEnabled());

        // With the list closed the arrows move through the entries without loading either.
        QTest::keyClick(lista->lineEdit(), Qt::Key_Up);
        QCOMPARE(janela->registroAtual(), qint64(3));
        // Up moves from the third entry to the second, changing the text while record 3 stays
        // loaded.
        QCOMPARE(lista->currentText(), QStringLiteral("Britânia"));
        QTest::keyClick(lista->lineEdit(), Qt::Key_F5);
        // F5 in the closed list loads what the arrows reached, which is id 2.
        QCOMPARE(janela->registroAtual(), qint64(2));
        fecharJanela(janela);
    }

    // A group that may only read the window finds Gravar and Excluir disabled:
    // nothing asks a question whose answer cannot be carried out. Writes
    // granted later come into force the next time the window is activated.
    void aReadOnlyGroupCannotPressTheWritingButtons()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        // The session is prepared with other arguments. permitirJanela then gives group 2 the
        // window with writes off, and the test expects that permission to apply to this session.
        prepararSessaoCadastros(2, 2);
        QVERIFY(permitirJanela(2, "frmmarca", false));
        inserirMarca(1, "Tramontina");
        ScriptedDialogs dialogs;
        auto* janela = abrirJanelaComo<frmCadastro>("frmmarca");
        QVERIFY(janela);
        QVERIFY(janela->somenteLeitura());
        QVERIFY(!janela->btnGravar->isEnabled());
        QVERIFY(!janela->btnExcluir->isEnabled());
        QVERIFY(janela->btnLimpar->isEnabled());
        QVERIFY(janela->btnSair->isEnabled());
        // Saves a picture of the window as it looks in read-only mode.
        salvarImagemJanela(janela, QStringLiteral("frmmarca-somente-leitura"));

        // Return, a click on Gravar and Alt+G are all tried; the empty dialog list checked below
        // shows that none of them asked anything.
        digitar(janela->cmbDescricao, "Nova");
        QTest::keyClick(janela->cmbDescricao->lineEdit(), Qt::Key_Return);
        janela->btnGravar->click();
        QTest::keyClick(janela, Qt::Key_G, Qt::AltModifier);

        // Loaded, the record can be read; still nothing asks.
        janela->btnLimpar->click();
        QVERIFY(escolherNaLista(janela->cmbDescricao, "Tramontina"));
        QCOMPARE(janela->registroAtual(), qint64(1));
        // Even with a record loaded, Excluir stays disabled, so the click on the next line does
        // nothing.
        QVERIFY(!janela->btnExcluir->isEnabled());
        janela->btnExcluir->click();
        QCOMPARE(dialogs.texts(), QStringList());
        QCOMPARE(contar("Marca"), 1);
        QCOMPARE(descricaoDaMarca(1), QStringLiteral("Tramontina"));

        // The administrator grants writes: the buttons come back as the record
        // in the window wants them (Excluir, a record being loaded).
        QVERIFY(executar("UPDATE Tela_GrupoUsuario SET GravacaoExclusao = 1"));
        // Calls the registry's activation hook directly, which makes the window read its
        // permissions again.
        WindowRegistry::instance().windowActivated(janela);
        QVERIFY(!janela->somenteLeitura());
        QVERIFY(janela->btnGravar->isEnabled());
        // Excluir comes back because record 1 is still loaded.
        QVERIFY(janela->btnExcluir->isEnabled());
        janela->btnLimpar->click();
        // Clearing unloads the record, and with nothing loaded Excluir turns off again.
        QVERIFY(!janela->btnExcluir->isEnabled());
        fecharJanela(janela);
    }

    void aGroupWithoutTheWindowCannotOpenIt()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        prepararSessaoCadastros(2, 2);
        ScriptedDialogs dialogs;
        // Refused before anything of it shows.
        QVERIFY(!WindowRegistry::instance().open("frmmarca"));
        QCOMPARE(dialogs.texts(), QStringList{"Acesso não permitido à tela Marcas."});
        // Checks that no visible top-level widget carries the window's object name.
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY(w->objectName() != QLatin1String("frmmarca") || !w->isVisible());
    }

    void aBrandInUseIsNotDeleted()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        inserirMarca(1, "Tramontina");
        inserirMarca(2, "Sem uso");
        // A product that points at brand 1 makes that brand in use; brand 2 has no such reference.
        QVERIFY(executar("INSERT INTO Produto (ProdutoID, Descricao, MarcaID, UnidadeOperacionalID, CentroCustoID) "
                         "VALUES (10, 'Panela', 1, 7, 1)"));
        ScriptedDialogs dialogs;
        auto* janela = abrirJanelaComo<frmCadastro>("frmmarca");
        QVERIFY(janela);

        QVERIFY(escolherNaLista(janela->cmbDescricao, "Tramontina"));
        janela->btnExcluir->click();
        const QString recusa =
            QStringLiteral("Exclusão não permitida: este registro está sendo utilizado em Itens de Estoque.");
        // The refusal is shown in a box and in the status bar without a confirmation first,
        // because the in-use check runs before the question.
        QCOMPARE(dialogs.texts(), QStringList{recusa});
        QCOMPARE(currentStatusText(), recusa + u' ');
        QCOMPARE(janela->registroAtual(), qint64(1));
        QCOMPARE(contar("Marca"), 2);

        // Forgets the boxes recorded so far, so the next comparison sees only the second delete.
        dialogs.clear();
        janela->btnLimpar->click();
        QVERIFY(escolherNaLista(janela->cmbDescricao, "Sem uso"));
        dialogs.queueAnswer(DialogAnswer::Yes);
        janela->btnExcluir->click();
        // A free brand is deleted after the confirmation, and the window is then reset.
        QCOMPARE(dialogs.texts(), QStringList{"Confirma a exclusão ?"});
        QCOMPARE(contar("Marca"), 1);
        QCOMPARE(janela->cmbDescricao->currentText(), QString());
        QVERIFY(!janela->btnExcluir->isEnabled());
        fecharJanela(janela);
    }

    void aDescriptionWithAnApostropheIsSavedAndFoundAgain()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        ScriptedDialogs dialogs;
        auto* janela = abrirJanelaComo<frmCadastro>("frmmarca");
        QVERIFY(janela);
        // The apostrophe has to reach the database intact, both when it is stored and when it is
        // searched.
        digitar(janela->cmbDescricao, "D'Ávila");
        dialogs.queueAnswer(DialogAnswer::Yes);
        janela->btnGravar->click();
        QCOMPARE(dialogs.texts(), QStringList{"Confirma a gravação ?"});
        const qint64 id = idPor("Marca", "MarcaID", "Descricao", "D'Ávila");
        QVERIFY(id > 0);

        // Found by its typed beginning, apostrophe included, and refused when typed again.
        digitar(janela->cmbDescricao, "d'á");
        // The popup lists the entries that start with the typed text regardless of case and
        // accents, so "d'á" matches the single row.
        janela->cmbDescricao->showPopup();
        QCOMPARE(janela->cmbDescricao->count(), 1);
        janela->cmbDescricao->hidePopup();
        QVERIFY(escolherNaLista(janela->cmbDescricao, "D'Ávila"));
        QCOMPARE(janela->registroAtual(), id);
        QCOMPARE(janela->cmbDescricao->currentText(), QStringLiteral("D'Ávila"));

        janela->btnLimpar->click();
        digitar(janela->cmbDescricao, "D'ÁVILA");
        // The same text in capitals is refused as a duplicate, so the comparison also works when
        // the text holds an apostrophe.
        janela->btnGravar->click();
        QCOMPARE(currentStatusText(), kDuplicado + u' ');
        QCOMPARE(contar("Marca"), 1);
        fecharJanela(janela);
    }

    void twoWorkstationsInsertingAtOnceBothSucceed()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        ScriptedDialogs dialogs;
        auto* janela = abrirJanelaComo<frmCadastro>("frmmarca");
        QVERIFY(janela);
        // Each workstation inserts 25 rows, so 50 are expected in the end.
        constexpr int porEstacao = 25;

        // The other workstation saves through the same rules on its own connection.
        const ConnectionParameters parametros = db.parameters();
        QString falhaOutra;
        QList<qint64> idsOutra;
        // The lambda captures by reference. falhaOutra and idsOutra are read only after wait
        // returns, when the thread has finished writing them.
        std::unique_ptr<QThread> outra(QThread::create([&] {
            Database conexao;
            if (!conexao.open(parametros)) {
                falhaOutra = conexao.openError();
                return;
            }
            // Points the thread's current database at its own connection, so the rules and their
            // context work there and not on the main connection.
            Database::setCurrent(&conexao);
            const RegrasCadastro regras(*descricaoCadastro("frmmarca"));
            for (int i = 0; i < porEstacao; ++i) {
                // An id of 0 makes the save an insert.
                const Resultado r = regras.gravar(0, {{"Descricao", QStringLiteral("Outra %1").arg(i)}}, contextoDeTeste(&conexao));
                if (!r.ok()) {
                    // Stops at the first failure and keeps its situation code and message for the
                    // report.
                    falhaOutra = QStringLiteral("resultado %1: %2").arg(int(r.situacao)).arg(r.mensagem);
                    break;
                }
                idsOutra.append(r.id);
            }
            // Clears the current database before conexao is destroyed at the end of the lambda.
            Database::setCurrent(nullptr);
        }));
        outra->start();
        // Meanwhile the main thread saves through the window, confirming each save.
        for (int i = 0; i < porEstacao; ++i) {
            digitar(janela->cmbDescricao, QStringLiteral("Minha %1").arg(i));
            dialogs.queueAnswer(DialogAnswer::Yes);
            janela->btnGravar->click();
        }
        // Gives the other workstation up to 120000 ms to finish.
        QVERIFY(outra->wait(120000));
        QVERIFY2(falhaOutra.isEmpty(), qPrintable(falhaOutra));
        // Every box shown must be the confirmation; any error box from a clash would fail here.
        for (const QString& texto : dialogs.texts())
            QCOMPARE(texto, QStringLiteral("Confirma a gravação ?"));

        QCOMPARE(contar("Marca"), 2 * porEstacao);
        // Fifty distinct ids show that the two workstations never received the same id.
        QCOMPARE(db.db().scalar("SELECT COUNT(DISTINCT MarcaID) FROM Marca").toInt(), 2 * porEstacao);
        QCOMPARE(db.db().scalar("SELECT COUNT(*) FROM Marca WHERE Descricao LIKE 'Minha%'").toInt(), porEstacao);
        fecharJanela(janela);
    }
};

// Creates the application object and runs the slots. The moc include is needed because the
// Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestFrmMarca)
#include "tst_frmmarca.moc"
