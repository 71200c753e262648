// The layout windows as the user drives them: the grid and one row's edit,
// the drawn form (drag, arrow keys, undo, saving the moves), the test page,
// the shift, paper and details windows, and the exchange file.
#include "NotasFixture.h"
#include "registers/RegistersFixture.h"
#include "support/SchemaFixture.h"

#include "common/checks/LabelColour.h"
#include "common/messages/StatusMessage.h"
#include "common/session/Session.h"
#include "common/sql/Statements.h"
#include "common/ui/WindowRegistry.h"
#include "notes/RegistrarNotas.h"
#include "notes/layout/LayoutNota.h"
#include "notes/layout/PaginaTeste.h"
#include "notes/layout/PapelNota.h"
#include "notes/windows/frmANF.h"
#include "notes/windows/frmCNF.h"
#include "notes/windows/frmDNF.h"
#include "notes/windows/frmPNF.h"
#include "platform/db/Database.h"
#include "platform/printing/QtPrinter.h"
#include "platform/printing/RecordingPrinter.h"
#include "platform/printing/report/RecordingReportViewer.h"
#include "platform/ui/ScriptedDialogs.h"

#include "common/grid/GradeLinhas.h"
#include "common/grid/ModeloGrade.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <array>
#include <cmath>

using namespace tarvelune;
using namespace tarvelune::notas;
using namespace tarvelune::test;

namespace {

// Text of one grid cell in the row that shows the given field. When linhaDaGrade finds no row (a
// negative index), it returns an empty string.
QString celula(frmCNF* janela, int campo, int coluna)
{
    const int linha = janela->linhaDaGrade(campo);
    return linha < 0 ? QString() : janela->grdAcesso->modelo()->texto(linha, coluna);
}

// Whether the grid shows a cell of the field's row in italics (a move not saved yet).
bool emItalico(frmCNF* janela, int campo, int coluna)
{
    const QModelIndex indice = janela->grdAcesso->model()->index(janela->linhaDaGrade(campo), coluna);
    return indice.data(Qt::FontRole).value<QFont>().italic();
}

// Selects the field's row, then runs pending events so the window finishes reacting to the
// selection before the test checks anything.
void escolherLinha(frmCNF* janela, int campo)
{
    janela->grdAcesso->selectRow(janela->linhaDaGrade(campo));
    QCoreApplication::processEvents();
}

// Runs `acao` on the modal window of type T once it is open.
template <class T>
void naJanelaModal(const std::function<void(T*)>& acao)
{
    // Deferred with a zero timer so the action runs once the modal window's own loop spins. The
    // caller arms it before clicking the button that opens the window.
    QTimer::singleShot(0, [acao] {
        T* janela = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!janela) {
            // If the window is not the active modal widget, the last visible top-level window of
            // type T is taken instead.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* t = qobject_cast<T*>(w); t && t->isVisible())
                    janela = t;
        }
        QVERIFY(janela);
        acao(janela);
        // The window is closed if the action left it open, so the click that opened it can return.
        if (janela->isVisible())
            janela->close();
    });
}

// Twips for a drag of `pixels` on the form at true scale, in whole steps.
int twipsDoArraste(const QWidget* formulario, int pixels)
{
    // Pixels become twips at 1440 per inch of logical DPI (40 px at 96 dpi gives 600 twips), then
    // are rounded to whole kPasso steps.
    const double twips = pixels * 1440.0 / formulario->logicalDpiX();
    return int(std::round(twips / FormularioNota::kPasso)) * FormularioNota::kPasso;
}

void arrastar(FormularioNota* formulario, int campo, const QPoint& deslocamento)
{
    // Mouse events go to the viewport, where the view receives them.
    QWidget* tela = formulario->viewport();
    const QPoint inicio = formulario->centroNaTela(campo);
    // Pressing at the box's centre makes the drag take that box.
    QTest::mousePress(tela, Qt::LeftButton, {}, inicio);
    // In small steps, as a hand does.
    for (int i = 1; i <= 4; ++i)
        QTest::mouseMove(tela, inicio + deslocamento * i / 4);
    // The release lands at the full offset, and pending events are run so the grid shows the move
    // before the checks.
    QTest::mouseRelease(tela, Qt::LeftButton, {}, inicio + deslocamento);
    QCoreApplication::processEvents();
}

} // namespace

class TestFrmCNF : public QObject {
    Q_OBJECT

private slots:
    // Before every slot: a fresh session with company type "12", and the note windows registered
    // so abrirJanelaComo can open "frmCNF" by name.
    void init()
    {
        prepararSessaoCadastros();
        sessao().tipoEmpresa = QStringLiteral("12");
        registrarJanelasNotas(WindowRegistry::instance());
    }

    void gradeEEdicaoDeUmaLinha()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        ScriptedDialogs dialogs;
        RecordingPrinter impressora;
        auto* janela = abrirJanelaComo<frmCNF>("frmCNF");
        QVERIFY(janela);
        QCOMPARE(janela->windowTitle(), QStringLiteral("Layout de Nota Fiscal"));
        // Only the products note is offered here.
        QCOMPARE(janela->cmbTipoNF->count(), 1);
        QCOMPARE(janela->cmbTipoNF->currentText(), QStringLiteral("Produtos"));
        // The grid has one row per stored layout line of unit 7's products note.
        QCOMPARE(janela->grdAcesso->modelo()->rowCount(), int(lerLayout(bancoAtual(), 7, kNotaProdutos).linhas.size()));
        QCOMPARE(janela->grdAcesso->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nome do Campo"));
        QCOMPARE(janela->grdAcesso->model()->headerData(6, Qt::Horizontal).toString(), QStringLiteral("Omitir"));
        // Column 0 stays hidden. Column 1 is the field name and column 6 is Omitir.
        QVERIFY(janela->grdAcesso->isColumnHidden(0));
        // Gravar stays off until a row is chosen.
        QVERIFY(!janela->btnGravar->isEnabled());

        // Choosing field 7's row fills the edits from its stored position.
        escolherLinha(janela, 7);
        QCOMPARE(janela->panCampo->text(), QStringLiteral("Nome do Cliente"));
        QCOMPARE(janela->txtLinha->text(), QString::number(posicaoNoBanco(7, 1, 7).linha));
        QCOMPARE(janela->txtColuna->text(), QString::number(posicaoNoBanco(7, 1, 7).coluna));
        QVERIFY(janela->btnGravar->isEnabled());
        // The row's box is chosen on the form as well.
        QCOMPARE(janela->gfxFormulario->campoSelecionado(), 7);

        janela->chkOmitir->setChecked(true);
        janela->chkNegrito->setChecked(true);
        janela->txtTamanho->setText("11");
        janela->txtLinha->setText("4.000");
        dialogs.queueAnswer(DialogAnswer::Yes);
        janela->btnGravar->click();
        QCOMPARE(dialogs.texts(), QStringList{"Confirma a gravação ?"});
        const LinhaLayout gravada = *lerLinhaLayout(bancoAtual(), 7, kNotaProdutos, 7);
        // Checking Omitir stores the line as not printed.
        QVERIFY(!gravada.imprimir);
        QVERIFY(gravada.negrito);
        QCOMPARE(gravada.tamanhoFonte, 11);
        QCOMPARE(gravada.linha, 4000);
        // The grid row now shows the saved values: column 6 (Omitir) and column 2 both read "Sim",
        // and column 4 holds the line.
        QCOMPARE(celula(janela, 7, 6), QStringLiteral("Sim"));
        QCOMPARE(celula(janela, 7, 2), QStringLiteral("Sim"));
        QCOMPARE(celula(janela, 7, 4), QStringLiteral("4000"));
        // After a save the edit is cleared and Gravar is off again until another row is chosen.
        QVERIFY(!janela->btnGravar->isEnabled());
        QVERIFY(janela->panCampo->text().isEmpty());
        // An omitted field has no box on the form.
        QVERIFY(!janela->gfxFormulario->temCaixa(7));
        fecharJanela(janela);
    }

    // Each row names an edit, the bad text typed into it and the message expected. An empty
    // message means only that exactly one message appears, not its text.
    void camposRecusados_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("fonte zero") << "txtTamanho" << "0" << "Tamanho da Fonte deve ser maior do que zero.";
        QTest::newRow("fonte negativa") << "txtTamanho" << "-2" << "Tamanho da Fonte deve ser maior do que zero.";
        QTest::newRow("linha com letras") << "txtLinha" << "12a" << "";
        QTest::newRow("coluna vazia") << "txtColuna" << "" << "";
        QTest::newRow("ordem fracionária") << "txtOrdem" << "1,5" << "O campo \"Ordens dos Campos\" deve ser um número inteiro.";
    }
    void camposRecusados()
    {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, mensagem);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        prepararSessaoCadastros(1); // a beginner sees the message in a box
        sessao().tipoEmpresa = QStringLiteral("12");
        ScriptedDialogs dialogs;
        RecordingPrinter impressora;
        auto* janela = abrirJanelaComo<frmCNF>("frmCNF");
        QVERIFY(janela);
        // Snapshot of the whole layout, compared again at the end to prove nothing was written.
        const QStringList antes = retratoLayout(7);
        escolherLinha(janela, 3);
        auto* edit = janela->findChild<QLineEdit*>(campo);
        edit->setText(texto);
        janela->btnGravar->click();
        // Refused before any confirmation: exactly one dialog shows, and it is not the question.
        QVERIFY(!dialogs.texts().contains("Confirma a gravação ?"));
        QCOMPARE(dialogs.texts().size(), 1);
        if (!mensagem.isEmpty())
            QCOMPARE(dialogs.texts().first(), mensagem);
        // The edit's label, found by swapping the "txt" prefix for "lbl" (txtTamanho gives
        // lblTamanho), turns the invalid colour.
        QCOMPARE(corRotulo(qobject_cast<QLabel*>(edit->parentWidget()->findChild<QLabel*>(
                               QStringLiteral("lbl") + campo.mid(3))))
                     .rgb(),
                 kCorRotuloInvalido);
        QCOMPARE(retratoLayout(7), antes);
        fecharJanela(janela);
    }

    void arrastarUmaCaixa_data()
    {
        QTest::addColumn<QPoint>("deslocamento");
        QTest::newRow("para a direita e para baixo") << QPoint(40, 20);
        QTest::newRow("para a esquerda e para cima") << QPoint(-13, -27);
    }
    void arrastarUmaCaixa()
    {
        QFETCH(QPoint, deslocamento);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        ScriptedDialogs dialogs;
        RecordingPrinter impressora;
        QVERIFY(executar("UPDATE CoordenadaNota SET Linha = 5000, Coluna = 4000 WHERE UnidadeOperacionalID = 7 "
                         "AND TipoNotaID = 1 AND CampoNotaID = 20"));
        auto* janela = abrirJanelaComo<frmCNF>("frmCNF");
        QVERIFY(janela);
        FormularioNota* formulario = janela->gfxFormulario;
        formulario->selecionarCampo(20);
        QCoreApplication::processEvents();
        const int dx = twipsDoArraste(formulario, deslocamento.x());
        const int dy = twipsDoArraste(formulario, deslocamento.y());
        // Both offsets must be nonzero after rounding to steps, or the drag could pass without
        // moving the box.
        QVERIFY(dx != 0 && dy != 0);

        arrastar(formulario, 20, deslocamento);
        // posicao returns the column as x and the line as y.
        QCOMPARE(formulario->posicao(20), QPoint(4000 + dx, 5000 + dy));
        // Grid column 4 holds the line and column 5 holds the column.
        QCOMPARE(celula(janela, 20, 4), QString::number(5000 + dy));
        QCOMPARE(celula(janela, 20, 5), QString::number(4000 + dx));
        // A move not yet saved shows in italics in the name, line and column cells, but not in
        // column 3.
        for (int coluna : {1, 4, 5})
            QVERIFY(emItalico(janela, 20, coluna));
        QVERIFY(!emItalico(janela, 20, 3));
        // Choosing the box chose its row.
        QCOMPARE(janela->campoEmEdicao(), 20);
        QCOMPARE(janela->txtColuna->text(), QString::number(4000 + dx));
        // Nothing is written before "Gravar posições".
        QCOMPARE(posicaoNoBanco(7, 1, 20).linha, 5000);
        // The pending move enables "Gravar posições".
        QVERIFY(janela->btnGravarPosicoes->isEnabled());

        // Undone: back where it was, nothing pending.
        janela->btnDesfazer->click();
        QCOMPARE(formulario->posicao(20), QPoint(4000, 5000));
        QCOMPARE(celula(janela, 20, 4), QStringLiteral("5000"));
        QVERIFY(!emItalico(janela, 20, 1));
        QVERIFY(janela->posicoesPendentes().isEmpty());
        QVERIFY(!janela->btnGravarPosicoes->isEnabled());

        // Dragged again and saved after confirmation, the new position reaches the database.
        arrastar(formulario, 20, deslocamento);
        dialogs.queueAnswer(DialogAnswer::Yes);
        janela->btnGravarPosicoes->click();
        QCOMPARE(dialogs.texts(), QStringList{"Confirma a gravação ?"});
        QCOMPARE(posicaoNoBanco(7, 1, 20).linha, 5000 + dy);
        QCOMPARE(posicaoNoBanco(7, 1, 20).coluna, 4000 + dx);
        QVERIFY(janela->posicoesPendentes().isEmpty());
        // After saving there is nothing left to undo.
        QVERIFY(!janela->btnDesfazer->isEnabled());
        fecharJanela(janela);
    }

    void setasMovemUmPassoEDesfazem()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        ScriptedDialogs dialogs;
        RecordingPrinter impressora;
        auto* janela = abrirJanelaComo<frmCNF>("frmCNF");
        QVERIFY(janela);
        const Posicao inicio = posicaoNoBanco(7, 1, 3);
        escolherLinha(janela, 3);
        janela->gfxFormulario->setFocus();
        // Two Right presses and one Up press move the box by one kPasso each. Up lowers the line.
        QTest::keyClick(janela->gfxFormulario, Qt::Key_Right);
        QTest::keyClick(janela->gfxFormulario, Qt::Key_Right);
        QTest::keyClick(janela->gfxFormulario, Qt::Key_Up);
        const int passo = FormularioNota::kPasso;
        // Pending moves are kept per field as a point of column and line.
        QCOMPARE(janela->posicoesPendentes().value(3), QPoint(inicio.coluna + 2 * passo, inicio.linha - passo));
        QCOMPARE(celula(janela, 3, 5), QString::number(inicio.coluna + 2 * passo));
        // Undo takes back one key at a time, the last first: Up first, then each Right.
        janela->btnDesfazer->click();
        QCOMPARE(janela->posicoesPendentes().value(3), QPoint(inicio.coluna + 2 * passo, inicio.linha));
        janela->btnDesfazer->click();
        janela->btnDesfazer->click();
        QVERIFY(janela->posicoesPendentes().isEmpty());
        QCOMPARE(celula(janela, 3, 5), QString::number(inicio.coluna));

        // A move not saved is offered for saving when the window closes; No drops it.
        QTest::keyClick(janela->gfxFormulario, Qt::Key_Down);
        // Rebuilding the grid (after the paper window) keeps the move.
        naJanelaModal<frmPNF>([](frmPNF*) {});
        janela->btnPapel->click();
        const QPoint movida(inicio.coluna, inicio.linha + passo);
        QCOMPARE(janela->posicoesPendentes().value(3), movida);
        QCOMPARE(celula(janela, 3, 4), QString::number(movida.y()));
        QCOMPARE(janela->gfxFormulario->posicao(3), movida);
        // Answering No when the window closes drops the pending move, so the stored line is
        // unchanged.
        dialogs.queueAnswer(DialogAnswer::No);
        fecharJanela(janela);
        QVERIFY(dialogs.texts().last().startsWith("As posições alteradas no formulário ainda não foram gravadas."));
        QCOMPARE(posicaoNoBanco(7, 1, 3).linha, inicio.linha);
    }

    void paginaDeTeste()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        ScriptedDialogs dialogs;
        RecordingPrinter impressora;
        RecordingReportViewer previa;
        // Field 8 is turned off before the window opens, so it is not counted among the printed
        // fields below.
        QVERIFY(executar("UPDATE CoordenadaNota SET Imprimir = 0 WHERE UnidadeOperacionalID = 7 AND TipoNotaID = 1 "
                         "AND CampoNotaID = 8"));
        auto* janela = abrirJanelaComo<frmCNF>("frmCNF");
        QVERIFY(janela);
        // A move not saved yet shows on the page where the form shows it.
        escolherLinha(janela, 7);
        janela->gfxFormulario->setFocus();
        // A pending Down move on the client field, which is not saved.
        QTest::keyClick(janela->gfxFormulario, Qt::Key_Down);
        const Posicao cliente = posicaoNoBanco(7, 1, 7);

        // The test page asks one question, answered Yes.
        dialogs.queueAnswer(DialogAnswer::Yes);
        janela->btnPaginaTeste->click();
        QCOMPARE(previa.shown().size(), 1);
        const QStringList previstos = previa.shown().first().pageTexts().first();
        QVERIFY(previstos.contains("CLIENTE DE EXEMPLO LTDA"));
        // The preview and the printer receive the same texts for the page.
        QCOMPARE(previstos, impressora.texts());

        using Entry = RecordingPrinter::Entry;
        const QList<Entry> textos = impressora.entries(Entry::Kind::Text);
        const Layout linhas = lerLayout(bancoAtual(), 7, kNotaProdutos).linhas;
        int impressos = 0;
        for (const LinhaLayout& l : linhas)
            impressos += l.imprimir ? 1 : 0;
        // One text is printed for each layout line marked to print.
        QCOMPARE(textos.size(), impressos);
        for (const Entry& e : textos) {
            if (e.text == "CLIENTE DE EXEMPLO LTDA")
                QCOMPARE(e.position, QPointF(cliente.coluna, cliente.linha + FormularioNota::kPasso));
            QVERIFY(e.text != "12.345.678/0001-95");
        }
        // Each field at its own line and column.
        for (const LinhaLayout& l : linhas) {
            // The client field is skipped here because it prints at its moved position, checked
            // above.
            if (!l.imprimir || l.campoNotaId == 7)
                continue;
            const bool achado = std::any_of(textos.cbegin(), textos.cend(), [&](const Entry& e) {
                // A match needs the same position (column, line) and the same font size.
                return e.position == QPointF(l.coluna, l.linha) && e.fontSize == l.tamanhoFonte;
            });
            QVERIFY2(achado, qPrintable(l.nomeCampo));
        }
        // The page goes out as a single document.
        QCOMPARE(impressora.count(Entry::Kind::EndDoc), 1);
        // Answers No to the question about unsaved moves when the window closes.
        dialogs.queueAnswer(DialogAnswer::No);
        fecharJanela(janela);
    }

    void ajusteGeralPelaJanela()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        ScriptedDialogs dialogs;
        RecordingPrinter impressora;
        auto* janela = abrirJanelaComo<frmCNF>("frmCNF");
        QVERIFY(janela);
        const Posicao antes = posicaoNoBanco(7, 1, 3);
        // Position of the same field on the services note, which the shift must not move.
        const Posicao servico = posicaoNoBanco(7, 2, 3);
        dialogs.queueAnswer(DialogAnswer::Yes);
        naJanelaModal<frmANF>([](frmANF* ajuste) {
            QCOMPARE(ajuste->txtHorizontal->text(), QStringLiteral("0"));
            QCOMPARE(ajuste->txtVertical->text(), QStringLiteral("0"));
            // The values typed move the stored line by -100 and the column by +50, as the checks
            // below expect.
            ajuste->txtHorizontal->setText("-100");
            ajuste->txtVertical->setText("50");
            ajuste->btnGravar->click();
        });
        janela->btnAjuste->click();
        QCOMPARE(posicaoNoBanco(7, 1, 3).linha, antes.linha - 100);
        QCOMPARE(posicaoNoBanco(7, 1, 3).coluna, antes.coluna + 50);
        // Only the products note's positions shift.
        QCOMPARE(posicaoNoBanco(7, 2, 3).linha, servico.linha);
        // The grid and the form were rebuilt.
        QCOMPARE(celula(janela, 3, 4), QString::number(antes.linha - 100));
        // Both the grid and the form show the shifted position.
        QCOMPARE(janela->gfxFormulario->posicao(3), QPoint(antes.coluna + 50, antes.linha - 100));
        fecharJanela(janela);
    }

    // Without the right to write: the window tells why and stays open, nothing moves.
    void ajusteGeralSemPermissao()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        ScriptedDialogs dialogs;
        const Posicao antes = posicaoNoBanco(7, 1, 3);
        // Built directly rather than from the layout window.
        frmANF ajuste({kNotaProdutos, 0});
        ajuste.show();
        ajuste.txtHorizontal->setText("10");
        ajuste.txtVertical->setText("10");
        dialogs.queueAnswer(DialogAnswer::Yes);
        ajuste.btnGravar->click();
        // Two texts: the confirmation answered Yes, then the refusal.
        QCOMPARE(dialogs.texts().size(), 2);
        QVERIFY2(dialogs.texts().last().startsWith("Gravação de Registros não permitida"),
                 qPrintable(dialogs.texts().last()));
        QVERIFY(ajuste.isVisible());
        // A result of zero means the dialog was neither accepted nor closed by the save.
        QCOMPARE(ajuste.result(), 0);
        QCOMPARE(posicaoNoBanco(7, 1, 3).linha, antes.linha);
    }

    void tamanhoDoPapelPelaJanela()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        ScriptedDialogs dialogs;
        RecordingPrinter impressora;
        auto* janela = abrirJanelaComo<frmCNF>("frmCNF");
        QVERIFY(janela);
        dialogs.queueAnswer(DialogAnswer::Yes);
        naJanelaModal<frmPNF>([](frmPNF* papel) {
            // Button 0 (the printer's own paper) keeps the size edits off. Button 1 enables them.
            QVERIFY(papel->optTipo->button(0)->isChecked());
            QVERIFY(!papel->txtAltura->isEnabled());
            papel->optTipo->button(1)->click();
            QVERIFY(papel->txtAltura->isEnabled());
            papel->txtAltura->setText("17000");
            papel->txtLargura->setText("12240");
            papel->btnGravar->click();
            // Saving leaves the paper window open; naJanelaModal closes it afterwards.
            QVERIFY(papel->isVisible()); // stays open
        });
        janela->btnPapel->click();
        Rows rows = db.db().query(SqlStatement("SELECT TamanhoPadrao, AlturaNota, LarguraNota FROM "
                                               "ConfiguracaoUnidadeOperacional WHERE UnidadeOperacionalID = 7"));
        QVERIFY(rows.next());
        // A typed size stores TamanhoPadrao as 0 together with the height and width.
        QCOMPARE(rows.value("TamanhoPadrao").toInt(), 0);
        QCOMPARE(rows.value("AlturaNota").toInt(), 17000);
        QCOMPARE(rows.value("LarguraNota").toInt(), 12240);
        // The form is drawn on that sheet.
        QCOMPARE(janela->gfxFormulario->folha(), QSizeF(12240, 17000));

        // Back to the printer's own paper: zeros are stored.
        dialogs.queueAnswer(DialogAnswer::Yes);
        naJanelaModal<frmPNF>([](frmPNF* papel) {
            // Reopened, the window shows the custom size saved before.
            QVERIFY(papel->optTipo->button(1)->isChecked());
            QCOMPARE(papel->txtAltura->text(), QStringLiteral("17000"));
            papel->optTipo->button(0)->click();
            papel->btnGravar->click();
        });
        janela->btnPapel->click();
        QCOMPARE(db.db().scalar(SqlStatement("SELECT AlturaNota + LarguraNota FROM ConfiguracaoUnidadeOperacional "
                                             "WHERE UnidadeOperacionalID = 7")).toInt(), 0);
        fecharJanela(janela);
    }

    void detalhesPelaJanela()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        ScriptedDialogs dialogs;
        RecordingPrinter impressora;
        auto* janela = abrirJanelaComo<frmCNF>("frmCNF");
        QVERIFY(janela);
        // Parented to the layout window, so Qt deletes it with that window.
        auto* detalhes = new frmDNF({kNotaProdutos, 1}, janela); // the window's child
        QCOMPARE(detalhes->windowTitle(), QStringLiteral("Detalhes da Nota Fiscal de Produtos"));
        QCOMPARE(detalhes->chkNota->text(), QStringLiteral("Nota Fiscal Eletrônica - NFe"));
        QCOMPARE(detalhes->txtFormatacao->text(), QStringLiteral("00000"));
        // The grouping frame stays off until "lado a lado" is checked.
        QVERIFY(!detalhes->fraAgrupamento->isEnabled());

        // Nothing chosen as model: refused.
        detalhes->btnGravar->click();
        QVERIFY(dialogs.texts().isEmpty());
        // This refusal goes to the status line, not to a dialog.
        QCOMPARE(currentStatusText().trimmed(), QStringLiteral("O campo \"Modelo/Tipo  NF\" precisa ser escolhido na lista."));

        detalhes->cmbModeloNF->setCurrentIndex(detalhes->cmbModeloNF->findData(1));
        detalhes->txtMaximoItens->setText("25");
        detalhes->txtFormatacao->setText("000001");
        detalhes->btnGravar->click();
        // "000001" is refused because the numeric picture may contain only zeros.
        QCOMPARE(currentStatusText().trimmed(), QStringLiteral("O campo Formatação Numérica deve ser uma sequência de zeros."));
        QVERIFY(dialogs.texts().isEmpty());

        detalhes->txtFormatacao->setText("000000");
        detalhes->chkLadoLado->click();
        QVERIFY(detalhes->fraAgrupamento->isEnabled());
        // Grouping option 0 is the default and keeps the spacing edit off. Option 1 enables it and
        // is stored as "S".
        QVERIFY(detalhes->optCampo->button(0)->isChecked());
        QVERIFY(!detalhes->txtEspacamento->isEnabled());
        detalhes->optCampo->button(1)->click();
        QVERIFY(detalhes->txtEspacamento->isEnabled());
        detalhes->txtEspacamento->setText("5300");
        detalhes->txtlQtdeLinha->setText("2");
        detalhes->txtTotal->setText("4");
        detalhes->chkNota->setChecked(true);
        dialogs.queueAnswer(DialogAnswer::Yes);
        detalhes->btnGravar->click();
        QCOMPARE(dialogs.texts(), QStringList{"Confirma a gravação ?"});
        Rows rows = db.db().query(SqlStatement("SELECT * FROM ConfiguracaoUnidadeOperacional WHERE "
                                               "UnidadeOperacionalID = 7"));
        QVERIFY(rows.next());
        QCOMPARE(rows.value("FormatacaoNumeroNota").toString(), QStringLiteral("000000"));
        QCOMPARE(rows.value("DuplicataLadoLado").toInt(), 1);
        QCOMPARE(rows.value("Agrupamento").toString(), QStringLiteral("S"));
        QCOMPARE(rows.value("EspacamentoDuplicata").toInt(), 5300);
        QCOMPARE(rows.value("QuantidadeDuplicataPorLinha").toInt(), 2);
        QCOMPARE(rows.value("MaximoDuplicata").toInt(), 4);
        Rows modelo = db.db().query(SqlStatement("SELECT * FROM ModeloNotaUnidadeOperacional WHERE "
                                                 "UnidadeOperacionalID = 7 AND TipoNotaID = 1"));
        QVERIFY(modelo.next());
        QCOMPARE(modelo.value("ModeloNFID").toInt(), 1);
        QCOMPARE(modelo.value("NumeroMaximoItens").toInt(), 25);
        QCOMPARE(modelo.value("NotaFiscalEletronica").toInt(), 1);
        // Exactly one model row exists for unit 7's products note.
        QVERIFY(!modelo.next());
        fecharJanela(janela);
    }

    // Opened by anything but the layout window, the shift window may not write.
    void ajusteSemAJanelaDeLayoutNaoGrava()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        ScriptedDialogs dialogs;
        // Opened through the registry with no layout window behind it.
        auto* ajuste = qobject_cast<frmANF*>(WindowRegistry::instance().open("frmANF"));
        QVERIFY(ajuste);
        const QStringList antes = retratoLayout(7);
        ajuste->txtHorizontal->setText("100");
        dialogs.queueAnswer(DialogAnswer::Yes);
        ajuste->btnGravar->click();
        QVERIFY(dialogs.texts().last().startsWith("Gravação de Registros não permitida"));
        // The refused save left the layout unchanged.
        QCOMPARE(retratoLayout(7), antes);
        fecharJanela(ajuste);
    }

    void notaUnificadaSoOfereceUnificada()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        ScriptedDialogs dialogs;
        RecordingPrinter impressora;
        // With the unified note set, the window offers only that kind.
        QVERIFY(executar("UPDATE Configuracao SET NotaFiscalUnificada = 1"));
        auto* janela = abrirJanelaComo<frmCNF>("frmCNF");
        QVERIFY(janela);
        QCOMPARE(janela->cmbTipoNF->count(), 1);
        QCOMPARE(janela->cmbTipoNF->currentText(), QStringLiteral("Unificada (Produtos + Serviços)"));
        QCOMPARE(janela->tipoNotaSelecionado(), kNotaUnificada);
        QCOMPARE(janela->grdAcesso->modelo()->rowCount(), int(lerLayout(bancoAtual(), 7, kNotaUnificada).linhas.size()));
        fecharJanela(janela);
    }

    void exportarEImportarPelaJanela()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        ScriptedDialogs dialogs;
        RecordingPrinter impressora;
        auto* janela = abrirJanelaComo<frmCNF>("frmCNF");
        QVERIFY(janela);
        // The chosen name has no extension; the export writes it with ".json" appended.
        const QString arquivo = db.folder() + "/produtos";
        dialogs.queueFileName(arquivo);
        janela->btnExportar->click();
        QVERIFY(QFile::exists(arquivo + ".json"));
        QVERIFY(dialogs.texts().last().startsWith("Layout exportado para"));

        // A damaged file: a clear message, nothing changed.
        QFile ruim(db.folder() + "/ruim.json");
        QVERIFY(ruim.open(QIODevice::WriteOnly));
        // The header is right but the only line is an empty object, so the import must reject the
        // file.
        ruim.write("{\"formato\": \"tarvelune-layout-nota-fiscal\", \"versao\": 1, \"tipoNota\": 1, \"linhas\": [{}]}");
        ruim.close();
        const QStringList antes = retratoLayout(7);
        dialogs.clear();
        dialogs.queueFileName(ruim.fileName());
        dialogs.queueAnswer(DialogAnswer::Yes);
        janela->btnImportar->click();
        // Two texts: the confirmation, then the message about the damaged file.
        QCOMPARE(dialogs.texts().size(), 2);
        QCOMPARE(dialogs.texts()[0], QStringLiteral("Confirma a importação ?"));
        QVERIFY2(dialogs.texts()[1].startsWith("O arquivo de layout está danificado"), qPrintable(dialogs.texts()[1]));
        QCOMPARE(retratoLayout(7), antes);

        // The good file after a change: the change is undone by the import.
        QVERIFY(executar("UPDATE CoordenadaNota SET Linha = 1 WHERE UnidadeOperacionalID = 7 AND TipoNotaID = 1"));
        dialogs.clear();
        dialogs.queueFileName(arquivo + ".json");
        dialogs.queueAnswer(DialogAnswer::Yes);
        janela->btnImportar->click();
        QCOMPARE(dialogs.texts().last(), QStringLiteral("Processo de importação finalizado"));
        QCOMPARE(retratoLayout(7), antes);
        // The grid is reloaded from the imported layout.
        QCOMPARE(celula(janela, 3, 4), QString::number(posicaoNoBanco(7, 1, 3).linha));
        fecharJanela(janela);
    }

    // For the documentation: TARVELUNE_SCREENSHOTS=folder, under Xvfb.
    void screenshots()
    {
        const QString destino = qEnvironmentVariable("TARVELUNE_SCREENSHOTS");
        // Runs only when the variable names a folder and the engine is SQLite; otherwise the slot
        // is skipped.
        if (destino.isEmpty() || testEngine() != TestEngine::Sqlite)
            QSKIP("TARVELUNE_SCREENSHOTS names no folder");
        QVERIFY(QDir().mkpath(destino));
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        ScriptedDialogs dialogs;
        RecordingPrinter impressora;
        // A products form placed the way a user would have it.
        const QList<std::array<int, 3>> posicoes{
            {1, 700, 8600}, {2, 700, 9300}, {3, 700, 10200}, {4, 1500, 400}, {5, 1500, 4200},
            {7, 2300, 400}, {8, 2300, 7400}, {9, 2300, 10000}, {10, 2700, 400}, {11, 2700, 6000},
            {12, 2700, 8200}, {13, 2700, 10000}, {14, 3100, 400}, {15, 3100, 4200}, {16, 3100, 6400},
            {17, 3100, 7400}, {18, 3100, 10000}, {19, 4200, 400}, {20, 4200, 1300}, {23, 4200, 6000},
            {24, 4200, 6600}, {25, 4200, 7500}, {26, 4200, 8500}, {27, 4200, 9600}, {28, 4200, 10100},
            {30, 9000, 400}, {31, 9000, 2600}, {34, 9000, 9200}, {35, 9500, 400}, {39, 9500, 9200},
            {40, 10500, 400}, {44, 10500, 8400}, {60, 12500, 400}, {61, 15500, 10000}};
        // Every field is turned off, then only the listed ones are turned back on at their
        // positions.
        QVERIFY(executar("UPDATE CoordenadaNota SET Imprimir = 0 WHERE UnidadeOperacionalID = 7"));
        for (const auto& [campo, linha, coluna] : posicoes)
            QVERIFY(executar("UPDATE CoordenadaNota SET Imprimir = 1, Linha = ?, Coluna = ? WHERE "
                             "UnidadeOperacionalID = 7 AND TipoNotaID = 1 AND CampoNotaID = ?",
                             {linha, coluna, campo}));
        QVERIFY(executar("UPDATE CoordenadaNota SET TamanhoFonte = 11, Negrito = 1 WHERE UnidadeOperacionalID = 7 "
                         "AND CampoNotaID IN (3, 39, 61)"));
        auto* janela = abrirJanelaComo<frmCNF>("frmCNF");
        QVERIFY(janela);
        janela->resize(1260, 820);
        janela->cmbEscala->setCurrentIndex(1);
        escolherLinha(janela, 7);
        // Gives painting a moment to finish before the window is grabbed.
        QTest::qWait(50);
        QVERIFY(janela->grab().save(QDir(destino).filePath("frmCNF.png")));
        QVERIFY(janela->gfxFormulario->grab().save(QDir(destino).filePath("frmCNF-formulario.png")));
        // Shows a dialog, saves a picture of it and closes it. Each dialog passed in is parented
        // to the layout window.
        auto salvar = [&](QDialog* d, const QString& nome) {
            d->show();
            QTest::qWait(50);
            QVERIFY(d->grab().save(QDir(destino).filePath(nome)));
            d->close();
        };
        // The test page of that layout as a PDF, to hold against the form.
        const QString pdf = QDir(destino).filePath("pagina-teste-nota.pdf");
        QFile::remove(pdf);
        // A printer object listing a single printer, with its output sent to the PDF file.
        QtPrinter paraPdf([] { return QList<PrinterInfo>{{"Matricial Notas", "Epson FX-890"}}; });
        paraPdf.setOutputFileName(pdf);
        // The test page is built from the stored layout and paper of unit 7, products note.
        QVERIFY(imprimirPaginaTeste(paraPdf, lerLayout(bancoAtual(), 7, kNotaProdutos).linhas, lerPapelNota(bancoAtual(), 7)));
        salvar(new frmPNF({kNotaProdutos, 1}, janela), "frmPNF.png");
        salvar(new frmANF({kNotaProdutos, 1}, janela), "frmANF.png");
        salvar(new frmDNF({kNotaProdutos, 1}, janela), "frmDNF.png");
        fecharJanela(janela);
    }
};

QTEST_MAIN(TestFrmCNF)
#include "tst_frmcnf.moc"
