#pragma once
// Datasets: an ordered set of rows with named fields and a current row,
// browsed, edited and inserted in place. With cached updates the changes
// stay in the dataset until an update object applies them inside the
// caller's transaction. TQuery fills its rows from the server as they are
// reached.
#include "platform/core/TField.h"

#include <QHash>
#include <QSet>
#include <QVector>
#include <functional>
#include <memory>
#include <vector>

enum class TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };
enum class TUpdateStatus { usUnmodified, usModified, usInserted, usDeleted };
enum class TUpdateKind { ukModify, ukInsert, ukDelete };

// What a dataset tells the sources that watch it (grids, data-aware controls).
enum class TDataEvent {
    BeginReset, EndReset,              // opened, closed or restored as a whole
    BeginInsertRows, EndInsertRows,    // rows first..last appear (fetched or inserted)
    BeginRemoveRows, EndRemoveRows,    // rows first..last go
    RowChanged,                        // row first shows other values
    Scrolled,                          // the current row moved
    StateChanged,
    FieldChanged,                      // first = field index, on the current row
    UpdateRecord,                      // controls write their pending text into the fields
    FilterChanged                      // the rows the filter lets through changed as a whole
};

class TDataObserver
{
public:
    virtual ~TDataObserver() = default;
    virtual void DataEvent(TDataEvent event, int first, int last) = 0;
    // The dataset is going away.
    virtual void DataSetDestroyed() = 0;
};

class TUpdateSQL;

// One row: its values and, once changed under cached updates, the values it
// had when stored. A row not read yet holds its place in the order with no
// values; the dataset reads it (with its neighbours) when it is reached. A
// row read in part (TDataSet::FetchAllOf) holds only the dataset's held
// columns, in their order, and is read whole when another column is needed.
struct TRecord
{
    QVector<QVariant> values;    // every column in field order; a row read in part: the held columns
    QVector<QVariant> original;  // laid out as values
    TUpdateStatus status = TUpdateStatus::usUnmodified;
    int origin = -1;        // position among the rows as read; -1 for new rows
    quint64 changeSeq = 0;  // order of the first change, the order updates apply in
    int sourceRow = -1;     // where a row not read yet stands in the source; -1 once read
    bool unread() const { return sourceRow >= 0; }
    bool inPart() const { return sourceRow >= 0 && !values.isEmpty(); }
    const QVector<QVariant> &stored() const { return status == TUpdateStatus::usModified ? original : values; }
};

class TDataSet
{
public:
    using Event = std::function<void(TDataSet &)>;

    TDataSet() = default;
    virtual ~TDataSet();
    TDataSet(const TDataSet &) = delete;
    TDataSet &operator=(const TDataSet &) = delete;

    void Open();
    void Close();
    bool Active() const { return m_active; }
    void SetActive(bool active) { active ? Open() : Close(); }
    TDataSetState State() const { return m_state; }
    bool Editing() const { return m_state == TDataSetState::dsEdit || m_state == TDataSetState::dsInsert; }

    // Moving posts a pending edit first, as the suite's datasets did.
    void First();
    void Next();
    void Prior();
    void Last();
    bool Eof() const { return m_eof; }
    bool Bof() const { return m_bof; }
    bool IsEmpty() const;
    int RecordCount() const;
    // Zero-based index of the current row, -1 when empty.
    int RecNo() const { return m_current; }
    void SetRecNo(int index);

    // Editing. Edit on an empty dataset appends.
    void Edit();
    void Insert();
    void Append();
    void Post();
    void Cancel();
    void Delete();
    // Posts a pending edit (before a move, an apply, a close of the editor).
    void CheckBrowseMode();
    // Asks the watching controls to write their pending text into the fields.
    void UpdateRecord();

    // Cached updates: posted changes stay here until ApplyUpdates runs the
    // update object's statements. ApplyUpdates neither begins nor commits:
    // the caller owns the transaction. A failure leaves every change pending.
    bool CachedUpdates = false;
    TUpdateSQL *UpdateObject = nullptr;
    bool UpdatesPending() const;
    // Changes posted into the cache; a row being edited counts only once posted.
    bool PostedUpdatesPending() const;
    TUpdateStatus UpdateStatus() const;
    void ApplyUpdates();
    void CommitUpdates();
    void CancelUpdates();

    int FieldCount() const { return int(m_fields.size()); }
    TField &Fields(int index) { return *m_fields.at(size_t(index)); }
    const TField &Fields(int index) const { return *m_fields.at(size_t(index)); }
    // Field names match without regard to case.
    TField *FindField(const QString &name) const;
    // Raises "Field '<name>' not found".
    TField &FieldByName(const QString &name) const;
    QVariant FieldValues(const QString &name) const { return FieldByName(name).Value(); }
    QStringList FieldNames() const;

    // Row storage, also for the grid layer (stored values, not the edit buffer).
    QVariant ValueAt(int row, int column) const;
    void SetValueAt(int row, int column, const QVariant &value);
    QVariant CurrentValue(int column) const;
    void SetCurrentValue(int column, const QVariant &value);
    // Rows held so far (a row not read yet keeps its place among them), and
    // whether more wait on the server.
    int FetchedCount() const { return int(m_rows.size()); }
    // Whether the row's values are here: a walk over the rows that may only
    // look at what was read (ticks, marks) skips the others without reading.
    bool RowFetched(int row) const { return row >= 0 && row < m_rows.size() && !m_rows[row].unread(); }
    bool CanFetchMore() const { return m_active && HasRowsToFetch(); }
    void FetchMore(int count) const
    {
        if (m_active)
            FetchNext(count);
    }
    // Reads every row still waiting on the server, so a walk over the whole
    // set costs no further statement.
    void FetchAll() const
    {
        if (m_active)
            FetchRemaining();
    }
    // Reads every row still waiting on the server, but only these fields
    // (and the key), in one statement: a walk that looks at a few columns of
    // every row (ticks and the checks behind them) holds little and leaves
    // the other columns, and the functions behind them, on the server. A row
    // so read moves, edits and posts without another statement while only
    // those fields are used; the first use of any other field reads the
    // whole row, with its unread neighbours, as an unread row is read. A
    // dataset that does not read on demand reads them whole.
    void FetchAllOf(const QStringList &fieldNames) const;
    // Whether the row's value of the column is here (the row read whole, or
    // in part with that column): a walk over ticks looks only at these.
    bool ValueHeld(int row, int column) const;
    // A dataset that reads on demand holds a place for every row of its
    // result (counted once) without reading them; each place is read with
    // its neighbours when it is reached. A grid does this after its first
    // screen, so its scroll bar spans the whole list from the start.
    void HoldAllPlaces() const
    {
        if (m_active)
            PlaceRemaining();
    }
    // Whether rows are read in windows as they are reached.
    virtual bool ReadsOnDemand() const { return false; }
    // Makes the first row whose field holds value current (posting a pending
    // edit first); false, without moving, when no row holds it.
    bool Locate(const QString &fieldName, const QVariant &value);

    // A row filter of the client side: while Filtered, the moves (First,
    // Next, Prior, Last, Locate), RecordCount and IsEmpty see only the rows
    // the expression accepts, and grids hide the others. Rows keep their
    // places (RecNo, ValueAt and SetRecNo stay positional). The expression
    // compares one field with a constant, "<field> <op> <value>", op one of
    // = <> < <= > >=, the value a number or a text in single quotes; a null
    // field accepts no comparison. Any other text raises. Switching the
    // filter on or changing it while filtered moves to the first row seen.
    QString Filter() const { return m_filter.text; }
    void SetFilter(const QString &expression);
    bool Filtered() const { return m_filtered; }
    void SetFiltered(bool filtered);
    // Whether the filter lets the row through (every row while unfiltered).
    bool RowAccepted(int row) const;

    // The field values seen by TField: the edit buffer on the current row
    // while editing.
    QVariant FieldValue(int column) const;
    void SetFieldValue(int column, const QVariant &value);
    QVariant OldFieldValue(int column) const;
    bool FieldModified(int column) const { return Editing() && m_modifiedFields.contains(column); }

    // While disabled (the calls nest) the watching controls and grids hear
    // of no move, edit or changed row, so a loop over every row neither
    // redraws nor makes hidden controls read each row. Rows inserted,
    // removed or reset still reach them, so a grid keeps its rows in step;
    // enabling again tells them once that every row, the state and the
    // current row may have changed.
    void DisableControls() { ++m_controlsDisabled; }
    void EnableControls();
    bool ControlsDisabled() const { return m_controlsDisabled > 0; }

    void AddObserver(TDataObserver *observer);
    void RemoveObserver(TDataObserver *observer);

    Event BeforeOpen;
    Event AfterOpen;
    Event AfterClose;
    Event AfterScroll;
    Event OnNewRecord;
    Event AfterInsert;
    Event AfterEdit;
    Event BeforePost;
    Event AfterPost;
    Event AfterCancel;
    Event BeforeDelete;
    Event AfterDelete;

protected:
    virtual void InternalOpen() = 0;
    virtual void InternalClose() {}
    // Makes rows up to index available; false when there is no such row.
    virtual bool FetchUpTo(int index) const;
    virtual int KnownRowCount() const { return int(m_rows.size()); }
    // Whether rows wait on the server; a dataset that reads on demand answers
    // without counting them.
    virtual bool HasRowsToFetch() const { return FetchedCount() < KnownRowCount(); }
    virtual void FetchNext(int count) const { FetchUpTo(qMin(FetchedCount() + count, KnownRowCount()) - 1); }
    virtual void FetchRemaining() const { FetchUpTo(KnownRowCount() - 1); }
    virtual void PlaceRemaining() const {}
    virtual void FetchRemainingOf(const QVector<int> &) const { FetchRemaining(); }
    // Reads the whole of a row read in part (TRecord::inPart); afterwards it
    // is read (or stays in part only where the source cannot tell).
    virtual void ReadWhole(int) const {}
    // Index of the first row whose column holds value, reading rows as
    // needed; -1 when none does.
    virtual int FindRow(int column, const QVariant &value) const;
    // Numbers equal by value whatever kind they arrived as; others as text.
    static bool SameValue(const QVariant &a, const QVariant &b);
    virtual QString DatabaseAlias() const { return {}; }
    // An applied change is stored now: a delete took the row out of the
    // source and an insert put one in (a dataset that reads on demand keeps
    // its places and keys in step).
    virtual void SourceChanged(TUpdateKind, const TRecord &) {}

    void ClearFields()
    {
        m_fields.clear();
        m_fieldIndex.clear();
    }
    TField &AddField(const QString &name, TFieldType type, int size);
    void doScroll();
    void notify(TDataEvent event, int first = -1, int last = -1) const;
    // Appends rows read from the source, telling the watchers.
    void appendFetched(QVector<QVector<QVariant>> rows) const;
    // Appends count rows not read yet, standing at firstSourceRow onwards.
    void appendUnread(int firstSourceRow, int count) const;
    // Appends rows read in part: their held values, standing at sourceRows.
    void appendInPart(const QVector<int> &sourceRows, QVector<QVector<QVariant>> held) const;
    // The columns rows read in part hold, in their order; empty when none is.
    const QVector<int> &HeldColumns() const { return m_heldColumns; }
    void SetHeldColumns(const QVector<int> &columns) const;
    // The slot of a column in a row read in part; -1 when it is not held.
    int HeldSlot(int column) const { return column >= 0 && column < m_heldSlot.size() ? m_heldSlot[column] : -1; }
    // A row read in part takes its whole values: the ones it held (perhaps
    // changed since) stay, the rest come from whole. No longer unread.
    void ReadInFull(TRecord &record, QVector<QVariant> whole) const;
    // The value of a column in a row that is here (whole or in part),
    // reading the whole row when it holds only other columns.
    QVariant rowValue(int row, int column) const;

    std::vector<std::unique_ptr<TField>> m_fields;  // changed only through AddField and ClearFields
    mutable QVector<TRecord> m_rows;
    int m_current = -1;
    bool m_eof = true;
    bool m_bof = true;
    bool m_active = false;

private:
    void requireActive() const;
    void requireEditing() const;
    void beginNewRow(int position);
    void applyOne(TUpdateKind kind, const TRecord &record);
    void markChanged(TRecord &record);
    void removeRow(int row);
    void restoreDeleted();
    void setState(TDataSetState state);
    // The first row seen from row on (or back from it), reading rows as
    // needed; -1 when none.
    int acceptedFrom(int row) const;
    int acceptedBackFrom(int row) const;
    void filterChanged();

    struct Filtro
    {
        QString text;
        QString field;
        QString op;
        QVariant value;
    };
    Filtro m_filter;
    bool m_filtered = false;
    QVariant bufferValue(int column) const;
    // Fills the edit buffer's columns a row read in part did not hold.
    void completeBuffer() const;

    QHash<QString, int> m_fieldIndex;  // case-folded name -> first field of that name
    TDataSetState m_state = TDataSetState::dsInactive;
    mutable QVector<QVariant> m_buffer;
    mutable bool m_bufferInPart = false;  // editing a row read in part: only the held columns are in the buffer
    QSet<int> m_modifiedFields;
    int m_insertReturn = -1;  // the row to go back to when an insert is cancelled
    QVector<TRecord> m_deleted;
    quint64 m_changeSeq = 0;
    mutable int m_nextOrigin = 0;
    QList<TDataObserver *> m_observers;
    int m_controlsDisabled = 0;
    mutable QVector<int> m_heldColumns;  // the columns rows read in part hold, in slot order
    mutable QVector<int> m_heldSlot;     // per column: its slot there, or -1
};

// A client-side dataset whose fields are declared in code.
class TMemDataSet : public TDataSet
{
public:
    void FieldDefsAdd(const QString &name, TFieldType type, int size = 0);
    // Appends a row of values in field order, stored at once, and makes it current.
    void AppendRecord(const QVector<QVariant> &values);
    void ClearRows();
    // Closes and opens again without rows ("reopened empty").
    void EmptyDataSet();

protected:
    void InternalOpen() override;

private:
    struct Def { QString name; TFieldType type; int size; };
    QVector<Def> m_defs;
};
