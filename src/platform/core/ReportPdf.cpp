/*
 * Lays out a report's texts with font face metrics and records texts, lines, fills and images as
 * PDF page contents. The layout run in GenerateReport reaches the canvas through the pages target:
 * BeginPage opens a page, and the drawing calls after it go to the page opened last. Measuring and
 * drawing share one wrapping routine, so the height a memo was given is the height its lines take.
 * The finished pages are moved out after the run and can then be written to a device as one
 * document.
 */
#include "platform/core/ReportPdf.h"

#include "platform/core/ReportRender.h"

#include <QIODevice>

#include <algorithm>

namespace {

// Texts as QPainter::drawText lays them out with the report's flags: lines
// broken at newlines and, when wrapping, at the last blank that fits; the
// first baseline an ascent below the top, lines an ascent, a descent and
// the leading apart; trailing blanks take no room in the alignment.
class TPdfCanvas : public TReportCanvas
{
public:
    // The sheet comes in millimetres as oriented and is kept in points: a width of 210 mm becomes
    // 210 * 72 / 25.4 = 595.3.
    explicit TPdfCanvas(const TReport &report)
        : m_widthPoints(report.Page.Width() * 72 / 25.4), m_heightPoints(report.Page.Height() * 72 / 25.4)
    {
    }

    double Dpi() const override { return TPdfPage::Dpi; }

    void BeginPage(int) override { m_pages.emplace_back(m_widthPoints, m_heightPoints); }

    double TextWidth(const TReportFont &font, const QString &text) override
    {
        // The face measures for a size of one em, so the result is scaled by the font's size on
        // the canvas. Newlines count as blanks, because a single-line text is drawn that way.
        return faceOf(font).Width(singleLine(text)) * em(font);
    }

    double TextHeight(const TReportFont &font, double width, const QString &text) override
    {
        TPdfFace &face = faceOf(font);
        // The same wrap as Text uses, with the width in canvas units; a different break here would
        // give memos a height that doesn't match their lines.
        const qsizetype lines = qsizetype(wrap(face, em(font), width, text).size());
        return lineBlock(face, em(font), lines);
    }

    void Text(const TReportElement &e, const QRectF &box, int flags, const QString &text) override
    {
        TPdfFace &face = faceOf(e.Font);
        const double size = em(e.Font);
        if (!(flags & Qt::TextWordWrap) && !text.contains(u'\n') && !text.contains(u'\r')) {
            textLine(e, face, size, box, flags, text);
            return;
        }
        std::vector<QStringView> lines;
        // Declared outside the branches because the line views may point into it; it has to live
        // until the last line is drawn.
        QString joined;
        if (flags & Qt::TextWordWrap) {
            lines = wrap(face, size, box.width(), text);
        } else {
            joined = singleLine(text);
            lines.push_back(joined);
        }
        std::vector<double> widths;
        double widest = 0;
        for (QStringView line : lines) {
            widths.push_back(face.Width(trimmedEnd(line)) * size);
            widest = std::max(widest, widths.back());
        }
        const double step = (face.Ascent() + face.Descent() + face.Leading()) * size;
        // For three lines at size 10 with ascent 0.9, descent 0.2 and leading 0.1, the block is 3
        // * 11 + 2 * 1 = 35 high and the step between baselines is 12.
        const double height = lineBlock(face, size, qsizetype(lines.size()));
        TPdfPage &page = m_pages.back();
        // Outside its box a text is cut at the box's edges.
        const double tolerance = 0.01;
        // The tolerance keeps rounding from clipping a text that was measured to fill its box
        // exactly, as an auto-sized one is.
        const bool cut = widest > box.width() + tolerance || height > box.height() + tolerance;
        if (cut)
            page.Clip(box);
        for (size_t i = 0; i < lines.size(); ++i) {
            double x = box.left();
            if (flags & Qt::AlignHCenter)
                x += (box.width() - widths[i]) / 2;
            else if (flags & Qt::AlignRight)
                x += box.width() - widths[i];
            const double baseline = box.top() + face.Ascent() * size + double(i) * step;
            page.Text(face, size, e.Font.Color, QPointF(x, baseline), trimmedEnd(lines[i]), e.Font.Underline);
        }
        if (cut)
            page.Unclip();
    }

    // One line, the form's common case, without the wrapping's lists.
    void textLine(const TReportElement &e, TPdfFace &face, double size, const QRectF &box, int flags, QStringView text)
    {
        // Must place and cut a line just as Text does for a list of one, since the choice between
        // the two depends on the content alone.
        const QStringView drawn = trimmedEnd(text);
        const double width = face.Width(drawn) * size;
        double x = box.left();
        if (flags & Qt::AlignHCenter)
            x += (box.width() - width) / 2;
        else if (flags & Qt::AlignRight)
            x += box.width() - width;
        TPdfPage &page = m_pages.back();
        const double tolerance = 0.01;
        const bool cut = width > box.width() + tolerance || lineBlock(face, size, 1) > box.height() + tolerance;
        if (cut)
            page.Clip(box);
        page.Text(face, size, e.Font.Color, QPointF(x, box.top() + face.Ascent() * size), drawn, e.Font.Underline);
        if (cut)
            page.Unclip();
    }

    void FillRect(const QRectF &box, const QColor &color) override { m_pages.back().FillRect(box, color); }

    void Rect(const QRectF &box, double penWidth, const QColor &pen, const QColor &brush) override
    {
        // The fill goes first, so that the inner half of the outline stays visible over it.
        if (brush.isValid())
            m_pages.back().FillRect(box, brush);
        m_pages.back().StrokeRect(box, penWidth, pen);
    }

    void Line(const QPointF &from, const QPointF &to, double penWidth, const QColor &pen) override
    {
        m_pages.back().Line(from, to, penWidth, pen);
    }

    void Bars(const std::vector<QRectF> &bars, const QColor &color) override { m_pages.back().FillRects(bars, color); }

    void Image(const QRectF &box, bool stretch, const QByteArray &bytes) override
    {
        const TPdfImage *image = TPdfImage::Of(bytes);
        if (!image)
            return;
        QSizeF size(image->Width, image->Height);
        // A picture of 200 by 100 in a box of 100 by 100 becomes 100 by 50, set at the box's top
        // left. Without stretching, one that already fits keeps a canvas unit per pixel instead of
        // being enlarged.
        size.scale(box.size(), Qt::KeepAspectRatio);
        if (!stretch && image->Width <= box.width() && image->Height <= box.height())
            size = QSizeF(image->Width, image->Height);
        m_pages.back().Image(QRectF(box.topLeft(), size), *image);
    }

    // Leaves the canvas without pages, so it is called once, after the run.
    std::vector<TPdfPage> TakePages() { return std::move(m_pages); }

private:
    double m_widthPoints, m_heightPoints;
    std::vector<TPdfPage> m_pages;
    // The face of the last font asked for: a form's texts come in runs of one font.
    TReportFont m_lastFont;
    TPdfFace *m_lastFace = nullptr;

    TPdfFace &faceOf(const TReportFont &font)
    {
        // Size, underline and colour are left out of the comparison: the face's metrics are scaled
        // afterwards and the other two are passed when drawing. Texts of 8 and 12 points in one
        // family and style therefore share the face.
        if (!m_lastFace || font.Bold != m_lastFont.Bold || font.Italic != m_lastFont.Italic
            || font.Family != m_lastFont.Family) {
            m_lastFace = &TPdfFace::Of(font);
            m_lastFont = font;
        }
        return *m_lastFace;
    }

    static double em(const TReportFont &font) { return font.Size * TPdfPage::Dpi / 72; }

    static double lineBlock(TPdfFace &face, double size, qsizetype lines)
    {
        // Without this, no lines would give a negative height, that of minus one leading.
        if (lines <= 0)
            return 0;
        return double(lines) * (face.Ascent() + face.Descent()) * size + double(lines - 1) * face.Leading() * size;
    }

    static QString singleLine(const QString &text)
    {
        if (!text.contains(u'\n') && !text.contains(u'\r'))
            return text;
        QString one = text;
        one.replace(u'\r', u' ');
        one.replace(u'\n', u' ');
        return one;
    }

    static QStringView trimmedEnd(QStringView line)
    {
        qsizetype n = line.size();
        while (n > 0 && line[n - 1].isSpace())
            --n;
        return line.left(n);
    }

    // The lines of a wrapped text: a word longer than the width keeps its
    // line and runs past it, as Qt's word wrap leaves it.
    static std::vector<QStringView> wrap(TPdfFace &face, double size, double width, QStringView text)
    {
        std::vector<QStringView> lines;
        // The width in ems, so that the face's unscaled widths compare with it directly.
        const double limit = width / size;
        qsizetype start = 0;
        while (true) {
            // An empty text still gives one empty line, and a text ending in a newline gives an
            // empty last one: "a\n" has two lines.
            qsizetype end = text.indexOf(u'\n', start);
            if (end < 0)
                end = text.size();
            QStringView paragraph = text.mid(start, end - start);
            if (paragraph.endsWith(u'\r'))
                paragraph.chop(1);
            wrapParagraph(face, limit, paragraph, lines);
            if (end >= text.size())
                break;
            start = end + 1;
        }
        return lines;
    }

    static void wrapParagraph(TPdfFace &face, double limit, QStringView p, std::vector<QStringView> &lines)
    {
        qsizetype lineStart = 0;
        while (true) {
            double used = 0;
            // With a limit of five and characters one wide, "aaa bbb" breaks when the second b
            // would make six: the line is "aaa " and the next starts at index 4.
            qsizetype breakAt = -1;  // after the blanks of the last break that fits
            qsizetype i = lineStart;
            bool overflow = false;
            while (i < p.size()) {
                const QChar c = p[i];
                if (c.isSpace()) {
                    qsizetype j = i;
                    while (j < p.size() && p[j].isSpace())
                        ++j;
                    breakAt = j;
                    // Blanks are added whole without a look at the limit, so they may hang past
                    // the edge; the drawing trims them.
                    used += face.Width(p.mid(i, j - i));
                    i = j;
                    continue;
                }
                const double w = face.Width(p.mid(i, 1));
                // A break must lie beyond the line's start. This keeps a word that is too long on
                // its line and also makes each round of the outer loop advance.
                if (used + w > limit + 1e-9 && breakAt > lineStart) {
                    overflow = true;
                    break;
                }
                used += w;
                ++i;
            }
            if (!overflow) {
                lines.push_back(p.mid(lineStart));
                return;
            }
            lines.push_back(p.mid(lineStart, breakAt - lineStart));
            lineStart = breakAt;
        }
    }
};

class TPdfPagesTarget : public TReportTarget
{
public:
    explicit TPdfPagesTarget(const TReport &report) : m_canvas(report) {}
    TReportCanvas *Canvas() override { return &m_canvas; }
    // Layout asks for a measuring device only when there is no canvas, so none is needed here.
    QPaintDevice *MeasureDevice() override { return nullptr; }
    QPainter &BeginPage(int) override { throw std::logic_error("the PDF pages are drawn on their canvas"); }
    void Finish() override {}
    std::vector<TPdfPage> TakePages() { return m_canvas.TakePages(); }

private:
    TPdfCanvas m_canvas;
};

} // namespace

// The pages are taken after GenerateReport returns, when the last page has its footers.
std::vector<TPdfPage> RenderReportToPdfPages(TReport &report)
{
    TPdfPagesTarget target(report);
    GenerateReport(report, target);
    return target.TakePages();
}

// The pages are only read, so the same list can go into further documents.
void WritePdfPages(const std::vector<TPdfPage> &pages, const QString &title, QIODevice &device)
{
    TPdfDocument document(device, title, QStringLiteral("Kaldo"));
    for (const TPdfPage &page : pages)
        document.AddPage(page);
    document.Finish();
}
