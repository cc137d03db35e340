/*
 * Turns a report and its datasets into pages on a target, which may be a paged device, a list of
 * pictures, an image or a canvas. GenerateReport runs the hooks and one Layout pass, or two when a
 * page total is printed, the first of them only counting. A pass walks the rows, sends bands
 * through printBand and keeps one vertical position; printBand measures, breaks the page, paints
 * and then runs the band's subreports. Positions stay in report units below the top margin until a
 * box is handed to the target. The Render functions at the end set up a target and start the
 * generation.
 */
#include "platform/core/ReportRender.h"

#include "platform/core/CodigoBarras128.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/TDataSet.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <stdexcept>

// ---- targets ----------------------------------------------------------------

TPagedDeviceTarget::TPagedDeviceTarget(QPagedPaintDevice &device) : m_device(device) {}
TPagedDeviceTarget::~TPagedDeviceTarget() = default;

QPaintDevice *TPagedDeviceTarget::MeasureDevice() { return &m_device; }

// The painter is opened with the first page, so resolution and page layout must be set on the
// device before that.
QPainter &TPagedDeviceTarget::BeginPage(int index)
{
    if (!m_painter) {
        m_painter = std::make_unique<QPainter>();
        if (!m_painter->begin(&m_device))
            throw Exception(
                QCoreApplication::translate("ReportRender", "Não foi possível iniciar a impressão do relatório"));
    } else if (index > 0) {
        // A paged device starts out on its first page; calling newPage for that one too would put
        // a blank sheet in front.
        m_device.newPage();
    }
    return *m_painter;
}

void TPagedDeviceTarget::Finish()
{
    // Does nothing when no page was begun. Ending the painter completes the output on the device.
    if (m_painter)
        m_painter->end();
    m_painter.reset();
}

TPictureTarget::TPictureTarget() = default;
TPictureTarget::~TPictureTarget() = default;

QPainter &TPictureTarget::BeginPage(int)
{
    // The painter is closed before the list grows, so none is open on a picture that the growth
    // may move, and the picture's recording is complete.
    if (m_painter)
        m_painter->end();
    m_pages.emplace_back();
    m_painter = std::make_unique<QPainter>(&m_pages.back());
    return *m_painter;
}

void TPictureTarget::Finish()
{
    if (m_painter)
        m_painter->end();
    m_painter.reset();
}

// ---- layout -------------------------------------------------------------------

namespace {

// Measuring and painting both build their font here, so that a text's measured size is that of the
// painted one.
QFont qfontOf(const TReportFont &f)
{
    QFont font(f.Family);
    font.setPointSizeF(f.Size);
    font.setBold(f.Bold);
    font.setItalic(f.Italic);
    font.setUnderline(f.Underline);
    font.setStyleStrategy(QFont::PreferOutline);
    return font;
}

// Hidden elements count too, since a hook may show them during the run. The search goes down
// through nested subreports and stops at the first hit.
bool showsVariable(const TReport &report, bool (*wanted)(TSystemVariable))
{
    for (int b = 0; b < report.BandCount(); ++b) {
        const auto &band = report.Band(b);
        for (int i = 0; i < band.ElementCount(); ++i) {
            const auto &e = band.Element(i);
            if (e.Kind == TElementKind::SystemVariable && wanted(e.Variable))
                return true;
            if (e.SubReportModelIfAny() && showsVariable(*e.SubReportModelIfAny(), wanted))
                return true;
        }
    }
    return false;
}

// True costs the report a second complete pass over its rows.
bool needsPageCount(const TReport &report)
{
    return showsVariable(report, [](TSystemVariable v) {
        return v == TSystemVariable::PageCount || v == TSystemVariable::PageOfCount;
    });
}

// The clock is read only for a report that prints it: a local date-time
// asks the time zone (with TZ unset, the zone file) each time.
bool needsPrintMoment(const TReport &report)
{
    return showsVariable(report, [](TSystemVariable v) {
        return v == TSystemVariable::PrintDate || v == TSystemVariable::PrintTime || v == TSystemVariable::PrintDateTime;
    });
}

// One pass over the report; the object holds the state of that pass and is used for a single Run.
// The same code counts and paints, so both passes break pages at the same places as long as hooks
// and data give the same results.
class Layout
{
public:
    Layout(TReport &report, TReportTarget &target, bool paint, int knownPageCount, const QDateTime &printed)
        : r(report), t(target), m_paint(paint), m_pageCount(knownPageCount), m_printed(printed),
          m_canvas(target.Canvas())
    {
        const double unitsPerInch = UnitsPerInch(r.Units);
        if (m_canvas) {
            // Device units per report unit: millimetres at 600 dpi give 600 / 25.4 = 23.6, screen
            // units give 6.25.
            sx = sy = m_canvas->Dpi() / unitsPerInch;
        } else {
            QPaintDevice *dev = t.MeasureDevice();
            sx = dev->logicalDpiX() / unitsPerInch;
            sy = dev->logicalDpiY() / unitsPerInch;
        }
        // The margins are added when a box is converted, so band positions start at zero in the
        // corner of the printable area.
        ox = r.FromMillimeters(r.Page.MarginLeft);
        oy = r.FromMillimeters(r.Page.MarginTop);
        m_bottom = r.PrintableHeight();
    }

    int Run()
    {
        TDataSet *data = r.MainPipeline();
        m_pipeline = r.DataPipeline;
        collect();
        if (data && data->Active()) {
            // Every row is printed: rows still on the server come in one
            // statement. The first row is current before the first page, so
            // page headers read the row they are printed for.
            data->FetchAll();
            data->First();
        }
        startPage();
        // An open dataset without rows prints no detail, while a missing or closed one prints the
        // detail bands once, as for a form filled from labels.
        if (data && data->Active())
            printRows(*data, m_groupHeaders, m_groupFooters, m_details);
        else
            for (auto *d : m_details)
                printBand(*d);
        // Summaries may still open a page, so the last page is closed after them. The target is
        // finished last, when the footers are on it.
        for (auto *s : m_summaries)
            printBand(*s);
        endPage();
        t.Finish();
        return m_page + 1;
    }

private:
    // Keeps pointers to the bands in report order. The bands must stay in the report until the
    // pass ends, so a hook can hide one but must not remove it.
    void collect()
    {
        for (int b = 0; b < r.BandCount(); ++b) {
            TReportBand &band = r.Band(b);
            switch (band.Kind) {
            case TBandKind::Title: m_titles.push_back(&band); break;
            case TBandKind::PageHeader: m_pageHeaders.push_back(&band); break;
            case TBandKind::ColumnHeader: m_columnHeaders.push_back(&band); break;
            case TBandKind::GroupHeader: m_groupHeaders.push_back(&band); break;
            case TBandKind::Detail: m_details.push_back(&band); break;
            case TBandKind::Summary: m_summaries.push_back(&band); break;
            case TBandKind::PageFooter: m_pageFooters.push_back(&band); break;
            case TBandKind::GroupFooter: break;
            }
        }
        m_groupFooters = footersOf(r, m_groupHeaders);
    }

    // Each group header's footer is the footer band of the same field; of
    // several headers on one field the first has it, so it prints once.
    static std::vector<TReportBand *> footersOf(const TReport &report, const std::vector<TReportBand *> &headers)
    {
        std::vector<TReportBand *> footers;
        for (auto *h : headers) {
            // A header without a footer gets a null entry, which keeps both lists parallel.
            // Headers on A, A and B with footers for A and B give A's footer, null, B's footer.
            TReportBand *footer = nullptr;
            // The search doesn't stop at a match, so of several footers on one field the last is
            // taken.
            for (int b = 0; b < report.BandCount(); ++b)
                if (report.Band(b).Kind == TBandKind::GroupFooter
                    && report.Band(b).GroupField.compare(h->GroupField, Qt::CaseInsensitive) == 0)
                    footer = &report.Band(b);
            if (std::find(footers.begin(), footers.end(), footer) != footers.end())
                footer = nullptr;
            footers.push_back(footer);
        }
        return footers;
    }

    // Every row of the data from the first, with the groups around them.
    void printRows(TDataSet &data, const std::vector<TReportBand *> &headers, const std::vector<TReportBand *> &footers,
                   const std::vector<TReportBand *> &details)
    {
        if (data.IsEmpty())
            return;
        data.First();
        // The first row opens all the groups, outermost first, before its detail.
        std::vector<QVariant> keys = groupKeys(data, headers, data.RecNo());
        for (auto *g : headers)
            printBand(*g);
        while (true) {
            for (auto *d : details)
                printBand(*d);
            // The next row's keys are read by index without moving the dataset. The footers of a
            // finished group are thus printed while its last row is still current, and their
            // fields show that row.
            const int row = data.RecNo();
            // While rows can still be fetched, the record count is not the end of the data.
            const bool last = !data.CanFetchMore() && row + 1 >= data.RecordCount();
            if (last)
                break;
            std::vector<QVariant> next = groupKeys(data, headers, row + 1);
            // With groups on city and street, a new city gives 0: the street and city footers
            // print, the dataset moves, then the city and street headers print. A new street alone
            // gives 1 and leaves the city group open.
            const int changed = firstChanged(keys, next);
            if (changed >= 0)
                for (int g = int(footers.size()) - 1; g >= changed; --g)
                    if (footers[g])
                        printBand(*footers[g]);
            data.Next();
            // A dataset that did not move would repeat the row forever, so the loop ends here.
            if (data.RecNo() == row)
                break;
            if (changed >= 0)
                for (int g = changed; g < int(headers.size()); ++g)
                    printBand(*headers[g]);
            keys = std::move(next);
        }
        // The last row has no successor to compare with, so the groups still open are closed here,
        // innermost first.
        for (int g = int(footers.size()) - 1; g >= 0; --g)
            if (footers[g])
                printBand(*footers[g]);
    }

    static std::vector<QVariant> groupKeys(TDataSet &data, const std::vector<TReportBand *> &headers, int row)
    {
        std::vector<QVariant> keys;
        for (auto *h : headers) {
            TField *f = data.FindField(h->GroupField);
            // An unknown group field yields an empty key for each row, which never changes, so all
            // the rows form one group.
            keys.push_back(f ? data.ValueAt(row, f->Index()) : QVariant());
        }
        return keys;
    }

    // The index of the outermost group whose key differs, or -1 when the row continues all the
    // groups. Both lists come from the same headers and have equal length.
    static int firstChanged(const std::vector<QVariant> &a, const std::vector<QVariant> &b)
    {
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i])
                return int(i);
        return -1;
    }

    // The space kept free at the foot of a page. With a printable height of 277 and a footer of
    // 10, the other bands end at 267.
    double footerHeight()
    {
        double h = 0;
        for (auto *f : m_pageFooters)
            if (f->Visible)
                h += f->Height;
        return h;
    }

    void startPage()
    {
        ++m_page;
        // With a canvas the painter stays null and the canvas is told of the page. A counting pass
        // opens no page on either.
        if (m_paint && m_canvas)
            m_canvas->BeginPage(m_page);
        else
            m_painter = m_paint ? &t.BeginPage(m_page) : nullptr;
        m_y = 0;
        // While this is set, printBand breaks no page; a header that did not fit would otherwise
        // start another page from inside this one, without end.
        m_inHeaders = true;
        const Context current = context();
        // The break may come from inside a subreport. Page headers and footers belong to the
        // report, so they print at its left edge and read its main pipeline; the subreport's
        // context is put back afterwards.
        setContext({0, r.DataPipeline});
        for (auto *h : m_pageHeaders)
            printBand(*h);
        // The titles come below the page headers and above the column headers, on the first page.
        if (m_page == 0)
            for (auto *title : m_titles)
                printBand(*title);
        for (auto *c : m_columnHeaders)
            printBand(*c);
        // Subreports running over the page break repeat their column headers.
        for (const OpenSubReport &open : m_openSubReports) {
            setContext(open.context);
            for (auto *c : open.columnHeaders)
                printBand(*c);
        }
        setContext(current);
        m_inHeaders = false;
        // Where the headers end. printBand compares with it to tell whether the page holds a band
        // yet.
        m_contentTop = m_y;
    }

    void endPage()
    {
        // The footers stand at the bottom however far the content reached. The position is left
        // there, and startPage sets it back to zero.
        m_y = m_bottom - footerHeight();
        m_inHeaders = true;
        const Context current = context();
        setContext({0, r.DataPipeline});
        for (auto *f : m_pageFooters)
            printBand(*f);
        setContext(current);
        m_inHeaders = false;
    }

    // Where the bands being printed belong: the horizontal offset of their
    // subreport and the pipeline their data elements read by default.
    struct Context
    {
        double x = 0;
        QString pipeline;
    };
    // What a page break needs to repeat the column headers of a running subreport. The entries
    // form a stack with the innermost subreport last, so on a new page the outer headers come
    // first.
    struct OpenSubReport
    {
        Context context;
        std::vector<TReportBand *> columnHeaders;
    };

    Context context() const { return {m_x, m_pipeline}; }
    void setContext(const Context &c)
    {
        m_x = c.x;
        m_pipeline = c.pipeline;
    }

    // The subreport's bands from `top` on; returns where they ended.
    double printSubReport(const TReportElement &e, double top)
    {
        const TReport *sub = e.SubReportModelIfAny();
        if (!sub)
            return top;
        std::vector<TReportBand *> titles, columnHeaders, groupHeaders, details, summaries;
        for (int b = 0; b < sub->BandCount(); ++b) {
            TReportBand &band = sub->Band(b);
            switch (band.Kind) {
            case TBandKind::Title: titles.push_back(&band); break;
            case TBandKind::ColumnHeader: columnHeaders.push_back(&band); break;
            case TBandKind::GroupHeader: groupHeaders.push_back(&band); break;
            case TBandKind::Detail: details.push_back(&band); break;
            case TBandKind::Summary: summaries.push_back(&band); break;
            // A subreport has no page headers or footers of its own. Its group footers are skipped
            // here because footersOf finds them by their field.
            default: break;
            }
        }
        const Context outer = context();
        // Offsets add up through nesting: a subreport at 5 inside one at 10 prints its bands from
        // 15.
        const Context inner{m_x + e.Left, e.DataPipeline};
        const double outerY = m_y;
        m_y = top + e.Top;
        setContext(inner);
        for (auto *b : titles)
            printBand(*b);
        for (auto *b : columnHeaders)
            printBand(*b);
        // Registered after its column headers have printed. If one of them caused a page break
        // while registered, the new page would repeat them and then print that one again.
        m_openSubReports.push_back({inner, columnHeaders});
        TDataSet *data = r.Pipeline(e.DataPipeline);
        if (!data)
            throw Exception(
                QCoreApplication::translate("ReportRender",
                                            "Relatório: o sub-relatório %1 não tem dados (%2)").arg(e.Name, e.DataPipeline));
        if (data->Active()) {
            data->FetchAll();
            printRows(*data, groupHeaders, footersOf(*sub, groupHeaders), details);
        }
        // From here on a page break no longer brings the column headers back, as just the
        // summaries are left.
        m_openSubReports.pop_back();
        for (auto *b : summaries)
            printBand(*b);
        setContext(outer);
        const double end = m_y;
        m_y = std::max(outerY, end);
        return end;
    }

    // The hook comes first because it may change visibility and texts, on which the height
    // depends. A band hidden by then takes no room, runs no subreport and gets no AfterPrint.
    void printBand(TReportBand &band)
    {
        if (band.BeforePrint)
            band.BeforePrint(band);
        if (!band.Visible)
            return;
        const double height = bandHeight(band);
        if (!m_inHeaders) {
            // A page without content never breaks. A band taller than the page is therefore
            // printed on an empty one instead of being pushed on for ever.
            const bool pageHasContent = m_y > m_contentTop + 1e-9;
            // With the bottom at 277 and footers of 10, a band of 8 at 260 would end at 268,
            // beyond 267, and moves to the next page. The height is measured before the break and
            // kept after it.
            if ((band.NewPage && pageHasContent) || (m_y + height > m_bottom - footerHeight() && pageHasContent)) {
                endPage();
                startPage();
            }
        }
        // The counting pass has the target's canvas too, for measuring, so the canvas alone
        // doesn't mean that there is something to paint.
        if (m_painter || (m_paint && m_canvas))
            paintBand(band, height);
        const double top = m_y;
        m_y += height;
        for (int i = 0; i < band.ElementCount(); ++i) {
            const TReportElement &e = band.Element(i);
            if (e.Visible && e.Kind == TElementKind::SubReport) {
                // What the band holds below the subreport follows its rows.
                const double below = std::max(0.0, height - (e.Top + e.Height));
                const double end = printSubReport(e, top) + below;
                m_y = std::max(m_y, end);
            }
        }
        if (band.AfterPrint)
            band.AfterPrint(band);
    }

    // A band of 10 with a stretching memo at 4 whose text needs 12 becomes 16 high. The text is
    // asked for here and again when painting, so OnGetText runs more than once for such a memo and
    // must give the same answer.
    double bandHeight(const TReportBand &band)
    {
        double height = band.Height;
        for (int i = 0; i < band.ElementCount(); ++i) {
            const auto &e = band.Element(i);
            if (e.Visible && e.Stretch && (e.Kind == TElementKind::Memo || e.Kind == TElementKind::DBMemo))
                height = std::max(height, e.Top + textHeight(e, textOf(e)));
        }
        return height;
    }

    double textHeight(const TReportElement &e, const QString &text)
    {
        // The width goes to device units for measuring and the height comes back to report units.
        // The text can make the element taller than its Height, never shorter.
        if (m_canvas)
            return std::max(e.Height, m_canvas->TextHeight(e.Font, e.Width * sx, text) / sy);
        const QFontMetricsF fm(qfontOf(e.Font), t.MeasureDevice());
        // The rectangle is practically endless downwards, so the width alone decides where the
        // lines break.
        const QRectF box = fm.boundingRect(QRectF(0, 0, e.Width * sx, 1e7), Qt::TextWordWrap | Qt::AlignLeft, text);
        return std::max(e.Height, box.height() / sy);
    }

    // An element without its own pipeline reads that of the bands being printed, which inside a
    // subreport is the subreport's. A missing pipeline, or a missing field in an open dataset,
    // raises; a closed dataset gives null and the element prints blank.
    TField *fieldOf(const TReportElement &e) const
    {
        TDataSet *set = r.Pipeline(e.DataPipeline.isEmpty() ? m_pipeline : e.DataPipeline);
        if (!set)
            throw Exception(
                QCoreApplication::translate("ReportRender",
                                            "Relatório: o elemento %1 não tem dados (%2)").arg(e.Name, e.DataPipeline));
        if (!set->Active())
            return nullptr;
        TField *f = set->FindField(e.DataField);
        if (!f)
            throw Exception(
                QCoreApplication::translate("ReportRender", "Relatório: campo %1 não encontrado").arg(e.DataField));
        return f;
    }

    QString fieldText(const TReportElement &e) const
    {
        TField *f = fieldOf(e);
        // A closed dataset, one without rows and a null value all print as an empty text; no
        // display format is applied to them.
        if (!f || f->DataSet()->IsEmpty() || f->IsNull())
            return {};
        // The format serves numbers and dates. A field of another type ignores it and shows its
        // own display text.
        if (!e.DisplayFormat.isEmpty()) {
            if (f->IsNumeric())
                return FormatFloat(e.DisplayFormat, f->AsFloat());
            if (f->DataType() == TFieldType::ftDate || f->DataType() == TFieldType::ftDateTime)
                return f->AsDateTime().toString(QtDateFormat(e.DisplayFormat));
        }
        return f->DisplayText();
    }

    QString textOf(const TReportElement &e) const
    {
        QString text;
        switch (e.Kind) {
        case TElementKind::Label:
        case TElementKind::Memo: text = e.Text; break;
        case TElementKind::DBText:
        case TElementKind::DBMemo: text = fieldText(e); break;
        case TElementKind::SystemVariable: text = variableText(e.Variable); break;
        case TElementKind::BarCode: text = e.DataField.isEmpty() ? e.Text : fieldText(e); break;
        // Kinds without a text return before the hook, so OnGetText is called for text elements
        // and bar codes.
        default: return {};
        }
        // The hook gets the finished text, after formatting, and is called for an empty one as
        // well.
        if (e.OnGetText)
            e.OnGetText(const_cast<TReportElement &>(e), text);
        return text;
    }

    QString variableText(TSystemVariable v) const
    {
        // Without a known total the pages so far stand in for it. This happens in the counting
        // pass, where the texts are not painted.
        const int total = m_pageCount > 0 ? m_pageCount : m_page + 1;
        switch (v) {
        case TSystemVariable::PrintDate: return DateToStr(m_printed.date());
        case TSystemVariable::PrintTime: return m_printed.time().toString(QStringLiteral("hh:mm:ss"));
        case TSystemVariable::PrintDateTime: return DateTimeToStr(m_printed);
        case TSystemVariable::PageNumber: return QString::number(m_page + 1);
        case TSystemVariable::PageCount: return QString::number(total);
        case TSystemVariable::PageOfCount: return QStringLiteral("Página %1 de %2").arg(m_page + 1).arg(total);
        }
        return {};
    }

    // Callers add the band's position to the top themselves, while the subreport's offset is added
    // to the left here. In millimetres at 600 dpi, a left of 20 with a margin of 10 lands at 30 *
    // 23.62 = 708.7.
    QRectF deviceRect(double left, double top, double width, double height) const
    {
        return QRectF((ox + m_x + left) * sx, (oy + top) * sy, width * sx, height * sy);
    }

    void paintBand(const TReportBand &band, double height)
    {
        // A target that takes texts gets nothing else of the band: lines, shapes, images and bars
        // are left out.
        if (t.TakesTexts()) {
            placeTexts(band);
            return;
        }
        if (m_canvas) {
            paintBandOnCanvas(band, height);
            return;
        }
        QPainter &p = *m_painter;
        for (int i = 0; i < band.ElementCount(); ++i) {
            const auto &e = band.Element(i);
            if (!e.Visible)
                continue;
            double h = e.Height;
            // A stretching memo gets the rest of the band below its top, so its background reaches
            // the band's bottom even when another memo made the band grow.
            if (e.Stretch && (e.Kind == TElementKind::Memo || e.Kind == TElementKind::DBMemo))
                h = std::max(h, height - e.Top);
            const QRectF box = deviceRect(e.Left, m_y + e.Top, e.Width, h);
            switch (e.Kind) {
            case TElementKind::Label:
            case TElementKind::DBText:
            case TElementKind::Memo:
            case TElementKind::DBMemo:
            case TElementKind::SystemVariable: paintText(p, e, box, textOf(e)); break;
            case TElementKind::Image: paintImage(p, e, box, e.Picture); break;
            case TElementKind::DBImage: {
                TField *f = fieldOf(e);
                if (f && !f->DataSet()->IsEmpty() && !f->IsNull())
                    paintImage(p, e, box, f->AsBytes());
                break;
            }
            case TElementKind::Line: {
                // Very thin pens are raised to half a device pixel. The line runs from the box's
                // top left to its bottom right, so a height of zero gives a horizontal one.
                p.setPen(QPen(e.PenColor, std::max(e.PenWidth * sx, 0.5)));
                p.drawLine(box.topLeft(), QPointF(box.left() + box.width(), box.top() + box.height()));
                break;
            }
            case TElementKind::Shape: {
                p.setPen(QPen(e.PenColor, std::max(e.PenWidth * sx, 0.5)));
                p.setBrush(e.BrushColor.isValid() ? QBrush(e.BrushColor) : QBrush(Qt::NoBrush));
                p.drawRect(box);
                break;
            }
            case TElementKind::BarPattern: paintBars(p, e, box); break;
            case TElementKind::BarCode: paintBarCode(p, e, box, textOf(e)); break;
            case TElementKind::SubReport: break;  // its bands follow the band
            }
        }
    }

    // The same elements as paintBand draws, handed to the canvas.
    void paintBandOnCanvas(const TReportBand &band, double height)
    {
        // Kept in step with paintBand: an element kind added to one switch needs its case in the
        // other, or it would print on some targets and not on others.
        TReportCanvas &c = *m_canvas;
        for (int i = 0; i < band.ElementCount(); ++i) {
            const auto &e = band.Element(i);
            if (!e.Visible)
                continue;
            double h = e.Height;
            if (e.Stretch && (e.Kind == TElementKind::Memo || e.Kind == TElementKind::DBMemo))
                h = std::max(h, height - e.Top);
            const QRectF box = deviceRect(e.Left, m_y + e.Top, e.Width, h);
            switch (e.Kind) {
            case TElementKind::Label:
            case TElementKind::DBText:
            case TElementKind::Memo:
            case TElementKind::DBMemo:
            case TElementKind::SystemVariable: canvasText(e, box, textOf(e)); break;
            case TElementKind::Image: c.Image(box, e.Stretch, e.Picture); break;
            case TElementKind::DBImage: {
                TField *f = fieldOf(e);
                if (f && !f->DataSet()->IsEmpty() && !f->IsNull())
                    c.Image(box, e.Stretch, f->AsBytes());
                break;
            }
            case TElementKind::Line:
                c.Line(box.topLeft(), QPointF(box.left() + box.width(), box.top() + box.height()), penWidth(e),
                       e.PenColor);
                break;
            case TElementKind::Shape: c.Rect(box, penWidth(e), e.PenColor, e.BrushColor); break;
            case TElementKind::BarPattern: c.Bars(barsOf(e.Text, box), e.PenColor); break;
            case TElementKind::BarCode: c.Bars(barCodeOf(box, textOf(e)), e.PenColor); break;
            case TElementKind::SubReport: break;
            }
        }
    }

    // Pens are at least half a device pixel of the report's printers (600 dpi).
    double penWidth(const TReportElement &e) const { return std::max(e.PenWidth * sx, 0.5 * sx * UnitsPerInch(r.Units) / 600); }

    static int textFlags(const TReportElement &e)
    {
        int flags = Qt::AlignTop;
        switch (e.Alignment) {
        case TReportAlignment::taLeftJustify: flags |= Qt::AlignLeft; break;
        case TReportAlignment::taCenter: flags |= Qt::AlignHCenter; break;
        case TReportAlignment::taRightJustify: flags |= Qt::AlignRight; break;
        }
        // Memos wrap whatever their WordWrap says. The other texts are single-line unless it is
        // set, and AutoSize depends on that flag.
        const bool multiLine = e.WordWrap || e.Kind == TElementKind::Memo || e.Kind == TElementKind::DBMemo;
        return flags | (multiLine ? Qt::TextWordWrap : Qt::TextSingleLine);
    }

    void canvasText(const TReportElement &e, QRectF box, const QString &text)
    {
        if (!e.Transparent)
            m_canvas->FillRect(box, e.Color);
        if (text.isEmpty())
            return;
        const int flags = textFlags(e);
        // The box follows the text after the background was filled, so the background keeps the
        // designed size. A right-aligned text keeps its right edge: a box from 100 to 200 with a
        // text of 130 becomes 70 to 200. Other alignments keep the left edge.
        if (e.AutoSize && (flags & Qt::TextSingleLine)) {
            const double w = m_canvas->TextWidth(e.Font, text);
            if (e.Alignment == TReportAlignment::taRightJustify)
                box.setLeft(box.right() - w);
            else
                box.setWidth(w);
        }
        m_canvas->Text(e, box, flags, text);
    }

    void placeTexts(const TReportBand &band)
    {
        for (int i = 0; i < band.ElementCount(); ++i) {
            const auto &e = band.Element(i);
            if (!e.Visible)
                continue;
            switch (e.Kind) {
            case TElementKind::Label:
            case TElementKind::DBText:
            case TElementKind::Memo:
            case TElementKind::DBMemo:
            case TElementKind::SystemVariable: {
                // The box is in millimetres from the sheet's corner, margins included, so the
                // target needs no resolution. Its height is the element's own, for stretching
                // memos too.
                const QRectF box(r.ToMillimeters(ox + m_x + e.Left), r.ToMillimeters(oy + m_y + e.Top),
                                 r.ToMillimeters(e.Width), r.ToMillimeters(e.Height));
                t.PlaceText(m_page, box, e, textOf(e));
                break;
            }
            default: break;
            }
        }
    }

    void paintText(QPainter &p, const TReportElement &e, QRectF box, const QString &text)
    {
        if (!e.Transparent)
            p.fillRect(box, e.Color);
        if (text.isEmpty())
            return;
        const QFont font = qfontOf(e.Font);
        p.setFont(font);
        p.setPen(e.Font.Color);
        const int flags = textFlags(e);
        if (e.AutoSize && (flags & Qt::TextSingleLine)) {
            // Measured against the painter's own device, so that the width is in the units of the
            // box.
            const QFontMetricsF fm(font, p.device());
            const double w = fm.horizontalAdvance(text);
            if (e.Alignment == TReportAlignment::taRightJustify)
                box.setLeft(box.right() - w);
            else
                box.setWidth(w);
        }
        p.drawText(box, flags, text);
    }

    // Narrow elements one unit, wide ones three, scaled to the box's width;
    // nothing for a pattern of other characters.
    static std::vector<QRectF> barsOf(const QString &pattern, const QRectF &box)
    {
        std::vector<QRectF> bars;
        int units = 0;
        for (QChar c : pattern) {
            if (c != u'0' && c != u'1')
                return bars;
            // The widths are summed first because the unit depends on the total. The pattern
            // "0101" counts 1 + 3 + 1 + 3 = 8, which in a box of 80 makes a unit of 10, with bars
            // 10 wide at 0 and at 40.
            units += c == u'1' ? 3 : 1;
        }
        // An empty pattern would otherwise divide by zero.
        if (units == 0)
            return bars;
        const double unit = box.width() / units;
        double x = box.left();
        for (qsizetype i = 0; i < pattern.size(); ++i) {
            const double w = (pattern[i] == u'1' ? 3 : 1) * unit;
            // Even positions are bars; odd ones are spaces and just move x on.
            if (i % 2 == 0)
                bars.emplace_back(x, box.top(), w, box.height());
            x += w;
        }
        return bars;
    }

    // A Code 128 symbol of the text, its modules scaled to the box's width;
    // no text, no symbol.
    static std::vector<QRectF> barCodeOf(const QRectF &box, const QString &text)
    {
        std::vector<QRectF> bars;
        if (text.isEmpty())
            return bars;
        const TSimbolo128 simbolo = CodigoBarras128(text.toLatin1());
        if (simbolo.largura <= 0)
            return bars;
        // A symbol of 55 modules in a box of 110 gets modules of 2, so a bar starting at module 3
        // and 2 modules wide is drawn from 6 to 10.
        const double modulo = box.width() / simbolo.largura;
        for (const TBarra128 &b : simbolo.barras)
            bars.emplace_back(box.left() + b.inicio * modulo, box.top(), b.largura * modulo, box.height());
        return bars;
    }

    static void paintRects(QPainter &p, const std::vector<QRectF> &bars, const QColor &color)
    {
        if (bars.empty())
            return;
        p.save();
        // An outline would widen the bars and narrow the spaces between them. The painter's state
        // is restored afterwards for the elements that follow.
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        for (const QRectF &bar : bars)
            p.drawRect(bar);
        p.restore();
    }

    static void paintBars(QPainter &p, const TReportElement &e, const QRectF &box)
    {
        paintRects(p, barsOf(e.Text, box), e.PenColor);
    }

    static void paintBarCode(QPainter &p, const TReportElement &e, const QRectF &box, const QString &text)
    {
        paintRects(p, barCodeOf(box, text), e.PenColor);
    }

    static void paintImage(QPainter &p, const TReportElement &e, const QRectF &box, const QByteArray &bytes)
    {
        QImage image = QImage::fromData(bytes);
        // Bytes that don't decode to an image leave the box empty and raise nothing.
        if (image.isNull())
            return;
        QSizeF size = image.size();
        size.scale(box.size(), Qt::KeepAspectRatio);
        // Pixels are compared with device units. In a box of 600 by 600, an image of 300 by 100
        // keeps its size without Stretch and becomes 600 by 200 with it.
        if (!e.Stretch && image.width() <= box.width() && image.height() <= box.height())
            size = image.size();
        p.drawImage(QRectF(box.topLeft(), size), image);
    }

    TReport &r;
    TReportTarget &t;
    bool m_paint;
    int m_pageCount;
    QDateTime m_printed;
    // Device units per report unit across and down, and the left and top margins in report units.
    double sx = 1, sy = 1, ox = 0, oy = 0;
    double m_bottom = 0;
    // The top of the next band, in report units below the top margin.
    double m_y = 0;
    double m_contentTop = 0;
    bool m_inHeaders = false;
    double m_x = 0;
    QString m_pipeline;
    std::vector<OpenSubReport> m_openSubReports;
    // Zero-based; -1 until startPage opens the first page.
    int m_page = -1;
    QPainter *m_painter = nullptr;
    TReportCanvas *m_canvas = nullptr;
    std::vector<TReportBand *> m_titles, m_pageHeaders, m_columnHeaders, m_groupHeaders, m_groupFooters, m_details,
        m_summaries, m_pageFooters;
};

// Counting pass: measures on the target's device, paints nothing.
class CountTarget : public TReportTarget
{
public:
    // Hands on the real target's canvas and measuring device, since other metrics could break the
    // pages elsewhere and give a wrong total. Finish stays empty because the real target still has
    // its painting pass ahead.
    explicit CountTarget(TReportTarget &real) : m_real(real) {}
    TReportCanvas *Canvas() override { return m_real.Canvas(); }
    QPaintDevice *MeasureDevice() override { return m_real.MeasureDevice(); }
    QPainter &BeginPage(int) override { throw std::logic_error("counting pass paints nothing"); }
    void Finish() override {}

private:
    TReportTarget &m_real;
};

} // namespace

// BeforePrint runs before the model is searched, so elements it adds or changes count. Band hooks
// and text hooks can run in both passes: one that adds up rows must start over when the rows do.
int GenerateReport(TReport &report, TReportTarget &target)
{
    if (report.BeforePrint)
        report.BeforePrint(report);
    // The moment is fixed once, so that all the pages and both passes show the same time.
    const QDateTime printed = report.PrintDateTime.isValid() ? report.PrintDateTime
                              : needsPrintMoment(report) ? QDateTime::currentDateTime()
                                                         : QDateTime();
    int total = 0;
    if (needsPageCount(report)) {
        CountTarget counter(target);
        total = Layout(report, counter, false, 0, printed).Run();
    }
    report.PageCount = Layout(report, target, true, total, printed).Run();
    if (report.AfterPrint)
        report.AfterPrint(report);
    return report.PageCount;
}

void ApplyPageLayout(const TReport &report, QPagedPaintDevice &device)
{
    const auto &page = report.Page;
    QPageSize size(QSizeF(page.PaperWidth, page.PaperHeight), QPageSize::Millimeter, page.PaperName,
                   QPageSize::FuzzyMatch);
    // The size is given in the portrait sense and turned by the orientation. The device gets no
    // margins because Layout adds the report's own; set here too, they would count twice.
    const QPageLayout layout(size,
                             page.Orientation == TReportOrientation::poPortrait ? QPageLayout::Portrait
                                                                                 : QPageLayout::Landscape,
                             QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    device.setPageLayout(layout);
}

void RenderReportToPdf(TReport &report, const QString &fileName)
{
    if (fileName.isEmpty())
        throw Exception(QCoreApplication::translate("ReportRender", "Não foi informado o arquivo PDF do relatório"));
    // The report is written to a temporary file that replaces the target on commit. When the
    // generation raises, an existing file of that name stays as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw Exception(
            QCoreApplication::translate("ReportRender", "Não foi possível gravar o arquivo %1").arg(fileName));
    RenderReportToPdf(report, file);
    if (!file.commit())
        throw Exception(
            QCoreApplication::translate("ReportRender", "Não foi possível gravar o arquivo %1").arg(fileName));
}

void RenderReportToPdf(TReport &report, QIODevice &device)
{
    QPdfWriter writer(&device);
    // Layout takes its scale from the device when it is created, so resolution and page layout are
    // set before the generation starts.
    writer.setResolution(600);
    writer.setTitle(report.Name);
    writer.setCreator(QStringLiteral("Kaldo"));
    ApplyPageLayout(report, writer);
    TPagedDeviceTarget target(writer);
    GenerateReport(report, target);
}

namespace {

// Paints one page onto an image; the other pages go nowhere.
class SinglePageImageTarget : public TReportTarget
{
public:
    SinglePageImageTarget(QImage &image, int page) : m_image(image), m_wanted(page) {}
    QPaintDevice *MeasureDevice() override { return &m_image; }
    QPainter &BeginPage(int index) override
    {
        // The previous painter goes first: two wanted-out pages in a row use the same picture,
        // which can't have two painters at once.
        m_painter.reset();
        m_painter = std::make_unique<QPainter>();
        if (index == m_wanted)
            m_painter->begin(&m_image);
        else
            m_painter->begin(&m_discard);
        return *m_painter;
    }
    void Finish() override { m_painter.reset(); }

private:
    QImage &m_image;
    int m_wanted;
    QPicture m_discard;
    std::unique_ptr<QPainter> m_painter;
};

} // namespace

// The index is zero-based, and one beyond the last page leaves the image white. The whole report
// is laid out either way, since where a page starts depends on those before it. A4 at 96 dpi gives
// 794 by 1123 pixels.
QImage RenderReportPageToImage(TReport &report, int pageIndex, int dpi)
{
    const double inches = 1 / 25.4;
    QImage image(qRound(report.Page.Width() * inches * dpi), qRound(report.Page.Height() * inches * dpi),
                 QImage::Format_RGB32);
    // The image reports its resolution from these values, and Layout scales by it. At 96 dpi they
    // are 3780 dots per metre; left unset, the content would not fit the pixel size chosen above.
    const int dotsPerMeter = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    SinglePageImageTarget target(image, pageIndex);
    GenerateReport(report, target);
    return image;
}

std::vector<QPicture> RenderReportToPictures(TReport &report)
{
    TPictureTarget target;
    GenerateReport(report, target);
    // Taken after the generation, whose Finish closed the last picture's painter.
    return target.TakePages();
}
