#pragma once
// What the suite's host does before it calls the module: read its options,
// open the database, write the connection parameters the module reads
// ("*BDE*" rows of kaldo.kaldo_session) and set the session's company.
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

struct HostOptions
{
    // A PostgreSQL connection URI (KALDO_DB).
    QString databaseUri;
    int language = 1;
    QString company = QStringLiteral("1");
    bool modal = true;
};

// Options: --idioma N (1 Portuguese, 2 Spanish, 3 English), --empresa N,
// --nao-modal. Raises std::runtime_error on a bad option.
HostOptions ParseHostOptions(const QStringList &arguments, const QString &defaultUri);

struct HostConnection
{
    // "postgresql:///db?host=…&port=…": the URI without credentials.
    QString serverName;
    QString host;
    int port = 5432;
    QString database;
    QString userName;
    QString password;
};

HostConnection ParseConnectionUri(const QString &uri);
// Opens the connection under the given Qt connection name, in the client's
// time zone; raises std::runtime_error when it cannot.
QSqlDatabase OpenHostConnection(const HostConnection &connection, const QString &connectionName);

// The parameter rows in n_value order: SERVER NAME, USER NAME, PASSWORD
// (only when there is one), LANGUAGE, DEFAULT COMPANY.
QList<QPair<QString, QString>> SessionParameters(const HostConnection &connection, const HostOptions &options);
void WriteSessionParameters(QSqlDatabase db, const QList<QPair<QString, QString>> &parameters);
void SetCompany(QSqlDatabase db, const QString &company);
