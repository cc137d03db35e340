/*
 * Creates a database from the template over a short admin connection, opens the host connection to
 * it and undoes this at the end. Each connection made by open is noted in m_connections, from
 * which the destructor closes and unregisters them before it drops the database. The constructor
 * and open throw on failure, while exec, scalar and column report it to the running test.
 */
#include "support/DbFixture.h"
#include "platform/core/TDatabase.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QTimeZone>
#include <QUrl>
#include <QUrlQuery>
#include <stdexcept>

namespace {

int counter = 0;

} // namespace

QString DbFixture::env(const char *name, const QString &fallback)
{
    // A variable set to nothing counts as unset and gives the fallback.
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? fallback : value;
}

QSqlDatabase DbFixture::open(const QString &connectionName, const QString &database)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
    db.setHostName(env("KALDO_TEST_PGHOST"));
    db.setPort(env("KALDO_TEST_PGPORT", QStringLiteral("5432")).toInt());
    db.setUserName(env("KALDO_TEST_PGUSER"));
    db.setDatabaseName(database);
    if (!db.open())
        throw std::runtime_error(QString("test database: " + db.lastError().text()).toStdString());
    QSqlQuery tz(db);
    // The false keeps the zone for the whole session, not just a transaction, so the server shows
    // times as the test process does.
    tz.prepare(QStringLiteral("select set_config('TimeZone', $1, false)"));
    tz.addBindValue(QString::fromUtf8(QTimeZone::systemTimeZoneId()));
    tz.exec();
    m_connections << connectionName;
    return db;
}

DbFixture::DbFixture()
{
    if (env("KALDO_TEST_PGHOST").isEmpty())
        throw std::runtime_error("KALDO_TEST_PGHOST is not set: run the tests through scripts/test");
    // Process id, count within the process and a random number keep parallel runs apart: the third
    // fixture of process 812 could be t_812_3_40551.
    const QString tag = QStringLiteral("%1_%2_%3").arg(QCoreApplication::applicationPid()).arg(++counter)
                            .arg(QRandomGenerator::global()->bounded(1000000));
    m_name = QStringLiteral("t_") + tag;
    {
        QSqlDatabase admin = open(QStringLiteral("admin_") + tag, QStringLiteral("postgres"));
        QSqlQuery q(admin);
        const QString tmpl = env("KALDO_TEST_TEMPLATE", QStringLiteral("kaldo_template"));
        if (!q.exec(QStringLiteral("create database %1 template %2 strategy file_copy").arg(m_name, tmpl)))
            throw std::runtime_error(QString("create database: " + q.lastError().text()).toStdString());
        admin.close();
    }
    m_host = open(QStringLiteral("host_") + tag, m_name);
}

DbFixture::~DbFixture()
{
    // The handles go first: Qt wants no QSqlDatabase or query left on a connection when
    // removeDatabase takes its name, hence also the inner scopes below.
    m_dataBase.reset();
    m_host = QSqlDatabase();
    for (const QString &name : std::as_const(m_connections)) {
        {
            QSqlDatabase db = QSqlDatabase::database(name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
    // Cuts off "t_" to get the constructor's tag back.
    const QString tag = m_name.mid(2);
    {
        // PostgreSQL drops no database from a session inside it, so this one connects to postgres;
        // force ends sessions still open on the test database.
        QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("drop_") + tag);
        admin.setHostName(env("KALDO_TEST_PGHOST"));
        admin.setPort(env("KALDO_TEST_PGPORT", QStringLiteral("5432")).toInt());
        admin.setUserName(env("KALDO_TEST_PGUSER"));
        admin.setDatabaseName(QStringLiteral("postgres"));
        if (admin.open()) {
            QSqlQuery q(admin);
            q.exec(QStringLiteral("drop database if exists %1 with (force)").arg(m_name));
        }
        admin.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("drop_") + tag);
}

QSqlDatabase DbFixture::newConnection()
{
    // The list only grows while the fixture lives, so its size gives a new number each time: 2 for
    // the first, after the admin and host entries.
    return open(QStringLiteral("extra_%1_%2").arg(m_name).arg(m_connections.size()), m_name);
}

QString DbFixture::serverUri() const
{
    QUrl url;
    url.setScheme(QStringLiteral("postgresql"));
    url.setPath(QLatin1Char('/') + m_name);
    // A libpq URI may carry host and port in its query, where the host can also be a socket
    // directory.
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("host"), env("KALDO_TEST_PGHOST"));
    query.addQueryItem(QStringLiteral("port"), env("KALDO_TEST_PGPORT", QStringLiteral("5432")));
    url.setQuery(query);
    return url.toString();
}

QString DbFixture::userName() const
{
    return env("KALDO_TEST_PGUSER");
}

TDatabase &DbFixture::dataBase()
{
    if (!m_dataBase) {
        m_dataBase = std::make_unique<TDatabase>(QStringLiteral("Data_Base"));
        m_dataBase->AdoptHandle(m_host);
    }
    return *m_dataBase;
}

void DbFixture::exec(const QString &sql)
{
    QSqlQuery q(m_host);
    if (!q.exec(sql))
        QTest::qFail(qPrintable(QStringLiteral("SQL failed: %1\n%2").arg(sql, q.lastError().text())), __FILE__, __LINE__);
}

QVariant DbFixture::scalar(const QString &sql, QSqlDatabase on)
{
    QSqlQuery q(on.isValid() ? on : m_host);
    // A query without rows fails the test as well; the caller then gets an invalid QVariant.
    if (!q.exec(sql) || !q.next()) {
        QTest::qFail(qPrintable(QStringLiteral("SQL failed: %1\n%2").arg(sql, q.lastError().text())), __FILE__, __LINE__);
        return {};
    }
    return q.value(0);
}

QStringList DbFixture::column(const QString &sql, QSqlDatabase on)
{
    QSqlQuery q(on.isValid() ? on : m_host);
    if (!q.exec(sql)) {
        QTest::qFail(qPrintable(QStringLiteral("SQL failed: %1\n%2").arg(sql, q.lastError().text())), __FILE__, __LINE__);
        return {};
    }
    QStringList valores;
    while (q.next())
        valores << q.value(0).toString();
    return valores;
}
