// Dataset states, fields and cached updates against a real PostgreSQL with
// the shipped schema.
#include "platform/core/ColumnLimit.h"
#include "platform/core/Exceptions.h"
#include "platform/core/StatementCount.h"
#include "platform/core/TDatabase.h"
#include "platform/core/TQuery.h"
#include "platform/core/TUpdateSQL.h"
#include "support/DbFixture.h"

#include <QTest>
#include <memory>

namespace {

// A list query over a small table of its own, with the update object an
// editor would give it.
struct ItemTable
{
    TQuery query;
    TUpdateSQL update;

    // Ties the update object to the query by address, so an ItemTable has to stay where it was
    // built. A copied or moved one would still point at the update object of the first.
    ItemTable()
    {
        // Ordered by id, so the tests can address rows by position: record 0 is id 1, record 1 is
        // id 2, record 2 is id 3.
        query.SQL.Add(QStringLiteral("select id, nome, valor, quando, foto from t_item order by id"));
        query.CachedUpdates = true;
        query.UpdateObject = &update;
        update.InsertSQL.Add(QStringLiteral("insert into t_item (id, nome, valor, quando, foto) values (:ID, :NOME, :VALOR, :QUANDO, :FOTO)"));
        // The new key goes into the set list and the old one into the where clause. For a key
        // changed from 3 to 30 this reads "set id = 30 ... where id = 3", which still finds the
        // stored row.
        update.ModifySQL.Add(QStringLiteral("update t_item set id = :ID, nome = :NOME, valor = :VALOR, quando = :QUANDO, foto = :FOTO where id = :OLD_ID"));
        update.DeleteSQL.Add(QStringLiteral("delete from t_item where id = :OLD_ID"));
    }
};

// Asks the server rather than a dataset, so pending updates do not show here until they are
// applied. Each row comes back as "1:um".
QStringList namesIn(DbFixture &db)
{
    return db.column(QStringLiteral("select id || ':' || nome from t_item order by id"));
}

// Gives the rows as the dataset holds them, pending updates included, in the same "id:nome" form
// as namesIn. The walk moves the cursor and leaves it at the end, so a caller that needs a certain
// row must go back to it.
QStringList namesOf(TDataSet &ds)
{
    QStringList names;
    for (ds.First(); !ds.Eof(); ds.Next())
        names << ds.FieldByName(QStringLiteral("id")).AsString() + QLatin1Char(':') + ds.FieldByName(QStringLiteral("nome")).AsString();
    return names;
}

} // namespace

// Qt Test calls init and cleanup around each test function and around each row of its _data table,
// so changes made by one case do not reach the next. Functions ending in _data supply the rows
// that QFETCH reads by column name.
class TestDataSet : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;

    // The statements prepared under names of their own on the application's session.
    int serverStatements()
    {
        TQuery q;
        // pg_prepared_statements lists only the statements of the session that asks, so the count
        // has to go through a TQuery on the same session as the tested statements. This query does
        // not count itself: the tests expect 0 once theirs are freed.
        q.SQL.Add(QStringLiteral("select count(*) from pg_prepared_statements where name like 'kaldo_bin_%'"));
        q.Open();
        return q.Fields(0).AsInteger();
    }

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<DbFixture>();
        db->dataBase();
        // The not null on nome means every inserted row needs a name, and timestamp(0) keeps whole
        // seconds only.
        db->exec(QStringLiteral("create table t_item (id bigint primary key, nome varchar(40) not null, valor numeric(15,2), "
                                "quando timestamp(0), foto bytea)"));
        // The three rows differ on purpose: the first has a timestamp at midnight, the second one
        // with a time of day, the third nulls. The display tests depend on these values and on the
        // order by id.
        db->exec(QStringLiteral("insert into t_item values (1, 'um', 10.5, '2024-03-01 00:00:00', null), "
                                "(2, 'dois', 1234.5, '2024-03-02 14:30:00', null), (3, 'tres', null, null, null)"));
    }
    // Drops the old fixture before the next init builds another. With the assignment in init
    // alone, the new one would be constructed while the old one still existed.
    void cleanup() { db.reset(); }

    void insertChangeAndDeleteReachTheDatabaseInOneTransaction()
    {
        ItemTable t;
        t.query.Open();
        // The new row goes after the three stored ones, so positions 0 and 1 below still mean ids
        // 1 and 2.
        t.query.Append();
        t.query.FieldByName(QStringLiteral("ID")).SetAsInteger(4);
        t.query.FieldByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("quatro"));
        t.query.Post();
        t.query.SetRecNo(0);
        t.query.Edit();
        t.query.FieldByName(QStringLiteral("nome")).SetAsString(QStringLiteral("UM"));
        t.query.Post();
        t.query.SetRecNo(1);
        t.query.Delete();
        QVERIFY(t.query.UpdatesPending());
        // Post and Delete have changed only the cached rows; the server still has the three it
        // started with.
        QCOMPARE(namesIn(*db), QStringList({"1:um", "2:dois", "3:tres"}));

        TTransaction tx(db->dataBase());
        t.query.ApplyUpdates();
        // The transaction is committed before CommitUpdates drops the pending changes. The other
        // way round, a failed commit would leave nothing to apply again.
        tx.Commit();
        t.query.CommitUpdates();
        QVERIFY(!t.query.UpdatesPending());
        QCOMPARE(namesIn(*db), QStringList({"1:UM", "3:tres", "4:quatro"}));
    }

    // Pairs a good change with an insert that breaks the primary key, then checks that the server
    // took neither and the dataset kept both.
    void aFailingStatementLeavesEveryUpdatePending()
    {
        ItemTable t;
        t.query.Open();
        t.query.Edit();
        t.query.FieldByName(QStringLiteral("valor")).SetAsFloat(99.25);
        t.query.Post();
        t.query.Append();
        t.query.FieldByName(QStringLiteral("id")).SetAsInteger(2);  // key taken
        t.query.FieldByName(QStringLiteral("nome")).SetAsString(QStringLiteral("duplicado"));
        t.query.Post();

        {
            // The inner block ends this transaction without a Commit, and leaving it rolls the
            // work back. The check after the block sees no transaction open.
            TTransaction tx(db->dataBase());
            QVERIFY_THROWS_EXCEPTION(EDatabaseError, t.query.ApplyUpdates());
        }
        QVERIFY(!db->dataBase().InTransaction());
        // Still the stored 10.5, so the change to row 1 did not survive although nothing was wrong
        // with it.
        QCOMPARE(db->scalar(QStringLiteral("select valor from t_item where id = 1")).toDouble(), 10.5);
        QVERIFY(t.query.UpdatesPending());
        // Three stored rows and the pending insert.
        QCOMPARE(t.query.RecordCount(), 4);
        t.query.First();
        const QVariant valor = t.query.FieldByName(QStringLiteral("valor")).Value();
        // The failed apply must not alter the cached values either, neither their content nor
        // their type: valor stays a double and id a 64-bit integer.
        QCOMPARE(valor.metaType().id(), int(QMetaType::Double));
        QCOMPARE(valor.toDouble(), 99.25);
        t.query.Last();
        QCOMPARE(t.query.FieldByName(QStringLiteral("id")).Value().metaType().id(), int(QMetaType::LongLong));
        QCOMPARE(t.query.UpdateStatus(), TUpdateStatus::usInserted);

        // Mended, the same pending updates go through.
        t.query.Edit();
        t.query.FieldByName(QStringLiteral("id")).SetAsInteger(5);
        t.query.Post();
        TTransaction tx(db->dataBase());
        t.query.ApplyUpdates();
        tx.Commit();
        t.query.CommitUpdates();
        QCOMPARE(namesIn(*db), QStringList({"1:um", "2:dois", "3:tres", "5:duplicado"}));
        QCOMPARE(db->scalar(QStringLiteral("select valor from t_item where id = 1")).toDouble(), 99.25);
    }

    // Leaves one change of each kind pending, a modified, a deleted and an inserted row, and
    // cancels them together.
    void cancelUpdatesRestoresTheStoredState()
    {
        ItemTable t;
        t.query.Open();
        t.query.Edit();
        t.query.FieldByName(QStringLiteral("nome")).SetAsString(QStringLiteral("mudado"));
        t.query.Post();
        t.query.SetRecNo(1);
        t.query.Delete();
        // Insert places the row before the current one. After id 2 is deleted the cursor is on id
        // 3, so the new row 9 lands between 1 and 3.
        t.query.Insert();
        t.query.FieldByName(QStringLiteral("id")).SetAsInteger(9);
        t.query.FieldByName(QStringLiteral("nome")).SetAsString(QStringLiteral("novo"));
        t.query.Post();
        QCOMPARE(namesOf(t.query), QStringList({"1:mudado", "9:novo", "3:tres"}));

        t.query.CancelUpdates();
        QVERIFY(!t.query.UpdatesPending());
        QCOMPARE(namesOf(t.query), QStringList({"1:um", "2:dois", "3:tres"}));
    }

    void anEditedKeyIsFoundThroughItsOldValue()
    {
        ItemTable t;
        t.query.Open();
        t.query.SetRecNo(2);
        t.query.Edit();
        // The reference is taken once and read again after Post, so the field object has to
        // outlive the edit.
        TField &id = t.query.FieldByName(QStringLiteral("id"));
        id.SetAsInteger(30);
        QCOMPARE(id.OldValue().toLongLong(), 3);
        t.query.Post();
        // Post does not move the old value forward. The where clause needs 3 to find the row; with
        // 30 it would match nothing.
        QCOMPARE(id.OldValue().toLongLong(), 3);  // still the stored key until applied
        TTransaction tx(db->dataBase());
        t.query.ApplyUpdates();
        tx.Commit();
        t.query.CommitUpdates();
        QCOMPARE(namesIn(*db), QStringList({"1:um", "2:dois", "30:tres"}));
    }

    void aRowGoneFromTheServerFailsTheApply()
    {
        ItemTable t;
        t.query.Open();
        t.query.Edit();
        t.query.FieldByName(QStringLiteral("nome")).SetAsString(QStringLiteral("x"));
        t.query.Post();
        // Removes the row behind the dataset's back. To PostgreSQL an update that matches no row
        // is a success, so the error has to come from ApplyUpdates noticing that nothing was
        // changed.
        db->exec(QStringLiteral("delete from t_item where id = 1"));
        TTransaction tx(db->dataBase());
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, t.query.ApplyUpdates());
        // The change stays pending after the failure. The transaction was never committed and ends
        // with the function.
        QVERIFY(t.query.UpdatesPending());
    }

    // Queues several changes of each kind and checks that the statement of each kind was prepared
    // a single time for the whole apply.
    void eachUpdateStatementIsPreparedOnce()
    {
        ItemTable t;
        t.query.Open();
        for (int i = 0; i < 3; ++i) {
            t.query.SetRecNo(i);
            t.query.Edit();
            t.query.FieldByName(QStringLiteral("valor")).SetAsFloat(i);
            t.query.Post();
        }
        for (int i = 10; i < 15; ++i) {
            t.query.Append();
            t.query.FieldByName(QStringLiteral("id")).SetAsInteger(i);
            t.query.FieldByName(QStringLiteral("nome")).SetAsString(QString::number(i));
            t.query.Post();
        }
        // The appends left the cursor on the last row. From the first row, two deletes in a row
        // remove ids 1 and 2, since the cursor moves to the following row after each.
        t.query.First();
        t.query.Delete();
        t.query.Delete();
        TTransaction tx(db->dataBase());
        t.query.ApplyUpdates();
        tx.Commit();
        QCOMPARE(t.update.Query(TUpdateKind::ukModify).PrepareCount(), 1);
        QCOMPARE(t.update.Query(TUpdateKind::ukInsert).PrepareCount(), 1);
        QCOMPARE(t.update.Query(TUpdateKind::ukDelete).PrepareCount(), 1);
        // 3 stored rows plus 5 inserted less 2 deleted.
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from t_item")).toInt(), 6);
    }

    // The names differ in case from the lower-case columns of the query. The type column also
    // fixes what each SQL type is read as, such as a double for numeric.
    void fieldsAnswerInAnyCase_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("metaType");
        QTest::newRow("bigint lower") << "id" << int(QMetaType::LongLong);
        QTest::newRow("bigint upper") << "ID" << int(QMetaType::LongLong);
        QTest::newRow("numeric mixed") << "Valor" << int(QMetaType::Double);
        QTest::newRow("varchar") << "NOME" << int(QMetaType::QString);
        QTest::newRow("timestamp") << "QuAnDo" << int(QMetaType::QDateTime);
    }
    void fieldsAnswerInAnyCase()
    {
        QFETCH(QString, name);
        QFETCH(int, metaType);
        TQuery q;
        // Row 2 has a value in each of these columns, so there is a type to check for each.
        q.SQL.Add(QStringLiteral("select id, nome, valor, quando from t_item where id = 2"));
        q.Open();
        QCOMPARE(q.FieldByName(name).Value().metaType().id(), metaType);
        QVERIFY(q.FindField(name));
    }

    void displayTextUsesTheModuleFormats_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("text");
        QTest::newRow("number plain") << "valor" << "" << "1234,5";
        // The picture is written with a comma for thousands and a point for decimals, while the
        // text shows them the Brazilian way: 1234.5 under "#,##0.00" gives "1.234,50".
        QTest::newRow("number picture") << "valor" << "#,##0.00" << "1.234,50";
        QTest::newRow("date and time") << "quando" << "" << "02/03/2024 14:30:00";
        QTest::newRow("bigint") << "id" << "" << "2";
        QTest::newRow("text") << "nome" << "" << "dois";
    }
    void displayTextUsesTheModuleFormats()
    {
        QFETCH(QString, field);
        QFETCH(QString, format);
        QFETCH(QString, text);
        TQuery q;
        q.SQL.Add(QStringLiteral("select id, nome, valor, quando from t_item where id = 2"));
        q.Open();
        // The format is set through one lookup and used through another, so FieldByName must
        // return the same field object each time.
        q.FieldByName(field).DisplayFormat = format;
        QCOMPARE(q.FieldByName(field).DisplayText(), text);
    }

    // A typed number past its column is refused before anything is
    // written: the column's numeric(p, s), the range of a whole-number
    // type, or what a double holds (15 digits) for a column of no scale.
    void aTypedNumberPastItsColumnIsRefused_data()
    {
        // The limit is the number of digits before the comma that the message names. For
        // numeric(p, s) it is p - s, so numeric(15,2) gives 13.
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("limit");  // 0: accepted
        QTest::newRow("numeric(10) full") << "n10" << "9999999999" << 0;
        QTest::newRow("numeric(10) negative full") << "n10" << "-9999999999" << 0;
        QTest::newRow("numeric(10) one more") << "n10" << "10000000000" << 10;
        QTest::newRow("numeric(10) forty nines") << "n10" << QString(40, QLatin1Char('9')) << 10;
        QTest::newRow("numeric(10) a fraction the server rounds") << "n10" << "5,5" << 0;
        QTest::newRow("numeric(15,2) full") << "valor" << "9.999.999.999.999,99" << 0;
        QTest::newRow("numeric(15,2) past") << "valor" << "99999999999999" << 13;
        QTest::newRow("numeric(5,2) full") << "pouco" << "999,99" << 0;
        // The check looks at the rounded value: 999,999 at two decimals becomes 1000,00, which
        // needs four digits where the column has three.
        QTest::newRow("numeric(5,2) rounded past") << "pouco" << "999,999" << 3;
        QTest::newRow("numeric without scale") << "livre" << "999999999999999" << 0;
        QTest::newRow("numeric without scale past a double") << "livre" << "9999999999999999" << 15;
        QTest::newRow("double precision past a double") << "dobro" << QString(40, QLatin1Char('9')) << 15;
        QTest::newRow("bigint eighteen digits") << "id" << "999999999999999999" << 0;
        // For whole-number types the message names the digits that fit whatever they are. A bigint
        // ends at 9223372036854775807, so not every 19-digit number fits and the limit is 18; in
        // the same way it is 9 for integer and 4 for smallint.
        QTest::newRow("bigint twenty digits") << "id" << "12345678901234567890" << 18;
        QTest::newRow("integer past its range") << "inteiro" << "2147483648" << 9;
        QTest::newRow("smallint past its range") << "pequeno" << "32768" << 4;
        QTest::newRow("smallint full") << "pequeno" << "9999" << 0;
    }
    void aTypedNumberPastItsColumnIsRefused()
    {
        QFETCH(QString, column);
        QFETCH(QString, text);
        QFETCH(int, limit);
        // The single row gives Edit something to work on. Nothing is posted, so the typed value is
        // only converted and never written.
        db->exec(QStringLiteral("create table t_limite (id bigint, n10 numeric(10), valor numeric(15,2), pouco numeric(5,2),"
                                " livre numeric, dobro double precision, inteiro integer, pequeno smallint);"
                                "insert into t_limite (id) values (1)"));
        TQuery q;
        q.SQL.Add(QStringLiteral("select * from t_limite"));
        q.Open();
        const TField &field = q.FieldByName(column);
        q.Edit();
        // Both outcomes are checked. A value returned where a limit was expected fails the
        // QVERIFY2; a refusal where 0 was expected fails the comparison, as the message would have
        // to say 0 digits.
        try {
            const QVariant value = field.ValueFromText(text);
            QVERIFY2(limit == 0, qPrintable(value.toString()));
        } catch (const EColumnLimit &e) {
            QCOMPARE(e.Message(),
                     QStringLiteral("Valor fora do limite do campo: no máximo %1 dígitos antes da vírgula.").arg(limit));
        }
    }

    void aNumericColumnTellsItsPrecisionAndScale()
    {
        db->exec(QStringLiteral("create table t_limite (n10 numeric(10), valor numeric(15,2), livre numeric,"
                                " dobro double precision)"));
        TQuery q;
        // The table is empty, since precision and scale come with the description of the result
        // and not with its rows. An expression such as valor * 2 carries no declared precision.
        q.SQL.Add(QStringLiteral("select n10, valor, livre, dobro, valor * 2 dobrado from t_limite"));
        q.Open();
        const QStringList columns = {QStringLiteral("n10"), QStringLiteral("valor"), QStringLiteral("livre"),
                                     QStringLiteral("dobro"), QStringLiteral("dobrado")};
        QStringList read;
        for (const QString &c : columns)
            read << QStringLiteral("%1:%2,%3").arg(c).arg(q.FieldByName(c).Precision).arg(q.FieldByName(c).Scale);
        // A precision of 0 marks a column without a declared limit. The scale alone does not tell:
        // numeric(10) and plain numeric both have 0.
        QCOMPARE(read, (QStringList{"n10:10,0", "valor:15,2", "livre:0,0", "dobro:0,0", "dobrado:0,0"}));
    }

    void aDateAtMidnightShowsTheDateOnlyAndNullShowsNothing()
    {
        TQuery q;
        q.SQL.Add(QStringLiteral("select quando, valor from t_item order by id"));
        q.Open();
        QCOMPARE(q.FieldByName(QStringLiteral("quando")).DisplayText(), QStringLiteral("01/03/2024"));
        q.Last();
        QCOMPARE(q.FieldByName(QStringLiteral("quando")).DisplayText(), QString());
        QCOMPARE(q.FieldByName(QStringLiteral("valor")).DisplayText(), QString());
    }

    // Follows the flag through one edit: clear after Edit, set by the write for that field alone,
    // and clear again after Post.
    void writingABlobSetsItsModifiedFlagAndStoresTheBytes()
    {
        ItemTable t;
        t.query.Open();
        TField &foto = t.query.FieldByName(QStringLiteral("foto"));
        QCOMPARE(foto.DataType(), TFieldType::ftBlob);
        t.query.Edit();
        QVERIFY(!foto.Modified());
        // The length is given because the first byte is zero, which would otherwise end the string
        // at once. Neither that byte nor 0xff could travel as UTF-8 text.
        const QByteArray bytes("\x00\x01\xff", 3);
        foto.SetAsBytes(bytes);
        QVERIFY(foto.Modified());
        QVERIFY(!t.query.FieldByName(QStringLiteral("nome")).Modified());
        t.query.Post();
        QVERIFY(!foto.Modified());
        TTransaction tx(db->dataBase());
        t.query.ApplyUpdates();
        tx.Commit();
        QCOMPARE(db->scalar(QStringLiteral("select foto from t_item where id = 1")).toByteArray(), bytes);
    }

    void aBlobInsertStoresTheSameBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QByteArray every(256, Qt::Uninitialized);
        for (int i = 0; i < 256; ++i)
            every[i] = char(i);
        QByteArray large(5 * 1024 * 1024, Qt::Uninitialized);
        // A xorshift generator fills the buffer with the same varied bytes on each run. The start
        // value must not be zero, or it would produce zeros only.
        quint32 x = 2463534242u;
        for (char &c : large) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            c = char(x);
        }
        // These are the bytes that escaping in an SQL text would have to treat specially, next to
        // zero bytes that a C string cannot carry.
        QTest::newRow("nul, backslash and quote") << QByteArray("\x00\\'\x00''\\\\x41", 9);
        QTest::newRow("every byte value") << every;
        QTest::newRow("five megabytes") << large;
        // An empty QByteArray built from "" is not null, so this case must be stored as zero bytes
        // and not as null.
        QTest::newRow("empty") << QByteArray("");
    }

    void aBlobInsertStoresTheSameBytes()
    {
        QFETCH(QByteArray, bytes);
        TQuery insert;
        insert.SQL.Add(QStringLiteral("insert into t_item (id, nome, valor, quando, foto) values (:id, :nome, :valor, :quando, :foto)"));
        insert.ParamByName(QStringLiteral("id")).SetAsInteger(9);
        insert.ParamByName(QStringLiteral("nome")).SetAsString(QStringLiteral("anexo 'é' \\"));
        insert.ParamByName(QStringLiteral("valor")).SetAsFloat(1234.56);
        insert.ParamByName(QStringLiteral("quando")).SetAsDateTime(QDateTime(QDate(2024, 3, 5), QTime(14, 30, 15)));
        insert.ParamByName(QStringLiteral("foto")).SetAsBlob(bytes);
        // The counter keeps running, so only the difference means anything. It is read again right
        // after ExecSQL, before the checks below send statements of their own.
        const qint64 before = StatementCount::Executed();
        insert.ExecSQL();
        QCOMPARE(StatementCount::Executed() - before, 1);
        QCOMPARE(insert.RowsAffected(), 1);

        // Needed next to the length check: for the empty case a null would also read as length 0
        // and pass there.
        QCOMPARE(db->scalar(QStringLiteral("select foto is null from t_item where id = 9")).toBool(), false);
        QCOMPARE(db->scalar(QStringLiteral("select length(foto) from t_item where id = 9")).toLongLong(), bytes.size());
        // The ordinary parameters travel in the same statement as the bytes, so the accented text,
        // quote, backslash, decimal and timestamp must arrive unchanged too.
        QCOMPARE(db->scalar(QStringLiteral("select nome || '|' || valor || '|' || quando from t_item where id = 9")).toString(),
                 QStringLiteral("anexo 'é' \\|1234.56|2024-03-05 14:30:15"));
        TQuery read;
        read.SQL.Add(QStringLiteral("select foto from t_item where id = 9"));
        read.Open();
        QCOMPARE(read.FieldByName(QStringLiteral("foto")).AsBytes(), bytes);
    }

    void aBlobInsertThatFailsRaisesTheServersError()
    {
        TQuery insert;
        insert.SQL.Add(QStringLiteral("insert into t_item (id, nome, foto) values (:id, :nome, :foto)"));
        // Key 1 is taken by the first row from init.
        insert.ParamByName(QStringLiteral("id")).SetAsInteger(1);
        insert.ParamByName(QStringLiteral("nome")).SetAsString(QStringLiteral("repetido"));
        insert.ParamByName(QStringLiteral("foto")).SetAsBlob(QByteArray("\x00\x01", 2));
        try {
            insert.ExecSQL();
            QFAIL("the repeated key was accepted");
        } catch (const EDatabaseError &e) {
            // 23505 is PostgreSQL's code for a unique violation. The message is compared by its
            // start only, as the constraint name follows, and it depends on the server reporting
            // in English.
            QCOMPARE(e.SqlState(), QStringLiteral("23505"));
            QVERIFY2(e.Message().startsWith(QStringLiteral("duplicate key value violates unique constraint")), qPrintable(e.Message()));
        }
        QCOMPARE(db->scalar(QStringLiteral("select nome from t_item where id = 1")).toString(), QStringLiteral("um"));
    }

    // A blob statement run again is prepared once on the server and only
    // executed from then on; each run stores its own bytes.
    void aBlobStatementRunAgainIsPreparedOnce()
    {
        // Both counts are taken before the query exists and compared before serverStatements runs
        // a query of its own.
        const qint64 preparedBefore = StatementCount::Prepared();
        const qint64 executedBefore = StatementCount::Executed();
        {
            TQuery insert;
            insert.SQL.Add(QStringLiteral("insert into t_item (id, nome, foto) values (:id, :nome, :foto)"));
            for (int id = 10; id < 14; ++id) {
                insert.ParamByName(QStringLiteral("id")).SetAsInteger(id);
                insert.ParamByName(QStringLiteral("nome")).SetAsString(QStringLiteral("item %1").arg(id));
                // The id at the end makes the bytes of each run differ, so a run that sent the
                // previous value again would be caught below.
                insert.ParamByName(QStringLiteral("foto")).SetAsBlob(QByteArray("\x00pdf ", 5) + QByteArray::number(id));
                insert.ExecSQL();
                QCOMPARE(insert.RowsAffected(), 1);
            }
            QCOMPARE(insert.PrepareCount(), 1);
            QCOMPARE(StatementCount::Prepared() - preparedBefore, 1);
            QCOMPARE(StatementCount::Executed() - executedBefore, 4);
            QCOMPARE(serverStatements(), 1);
        }
        QCOMPARE(serverStatements(), 0);  // freed with its query
        for (int id = 10; id < 14; ++id)
            QCOMPARE(db->scalar(QStringLiteral("select foto from t_item where id = %1").arg(id)).toByteArray(),
                     QByteArray("\x00pdf ", 5) + QByteArray::number(id));
    }

    // Bytes moving to another position make the statement prepared again,
    // with that position in binary; a new text frees the old statement.
    void aBlobStatementFollowsItsBytesAndItsText()
    {
        TQuery update;
        update.SQL.Add(QStringLiteral("update t_item set foto = coalesce(:a, :b) where id = :id"));
        // In each pair one side is null. The bytes sit in :a for two runs and in :b for the next
        // two, so the position changes once and the statement is prepared twice, not four times.
        const QList<std::pair<QByteArray, QByteArray>> runs{
            {"um", {}}, {"dois", {}}, {{}, "tres"}, {{}, "quatro"}};
        int id = 1;
        for (const auto &[a, b] : runs) {
            for (const auto &[nome, bytes] : {std::pair{"a", a}, std::pair{"b", b}}) {
                TParam &p = update.ParamByName(QString::fromLatin1(nome));
                // Tests for null, not for empty: a null array clears the parameter, and coalesce
                // then takes the other one.
                if (bytes.isNull())
                    p.Clear();
                else
                    p.SetAsBlob(bytes);
            }
            update.ParamByName(QStringLiteral("id")).SetAsInteger(id);
            update.ExecSQL();
            QCOMPARE(db->scalar(QStringLiteral("select convert_from(foto, 'UTF8') from t_item where id = %1").arg(id))
                         .toString(),
                     QString::fromLatin1(a.isNull() ? b : a));
            // Walks the ids 1, 2, 3 and back to 1, so the fourth run overwrites the bytes of the
            // first.
            id = id % 3 + 1;
        }
        QCOMPARE(update.PrepareCount(), 2);
        // Preparing the statement again has freed the earlier one, so the session holds one and
        // not two.
        QCOMPARE(serverStatements(), 1);
        update.SQL.Clear();
        update.SQL.Add(QStringLiteral("update t_item set foto = :a where id = 1"));
        // The new text has not been run yet, so changing the text is enough to free the old
        // statement.
        QCOMPARE(serverStatements(), 0);
    }

    // Freed inside a failed transaction, the statement goes once it ends.
    void aBlobStatementFreedInAFailedTransactionGoesAtItsEnd()
    {
        TDatabase &base = db->dataBase();
        {
            TQuery insert;
            insert.SQL.Add(QStringLiteral("insert into t_item (id, nome, foto) values (:id, 'x', :foto)"));
            insert.ParamByName(QStringLiteral("foto")).SetAsBlob(QByteArray("\x01", 1));
            // Both rows are stored before the transaction starts, so the later rollback leaves
            // them alone. The id parameter stays at 21, which makes the next run a duplicate.
            for (int id : {20, 21}) {
                insert.ParamByName(QStringLiteral("id")).SetAsInteger(id);
                insert.ExecSQL();
            }
            QCOMPARE(insert.PrepareCount(), 1);
            base.StartTransaction();
            QVERIFY_THROWS_EXCEPTION(EDatabaseError, insert.ExecSQL());  // the key taken
            // From here the server refuses further commands until the rollback, so the query that
            // goes out of scope below cannot free its statement at once.
            QVERIFY(base.InFailedTransaction());
        }
        base.Rollback();
        QVERIFY(!base.InTransaction());
        // A rollback does not remove prepared statements in PostgreSQL, so a count of 0 means that
        // the statement was freed after it.
        QCOMPARE(serverStatements(), 0);
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from t_item where id >= 20")).toInt(), 2);
    }

    void copiedSqlKeepsTheParameterTypes()
    {
        TQuery source;
        source.SQL.Add(QStringLiteral("select nome from t_item where id = :id_nota_fiscal or id = :id_nota_fiscal + 1"));
        // The type is set by hand because the SQL text does not carry it; a copy of the text alone
        // would lose it.
        source.ParamByName(QStringLiteral("id_nota_fiscal")).SetDataType(TFieldType::ftFloat);
        TQuery copy;
        copy.AssignSQL(source);
        QCOMPARE(copy.SQL.Text(), source.SQL.Text());
        QCOMPARE(copy.ParamByName(QStringLiteral("ID_NOTA_FISCAL")).DataType(), TFieldType::ftFloat);
        // The name stands twice in the text but is one parameter, set once. With 1 the condition
        // reads id = 1 or id = 2, which gives two rows.
        copy.ParamByName(QStringLiteral("id_nota_fiscal")).SetValue(1);
        copy.Open();
        QCOMPARE(copy.RecordCount(), 2);
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestDataSet)
#include "tst_dataset.moc"
