#include "platform/core/TQuery.h"

#include "platform/core/SqlError.h"
#include "platform/core/StatementCount.h"
#include "platform/core/TDatabase.h"

#include <QSqlDriver>
#include <QSqlRecord>

namespace {

// The server could not infer a bind's type: retry with explicit casts.
bool isIndeterminateType(const QString &sqlState)
{
    return sqlState == QLatin1String("42P18") || sqlState == QLatin1String("42P08");
}

} // namespace

TQuery::TQuery(QString databaseName) : DatabaseName(std::move(databaseName)), SQL([this] { sqlChanged(); }) {}

TQuery::~TQuery()
{
    Close();
    dropStatement();
    if (m_registeredOn && TDatabase::FindDatabase(DatabaseName) == m_registeredOn)
        m_registeredOn->UnregisterDataSet(this);
}

TDatabase &TQuery::Database() const
{
    return TDatabase::Resolve(DatabaseName);
}

void TQuery::sqlChanged()
{
    Close();
    m_positional = ToPositionalSql(SQL.Text());
    Params.Rebuild(m_positional.names);
    dropStatement();
}

void TQuery::dropStatement()
{
    if (m_query && m_registeredOn && TDatabase::FindDatabase(DatabaseName) == m_registeredOn
        && m_registeredOn->Connected() && m_registeredOn->InFailedTransaction())
        m_registeredOn->DeferStatementRelease(*m_query);
    m_query.reset();
    m_preparedFor.clear();
}

QSqlQuery &TQuery::prepared(bool withCasts)
{
    TDatabase &db = Database();
    if (!db.Connected())
        throw EDatabaseError(QStringLiteral("Banco de dados '%1' não está conectado").arg(DatabaseName));
    if (m_registeredOn != &db) {
        if (m_registeredOn && TDatabase::FindDatabase(DatabaseName) == m_registeredOn)
            m_registeredOn->UnregisterDataSet(this);
        db.RegisterDataSet(this);
        m_registeredOn = &db;
        m_query.reset();
    }
    QString text = m_positional.text;
    if (withCasts) {
        for (int i = Params.Count(); i >= 1; --i) {
            const TParam &p = Params[i - 1];
            const TFieldType type = p.DataType() == TFieldType::ftUnknown ? FieldTypeOf(p.Value()) : p.DataType();
            text.replace(QStringLiteral("$%1").arg(i), QStringLiteral("$%1::%2").arg(i).arg(PgTypeName(type)));
        }
    }
    if (m_query && m_preparedFor == text)
        return *m_query;
    m_query.emplace(db.Connection());
    m_query->setForwardOnly(false);
    m_query->setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    if (!m_query->prepare(text)) {
        const QSqlError error = m_query->lastError();
        m_query.reset();
        RaiseDatabaseError(error);
    }
    m_preparedFor = text;
    ++m_prepares;
    return *m_query;
}

namespace {
qint64 s_executed = 0;
} // namespace

qint64 StatementCount::Executed()
{
    return s_executed;
}

void TQuery::run(bool expectRows)
{
    if (SQL.Count() == 0)
        throw EDatabaseError(QStringLiteral("Comando SQL vazio"));
    bool withCasts = false;
    for (int attempt = 0; attempt < 2; ++attempt) {
        QSqlQuery *q = nullptr;
        try {
            q = &prepared(withCasts);
        } catch (const EDatabaseError &e) {
            if (isIndeterminateType(e.SqlState()) && !withCasts) {
                withCasts = true;
                continue;
            }
            throw;
        }
        for (int i = 0; i < Params.Count(); ++i)
            q->bindValue(i, Params[i].BindValue());
        ++s_executed;
        if (!q->exec()) {
            // The prepared statement stays valid; dropping it here would try
            // to free it inside a transaction the failure just aborted.
            RaiseDatabaseError(q->lastError());
        }
        m_rowsAffected = q->numRowsAffected();
        m_size = expectRows ? qMax(0, q->size()) : 0;
        return;
    }
}

void TQuery::ExecSQL()
{
    Close();
    run(false);
    if (m_query)
        m_query->finish();
}

void TQuery::InternalOpen()
{
    run(true);
    const QSqlRecord record = m_query->record();
    ClearFields();
    m_rows.clear();
    m_fetched = 0;
    for (int i = 0; i < record.count(); ++i) {
        const QSqlField f = record.field(i);
        AddField(f.name(), FieldTypeOf(f.metaType()), f.length() > 0 ? f.length() : 0);
    }
}

void TQuery::InternalClose()
{
    if (m_query)
        m_query->finish();
    m_size = 0;
    m_fetched = 0;
}

void TQuery::AssignSQL(const TQuery &source)
{
    SQL.SetLines(source.SQL.Lines());
    Params.Assign(source.Params);
}

int TQuery::KnownRowCount() const
{
    return int(m_rows.size()) + qMax(0, m_size - m_fetched);
}

bool TQuery::FetchUpTo(int index) const
{
    if (index < 0)
        return false;
    if (index < m_rows.size())
        return true;
    const int wanted = index + 1 - int(m_rows.size());
    if (!m_query || m_fetched + wanted > m_size)
        return false;
    const int columns = int(m_fields.size());
    QVector<QVector<QVariant>> rows;
    rows.reserve(wanted);
    for (int n = 0; n < wanted; ++n) {
        if (!m_query->seek(m_fetched))
            break;
        ++m_fetched;
        QVector<QVariant> values(columns);
        for (int c = 0; c < columns; ++c) {
            QVariant v = m_query->value(c);
            // bigint arrives unsigned from the driver when positive.
            if (v.metaType().id() == QMetaType::ULongLong)
                v = QVariant(v.isNull() ? QVariant(QMetaType(QMetaType::LongLong)) : QVariant(qlonglong(v.toULongLong())));
            values[c] = v;
        }
        rows.append(std::move(values));
    }
    appendFetched(std::move(rows));
    return index < m_rows.size();
}
