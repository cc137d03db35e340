#pragma once
// Page generation of the band report: bands laid out page by page around
// the main pipeline's rows and painted with QPainter onto a target. A report
// that shows the page count is generated twice (the first pass only counts).
#include "platform/core/ReportModel.h"

#include <QPicture>
#include <QRectF>
#include <QString>
#include <vector>

class QIODevice;
class QImage;
class QPagedPaintDevice;
class QPaintDevice;
class QPainter;

// A target that draws the elements itself instead of through a QPainter
// (the PDF document of PdfDocument.h): boxes come in its device units, and it
// lays out and measures the texts, so the layout's measures and the drawn
// texts agree.
class TReportCanvas
{
public:
    virtual ~TReportCanvas() = default;
    virtual double Dpi() const = 0;
    virtual void BeginPage(int index) = 0;
    // Device units: the width of a one-line text, the height of a text
    // wrapped into `width`.
    virtual double TextWidth(const TReportFont &font, const QString &text) = 0;
    virtual double TextHeight(const TReportFont &font, double width, const QString &text) = 0;
    // A text element in its box; flags as QPainter::drawText takes them
    // (alignment, Qt::TextWordWrap or Qt::TextSingleLine).
    virtual void Text(const TReportElement &element, const QRectF &box, int flags, const QString &text) = 0;
    virtual void FillRect(const QRectF &box, const QColor &color) = 0;
    virtual void Rect(const QRectF &box, double penWidth, const QColor &pen, const QColor &brush) = 0;
    virtual void Line(const QPointF &from, const QPointF &to, double penWidth, const QColor &pen) = 0;
    virtual void Bars(const std::vector<QRectF> &bars, const QColor &color) = 0;
    // An image element: scaled into the box keeping its aspect when it
    // stretches or does not fit, else at its own size in device pixels.
    virtual void Image(const QRectF &box, bool stretch, const QByteArray &bytes) = 0;
};

// Where the pages go: one painter per page, on a device whose resolution
// decides the text measures.
class TReportTarget
{
public:
    virtual ~TReportTarget() = default;
    // A target drawing on its own (then MeasureDevice and BeginPage are not
    // asked for).
    virtual TReportCanvas *Canvas() { return nullptr; }
    // The device texts are measured on (before the first page too).
    virtual QPaintDevice *MeasureDevice() = 0;
    // A painter for page index (0-based); the previous page is finished.
    virtual QPainter &BeginPage(int index) = 0;
    // After the last page.
    virtual void Finish() = 0;
    // A target of texts, not of paint (the text printers): each visible text
    // element of a printed band arrives through PlaceText with its box on the
    // sheet in millimetres and its text; nothing is painted on the page's
    // painter.
    virtual bool TakesTexts() const { return false; }
    virtual void PlaceText(int page, const QRectF &boxMillimeters, const TReportElement &element, const QString &text)
    {
    }
};

// Pages of a paged device (PDF writer, printer): a new sheet per page.
class TPagedDeviceTarget : public TReportTarget
{
public:
    explicit TPagedDeviceTarget(QPagedPaintDevice &device);
    ~TPagedDeviceTarget() override;
    QPaintDevice *MeasureDevice() override;
    QPainter &BeginPage(int index) override;
    void Finish() override;

private:
    QPagedPaintDevice &m_device;
    std::unique_ptr<QPainter> m_painter;
};

// Pages kept as recorded pictures (the preview): replayed at any zoom
// without generating the report again.
class TPictureTarget : public TReportTarget
{
public:
    TPictureTarget();
    ~TPictureTarget() override;
    QPaintDevice *MeasureDevice() override { return &m_measure; }
    QPainter &BeginPage(int index) override;
    void Finish() override;
    std::vector<QPicture> TakePages() { return std::move(m_pages); }

private:
    QPicture m_measure;
    std::vector<QPicture> m_pages;
    std::unique_ptr<QPainter> m_painter;
};

// Generates the report's pages onto the target and returns their count
// (also left in Report.PageCount). The report's BeforePrint and AfterPrint
// hooks run around the generation.
int GenerateReport(TReport &report, TReportTarget &target);

// The page layout of the report's paper for a paged device.
void ApplyPageLayout(const TReport &report, QPagedPaintDevice &device);

// The "PDFFile" device: the report written to a PDF file through a
// temporary file and a rename; fonts are embedded.
void RenderReportToPdf(TReport &report, const QString &fileName);
// The same onto a device the caller opened (and closes).
void RenderReportToPdf(TReport &report, QIODevice &device);

// One page (0-based) painted on a white image of the sheet's size at `dpi`;
// the other pages are generated but painted nowhere.
QImage RenderReportPageToImage(TReport &report, int pageIndex, int dpi);

// The pages as pictures for the preview, at the pictures' resolution.
std::vector<QPicture> RenderReportToPictures(TReport &report);

// Resolution of the preview pictures (dots per inch).
inline constexpr int kReportPictureDpi = 96;
