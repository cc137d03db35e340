/*
 * Implements a table-like data set: rows in m_rows, a cursor in m_current, and a separate buffer
 * for the row being edited. Open fills the set and moves to the first row; moving the cursor posts
 * an open edit first. Post writes the buffer to the row and either sends it through UpdateObject
 * at once or, with CachedUpdates, marks it for ApplyUpdates, after which CommitUpdates or
 * CancelUpdates settles the marks. Rows may be held unread or with some columns only and are
 * completed when another column is asked for. Observers hear of each change, and TMemDataSet
 * builds its fields from definitions kept in memory.
 */
#include "platform/core/TDataSet.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TUpdateSQL.h"

#include <QRegularExpression>
#include <algorithm>

TDataSet::~TDataSet()
{
    // Iterates over a copy, because an observer may remove itself from m_observers while it is
    // being told.
    const auto observers = m_observers;
    for (TDataObserver *observer : observers)
        observer->DataSetDestroyed();
}

void TDataSet::AddObserver(TDataObserver *observer)
{
    // An observer added twice is kept once, so it gets each event once and a single removal is
    // enough.
    if (!m_observers.contains(observer))
        m_observers.append(observer);
}

void TDataSet::RemoveObserver(TDataObserver *observer)
{
    m_observers.removeAll(observer);
}

void TDataSet::notify(TDataEvent event, int first, int last) const
{
    // While controls are disabled only these four events are held back. Resets, insertions and
    // removals still go out, so an observer that mirrors the row list keeps matching indexes.
    if (m_controlsDisabled > 0) {
        switch (event) {
        case TDataEvent::Scrolled:
        case TDataEvent::RowChanged:
        case TDataEvent::FieldChanged:
        case TDataEvent::StateChanged:
            return;
        default:
            break;
        }
    }
    const auto observers = m_observers;
    for (TDataObserver *observer : observers) {
        // An earlier observer may have removed this one during the same event; the check keeps a
        // removed observer from being called through the copy.
        if (m_observers.contains(observer))
            observer->DataEvent(event, first, last);
    }
}

void TDataSet::EnableControls()
{
    // Calls nest: after two disables only the second enable gets past this line. A surplus call
    // does nothing, so the counter does not go below zero.
    if (m_controlsDisabled == 0 || --m_controlsDisabled > 0)
        return;
    // Makes up for the events held back meanwhile: state, all rows, then the cursor's position.
    notify(TDataEvent::StateChanged);
    if (!m_rows.isEmpty())
        notify(TDataEvent::RowChanged, 0, int(m_rows.size()) - 1);
    notify(TDataEvent::Scrolled, m_current, m_current);
}

void TDataSet::setState(TDataSetState state)
{
    if (m_state == state)
        return;
    m_state = state;
    notify(TDataEvent::StateChanged);
}

void TDataSet::requireActive() const
{
    if (!m_active)
        throw EDatabaseError(QStringLiteral("Operação não permitida em um dataset fechado"));
}

void TDataSet::requireEditing() const
{
    if (!Editing())
        throw EDatabaseError(QStringLiteral("Dataset não está em modo de edição ou inserção"));
}

void TDataSet::Open()
{
    if (m_active)
        return;
    if (BeforeOpen)
        BeforeOpen(*this);
    // Cleared before InternalOpen, so a column choice left from an earlier opening does not apply
    // to the new rows.
    SetHeldColumns({});
    notify(TDataEvent::BeginReset);
    try {
        InternalOpen();
    } catch (...) {
        // Closes the reset already announced, otherwise observers would stay inside it. m_active
        // is still false, so the set remains closed.
        notify(TDataEvent::EndReset);
        throw;
    }
    m_active = true;
    m_current = -1;
    m_nextOrigin = 0;
    m_deleted.clear();
    // Assigned directly and not through setState, so that StateChanged goes out after EndReset,
    // when the rows can be read.
    m_state = TDataSetState::dsBrowse;
    notify(TDataEvent::EndReset);
    notify(TDataEvent::StateChanged);
    // Runs before AfterOpen, so the handler finds the cursor on the first row, or at -1 when there
    // is none.
    First();
    if (AfterOpen)
        AfterOpen(*this);
}

void TDataSet::Close()
{
    if (!m_active)
        return;
    notify(TDataEvent::BeginReset);
    InternalClose();
    m_rows.clear();
    m_deleted.clear();
    // An edit in progress is dropped without being posted, and changes still cached go with the
    // rows.
    m_buffer.clear();
    m_bufferInPart = false;
    m_modifiedFields.clear();
    SetHeldColumns({});
    m_active = false;
    m_current = -1;
    m_eof = m_bof = true;
    m_state = TDataSetState::dsInactive;
    notify(TDataEvent::EndReset);
    notify(TDataEvent::StateChanged);
    if (AfterClose)
        AfterClose(*this);
}

bool TDataSet::FetchUpTo(int index) const
{
    // Tells whether the row exists; this version loads nothing and only checks the range.
    return index >= 0 && index < m_rows.size();
}

void TDataSet::appendFetched(QVector<QVector<QVariant>> rows) const
{
    if (rows.isEmpty())
        return;
    // The events carry the first and last index of the new rows: three rows added to ten announce
    // 10 to 12. An empty list returned above, since its range would run backwards.
    const int first = int(m_rows.size());
    notify(TDataEvent::BeginInsertRows, first, first + int(rows.size()) - 1);
    for (auto &values : rows) {
        TRecord record;
        record.values = std::move(values);
        // origin numbers the rows in the order they arrived; restoreDeleted uses it to find a
        // deleted row's old place.
        record.origin = m_nextOrigin++;
        m_rows.append(std::move(record));
    }
    notify(TDataEvent::EndInsertRows, first, int(m_rows.size()) - 1);
}

void TDataSet::appendUnread(int firstSourceRow, int count) const
{
    if (count <= 0)
        return;
    const int first = int(m_rows.size());
    notify(TDataEvent::BeginInsertRows, first, first + count - 1);
    m_rows.reserve(first + count);
    for (int i = 0; i < count; ++i) {
        // The row gets no values, only its place in the source, from which it can be read later.
        // With firstSourceRow 100 and count 3 the rows point to 100, 101 and 102.
        TRecord record;
        record.sourceRow = firstSourceRow + i;
        record.origin = m_nextOrigin++;
        m_rows.append(std::move(record));
    }
    notify(TDataEvent::EndInsertRows, first, int(m_rows.size()) - 1);
}

void TDataSet::appendInPart(const QVector<int> &sourceRows, QVector<QVector<QVariant>> held) const
{
    if (held.isEmpty())
        return;
    const int first = int(m_rows.size());
    notify(TDataEvent::BeginInsertRows, first, first + int(held.size()) - 1);
    m_rows.reserve(first + held.size());
    for (int i = 0; i < held.size(); ++i) {
        TRecord record;
        // These values stand in slot order, one for each held column, and not in field order.
        // SetHeldColumns must therefore have set the matching columns.
        record.values = std::move(held[i]);
        record.sourceRow = sourceRows.value(i);
        record.origin = m_nextOrigin++;
        m_rows.append(std::move(record));
    }
    notify(TDataEvent::EndInsertRows, first, int(m_rows.size()) - 1);
}

void TDataSet::SetHeldColumns(const QVector<int> &columns) const
{
    m_heldColumns = columns;
    m_heldSlot.clear();
    if (columns.isEmpty())
        return;
    // Builds the reverse map from column to slot. With 7 fields and columns {2, 5} it becomes {-1,
    // -1, 0, -1, -1, 1, -1}. It is sized by FieldCount, so the fields must exist by now.
    m_heldSlot.fill(-1, FieldCount());
    for (int slot = 0; slot < columns.size(); ++slot) {
        if (columns[slot] >= 0 && columns[slot] < m_heldSlot.size())
            m_heldSlot[columns[slot]] = slot;
    }
}

void TDataSet::ReadInFull(TRecord &record, QVector<QVariant> whole) const
{
    // The row's own held values win over the freshly read ones, since they may carry posted
    // changes. Say column 2 is held, changed from "a" to "b", and the source gives {x, y, z}:
    // original becomes {x, y, a} and values {x, y, b}.
    if (record.inPart()) {
        if (record.status == TUpdateStatus::usModified) {
            // The original has to be widened along with the values, because both are indexed by
            // column once the row is whole.
            QVector<QVariant> original = whole;
            for (int slot = 0; slot < m_heldColumns.size(); ++slot)
                original[m_heldColumns[slot]] = record.original.value(slot);
            record.original = std::move(original);
        }
        for (int slot = 0; slot < m_heldColumns.size(); ++slot)
            whole[m_heldColumns[slot]] = record.values.value(slot);
    }
    record.values = std::move(whole);
    // Drops the link to the source, which marks the row as read.
    record.sourceRow = -1;
}

void TDataSet::FetchAllOf(const QStringList &fieldNames) const
{
    if (!m_active)
        return;
    FetchUpTo(0);  // the first rows tell the fields
    QVector<int> columns;
    for (const QString &name : fieldNames) {
        // Unknown names are ignored and a repeated one counts once.
        if (const TField *field = FindField(name); field && !columns.contains(field->Index()))
            columns.append(field->Index());
    }
    std::sort(columns.begin(), columns.end());
    FetchRemainingOf(columns);
}

bool TDataSet::ValueHeld(int row, int column) const
{
    if (row < 0 || row >= m_rows.size())
        return false;
    const TRecord &record = m_rows[row];
    // A row read in part answers only for columns that have a slot; an unread row without values
    // answers for none.
    return !record.unread() || (record.inPart() && HeldSlot(column) >= 0);
}

QVariant TDataSet::rowValue(int row, int column) const
{
    // A held column is answered from its slot without a read; another one makes the row be read
    // whole. If it is still in part afterwards, the answer is a null value. The row index is not
    // checked here, so callers go through FetchUpTo first.
    if (m_rows[row].inPart()) {
        const int slot = HeldSlot(column);
        if (slot >= 0)
            return m_rows[row].values.value(slot);
        ReadWhole(row);
        if (m_rows[row].inPart())
            return {};
    }
    return m_rows[row].values.value(column);
}

QVariant TDataSet::bufferValue(int column) const
{
    // The missing columns are fetched only when one of them is asked for, so an edit that touches
    // held columns alone costs no read.
    if (m_bufferInPart && HeldSlot(column) < 0)
        completeBuffer();
    return m_buffer.value(column);
}

void TDataSet::completeBuffer() const
{
    if (!m_bufferInPart)
        return;
    if (m_rows[m_current].inPart())
        ReadWhole(m_current);
    const TRecord &record = m_rows[m_current];
    // The read did not complete the row; the buffer stays marked as partial, so a later access
    // tries again.
    if (record.inPart())
        return;
    for (int column = 0; column < m_buffer.size(); ++column) {
        // Only columns without a slot are filled in, which keeps whatever the user has already
        // typed into the held ones.
        if (HeldSlot(column) < 0)
            m_buffer[column] = record.values.value(column);
    }
    m_bufferInPart = false;
}

bool TDataSet::IsEmpty() const
{
    // With a filter on, a set whose rows are all rejected counts as empty.
    if (m_active && m_filtered)
        return acceptedFrom(0) < 0;
    return !m_active || !FetchUpTo(0);
}

int TDataSet::RecordCount() const
{
    if (!m_active)
        return 0;
    if (!m_filtered)
        return KnownRowCount();
    // A filtered count needs each row tested, so all of them are loaded first. Without a filter
    // KnownRowCount answers.
    FetchRemaining();
    int count = 0;
    for (int row = 0; row < m_rows.size(); ++row)
        count += RowAccepted(row) ? 1 : 0;
    return count;
}

namespace {

const QStringList &operadoresFiltro()
{
    // Two-character operators first, so "<=" is not read as "<".
    static const QStringList operadores = {QStringLiteral("<>"), QStringLiteral("<="), QStringLiteral(">="),
                                           QStringLiteral("="), QStringLiteral("<"), QStringLiteral(">")};
    return operadores;
}

// -1, 0 or 1 as a compares with b: numbers by value, other values as text.
int compararFiltro(const QVariant &a, const QVariant &b)
{
    bool okA = false, okB = false;
    const double x = a.toDouble(&okA);
    const double y = b.toDouble(&okB);
    // The filter's value decides the kind of comparison. Against the number 10 a row's 9 is
    // smaller; against the quoted '10' it is compared as text, where "9" comes after "10".
    if (okA && okB && b.metaType().id() == QMetaType::Double)
        return x < y ? -1 : (x > y ? 1 : 0);
    const int c = QString::compare(a.toString(), b.toString());
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

} // namespace

void TDataSet::SetFilter(const QString &expression)
{
    // Parsed into a local value and stored only at the end, so an invalid expression raises and
    // leaves the old filter in force. An empty expression gives a filter without a field, which
    // accepts all rows.
    Filtro filtro;
    filtro.text = expression;
    const QString texto = expression.trimmed();
    if (!texto.isEmpty()) {
        qsizetype at = -1;
        for (const QString &op : operadoresFiltro()) {
            at = texto.indexOf(op);
            // A position of 0 is refused because no field name would stand before the operator.
            // "Valor>=10" matches ">=" at 5, giving field "Valor" and value 10.
            if (at > 0) {
                filtro.op = op;
                break;
            }
        }
        if (filtro.op.isEmpty())
            throw EDatabaseError(QStringLiteral("Filtro inválido: %1").arg(expression));
        filtro.field = texto.left(at).trimmed();
        const QString valor = texto.mid(at + filtro.op.size()).trimmed();
        bool numero = false;
        const double n = valor.toDouble(&numero);
        static const QRegularExpression nome(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
        if (!nome.match(filtro.field).hasMatch())
            throw EDatabaseError(QStringLiteral("Filtro inválido: %1").arg(expression));
        // A bare number is stored as a double. Other values need single quotes, with a doubled
        // quote inside standing for one: 'd''água' gives d'água.
        if (numero)
            filtro.value = n;
        else if (valor.size() >= 2 && valor.startsWith(QLatin1Char('\'')) && valor.endsWith(QLatin1Char('\'')))
            filtro.value = valor.mid(1, valor.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
        else
            throw EDatabaseError(QStringLiteral("Filtro inválido: %1").arg(expression));
    }
    m_filter = filtro;
    if (m_filtered)
        filterChanged();
}

void TDataSet::SetFiltered(bool filtered)
{
    if (m_filtered == filtered)
        return;
    m_filtered = filtered;
    filterChanged();
}

void TDataSet::filterChanged()
{
    if (!m_active)
        return;
    // Observers are told first; First then posts an open edit and moves to the first row the new
    // filter accepts.
    notify(TDataEvent::FilterChanged);
    First();
}

bool TDataSet::RowAccepted(int row) const
{
    if (!m_filtered || m_filter.field.isEmpty())
        return true;
    if (!FetchUpTo(row))
        return false;
    const TField *field = FindField(m_filter.field);
    if (!field)
        throw Exception(QStringLiteral("Field '%1' not found").arg(m_filter.field));
    const QVariant valor = rowValue(row, field->Index());
    // A null value fails each operator, "<>" included.
    if (valor.isNull())
        return false;
    const int c = compararFiltro(valor, m_filter.value);
    const QString &op = m_filter.op;
    if (op == QLatin1String("="))
        return c == 0;
    if (op == QLatin1String("<>"))
        return c != 0;
    if (op == QLatin1String("<"))
        return c < 0;
    if (op == QLatin1String("<="))
        return c <= 0;
    if (op == QLatin1String(">"))
        return c > 0;
    // SetFilter stores one of six operators, so ">=" is the one left here.
    return c >= 0;
}

int TDataSet::acceptedFrom(int row) const
{
    // A start below zero means the first row. The walk goes on until FetchUpTo finds no further
    // row, so with a selective filter it can reach the end of the set.
    for (int r = qMax(row, 0); FetchUpTo(r); ++r) {
        if (RowAccepted(r))
            return r;
    }
    return -1;
}

int TDataSet::acceptedBackFrom(int row) const
{
    for (int r = qMin(row, int(m_rows.size()) - 1); r >= 0; --r) {
        if (RowAccepted(r))
            return r;
    }
    return -1;
}

void TDataSet::doScroll()
{
    // Observers hear of the move before the AfterScroll handler runs.
    notify(TDataEvent::Scrolled, m_current, m_current);
    if (AfterScroll)
        AfterScroll(*this);
}

void TDataSet::First()
{
    // Posting comes first, because Post writes to the row under m_current and the cursor is about
    // to leave it.
    CheckBrowseMode();
    m_bof = true;
    const int first = m_filtered ? acceptedFrom(0) : (FetchUpTo(0) ? 0 : -1);
    m_current = first;
    // On an empty or fully filtered set both m_bof and m_eof are true and the cursor is -1.
    m_eof = first < 0;
    doScroll();
}

void TDataSet::Next()
{
    CheckBrowseMode();
    // Past the last row only m_eof changes: the cursor stays where it is and no scroll is
    // announced. A loop that runs until end of file thus stops with the last row still current.
    const int next = m_current < 0 ? -1 : (m_filtered ? acceptedFrom(m_current + 1) : (FetchUpTo(m_current + 1) ? m_current + 1 : -1));
    if (next >= 0) {
        m_current = next;
        m_bof = false;
        doScroll();
    } else {
        m_eof = true;
    }
}

void TDataSet::Prior()
{
    CheckBrowseMode();
    // The mirror of Next: at the first accepted row only m_bof changes.
    const int prior = m_current <= 0 ? -1 : (m_filtered ? acceptedBackFrom(m_current - 1) : (FetchUpTo(m_current - 1) ? m_current - 1 : -1));
    if (prior >= 0) {
        m_current = prior;
        m_eof = false;
        doScroll();
    } else {
        m_bof = true;
    }
}

void TDataSet::Last()
{
    CheckBrowseMode();
    // The last row is known only when all are loaded.
    FetchRemaining();
    const int last = m_filtered ? acceptedBackFrom(int(m_rows.size()) - 1) : int(m_rows.size()) - 1;
    // When the filter accepts no row, the cursor keeps its place, though m_eof is set and the
    // scroll is still announced.
    if (last >= 0) {
        m_current = last;
        m_bof = false;
    }
    m_eof = true;
    doScroll();
}

// Numbers compare by value whatever kind the driver gave them (bigint,
// numeric as double, text typed by a caller); other values as text.
bool TDataSet::SameValue(const QVariant &a, const QVariant &b)
{
    // Null equals only null, not zero or an empty text.
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    auto numeric = [](const QVariant &v) {
        switch (v.metaType().id()) {
        case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
        case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
            return true;
        default:
            return false;
        }
    };
    // One numeric side is enough: the number 10 equals the text "10.0". Two texts "10" and "10.0"
    // differ, and so does a number beside text that does not parse.
    if (numeric(a) || numeric(b)) {
        bool okA = false, okB = false;
        const double x = a.toDouble(&okA);
        const double y = b.toDouble(&okB);
        if (okA && okB)
            return x == y;
    }
    return a.toString() == b.toString();
}

int TDataSet::FindRow(int column, const QVariant &value) const
{
    // Returns the first match in row order, ignoring the filter. It reads the stored rows, so an
    // edit not yet posted is not seen.
    for (int row = 0; FetchUpTo(row); ++row) {
        if (SameValue(rowValue(row, column), value))
            return row;
    }
    return -1;
}

bool TDataSet::Locate(const QString &fieldName, const QVariant &value)
{
    requireActive();
    const int column = FieldByName(fieldName).Index();
    // Posting before the search lets it find the value just typed.
    CheckBrowseMode();
    int row = FindRow(column, value);
    // A filtered set finds only among the rows it lets through.
    while (m_filtered && row >= 0 && !RowAccepted(row)) {
        // The match was rejected by the filter, so the search goes on from the row after it; row
        // stays -1 when nothing more matches, which ends the outer loop.
        int r = row + 1;
        for (row = -1; FetchUpTo(r); ++r) {
            if (SameValue(rowValue(r, column), value)) {
                row = r;
                break;
            }
        }
    }
    if (row < 0)
        return false;
    SetRecNo(row);
    return true;
}

void TDataSet::SetRecNo(int index)
{
    // Choosing the row that is already current does nothing, so an edit in progress there goes on
    // unposted.
    if (index == m_current && m_current >= 0)
        return;
    CheckBrowseMode();
    // An index out of range leaves the cursor in place, but an open edit has already been posted
    // by then.
    if (FetchUpTo(index)) {
        m_current = index;
        m_eof = m_bof = false;
        doScroll();
    }
}

void TDataSet::CheckBrowseMode()
{
    if (Editing())
        Post();
}

void TDataSet::UpdateRecord()
{
    // Gives observers the chance to put input still pending in their controls into the buffer;
    // Post calls this before anything else.
    if (Editing())
        notify(TDataEvent::UpdateRecord);
}

void TDataSet::Edit()
{
    requireActive();
    if (Editing())
        return;
    // An empty set has no row to edit, so a new one is started instead. In that case the insert
    // handlers run and AfterEdit does not.
    if (IsEmpty()) {
        Append();
        return;
    }
    FetchUpTo(m_current);
    const TRecord &record = m_rows[m_current];
    if (record.inPart()) {
        // The columns it does not hold come when one is first used.
        m_buffer = QVector<QVariant>(FieldCount());
        // Spreads the slot values over their columns: with held columns {2, 5}, slot 0 goes to
        // buffer place 2 and slot 1 to place 5.
        for (int slot = 0; slot < m_heldColumns.size(); ++slot)
            m_buffer[m_heldColumns[slot]] = record.values.value(slot);
        m_bufferInPart = true;
    } else {
        // The edit works on a copy, so the row keeps its old values until Post and Cancel only has
        // to drop the buffer.
        m_buffer = record.values;
        m_bufferInPart = false;
    }
    m_modifiedFields.clear();
    setState(TDataSetState::dsEdit);
    if (AfterEdit)
        AfterEdit(*this);
}

void TDataSet::beginNewRow(int position)
{
    // Remembered so that Cancel can bring the cursor back; it is -1 when no row was current.
    m_insertReturn = m_current;
    TRecord record;
    record.values = QVector<QVariant>(FieldCount());
    // Each field starts as a null of its own type, not as an untyped value.
    for (int i = 0; i < FieldCount(); ++i)
        record.values[i] = QVariant(MetaTypeOf(m_fields[size_t(i)]->DataType()));
    notify(TDataEvent::BeginInsertRows, position, position);
    // The new row enters the list before it is posted. Code that walks m_rows meets it during the
    // insert, and Cancel has to take it out again.
    m_rows.insert(position, record);
    notify(TDataEvent::EndInsertRows, position, position);
    m_current = position;
    m_eof = m_bof = false;
    m_buffer = record.values;
    m_bufferInPart = false;
    m_modifiedFields.clear();
    // The state is set before the handlers run, since SetFieldValue raises outside editing and
    // OnNewRecord may want to fill in defaults.
    setState(TDataSetState::dsInsert);
    doScroll();
    if (OnNewRecord)
        OnNewRecord(*this);
    if (AfterInsert)
        AfterInsert(*this);
}

void TDataSet::Insert()
{
    requireActive();
    CheckBrowseMode();
    // The new row goes before the current one, or to position 0 when there is none.
    beginNewRow(qMax(0, m_current));
}

void TDataSet::Append()
{
    requireActive();
    CheckBrowseMode();
    // Without the remaining rows loaded, the new one would land in the middle of the set.
    FetchRemaining();
    beginNewRow(int(m_rows.size()));
}

QVariant TDataSet::FieldValue(int column) const
{
    if (Editing())
        return bufferValue(column);
    return CurrentValue(column);
}

void TDataSet::SetFieldValue(int column, const QVariant &value)
{
    requireEditing();
    if (m_fields.at(size_t(column))->ReadOnly)
        throw EDatabaseError(QStringLiteral("Campo '%1' não pode ser modificado").arg(m_fields[size_t(column)]->FieldName()));
    // Completing the buffer first matters: a later completion fills columns without a slot from
    // the row and would overwrite the value typed here.
    if (m_bufferInPart && HeldSlot(column) < 0)
        completeBuffer();
    m_buffer[column] = value;
    m_modifiedFields.insert(column);
    notify(TDataEvent::FieldChanged, column, column);
    notify(TDataEvent::RowChanged, m_current, m_current);
}

QVariant TDataSet::OldFieldValue(int column) const
{
    if (m_current < 0 || !FetchUpTo(m_current))
        return {};
    if (m_rows[m_current].inPart() && HeldSlot(column) < 0)
        ReadWhole(m_current);
    const TRecord &record = m_rows[m_current];
    // A row that is new has no earlier value, so a null of the field's type is returned.
    if (record.status == TUpdateStatus::usInserted || (m_state == TDataSetState::dsInsert))
        return QVariant(MetaTypeOf(m_fields.at(size_t(column))->DataType()));
    // A row in part is indexed by slot and a whole one by column.
    return record.stored().value(record.inPart() ? HeldSlot(column) : column);
}

void TDataSet::markChanged(TRecord &record)
{
    // The number is given at the first change only, so a row edited again keeps its place in the
    // order ApplyUpdates follows.
    if (record.changeSeq == 0)
        record.changeSeq = ++m_changeSeq;
}

void TDataSet::Post()
{
    if (!Editing())
        return;
    // Comes before BeforePost, so the handler already sees the last input from the controls.
    UpdateRecord();
    if (BeforePost)
        BeforePost(*this);
    // A row read in part posts its held columns only, unless the row was
    // read whole meanwhile or an update object stores it now.
    if (m_bufferInPart && (!m_rows[m_current].inPart() || (!CachedUpdates && UpdateObject)))
        completeBuffer();
    if (m_bufferInPart) {
        // Shrinks the buffer back to slot order, as the row itself is stored that way. With held
        // columns {2, 5} it becomes the two values buffer[2] and buffer[5].
        QVector<QVariant> held(m_heldColumns.size());
        for (int slot = 0; slot < m_heldColumns.size(); ++slot)
            held[slot] = m_buffer.value(m_heldColumns[slot]);
        m_buffer = std::move(held);
        m_bufferInPart = false;
    }
    TRecord &record = m_rows[m_current];
    const bool inserting = m_state == TDataSetState::dsInsert;
    if (!CachedUpdates && UpdateObject) {
        // Works on a copy that carries both old and new values. If applyOne raises, the row, the
        // buffer and the editing state are unchanged, so the user can correct the entry and post
        // again.
        TRecord posted = record;
        posted.original = record.values;
        posted.values = m_buffer;
        posted.status = inserting ? TUpdateStatus::usInserted : TUpdateStatus::usModified;
        applyOne(inserting ? TUpdateKind::ukInsert : TUpdateKind::ukModify, posted);
        SourceChanged(inserting ? TUpdateKind::ukInsert : TUpdateKind::ukModify, posted);
        record.values = m_buffer;
    } else if (CachedUpdates) {
        // An inserted row stays inserted when edited again, and a modified one keeps its first
        // original. Only the change from unmodified saves the old values, which CancelUpdates puts
        // back.
        if (inserting) {
            record.status = TUpdateStatus::usInserted;
        } else if (record.status == TUpdateStatus::usUnmodified) {
            record.original = record.values;
            record.status = TUpdateStatus::usModified;
        }
        record.values = m_buffer;
        markChanged(record);
    } else {
        // Without cached updates or an update object the change lives only in this set's rows.
        record.values = m_buffer;
    }
    m_buffer.clear();
    m_modifiedFields.clear();
    setState(TDataSetState::dsBrowse);
    notify(TDataEvent::RowChanged, m_current, m_current);
    if (AfterPost)
        AfterPost(*this);
}

void TDataSet::removeRow(int row)
{
    notify(TDataEvent::BeginRemoveRows, row, row);
    m_rows.removeAt(row);
    notify(TDataEvent::EndRemoveRows, row, row);
}

void TDataSet::Cancel()
{
    if (!Editing())
        return;
    // Read before setState changes it, because the two kinds of cancel differ below.
    const bool inserting = m_state == TDataSetState::dsInsert;
    m_buffer.clear();
    m_bufferInPart = false;
    m_modifiedFields.clear();
    setState(TDataSetState::dsBrowse);
    if (inserting) {
        removeRow(m_current);
        // Goes back to the row that was current before the insert, limited to the rows there are.
        // If none was current but rows exist, the first is taken; an empty set ends at -1.
        m_current = qMin(m_insertReturn, int(m_rows.size()) - 1);
        if (m_current < 0 && !m_rows.isEmpty())
            m_current = 0;
        m_eof = m_bof = m_current < 0;
        doScroll();
    } else {
        notify(TDataEvent::RowChanged, m_current, m_current);
    }
    if (AfterCancel)
        AfterCancel(*this);
}

void TDataSet::Delete()
{
    requireActive();
    if (m_state == TDataSetState::dsInsert) {
        // The new row exists only here, so deleting it means giving up the insert; the delete
        // handlers do not run.
        Cancel();
        return;
    }
    // Drops an open edit, so the deletion works on the stored values and not on the buffer.
    Cancel();
    if (IsEmpty())
        throw EDatabaseError(QStringLiteral("Não é possível excluir: dataset vazio"));
    if (BeforeDelete)
        BeforeDelete(*this);
    FetchUpTo(m_current);
    // The whole row is needed both for the delete statement and for putting the row back in
    // CancelUpdates.
    if (m_rows[m_current].inPart())
        ReadWhole(m_current);
    TRecord record = m_rows[m_current];
    if (!CachedUpdates && UpdateObject) {
        applyOne(TUpdateKind::ukDelete, record);
        SourceChanged(TUpdateKind::ukDelete, record);
    } else if (CachedUpdates && record.status != TUpdateStatus::usInserted) {
        markChanged(record);
        // Puts the values from before the cached edits back, so the pending delete and a later
        // restore both work with the row as it was read.
        if (record.status == TUpdateStatus::usModified)
            record.values = record.original;
        record.status = TUpdateStatus::usDeleted;
        m_deleted.append(record);
    }
    removeRow(m_current);
    // The deleted row was the last one loaded; asking for the same index fetches the next row, if
    // there is one, to take its place.
    if (m_current >= m_rows.size())
        FetchUpTo(m_current);
    m_current = qMin(m_current, int(m_rows.size()) - 1);
    // Looks for an accepted row from here onwards first, and only then backwards; -1 remains when
    // the filter accepts none.
    if (m_filtered && m_current >= 0 && !RowAccepted(m_current)) {
        const int next = acceptedFrom(m_current);
        m_current = next >= 0 ? next : acceptedBackFrom(m_current);
    }
    m_eof = m_bof = m_current < 0;
    doScroll();
    if (AfterDelete)
        AfterDelete(*this);
}

bool TDataSet::UpdatesPending() const
{
    // With cached updates an open edit counts as pending even before anything has been typed.
    if (!m_deleted.isEmpty() || (Editing() && CachedUpdates))
        return true;
    return std::any_of(m_rows.cbegin(), m_rows.cend(),
                       [](const TRecord &r) { return r.status != TUpdateStatus::usUnmodified; });
}

bool TDataSet::PostedUpdatesPending() const
{
    if (!m_deleted.isEmpty())
        return true;
    for (int i = 0; i < m_rows.size(); ++i) {
        // The row of an insert not yet posted is in the list already.
        if (m_state == TDataSetState::dsInsert && i == m_current)
            continue;
        if (m_rows[i].status != TUpdateStatus::usUnmodified)
            return true;
    }
    return false;
}

TUpdateStatus TDataSet::UpdateStatus() const
{
    // Asked of the state and not of the row, since an unposted row is not marked as inserted yet.
    if (m_state == TDataSetState::dsInsert)
        return TUpdateStatus::usInserted;
    if (m_current < 0 || m_current >= m_rows.size())
        return TUpdateStatus::usUnmodified;
    return m_rows[m_current].status;
}

void TDataSet::applyOne(TUpdateKind kind, const TRecord &record)
{
    if (!UpdateObject)
        throw EDatabaseError(QStringLiteral("Dataset sem objeto de atualização"));
    UpdateObject->Apply(kind, *this, record, DatabaseAlias());
}

void TDataSet::ApplyUpdates()
{
    requireActive();
    CheckBrowseMode();
    // The statements name every column: a changed row read in part is read whole first.
    for (int row = 0; row < m_rows.size(); ++row) {
        if (m_rows[row].status != TUpdateStatus::usUnmodified && m_rows[row].inPart())
            ReadWhole(row);
    }
    // Holds pointers into m_rows and m_deleted, so neither list may change until the last
    // statement has run. That is why the rows are completed in a loop of their own beforehand.
    QVector<const TRecord *> pending;
    for (const TRecord &record : std::as_const(m_rows)) {
        if (record.status != TUpdateStatus::usUnmodified)
            pending.append(&record);
    }
    for (const TRecord &record : std::as_const(m_deleted))
        pending.append(&record);
    // Statements go out in the order the rows were first changed, whatever their position: a
    // delete made before an insert is sent before it.
    std::sort(pending.begin(), pending.end(),
              [](const TRecord *a, const TRecord *b) { return a->changeSeq < b->changeSeq; });
    for (const TRecord *record : std::as_const(pending)) {
        const TUpdateKind kind = record->status == TUpdateStatus::usDeleted ? TUpdateKind::ukDelete
                                 : record->status == TUpdateStatus::usInserted ? TUpdateKind::ukInsert
                                                                                : TUpdateKind::ukModify;
        // The marks are left alone here. If one statement raises, all changes remain pending until
        // CommitUpdates or CancelUpdates is called.
        applyOne(kind, *record);
    }
}

void TDataSet::CommitUpdates()
{
    // Deletes first: an insert's place is asked of the source as it stands now.
    for (const TRecord &record : std::as_const(m_deleted))
        SourceChanged(TUpdateKind::ukDelete, record);
    for (const TRecord &record : std::as_const(m_rows)) {
        if (record.status == TUpdateStatus::usInserted)
            SourceChanged(TUpdateKind::ukInsert, record);
    }
    // The present values become the new baseline, so a later CancelUpdates returns to this point.
    // To be called after ApplyUpdates, as no statement is sent from here and the marks are lost.
    for (TRecord &record : m_rows) {
        record.status = TUpdateStatus::usUnmodified;
        record.original.clear();
        record.changeSeq = 0;
    }
    m_deleted.clear();
}

void TDataSet::restoreDeleted()
{
    // Goes by ascending origin, placing each row before the first one with an origin not below its
    // own. Rows 0, 1, 4 with 3 and 2 deleted become 0, 1, 2, 4 and then 0, 1, 2, 3, 4.
    std::sort(m_deleted.begin(), m_deleted.end(),
              [](const TRecord &a, const TRecord &b) { return a.origin < b.origin; });
    for (TRecord record : std::as_const(m_deleted)) {
        record.status = TUpdateStatus::usUnmodified;
        record.changeSeq = 0;
        int position = 0;
        while (position < m_rows.size() && m_rows[position].origin < record.origin)
            ++position;
        // No row event is sent; CancelUpdates calls this inside its reset, which covers the
        // insertions.
        m_rows.insert(position, record);
    }
    m_deleted.clear();
}

void TDataSet::CancelUpdates()
{
    if (!m_active)
        return;
    // Drops an open edit before the rows are touched, including the row of an unposted insert;
    // otherwise the buffer would outlive the row it belongs to.
    Cancel();
    notify(TDataEvent::BeginReset);
    // Inserted rows go, modified ones get their original values back, and deleted ones are put in
    // again, in that order.
    m_rows.erase(std::remove_if(m_rows.begin(), m_rows.end(),
                                [](const TRecord &r) { return r.status == TUpdateStatus::usInserted; }),
                 m_rows.end());
    for (TRecord &record : m_rows) {
        if (record.status == TUpdateStatus::usModified)
            record.values = record.original;
        record.original.clear();
        record.status = TUpdateStatus::usUnmodified;
        record.changeSeq = 0;
    }
    restoreDeleted();
    notify(TDataEvent::EndReset);
    // Keeps the cursor within the rows left: position 7 with 5 rows becomes 4, and with none it
    // becomes -1.
    m_current = qMin(qMax(m_current, 0), int(m_rows.size()) - 1);
    m_eof = m_bof = m_current < 0;
    doScroll();
}

// Checks look fields up by name on every row, over lists of a hundred
// columns: a hash, not a walk.
TField *TDataSet::FindField(const QString &name) const
{
    // The name is case-folded just as AddField does for its key, so lookups ignore case. An
    // unknown name gives nullptr, where FieldByName raises.
    const auto it = m_fieldIndex.constFind(name.toCaseFolded());
    return it == m_fieldIndex.cend() ? nullptr : m_fields[size_t(*it)].get();
}

TField &TDataSet::FieldByName(const QString &name) const
{
    TField *field = FindField(name);
    if (!field)
        throw Exception(QStringLiteral("Field '%1' not found").arg(name));
    return *field;
}

QStringList TDataSet::FieldNames() const
{
    QStringList names;
    for (const auto &field : m_fields)
        names << field->FieldName();
    return names;
}

QVariant TDataSet::ValueAt(int row, int column) const
{
    // For the row being edited the buffer answers, so a grid shows what has been typed so far.
    if (Editing() && row == m_current)
        return bufferValue(column);
    if (!FetchUpTo(row))
        return {};
    return rowValue(row, column);
}

void TDataSet::SetValueAt(int row, int column, const QVariant &value)
{
    // An index out of range is ignored without an error. The value goes straight into the row: no
    // edit is started, no update is sent and the row is not marked as changed.
    if (!FetchUpTo(row) || column < 0 || column >= FieldCount())
        return;
    if (m_rows[row].inPart() && HeldSlot(column) < 0)
        ReadWhole(row);
    TRecord &record = m_rows[row];
    // Places the value by slot when the row is still in part, by column otherwise.
    const int at = record.inPart() ? HeldSlot(column) : column;
    if (at >= 0 && at < record.values.size()) {
        record.values[at] = value;
        notify(TDataEvent::RowChanged, row, row);
    }
}

QVariant TDataSet::CurrentValue(int column) const
{
    return m_current < 0 ? QVariant() : ValueAt(m_current, column);
}

void TDataSet::SetCurrentValue(int column, const QVariant &value)
{
    if (m_current < 0)
        throw Exception(QStringLiteral("Dataset vazio: nenhum registro atual"));
    SetValueAt(m_current, column, value);
}

TField &TDataSet::AddField(const QString &name, TFieldType type, int size)
{
    const QString key = name.toCaseFolded();
    // When two fields share a name, the first keeps it for lookups by name; the later one is
    // reached by index only.
    if (!m_fieldIndex.contains(key))
        m_fieldIndex.insert(key, int(m_fields.size()));
    m_fields.push_back(std::make_unique<TField>(this, int(m_fields.size()), name, type, size));
    return *m_fields.back();
}

void TMemDataSet::FieldDefsAdd(const QString &name, TFieldType type, int size)
{
    // Only notes the definition; the field itself is made when the set is opened for the first
    // time.
    m_defs.append({name, type, size});
}

void TMemDataSet::AppendRecord(const QVector<QVariant> &values)
{
    if (!m_active)
        Open();
    CheckBrowseMode();
    QVector<QVariant> row(FieldCount());
    // A missing value becomes null, and values beyond the last field are ignored.
    for (int i = 0; i < row.size(); ++i)
        row[i] = Fields(i).Coerced(values.value(i));
    // Goes in as a fetched row, so it is not a pending change and the insert and post handlers do
    // not run.
    appendFetched({row});
    m_current = int(m_rows.size()) - 1;
    m_eof = m_bof = false;
    doScroll();
}

void TMemDataSet::ClearRows()
{
    // Ends an open edit first, since its row is about to go. The set stays open and keeps its
    // fields.
    Cancel();
    if (!m_rows.isEmpty()) {
        const int last = int(m_rows.size()) - 1;
        notify(TDataEvent::BeginRemoveRows, 0, last);
        m_rows.clear();
        notify(TDataEvent::EndRemoveRows, 0, last);
    }
    m_current = -1;
    m_eof = m_bof = true;
    doScroll();
}

void TMemDataSet::EmptyDataSet()
{
    // Unlike ClearRows, this runs the close and open handlers and resets the cached changes and
    // the origin numbers.
    Close();
    Open();
}

void TMemDataSet::InternalOpen()
{
    // Fields are made only once and survive Close, so definitions added after that do not change a
    // reopened set.
    if (m_fields.empty()) {
        for (const Def &def : m_defs)
            AddField(def.name, def.type, def.size);
    }
}
