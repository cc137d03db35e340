// A grid over a list read on demand, as the manifest list reads its rows:
// once the first screen is shown, the scroll bar spans the whole list and
// stands where the current row stands, at the first, the middle and the
// last of 5 000 rows, while only the windows reached are read.
#include "platform/TDataSetModel.h"
#include "platform/cxGridDBTableView.h"
#include "platform/core/TDataSource.h"
#include "platform/core/TQuery.h"
#include "support/DbFixture.h"

#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <memory>

namespace {

constexpr int kLinhas = 5000;
constexpr int kJanela = 200;

int lidas(const TDataSet &ds)
{
    int n = 0;
    for (int i = 0; i < ds.FetchedCount(); ++i)
        n += ds.RowFetched(i) ? 1 : 0;
    return n;
}

// Where the bar's slider stands, from 0 (top) to 1 (bottom).
double posicao(const QScrollBar *barra)
{
    return barra->maximum() > barra->minimum()
               ? double(barra->value() - barra->minimum()) / double(barra->maximum() - barra->minimum())
               : 0.0;
}

} // namespace

class TestGridRolagem : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;
    std::unique_ptr<TQuery> query;
    std::unique_ptr<TDataSource> source;
    std::unique_ptr<TcxGridDBTableView> grade;

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<DbFixture>();
        db->dataBase();
        query = std::make_unique<TQuery>();
        source = std::make_unique<TDataSource>();
        source->SetDataSet(query.get());
        grade = std::make_unique<TcxGridDBTableView>();
        grade->AddColumn(QStringLiteral("ID"), QStringLiteral("Código"), 80);
        grade->AddColumn(QStringLiteral("NOME"), QStringLiteral("Nome"), 200);
        grade->DataController.SetDataSource(source.get());
        grade->resize(420, 360);
        grade->show();
        QVERIFY(QTest::qWaitForWindowExposed(grade.get()));
        query->SQL.Add(QStringLiteral("select g::bigint as id, 'manifesto ' || g as nome from generate_series(1, :n) g order by g"));
        query->ParamByName(QStringLiteral("n")).SetAsInteger(kLinhas);
        query->SetFetchOnDemand(kJanela, QStringLiteral("ID"));
        query->Open();
        // The first screen first; then the places of the whole list.
        QTRY_COMPARE(grade->model()->rowCount(), kLinhas);
    }
    void cleanup()
    {
        grade.reset();
        source.reset();
        query.reset();
        db.reset();
    }

    void theBarFollowsTheCurrentRow_data()
    {
        QTest::addColumn<int>("linha");
        QTest::addColumn<double>("esperada");
        QTest::newRow("first row") << 0 << 0.0;
        QTest::newRow("middle row") << kLinhas / 2 << 0.5;
        QTest::newRow("last row") << kLinhas - 1 << 1.0;
    }
    void theBarFollowsTheCurrentRow()
    {
        QFETCH(int, linha);
        QFETCH(double, esperada);
        QVERIFY(query->Locate(QStringLiteral("ID"), linha + 1));
        QCoreApplication::processEvents();
        QCOMPARE(grade->currentIndex().row(), linha);
        QCOMPARE(grade->model()->rowCount(), kLinhas);
        QVERIFY(grade->viewport()->rect().intersects(grade->visualRect(grade->currentIndex())));
        QVERIFY2(qAbs(posicao(grade->verticalScrollBar()) - esperada) < 0.02,
                 qPrintable(QString::number(posicao(grade->verticalScrollBar()))));
        QCOMPARE(grade->model()->index(linha, 1).data().toString(), QStringLiteral("manifesto %1").arg(linha + 1));
        // Only windows around what was reached are read.
        QVERIFY2(lidas(*query) <= 4 * kJanela, qPrintable(QString::number(lidas(*query))));
    }

    void wheelScrollingReadsRowsInTheirPlaces()
    {
        for (int i = 0; i < 30; ++i) {
            QWheelEvent roda(QPointF(50, 50), grade->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120),
                             Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(grade->viewport(), &roda);
        }
        grade->viewport()->repaint();
        QCOMPARE(grade->model()->rowCount(), kLinhas);
        const int topo = grade->rowAt(0);
        QVERIFY(topo > 0);
        QCOMPARE(grade->model()->index(topo, 0).data().toString(), QString::number(topo + 1));
        QVERIFY(posicao(grade->verticalScrollBar()) < 0.1);
    }
};

QTEST_MAIN(TestGridRolagem)
#include "tst_gridrolagem.moc"
