/*
 * A modal dialog that shows a report one page at a time. Every change of page goes through
 * showPage, which clamps the number, syncs the spin box and the navigation actions, and calls
 * render to lay out only that page and draw it into an image sized by the zoom. On the first show
 * the zoom is fitted to the viewport width. Printing and PDF saving hand the same ReportPages to
 * paintReport or writeReportPdf behind a cancellable PageProgress box. CSV export reads the
 * ReportSource rows with the chosen columns.
 */
#include "platform/printing/report/ReportPreview.h"

#include "platform/printing/DocumentFile.h"
#include "platform/printing/PaperSizes.h"
#include "platform/printing/Printer.h"
#include "platform/printing/QtPrinter.h"
#include "platform/printing/report/ReportCsv.h"
#include "platform/printing/report/ReportDocument.h"
#include "platform/printing/report/ReportPainter.h"
#include "platform/ui/Dialogs.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>

namespace tarvelune {

namespace {

// Zooming in multiplies by this and zooming out divides by it, so one step each way returns to the
// same zoom: 1.0 → 1.25 → 1.0.
constexpr double kZoomStep = 1.25;

// A progress box for work over many pages; false once the user cancelled.
class PageProgress {
public:
    // A range of 0..0 shows a busy box until the first call sets a maximum.
    PageProgress(const QString& text, QWidget* parent) : m_box(text, QStringLiteral("Cancelar"), 0, 0, parent)
    {
        m_box.setWindowTitle(parent ? parent->windowTitle() : text);
        m_box.setWindowModality(Qt::WindowModal);
        // The box appears only when the work lasts more than half a second.
        m_box.setMinimumDuration(500);
    }
    bool operator()(int done, int count)
    {
        // The maximum is set on every call, because the count is first known inside the drawing
        // loop.
        m_box.setMaximum(count);
        m_box.setValue(done);
        // Answering false makes paintReport stop after the current page.
        return !m_box.wasCanceled();
    }
    // Read after the work is done, to tell a user's cancel from a failure.
    bool cancelled() const { return m_box.wasCanceled(); }

private:
    QProgressDialog m_box;
};

} // namespace

// m_count is read from pages once, here; the spin box range and the count label are built from it.
ReportPreview::ReportPreview(ReportPages& pages, ReportSource* rows, const QString& title, QWidget* parent)
    : QDialog(parent), m_pages(pages), m_rows(rows), m_title(title), m_count(pages.pageCount())
{
    setObjectName(QStringLiteral("frmPrevia"));
    setWindowTitle(title);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);

    auto* barra = new QToolBar(this);
    barra->setObjectName(QStringLiteral("tbrPrevia"));
    const auto acao = [&](const char* nome, const QString& texto, const QString& dica) {
        QAction* a = barra->addAction(texto);
        a->setObjectName(QString::fromLatin1(nome));
        a->setToolTip(dica);
        return a;
    };
    actPrimeira = acao("actPrimeira", QStringLiteral("|<"), QStringLiteral("Primeira página"));
    actPrimeira->setIcon(style()->standardIcon(QStyle::SP_MediaSkipBackward));
    actAnterior = acao("actAnterior", QStringLiteral("<"), QStringLiteral("Página anterior"));
    actAnterior->setIcon(style()->standardIcon(QStyle::SP_MediaSeekBackward));
    spnPagina = new QSpinBox(barra);
    spnPagina->setObjectName(QStringLiteral("spnPagina"));
    // The range is at least 1, so the spin box stays valid for an empty report, where showPage
    // then does nothing.
    spnPagina->setRange(1, std::max(1, m_count));
    // Without keyboard tracking, typing "12" does not first jump to page 1; the value is taken on
    // Enter or when focus leaves.
    spnPagina->setKeyboardTracking(false);
    barra->addWidget(spnPagina);
    m_countLabel = new QLabel(QStringLiteral(" de %1 ").arg(m_count), barra);
    m_countLabel->setObjectName(QStringLiteral("lblPaginas"));
    barra->addWidget(m_countLabel);
    actProxima = acao("actProxima", QStringLiteral(">"), QStringLiteral("Próxima página"));
    actProxima->setIcon(style()->standardIcon(QStyle::SP_MediaSeekForward));
    actUltima = acao("actUltima", QStringLiteral(">|"), QStringLiteral("Última página"));
    actUltima->setIcon(style()->standardIcon(QStyle::SP_MediaSkipForward));
    barra->addSeparator();
    actReduzir = acao("actReduzir", QStringLiteral("-"), QStringLiteral("Reduzir"));
    actAmpliar = acao("actAmpliar", QStringLiteral("+"), QStringLiteral("Ampliar"));
    actLargura = acao("actLargura", QStringLiteral("Largura da página"), QStringLiteral("A página na largura da janela"));
    barra->addSeparator();
    actImprimir = acao("actImprimir", QStringLiteral("Imprimir"), QStringLiteral("Imprime o documento"));
    actSalvarPdf = acao("actSalvarPdf", QStringLiteral("Salvar PDF"), QStringLiteral("Grava o documento em PDF"));
    actExportarCsv = acao("actExportarCsv", QStringLiteral("Exportar CSV"),
                          QStringLiteral("Grava as linhas do relatório para uma planilha"));
    // Hidden when no rows were given; exportCsv checks for rows again.
    actExportarCsv->setVisible(m_rows != nullptr);
    barra->addSeparator();
    QAction* fechar = acao("actFechar", QStringLiteral("Fechar"), QStringLiteral("Fecha a visualização"));

    m_view = new QLabel(this);
    m_view->setObjectName(QStringLiteral("lblPagina"));
    m_view->setAlignment(Qt::AlignCenter);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("scrPagina"));
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->setWidget(m_view);
    // The label keeps the rendered image's size, and the scroll area scrolls over it.
    m_scroll->setWidgetResizable(false);

    auto* corpo = new QVBoxLayout(this);
    corpo->setContentsMargins(0, 0, 0, 0);
    corpo->setSpacing(0);
    corpo->addWidget(barra);
    corpo->addWidget(m_scroll, 1);

    connect(actPrimeira, &QAction::triggered, this, [this] { showPage(1); });
    connect(actAnterior, &QAction::triggered, this, [this] { showPage(m_current - 1); });
    connect(actProxima, &QAction::triggered, this, [this] { showPage(m_current + 1); });
    connect(actUltima, &QAction::triggered, this, [this] { showPage(m_count); });
    connect(spnPagina, &QSpinBox::valueChanged, this, [this](int numero) {
        // Skips the value the page already has, including values that showPage itself writes into
        // the spin box.
        if (numero != m_current)
            showPage(numero);
    });
    connect(actAmpliar, &QAction::triggered, this, [this] { setZoom(m_zoom * kZoomStep); });
    connect(actReduzir, &QAction::triggered, this, [this] { setZoom(m_zoom / kZoomStep); });
    connect(actLargura, &QAction::triggered, this, &ReportPreview::fitWidth);
    connect(actImprimir, &QAction::triggered, this, &ReportPreview::printPages);
    connect(actSalvarPdf, &QAction::triggered, this, &ReportPreview::savePdf);
    connect(actExportarCsv, &QAction::triggered, this, &ReportPreview::exportCsv);
    connect(fechar, &QAction::triggered, this, &QDialog::reject);
    resize(1000, 760);
    // Draws page 1 at zoom 1.0; showEvent refits it to the width once the viewport has its real
    // size.
    showPage(1);
}

void ReportPreview::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The fit happens only on the first show, so a zoom the user chose survives hiding and showing
    // the dialog.
    if (!m_fitted) {
        m_fitted = true;
        fitWidth();
    }
}

void ReportPreview::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_PageDown: showPage(m_current + 1); break;
    case Qt::Key_PageUp: showPage(m_current - 1); break;
    case Qt::Key_Home: showPage(1); break;
    case Qt::Key_End: showPage(m_count); break;
    // Other keys go to QDialog (Escape still closes it) and are not accepted here.
    default: QDialog::keyPressEvent(event); return;
    }
    event->accept();
}

void ReportPreview::showPage(int number)
{
    // An empty document has no page to show, and m_current stays 0.
    if (m_count <= 0)
        return;
    // Out-of-range requests from Page Up/Down or the actions are clamped: 0 becomes 1, and m_count
    // + 1 becomes m_count.
    number = std::clamp(number, 1, m_count);
    if (number == m_current && !m_image.isNull())
        return;
    m_current = number;
    {
        // Blocked so that setting the spin box does not re-enter showPage through valueChanged.
        const QSignalBlocker bloqueio(spnPagina);
        spnPagina->setValue(number);
    }
    actPrimeira->setEnabled(number > 1);
    actAnterior->setEnabled(number > 1);
    actProxima->setEnabled(number < m_count);
    actUltima->setEnabled(number < m_count);
    render();
    // Each newly shown page starts scrolled to its top.
    m_scroll->verticalScrollBar()->setValue(0);
}

void ReportPreview::render()
{
    const QPageLayout layout = m_pages.pageLayout();
    // Screen dpi times zoom: at 96 dpi and zoom 1.25 the image has 120 pixels per inch, so an
    // 8.5-inch-wide sheet is 1020 pixels wide.
    const double dpi = logicalDpiX() * m_zoom;
    const QSizeF inches = layout.fullRect(QPageLayout::Inch).size();
    // Rounded up so that the last partial pixel of the sheet is kept.
    m_image = QImage(QSize(int(std::ceil(inches.width() * dpi)), int(std::ceil(inches.height() * dpi))),
                     QImage::Format_RGB32);
    m_image.fill(Qt::white);
    // A page far into a long report may take a while (the last one adds up every row).
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    const std::optional<ReportPage> page = m_pages.page(m_current - 1);
    QApplication::restoreOverrideCursor();
    // When the page cannot be laid out, the label shows the error text instead, and m_image stays
    // a blank white sheet.
    if (!page) {
        m_view->setText(m_pages.error());
        m_view->adjustSize();
        return;
    }
    QPainter painter(&m_image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The same twip scale as scalePainterToTwips, but taken from the zoomed screen dpi.
    painter.scale(dpi / kTwipsPerInch, dpi / kTwipsPerInch);
    paintPage(painter, *page);
    painter.end();
    m_view->setPixmap(QPixmap::fromImage(m_image));
    m_view->adjustSize();
}

void ReportPreview::setZoom(double zoom)
{
    // The zoom stays between 20% and 500%; repeated zooming in stops at 5.0.
    m_zoom = std::clamp(zoom, 0.2, 5.0);
    // When no page is shown (an empty document), only the factor is kept.
    if (m_current > 0)
        render();
}

void ReportPreview::fitWidth()
{
    const double inches = m_pages.pageLayout().fullRect(QPageLayout::Inch).width();
    // The page is fitted into the viewport width less 24 pixels. With a 1044-pixel viewport, 96
    // dpi and an 8.5-inch page, the zoom is 1020 / 816 = 1.25.
    const int room = m_scroll->viewport()->width() - 24;
    // A viewport 24 pixels wide or narrower leaves the zoom as it is.
    if (inches > 0 && room > 0)
        setZoom(room / (inches * logicalDpiX()));
}

void ReportPreview::printPages()
{
    QPrinter target(QPrinter::HighResolution);
    // The program's current printer sets up the target only when it is a QtPrinter.
    if (auto* system = dynamic_cast<QtPrinter*>(&printer()))
        system->configure(target);
    target.setDocName(m_title);
    target.setFullPage(true);
    target.setPageLayout(m_pages.pageLayout());
    QPrintDialog escolha(&target, this);
    escolha.setMinMax(1, std::max(1, m_count));
    escolha.setOption(QAbstractPrintDialog::PrintPageRange);
    if (escolha.exec() != QDialog::Accepted)
        return;
    // Without a chosen range the whole report prints: 1 to 0, which paintReport reads as up to the
    // last page.
    const bool faixa = target.printRange() == QPrinter::PageRange;
    PageProgress progresso(QStringLiteral("Imprimindo..."), this);
    // std::ref is needed because PageProgress holds a QProgressDialog, which cannot be copied into
    // the std::function.
    if (!paintReport(target, m_pages, faixa ? target.fromPage() : 1, faixa ? target.toPage() : 0, std::ref(progresso))
        && !m_pages.error().isEmpty())
        dialogs().message(QStringLiteral("Erro ao gerar o relatório - ") + m_pages.error(), m_title, DialogIcon::Error);
}

void ReportPreview::savePdf()
{
    const QString path = chooseDocumentFile(QStringLiteral("Salvar PDF"), QStringLiteral("Arquivos PDF (*.pdf)"),
                                            QStringLiteral(".pdf"), m_title);
    if (path.isEmpty())
        return;
    PageProgress progresso(QStringLiteral("Gravando PDF..."), this);
    if (writeReportPdf(m_pages, path, std::ref(progresso))) {
        dialogs().message(fileSavedText(path), m_title, DialogIcon::Information);
        return;
    }
    QFile::remove(path); // no half-written document stays behind
    // A cancel is not an error, so no message is shown for it.
    if (!progresso.cancelled())
        dialogs().message(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(QDir::toNativeSeparators(path)),
                          m_title, DialogIcon::Error);
}

void ReportPreview::exportCsv()
{
    if (!m_rows)
        return;
    const QString path = chooseDocumentFile(QStringLiteral("Exportar CSV"), QStringLiteral("Arquivos CSV (*.csv)"),
                                            QStringLiteral(".csv"), m_title);
    if (path.isEmpty())
        return;
    // With no columns set, every column is written as stored.
    const bool gravado = m_csvColumns.empty() ? writeReportCsv(*m_rows, path)
                                              : writeReportCsv(*m_rows, m_csvColumns, path);
    if (gravado)
        dialogs().message(fileSavedText(path), m_title, DialogIcon::Information);
    else
        dialogs().message(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(QDir::toNativeSeparators(path)),
                          m_title, DialogIcon::Error);
}

} // namespace tarvelune
