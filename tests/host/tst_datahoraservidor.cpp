// The server clock as the module reads it.
#include "framework/core/DataHoraServidor.h"
#include "platform/core/Exceptions.h"
#include "support/DbFixture.h"

#include <QTest>
#include <memory>

// Checks DataHoraServidor() on a fixture made anew for each test: its value, its precision and its
// failures. The function takes no connection, so the tests that need one call db->dataBase()
// first, and the last test leaves that call out to get the error.
class TestDataHoraServidor : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;

private Q_SLOTS:
    void init() { db = std::make_unique<DbFixture>(); }
    void cleanup() { db.reset(); }

    void readsTheServerClockToTheSecond()
    {
        db->dataBase();
        // A second of slack on each side, since the server's time carries no fraction:
        // 10:00:00.900 may come back as 10:00:00.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        const QDateTime server = DataHoraServidor();
        const QDateTime after = QDateTime::currentDateTime().addSecs(1);
        QVERIFY2(server >= before && server <= after, qPrintable(server.toString(Qt::ISODate)));
        QCOMPARE(server.time().msec(), 0);
    }

    void readsWhatTheDatabaseCallsItsClock()
    {
        db->dataBase();
        // A fixed past time shows the value comes from kaldo.sysdate(), not the local clock.
        db->exec(QStringLiteral("create or replace function kaldo.sysdate() returns timestamp(0) language sql volatile "
                                "as $$ select timestamp '2026-03-31 23:59:59' $$"));
        QCOMPARE(DataHoraServidor(), QDateTime(QDate(2026, 3, 31), QTime(23, 59, 59)));
    }

    void aDatabaseErrorPropagates()
    {
        db->dataBase();
        db->exec(QStringLiteral("drop function kaldo.sysdate()"));
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, DataHoraServidor());
    }

    void withoutTheSharedConnectionItRaises()
    {
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, DataHoraServidor());
    }
};

QTEST_GUILESS_MAIN(TestDataHoraServidor)
#include "tst_datahoraservidor.moc"
