// Report documents: pages laid out from a description and rows, group and
// page sections, captions, errors, the preview and PDF read back.
#include "tst_printsupport.h"

#include "support/LeituraCsv.h"
#include "support/TestDatabase.h"

#include "platform/db/ColumnTypes.h"
#include "platform/printing/PrinterFonts.h"
#include "platform/printing/RecordingPrinter.h"
#include "platform/printing/report/RecordingReportViewer.h"
#include "platform/printing/report/QueryReportSource.h"
#include "platform/printing/report/ReportDocument.h"
#include "platform/printing/report/ReportLayout.h"
#include "platform/printing/report/ReportPreview.h"
#include "platform/system/Clock.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QAction>
#include <QFontMetricsF>
#include <QApplication>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

using namespace tarvelune;
using namespace tarvelune::test;

namespace {

QString money(const QVariant& value)
{
    return QString::number(value.toDouble(), 'f', 2);
}

// Section numbers: 1 report header, 2 page header, 3 group header, 4 detail,
// 5 group footer, 6 page footer, 7 report footer.
ReportDesign listDesign()
{
    ReportDesign d;
    d.name = QStringLiteral("rptTeste");
    // The title label starts with no text; listDocument fills it through setCaption(1,
    // "lblTitulo", ...), and section 1 prints once, so multiPageListWithGroupsAndTotals expects
    // the title on the first page only.
    d.addSection(SectionKind::ReportHeader, 400).add(label(QStringLiteral("lblTitulo"), QString(), 0, 0, 9000, 300).centred().bold().size(12));
    // "%d %t" is replaced by the date and time of the layout: under the FixedClock of 5 March 2024
    // 14:30 it reads "Emitido em 05/03/2024 14:30". The rule at 580 sits just inside the 600-twip
    // section, under the column headings at 300.
    d.addSection(SectionKind::PageHeader, 600)
        .add(label(QStringLiteral("lblEmpresa"), QString(), 0, 0, 5000, 240).bold())
        .add(text(QStringLiteral("Emitido em %d %t"), 5000, 0, 4000, 240).right())
        .add(text(QStringLiteral("Descrição"), 0, 300, 4000, 240))
        .add(text(QStringLiteral("Valor"), 6000, 300, 1500, 240).right())
        .add(rule(0, 580, 9000));
    // The header repeats each time the value of Grupo changes between rows, so kGroups yields the
    // headers Alfa, Beta and Gama in that order, each just before its first row.
    d.addGroupHeader(QStringLiteral("Grupo"), 300).add(field(QStringLiteral("Grupo"), 0, 30, 5000, 240).bold());
    // Detail rows are 240 twips high; the value goes through money, so row 7 prints "7.00" at the
    // same x (6000) as the "Valor" heading.
    d.addSection(SectionKind::Detail, 240)
        .add(field(QStringLiteral("Descricao"), 200, 0, 4000, 240))
        .add(field(QStringLiteral("Valor"), 6000, 0, 1500, 240).right().formatted(money));
    // The group footer sums Valor over the rows of its group only, e.g. Alfa's items 1..50 give
    // 50*51/2 = 1275, printed "1275.00".
    d.addGroupFooter(QStringLiteral("Grupo"), 300)
        .add(text(QStringLiteral("Total do grupo"), 200, 30, 3000, 240))
        .add(sum(QStringLiteral("Valor"), 6000, 30, 1500, 240).right().formatted(money));
    // "%P" is the total number of pages, so the footer text is known only once the whole report is
    // laid out; the footer label lblRodape gets its text from setCaption(6, ...).
    d.addSection(SectionKind::PageFooter, 300)
        .add(rule(0, 0, 9000))
        .add(label(QStringLiteral("lblRodape"), QString(), 0, 40, 5000, 240))
        .add(text(QStringLiteral("Página %p de %P"), 6000, 40, 3000, 240).right());
    // The report footer sums every row: for kGroups, 125*126/2 = 7875, printed "7875.00" on the
    // last page.
    d.addSection(SectionKind::ReportFooter, 300)
        .add(text(QStringLiteral("Total geral"), 200, 30, 3000, 240))
        .add(sum(QStringLiteral("Valor"), 6000, 30, 1500, 240).right().formatted(money));
    return d;
}

// One group of listRecords: the value written to Grupo and how many consecutive rows carry it.
struct GroupSize {
    QString name;
    int rows;
};

// Items numbered from 1 across the groups; each is worth its number.
QList<QVariantMap> listRecords(const QList<GroupSize>& groups)
{
    QList<QVariantMap> records;
    // n is not reset per group, so numbering runs on across groups: Alfa holds Item 001..050, Beta
    // starts at Item 051 and Gama at Item 096.
    int n = 0;
    for (const GroupSize& group : groups) {
        for (int i = 0; i < group.rows; ++i) {
            ++n;
            // arg(n, 3, 10, '0') pads to three digits ("Item 007"); Valor equals n as a double, so
            // each group's sum is an arithmetic series.
            records.append({{QStringLiteral("Grupo"), group.name},
                            {QStringLiteral("Descricao"), QStringLiteral("Item %1").arg(n, 3, 10, QLatin1Char('0'))},
                            {QStringLiteral("Valor"), double(n)}});
        }
    }
    return records;
}

const QList<GroupSize> kGroups{{QStringLiteral("Alfa"), 50}, {QStringLiteral("Beta"), 45}, {QStringLiteral("Gama"), 30}};

// The texts of all pages in order, without the page header and footer.
QStringList bodyTexts(const LaidOutReport& report)
{
    // The texts repeated on every page: the company caption, the two column headings and the
    // footer caption. Dropping them leaves a sequence that does not depend on where the pages
    // break.
    static const QStringList pageTexts{QStringLiteral("Empresa de Teste"), QStringLiteral("Descrição"),
                                       QStringLiteral("Valor"), QStringLiteral("Rodapé")};
    QStringList texts;
    for (const ReportPage& page : report.pages) {
        for (const QString& text : page.texts()) {
            // The page number and the issue time change from page to page or with the clock, so
            // they are matched by prefix rather than by exact text.
            if (!pageTexts.contains(text) && !text.startsWith(QStringLiteral("Página "))
                && !text.startsWith(QLatin1String("Emitido em ")))
                texts << text;
        }
    }
    return texts;
}

// Returns the 1-based number of the first page holding the text, or 0 when no page holds it; 0 can
// never be a real page number.
int pageOf(const LaidOutReport& report, const QString& text)
{
    for (size_t p = 0; p < report.pages.size(); ++p) {
        if (report.pages[p].texts().contains(text))
            return int(p) + 1;
    }
    return 0;
}

// Returns the first text item on the page whose text matches exactly, or nullptr. The pointer
// refers into page.items, so it stays usable only while that page is alive and its items are not
// changed.
const PageItem* itemWithText(const ReportPage& page, const QString& text)
{
    for (const PageItem& item : page.items) {
        if (item.kind == PageItem::Kind::Text && item.text == text)
            return &item;
    }
    return nullptr;
}

// A table Movimento (Grupo, Descricao, Valor) holding the records, numbered in order.
bool createMovements(Database& db, const QList<QVariantMap>& records)
{
    // Column types come from columnType for the connection's dialect, so the same CREATE TABLE
    // works on whichever engine the test database opened.
    const Dialect engine = db.engine();
    bool ok = db.exec(QStringLiteral("CREATE TABLE Movimento (MovimentoID %1 PRIMARY KEY, Grupo %2, Descricao %2, Valor %3)")
                          .arg(columnType(engine, ColumnKind::Long), columnType(engine, ColumnKind::Text, 50),
                               columnType(engine, ColumnKind::Double)))
                  .ok;
    // ok is part of the loop condition, so inserting stops at the first failure and the function
    // returns false. Keys are i + 1, so "ORDER BY MovimentoID" gives the rows back in the order of
    // records.
    for (int i = 0; ok && i < records.size(); ++i) {
        ok = db.exec({QStringLiteral("INSERT INTO Movimento (MovimentoID, Grupo, Descricao, Valor) VALUES (?, ?, ?, ?)"),
                      {i + 1, records[i][QStringLiteral("Grupo")], records[i][QStringLiteral("Descricao")],
                       records[i][QStringLiteral("Valor")]}})
                 .ok;
    }
    return ok;
}

std::unique_ptr<ReportDocument> listDocument()
{
    // A document over the in-memory kGroups rows, with captions for the report header (1), the
    // page header (2) and the page footer (6). Several tests take it as their starting point and
    // change one thing.
    auto document = std::make_unique<ReportDocument>(listDesign());
    document->setDataSource(listRecords(kGroups));
    document->setCaption(1, QStringLiteral("lblTitulo"), QStringLiteral("Relatório de Teste"));
    document->setCaption(2, QStringLiteral("lblEmpresa"), QStringLiteral("Empresa de Teste"));
    document->setCaption(6, QStringLiteral("lblRodape"), QStringLiteral("Rodapé"));
    return document;
}

} // namespace

// Qt Test cases for ReportDocument and ReportLayout: layout of list reports, page and group
// sections, growing, cut and picture controls, errors and the way they are reported, preview, PDF,
// printing, CSV export and row sources read page by page.
class TestPrintReport : public QObject {
    Q_OBJECT

private slots:
    void multiPageListWithGroupsAndTotals()
    {
        // The fixed clock lasts for the whole test and sets the time that "%d %t" prints in every
        // page header.
        FixedClock fixed(QDateTime(QDate(2024, 3, 5), QTime(14, 30)));
        auto document = listDocument();
        const std::optional<LaidOutReport> report = document->layout();
        QVERIFY(report);
        const int pages = int(report->pages.size());
        // An A4 page has room for about sixty 240-twip lines between the header, which ends at 720
        // + 600 = 1320, and the footer, which starts at about 15818. 125 rows plus group and
        // report sections therefore need at least three pages. On failure the message gives the
        // count.
        QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));

        // Every page has its header and its number; the title only the first.
        for (int p = 0; p < pages; ++p) {
            const QStringList texts = report->pages[size_t(p)].texts();
            // The report title belongs to the report header, so only page index 0 may contain it.
            QCOMPARE(texts.contains(QStringLiteral("Relatório de Teste")), p == 0);
            QVERIFY(texts.contains(QStringLiteral("Empresa de Teste")));
            QVERIFY(texts.contains(QStringLiteral("Emitido em 05/03/2024 14:30")));
            // Every page must show its own number and the final total, e.g. "Página 2 de 3" when
            // the report has three pages.
            QVERIFY(texts.contains(QStringLiteral("Página %1 de %2").arg(p + 1).arg(pages)));
        }

        // Each row once, in order, between its group's header and footer.
        QStringList expected{QStringLiteral("Relatório de Teste")};
        // The expected body is built with the same numbering as listRecords: title, then for each
        // group its name, every "Item nnn" with its value, and the group total; the grand total
        // comes last.
        int n = 0;
        double total = 0;
        for (const GroupSize& group : kGroups) {
            expected << group.name;
            double groupTotal = 0;
            for (int i = 0; i < group.rows; ++i) {
                ++n;
                expected << QStringLiteral("Item %1").arg(n, 3, 10, QLatin1Char('0')) << money(n);
                groupTotal += n;
            }
            expected << QStringLiteral("Total do grupo") << money(groupTotal);
            total += groupTotal;
        }
        expected << QStringLiteral("Total geral") << money(total);
        // An exact list comparison shows that each row appears once and in order, with no row
        // repeated or dropped at a page break.
        QCOMPARE(bodyTexts(*report), expected);
        // The report footer must land on the last page, after every group.
        QCOMPARE(pageOf(*report, QStringLiteral("Total geral")), pages);

        // The page footer sits at the bottom; no row runs into it.
        const double footerTop = 297 / 25.4 * 1440 - 720 - 300;
        for (const ReportPage& page : report->pages) {
            const PageItem* footer = itemWithText(page, QStringLiteral("Rodapé"));
            QVERIFY(footer);
            // The footer label sits 40 twips below the top of its section; the 0.01 tolerance
            // allows for the fractional twips of the A4 conversion.
            QVERIFY(qAbs(footer->rect.top() - (footerTop + 40)) < 0.01);
            for (const PageItem& item : page.items) {
                // Each "Item" text must end at or above the footer's top, so no detail row
                // overlaps the footer on any page.
                if (item.kind == PageItem::Kind::Text && item.text.startsWith(QLatin1String("Item ")))
                    QVERIFY(item.rect.bottom() <= footerTop + 0.01);
            }
        }
    }

    void listWrittenToPdfReadsBack()
    {
        auto document = listDocument();
        const std::optional<LaidOutReport> report = document->layout();
        QVERIFY(report);
        // QTemporaryDir removes the file and its folder when the test ends.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("lista.pdf"));
        QVERIFY(document->writePdf(path));

        // pdfPages extracts the text of each PDF page; the PDF must have exactly as many pages as
        // the layout.
        const QStringList pages = pdfPages(path);
        QCOMPARE(pages.size(), int(report->pages.size()));
        for (int p = 0; p < pages.size(); ++p) {
            const QStringList lines = pageLines(pages[p]);
            // The page footer is the lowest text on the page, so the last extracted line ends with
            // "Página p de N".
            QVERIFY2(lines.last().endsWith(QStringLiteral("Página %1 de %2").arg(p + 1).arg(pages.size())),
                     qPrintable(lines.last()));
            // The first page opens with the report header's title; later pages open with the page
            // header's company label.
            QVERIFY(lines.first().startsWith(p == 0 ? QStringLiteral("Relatório de Teste") : QStringLiteral("Empresa de Teste")));
            // The rows of the page are those the layout put there.
            QStringList laidOut;
            for (const QString& text : report->pages[size_t(p)].texts()) {
                if (text.startsWith(QLatin1String("Item ")))
                    laidOut << text;
            }
            QStringList read;
            for (const QString& line : lines) {
                if (line.startsWith(QLatin1String("Item ")))
                    read << line.section(QLatin1Char(' '), 0, 1);
            }
            QCOMPARE(read, laidOut);
        }
        // The pages are joined so that one search covers the whole document.
        const QString all = pages.join(QLatin1Char('\n'));
        const QStringList allLines = pageLines(all);
        QVERIFY(allLines.contains(QStringLiteral("Item 001 1.00")));
        QVERIFY(allLines.contains(QStringLiteral("Total do grupo 1275.00"))); // 1..50
        QVERIFY(allLines.contains(QStringLiteral("Total do grupo 3285.00"))); // 51..95
        QVERIFY(allLines.contains(QStringLiteral("Total do grupo 3315.00"))); // 96..125
        QVERIFY(pageLines(pages.last()).contains(QStringLiteral("Total geral 7875.00")));
        // The "Beta" group header must appear in the PDF on the same page where the layout placed
        // it.
        QCOMPARE(pageLines(pages[pageOf(*report, QStringLiteral("Beta")) - 1]).contains(QStringLiteral("Beta")), true);
    }

    void groupHeaderStaysWithItsFirstRow()
    {
        // A page of exactly ten 240-twip lines: group A fills nine of them,
        // so group B's header would be the last line of the page alone.
        ReportDesign d;
        d.name = QStringLiteral("rptPequeno");
        // 4000/20 by 2400/20 points is 200 x 120 pt, which at 20 twips per point is exactly 4000 x
        // 2400 twips: with zero margins that is ten lines of 240.
        d.pageSize = QPageSize(QSizeF(4000.0 / 20, 2400.0 / 20), QPageSize::Point, QString(), QPageSize::ExactMatch);
        d.margins = QMarginsF(0, 0, 0, 0);
        d.addGroupHeader(QStringLiteral("Grupo"), 240).add(field(QStringLiteral("Grupo"), 0, 0, 2000, 240));
        d.addSection(SectionKind::Detail, 240).add(field(QStringLiteral("Descricao"), 0, 0, 2000, 240));
        ReportDocument document(d);
        // Group A takes nine lines (its header plus 8 rows), so B's header would fall on line ten
        // with none of its rows after it. The layout moves it to page two instead, which then
        // holds B plus 5 rows.
        document.setDataSource(listRecords({{QStringLiteral("A"), 8}, {QStringLiteral("B"), 5}}));
        const std::optional<LaidOutReport> report = document.layout();
        QVERIFY(report);
        QCOMPARE(int(report->pages.size()), 2);
        QCOMPARE(report->pages[0].texts().size(), 9);
        QCOMPARE(report->pages[1].texts().first(), QStringLiteral("B"));
        // With zero margins the moved header starts at the very top of page two.
        QCOMPARE(itemWithText(report->pages[1], QStringLiteral("B"))->rect.top(), 0.0);
    }

    void detailWithPageBreakAfterGivesOnePagePerRow()
    {
        ReportDesign d;
        d.name = QStringLiteral("rptFicha");
        d.addSection(SectionKind::PageHeader, 300).add(text(QStringLiteral("Ficha"), 0, 0, 3000, 240));
        ReportSection& detail = d.addSection(SectionKind::Detail, 2000);
        detail.add(field(QStringLiteral("Descricao"), 0, 0, 3000, 240));
        // Each detail row ends its page; each page then carries the header, one row and the footer
        // "p/3".
        detail.pageBreakAfter = true;
        d.addSection(SectionKind::PageFooter, 300).add(text(QStringLiteral("%p/%P"), 0, 0, 3000, 240));
        ReportDocument document(d);
        document.setDataSource(listRecords({{QStringLiteral("A"), 3}}));
        const std::optional<LaidOutReport> report = document.layout();
        QVERIFY(report);
        // Three rows give three pages: the break after the last row adds no empty page.
        QCOMPARE(int(report->pages.size()), 3); // no blank page after the last
        for (int p = 0; p < 3; ++p) {
            QCOMPARE(report->pages[size_t(p)].texts(),
                     (QStringList{QStringLiteral("Ficha"), QStringLiteral("Item %1").arg(p + 1, 3, 10, QLatin1Char('0')),
                                  QStringLiteral("%1/3").arg(p + 1)}));
        }
    }

    void emptySourceStillPrintsHeadersAndFooters()
    {
        ReportDocument document(listDesign());
        // With no rows the report still lays out: one page with its page header and footer, and a
        // report footer whose sum over nothing prints "0.00".
        document.setDataSource(QList<QVariantMap>{});
        document.setCaption(2, QStringLiteral("lblEmpresa"), QStringLiteral("Empresa de Teste"));
        const std::optional<LaidOutReport> report = document.layout();
        QVERIFY(report);
        QCOMPARE(int(report->pages.size()), 1);
        const QStringList texts = report->pages[0].texts();
        QVERIFY(texts.contains(QStringLiteral("Empresa de Teste")));
        QVERIFY(texts.contains(QStringLiteral("Página 1 de 1")));
        QVERIFY(texts.contains(QStringLiteral("Total geral")));
        QVERIFY(texts.contains(QStringLiteral("0.00")));
        // No rows means no group, so neither the group header nor the group footer prints.
        QVERIFY(!texts.contains(QStringLiteral("Total do grupo")));
    }

    void growingTextPushesTheNextRowDown()
    {
        ReportDesign d;
        d.name = QStringLiteral("rptObs");
        d.addSection(SectionKind::Detail, 300)
            .add(field(QStringLiteral("Descricao"), 0, 0, 2000, 240))
            .add(field(QStringLiteral("Observacao"), 2100, 0, 1500, 240).growing());
        const QString longText = QStringLiteral("uma observação comprida que não cabe numa só linha de quinze centímetros "
                                                "de largura e por isso ocupa várias linhas");
        ReportDocument document(d);
        document.setDataSource(QList<QVariantMap>{
            {{QStringLiteral("Descricao"), QStringLiteral("primeira")}, {QStringLiteral("Observacao"), longText}},
            {{QStringLiteral("Descricao"), QStringLiteral("segunda")}, {QStringLiteral("Observacao"), QStringLiteral("curta")}}});
        const std::optional<LaidOutReport> report = document.layout();
        QVERIFY(report);
        const ReportPage& page = report->pages[0];
        const PageItem* grown = itemWithText(page, longText);
        const PageItem* first = itemWithText(page, QStringLiteral("primeira"));
        const PageItem* second = itemWithText(page, QStringLiteral("segunda"));
        QVERIFY(grown && first && second);
        QVERIFY(grown->wordWrap);
        // More than three lines: taller than 720 twips.
        QVERIFY(grown->rect.height() > 240 * 3);
        // The growth pushes the next row down: the 300-twip row plus the extra height beyond the
        // control's 240. E.g. a 960-high text puts "segunda" 300 + 720 = 1020 below "primeira".
        QCOMPARE(second->rect.top(), first->rect.top() + 300 + grown->rect.height() - 240);
        // A short text in the same growing control keeps its designed 240-twip height.
        QCOMPARE(itemWithText(page, QStringLiteral("curta"))->rect.height(), 240.0);
    }

    void pictureKeepsItsProportionsInItsFrame()
    {
        ReportDesign d;
        d.name = QStringLiteral("rptLogo");
        d.addSection(SectionKind::ReportHeader, 1500).add(image(QStringLiteral("imgLogotipo"), 7530, 195, 2445, 1320));
        ReportDocument document(d);
        // A 2:1 image in a 2445 x 1320 frame: fitting its width gives 2445 / 2 = 1222.5, which is
        // below 1320, so the width limits it and the height follows the ratio.
        QImage logo(200, 100, QImage::Format_RGB32);
        logo.fill(Qt::blue);
        QVERIFY(document.setPicture(1, QStringLiteral("imgLogotipo"), logo));
        const std::optional<LaidOutReport> report = document.layout();
        QVERIFY(report);
        const PageItem& item = report->pages[0].items.at(0);
        QCOMPARE(item.kind, PageItem::Kind::Picture);
        QCOMPARE(item.rect.width(), 2445.0);
        QCOMPARE(item.rect.height(), 1222.5);
        // Item rectangles are in page coordinates: the 720 left margin plus the control's x of
        // 7530.
        QCOMPARE(item.rect.left(), 720 + 7530.0);

        // Without a picture nothing is drawn.
        ReportDocument empty(d);
        // A picture control with no picture set adds no item at all to the page.
        QVERIFY(empty.layout()->pages[0].items.empty());
    }

    void reportWiderThanItsPaperIsAnError_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<bool>("fits");
        // A4 is 11 906 twips wide; the margins take 720 on each side.
        QTest::newRow("fits portrait") << 10466.0 << false << true;
        QTest::newRow("too wide portrait") << 10500.0 << false << false;
        QTest::newRow("fits landscape") << 13680.0 << true << true;
        QTest::newRow("too wide landscape") << 15500.0 << true << false;
    }

    void reportWiderThanItsPaperIsAnError()
    {
        QFETCH(double, width);
        QFETCH(bool, landscape);
        QFETCH(bool, fits);
        ReportDesign d = listDesign();
        d.width = width;
        ReportDocument document(d);
        document.setOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        document.setDataSource(listRecords({{QStringLiteral("A"), 2}}));
        // The spy is attached before layout so it catches the error: a design too wide gives an
        // empty optional and exactly one errorOccurred.
        QSignalSpy errors(&document, &ReportDocument::errorOccurred);
        QCOMPARE(document.layout().has_value(), fits);
        if (fits) {
            QCOMPARE(errors.size(), 0);
        } else {
            QCOMPARE(errors.size(), 1);
            QCOMPARE(errors[0][0].toString(), QStringLiteral("A largura do relatório é maior que a largura do papel."));
        }
    }

    void errorsReachTheErrorSignal_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("error");
        // "Valor" exists in section 2 only as a plain text heading, so it is not found as a label
        // there. The missing-column row adds a field in the detail section (4) bound to a column
        // the records do not have.
        QTest::newRow("unknown label") << "lblInexistente" << "" << "Controle não encontrado: lblInexistente (seção 2).";
        QTest::newRow("field is not a label") << "Valor" << "" << "Controle não encontrado: Valor (seção 2).";
        QTest::newRow("missing column") << "" << "ValorTotal" << "O campo \"ValorTotal\" não existe na fonte de dados.";
    }

    void errorsReachTheErrorSignal()
    {
        QFETCH(QString, control);
        QFETCH(QString, column);
        QFETCH(QString, error);
        ReportDesign d = listDesign();
        // Section 4 is the detail section of listDesign.
        if (!column.isEmpty())
            d.section(4)->add(field(column, 8000, 0, 900, 240));
        ReportDocument document(d);
        document.setDataSource(listRecords({{QStringLiteral("A"), 2}}));
        if (!control.isEmpty())
            QVERIFY(!document.setCaption(2, control, QStringLiteral("x")));
        RecordingReportViewer viewer;
        QSignalSpy errors(&document, &ReportDocument::errorOccurred);
        document.show();
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors[0][0].toString(), error);
        // On error nothing reaches the viewer.
        QVERIFY(viewer.shown().isEmpty());
    }

    void unhandledErrorIsShownByTheDocument()
    {
        // No slot is connected to errorOccurred here, and the document shows the error itself: a
        // dialog with the "Erro ao gerar o relatório - " prefix, an error icon, and the tag as its
        // title.
        ScriptedDialogs scripted;
        RecordingReportViewer viewer;
        ReportDocument document(listDesign());
        document.setTag(QStringLiteral("Relatório de Vendas"));
        document.setCaption(2, QStringLiteral("lblNada"), QStringLiteral("x"));
        document.show();
        QCOMPARE(scripted.texts(),
                 QStringList{QStringLiteral("Erro ao gerar o relatório - Controle não encontrado: lblNada (seção 2).")});
        QCOMPARE(scripted.last()->icon, DialogIcon::Error);
        QCOMPARE(scripted.last()->title, QStringLiteral("Relatório de Vendas"));
        QVERIFY(viewer.shown().isEmpty());
    }

    void unwritablePdfIsReported()
    {
        auto document = listDocument();
        QSignalSpy errors(document.get(), &ReportDocument::errorOccurred);
        // A folder that does not exist cannot be written: writePdf returns false and emits a
        // single error that starts with the message checked below.
        QVERIFY(!document->writePdf(QStringLiteral("/nonexistent-folder/x/lista.pdf")));
        QCOMPARE(errors.size(), 1);
        QVERIFY(errors[0][0].toString().startsWith(QStringLiteral("Não foi possível gravar o arquivo ")));
    }

    void showGoesToTheViewerWithCaptionsAndTag()
    {
        RecordingReportViewer viewer;
        auto document = listDocument();
        document->setTag(QStringLiteral("Relatório de Vendas"));
        document->show();
        // show() without a preview goes to the viewer once, passing on the design name, the tag,
        // the captions and the laid-out pages, whose title is the tag.
        QCOMPARE(viewer.shown().size(), 1);
        const RecordingReportViewer::Shown& shown = viewer.shown().first();
        QCOMPARE(shown.name, QStringLiteral("rptTeste"));
        QCOMPARE(shown.tag, QStringLiteral("Relatório de Vendas"));
        QCOMPARE(shown.caption(2, QStringLiteral("lblEmpresa")), QStringLiteral("Empresa de Teste"));
        QCOMPARE(shown.pages.title, QStringLiteral("Relatório de Vendas"));
        QVERIFY(shown.pageTexts().first().contains(QStringLiteral("Item 001")));
    }

    // The preview lays out only the page it shows; paging on goes on from
    // where the page before stopped, and the PDF it saves has every page.
    void previewShowsThePagesAndSavesThemAsPdf()
    {
        ScriptedDialogs scripted;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("previa.pdf"));
        // The next file dialog answers with this path, so the preview's PDF save goes there
        // without user input.
        scripted.queueFileName(path);
        auto document = listDocument();
        document->setTag(QStringLiteral("Relatório de Vendas"));
        QString title;
        int pagesShown = 0;
        QStringList lastPage;
        bool saved = false;
        // The preview is modal: act on it once it is up, then close it.
        std::function<void()> act = [&] {
            auto* preview = qobject_cast<ReportPreview*>(QApplication::activeModalWidget());
            if (!preview) {
                QTimer::singleShot(20, act);
                return;
            }
            title = preview->windowTitle();
            pagesShown = preview->pageCount();
            QCOMPARE(preview->currentPage(), 1);
            QVERIFY(!preview->pageImage().isNull());
            // Last, then first and next: the preview moves across pages and turns "next" off on
            // the last page.
            preview->actUltima->trigger();
            QCOMPARE(preview->currentPage(), pagesShown);
            QVERIFY(!preview->actProxima->isEnabled());
            preview->actPrimeira->trigger();
            preview->actProxima->trigger();
            QCOMPARE(preview->currentPage(), 2);
            // The save action is looked up by object name; saved records that it was found and
            // triggered.
            if (auto* save = preview->findChild<QAction*>(QStringLiteral("actSalvarPdf"))) {
                save->trigger();
                saved = true;
            }
            // Rejecting closes the preview, which lets show() return to the checks below.
            preview->reject();
        };
        // Scheduled before show(), so the first attempt runs once show()'s modal loop is spinning.
        QTimer::singleShot(0, act);
        document->show();

        QCOMPARE(title, QStringLiteral("Relatório de Vendas"));
        // The preview's page count must equal a full layout's, although it lays pages out one at a
        // time.
        QCOMPARE(pagesShown, int(document->layout()->pages.size()));
        QVERIFY(saved);
        const QStringList pages = pdfPages(path);
        QCOMPARE(pages.size(), pagesShown);
        QVERIFY(pageLines(pages.last()).contains(QStringLiteral("Total geral 7875.00")));
    }

    void printGoesStraightToTheCurrentPrinter()
    {
        // The recorder stands in for the current printer and captures each print job along with
        // its page range.
        RecordingPrinter recorder;
        auto document = listDocument();
        // print(1, 1) prints only the first page, which holds the report title.
        QVERIFY(document->print(1, 1));
        const auto reports = recorder.entries(RecordingPrinter::Entry::Kind::Report);
        QCOMPARE(reports.size(), 1);
        QCOMPARE(reports[0].fromPage, 1);
        QCOMPARE(reports[0].toPage, 1);
        QVERIFY(reports[0].report.pages[0].texts().contains(QStringLiteral("Relatório de Teste")));

        // The next job fails with this message; print() returns false and the message reaches
        // errorOccurred unchanged.
        recorder.failNextDocument(QStringLiteral("Impressora desligada."));
        QSignalSpy errors(document.get(), &ReportDocument::errorOccurred);
        QVERIFY(!document->print());
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors[0][0].toString(), QStringLiteral("Impressora desligada."));
    }

    // A sum adds the values as they print (rounded on their visible digits),
    // never binary fractions: 1,005 prints 1,01 and three of them sum 3,03.
    void sumsAddThePrintedValuesExactly_data()
    {
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("total");
        // A thousand 0.1s summed as doubles drift from 100; each rounded to 0.10 first, the sum is
        // exactly 100.00.
        QTest::newRow("tenths") << QVariantList(1000, 0.1) << 2 << "100.00";
        // As a double 1.005 lies just below 1.005, but it is summed as the 1.01 it prints, giving
        // 3.03.
        QTest::newRow("half cents up") << QVariantList{1.005, 1.005, 1.005} << 2 << "3.03";
        // The negative half rounds away from zero: -2.675 becomes -2.68, plus 1.00 gives -1.68.
        QTest::newRow("negative half cents") << QVariantList{-2.675, 1.0} << 2 << "-1.68";
        // Values that arrive as text are read as numbers: "0.335" counts as 0.34, twice 0.68.
        QTest::newRow("texts of the database") << QVariantList{QStringLiteral("0.335"), QStringLiteral("0.335")} << 2
                                               << "0.68";
        // With 0 decimals 2.5 counts as 3 and 0.4 as 0, so the sum is 6, printed "6.00" by money.
        QTest::newRow("whole units") << QVariantList{2.5, 2.5, 0.4} << 0 << "6.00";
    }

    void sumsAddThePrintedValuesExactly()
    {
        QFETCH(QVariantList, values);
        QFETCH(int, decimals);
        QFETCH(QString, total);
        ReportDesign d;
        d.name = QStringLiteral("rptSoma");
        d.addSection(SectionKind::Detail, 240).add(field(QStringLiteral("Valor"), 0, 0, 1500, 240));
        d.addSection(SectionKind::ReportFooter, 240)
            .add(sum(QStringLiteral("Valor"), 0, 0, 1500, 240).sumOf(decimals).formatted(money).named(QStringLiteral("Total")));
        QList<QVariantList> rows;
        for (const QVariant& value : values)
            rows << QVariantList{value};
        ReportDocument document(d);
        // fromTable takes the column names and then one list of values per row, in that column
        // order.
        document.setDataSource(ReportData::fromTable({QStringLiteral("Valor")}, rows));
        const std::optional<LaidOutReport> report = document.layout();
        QVERIFY(report);
        QCOMPARE(report->pages.back().texts().last(), total);
    }

    // A cut control keeps the beginning of a long text that fits its width,
    // on one line.
    void cutTextFitsItsControl()
    {
        ReportDesign d;
        d.name = QStringLiteral("rptCorte");
        d.addSection(SectionKind::Detail, 240)
            .add(field(QStringLiteral("Nome"), 0, 0, 1200, 240).cutToWidth())
            .add(field(QStringLiteral("Nome"), 1300, 0, 9000, 240).cutToWidth());
        const QString longName = QStringLiteral("Comércio de Parafusos e Ferragens Irmãos Albuquerque Ltda");
        ReportDocument document(d);
        document.setDataSource(ReportData::fromTable({QStringLiteral("Nome")}, {{longName}}));
        const std::optional<LaidOutReport> report = document.layout();
        QVERIFY(report);
        const std::vector<PageItem>& items = report->pages.front().items;
        QCOMPARE(items.size(), size_t(2));
        const PageItem& narrow = items[0];
        QVERIFY(!narrow.text.isEmpty());
        QVERIFY(narrow.text.size() < longName.size());
        QVERIFY(longName.startsWith(narrow.text));
        QVERIFY(!narrow.wordWrap);
        // The font is built from the item's own font name and size, so its widths compare directly
        // with the control's 1200 twips.
        const QFontMetricsF metrics(twipsFont(narrow.font.name, narrow.font.size, false));
        QVERIFY(metrics.horizontalAdvance(narrow.text) <= 1200);
        // Together with the previous check, the kept prefix is the longest one that fits: one more
        // character would go past 1200.
        QVERIFY(metrics.horizontalAdvance(longName.left(narrow.text.size() + 1)) > 1200);
        // A text that fits is left whole.
        QCOMPARE(items[1].text, longName);
    }

    // The preview's CSV button writes the document's rows: a header line, a
    // decimal comma, dates dd/mm/yyyy, fields with ";" or quotes quoted.
    void previewExportsTheRowsAsCsv()
    {
        ScriptedDialogs scripted;
        QTemporaryDir dir;
        // The path has no extension, and the file is then read back as path + ".csv", so the
        // export adds the extension.
        const QString path = dir.filePath(QStringLiteral("linhas"));
        scripted.queueFileName(path);
        ReportDesign d;
        d.name = QStringLiteral("rptCsv");
        // The document's columns under its captions, left to right, as it prints them.
        const QStringList columns{QStringLiteral("Codigo"), QStringLiteral("Descricao"), QStringLiteral("Valor"),
                                  QStringLiteral("Data"), QStringLiteral("Obs")};
        const QStringList captions{QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Valor (R$)"),
                                   QStringLiteral("Data"), QStringLiteral("Observação")};
        ReportSection& cabecalho = d.addSection(SectionKind::PageHeader, 600);
        // A title over every column: the headings below it name them.
        cabecalho.add(text(QStringLiteral("Itens de Estoque"), 0, 0, 10000, 240));
        ReportSection& detalhe = d.addSection(SectionKind::Detail, 240);
        // Controls are added in the order 1, 0, 2, 3, 4 but placed at x = i*2000, so CSV columns
        // follow position on the page, not insertion order: the header equals captions as written.
        const int ordem[] = {1, 0, 2, 3, 4}; // the description drawn first, the code left of it
        for (int i : ordem) {
            cabecalho.add(text(captions.at(i), i * 2000, 300, 1900, 240));
            ReportControl coluna = field(columns.at(i), i * 2000 + 100, 0, 1700, 240);
            // Money as the documents print it ("1.234,50"): the CSV drops the thousands separator.
            const ValueFormat reais = [](const QVariant& v) {
                return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v.toDouble(), 'f', 2);
            };
            detalhe.add(i == 2 ? coluna.formatted(reais) : coluna);
        }
        // The rows hold a ";", quotes, null date and text values, a negative value and an embedded
        // newline, so quoting and empty fields are all exercised.
        const QList<QVariantList> rows{
            {qlonglong(1), QStringLiteral("Parafuso; sextavado"), 1234.5, QDate(2024, 3, 5), QVariant()},
            {qlonglong(2), QStringLiteral("Porca \"borboleta\""), 0.1, QDate(2024, 12, 31), QStringLiteral("ação")},
            {qlonglong(3), QStringLiteral("Arruela"), -7.0, QVariant(), QStringLiteral("duas\nlinhas")}};
        ReportDocument document(d);
        document.setDataSource(ReportData::fromTable(columns, rows));
        bool exported = false;
        // The same wait-for-modal pattern as the PDF test: poll until the preview is up, trigger
        // the CSV action found by its object name, then close.
        std::function<void()> act = [&] {
            auto* preview = qobject_cast<ReportPreview*>(QApplication::activeModalWidget());
            if (!preview) {
                QTimer::singleShot(20, act);
                return;
            }
            if (auto* csv = preview->findChild<QAction*>(QStringLiteral("actExportarCsv"))) {
                csv->trigger();
                exported = true;
            }
            preview->reject();
        };
        QTimer::singleShot(0, act);
        document.show();
        QVERIFY(exported);

        QFile file(path + QStringLiteral(".csv"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        // Lines end in CRLF, including the last one.
        QVERIFY(bytes.endsWith("\r\n"));
        // lerCsv honours quoted fields, so the newline inside "duas\nlinhas" stays in one field
        // and the file yields four records.
        const QList<QStringList> lines = lerCsv(bytes);
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[0], captions);
        QCOMPARE(lines[1], (QStringList{"1", "Parafuso; sextavado", "1234,50", "05/03/2024", ""}));
        QCOMPARE(lines[2], (QStringList{"2", "Porca \"borboleta\"", "0,10", "31/12/2024", "ação"}));
        QCOMPARE(lines[3], (QStringList{"3", "Arruela", "-7,00", "", "duas\nlinhas"}));
        // Where the file went is told.
        QVERIFY(scripted.texts().last().startsWith(QStringLiteral("Arquivo gravado em ")));
    }

    // Pages laid out one at a time, in any order, are the pages laid out all
    // together: group, page and report sums, page numbers and breaks included.
    void pagesLaidOutOneByOneAreThoseOfTheWholeReport()
    {
        ReportDesign design = listDesign();
        // A sum added to the group header (section 3) prints the total of rows that come after it:
        // Alfa's header shows 1275.00 on page one. Section 6 gains a sum of each page's own rows.
        design.section(3)->add(sum(QStringLiteral("Valor"), 6000, 30, 1500, 240).right().formatted(money));
        design.section(6)->add(sum(QStringLiteral("Valor"), 4000, 40, 1500, 240).right().formatted(money));
        const ReportData data = ReportData::fromRecords(listRecords(kGroups));
        const QDateTime when(QDate(2024, 3, 10), QTime(9, 30));
        // A fixed time makes "Emitido em" the same in both layouts, so the whole run and the
        // page-by-page run can be compared item by item.
        ReportLayout whole(design, data, when);
        const std::optional<LaidOutReport> all = whole.run();
        QVERIFY(all);
        const int count = int(all->pages.size());
        QVERIFY(count >= 3);
        // Page sums: each page footer adds the rows of its own page.
        QVERIFY(all->pages[0].texts().contains(QStringLiteral("Alfa")));
        QVERIFY(all->pages[0].texts().contains(QStringLiteral("1275.00"))); // group header: 1 + .. + 50

        ReportLayout paged(design, data, when);
        // paginate must come before page(): it fixes the page count (equal to the whole run's) and
        // the number of rows (125).
        QVERIFY(paged.paginate());
        QCOMPARE(paged.pageCount(), count);
        QCOMPARE(paged.rowCount(), 125);
        // Pages are asked for out of order and more than once, the last page first; each must
        // match the whole run in item count, text and rectangle, page sums included.
        for (const int index : {count - 1, 0, 1, 2, count - 1, 1, 0}) {
            const std::optional<ReportPage> page = paged.page(index);
            QVERIFY(page);
            QCOMPARE(page->items.size(), all->pages[size_t(index)].items.size());
            for (size_t i = 0; i < page->items.size(); ++i) {
                QCOMPARE(page->items[i].text, all->pages[size_t(index)].items[i].text);
                QCOMPARE(page->items[i].rect, all->pages[size_t(index)].items[i].rect);
            }
        }
        // An index one past the last page gives an empty optional.
        QVERIFY(!paged.page(count));
    }

    // A query's rows are read as the pages are laid out and read again for a
    // page laid out anew; reading stopped by another statement on the
    // connection is an error, never a shorter report.
    void queryRowsAreReadPageByPage()
    {
        TARVELUNE_OPEN_TEST_DATABASE(test);
        Database& db = test.db();
        QVERIFY(createMovements(db, listRecords(kGroups)));
        const SqlStatement select(QStringLiteral("SELECT Grupo, Descricao, Valor FROM Movimento ORDER BY MovimentoID"));
        auto document = listDocument();
        const std::optional<LaidOutReport> fromMemory = document->layout();
        QVERIFY(fromMemory);
        // The same document now reads from a query; the progress callback gets the number of rows
        // read, and returning true lets the layout go on. At the end it has been told 125.
        document->setDataSource(std::make_shared<QueryReportSource>(db, select));
        qint64 told = 0;
        document->setProgress([&told](qint64 rows) {
            told = rows;
            return true;
        });
        const std::optional<LaidOutReport> fromQuery = document->layout();
        QVERIFY(fromQuery);
        QCOMPARE(told, 125);
        QCOMPARE(bodyTexts(*fromQuery), bodyTexts(*fromMemory));
        QCOMPARE(fromQuery->pages.size(), fromMemory->pages.size());

        // Stopped while counting: nothing shown, no error told.
        ScriptedDialogs scripted;
        RecordingReportViewer viewer;
        // A callback returning false stops the layout: show() then neither shows the report nor
        // opens an error dialog.
        document->setProgress([](qint64) { return false; });
        document->show();
        QVERIFY(viewer.shown().isEmpty());
        QVERIFY(scripted.texts().isEmpty());

        // Ten rows read, then another statement runs on the same connection; reading on must
        // either reach all 125 rows or leave an error, never end early without one.
        QueryReportSource source(db, select);
        QVERIFY(source.rewind());
        int read = 0;
        while (read < 10 && source.next())
            ++read;
        QVERIFY(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Movimento")).toInt() == 125);
        while (source.next())
            ++read;
        QVERIFY2(read == 125 || !source.error().isEmpty(), qPrintable(QString::number(read)));

        // A page whose reading was stopped so is laid out again from the start.
        ReportLayout pages(document->design(), source, QDateTime(QDate(2024, 3, 10), QTime(9, 0)));
        QVERIFY(pages.paginate());
        QVERIFY(pages.page(0));
        QVERIFY(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Movimento")).toInt() == 125);
        const std::optional<ReportPage> second = pages.page(1);
        QVERIFY(second || !pages.error().isEmpty());
        const std::optional<ReportPage> again = pages.page(1);
        QVERIFY2(again, qPrintable(pages.error()));
        // The issue time differs from the in-memory layout, so its line is removed before the
        // texts are compared.
        const auto semHora = [](QStringList texts) {
            texts.removeIf([](const QString& t) { return t.startsWith(QLatin1String("Emitido em ")); });
            return texts;
        };
        QCOMPARE(semHora(again->texts()), semHora(fromMemory->pages[1].texts()));
    }

    // Rows of one height from a source that knows their number: the pages are
    // counted without reading the rows and are those of the rows read, in any
    // order asked for, the report's sums on the last page included; fewer
    // or more rows than counted is an error, never a shorter report.
    void countedRowsGiveThePagesOfTheRowsRead()
    {
        TARVELUNE_OPEN_TEST_DATABASE(test);
        Database& db = test.db();
        QVERIFY(createMovements(db, listRecords(kGroups)));
        ReportDesign design = listDesign();
        // Without group sections every row has the detail's height, so the page count follows from
        // the row count alone.
        std::erase_if(design.sections, [](const ReportSection& section) {
            return section.kind == SectionKind::GroupHeader || section.kind == SectionKind::GroupFooter;
        });
        const QDateTime when(QDate(2024, 3, 10), QTime(9, 30));
        const ReportData data = ReportData::fromRecords(listRecords(kGroups));
        ReportLayout read(design, data, when);
        const std::optional<LaidOutReport> all = read.run();
        QVERIFY(all);
        const int count = int(all->pages.size());
        QVERIFY(count >= 3);
        QVERIFY(all->pages.back().texts().contains(QStringLiteral("7875.00"))); // 1 + .. + 125

        const SqlStatement select(QStringLiteral("SELECT Grupo, Descricao, Valor FROM Movimento ORDER BY MovimentoID"));
        for (const QList<int>& order : {QList<int>{count - 1, 0, count - 1}, QList<int>{0, 1, 2, count - 1, 1}}) {
            QueryReportSource source(db, select);
            // With the count given, paginate needs no rows read, and each page is read on demand
            // in the orders listed, last page first included.
            source.setKnownRowCount(125);
            ReportLayout counted(design, source, when);
            QVERIFY(counted.paginate());
            QCOMPARE(counted.pageCount(), count);
            QCOMPARE(counted.rowCount(), 125);
            for (const int index : order) {
                const std::optional<ReportPage> page = counted.page(index);
                QVERIFY2(page, qPrintable(counted.error()));
                QCOMPARE(page->texts(), all->pages[size_t(index)].texts());
            }
        }

        // A count of 130 or 120 against 125 real rows: pagination succeeds, but laying out the
        // last page fails with an error containing "as linhas mudaram" instead of giving a shorter
        // report.
        for (const qint64 miscounted : {130, 120}) {
            QueryReportSource source(db, select);
            source.setKnownRowCount(miscounted);
            ReportLayout wrong(design, source, when);
            QVERIFY(wrong.paginate());
            QVERIFY(!wrong.page(wrong.pageCount() - 1));
            QVERIFY2(wrong.error().contains(QStringLiteral("as linhas mudaram")), qPrintable(wrong.error()));
        }
    }

    void rowsOfAResultSetAreTheDetailRows()
    {
        TARVELUNE_OPEN_TEST_DATABASE(test);
        Database& db = test.db();
        // Group names with a slash and accented letters go through the result set to the report
        // unchanged.
        QVERIFY(createMovements(db, listRecords({{QStringLiteral("Produtos/Itens"), 3},
                                                 {QStringLiteral("Serviços Prestados"), 2}})));
        Rows rows = db.query(QStringLiteral("SELECT Grupo, Descricao, Valor FROM Movimento ORDER BY MovimentoID"));
        auto document = listDocument();
        // A result set as source: its rows become the detail rows, and the groups and totals
        // follow them, 1+2+3 = 6, 4+5 = 9, 15 overall.
        document->setDataSource(rows);
        RecordingReportViewer viewer;
        document->show();
        QCOMPARE(viewer.shown().size(), 1);
        QCOMPARE(bodyTexts(viewer.shown()[0].pages),
                 (QStringList{QStringLiteral("Relatório de Teste"), QStringLiteral("Produtos/Itens"), QStringLiteral("Item 001"), QStringLiteral("1.00"),
                              QStringLiteral("Item 002"), QStringLiteral("2.00"), QStringLiteral("Item 003"),
                              QStringLiteral("3.00"), QStringLiteral("Total do grupo"), QStringLiteral("6.00"),
                              QStringLiteral("Serviços Prestados"), QStringLiteral("Item 004"), QStringLiteral("4.00"),
                              QStringLiteral("Item 005"), QStringLiteral("5.00"), QStringLiteral("Total do grupo"),
                              QStringLiteral("9.00"), QStringLiteral("Total geral"), QStringLiteral("15.00")}));

        // A result without rows still knows its columns.
        Rows none = db.query(QStringLiteral("SELECT Grupo, Descricao FROM Movimento WHERE MovimentoID < 0"));
        ReportDocument withoutValue(listDesign());
        withoutValue.setDataSource(none);
        QSignalSpy errors(&withoutValue, &ReportDocument::errorOccurred);
        QVERIFY(!withoutValue.layout());
        QCOMPARE(errors.value(0).value(0).toString(), QStringLiteral("O campo \"Valor\" não existe na fonte de dados."));

        // A failed query is reported when the document is built.
        Rows failed = db.query(QStringLiteral("SELECT Grupo FROM TabelaQueNaoExiste"));
        ReportDocument broken(listDesign());
        broken.setDataSource(failed);
        QSignalSpy brokenErrors(&broken, &ReportDocument::errorOccurred);
        QVERIFY(!broken.layout());
        QVERIFY(brokenErrors.value(0).value(0).toString().startsWith(QStringLiteral("Falha ao ler os dados do relatório: ")));
    }
};

// QTEST_MAIN sets up the application the preview widgets need; the .moc include provides the
// meta-object code for Q_OBJECT declared in this .cpp file.
QTEST_MAIN(TestPrintReport)
#include "tst_printreport.moc"
