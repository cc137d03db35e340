/*
 * Shows recorded report pages one at a time on a grey scroll area. SetReport generates the
 * pictures and passes them to SetPages, which resets the page index and goes to page 1; page moves
 * all end in GotoPage. Scale turns the zoom setting and viewport size into a factor that
 * updateBars uses for the scroll ranges and paintEvent for drawing, so a change of zoom, page size
 * or viewport has to be followed by updateBars.
 */
#include "platform/ReportViewer.h"

#include "platform/core/ReportRender.h"

#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace {
constexpr int kMargin = 10;  // grey border around the page, screen pixels
}

TReportViewer::TReportViewer(QWidget *parent) : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("ppViewer1"));
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
}

// Only the pointer is kept, so the report stays the caller's and Report() hands back the same
// object. A null report empties the page list but keeps the last sheet size.
void TReportViewer::SetReport(TReport *report)
{
    m_report = report;
    if (!report) {
        SetPages({}, m_pageSizeMm);
        return;
    }
    setStatus(tr("Gerando as páginas..."));
    std::vector<QPicture> pages = RenderReportToPictures(*report);
    ++m_generations;
    SetPages(std::move(pages), QSizeF(report->Page.Width(), report->Page.Height()));
}

void TReportViewer::SetPages(std::vector<QPicture> pages, QSizeF pageSizeMm)
{
    m_pages = std::move(pages);
    m_pageSizeMm = pageSizeMm;
    // With -1 as the old index, GotoPage(1) counts as a change and emits PageChange even if the
    // previous set was also on its first page.
    m_page = -1;
    if (!m_pages.empty())
        GotoPage(1);
    else
        updateBars();
}

void TReportViewer::FirstPage() { GotoPage(1); }
// m_page is 0-based and GotoPage takes 1-based numbers: on page 3 m_page is 2, so the prior page
// is GotoPage(2) and the next is GotoPage(4).
void TReportViewer::PriorPage() { GotoPage(m_page); }
void TReportViewer::NextPage() { GotoPage(m_page + 2); }
void TReportViewer::LastPage() { GotoPage(PageCount()); }

void TReportViewer::GotoPage(int pageNo, bool fromBottom)
{
    if (m_pages.empty())
        return;
    // The empty case has to leave first, as clamp needs an upper bound of at least 1. With 5
    // pages, a request for 9 becomes 5 and is stored as index 4.
    const int page = std::clamp(pageNo, 1, PageCount()) - 1;
    const bool changed = page != m_page;
    m_page = page;
    // The ranges are brought up to date before scrolling, because ScrollToBottom goes to the bar's
    // maximum.
    updateBars();
    if (fromBottom)
        ScrollToBottom();
    else
        ScrollToTop();
    viewport()->update();
    setStatus(tr("Página %1 de %2").arg(m_page + 1).arg(PageCount()));
    if (changed)
        Q_EMIT PageChange();
}

void TReportViewer::SetZoomSetting(TZoomSetting setting)
{
    m_zoomSetting = setting;
    updateBars();
    viewport()->update();
}

void TReportViewer::SetZoomPercentage(int percentage)
{
    m_percentage = std::max(1, percentage);
    m_zoomSetting = TZoomSetting::zsPercentage;
    updateBars();
    viewport()->update();
}

// Millimetres to pixels at the resolution of the pictures, not of the screen: at 96 dpi a 210 mm
// width gives 210 / 25.4 * 96, about 794.
QSizeF TReportViewer::pagePixels() const
{
    const double dpi = QPicture().logicalDpiX();
    return QSizeF(m_pageSizeMm.width() / 25.4 * dpi, m_pageSizeMm.height() / 25.4 * dpi);
}

double TReportViewer::Scale() const
{
    const QSizeF page = pagePixels();
    const QSize area = viewport()->size() - QSize(2 * kMargin, 2 * kMargin);
    switch (m_zoomSetting) {
    case TZoomSetting::zsPageWidth: return std::max(0.01, area.width() / page.width());
    case TZoomSetting::zsWholePage: return std::max(0.01, std::min(area.width() / page.width(), area.height() / page.height()));
    // The ratio of the two resolutions makes 100 % the nominal paper size: a 120 dpi screen with
    // 96 dpi pictures gives 1.25.
    case TZoomSetting::zsPercentage: return m_percentage / 100.0 * logicalDpiX() / QPicture().logicalDpiX();
    }
    return 1;
}

void TReportViewer::updateBars()
{
    const QSizeF scaled = pagePixels() * Scale();
    const int width = int(scaled.width()) + 2 * kMargin;
    const int height = int(scaled.height()) + 2 * kMargin;
    // The range is the part that does not fit: a sheet 1000 pixels high takes 1020 with its
    // margins, so a 600 pixel viewport scrolls from 0 to 420.
    horizontalScrollBar()->setRange(0, std::max(0, width - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setRange(0, std::max(0, height - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
}

int TReportViewer::ScrollStep() const { return verticalScrollBar()->singleStep(); }

void TReportViewer::ScrollLines(int steps)
{
    verticalScrollBar()->setValue(verticalScrollBar()->value() + steps * verticalScrollBar()->singleStep());
    viewport()->update();
}

void TReportViewer::ScrollColumns(int steps)
{
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + steps * horizontalScrollBar()->singleStep());
    viewport()->update();
}

void TReportViewer::ScrollToTop()
{
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
    viewport()->update();
}

void TReportViewer::ScrollToBottom()
{
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    viewport()->update();
}

// When the whole page fits, the range is 0 to 0 and both AtTop and AtBottom are true.
bool TReportViewer::AtTop() const { return verticalScrollBar()->value() <= verticalScrollBar()->minimum(); }
bool TReportViewer::AtBottom() const { return verticalScrollBar()->value() >= verticalScrollBar()->maximum(); }

void TReportViewer::setStatus(const QString &status)
{
    if (status == m_status)
        return;
    m_status = status;
    Q_EMIT StatusChange();
}

void TReportViewer::paintEvent(QPaintEvent *)
{
    if (m_page < 0 || m_page >= PageCount())
        return;
    QPainter p(viewport());
    const double scale = Scale();
    const QSizeF scaled = pagePixels() * scale;
    double x = kMargin - horizontalScrollBar()->value();
    // A sheet narrower than the viewport is centred: 800 pixels in 1000 start at 100.
    if (scaled.width() + 2 * kMargin < viewport()->width())
        x = (viewport()->width() - scaled.width()) / 2;
    const double y = kMargin - verticalScrollBar()->value();
    const QRectF sheet(x, y, scaled.width(), scaled.height());
    p.fillRect(sheet, Qt::white);
    p.setPen(Qt::black);
    p.drawRect(sheet);
    // Moving before scaling keeps x and y in screen pixels.
    p.translate(x, y);
    p.scale(scale, scale);
    p.drawPicture(0, 0, m_pages[size_t(m_page)]);
}

void TReportViewer::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateBars();
}
