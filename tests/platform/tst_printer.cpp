// The printer object: the recorded test page, and text, positions, pictures,
// pages and paper written to PDF by the Qt printer and read back.
#include "tst_printsupport.h"

#include "platform/printing/PaperSizes.h"
#include "platform/printing/PrinterFonts.h"
#include "platform/printing/QtPrinter.h"
#include "platform/printing/RecordingPrinter.h"
#include "platform/printing/TestPage.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QPrinterInfo>
#include <QtTest>

using namespace tarvelune;
using namespace tarvelune::test;

namespace {

// Two catalog entries. QtPrinter takes the first one, the laser, as current, as the PDF tests
// show.
const PrinterInfo kLaser{QStringLiteral("Laser Escritório"), QStringLiteral("HP LaserJet 4")};
const PrinterInfo kMatricial{QStringLiteral("Matricial Notas"), QStringLiteral("Epson FX-890")};

// The catalog is a function that QtPrinter calls to list printers, so tests never depend on
// installed ones.
QtPrinter::Catalog fakeCatalog()
{
    return [] { return QList<PrinterInfo>{kLaser, kMatricial}; };
}

// Returns the first box with exactly this word, or null. The pointer is valid only while words
// lives.
const WordBox* findWord(const QList<WordBox>& words, const QString& word)
{
    for (const WordBox& w : words) {
        if (w.word == word)
            return &w;
    }
    return nullptr;
}

} // namespace

// The scripted dialogs, with where each file chooser opened recorded.
class EscolhasDeArquivo final : public Dialogs {
public:
    // Installs itself as the dialogs while alive. On destruction it puts back the scripted
    // dialogs, not whatever was installed before, so it must die before them.
    explicit EscolhasDeArquivo(ScriptedDialogs& respostas) : m_respostas(respostas) { installDialogs(this); }
    ~EscolhasDeArquivo() override { installDialogs(&m_respostas); }
    // QStringList::value gives an empty string for an index never recorded.
    QString value(int i) const { return m_propostas.value(i); }

    DialogAnswer message(const QString& text, const QString& title, DialogIcon icon, DialogButtons buttons,
                         DialogAnswer padrao) override
    {
        return m_respostas.message(text, title, icon, buttons, padrao);
    }
    QString openFileName(const QString& title, const QString& folder, const QString& filter) override
    {
        // Records the folder each chooser is opened in, then forwards the call unchanged.
        m_propostas << folder;
        return m_respostas.openFileName(title, folder, filter);
    }
    QString saveFileName(const QString& title, const QString& folder, const QString& filter) override
    {
        m_propostas << folder;
        return m_respostas.saveFileName(title, folder, filter);
    }
    QString folderName(const QString& title, const QString& folder) override
    {
        m_propostas << folder;
        return m_respostas.folderName(title, folder);
    }
    void beep() override { m_respostas.beep(); }

private:
    ScriptedDialogs& m_respostas;
    QStringList m_propostas;
};

class TestPrinter : public QObject {
    Q_OBJECT

private slots:
    void testPageIsRecordedWithItsFontTextsAndPositions()
    {
        RecordingPrinter recorder({kLaser, kMatricial});
        // The current printer is chosen so the page names the matrix printer and its driver.
        QVERIFY(recorder.selectPrinter(kMatricial.deviceName));
        QVERIFY(printTestPage(recorder));

        using Kind = RecordingPrinter::Entry::Kind;
        const QList<RecordingPrinter::Entry> entries = recorder.entries();
        // Seven entries: font name, font size, four text lines and EndDoc.
        QCOMPARE(entries.size(), 7);
        QCOMPARE(entries[0].kind, Kind::FontName);
        QCOMPARE(entries[0].text, QStringLiteral("Courier New"));
        QCOMPARE(entries[1].kind, Kind::FontSize);
        QCOMPARE(entries[1].value, 10.0);
        QCOMPARE(entries[6].kind, Kind::EndDoc);

        const QStringList expected{QStringLiteral("TESTE DE IMPRESSÃO"), QString(50, QLatin1Char('-')),
                                   QStringLiteral("Nome da Impressora: Matricial Notas"),
                                   QStringLiteral("Driver da Impressora: Epson FX-890")};
        // Courier New 10 stands on Liberation Mono, whose lines are as tall:
        // 1.133 em, about 227 twips.
        const double lineHeight = recorder.textHeight();
        QVERIFY2(qAbs(lineHeight - 226.6) < 3, qPrintable(QString::number(lineHeight)));
        for (int i = 0; i < expected.size(); ++i) {
            const RecordingPrinter::Entry& text = entries[2 + i];
            QCOMPARE(text.kind, Kind::Text);
            QCOMPARE(text.text, expected[i]);
            QCOMPARE(text.fontName, QStringLiteral("Courier New"));
            QCOMPARE(text.fontSize, 10.0);
            QCOMPARE(text.position.x(), 0.0);
            // Each line starts at the left edge, one line height below the one before.
            QCOMPARE(text.position.y(), i * lineHeight);
        }
        // The document ended: the next one starts at the corner again.
        QCOMPARE(recorder.currentX(), 0.0);
        QCOMPARE(recorder.currentY(), 0.0);
    }

    void printMovesToTheNextLineAndKeepsTheFont()
    {
        RecordingPrinter recorder;
        recorder.setFontName(QStringLiteral("Arial Narrow"));
        recorder.setFontSize(12);
        recorder.setFontBold(true);
        recorder.setCurrentX(1500);
        recorder.setCurrentY(3000);
        // print writes at the current position, then moves x back to 0 and y down by one text
        // height: 3000 + textHeight.
        recorder.print(QStringLiteral("primeira"));
        QCOMPARE(recorder.currentX(), 0.0);
        QCOMPARE(recorder.currentY(), 3000 + recorder.textHeight());
        recorder.setFontBold(false);
        recorder.print(QStringLiteral("segunda"));
        // A new page resets y to the top.
        recorder.newPage();
        QCOMPARE(recorder.currentY(), 0.0);

        const auto texts = recorder.entries(RecordingPrinter::Entry::Kind::Text);
        QCOMPARE(texts.size(), 2);
        QCOMPARE(texts[0].position, QPointF(1500, 3000));
        QVERIFY(texts[0].fontBold);
        QCOMPARE(texts[0].fontName, QStringLiteral("Arial Narrow"));
        QCOMPARE(texts[0].fontSize, 12.0);
        QCOMPARE(texts[1].position.x(), 0.0);
        // Font name and size persist across prints; only the bold flag was changed between them.
        QVERIFY(!texts[1].fontBold);
        QCOMPARE(texts[1].fontName, QStringLiteral("Arial Narrow"));
    }

    void formFontsUseTheirMetricCompatibleStandIns_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("family");
        QTest::newRow("Arial Narrow") << "Arial Narrow" << "Liberation Sans Narrow";
        QTest::newRow("Courier New") << "Courier New" << "Liberation Mono";
        // The lowercase "arial" still maps, so names are matched regardless of case.
        QTest::newRow("Arial") << "arial" << "Liberation Sans";
        QTest::newRow("Times New Roman") << "Times New Roman" << "Liberation Serif";
        // A name with no mapping is returned unchanged.
        QTest::newRow("other names stay") << "DejaVu Sans" << "DejaVu Sans";
    }

    void formFontsUseTheirMetricCompatibleStandIns()
    {
        QFETCH(QString, name);
        QFETCH(QString, family);
        QCOMPARE(printableFamily(name), family);
        // The stand-in is installed, so the font really drawn is that family.
        QCOMPARE(QFontInfo(twipsFont(name, 10, false)).family(), family);
        const QStringList offered = RecordingPrinter().fonts();
        // The font list offered to users contains the form's font name itself.
        QVERIFY(offered.contains(name, Qt::CaseInsensitive));
    }

    void paperSizesGiveThePageMeasures_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        // A4 is 210 × 297 mm; 210 / 25.4 × 1440 ≈ 11906 twips. Letter is 8.5 × 1440 = 12240 by 11
        // × 1440 = 15840.
        QTest::newRow("A4") << paper::A4 << 11906.0 << 16838.0;
        QTest::newRow("Letter") << paper::Letter << 12240.0 << 15840.0;
        // An unrecognised code falls back to A4's measures.
        QTest::newRow("unknown code: A4") << 4711 << 11906.0 << 16838.0;
    }

    void paperSizesGiveThePageMeasures()
    {
        QFETCH(int, code);
        QFETCH(double, width);
        QFETCH(double, height);
        RecordingPrinter recorder;
        recorder.setPaperSize(code);
        QCOMPARE(qRound(recorder.pageWidth()), qRound(width));
        QCOMPARE(qRound(recorder.pageHeight()), qRound(height));
    }

    void userDefinedPaperKeepsBothMeasures()
    {
        RecordingPrinter recorder;
        recorder.setPaperSize(paper::UserDefined);
        // Height is set before width, and neither setting undoes the other.
        recorder.setPaperHeight(8000);
        recorder.setPaperWidth(12000);
        QCOMPARE(recorder.paperSize(), paper::UserDefined);
        QCOMPARE(qRound(recorder.pageWidth()), 12000);
        QCOMPARE(qRound(recorder.pageHeight()), 8000);
    }

    void testPageWrittenToPdfReadsBack()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("teste.pdf"));
        QtPrinter qtPrinter(fakeCatalog());
        // With no selection, the current printer is the catalog's first.
        QCOMPARE(qtPrinter.deviceName(), kLaser.deviceName);
        qtPrinter.setOutputFileName(path);
        QVERIFY2(printTestPage(qtPrinter), qPrintable(qtPrinter.lastError()));

        const QStringList pages = pdfPages(path);
        QCOMPARE(pages.size(), 1);
        QCOMPARE(pageLines(pages[0]), (QStringList{QStringLiteral("TESTE DE IMPRESSÃO"), QString(50, QLatin1Char('-')),
                                                   QStringLiteral("Nome da Impressora: Laser Escritório"),
                                                   QStringLiteral("Driver da Impressora: HP LaserJet 4")}));
        // The PDF embeds Liberation Mono, so Courier New was drawn through its mapped family.
        QVERIFY2(pdfFonts(path).contains(QLatin1String("LiberationMono")), qPrintable(pdfFonts(path)));
        const QList<QSizeF> sizes = pdfPageSizes(path);
        QCOMPARE(sizes.size(), 1);
        // 11906 / 20 ≈ 595 and 16838 / 20 ≈ 842 points: the default A4 page.
        QCOMPARE(qRound(sizes[0].width()), 595);
        QCOMPARE(qRound(sizes[0].height()), 842);
    }

    void textLandsAtItsTwipsPosition_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::newRow("corner") << 0.0 << 0.0;
        // 1440 and 2880 twips land at 72 and 144 points.
        QTest::newRow("one inch, two inches") << 1440.0 << 2880.0;
        QTest::newRow("form field") << 6135.0 << 3705.0;
    }

    void textLandsAtItsTwipsPosition()
    {
        QFETCH(double, x);
        QFETCH(double, y);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("posicao.pdf"));
        QtPrinter qtPrinter(fakeCatalog());
        qtPrinter.setOutputFileName(path);
        qtPrinter.setFontName(QStringLiteral("Courier New"));
        qtPrinter.setFontSize(12);
        qtPrinter.setCurrentX(x);
        qtPrinter.setCurrentY(y);
        qtPrinter.print(QStringLiteral("MARCA"));
        qtPrinter.print(QStringLiteral("LINHA2"));
        QVERIFY(qtPrinter.endDoc());

        const QList<WordBox> words = pdfWords(path);
        const WordBox* mark = findWord(words, QStringLiteral("MARCA"));
        const WordBox* next = findWord(words, QStringLiteral("LINHA2"));
        QVERIFY(mark && next);
        // 20 twips to the point; the box's top is the top of the text line.
        QVERIFY2(qAbs(mark->box.left() - x / 20) < 1.5, qPrintable(QString::number(mark->box.left())));
        QVERIFY2(qAbs(mark->box.top() - y / 20) < 1.5, qPrintable(QString::number(mark->box.top())));
        // The next print starts the next line at the left edge.
        QVERIFY(qAbs(next->box.left()) < 1.5);
        // The second line starts more than 10 points lower, as expected from a 12-point font.
        QVERIFY(next->box.top() > mark->box.top() + 10);
    }

    void newPageAndUserDefinedPaperReachThePdf()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("paginas.pdf"));
        QtPrinter qtPrinter(fakeCatalog());
        qtPrinter.setOutputFileName(path);
        qtPrinter.setPaperSize(paper::UserDefined);
        qtPrinter.setPaperHeight(8640); // 6 inches
        // 11520 × 8640 twips become 576 × 432 points on both pages, and the page height is still
        // set first.
        qtPrinter.setPaperWidth(11520); // 8 inches
        qtPrinter.print(QStringLiteral("Nota 000045"));
        qtPrinter.newPage();
        qtPrinter.print(QStringLiteral("Nota 000046"));
        QVERIFY(qtPrinter.endDoc());

        const QStringList pages = pdfPages(path);
        QCOMPARE(pages.size(), 2);
        QCOMPARE(pageLines(pages[0]), QStringList{QStringLiteral("Nota 000045")});
        QCOMPARE(pageLines(pages[1]), QStringList{QStringLiteral("Nota 000046")});
        const QList<QSizeF> sizes = pdfPageSizes(path);
        QCOMPARE(sizes.size(), 2);
        QCOMPARE(qRound(sizes[0].width()), 576);
        QCOMPARE(qRound(sizes[0].height()), 432);
    }

    void pictureIsScaledIntoItsRectangle()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("logo.pdf"));
        QImage logo(10, 10, QImage::Format_RGB32);
        logo.fill(Qt::red);
        QtPrinter qtPrinter(fakeCatalog());
        qtPrinter.setOutputFileName(path);
        // Arguments are left, top, width and height in twips; the 10 × 10 image is stretched to
        // fill them.
        qtPrinter.paintPicture(logo, 1440, 2880, 2880, 1440); // 1 in from the left, 2 in down, 2 x 1 in
        QVERIFY(qtPrinter.endDoc());

        const QImage page = pdfPageImage(path, 1);
        QVERIFY(!page.isNull());
        // Red is tested with thresholds so that edge smoothing does not flip inside pixels.
        const auto isRed = [&](int x, int y) { return page.pixelColor(x, y).red() > 200 && page.pixelColor(x, y).green() < 60; };
        // The probes match a 72-pixel-per-inch rendering, where the rectangle spans x 72–216 and y
        // 144–216. Both inside probes sit near opposite corners.
        QVERIFY(isRed(75, 147));
        QVERIFY(isRed(212, 212));
        QVERIFY(!isRed(68, 170));  // left of it
        QVERIFY(!isRed(220, 170)); // right of it
        QVERIFY(!isRed(100, 220)); // below it
    }

    void endingAnEmptyDocumentPrintsNothing()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("vazio.pdf"));
        QtPrinter qtPrinter(fakeCatalog());
        qtPrinter.setOutputFileName(path);
        // Ending a document with nothing printed still succeeds, and no file is created.
        QVERIFY(qtPrinter.endDoc());
        QVERIFY(!QFile::exists(path));
    }

    void unwritableFileIsReportedNotSucceeded()
    {
        QtPrinter qtPrinter(fakeCatalog());
        qtPrinter.setOutputFileName(QStringLiteral("/nonexistent-folder/x/teste.pdf"));
        QVERIFY(!printTestPage(qtPrinter));
        // The error names the printer, and the next document with a writable path succeeds.
        QVERIFY(qtPrinter.lastError().contains(kLaser.deviceName));
        // The failure does not stick to the next document.
        QTemporaryDir dir;
        qtPrinter.setOutputFileName(dir.filePath(QStringLiteral("ok.pdf")));
        QVERIFY(printTestPage(qtPrinter));
    }

    void pdfPseudoPrinterAsksWhereTheFileGoes()
    {
        ScriptedDialogs scripted;
        QTemporaryDir dir;
        const QString chosen = dir.filePath(QStringLiteral("escolhido"));
        // The chosen name has no extension; the printer writes it with ".pdf" appended.
        scripted.queueFileName(chosen);
        // Declared after scripted so it is destroyed first and puts scripted back.
        const EscolhasDeArquivo propostas(scripted);
        QtPrinter qtPrinter([] { return QList<PrinterInfo>{QtPrinter::pdfPrinter()}; });
        QCOMPARE(qtPrinter.deviceName(), QStringLiteral("PDF"));
        // The chooser proposes the document's name; the user is told where the file went.
        qtPrinter.setDocumentName(QStringLiteral("Notas Fiscais 000001"));
        QVERIFY(printTestPage(qtPrinter));
        QVERIFY(QFile::exists(chosen + QStringLiteral(".pdf")));
        QVERIFY(pdfPages(chosen + QStringLiteral(".pdf")).value(0).contains(QLatin1String("Nome da Impressora: PDF")));
        // The first proposal is the document name plus ".pdf".
        QCOMPARE(QFileInfo(propostas.value(0)).fileName(), QStringLiteral("Notas Fiscais 000001.pdf"));
        QCOMPARE(scripted.texts(),
                 QStringList{QStringLiteral("Arquivo gravado em %1.").arg(QDir::toNativeSeparators(chosen + ".pdf"))});

        // No file chosen: nothing printed, and no error to show. The next
        // document, of no name, is proposed in the folder used last.
        QVERIFY(!printTestPage(qtPrinter));
        QVERIFY(qtPrinter.lastError().isEmpty());
        // The unnamed document is proposed as "Documento.pdf" in the folder chosen last.
        QCOMPARE(propostas.value(1), QDir(dir.path()).filePath(QStringLiteral("Documento.pdf")));
        QCOMPARE(scripted.texts().size(), 1);
    }

    void systemListOffersThePdfPseudoPrinterWhenNoneIsInstalled()
    {
        const QList<PrinterInfo> list = QtPrinter::systemPrinters();
        // The system list is never empty: the PDF pseudo printer fills it only when no real
        // printer exists.
        QVERIFY(!list.isEmpty());
        if (QPrinterInfo::availablePrinters().isEmpty())
            QCOMPARE(list, QList<PrinterInfo>{QtPrinter::pdfPrinter()});
        else
            QVERIFY(!list.contains(QtPrinter::pdfPrinter()));
    }

    void selectingAnUnknownPrinterKeepsTheCurrentOne()
    {
        QtPrinter qtPrinter(fakeCatalog());
        // An unknown name returns false and leaves the laser current.
        QVERIFY(!qtPrinter.selectPrinter(QStringLiteral("Inexistente")));
        QCOMPARE(qtPrinter.current(), kLaser);
        QVERIFY(qtPrinter.selectPrinter(kMatricial.deviceName));
        QCOMPARE(qtPrinter.current(), kMatricial);
    }

    void installedPrinterIsTheCurrentPrinterWhileItLives()
    {
        {
            RecordingPrinter recorder;
            // While the recorder lives, it is the one printer() returns.
            QCOMPARE(&printer(), static_cast<Printer*>(&recorder));
        }
        // Once the recorder is gone, printer() is a QtPrinter again.
        QVERIFY(dynamic_cast<QtPrinter*>(&printer()) != nullptr);
    }
};

QTEST_MAIN(TestPrinter)
#include "tst_printer.moc"
