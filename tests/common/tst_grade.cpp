// The line grid: columns described once, cells shown and typed in the
// Brazilian notation through the editor of each kind, sums to the cent, and the
// panel that edits one row beside a grid, and the two laid out together.
#include "common/grid/GradeComPainel.h"
#include "common/grid/GradeLinhas.h"
#include "common/grid/ModeloGrade.h"
#include "common/grid/PainelLinha.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace tarvelune;

// The layout enum is registered with the meta-type system so addColumn and QFETCH can carry it in
// gridWithItsPanel's data table.
Q_DECLARE_METATYPE(tarvelune::GradeComPainel::Disposicao)

namespace {

// One instalment row. Every field except id has a column in novoModelo; id only shows which row
// ended up where after adding, replacing and removing.
struct Parcela {
    qint64 id = 0;
    QDate vencimento;
    Dinheiro valor;
    Quantidade taxa;
    qint64 bairro = 0;
    QString observacao;
    bool paga = false;
};

// Column indexes in the order novoModelo declares its columns, so this enum must change whenever
// that list does. CTotal is the computed column.
enum ColunaParcela { CVencimento, CValor, CTaxa, CBairro, CObservacao, CPaga, CTotal };

// Pairs of shown text and identifier. A Bairro cell stores the identifier and displays the
// matching text.
const EntradasLista kBairros{{QStringLiteral("Barão"), qint64(1)}, {QStringLiteral("Cambuí"), qint64(2)}};

// The rate gets three decimals through comCasas(3), the note is cut to ten typed characters
// through digitadoAte(10), and "Com taxa" is computed as value plus value.percentual(taxa). For
// example, 1.234,56 at rate 1,500 gives 1.234,56 + 18,52 = 1.253,08. The model is a child of pai.
ModeloGrade<Parcela>* novoModelo(QObject* pai)
{
    return new ModeloGrade<Parcela>(
        {
            coluna("Vencimento", &Parcela::vencimento),
            coluna("Valor", &Parcela::valor),
            coluna("Taxa", &Parcela::taxa).comCasas(3),
            colunaLista("Bairro", &Parcela::bairro, kBairros),
            coluna("Observação", &Parcela::observacao).digitadoAte(10),
            coluna("Paga", &Parcela::paga),
            colunaCalculada<Parcela>("Com taxa", TipoColuna::Dinheiro,
                                     [](const Parcela& p) { return p.valor + p.valor.percentual(p.taxa); }),
        },
        pai);
}

// Builds a row from its amount in centavos, with a zero rate at three decimals. There is no bairro
// and the row is unpaid.
Parcela parcela(qint64 id, const QDate& vencimento, qint64 centavos)
{
    Parcela p;
    p.id = id;
    p.vencimento = vencimento;
    p.valor = Dinheiro::deCentavos(centavos);
    p.taxa = Quantidade::de(0, 3);
    return p;
}

// A grid on screen with three rows, as a window shows it.
struct GradeNaTela {
    QWidget janela;
    // Both the grid and the model are children of janela, so they are deleted with the fixture.
    GradeLinhas* grade = new GradeLinhas(&janela);
    ModeloGrade<Parcela>* modelo = novoModelo(&janela);

    GradeNaTela()
    {
        // The three amounts sum to 30001 centavos. The extra centavo in the third row makes the
        // sums exact to the cent.
        modelo->definirLinhas({parcela(1, QDate(2024, 3, 1), 10000), parcela(2, QDate(2024, 4, 1), 10000),
                               parcela(3, QDate(2024, 5, 1), 10001)});
        grade->definirModelo(modelo);
        // The window is sized and shown so visualRect and mouse clicks hit real cell positions.
        janela.resize(700, 300);
        grade->resize(680, 280);
        janela.show();
    }

    // Opens the cell's editor as F2 does, types into it and presses Enter.
    QWidget* editar(int linha, int coluna)
    {
        const QModelIndex indice = modelo->index(linha, coluna);
        grade->setCurrentIndex(indice);
        QTest::keyClick(grade, Qt::Key_F2);
        // This is the editor open on the index, or null if F2 opened none, which digitar checks.
        return grade->indexWidget(indice);
    }
    void digitar(int linha, int coluna, const QString& texto)
    {
        QWidget* editor = editar(linha, coluna);
        QVERIFY(editor && editor != grade);
        // A line edit is emptied first, so the typed text replaces the old value instead of being
        // added to it; other editors take the keys as they are.
        if (auto* campo = qobject_cast<QLineEdit*>(editor)) {
            campo->selectAll();
            QTest::keyClick(campo, Qt::Key_Backspace);
        }
        QTest::keyClicks(editor, texto);
        confirmar(editor);
    }
    // Enter commits the cell (the view does it once the event loop runs).
    static void confirmar(QWidget* editor)
    {
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
};

} // namespace

class TestGrade : public QObject {
    Q_OBJECT

private slots:
    void cellsShowTheBrazilianNotation()
    {
        GradeNaTela tela;
        // 123456 centavos at rate 1500 with three decimals, which is 1,500%, and bairro 2. It is
        // appended as row 3 after the fixture's three rows.
        Parcela p = parcela(9, QDate(2024, 12, 31), 123456);
        p.taxa = Quantidade::de(1500, 3);
        p.bairro = 2;
        tela.modelo->acrescentar(p);
        const int linha = 3;
        QCOMPARE(tela.modelo->texto(linha, CVencimento), QStringLiteral("31/12/2024"));
        QCOMPARE(tela.modelo->texto(linha, CValor), QStringLiteral("1.234,56"));
        QCOMPARE(tela.modelo->texto(linha, CTaxa), QStringLiteral("1,500"));
        QCOMPARE(tela.modelo->texto(linha, CBairro), QStringLiteral("Cambuí"));
        QCOMPARE(tela.modelo->texto(linha, CTotal), QStringLiteral("1.253,08"));
        // Amount cells are aligned right and vertically centred, and header text is bold.
        QCOMPARE(tela.modelo->data(tela.modelo->index(linha, CValor), Qt::TextAlignmentRole).value<Qt::Alignment>(),
                 Qt::AlignRight | Qt::AlignVCenter);
        QCOMPARE(tela.modelo->headerData(CVencimento, Qt::Horizontal).toString(), QStringLiteral("Vencimento"));
        QVERIFY(tela.modelo->headerData(CVencimento, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());

        // No date and nothing chosen are empty cells.
        tela.modelo->acrescentar(Parcela{});
        QCOMPARE(tela.modelo->texto(4, CVencimento), QString());
        QCOMPARE(tela.modelo->texto(4, CBairro), QString());
        // A row with no date and no bairro shows empty cells there, but its amount still shows
        // 0,00.
        QCOMPARE(tela.modelo->texto(4, CValor), QStringLiteral("0,00"));
    }

    // Each case types text into row 0 of one column. Rejected input keeps the fixture value,
    // 100,00 for the amount and 01/03/2024 for the date. Rounding is half away from zero: 2,675
    // gives 2,68, -1,005 gives -1,01, and rate 0,0125 gives 0,013. Dates are typed as ddmmyyyy
    // digits, and text beyond ten characters is cut.
    void typedTextIsReadIntoTheCell_data()
    {
        QTest::addColumn<int>("coluna");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("exibido");
        QTest::newRow("amount with thousands") << int(CValor) << "1.234,56" << "1.234,56";
        QTest::newRow("amount without decimals") << int(CValor) << "10" << "10,00";
        QTest::newRow("amount rounded half away from zero") << int(CValor) << "2,675" << "2,68";
        QTest::newRow("negative amount") << int(CValor) << "-1,005" << "-1,01";
        QTest::newRow("amount not a number keeps the cell") << int(CValor) << "1.2.3,4" << "100,00";
        QTest::newRow("rate with its three decimals") << int(CTaxa) << "1,5" << "1,500";
        QTest::newRow("rate rounded to its decimals") << int(CTaxa) << "0,0125" << "0,013";
        QTest::newRow("date") << int(CVencimento) << "29022024" << "29/02/2024";
        QTest::newRow("impossible date keeps the cell") << int(CVencimento) << "30022024" << "01/03/2024";
        QTest::newRow("text longer than the column") << int(CObservacao) << "abcdefghijklm" << "abcdefghij";
    }
    void typedTextIsReadIntoTheCell()
    {
        QFETCH(int, coluna);
        QFETCH(QString, digitado);
        QFETCH(QString, exibido);
        GradeNaTela tela;
        tela.digitar(0, coluna, digitado);
        QCOMPARE(tela.modelo->texto(0, coluna), exibido);
        // The other rows are untouched.
        QCOMPARE(tela.modelo->texto(1, CValor), QStringLiteral("100,00"));
        QCOMPARE(tela.modelo->texto(1, CVencimento), QStringLiteral("01/04/2024"));
    }

    void anEditedAmountIsStoredInCentavosAndSummed()
    {
        GradeNaTela tela;
        // The starting sum is 10000 + 10000 + 10001.
        QCOMPARE(tela.modelo->soma(CValor), Dinheiro::deCentavos(30001));
        // linhaEditada carries the edited row. One typed edit emits it once, with row 1.
        QSignalSpy editadas(tela.modelo, &ModeloGradeBase::linhaEditada);
        tela.digitar(1, CValor, "1.234,56");
        QCOMPARE(editadas.size(), 1);
        QCOMPARE(editadas.at(0).at(0).toInt(), 1);
        QCOMPARE(tela.modelo->linha(1).valor, Dinheiro::deCentavos(123456));
        QCOMPARE(tela.modelo->soma(CValor), Dinheiro::deCentavos(10000 + 123456 + 10001));
        // A computed column follows the row it is computed from.
        tela.digitar(1, CTaxa, "10");
        QCOMPARE(tela.modelo->texto(1, CTotal), QStringLiteral("1.358,02"));
        QCOMPARE(tela.modelo->soma(CTotal), Dinheiro::deCentavos(10000 + 135802 + 10001));
    }

    void aLookUpCellKeepsTheChosenIdentifier()
    {
        GradeNaTela tela;
        // The Bairro editor is a combo box listing kBairros in order, so index 1 is Cambuí and
        // carries identifier 2.
        auto* lista = qobject_cast<QComboBox*>(tela.editar(2, CBairro));
        QVERIFY(lista);
        QCOMPARE(lista->count(), 2);
        QCOMPARE(lista->itemText(1), QStringLiteral("Cambuí"));
        lista->setCurrentIndex(1);
        GradeNaTela::confirmar(lista);
        QCOMPARE(tela.modelo->linha(2).bairro, qint64(2));
        QCOMPARE(tela.modelo->texto(2, CBairro), QStringLiteral("Cambuí"));

        // New entries (the master changed): the cell shows the new text of its identifier.
        tela.modelo->definirEntradas(CBairro, {{QStringLiteral("Cambuí Novo"), qint64(2)}});
        QCOMPARE(tela.modelo->texto(2, CBairro), QStringLiteral("Cambuí Novo"));
        // An identifier the list does not offer is refused.
        QVERIFY(!tela.modelo->setData(tela.modelo->index(2, CBairro), qint64(7)));
        QCOMPARE(tela.modelo->linha(2).bairro, qint64(2));
    }

    void aCheckBoxCellTogglesByItsState()
    {
        GradeNaTela tela;
        const QModelIndex indice = tela.modelo->index(0, CPaga);
        // The Paga column is user-checkable. Setting Checked through CheckStateRole stores true in
        // the row's bool, and data reports Checked back.
        QVERIFY(tela.modelo->flags(indice) & Qt::ItemIsUserCheckable);
        QVERIFY(tela.modelo->setData(indice, Qt::Checked, Qt::CheckStateRole));
        QVERIFY(tela.modelo->linha(0).paga);
        QCOMPARE(tela.modelo->data(indice, Qt::CheckStateRole).toInt(), int(Qt::Checked));
    }

    void aReadOnlyGridIsOnlyChosenFrom()
    {
        GradeNaTela tela;
        // After read-only is turned on, the grid is given the model again, and its edit triggers
        // are then checked to be off.
        tela.modelo->definirSomenteLeitura(true);
        tela.grade->definirModelo(tela.modelo);
        QVERIFY(!(tela.modelo->flags(tela.modelo->index(0, CValor)) & Qt::ItemIsEditable));
        QVERIFY(!tela.modelo->setData(tela.modelo->index(0, CValor), "5,00"));
        QCOMPARE(tela.grade->editTriggers(), QAbstractItemView::NoEditTriggers);
        // A computed column is never edited.
        QVERIFY(!(tela.modelo->flags(tela.modelo->index(0, CTotal)) & Qt::ItemIsEditable));

        // In a read-only grid, a click on a cell emits linhaEscolhida with that row and makes it
        // current. Return on the selected row emits the signal again.
        QSignalSpy escolhidas(tela.grade, &GradeLinhas::linhaEscolhida);
        const QRect celula = tela.grade->visualRect(tela.modelo->index(2, CValor));
        QTest::mouseClick(tela.grade->viewport(), Qt::LeftButton, {}, celula.center());
        QCOMPARE(escolhidas.size(), 1);
        QCOMPARE(escolhidas.at(0).at(0).toInt(), 2);
        QCOMPARE(tela.grade->linhaAtual(), 2);
        tela.grade->selecionarLinha(0);
        QTest::keyClick(tela.grade, Qt::Key_Return);
        QCOMPARE(escolhidas.size(), 2);
        QCOMPARE(escolhidas.at(1).at(0).toInt(), 0);
    }

    void rowsAreAddedReplacedAndRemoved()
    {
        GradeNaTela tela;
        // acrescentar returns the new row's index, 3 after three rows. Replacing row 0 and
        // removing row 1 leaves ids 1, 3 and 4, whose sum is 7 + 10001 + 5; limpar brings the sum
        // back to an empty Dinheiro.
        QCOMPARE(tela.modelo->acrescentar(parcela(4, QDate(2024, 6, 1), 5)), 3);
        tela.modelo->substituir(0, parcela(1, QDate(2024, 3, 2), 7));
        tela.modelo->remover(1);
        QCOMPARE(tela.modelo->rowCount(), 3);
        QCOMPARE(tela.modelo->texto(0, CVencimento), QStringLiteral("02/03/2024"));
        QCOMPARE(tela.modelo->linha(1).id, qint64(3));
        QCOMPARE(tela.modelo->soma(CValor), Dinheiro::deCentavos(7 + 10001 + 5));
        tela.modelo->limpar();
        QCOMPARE(tela.modelo->soma(CValor), Dinheiro());
    }

    void rowsKeptAsMapsByKey()
    {
        // Rows can also be maps read and written by key. The amount is held as a Dinheiro inside
        // the QVariant, and the text "4,96" is parsed back into the map as 496 centavos.
        ModeloGrade<QVariantMap> modelo({colunaChave("Data", QStringLiteral("Data"), TipoColuna::Data),
                                         colunaChave("Valor", QStringLiteral("Valor"), TipoColuna::Dinheiro)});
        modelo.definirLinhas({QVariantMap{{"Data", QDate(2024, 3, 1)},
                                          {"Valor", QVariant::fromValue(Dinheiro::deCentavos(495))}}});
        QCOMPARE(modelo.texto(0, 0), QStringLiteral("01/03/2024"));
        QVERIFY(modelo.setData(modelo.index(0, 1), QStringLiteral("4,96")));
        QCOMPARE(modelo.linha(0).value("Valor").value<Dinheiro>(), Dinheiro::deCentavos(496));
    }

    void thePanelHasItsOwnButtons()
    {
        QWidget janela;
        // The name given to the panel is appended to each button's object name, so Gravar becomes
        // btnGravarIndice. Excluir stays disabled until definirEditando(true), and Return in a
        // panel field emits gravar.
        auto* painel = new PainelLinha(QStringLiteral("Indice"), &janela, true);
        auto* rotulo = new QLabel(QStringLiteral("Valor"));
        auto* campo = new QLineEdit;
        painel->adicionarCampo(rotulo, campo);
        janela.show();
        QCOMPARE(janela.findChild<QPushButton*>("btnGravarIndice"), painel->btnGravar);
        QCOMPARE(janela.findChild<QPushButton*>("btnExcluirIndice"), painel->btnExcluir);
        QCOMPARE(janela.findChild<QPushButton*>("btnLimparIndice"), painel->btnLimpar);
        QCOMPARE(janela.findChild<QPushButton*>("btnSairIndice"), painel->btnSair);
        QCOMPARE(painel->btnGravar->text(), QStringLiteral("&Gravar"));
        QVERIFY(!painel->btnExcluir->isEnabled());
        painel->definirEditando(true);
        QVERIFY(painel->btnExcluir->isEnabled());

        QSignalSpy gravar(painel, &PainelLinha::gravar);
        QSignalSpy limpar(painel, &PainelLinha::limpar);
        campo->setFocus();
        QTest::keyClick(campo, Qt::Key_Return);
        QCOMPARE(gravar.size(), 1);
        painel->btnLimpar->click();
        QCOMPARE(limpar.size(), 1);
    }

    // The grid and the panel of a record's rows: laid out as asked, the grid
    // read-only, Tab through the controls in the order they were made, and
    // what the user does reaching the window's own functions.
    void gridWithItsPanel_data()
    {
        // The four rows cover each layout with the grid created both before and after the field
        // and panel.
        QTest::addColumn<GradeComPainel::Disposicao>("disposicao");
        QTest::addColumn<bool>("gradeAntes"); // the grid made before the field and the panel
        QTest::newRow("grid above, made first") << GradeComPainel::Disposicao::GradeAcima << true;
        QTest::newRow("grid above, made last") << GradeComPainel::Disposicao::GradeAcima << false;
        QTest::newRow("panel above, grid made last") << GradeComPainel::Disposicao::PainelAcima << false;
        QTest::newRow("panel above, grid made first") << GradeComPainel::Disposicao::PainelAcima << true;
    }

    void gridWithItsPanel()
    {
        QFETCH(GradeComPainel::Disposicao, disposicao);
        QFETCH(bool, gradeAntes);
        QWidget janela;
        ModeloGrade<Parcela>* modelo = novoModelo(&janela);
        modelo->definirLinhas({parcela(1, QDate(2024, 3, 1), 100), parcela(2, QDate(2024, 4, 1), 200)});
        auto* linhas = new GradeComPainel(&janela, disposicao);
        // The grid is created either before the field and panel or after them, according to
        // gradeAntes, so the tab check below can compare the two orders.
        GradeLinhas* grade = gradeAntes ? linhas->novaGrade(QStringLiteral("grdParcela"), modelo) : nullptr;
        auto* campo = new QLineEdit(&janela);
        PainelLinha* painel = linhas->novoPainel(QStringLiteral("Parcela"));
        painel->adicionarCampo(new QLabel(QStringLiteral("Valor")), campo);
        if (!gradeAntes)
            grade = linhas->novaGrade(QStringLiteral("grdParcela"), modelo);
        // In either order, grade() returns the grid, the grid carries the given object name, and
        // the model reports read-only once novaGrade has used it.
        QCOMPARE(linhas->grade(), grade);
        QCOMPARE(janela.findChild<GradeLinhas*>("grdParcela"), grade);
        QVERIFY(modelo->somenteLeitura());

        QList<int> escolhidas;
        int gravadas = 0;
        int excluidas = 0;
        // Handlers are given only for choosing a row and for saving; the two nullptr arguments are
        // left empty.
        linhas->ligar(&janela, [&](int linha) { escolhidas.append(linha); }, [&] { ++gravadas; }, nullptr,
                      nullptr);
        // What the window left unconnected stays its own to wire.
        QObject::connect(painel, &PainelLinha::excluir, &janela, [&] { ++excluidas; });

        janela.resize(500, 400);
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        const bool gradeAcima = disposicao == GradeComPainel::Disposicao::GradeAcima;
        // The grid is above the panel only in the GradeAcima layout.
        QCOMPARE(grade->geometry().top() < painel->geometry().top(), gradeAcima);
        // The grid takes the height the panel leaves.
        QVERIFY(grade->height() > painel->height());

        // Clicking row 1 reaches the choice handler with 1, and Return in the field reaches the
        // save handler once.
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(modelo->index(1, 0)).center());
        QCOMPARE(escolhidas, QList<int>{1});
        campo->setFocus();
        QTest::keyClick(campo, Qt::Key_Return);
        QCOMPARE(gravadas, 1);
        painel->definirEditando(true);
        painel->btnExcluir->click();
        QCOMPARE(excluidas, 1);

        // Tab: the grid, the field and the panel's buttons in the order they were made.
        QList<QWidget*> percurso;
        // Walks the whole focus chain from the window back round to it, keeping only the grid, the
        // field and Gravar, so labels and other buttons do not affect the order being compared.
        for (QWidget* w = janela.nextInFocusChain(); w != &janela; w = w->nextInFocusChain())
            if (w == grade || w == campo || w == painel->btnGravar)
                percurso.append(w);
        const QList<QWidget*> esperado = gradeAntes ? QList<QWidget*>{grade, campo, painel->btnGravar}
                                                    : QList<QWidget*>{campo, painel->btnGravar, grade};
        QCOMPARE(percurso, esperado);
    }
};

QTEST_MAIN(TestGrade)
#include "tst_grade.moc"
