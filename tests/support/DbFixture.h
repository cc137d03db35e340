#pragma once
// A fresh database per test case, cloned from the template that
// scripts/test built from db/schema; dropped again when the fixture goes.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <memory>

class TDatabase;

class DbFixture
{
public:
    DbFixture();
    ~DbFixture();
    DbFixture(const DbFixture &) = delete;
    DbFixture &operator=(const DbFixture &) = delete;

    // The host program's open connection to the test database.
    QSqlDatabase host() const { return m_host; }
    // Another session on the same database (a second user, another host).
    QSqlDatabase newConnection();
    // "SERVER NAME" for a real connect: a postgresql URI without credentials.
    QString serverUri() const;
    QString userName() const;
    const QString &databaseName() const { return m_name; }
    // A "Data_Base" component adopting the host connection, made on first use.
    TDatabase &dataBase();
    // Runs SQL on the host connection; fails the test on error.
    void exec(const QString &sql);
    QVariant scalar(const QString &sql, QSqlDatabase on = QSqlDatabase());
    // The first column of every row, as text; fails the test on error.
    QStringList column(const QString &sql, QSqlDatabase on = QSqlDatabase());

    static QString env(const char *name, const QString &fallback = {});

private:
    QSqlDatabase open(const QString &connectionName, const QString &database);

    QString m_name;
    QSqlDatabase m_host;
    QStringList m_connections;
    std::unique_ptr<TDatabase> m_dataBase;
};
