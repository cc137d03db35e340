// A query of 100 000 rows behind a table view: the time to open it and
// paint the first screen (with how many rows that fetched), the time of a
// repaint (no rows copied: it must not depend on the row count), and the
// time to scroll to the end in steps of one screen, at 25 000, 50 000 and
// 100 000 rows, with the ratio per row against the smallest size.
#include "platform/cxGridDBTableView.h"
#include "platform/TDataSetModel.h"
#include "platform/core/TDataSource.h"
#include "platform/core/TQuery.h"
#include "support/DbFixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <cstdio>

namespace {

double ms(const QElapsedTimer &timer) { return double(timer.nsecsElapsed()) / 1e6; }

struct Run
{
    double openMs;
    int fetchedFirstScreen;
    double repaintMs;
    double scrollMs;
};

Run run(int rows)
{
    TQuery query;
    query.SQL.Add(QStringLiteral("select g::bigint as id, 'entidade ' || g as nome, (g * 1.25)::numeric(15,2) as valor, "
                                 "timestamp '2024-01-01' + g * interval '1 minute' as quando from generate_series(1, :n) g"));
    query.ParamByName(QStringLiteral("n")).SetAsInteger(rows);
    TDataSource source;
    source.SetDataSet(&query);
    TcxGridDBTableView view;
    view.resize(800, 600);
    for (const char *field : {"ID", "NOME", "VALOR", "QUANDO"})
        view.AddColumn(QString::fromLatin1(field), {}, 150);
    view.DataController.SetDataSource(&source);
    view.show();

    QElapsedTimer timer;
    timer.start();
    query.Open();
    view.repaint();
    QCoreApplication::processEvents();
    view.repaint();
    Run r{};
    r.openMs = ms(timer);
    r.fetchedFirstScreen = query.FetchedCount();

    timer.restart();
    for (int i = 0; i < 20; ++i)
        view.repaint();
    r.repaintMs = ms(timer) / 20;

    timer.restart();
    QScrollBar *bar = view.verticalScrollBar();
    while (view.Model()->canFetchMore({}) || bar->value() < bar->maximum()) {
        bar->setValue(bar->value() + 10 * bar->pageStep());
        QCoreApplication::processEvents();
        view.repaint();
    }
    r.scrollMs = ms(timer);
    if (query.FetchedCount() != rows)
        std::printf("  fetched %d of %d rows!\n", query.FetchedCount(), rows);
    return r;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("KALDO_TEST_PGHOST")) {
        std::printf("KALDO_TEST_PGHOST is not set: run with the test database cluster\n");
        return 1;
    }
    DbFixture db;
    db.dataBase();
    double firstPerRow = 0;
    for (int rows : {25000, 50000, 100000}) {
        const Run r = run(rows);
        const double perRow = r.scrollMs / rows;
        if (firstPerRow == 0)
            firstPerRow = perRow;
        std::printf("%7d rows: open + first screen %7.1f ms (%d rows fetched), repaint %5.2f ms, "
                    "scroll to the end %8.1f ms (%.2f us/row, x%.2f per row)\n",
                    rows, r.openMs, r.fetchedFirstScreen, r.repaintMs, r.scrollMs, perRow * 1000, perRow / firstPerRow);
    }
    return 0;
}
