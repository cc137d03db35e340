// Timing of the report layer: the printed list rendered to PDF at growing
// row counts (time per row should stay flat, and so should the memory, as
// pages are streamed to the file), a preview page jump (replays a recorded
// page, no generation), and 100 000 rows to XLSX in constant memory.
#include "platform/ReportViewer.h"
#include "platform/core/ReportModel.h"
#include "platform/core/ReportRender.h"
#include "platform/core/SheetWriter.h"
#include "platform/core/TDataSet.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <sys/resource.h>

namespace {

// Reads the process's peak resident size, in kB on Linux. The peak never falls, so the difference
// of two readings shows only growth beyond everything that ran before; work that fits under an
// earlier peak shows 0.
long maxRssKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Fields are defined before Open(), and AppendRecord passes its values in that same order. Record
// 3 is 3, "Cliente 3", 3.75, 08:03.
void fill(TMemDataSet &rows, int count)
{
    rows.FieldDefsAdd(QStringLiteral("CODIGO"), TFieldType::ftInteger);
    rows.FieldDefsAdd(QStringLiteral("NOME"), TFieldType::ftString, 40);
    rows.FieldDefsAdd(QStringLiteral("VALOR"), TFieldType::ftFloat);
    rows.FieldDefsAdd(QStringLiteral("EMISSAO"), TFieldType::ftDateTime);
    rows.Open();
    const QDateTime start(QDate(2026, 1, 1), QTime(8, 0));
    for (int i = 1; i <= count; ++i)
        rows.AppendRecord({i, QStringLiteral("Cliente %1").arg(i), i * 1.25, start.addSecs(i * 60)});
}

// The shape of the printed list: title, column header, one detail line, page footer with page numbers.
void listReport(TReport &r, TDataSet &rows)
{
    r.Units = TReportUnits::utScreenPixels;
    r.DataPipeline = QStringLiteral("d");
    // The report gets the address of the dataset, which has to outlive it; main declares rows
    // before the report, so it is destroyed after it.
    r.SetPipeline(QStringLiteral("d"), &rows);
    auto &title = r.AddBand(TBandKind::Title);
    title.Height = 60;
    auto &t = title.Add(TElementKind::Label);
    t.Text = QStringLiteral("Listagem de clientes"), t.Width = 400, t.Height = 22, t.Font.Size = 14;
    auto &head = r.AddBand(TBandKind::ColumnHeader);
    head.Height = 20;
    auto &detail = r.AddBand(TBandKind::Detail);
    detail.Height = 17;
    // Header label and detail field share the same left, which keeps them aligned: columns start
    // at 1, 161, 321 and 481, each 150 wide with a gap of 10.
    double left = 1;
    for (const char *field : {"CODIGO", "NOME", "VALOR", "EMISSAO"}) {
        auto &h = head.Add(TElementKind::Label);
        h.Text = QLatin1String(field), h.Left = left, h.Width = 150, h.Height = 15, h.Font.Bold = true;
        auto &d = detail.Add(TElementKind::DBText);
        d.DataField = QLatin1String(field), d.Left = left, d.Width = 150, d.Height = 15;
        left += 160;
    }
    auto &footer = r.AddBand(TBandKind::PageFooter);
    footer.Height = 20;
    auto &p = footer.Add(TElementKind::SystemVariable);
    p.Variable = TSystemVariable::PageOfCount, p.Left = 500, p.Width = 200, p.Height = 15;
}

} // namespace

int main(int argc, char **argv)
{
    // Has to be set before QApplication is constructed, since that is when Qt picks its platform
    // plugin; offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;

    // Sizes run upwards because the memory peak cannot shrink: after a large run, a smaller one
    // would show no growth.
    for (int count : {2500, 5000, 10000}) {
        TMemDataSet rows;
        fill(rows, count);
        TReport r;
        listReport(r, rows);
        // Taken after fill, so the dataset's own rows are not counted as memory used by rendering.
        const long before = maxRssKb();
        QElapsedTimer timer;
        timer.start();
        RenderReportToPdf(r, dir.filePath(QStringLiteral("lista.pdf")));
        const qint64 ms = timer.elapsed();
        std::printf("printed list %6d rows: %5lld ms, %4d pages, %.3f ms/row, peak memory grew %ld kB\n", count,
                    static_cast<long long>(ms), r.PageCount, double(ms) / count, maxRssKb() - before);
    }

    {
        TMemDataSet rows;
        fill(rows, 2000);
        TReport r;
        listReport(r, rows);
        TReportViewer viewer;
        viewer.resize(900, 700);
        viewer.show();
        viewer.SetReport(&r);
        QElapsedTimer timer;
        // Started after SetReport, so the work done in that call stays out of the jump time.
        timer.start();
        constexpr int jumps = 500;
        for (int i = 0; i < jumps; ++i) {
            // Steps of 7 wrapped by the page count keep the target within 1 to PageCount() and
            // avoid plain neighbouring pages: with 40 pages the jumps go 1, 8, 15, 22, 29, 36, 3.
            // The modulo needs at least one page.
            viewer.GotoPage(1 + (i * 7) % viewer.PageCount());
            viewer.viewport()->grab();  // paints the page as the screen would
        }
        std::printf("preview: %d page jumps in %lld ms over %d pages, %d generation(s)\n", jumps,
                    static_cast<long long>(timer.elapsed()), viewer.PageCount(), viewer.Generations());
    }

    {
        const long before = maxRssKb();
        QElapsedTimer timer;
        timer.start();
        auto xls = NewXlsxWriter(dir.filePath(QStringLiteral("grade.xlsx")), QStringLiteral("Grade"));
        const QDateTime start(QDate(2026, 1, 1), QTime(8, 0));
        // Rows count from 1, so row 0 of the sheet stays unwritten.
        for (int row = 1; row <= 100000; ++row) {
            xls->WriteInteger(row, 0, row);
            xls->WriteText(row, 1, QStringLiteral("Cliente %1").arg(row));
            xls->WriteNumber(row, 2, row * 1.25);
            xls->WriteDateTime(row, 3, start.addSecs(row));
        }
        // Closed before the time is read, so finishing the file is part of the measurement.
        xls->Close();
        std::printf("xlsx: 100000 rows in %lld ms, peak memory grew %ld kB\n", static_cast<long long>(timer.elapsed()),
                    maxRssKb() - before);
    }
    return 0;
}
