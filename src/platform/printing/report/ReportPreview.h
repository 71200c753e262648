#pragma once
#include "platform/printing/report/ReportPages.h"

#include "platform/printing/report/ReportCsv.h"

#include <QDialog>
#include <QImage>

class QAction;
class QLabel;
class QScrollArea;
class QSpinBox;

namespace tarvelune {

class ReportSource;

// The modal print preview of a document: one page at a time, laid out only
// when it is shown, so that the first page of a long report shows at once
// and paging through it takes the memory of one page. Its toolbar pages
// (actPrimeira, actAnterior, the page number spnPagina, actProxima,
// actUltima; also Page Up, Page Down, Home and End), zooms (actAmpliar,
// actReduzir, actLargura: the page's width in the window), prints on the
// chosen printer (actImprimir), saves a PDF (actSalvarPdf) and exports the
// document's rows as CSV (actExportarCsv, when it has rows).
class ReportPreview : public QDialog {
    Q_OBJECT
public:
    ReportPreview(ReportPages& pages, ReportSource* rows, const QString& title, QWidget* parent = nullptr);

    // The columns the CSV export writes (the document's, csvColumns); none set:
    // every column of the rows as stored.
    void setCsvColumns(std::vector<CsvColumn> columns) { m_csvColumns = std::move(columns); }

    int pageCount() const { return m_count; }
    // 1-based; 0 before the first page is shown.
    int currentPage() const { return m_current; }
    // Lays out and shows a page (1-based, kept within the document).
    void showPage(int number);
    // The page as last drawn on screen.
    const QImage& pageImage() const { return m_image; }

    QAction* actPrimeira = nullptr;
    QAction* actAnterior = nullptr;
    QAction* actProxima = nullptr;
    QAction* actUltima = nullptr;
    QAction* actAmpliar = nullptr;
    QAction* actReduzir = nullptr;
    QAction* actLargura = nullptr;
    QAction* actImprimir = nullptr;
    QAction* actSalvarPdf = nullptr;
    QAction* actExportarCsv = nullptr;
    QSpinBox* spnPagina = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void render();
    void fitWidth();
    void setZoom(double zoom);
    void printPages();
    void savePdf();
    void exportCsv();

    ReportPages& m_pages;
    ReportSource* m_rows;
    std::vector<CsvColumn> m_csvColumns;
    QString m_title;
    int m_count = 0;
    int m_current = 0;
    double m_zoom = 1.0;
    bool m_fitted = false;
    QImage m_image;
    QScrollArea* m_scroll = nullptr;
    QLabel* m_view = nullptr;
    QLabel* m_countLabel = nullptr;
};

} // namespace tarvelune
