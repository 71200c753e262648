// The layout's test page: each printed field's sample value at its line and
// column, in its font, on the layout's paper; recorded, previewed and
// written to a real PDF file.
#include "platform/tst_printsupport.h"

#include "notes/layout/PaginaTeste.h"
#include "platform/printing/PaperSizes.h"
#include "platform/printing/QtPrinter.h"
#include "platform/printing/RecordingPrinter.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace tarvelune;
using namespace tarvelune::notas;
using namespace tarvelune::test;
using Entry = RecordingPrinter::Entry;

namespace {

// Builds one layout row from positional arguments, with y going to the row's line and x to its
// column, both in twips. The font defaults to Arial Narrow. Passing an empty QString, as field 39
// does, leaves the row without a font name of its own.
LinhaLayout linha(int campo, const QString& nome, int y, int x, int tamanho, bool negrito, bool imprimir,
                  const QString& fonte = QStringLiteral("Arial Narrow"))
{
    LinhaLayout l;
    l.campoNotaId = campo;
    l.nomeCampo = nome;
    l.linha = y;
    l.coluna = x;
    l.tamanhoFonte = tamanho;
    l.negrito = negrito;
    l.imprimir = imprimir;
    l.nomeFonte = fonte;
    return l;
}

// Five rows, but field 8 has imprimir false, so the page prints four texts in this order. Field
// 39's empty font shows whether a row inherits the font left by the row before it.
const Layout kLayout{
    linha(3, "Número da Nota", 1000, 9000, 12, true, true),
    linha(7, "Nome do Cliente", 3000, 600, 8, false, true, QStringLiteral("Courier New")),
    linha(8, "CPF/CNPJ do Cliente", 3000, 8000, 8, false, false),
    linha(39, "Valor Total da Nota", 9000, 9500, 10, true, true, QString()),
    linha(83, "Base de Calculo ISS", 12000, 500, 8, false, true),
};

} // namespace

class TestPaginaTeste : public QObject {
    Q_OBJECT

private slots:
    void cadaCampoNaSuaPosicao()
    {
        RecordingPrinter impressora;
        // The printer's font is set and the log cleared, so only the page's own entries are
        // recorded. Times New Roman never appears in the expectations because the first printed
        // row sets its own font.
        impressora.setFontName("Times New Roman");
        impressora.clear();
        // The paper {false, 16000, 12000} is recorded below as height 16000 and width 12000 on a
        // user-defined paper.
        QVERIFY(imprimirPaginaTeste(impressora, kLayout, PapelNota{false, 16000, 12000}));

        // Only the Text entries are kept, in print order, so index i matches the i-th printed row
        // of kLayout with field 8 skipped.
        const QList<Entry> textos = impressora.entries(Entry::Kind::Text);
        // The first three are sample values, and the fourth is the field's own name.
        QCOMPARE(impressora.texts(), (QStringList{"000123", "CLIENTE DE EXEMPLO LTDA", "1.347,50",
                                                  "Base de Calculo ISS"}));
        struct Esperado {
            QPointF posicao;
            QString fonte;
            double tamanho;
            bool negrito;
        };
        const QList<Esperado> esperados{
            {{9000, 1000}, "Arial Narrow", 12, true},
            {{600, 3000}, "Courier New", 8, false},
            // No font of its own: the printer's current one stays.
            {{9500, 9000}, "Courier New", 10, true},
            {{500, 12000}, "Arial Narrow", 8, false},
        };
        for (qsizetype i = 0; i < esperados.size(); ++i) {
            QCOMPARE(textos[i].position, esperados[i].posicao);
            QCOMPARE(textos[i].fontName, esperados[i].fonte);
            QCOMPARE(textos[i].fontSize, esperados[i].tamanho);
            QCOMPARE(textos[i].fontBold, esperados[i].negrito);
        }
        // The specific paper for the page, the printer's own again afterwards.
        const QList<Entry> papel = impressora.entries(Entry::Kind::PaperSize);
        // Only the first paper entry of each kind is checked: the page's paper is set before
        // anything prints.
        QCOMPARE(papel.first().value, double(paper::UserDefined));
        QCOMPARE(impressora.entries(Entry::Kind::PaperWidth).first().value, 12000.0);
        QCOMPARE(impressora.entries(Entry::Kind::PaperHeight).first().value, 16000.0);
        // Exactly one EndDoc, so the whole page is one document.
        QCOMPARE(impressora.count(Entry::Kind::EndDoc), 1);
        // After the page, the recorder is back on A4, its own paper before the call.
        QCOMPARE(impressora.paperSize(), paper::A4);
    }

    void papelDaImpressoraNaoMuda()
    {
        RecordingPrinter impressora;
        QVERIFY(imprimirPaginaTeste(impressora, kLayout, PapelNota{}));
        // With a default PapelNota no paper entry is recorded at all, yet all four texts still
        // print.
        QCOMPARE(impressora.count(Entry::Kind::PaperSize), 0);
        QCOMPARE(impressora.count(Entry::Kind::Text), 4);
    }

    void previaComOsMesmosTextos()
    {
        RecordingPrinter impressora;
        // The preview is laid out from the layout and paper alone, with no printer argument; the
        // last argument is the page title.
        const LaidOutReport previa = paginaTesteParaPrevia(kLayout, PapelNota{false, 16000, 12000}, "Página de teste");
        QCOMPARE(previa.pages.size(), size_t(1));
        QCOMPARE(previa.pages[0].texts(),
                 (QStringList{"000123", "CLIENTE DE EXEMPLO LTDA", "1.347,50", "Base de Calculo ISS"}));
        QCOMPARE(previa.pages[0].items[0].rect.topLeft(), QPointF(9000, 1000));
        QVERIFY(previa.pages[0].items[0].font.bold);
        // The page size is read in inches and multiplied by 1440 twips per inch: 8.333… × 1440 ≈
        // 12000. qRound absorbs the floating-point remainder.
        const QSizeF tamanho = previa.pageSize.size(QPageSize::Inch) * 1440;
        QCOMPARE(qRound(tamanho.width()), 12000);
        QCOMPARE(qRound(tamanho.height()), 16000);
        // Laying out the preview prints nothing.
        QCOMPARE(impressora.entries().size(), 0);
    }

    // The page as a PDF: the sample values land at their twips positions.
    void pdfDaPaginaDeTeste()
    {
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath("pagina-teste.pdf");
        // A catalog of one printer gives QtPrinter a current device without consulting the
        // system's list.
        QtPrinter impressora([] { return QList<PrinterInfo>{{"Matricial Notas", "Epson FX-890"}}; });
        impressora.setOutputFileName(caminho);
        QVERIFY2(imprimirPaginaTeste(impressora, kLayout, PapelNota{false, 16000, 12000}),
                 qPrintable(impressora.lastError()));
        const QList<QSizeF> tamanhos = pdfPageSizes(caminho);
        QCOMPARE(tamanhos.size(), 1);
        // PDF units are points, at 20 twips each: 12000 / 20 = 600.
        QCOMPARE(qRound(tamanhos[0].width()), 600);  // 12000 twips
        QCOMPARE(qRound(tamanhos[0].height()), 800); // 16000 twips
        const QList<WordBox> palavras = pdfWords(caminho);
        // Returns a pointer into palavras, so it stays valid only while palavras lives; returns
        // null if the word is absent.
        auto achar = [&](const QString& texto) -> const WordBox* {
            for (const WordBox& w : palavras)
                if (w.word == texto)
                    return &w;
            return nullptr;
        };
        const WordBox* numero = achar("000123");
        QVERIFY(numero);
        // 9000 twips is 450 points. The vertical tolerance is wider because the box top depends on
        // the font's ascent.
        QVERIFY(qAbs(numero->box.left() - 9000 / 20.0) < 2);
        QVERIFY(qAbs(numero->box.top() - 1000 / 20.0) < 4);
        // Words come back as separate boxes, so the client's name is found by its first word.
        const WordBox* cliente = achar("CLIENTE");
        QVERIFY(cliente);
        QVERIFY(qAbs(cliente->box.left() - 600 / 20.0) < 2);
        QVERIFY(qAbs(cliente->box.top() - 3000 / 20.0) < 4);
        QVERIFY(!achar("12.345.678/0001-95")); // omitted field
    }
};

// QTEST_MAIN creates a GUI application object, which font resolution and painting need.
QTEST_MAIN(TestPaginaTeste)
#include "tst_paginateste.moc"
