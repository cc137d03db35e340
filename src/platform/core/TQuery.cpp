#include "platform/core/TQuery.h"

#include "platform/core/ParametrosProtocolo.h"

#include "platform/core/SqlError.h"
#include "platform/core/StatementCount.h"
#include "platform/core/TDataSource.h"
#include "platform/core/TDatabase.h"

#include <QRegularExpression>

#include <QSqlDriver>
#include <QSqlField>
#include <QSqlRecord>
#include <utility>

namespace {

qint64 s_executed = 0;
qint64 s_prepared = 0;
StatementCount::Observer s_observer;

// The server could not infer a bind's type: retry with explicit casts.
bool isIndeterminateType(const QString &sqlState)
{
    return sqlState == QLatin1String("42P18") || sqlState == QLatin1String("42P08");
}

// Where the statement's own ORDER BY starts: the last one outside brackets,
// literals and comments, with nothing after it that limits or locks the rows.
// -1 when there is none or the text is not plain enough to tell; plain says
// which of the two.
qsizetype trailingOrderBy(const QString &sql, bool *plain = nullptr)
{
    if (plain)
        *plain = false;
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
    static const QRegularExpression limits(QStringLiteral("\\b(limit|offset|fetch|for)\\b"));
    if (found >= 0 && limits.match(QStringView(lower).mid(found)).hasMatch())
        return -1;
    if (plain)
        *plain = depth == 0;
    return found;
}

// Whether the last item of an ORDER BY list names the column key (qualified
// or not, quoted or not, with or without a direction).
bool endsWithKey(QStringView items, const QString &key)
{
    static const QRegularExpression tail(
        QStringLiteral("(?:^|[\\s,.])\"?([A-Za-z_][A-Za-z0-9_$]*)\"?(?:\\s+(?:asc|desc))?(?:\\s+nulls\\s+(?:first|last))?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = tail.match(items.trimmed());
    return m.hasMatch() && m.captured(1).compare(key, Qt::CaseInsensitive) == 0;
}

// The statement with the key at the end of its order, so that windows read
// by LIMIT and OFFSET follow one total order even where the order has ties
// (a title click sorts by one column). The key is named as the caller gave
// it: an output name, which ORDER BY finds before any input column. A text
// too involved to read is left as it is.
QString withKeyInOrder(const QString &sql, const QString &key)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (key.isEmpty())
        return sql;
    bool plain = false;
    const qsizetype order = trailingOrderBy(sql, &plain);
    if (!plain)
        return sql;
    const QString name = identifier.match(key).hasMatch()
                             ? key
                             : QLatin1Char('"') + QString(key).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
    if (order < 0)
        return sql + QStringLiteral("\n order by ") + name;
    static const QRegularExpression orderBy(QStringLiteral("^order\\s+by\\s*"), QRegularExpression::CaseInsensitiveOption);
    const QStringView items = QStringView(sql).mid(order).mid(orderBy.match(QStringView(sql).mid(order)).capturedLength());
    if (endsWithKey(items, key))
        return sql;
    // On a line of its own: the order may end in a line comment.
    return sql + QStringLiteral("\n , ") + name;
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
    m_ordered = withKeyInOrder(m_positional.text, m_keyField);
}

void TQuery::sqlChanged()
{
    Close();
    m_positional = ToPositionalSql(SQL.Text());
    m_ordered = withKeyInOrder(m_positional.text, m_keyField);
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
    for (Statement *s : {&m_principal, &m_janela, &m_contagem, &m_posicao, &m_chaves, &m_porChaves, &m_emParte})
        dropStatement(*s);
    if (m_binario) {
        if (m_registeredOn && TDatabase::FindDatabase(DatabaseName) == m_registeredOn)
            m_binario->Liberar(*m_registeredOn);
        else
            m_binario->Esquecer();
    }
}

void TQuery::registerOn(TDatabase &db) const
{
    if (m_registeredOn == &db)
        return;
    auto *self = const_cast<TQuery *>(this);
    if (m_registeredOn && TDatabase::FindDatabase(DatabaseName) == m_registeredOn)
        m_registeredOn->UnregisterDataSet(self);
    db.RegisterDataSet(self);
    self->m_registeredOn = &db;
    for (Statement *s : {&m_principal, &m_janela, &m_contagem, &m_posicao, &m_chaves, &m_porChaves, &m_emParte}) {
        s->query.reset();
        s->preparedFor.clear();
    }
    if (m_binario)
        m_binario->Esquecer();
}

QSqlQuery &TQuery::prepared(Statement &statement, const QString &base, bool withCasts) const
{
    TDatabase &db = Database();
    if (!db.Connected())
        throw EDatabaseError(QStringLiteral("Banco de dados '%1' não está conectado").arg(DatabaseName));
    auto *self = const_cast<TQuery *>(this);
    registerOn(db);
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
    ++s_prepared;
    return *statement.query;
}

qint64 StatementCount::Executed()
{
    return s_executed;
}

qint64 StatementCount::Prepared()
{
    return s_prepared;
}

void StatementCount::SetObserver(Observer observer)
{
    s_observer = std::move(observer);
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
            q->bindValue(i, bindValueOf(i));
        for (int i = 0; i < extra.size(); ++i)
            q->bindValue(Params.Count() + i, extra[i]);
        ++m_execs;
        ++s_executed;
        if (s_observer)
            s_observer(DatabaseName, text);
        if (!q->exec()) {
            // The prepared statement stays valid; dropping it here would try
            // to free it inside a transaction the failure just aborted.
            RaiseDatabaseError(q->lastError());
        }
        return *q;
    }
}

QVariant TQuery::bindValueOf(int index) const
{
    const TParam &p = Params[index];
    if (m_master && p.IsNull()) {
        const TDataSet *master = m_master->DataSet();
        if (master && master->Active() && !master->IsEmpty()) {
            if (const TField *field = master->FindField(p.Name())) {
                TParam doMaster(p);
                doMaster.SetValue(field->Value());
                return doMaster.BindValue();
            }
        }
    }
    return p.BindValue();
}

void TQuery::run(bool expectRows)
{
    if (SQL.Count() == 0)
        throw EDatabaseError(QStringLiteral("Comando SQL vazio"));
    QSqlQuery &q = execute(m_principal, m_positional.text);
    m_rowsAffected = q.numRowsAffected();
    m_size = expectRows ? qMax(0, q.size()) : 0;
}

namespace {

// Bytes to send: an empty or null value gains nothing from the protocol
// parameters, so it keeps the driver's prepared statement.
bool temValorBinario(const TParams &params)
{
    for (int i = 0; i < params.Count(); ++i) {
        const QVariant value = params[i].BindValue();
        if (value.metaType().id() == QMetaType::QByteArray && !value.toByteArray().isEmpty())
            return true;
    }
    return false;
}

} // namespace

void TQuery::ExecSQL()
{
    Close();
    if (temValorBinario(Params)) {
        // A file or PDF goes as protocol parameters: the driver would write
        // it into the statement as escaped text, twice its size. Run again,
        // the statement is prepared once under a name of its own.
        if (SQL.Count() == 0)
            throw EDatabaseError(QStringLiteral("Comando SQL vazio"));
        TDatabase &db = Database();
        if (!db.Connected())
            throw EDatabaseError(QStringLiteral("Banco de dados '%1' não está conectado").arg(DatabaseName));
        registerOn(db);
        QVariantList values;
        values.reserve(Params.Count());
        for (int i = 0; i < Params.Count(); ++i)
            values << Params[i].BindValue();
        ++m_execs;
        ++s_executed;
        if (s_observer)
            s_observer(DatabaseName, m_positional.text);
        if (!m_binario)
            m_binario = std::make_unique<TComandoBinario>();
        bool preparou = false;
        m_rowsAffected = m_binario->Exec(db, m_positional.text, values, &preparou);
        if (preparou) {
            ++m_prepares;
            ++s_prepared;
        }
        m_size = 0;
        return;
    }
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
        TField &field = AddField(f.name(), FieldTypeOf(f.metaType()), f.length() > 0 ? f.length() : 0);
        // The driver gives a numeric column's precision as its length and
        // its scale as its precision; a double or an unconstrained numeric
        // has no scale (-1).
        if (IsFloatType(field.DataType()) && f.precision() >= 0 && f.length() > 0) {
            field.Precision = f.length();
            field.Scale = f.precision();
        }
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

void TQuery::forgetRead() const
{
    m_fetched = 0;
    m_fromServer = 0;
    m_run = 0;
    m_unread = 0;
    m_keys.clear();
    m_total.reset();
    m_complete = true;
}

void TQuery::InternalOpen()
{
    m_rows.clear();
    forgetRead();
    if (m_window <= 0) {
        run(true);
        defineFields(*m_principal.query);
        return;
    }
    if (SQL.Count() == 0)
        throw EDatabaseError(QStringLiteral("Comando SQL vazio"));
    m_complete = false;
    ClearFields();
    fetchWindow(m_window);
}

void TQuery::InternalClose()
{
    if (m_principal.query)
        m_principal.query->finish();
    for (Statement *s : {&m_janela, &m_contagem, &m_posicao, &m_chaves, &m_porChaves, &m_emParte}) {
        if (s->query)
            s->query->finish();
    }
    m_pendentes.clear();
    m_size = 0;
    forgetRead();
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
        if (!m_pendentes.isEmpty())
            appendFetched(std::exchange(m_pendentes, {}));
        readAllUnread();
    } else {
        TDataSet::FetchRemaining();
    }
}

void TQuery::PlaceRemaining() const
{
    if (m_window <= 0)
        return;
    if (!m_pendentes.isEmpty())
        appendFetched(std::exchange(m_pendentes, {}));
    if (m_complete)
        return;
    // Rows that other sessions insert after the count show at the next
    // re-read, as rows inserted ahead of unread places do.
    const int total = serverCount();
    if (total > m_fromServer) {
        appendUnread(m_fromServer, total - m_fromServer);
        m_unread += total - m_fromServer;
        m_fromServer = total;
    }
    m_run = 0;
    m_complete = true;
}

QSqlQuery &TQuery::windowAt(qlonglong offset, qlonglong limit) const
{
    const QString text = m_ordered + QStringLiteral("\n limit $%1 offset $%2").arg(Params.Count() + 1).arg(Params.Count() + 2);
    const QVariant limitValue = limit < 0 ? QVariant(QMetaType(QMetaType::LongLong)) : QVariant(limit);
    return execute(m_janela, text, {limitValue, QVariant(offset)});
}

bool TQuery::noteKey(const QVector<QVariant> &values) const
{
    return m_keyColumn < 0 || noteKeyValue(values.value(m_keyColumn));
}

bool TQuery::noteKeyValue(const QVariant &value) const
{
    // A null key tells no row from another: such rows are never dropped.
    if (value.isNull())
        return true;
    const QString key = value.toString();
    if (m_keys.contains(key))
        return false;
    m_keys.insert(key);
    return true;
}

void TQuery::fill(TRecord &record, QVector<QVariant> values) const
{
    if (values.isEmpty()) {
        values.resize(FieldCount());
        for (int i = 0; i < FieldCount(); ++i)
            values[i] = QVariant(MetaTypeOf(m_fields[size_t(i)]->DataType()));
    }
    ReadInFull(record, std::move(values));
    --m_unread;
}

void TQuery::ReadWhole(int row) const
{
    if (row >= 0 && row < m_rows.size() && m_rows[row].inPart())
        readAround(row);
}

// The rest of the result in one statement that names only the columns
// asked for: the server leaves the others, and the functions behind them,
// out of it. The places not read yet take their part, later rows come in
// part after them (a key read before is dropped, as in a window), and a
// place whose row the source lost holds nulls. Rows read in part hold one
// set of columns: asked for another while some are held, the rest is read
// whole instead.
void TQuery::FetchRemainingOf(const QVector<int> &asked) const
{
    if (m_window <= 0 || m_keyColumn < 0) {
        FetchRemaining();
        return;
    }
    if (!m_pendentes.isEmpty())
        appendFetched(std::exchange(m_pendentes, {}));
    QVector<int> columns = asked;
    if (!columns.contains(m_keyColumn))
        columns.append(m_keyColumn);
    std::sort(columns.begin(), columns.end());
    QVector<int> places;
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].unread() && !m_rows[i].inPart())
            places.append(i);
    }
    if (places.isEmpty() && m_complete)
        return;
    if (!HeldColumns().isEmpty() && HeldColumns() != columns) {
        readAllUnread();
        return;
    }
    SetHeldColumns(columns);
    const int keySlot = HeldSlot(m_keyColumn);
    const qlonglong from = places.isEmpty() ? m_fromServer : m_rows[places.first()].sourceRow;
    const qlonglong limit = m_complete ? m_fromServer - from : -1;
    QStringList names;
    for (int column : std::as_const(columns))
        names << columnOf(column);
    const int position = Params.Count() + 1;
    const QString text = QStringLiteral("select %1 from (\n%2\n limit $%3 offset $%4\n) as %5")
                             .arg(names.join(QStringLiteral(", ")), m_ordered, QString::number(position),
                                  QString::number(position + 1), aliased());
    QSqlQuery &q = execute(m_emParte, text,
                           {limit < 0 ? QVariant(QMetaType(QMetaType::LongLong)) : QVariant(limit), QVariant(from)});
    auto nulls = [&] {
        QVector<QVariant> held(columns.size());
        for (int slot = 0; slot < columns.size(); ++slot)
            held[slot] = QVariant(MetaTypeOf(m_fields[size_t(columns[slot])]->DataType()));
        return held;
    };
    QVector<QVector<QVariant>> rest;
    QVector<int> restRows;
    qlonglong sourceRow = from;
    int next = 0;
    for (; q.next(); ++sourceRow) {
        QVector<QVariant> held(columns.size());
        for (int slot = 0; slot < columns.size(); ++slot) {
            QVariant v = q.value(slot);
            if (v.metaType().id() == QMetaType::ULongLong)
                v = v.isNull() ? QVariant(QMetaType(QMetaType::LongLong)) : QVariant(qlonglong(v.toULongLong()));
            held[slot] = std::move(v);
        }
        if (sourceRow >= m_fromServer) {
            if (noteKeyValue(held.value(keySlot))) {
                rest.append(std::move(held));
                restRows.append(int(sourceRow));
            }
            continue;
        }
        while (next < places.size() && m_rows[places[next]].sourceRow < sourceRow)
            m_rows[places[next++]].values = nulls();
        if (next < places.size() && m_rows[places[next]].sourceRow == sourceRow) {
            noteKeyValue(held.value(keySlot));
            m_rows[places[next++]].values = std::move(held);
        }
    }
    q.finish();
    while (next < places.size())
        m_rows[places[next++]].values = nulls();
    if (!m_complete) {
        m_fromServer = int(qMax<qlonglong>(m_fromServer, sourceRow));
        m_complete = true;
        m_unread += int(rest.size());
        appendInPart(restRows, std::move(rest));
    }
}

// A window goes on from the rows read so far and reads at least as many
// again, so a walk to the end costs a number of statements that grows with
// the logarithm of the rows, and the OFFSET the server skips stays linear.
void TQuery::fetchWindow(int count, bool far) const
{
    const qlonglong limit = count < 0 ? -1 : qMax<qlonglong>(qMax(count, m_window), m_run);
    const QVector<QVector<QVariant>> read = rowsAt(m_fromServer, limit, far);
    QVector<QVector<QVariant>> rows;
    for (const QVector<QVariant> &values : read) {
        if (!values.isEmpty() && noteKey(values))
            rows.append(values);
    }
    m_fromServer += int(read.size());
    m_run += int(read.size());
    if (limit < 0 || read.size() < limit)
        m_complete = true;
    if (m_active)
        appendFetched(std::move(rows));
    else
        m_pendentes = std::move(rows);
}

QVector<QVector<QVariant>> TQuery::rowsAt(qlonglong offset, qlonglong limit, bool far) const
{
    if (far && limit > 0 && m_keyColumn >= 0)
        return rowsByKeys(offset, limit);
    QSqlQuery &q = windowAt(offset, limit);
    if (m_fields.empty()) {
        const_cast<TQuery *>(this)->defineFields(q);
        m_keyColumn = -1;
        if (!m_keyField.isEmpty()) {
            if (const TField *key = FindField(m_keyField))
                m_keyColumn = key->Index();
        }

    }
    QVector<QVector<QVariant>> rows;
    while (q.next())
        rows.append(readRow(q));
    q.finish();
    return rows;
}

// Far down the result, a plain OFFSET would have the server work out every
// column of every row it skips. The keys of the window come first instead
// (the server leaves the other columns out of that statement), with their
// type's catalog name (which, unlike the SQL name, keeps no length: "bpchar",
// not "character"), and then the rows of those keys, each at its key's
// place; a place whose row is gone meanwhile stays empty. A window with a
// null key is read by OFFSET after all, since no key finds that row.
QVector<QVector<QVariant>> TQuery::rowsByKeys(qlonglong offset, qlonglong limit) const
{
    const QString key = columnOf(m_keyColumn);
    const int next = Params.Count() + 1;
    // One substitution for every marker: the statement's own text may hold
    // a percent sign and a digit.
    const QString keysText =
        QStringLiteral("select chaves.n, chaves.nao_nulas, chaves.lista,"
                       " (select quote_ident(s.nspname) || '.' || quote_ident(t.typname)"
                       "    from pg_type t join pg_namespace s on s.oid = t.typnamespace where t.oid = chaves.tipo)"
                       " from (select count(*) as n, count(janela.chave) as nao_nulas,"
                       "              array_agg(janela.chave order by janela.ordem)::text as lista,"
                       "              (array_agg(pg_typeof(janela.chave)::oid))[1] as tipo"
                       "         from (select %1 as chave, row_number() over () as ordem from (\n%2\n) as %5"
                       "               limit $%3 offset $%4) as janela) as chaves")
            .arg(key, m_ordered, QString::number(next), QString::number(next + 1), aliased());
    QSqlQuery &keys = execute(m_chaves, keysText, {QVariant(limit), QVariant(offset)});
    int count = 0;
    int notNull = 0;
    QString list;
    QString type;
    if (keys.next()) {
        count = keys.value(0).toInt();
        notNull = keys.value(1).toInt();
        list = keys.value(2).toString();
        type = keys.value(3).toString();
    }
    keys.finish();
    if (notNull < count)
        return rowsAt(offset, limit, false);
    QVector<QVector<QVariant>> rows(count);
    if (count == 0)
        return rows;
    // The place comes after the statement's columns.
    const QString rowsText = QStringLiteral("select lista.*, array_position($%3::%4[], %2) from (\n%1\n) as %5"
                                            " where %2 = any($%3::%4[])")
                                 .arg(m_positional.text, key, QString::number(next), type, aliased());
    QSqlQuery &q = execute(m_porChaves, rowsText, {QVariant(list)});
    const int placeColumn = FieldCount();
    while (q.next()) {
        const int place = q.value(placeColumn).toInt() - 1;
        if (place >= 0 && place < count)
            rows[place] = readRow(q);
    }
    q.finish();
    return rows;
}

// A located row near the last window is read on from it; a far one gets a
// window of its own, and the rows between keep their places unread.
void TQuery::reach(int sourceRow) const
{
    // Half a window past the row too, so that the rows below it show and a
    // row near the end leaves nothing unknown after it.
    const int gap = sourceRow - m_fromServer;
    if (gap < 2 * m_window) {
        fetchWindow(gap + 1 + m_window / 2);
        return;
    }
    const int start = sourceRow - m_window / 2;
    appendUnread(m_fromServer, start - m_fromServer);
    m_unread += start - m_fromServer;
    m_fromServer = start;
    m_run = 0;
    fetchWindow(m_window, true);
}

void TQuery::readAround(int row) const
{
    auto joined = [this](int before, int after) {
        return m_rows[before].unread() && m_rows[after].unread()
               && m_rows[after].sourceRow == m_rows[before].sourceRow + 1;
    };
    const int last = int(m_rows.size()) - 1;
    int first = row;
    int end = row;
    while (first > 0 && row - first < m_window / 2 && joined(first - 1, first))
        --first;
    while (end < last && end - first + 1 < m_window && joined(end, end + 1))
        ++end;
    while (first > 0 && end - first + 1 < m_window && joined(first - 1, first))
        --first;
    const QVector<QVector<QVariant>> read = rowsAt(m_rows[first].sourceRow, end - first + 1, true);
    for (int i = first; i <= end; ++i) {
        QVector<QVariant> values = read.value(i - first);
        if (!values.isEmpty())
            noteKey(values);
        fill(m_rows[i], std::move(values));
    }
}

void TQuery::readAllUnread() const
{
    if (m_unread == 0) {
        if (!m_complete)
            fetchWindow(-1);
        return;
    }
    QVector<int> unread;
    unread.reserve(m_unread);
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].unread())
            unread.append(i);
    }
    const qlonglong from = m_rows[unread.first()].sourceRow;
    QSqlQuery &q = windowAt(from, m_complete ? m_fromServer - from : -1);
    QVector<QVector<QVariant>> rest;
    qlonglong sourceRow = from;
    int next = 0;
    for (; q.next(); ++sourceRow) {
        QVector<QVariant> values = readRow(q);
        if (sourceRow >= m_fromServer) {
            if (noteKey(values))
                rest.append(std::move(values));
            continue;
        }
        while (next < unread.size() && m_rows[unread[next]].sourceRow < sourceRow)
            fill(m_rows[unread[next++]], {});
        if (next < unread.size() && m_rows[unread[next]].sourceRow == sourceRow) {
            noteKey(values);
            fill(m_rows[unread[next++]], std::move(values));
        }
    }
    q.finish();
    while (next < unread.size())
        fill(m_rows[unread[next++]], {});
    if (!m_complete) {
        m_fromServer = int(qMax<qlonglong>(m_fromServer, sourceRow));
        m_complete = true;
        appendFetched(std::move(rest));
    }
}

// A stored insert's key is known now, so a window that meets the row on
// the server drops it; while places are unread, the server tells where the
// row went, and the later places move one down. A stored delete moves every
// later row of the result one place up: the unread places after it and the
// next window follow.
void TQuery::SourceChanged(TUpdateKind kind, const TRecord &record)
{
    if (m_window <= 0)
        return;
    if (kind == TUpdateKind::ukInsert) {
        noteKey(record.values);
        if (m_unread == 0 || m_keyColumn < 0 || record.values.value(m_keyColumn).isNull())
            return;
        const int sourceRow = positionOf(m_keyColumn, record.values.value(m_keyColumn));
        if (sourceRow < 0)
            return;
        for (TRecord &row : m_rows) {
            if (row.unread() && row.sourceRow >= sourceRow)
                ++row.sourceRow;
        }
        if (sourceRow < m_fromServer) {
            ++m_fromServer;
            if (m_total)
                ++*m_total;
        }
        return;
    }
    if (kind != TUpdateKind::ukDelete || record.origin < 0)
        return;
    for (TRecord &row : m_rows) {
        if (row.unread() && row.origin > record.origin)
            --row.sourceRow;
    }
    --m_fromServer;
    if (m_total)
        --*m_total;
}

int TQuery::positionOf(int column, const QVariant &value) const
{
    const QString text = QStringLiteral("select posicao from (select row_number() over () as posicao, %1 as valor"
                                        " from (\n%2\n) as %4) as numeradas where valor = $%3 limit 1")
                             .arg(columnOf(column), m_ordered, QString::number(Params.Count() + 1), aliased());
    QSqlQuery &q = execute(m_posicao, text, {value});
    const int sourceRow = q.next() ? q.value(0).toInt() - 1 : -1;
    q.finish();
    return sourceRow;
}

int TQuery::unreadRowAt(int sourceRow) const
{
    for (int row = 0; row < m_rows.size(); ++row) {
        if (m_rows[row].sourceRow == sourceRow)
            return row;
    }
    return -1;
}

// The statement's columns renamed by position where a statement wraps it,
// so that a name standing twice among them still names one column.
QString TQuery::aliased() const
{
    QStringList names;
    for (int i = 0; i < FieldCount(); ++i)
        names << QStringLiteral("c%1").arg(i + 1);
    return QStringLiteral("lista(") + names.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString TQuery::columnOf(int column) const
{
    return QStringLiteral("lista.c%1").arg(column + 1);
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
        if (!m_pendentes.isEmpty())
            appendFetched(std::exchange(m_pendentes, {}));
        while (index >= m_rows.size() && !m_complete)
            fetchWindow(index + 1 - int(m_rows.size()));
        if (index >= m_rows.size())
            return false;
        // A row read in part is here for a move; its other columns come when used.
        if (m_rows[index].unread() && !m_rows[index].inPart())
            readAround(index);
        return true;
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
            if (ValueHeld(row, column) && SameValue(rowValue(row, column), value))
                return row;
        }
        return -1;
    };
    const int lidas = int(m_rows.size());
    const int known = procura(0);  // the rows read so far cost no statement
    if (column < 0 || column >= int(m_fields.size()))
        return known;
    // A key is found once; another value may also stand in an unread place
    // before the row found.
    if (known >= 0 && (m_unread == 0 || column == m_keyColumn))
        return known;
    if (known < 0 && m_complete && m_unread == 0)
        return -1;
    // The server tells where the row is; one window then reads around it.
    const int sourceRow = positionOf(column, value);
    if (sourceRow < 0)
        return known;
    if (sourceRow < m_fromServer) {
        const int row = unreadRowAt(sourceRow);
        if (row < 0 || (known >= 0 && row > known))
            return known;
        readAround(row);
        return SameValue(m_rows[row].values.value(column), value) ? row : known;
    }
    if (known >= 0 || m_complete)
        return known;
    reach(sourceRow);
    return procura(lidas);
}
