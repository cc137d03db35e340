// The database component and queries against a real PostgreSQL with the
// shipped schema.
#include "platform/core/Exceptions.h"
#include "platform/core/Settings.h"
#include "platform/core/TDatabase.h"
#include "platform/core/TQuery.h"
#include "support/DbFixture.h"

#include <QSqlQuery>
#include <QTest>
#include <memory>
#include <QSqlError>

// Tests of TDatabase, TTransaction and TQuery, followed by checks of functions and views in the
// schema itself. Each test gets its own DbFixture. Its dataBase() is the component under test,
// while host(), exec() and scalar() reach the server beside it, so that results can be checked
// without the class being tested.
class TestDatabase : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;

private Q_SLOTS:
    void init() { db = std::make_unique<DbFixture>(); }
    void cleanup() { db.reset(); }

    void aliasMatchesInAnyCase()
    {
        TDatabase &d = db->dataBase();
        // The addresses are compared, so both spellings must lead to the very same object; an
        // unknown alias gives a null pointer.
        QCOMPARE(TDatabase::FindDatabase(QStringLiteral("data_base")), &d);
        QCOMPARE(TDatabase::FindDatabase(QStringLiteral("DATA_BASE")), &d);
        QVERIFY(!TDatabase::FindDatabase(QStringLiteral("outro")));
    }

    void realConnectRunsAfterConnect()
    {
        TDatabase own(QStringLiteral("Own_Base"));
        own.Params << QStringLiteral("SERVER NAME=") + db->serverUri() << QStringLiteral("USER NAME=") + db->userName();
        // The handler counts its runs and finds the connection already open, so it may send
        // statements itself.
        int calls = 0;
        own.AfterConnect = [&](TDatabase &connected) {
            ++calls;
            QVERIFY(connected.Connected());
        };
        own.Open();
        QCOMPARE(calls, 1);
        // The query finds its database by alias, in another case than the one registered. It is
        // declared after the database and so is destroyed before it.
        TQuery q(QStringLiteral("own_base"));
        q.SQL.Add(QStringLiteral("select current_database() as name from dual"));
        q.Open();
        QCOMPARE(q.FieldByName(QStringLiteral("NAME")).AsString(), db->databaseName());
    }

    void failingAfterConnectLeavesNoConnection()
    {
        TDatabase own(QStringLiteral("Own_Base"));
        own.Params << QStringLiteral("SERVER NAME=") + db->serverUri() << QStringLiteral("USER NAME=") + db->userName();
        own.AfterConnect = [](TDatabase &) { throw Exception(QStringLiteral("recusado")); };
        // The handler's exception must come out of Open() and the connection made just before must
        // be closed again. Otherwise a refused login would leave a usable connection behind.
        QVERIFY_THROWS_EXCEPTION(Exception, own.Open());
        QVERIFY(!own.Connected());
    }

    void adoptingIsNotAConnect()
    {
        TDatabase adopted(QStringLiteral("Adopted"));
        bool ran = false;
        adopted.AfterConnect = [&](TDatabase &) { ran = true; };
        // The connection was opened elsewhere, so AfterConnect, which is meant for a real connect,
        // does not run.
        adopted.AdoptHandle(db->host());
        QVERIFY(adopted.Connected());
        QVERIFY(!ran);
        adopted.Close();
        QVERIFY(db->host().isOpen());  // the host's connection is never closed
    }

    void transactionStateComesFromTheConnection()
    {
        TDatabase &d = db->dataBase();
        QVERIFY(!d.InTransaction());
        // The transaction is begun with a plain query, without the component being told.
        // InTransaction() can be right only by asking the connection, not by keeping a flag of its
        // own.
        QSqlQuery plain(db->host());
        QVERIFY(plain.exec(QStringLiteral("BEGIN")));
        QVERIFY(d.InTransaction());
        // An error inside a transaction makes PostgreSQL refuse further statements until it ends;
        // the division by zero brings that about.
        QVERIFY(!plain.exec(QStringLiteral("select 1/0")));
        QVERIFY(d.InFailedTransaction());
        // PostgreSQL answers a COMMIT of a failed transaction with a rollback and no error.
        // Commit() has to raise one itself, or the caller would believe the data was stored. The
        // transaction is over afterwards.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, d.Commit());
        QVERIFY(!d.InTransaction());
    }

    void transactionGuardRollsBackWhatItBegan()
    {
        TDatabase &d = db->dataBase();
        db->exec(QStringLiteral("create table kaldo.t_guard (n integer)"));
        {
            // The block ends without Commit(), so the guard's destructor rolls the insert back and
            // the table stays empty.
            TTransaction t(d);
            TQuery q;
            q.SQL.Add(QStringLiteral("insert into kaldo.t_guard values (:n)"));
            q.ParamByName(QStringLiteral("n")).SetAsInteger(1);
            q.ExecSQL();
        }
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from kaldo.t_guard")).toInt(), 0);
        {
            TTransaction t(d);
            TQuery q;
            q.SQL.Add(QStringLiteral("insert into kaldo.t_guard values (:n)"));
            q.ParamByName(QStringLiteral("n")).SetAsInteger(2);
            q.ExecSQL();
            // After Commit() the destructor has nothing left to undo. The count of 1 is this row
            // alone, the first one being gone.
            t.Commit();
        }
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from kaldo.t_guard")).toInt(), 1);
    }

    void savepointKeepsTheTransactionUsable()
    {
        TDatabase &d = db->dataBase();
        TTransaction t(d);
        // TrySavepointed() returns false when the function throws and goes back to its savepoint.
        // Without that, the later select would be refused because the transaction had failed.
        QVERIFY(!TrySavepointed(d, [] {
            TQuery q;
            q.SQL.Add(QStringLiteral("select 1/0 from dual"));
            q.Open();
        }));
        QVERIFY(!d.InFailedTransaction());
        TQuery q;
        q.SQL.Add(QStringLiteral("select 1 as um from dual"));
        q.Open();
        QCOMPARE(q.FieldByName(QStringLiteral("um")).AsInteger(), 1);
    }

    void emptyTextIsBoundAsNull()
    {
        // The result is not used; the call is made for its effect, before the query that names no
        // database.
        db->dataBase();
        TQuery q;
        q.SQL.Add(QStringLiteral("select :v is null as nulo, :v as v from dual"));
        // The text is empty but not a null QString. It still has to arrive as null, both in the
        // test inside the SQL and in the value read back.
        q.ParamByName(QStringLiteral("v")).SetAsString(QString(""));
        q.Open();
        QCOMPARE(q.FieldByName(QStringLiteral("nulo")).Value().toBool(), true);
        QVERIFY(q.FieldByName(QStringLiteral("v")).IsNull());
    }

    void repeatedNameCarriesOneTypedValue()
    {
        db->dataBase();
        TQuery q;
        // The name appears twice as a parameter and counts once; the ':n' in quotes and the :x in
        // the comment are no parameters. With 1.5 the results are 3.0 and 2.5. The value must
        // carry its own type, since beside the integer 1 the server would otherwise take :n for an
        // integer.
        q.SQL.Add(QStringLiteral("select :n::numeric * 2 as dobro, :n + 1 as mais, ':n' as texto, 2::numeric as dois /* :x */ from dual"));
        QCOMPARE(q.Params.Count(), 1);
        q.ParamByName(QStringLiteral("N")).SetAsFloat(1.5);
        q.Open();
        QCOMPARE(q.FieldByName(QStringLiteral("dobro")).AsFloat(), 3.0);
        QCOMPARE(q.FieldByName(QStringLiteral("MAIS")).AsFloat(), 2.5);
        QCOMPARE(q.FieldByName(QStringLiteral("texto")).AsString(), QStringLiteral(":n"));
        QCOMPARE(q.FieldByName(QStringLiteral("dois")).Value().metaType().id(), int(QMetaType::Double));
    }

    void untypedContextGetsTheParamType()
    {
        db->dataBase();
        TQuery q;
        // "is null" gives the server no hint of the parameter's type, and it refuses a parameter
        // whose type it cannot tell. The type set by SetAsDateTime() has to be sent along.
        q.SQL.Add(QStringLiteral("select :d is null as vazio from dual"));
        q.ParamByName(QStringLiteral("d")).SetAsDateTime(QDateTime(QDate(2024, 3, 1), QTime(10, 0)));
        q.Open();
        QCOMPARE(q.FieldByName(QStringLiteral("vazio")).Value().toBool(), false);
    }

    void bigintArrivesAsLongLongAndNumericAsDouble()
    {
        db->dataBase();
        TQuery q;
        q.SQL.Add(QStringLiteral("select 10::bigint as b, 1234.5::numeric(15,2) as n, null::bigint as z from dual"));
        q.Open();
        QCOMPARE(q.FieldByName(QStringLiteral("b")).Value().metaType().id(), int(QMetaType::LongLong));
        QCOMPARE(q.FieldByName(QStringLiteral("n")).Value().metaType().id(), int(QMetaType::Double));
        // As text the number has a decimal comma and drops the trailing zero of numeric(15,2):
        // 1234.50 reads as "1234,5".
        QCOMPARE(q.FieldByName(QStringLiteral("n")).AsString(), QStringLiteral("1234,5"));
        QVERIFY(q.FieldByName(QStringLiteral("z")).IsNull());
    }

    void schemaFunctionErrorCarriesTheServerMessage()
    {
        // The function fills 42 into the % of its message. The exception must carry just that
        // text, without the server's prefix or context, as it may be shown to a user, and P0001,
        // the code of a plain raise exception.
        db->exec(QStringLiteral("create function kaldo.falha() returns int language plpgsql as "
                                "$$ begin raise exception 'Mensagem do servidor: %', 42; end $$"));
        db->dataBase();
        TQuery q;
        q.SQL.Add(QStringLiteral("select kaldo.falha() from dual"));
        try {
            q.Open();
            QFAIL("no exception");
        } catch (const EDatabaseError &e) {
            QCOMPARE(e.Message(), QStringLiteral("Mensagem do servidor: 42"));
            QCOMPARE(e.SqlState(), QStringLiteral("P0001"));
        }
    }

    void rowsAreFetchedAsReached()
    {
        db->dataBase();
        TQuery q;
        q.SQL.Add(QStringLiteral("select g as n from generate_series(1, 5000) g order by g"));
        q.Open();
        // The count is known before the rows are walked. The loop then has to meet every row once:
        // the sum of 1 to 5000 is 12502500, and a skipped or repeated row would change it.
        QCOMPARE(q.RecordCount(), 5000);
        int sum = 0, rows = 0;
        for (q.First(); !q.Eof(); q.Next()) {
            sum += q.FieldByName(QStringLiteral("n")).AsInteger();
            ++rows;
        }
        QCOMPARE(rows, 5000);
        QCOMPARE(sum, 5000 * 5001 / 2);
    }

    void reopenReusesThePreparedStatement()
    {
        db->dataBase();
        TQuery q;
        q.SQL.Add(QStringLiteral("select :n::int + 1 as r from dual"));
        // Only the value changes between the three rounds, which give 1, 2 and 3.
        for (int i = 0; i < 3; ++i) {
            q.Close();
            q.ParamByName(QStringLiteral("n")).SetAsInteger(i);
            q.Open();
            QCOMPARE(q.FieldByName(QStringLiteral("r")).AsInteger(), i + 1);
        }
        // This PostgreSQL view lists the statements prepared in the current session, so it must be
        // read on the connection the query uses. A statement prepared anew at every Open() and not
        // released would make the count 3.
        const int prepared = db->scalar(QStringLiteral("select count(*) from pg_prepared_statements")).toInt();
        QCOMPARE(prepared, 1);
    }

    void sessionRowsArePrivateToTheirConnection()
    {
        // The row is written through the view, which shows a connection only its own rows.
        db->exec(QStringLiteral("insert into kaldo.kaldo_session (name, c_value, n_value) values ('*BDE*LANGUAGE', '2', 1)"));
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from kaldo.kaldo_session")).toInt(), 1);
        QSqlDatabase other = db->newConnection();
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from kaldo.kaldo_session"), other).toInt(), 0);
        other.close();
        // This connection is opened after another was closed and must still start without rows, so
        // nothing is inherited from a former session. The table beneath the view keeps the first
        // connection's single row.
        QSqlDatabase later = db->newConnection();
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from kaldo.kaldo_session"), later).toInt(), 0);
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from kaldo.kaldo_session_sessao")).toInt(), 1);
    }

    void sessionViewReadsThroughTheTokenIndex()
    {
        // On a small table the planner would read everything whatever indexes exist. The 20000
        // rows of other sessions, with fresh statistics from analyze, make the index the cheaper
        // way.
        db->exec(QStringLiteral("insert into kaldo.kaldo_session_sessao (sessao, name) "
                                "select 'outra-' || g, 'x' from generate_series(1, 20000) g"));
        db->exec(QStringLiteral("analyze kaldo.kaldo_session_sessao"));
        QSqlQuery q(db->host());
        QVERIFY(q.exec(QStringLiteral("explain select * from kaldo.kaldo_session where name = 'a'")));
        QString plan;
        while (q.next())
            plan += q.value(0).toString() + QLatin1Char('\n');
        // The plan is handed over as the failure text, so a changed plan can be read in the test's
        // output.
        QVERIFY2(plan.contains(QLatin1String("kaldo_session_sessao_ix")), qPrintable(plan));
    }

    void serverClockIsTruncatedToTheSecond()
    {
        const QDateTime t = db->scalar(QStringLiteral("select kaldo.sysdate()")).toDateTime();
        QCOMPARE(t.time().msec(), 0);
        // The server's time is compared with this machine's, with less than five seconds allowed,
        // so both clocks must agree.
        QVERIFY(qAbs(t.secsTo(QDateTime::currentDateTime())) < 5);
    }

    void rightsAndCompanyAreNullUntilSet()
    {
        QVERIFY(db->scalar(QStringLiteral("select kaldo_pkg_kaldo.get_empresa()")).isNull());
        db->exec(QStringLiteral("select kaldo_pkg_kaldo.set_empresa(7)"));
        db->exec(QStringLiteral("select kaldo_pkg_kaldo.set_no_update(1)"));
        QCOMPARE(db->scalar(QStringLiteral("select kaldo_pkg_kaldo.get_empresa()")).toInt(), 7);
        QCOMPARE(db->scalar(QStringLiteral("select kaldo_pkg_kaldo.get_no_update()")).toInt(), 1);
        // Setting one right leaves the others null, so a right that was not set can be told from
        // one set to 0.
        QVERIFY(db->scalar(QStringLiteral("select kaldo_pkg_kaldo.get_no_insert()")).isNull());
    }

    void rolePasswordIsCheckedAgainstTheStoredHash()
    {
        const auto password = Settings::Value(QStringLiteral("SenhaRoleBanco"));
        // The check comes before the value is dereferenced below; without the setting the test
        // ends here with a hint.
        QVERIFY2(password.has_value(), "scripts/test provides KALDO_SENHAROLEBANCO");
        QSqlQuery q(db->host());
        QVERIFY(q.prepare(QStringLiteral("select kaldo.verificar_senha_role($1)")));
        q.addBindValue(*password);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        // The same prepared statement runs again with one character added. A wrong password must
        // make the function raise an error, 28P01 being PostgreSQL's code for an invalid password,
        // and not merely return false.
        q.addBindValue(QString(*password + QLatin1Char('x')));
        QVERIFY(!q.exec());
        QCOMPARE(q.lastError().nativeErrorCode(), QStringLiteral("28P01"));
    }
};

// The guiless main creates only a core application, so these tests need no display.
QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
