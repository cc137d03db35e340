// Applying cached updates: 1 000 changed, 1 000 inserted and 1 000 deleted
// rows in one transaction, and ten times as many; prints the time per row
// and how many times each of the three statements was prepared (once).
#include "platform/core/TDatabase.h"
#include "platform/core/TQuery.h"
#include "platform/core/TUpdateSQL.h"
#include "support/DbFixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

// The table starts with twice as many rows as are edited, so edits and deletes hit separate
// halves: with rows = 1000, ids 1 to 1000 are edited, 1001 to 2000 deleted and 10000 to 10999
// inserted.
void run(DbFixture &db, int rows)
{
    db.exec(QStringLiteral("drop table if exists t_apply"));
    db.exec(QStringLiteral("create table t_apply (id bigint primary key, nome varchar(40), valor numeric(15,2))"));
    db.exec(QStringLiteral("insert into t_apply select g, 'nome ' || g, g from generate_series(1, %1) g").arg(2 * rows));
    TQuery query;
    TUpdateSQL update;
    query.SQL.Add(QStringLiteral("select id, nome, valor from t_apply order by id"));
    query.CachedUpdates = true;
    query.UpdateObject = &update;
    update.ModifySQL.Add(QStringLiteral("update t_apply set nome = :NOME, valor = :VALOR where id = :OLD_ID"));
    update.InsertSQL.Add(QStringLiteral("insert into t_apply (id, nome, valor) values (:ID, :NOME, :VALOR)"));
    update.DeleteSQL.Add(QStringLiteral("delete from t_apply where id = :OLD_ID"));
    query.Open();
    for (int i = 0; i < rows; ++i) {
        query.Edit();
        // Row i holds i + 1 here, which i * 0.5 never equals, so each edit is a real change.
        query.FieldByName(QStringLiteral("valor")).SetAsFloat(i * 0.5);
        query.Post();
        query.Next();
    }
    // Starts on the row where the edit loop's last Next() stopped and relies on Delete() leaving
    // the cursor on the following row.
    for (int i = 0; i < rows; ++i)
        query.Delete();
    for (int i = 0; i < rows; ++i) {
        query.Append();
        // Starting at 10 * rows keeps new keys clear of the existing ones, which end at 2 * rows.
        query.FieldByName(QStringLiteral("id")).SetAsLargeInt(10 * rows + i);
        query.FieldByName(QStringLiteral("nome")).SetAsString(QStringLiteral("novo"));
        query.Post();
    }
    QElapsedTimer timer;
    timer.start();
    // Opened after the timer starts, so the transaction's cost is part of the figure.
    // CommitUpdates comes last, so an exception while applying or committing skips it.
    TTransaction tx(db.dataBase());
    query.ApplyUpdates();
    tx.Commit();
    query.CommitUpdates();
    const double msTotal = double(timer.nsecsElapsed()) / 1e6;
    // Microseconds are spread over all three kinds of change: 30 ms for rows = 1000 is 30 * 1000 /
    // 3000 = 10 us/row.
    std::printf("%6d x 3 updates: %8.1f ms (%.1f us/row); prepared modify %d, insert %d, delete %d\n", rows, msTotal,
                msTotal * 1000 / (3 * rows), update.Query(TUpdateKind::ukModify).PrepareCount(),
                update.Query(TUpdateKind::ukInsert).PrepareCount(), update.Query(TUpdateKind::ukDelete).PrepareCount());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("KALDO_TEST_PGHOST")) {
        std::printf("KALDO_TEST_PGHOST is not set: run with the test database cluster\n");
        return 1;
    }
    DbFixture db;
    db.dataBase();
    run(db, 1000);
    run(db, 10000);
    return 0;
}
