// Numbering of manifests by issuer, series and species in the database:
// the first number follows the highest one stored, and concurrent users
// never share a number.
#include "MdfeCadastros.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TDatabase.h"
#include "platform/core/TQuery.h"
#include "support/DbFixture.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QThread>
#include <latch>
#include <memory>

using namespace MdfeCadastros;

namespace {

// Numbers taken by each of the two connections, many enough for their calls to overlap; together
// they should take 300.
constexpr int NumerosPorConexao = 150;

// One issuer and series numbered repeatedly on a connection, as the
// editor asks: one select from dual per number, each in its own commit.
QList<qlonglong> numerar(QSqlDatabase conexao, std::latch &largada)
{
    // Returns the numbers in the order received, or an empty list on the first failure, which the
    // caller notices by the size. The caller must hand over a connection that belongs to the
    // calling thread.
    QList<qlonglong> numeros;
    QSqlQuery q(conexao);
    q.prepare(QStringLiteral("select kaldo_fis_pkg_mdfe.gerar_numero_mdfe($1, $2, $3) as numeracao from dual"));
    // The statement is prepared before the wait, so both connections start numbering at about the
    // same moment and compete for the same counter.
    largada.arrive_and_wait();
    for (int i = 0; i < NumerosPorConexao; ++i) {
        // The three values are bound again on every pass, in placeholder order; after exec() Qt
        // starts the next binding at the first placeholder. With no transaction begun, each exec()
        // commits by itself.
        q.addBindValue(double(Emitente));
        q.addBindValue(QStringLiteral("1"));
        q.addBindValue(QStringLiteral("MDF"));
        if (!q.exec() || !q.next())
            return {};
        numeros << q.value(0).toLongLong();
    }
    return numeros;
}

} // namespace

// Tests of the database function that hands out manifest numbers. Most go through gerar() on the
// fixture's own connection, while the last two open further connections to see how callers wait
// for one another. A new fixture for every test and data row lets the expected numbers be written
// as constants.
class TestSchemaNumeracao : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;

    // Asks for the next number. The issuer is a QVariant so that a test can send an integer, a
    // double or nothing at all, and the number is read as a double, hence expected values such as
    // 42.0.
    double gerar(const QVariant &entidade, const QString &serie, const QString &especie = QStringLiteral("MDF"))
    {
        TQuery q;
        q.SQL.Add(QStringLiteral("select kaldo_fis_pkg_mdfe.gerar_numero_mdfe(:p_entidade, :p_serie, :p_especie) numeracao"));
        q.SQL.Add(QStringLiteral("  from dual"));
        q.ParamByName(QStringLiteral("p_entidade")).SetValue(entidade);
        q.ParamByName(QStringLiteral("p_serie")).SetAsString(serie);
        q.ParamByName(QStringLiteral("p_especie")).SetAsString(especie);
        q.Open();
        return q.FieldByName(QStringLiteral("numeracao")).AsFloat();
    }

private Q_SLOTS:
    void init() { db = banco(); }
    void cleanup() { db.reset(); }

    void firstNumberFollowsTheHighestStored()
    {
        // Series 1 holds 41 and 7, so its next number is 42; the 900 belongs to series 2 and must
        // not count. The second call gives 43 although no manifest was stored with 42, so the
        // function remembers what it gave out.
        manifesto(*db, 1, QStringLiteral("numero_mdfe = 41"));
        manifesto(*db, 2, QStringLiteral("numero_mdfe = 7"));
        manifesto(*db, 3, QStringLiteral("numero_mdfe = 900, serie = '2'"));
        QCOMPARE(gerar(double(Emitente), QStringLiteral("1")), 42.0);
        QCOMPARE(gerar(double(Emitente), QStringLiteral("1")), 43.0);
    }

    void numberStoredElsewhereIsNotRepeated()
    {
        QCOMPARE(gerar(double(Emitente), QStringLiteral("1")), 1.0);
        // another program of the suite stores a higher number directly
        manifesto(*db, 1, QStringLiteral("numero_mdfe = 50"));
        // The counter stands at 1, so counting alone would give 2. The stored 50 is higher and the
        // next number must be 51.
        QCOMPARE(gerar(double(Emitente), QStringLiteral("1")), 51.0);
    }

    void eachIssuerSeriesAndSpeciesCountsApart_data()
    {
        QTest::addColumn<QVariant>("entidade");
        QTest::addColumn<QString>("serie");
        QTest::addColumn<QString>("especie");
        QTest::addColumn<double>("esperado");
        // The test takes two numbers for the usual issuer, series and species first. The same
        // three values then give 3, also when the identifier arrives as a double, and a change in
        // any one of them starts at 1.
        QTest::newRow("same counter") << QVariant(qlonglong(Emitente)) << "1" << "MDF" << 3.0;
        QTest::newRow("identifier as double") << QVariant(double(Emitente)) << "1" << "MDF" << 3.0;
        QTest::newRow("other series") << QVariant(qlonglong(Emitente)) << "2" << "MDF" << 1.0;
        QTest::newRow("other issuer") << QVariant(qlonglong(20)) << "1" << "MDF" << 1.0;
        QTest::newRow("other species") << QVariant(qlonglong(Emitente)) << "1" << "CTE" << 1.0;
    }
    void eachIssuerSeriesAndSpeciesCountsApart()
    {
        QFETCH(QVariant, entidade);
        QFETCH(QString, serie);
        QFETCH(QString, especie);
        QFETCH(double, esperado);
        gerar(double(Emitente), QStringLiteral("1"));
        gerar(double(Emitente), QStringLiteral("1"));
        QCOMPARE(gerar(entidade, serie, especie), esperado);
    }

    void incompleteArgumentsAreRefused_data()
    {
        QTest::addColumn<QVariant>("entidade");
        QTest::addColumn<QString>("serie");
        // An invalid QVariant stands for the missing issuer and an empty text for the missing
        // series.
        QTest::newRow("no issuer") << QVariant() << "1";
        QTest::newRow("empty series") << QVariant(double(Emitente)) << "";
    }
    void incompleteArgumentsAreRefused()
    {
        QFETCH(QVariant, entidade);
        QFETCH(QString, serie);
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, gerar(entidade, serie));
        // A refused call must not leave a counter row behind, not even one for an incomplete key.
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from kaldo_fis.mdfe_numeracao")).toInt(), 0);
    }

    void twoConnectionsNeverShareANumber()
    {
        const QString nome = db->databaseName();
        // The count is two, one for each connection; numerar() arrives on both threads and neither
        // goes on alone.
        std::latch largada(2);
        QList<qlonglong> daThread;
        // The lambda uses locals of this function by reference, so the function must wait for the
        // thread before it returns.
        QThread *outra = QThread::create([&] {
            // a connection belongs to the thread that opens it
            const QString conexao = QStringLiteral("numeracao_thread");
            {
                // The handle lives in a block of its own because Qt wants no QSqlDatabase copy
                // left when removeDatabase() is called.
                QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), conexao);
                c.setHostName(DbFixture::env("KALDO_TEST_PGHOST"));
                c.setPort(DbFixture::env("KALDO_TEST_PGPORT", QStringLiteral("5432")).toInt());
                c.setUserName(DbFixture::env("KALDO_TEST_PGUSER"));
                c.setDatabaseName(nome);
                // If the connection does not open, the thread still counts down the latch, or the
                // main thread would wait forever. Its list then stays empty and the size check
                // reports it.
                if (c.open())
                    daThread = numerar(c, largada);
                else
                    largada.count_down();
                c.close();
            }
            QSqlDatabase::removeDatabase(conexao);
        });
        outra->start();
        const QList<qlonglong> daPrincipal = numerar(db->newConnection(), largada);
        // The thread's list may be read only after this wait, which also ends the use of the
        // captured locals.
        outra->wait();
        delete outra;

        QCOMPARE(daPrincipal.size(), NumerosPorConexao);
        QCOMPARE(daThread.size(), NumerosPorConexao);
        // A set drops repeated values, so the union reaches 300 only if no number was given twice,
        // within a connection or between the two.
        QSet<qlonglong> todos(daPrincipal.begin(), daPrincipal.end());
        todos.unite(QSet<qlonglong>(daThread.begin(), daThread.end()));
        QCOMPARE(todos.size(), 2 * NumerosPorConexao);
        // With 300 different numbers counted from 1, a highest number of 300 also means that there
        // are no gaps.
        QCOMPARE(*std::max_element(todos.begin(), todos.end()), qlonglong(2 * NumerosPorConexao));
    }

    void anOpenTransactionHoldsTheNextCaller()
    {
        // the first caller's number is not given twice while it is uncommitted
        QSqlDatabase primeira = db->newConnection();
        QSqlQuery p(primeira);
        QVERIFY(p.exec(QStringLiteral("begin")));
        // The literal 10 has to name the same issuer as Emitente, or the two callers would use
        // different counters and the second would not wait.
        QVERIFY(p.exec(QStringLiteral("select kaldo_fis_pkg_mdfe.gerar_numero_mdfe(10, '1', 'MDF')")) && p.next());
        QCOMPARE(p.value(0).toInt(), 1);
        // The holder's transaction is ended by this same thread further down, so the waiting call
        // needs a limit to come back.
        db->exec(QStringLiteral("set lock_timeout = '200ms'"));
        try {
            gerar(double(Emitente), QStringLiteral("1"));
            QFAIL("the counter row was not held");
        } catch (const EDatabaseError &e) {
            QCOMPARE(e.SqlState(), QStringLiteral("55P03"));
        }
        QVERIFY(p.exec(QStringLiteral("rollback")));
        // Rolling back also undoes the step of the counter. A PostgreSQL sequence would not do
        // this, as its values are not returned by a rollback.
        QCOMPARE(gerar(double(Emitente), QStringLiteral("1")), 1.0);  // a rolled-back number is free again
    }
};

QTEST_MAIN(TestSchemaNumeracao)
#include "tst_schemanumeracao.moc"
