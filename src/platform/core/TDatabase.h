#pragma once
// The database component: either adopts the host's open connection (a copy
// of its QSqlDatabase sharing the host's driver, never opened or closed
// here) or connects by itself from its Params, running AfterConnect.
#include <QList>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <functional>

class TDataSet;

class TDatabase
{
public:
    explicit TDatabase(QString databaseName = QStringLiteral("Data_Base"));
    ~TDatabase();
    TDatabase(const TDatabase &) = delete;
    TDatabase &operator=(const TDatabase &) = delete;

    // The alias queries name; matched without regard to case.
    const QString &DatabaseName() const { return m_name; }
    static TDatabase *FindDatabase(const QString &alias);
    // FindDatabase that raises "Banco de dados '<alias>' não encontrado" when unknown.
    static TDatabase &Resolve(const QString &alias);

    // Connection parameters as name=value lines.
    QStringList Params;
    QString ParamValue(const QString &name) const;
    void SetParamValue(const QString &name, const QString &value);

    // Runs after a real connect; a failure there closes the connection again.
    std::function<void(TDatabase &)> AfterConnect;

    // Adopting a handle is not a connect: AfterConnect does not run.
    void AdoptHandle(const QSqlDatabase &hostConnection);
    void DetachHandle();
    bool IsAdopted() const { return m_adopted; }

    // The Qt driver of a real connect. "QPSQL" (the default) connects from
    // "SERVER NAME" (a PostgreSQL URI without credentials), "USER NAME" and
    // "PASSWORD"; another driver (an ODBC data source) from "DATABASE NAME",
    // "USER NAME", "PASSWORD" and "CONNECT OPTIONS", and keeps its
    // transaction state from the driver's own begin, commit and rollback.
    QString DriverName = QStringLiteral("QPSQL");

    void Open();
    // Closes every dataset; closes an own connection, detaches an adopted one.
    void Close();
    bool Connected() const;

    QSqlDatabase Connection() const { return m_db; }

    // Transaction state comes from the server connection itself, so a
    // transaction begun elsewhere on it counts.
    bool InTransaction() const;
    bool InFailedTransaction() const;
    void StartTransaction();
    void Commit();
    void Rollback();
    // Runs a statement without binds or result (SAVEPOINT, SET ROLE …).
    void ExecDirect(const QString &statement);

    // A statement whose query goes while the transaction is aborted cannot be
    // freed yet; it is kept until the transaction ends or is rolled back.
    void DeferStatementRelease(const QSqlQuery &statement);
    // Frees a statement prepared on the server under that name
    // (TComandoBinario); inside a transaction, once it ends.
    void ReleaseNamedStatement(const QByteArray &name);

    void CloseDataSets();
    void RegisterDataSet(TDataSet *dataSet);
    void UnregisterDataSet(TDataSet *dataSet);

private:
    void *pgConnection() const;
    bool viaPostgres() const { return m_adopted || DriverName == QLatin1String("QPSQL"); }
    void openByDriver();
    void releaseDeferredStatements();

    QString m_name;
    QString m_ownConnectionName;
    QSqlDatabase m_db;
    bool m_adopted = false;
    QList<TDataSet *> m_dataSets;
    QList<QSqlQuery> m_deferredStatements;
    QList<QByteArray> m_deferredNames;
    bool m_driverTransaction = false;  // another driver's open transaction
};

// Scope guard of one unit of work: joins a transaction already open on the
// connection, else begins one; Commit() ends it (only the owner commits); a
// guard left without Commit() rolls back what it began.
class TTransaction
{
public:
    explicit TTransaction(TDatabase &db);
    ~TTransaction();
    void Commit();
    bool OwnsTransaction() const { return m_owner; }

private:
    TDatabase &m_db;
    bool m_owner = false;
    bool m_done = false;
};

// A savepoint inside an open transaction, so a statement whose failure is
// swallowed does not abort the whole PostgreSQL transaction. Outside a
// transaction it does nothing.
class TSavepoint
{
public:
    explicit TSavepoint(TDatabase &db);
    ~TSavepoint();
    void Release();
    void RollbackTo();

private:
    TDatabase &m_db;
    QString m_name;
    bool m_active = false;
};

// Runs fn; a failure inside an open transaction is undone to a savepoint and
// swallowed. Returns whether fn succeeded.
bool TrySavepointed(TDatabase &db, const std::function<void()> &fn);
