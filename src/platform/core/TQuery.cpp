#include "platform/core/TQuery.h"

#include "platform/core/SqlError.h"
#include "platform/core/StatementCount.h"
#include "platform/core/TDatabase.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlRecord>
#include <utility>

namespace {

// The server could not infer a bind's type: retry with explicit casts.
bool isIndeterminateType(const QString &sqlState)
{
    return sqlState == QLatin1String("42P18") || sqlState == QLatin1String("42P08");
}

QString quotedName(const QString &name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// Where the statement's own ORDER BY starts: the last one outside brackets,
// literals and comments, with nothing after it that limits or locks the rows.
// -1 when there is none or the text is not plain enough to tell.
qsizetype trailingOrderBy(const QString &sql)
{
    const QString lower = sql.toLower();
    qsizetype found = -1;
    int depth = 0;
    const qsizetype n = lower.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = lower.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype end = lower.indexOf(c, i + 1);
            if (end < 0)
                return -1;
            i = end;  // a doubled quote just opens the next run
        } else if (c == QLatin1Char('-') && i + 1 < n && lower.at(i + 1) == QLatin1Char('-')) {
            const qsizetype end = lower.indexOf(QLatin1Char('\n'), i);
            if (end < 0)
                break;
            i = end;
        } else if (c == QLatin1Char('/') && i + 1 < n && lower.at(i + 1) == QLatin1Char('*')) {
            const qsizetype end = lower.indexOf(QLatin1String("*/"), i + 2);
            if (end < 0)
                return -1;
            i = end + 1;
        } else if (c == QLatin1Char('$') && i + 1 < n && !lower.at(i + 1).isDigit()) {
            return -1;  // a dollar-quoted body: not worth reading here
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            --depth;
        } else if (depth == 0 && c == QLatin1Char('o') && (i == 0 || !lower.at(i - 1).isLetterOrNumber())
                   && lower.mid(i, 5) == QLatin1String("order")) {
            static const QRegularExpression orderBy(QStringLiteral("^order\\s+by\\b"));
            if (orderBy.match(QStringView(lower).mid(i)).hasMatch())
                found = i;
        }
    }
    if (found < 0)
        return -1;
    static const QRegularExpression limits(QStringLiteral("\\b(limit|offset|fetch|for)\\b"));
    if (limits.match(QStringView(lower).mid(found)).hasMatch())
        return -1;
    return found;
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

void TQuery::SetFetchOnDemand(int windowRows, const QString &keyField)
{
    Close();
    m_window = qMax(0, windowRows);
    m_keyField = keyField;
}

void TQuery::sqlChanged()
{
    Close();
    m_positional = ToPositionalSql(SQL.Text());
    Params.Rebuild(m_positional.names);
    dropStatement();
}

void TQuery::dropStatement(Statement &statement) const
{
    if (statement.query && m_registeredOn && TDatabase::FindDatabase(DatabaseName) == m_registeredOn
        && m_registeredOn->Connected() && m_registeredOn->InFailedTransaction())
        m_registeredOn->DeferStatementRelease(*statement.query);
    statement.query.reset();
    statement.preparedFor.clear();
}

void TQuery::dropStatement()
{
    for (Statement *s : {&m_principal, &m_janela, &m_contagem, &m_posicao})
        dropStatement(*s);
}

QSqlQuery &TQuery::prepared(Statement &statement, const QString &base, bool withCasts) const
{
    TDatabase &db = Database();
    if (!db.Connected())
        throw EDatabaseError(QStringLiteral("Banco de dados '%1' não está conectado").arg(DatabaseName));
    auto *self = const_cast<TQuery *>(this);
    if (m_registeredOn != &db) {
        if (m_registeredOn && TDatabase::FindDatabase(DatabaseName) == m_registeredOn)
            m_registeredOn->UnregisterDataSet(self);
        db.RegisterDataSet(self);
        self->m_registeredOn = &db;
        for (Statement *s : {&m_principal, &m_janela, &m_contagem, &m_posicao}) {
            s->query.reset();
            s->preparedFor.clear();
        }
    }
    QString text = base;
    if (withCasts) {
        // Only the parameters' own positions: the windows' LIMIT and OFFSET
        // and a located value follow them and are typed by the server.
        static const QRegularExpression position(QStringLiteral("\\$(\\d+)(?!\\d)"));
        QString cast;
        qsizetype last = 0;
        for (auto it = position.globalMatch(base); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const int i = m.captured(1).toInt();
            cast += QStringView(base).mid(last, m.capturedEnd() - last);
            last = m.capturedEnd();
            if (i >= 1 && i <= Params.Count()) {
                const TParam &p = Params[i - 1];
                const TFieldType type = p.DataType() == TFieldType::ftUnknown ? FieldTypeOf(p.Value()) : p.DataType();
                cast += QStringLiteral("::") + PgTypeName(type);
            }
        }
        cast += QStringView(base).mid(last);
        text = cast;
    }
    if (statement.query && statement.preparedFor == text)
        return *statement.query;
    statement.query.emplace(db.Connection());
    statement.query->setForwardOnly(false);
    statement.query->setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    if (!statement.query->prepare(text)) {
        const QSqlError error = statement.query->lastError();
        statement.query.reset();
        statement.preparedFor.clear();
        RaiseDatabaseError(error);
    }
    statement.preparedFor = text;
    ++self->m_prepares;
    return *statement.query;
}

namespace {
qint64 s_executed = 0;
} // namespace

qint64 StatementCount::Executed()
{
    return s_executed;
}

QSqlQuery &TQuery::execute(Statement &statement, const QString &text, const QVariantList &extra) const
{
    bool withCasts = false;
    for (;;) {
        QSqlQuery *q = nullptr;
        try {
            q = &prepared(statement, text, withCasts);
        } catch (const EDatabaseError &e) {
            if (isIndeterminateType(e.SqlState()) && !withCasts) {
                withCasts = true;
                continue;
            }
            throw;
        }
        for (int i = 0; i < Params.Count(); ++i)
            q->bindValue(i, Params[i].BindValue());
        for (int i = 0; i < extra.size(); ++i)
            q->bindValue(Params.Count() + i, extra[i]);
        ++m_execs;
        ++s_executed;
        if (!q->exec()) {
            // The prepared statement stays valid; dropping it here would try
            // to free it inside a transaction the failure just aborted.
            RaiseDatabaseError(q->lastError());
        }
        return *q;
    }
}

void TQuery::run(bool expectRows)
{
    if (SQL.Count() == 0)
        throw EDatabaseError(QStringLiteral("Comando SQL vazio"));
    QSqlQuery &q = execute(m_principal, m_positional.text);
    m_rowsAffected = q.numRowsAffected();
    m_size = expectRows ? qMax(0, q.size()) : 0;
}

void TQuery::ExecSQL()
{
    Close();
    run(false);
    if (m_principal.query)
        m_principal.query->finish();
}

void TQuery::defineFields(const QSqlQuery &query)
{
    const QSqlRecord record = query.record();
    ClearFields();
    for (int i = 0; i < record.count(); ++i) {
        const QSqlField f = record.field(i);
        AddField(f.name(), FieldTypeOf(f.metaType()), f.length() > 0 ? f.length() : 0);
    }
}

QVector<QVariant> TQuery::readRow(const QSqlQuery &query) const
{
    const int columns = int(m_fields.size());
    QVector<QVariant> values(columns);
    for (int c = 0; c < columns; ++c) {
        QVariant v = query.value(c);
        // bigint arrives unsigned from the driver when positive.
        if (v.metaType().id() == QMetaType::ULongLong)
            v = QVariant(v.isNull() ? QVariant(QMetaType(QMetaType::LongLong)) : QVariant(qlonglong(v.toULongLong())));
        values[c] = v;
    }
    return values;
}

void TQuery::InternalOpen()
{
    m_rows.clear();
    m_fetched = 0;
    m_fromServer = 0;
    m_keys.clear();
    m_total.reset();
    m_complete = true;
    if (m_window <= 0) {
        run(true);
        defineFields(*m_principal.query);
        return;
    }
    if (SQL.Count() == 0)
        throw EDatabaseError(QStringLiteral("Comando SQL vazio"));
    m_complete = false;
    m_fields.clear();
    fetchWindow(m_window);
}

void TQuery::InternalClose()
{
    if (m_principal.query)
        m_principal.query->finish();
    for (Statement *s : {&m_janela, &m_contagem, &m_posicao}) {
        if (s->query)
            s->query->finish();
    }
    m_pendentes.clear();
    m_size = 0;
    m_fetched = 0;
    m_fromServer = 0;
    m_keys.clear();
    m_total.reset();
    m_complete = true;
}

void TQuery::AssignSQL(const TQuery &source)
{
    SQL.SetLines(source.SQL.Lines());
    Params.Assign(source.Params);
}

int TQuery::KnownRowCount() const
{
    if (m_window > 0)
        return int(m_rows.size() + m_pendentes.size()) + (m_complete ? 0 : qMax(0, serverCount() - m_fromServer));
    return int(m_rows.size()) + qMax(0, m_size - m_fetched);
}

bool TQuery::HasRowsToFetch() const
{
    return m_window > 0 ? !m_complete || !m_pendentes.isEmpty() : TDataSet::HasRowsToFetch();
}

void TQuery::FetchNext(int count) const
{
    if (m_window > 0)
        FetchUpTo(FetchedCount() + qMax(1, count) - 1);
    else
        TDataSet::FetchNext(count);
}

void TQuery::FetchRemaining() const
{
    if (m_window > 0) {
        FetchUpTo(0);
        if (!m_complete)
            fetchWindow(-1);
    } else {
        TDataSet::FetchRemaining();
    }
}

// A window goes on from the rows read so far and reads at least as many
// again, so a walk to the end costs a number of statements that grows with
// the logarithm of the rows, and the OFFSET the server skips stays linear.
void TQuery::fetchWindow(int count) const
{
    const qlonglong limit = count < 0 ? -1 : qMax<qlonglong>(qMax(count, m_window), m_fromServer);
    const QString text = m_positional.text + QStringLiteral("\n limit $%1 offset $%2").arg(Params.Count() + 1).arg(Params.Count() + 2);
    const QVariant limitValue = limit < 0 ? QVariant(QMetaType(QMetaType::LongLong)) : QVariant(limit);
    QSqlQuery &q = execute(m_janela, text, {limitValue, QVariant(qlonglong(m_fromServer))});
    if (m_fields.empty()) {
        const_cast<TQuery *>(this)->defineFields(q);
        m_keyColumn = -1;
        if (!m_keyField.isEmpty()) {
            if (const TField *key = FindField(m_keyField))
                m_keyColumn = key->Index();
        }
    }
    QVector<QVector<QVariant>> rows;
    qlonglong read = 0;
    while (q.next()) {
        ++read;
        QVector<QVariant> values = readRow(q);
        if (m_keyColumn >= 0) {
            const QString key = values.value(m_keyColumn).toString();
            if (m_keys.contains(key))
                continue;
            m_keys.insert(key);
        }
        rows.append(std::move(values));
    }
    q.finish();
    m_fromServer += int(read);
    if (limit < 0 || read < limit)
        m_complete = true;
    if (m_active)
        appendFetched(std::move(rows));
    else
        m_pendentes = std::move(rows);
}

QString TQuery::statementWithoutOrder() const
{
    const qsizetype order = trailingOrderBy(m_positional.text);
    return order < 0 ? m_positional.text : m_positional.text.left(order);
}

int TQuery::serverCount() const
{
    if (!m_total) {
        const QString text = QStringLiteral("select count(*) from (\n") + statementWithoutOrder() + QStringLiteral("\n) as contagem");
        QSqlQuery &q = execute(m_contagem, text);
        m_total = q.next() ? q.value(0).toInt() : 0;
        q.finish();
    }
    return *m_total;
}

bool TQuery::FetchUpTo(int index) const
{
    if (index < 0)
        return false;
    if (m_window > 0) {
        if (index < m_rows.size())
            return true;
        if (!m_pendentes.isEmpty())
            appendFetched(std::exchange(m_pendentes, {}));
        while (index >= m_rows.size() && !m_complete)
            fetchWindow(index + 1 - int(m_rows.size()));
        return index < m_rows.size();
    }
    if (index < m_rows.size())
        return true;
    const int wanted = index + 1 - int(m_rows.size());
    if (!m_principal.query || m_fetched + wanted > m_size)
        return false;
    QVector<QVector<QVariant>> rows;
    rows.reserve(wanted);
    for (int n = 0; n < wanted; ++n) {
        if (!m_principal.query->seek(m_fetched))
            break;
        ++m_fetched;
        rows.append(readRow(*m_principal.query));
    }
    appendFetched(std::move(rows));
    return index < m_rows.size();
}

int TQuery::FindRow(int column, const QVariant &value) const
{
    if (m_window <= 0)
        return TDataSet::FindRow(column, value);
    FetchUpTo(0);
    auto procura = [&](int desde) {
        for (int row = desde; row < m_rows.size(); ++row) {
            if (SameValue(m_rows[row].values.value(column), value))
                return row;
        }
        return -1;
    };
    const int lidas = int(m_rows.size());
    const int known = procura(0);  // the rows read so far cost no statement
    if (known >= 0 || m_complete || column < 0 || column >= int(m_fields.size()))
        return known;
    // The server tells where the row is; one window then reads up to it.
    const QString text = QStringLiteral("select posicao from (select row_number() over () as posicao, lista.%1 as valor"
                                        " from (\n%2\n) as lista) as numeradas where valor = $%3 limit 1")
                             .arg(quotedName(m_fields[size_t(column)]->FieldName()), m_positional.text)
                             .arg(Params.Count() + 1);
    QSqlQuery &q = execute(m_posicao, text, {value});
    const int position = q.next() ? q.value(0).toInt() : 0;
    q.finish();
    if (position <= m_fromServer)
        return -1;
    fetchWindow(position - m_fromServer);
    return procura(lidas);
}
