/*
 * Opens or adopts a database connection and runs transactions, savepoints and plain statements on
 * it. An adopted or QPSQL connection is driven through libpq and asks the server connection for
 * its transaction state; another driver goes through QSqlDatabase and a local flag. Prepared
 * statements that cannot be freed yet wait in two lists, which are looked at again after a
 * successful ExecDirect and after a COMMIT. The scope guards at the end build on these calls and
 * undo their own work when left unfinished.
 */
#include "platform/core/TDatabase.h"
#include "platform/core/SqlError.h"
#include "platform/core/TDataSet.h"

#include <QSqlDriver>
#include <QSqlQuery>
#include <QTimeZone>
#include <QUrl>
#include <QUrlQuery>
#include <atomic>
#include <utility>
#include <libpq-fe.h>

namespace {

// Built on first use, so a TDatabase that is itself a global can register during static
// initialisation, whatever the order of the source files.
QList<TDatabase *> &registry()
{
    static QList<TDatabase *> databases;
    return databases;
}

std::atomic<int> connectionCounter{0};

QString pgResultMessage(PGresult *res, PGconn *conn)
{
    // The result's primary message is preferred; a null result, or one without that field, falls
    // back to the connection's last error. Trimming drops the newline libpq puts at the end.
    const char *primary = res ? PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    return QString::fromUtf8(primary ? primary : PQerrorMessage(conn)).trimmed();
}

} // namespace

TDatabase::TDatabase(QString databaseName) : m_name(std::move(databaseName))
{
    registry().append(this);
}

TDatabase::~TDatabase()
{
    // An exception leaving a destructor would end the program, and the entry in the registry has
    // to go even when closing fails.
    try {
        Close();
    } catch (...) {
    }
    registry().removeAll(this);
}

TDatabase *TDatabase::FindDatabase(const QString &alias)
{
    for (TDatabase *db : registry()) {
        if (db->m_name.compare(alias, Qt::CaseInsensitive) == 0)
            return db;
    }
    return nullptr;
}

TDatabase &TDatabase::Resolve(const QString &alias)
{
    TDatabase *db = FindDatabase(alias);
    if (!db)
        throw EDatabaseError(QStringLiteral("Banco de dados '%1' não encontrado").arg(alias));
    return *db;
}

QString TDatabase::ParamValue(const QString &name) const
{
    for (const QString &line : Params) {
        // Only the first '=' separates, so the line "A=b=c" gives the value "b=c" for A. Lines
        // without '=' are skipped, and of two lines with the same name the first counts.
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq >= 0 && line.left(eq).compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return {};
}

void TDatabase::SetParamValue(const QString &name, const QString &value)
{
    for (QString &line : Params) {
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq >= 0 && line.left(eq).compare(name, Qt::CaseInsensitive) == 0) {
            line = name + QLatin1Char('=') + value;
            return;
        }
    }
    Params << name + QLatin1Char('=') + value;
}

void TDatabase::AdoptHandle(const QSqlDatabase &hostConnection)
{
    // Checked before Close(), so a bad handle leaves the present connection and its datasets as
    // they were.
    if (!hostConnection.isValid() || !hostConnection.isOpen())
        throw EDatabaseError(QStringLiteral("Conexão do programa principal inválida ou fechada"));
    Close();
    m_db = hostConnection;
    m_adopted = true;
}

void TDatabase::DetachHandle()
{
    // The datasets close while m_db still refers to the connection; after that only this copy is
    // dropped and the host's connection is not closed.
    CloseDataSets();
    m_db = QSqlDatabase();
    m_adopted = false;
}

void TDatabase::openByDriver()
{
    // The counter keeps names apart, as in kaldo_Data_Base_1 and kaldo_Data_Base_2; addDatabase
    // with a name already in use would replace that connection.
    m_ownConnectionName = QStringLiteral("kaldo_%1_%2").arg(m_name).arg(++connectionCounter);
    QSqlDatabase db = QSqlDatabase::addDatabase(DriverName, m_ownConnectionName);
    db.setDatabaseName(ParamValue(QStringLiteral("DATABASE NAME")));
    db.setUserName(ParamValue(QStringLiteral("USER NAME")));
    db.setPassword(ParamValue(QStringLiteral("PASSWORD")));
    db.setConnectOptions(ParamValue(QStringLiteral("CONNECT OPTIONS")));
    if (!db.isValid() || !db.open()) {
        // The error is copied out first, because the handle it is read from is dropped before the
        // connection is removed. Removing it while a QSqlDatabase still refers to it makes Qt warn
        // that it is in use.
        const EDatabaseError error = db.isValid() ? ToDatabaseError(db.lastError())
                                                  : EDatabaseError(QStringLiteral("Driver de banco de dados %1 não "
                                                                                  "disponível")
                                                                       .arg(DriverName));
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_ownConnectionName);
        m_ownConnectionName.clear();
        throw error;
    }
    m_db = db;
    db = QSqlDatabase();
    m_adopted = false;
    m_driverTransaction = false;
    // m_db is already set here, so AfterConnect can use this object as an open database; if it
    // throws, Close() takes the new connection away again.
    try {
        if (AfterConnect)
            AfterConnect(*this);
    } catch (...) {
        Close();
        throw;
    }
}

void TDatabase::Open()
{
    if (Connected())
        return;
    if (DriverName != QLatin1String("QPSQL")) {
        openByDriver();
        return;
    }
    const QUrl url(ParamValue(QStringLiteral("SERVER NAME")));
    if (!url.isValid() || (url.scheme() != QLatin1String("postgresql") && url.scheme() != QLatin1String("postgres")))
        throw EDatabaseError(QStringLiteral("SERVER NAME inválido: informe um endereço postgresql://"));
    m_ownConnectionName = QStringLiteral("kaldo_%1_%2").arg(m_name).arg(++connectionCounter);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_ownConnectionName);
    const QUrlQuery query(url);
    QString host = url.host();
    if (query.hasQueryItem(QStringLiteral("host")))
        host = query.queryItemValue(QStringLiteral("host"), QUrl::FullyDecoded);
    db.setHostName(host);
    if (url.port() > 0)
        db.setPort(url.port());
    else if (query.hasQueryItem(QStringLiteral("port")))
        db.setPort(query.queryItemValue(QStringLiteral("port")).toInt());
    db.setDatabaseName(url.path().mid(1));
    db.setUserName(ParamValue(QStringLiteral("USER NAME")));
    db.setPassword(ParamValue(QStringLiteral("PASSWORD")));
    if (!db.open()) {
        const EDatabaseError error = ToDatabaseError(db.lastError());
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_ownConnectionName);
        m_ownConnectionName.clear();
        throw error;
    }
    m_db = db;
    db = QSqlDatabase();  // the component's copy is the only one left, so Close() can remove it
    m_adopted = false;
    try {
        // The query lives inside the try block, so it is destroyed before the handler closes the
        // connection. The last argument, false, sets the zone for the whole session rather than
        // for one transaction.
        QSqlQuery tz(m_db);
        tz.prepare(QStringLiteral("select set_config('TimeZone', $1, false)"));
        tz.addBindValue(QString::fromUtf8(QTimeZone::systemTimeZoneId()));
        if (!tz.exec())
            RaiseDatabaseError(tz.lastError());
        if (AfterConnect)
            AfterConnect(*this);
    } catch (...) {
        Close();
        throw;
    }
}

void TDatabase::Close()
{
    // Order matters: datasets and kept queries hold on to the connection, so they go before it is
    // removed. With no own connection name and nothing adopted the rest does nothing, so a
    // repeated Close() is harmless.
    CloseDataSets();
    m_deferredStatements.clear();
    m_deferredNames.clear();
    if (m_adopted) {
        DetachHandle();
        return;
    }
    if (!m_ownConnectionName.isEmpty()) {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_ownConnectionName);
        m_ownConnectionName.clear();
    }
}

bool TDatabase::Connected() const
{
    return m_db.isValid() && m_db.isOpen();
}

void *TDatabase::pgConnection() const
{
    if (!Connected())
        throw EDatabaseError(QStringLiteral("Banco de dados '%1' não está conectado").arg(m_name));
    // The driver's variant holds the pointer itself, so data() is the address of a PGconn pointer.
    // The type name is compared first because the cast has no check of its own. The connection
    // stays the driver's and must not be finished here.
    QVariant handle = m_db.driver()->handle();
    if (!handle.isValid() || (qstrcmp(handle.typeName(), "pg_conn*") != 0 && qstrcmp(handle.typeName(), "PGconn*") != 0))
        throw EDatabaseError(QStringLiteral("Conexão sem acesso ao servidor PostgreSQL"));
    return *static_cast<PGconn **>(handle.data());
}

bool TDatabase::InTransaction() const
{
    if (!Connected())
        return false;
    if (!viaPostgres())
        return m_driverTransaction;
    const auto status = PQtransactionStatus(static_cast<PGconn *>(pgConnection()));
    // A transaction aborted by an error still counts as open, since it has to be rolled back. An
    // unknown status, as on a broken connection, counts as none.
    return status == PQTRANS_INTRANS || status == PQTRANS_INERROR || status == PQTRANS_ACTIVE;
}

bool TDatabase::InFailedTransaction() const
{
    if (!viaPostgres())
        return false;
    return Connected() && PQtransactionStatus(static_cast<PGconn *>(pgConnection())) == PQTRANS_INERROR;
}

void TDatabase::ExecDirect(const QString &statement)
{
    if (!viaPostgres()) {
        QSqlQuery q(m_db);
        if (!q.exec(statement))
            RaiseDatabaseError(q.lastError());
        return;
    }
    auto *conn = static_cast<PGconn *>(pgConnection());
    PGresult *res = PQexec(conn, statement.toUtf8().constData());
    // A null result reads as a fatal error in libpq, so it takes the error branch too.
    const auto status = PQresultStatus(res);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        const char *state = PQresultErrorField(res, PG_DIAG_SQLSTATE);
        // The message and state point into the result, so they are copied into the exception
        // before PQclear frees it.
        EDatabaseError error(pgResultMessage(res, conn), QString::fromLatin1(state ? state : ""),
                             QString::fromUtf8(PQerrorMessage(conn)));
        PQclear(res);
        throw error;
    }
    PQclear(res);
    // The statement may have been a ROLLBACK or ROLLBACK TO that ended the aborted state, so the
    // waiting releases get another chance.
    releaseDeferredStatements();
}

void TDatabase::DeferStatementRelease(const QSqlQuery &statement)
{
    m_deferredStatements.append(statement);
}

void TDatabase::ReleaseNamedStatement(const QByteArray &name)
{
    if (name.isEmpty() || !Connected() || !viaPostgres())
        return;
    // Outside a transaction only: a failed DEALLOCATE (a statement another
    // hand freed already) would abort the one open.
    if (InTransaction()) {
        m_deferredNames.append(name);
        return;
    }
    // Sent through PQexec rather than ExecDirect: a failure is ignored instead of raised, and the
    // call does not lead back into releaseDeferredStatements.
    PQclear(PQexec(static_cast<PGconn *>(pgConnection()), QByteArray("DEALLOCATE \"" + name + '"').constData()));
}

void TDatabase::releaseDeferredStatements()
{
    // The two lists wait for different things. Kept queries can go as soon as the transaction is
    // no longer aborted, even if still open after a rollback to a savepoint; names wait until no
    // transaction is open.
    if (!m_deferredStatements.isEmpty() && !InFailedTransaction())
        m_deferredStatements.clear();
    if (!m_deferredNames.isEmpty() && !InTransaction()) {
        // The list is emptied before the loop because ReleaseNamedStatement may append to it
        // again.
        const QList<QByteArray> names = std::exchange(m_deferredNames, {});
        for (const QByteArray &name : names)
            ReleaseNamedStatement(name);
    }
}

void TDatabase::StartTransaction()
{
    // PostgreSQL only warns about a BEGIN inside a transaction, so the second start is refused
    // here, also when the first came from other code on the same connection.
    if (InTransaction())
        throw EDatabaseError(QStringLiteral("Já existe uma transação ativa"));
    if (!viaPostgres()) {
        if (!m_db.transaction())
            RaiseDatabaseError(m_db.lastError());
        m_driverTransaction = true;
        return;
    }
    ExecDirect(QStringLiteral("BEGIN"));
}

void TDatabase::Commit()
{
    if (!viaPostgres()) {
        m_driverTransaction = false;
        if (!m_db.commit())
            RaiseDatabaseError(m_db.lastError());
        return;
    }
    // The server answers COMMIT in an aborted transaction with a rollback and no error. Rolling
    // back and raising 25P02 tells the caller that nothing was saved.
    if (InFailedTransaction()) {
        ExecDirect(QStringLiteral("ROLLBACK"));
        throw EDatabaseError(QStringLiteral("A transação foi desfeita por um erro anterior"), QStringLiteral("25P02"));
    }
    auto *conn = static_cast<PGconn *>(pgConnection());
    PGresult *res = PQexec(conn, "COMMIT");
    const bool ok = PQresultStatus(res) == PGRES_COMMAND_OK;
    // A COMMIT can succeed as a command and still report the tag "ROLLBACK"; that also has to
    // reach the caller as an error. The tag belongs to the result and is read before PQclear.
    const bool rolledBack = ok && qstrcmp(PQcmdStatus(res), "ROLLBACK") == 0;
    const QString message = ok ? QString() : pgResultMessage(res, conn);
    PQclear(res);
    releaseDeferredStatements();
    if (!ok)
        throw EDatabaseError(message);
    if (rolledBack)
        throw EDatabaseError(QStringLiteral("A transação foi desfeita por um erro anterior"), QStringLiteral("25P02"));
}

void TDatabase::Rollback()
{
    if (!viaPostgres()) {
        if (Connected() && m_driverTransaction)
            m_db.rollback();
        m_driverTransaction = false;
        return;
    }
    // Without a connection or a transaction this does nothing, so cleanup code can call it without
    // asking first.
    if (Connected() && InTransaction())
        ExecDirect(QStringLiteral("ROLLBACK"));
}

void TDatabase::CloseDataSets()
{
    // Loops over a copy, so a dataset that unregisters itself while closing does not change the
    // list being walked. The pointers are not owned.
    const QList<TDataSet *> dataSets = m_dataSets;
    for (TDataSet *ds : dataSets)
        ds->Close();
}

void TDatabase::RegisterDataSet(TDataSet *dataSet)
{
    if (!m_dataSets.contains(dataSet))
        m_dataSets.append(dataSet);
}

void TDatabase::UnregisterDataSet(TDataSet *dataSet)
{
    m_dataSets.removeAll(dataSet);
}

TTransaction::TTransaction(TDatabase &db) : m_db(db)
{
    if (!m_db.InTransaction()) {
        m_db.StartTransaction();
        m_owner = true;
    }
}

TTransaction::~TTransaction()
{
    // A guard that joined an outer transaction leaves it alone, even on failure; the guard that
    // began it decides.
    if (m_owner && !m_done) {
        try {
            m_db.Rollback();
        } catch (...) {
        }
    }
}

void TTransaction::Commit()
{
    if (m_owner && !m_done) {
        // Set before the call, so when Commit throws the destructor does not try to end the
        // transaction a second time.
        m_done = true;
        m_db.Commit();
    }
}

TSavepoint::TSavepoint(TDatabase &db) : m_db(db)
{
    static std::atomic<int> counter{0};
    if (m_db.InTransaction()) {
        // Numbered names keep nested savepoints apart: an inner kaldo_sp_2 does not hide an outer
        // kaldo_sp_1. If SAVEPOINT fails, the constructor throws and no destructor runs.
        m_name = QStringLiteral("kaldo_sp_%1").arg(++counter);
        m_db.ExecDirect(QStringLiteral("SAVEPOINT ") + m_name);
        m_active = true;
    }
}

TSavepoint::~TSavepoint()
{
    if (m_active) {
        try {
            RollbackTo();
        } catch (...) {
        }
    }
}

void TSavepoint::Release()
{
    if (m_active) {
        m_active = false;
        m_db.ExecDirect(QStringLiteral("RELEASE SAVEPOINT ") + m_name);
    }
}

void TSavepoint::RollbackTo()
{
    if (m_active) {
        m_active = false;
        // ROLLBACK TO works in an aborted transaction and makes it usable again, but leaves the
        // savepoint defined; the RELEASE then removes it.
        m_db.ExecDirect(QStringLiteral("ROLLBACK TO SAVEPOINT ") + m_name);
        m_db.ExecDirect(QStringLiteral("RELEASE SAVEPOINT ") + m_name);
    }
}

bool TrySavepointed(TDatabase &db, const std::function<void()> &fn)
{
    TSavepoint savepoint(db);
    try {
        fn();
        savepoint.Release();
        return true;
    } catch (const EAbort &) {
        throw;
    } catch (...) {
        savepoint.RollbackTo();
        return false;
    }
}
