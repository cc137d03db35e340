/*
 * Presents a dataset's rows to Qt's table views. m_rows is the number of rows the views have been
 * told of; it is set by a reset, then follows the source's insert and remove events, and catchUp
 * closes a gap to the dataset's fetched count. m_inReset and m_busy mark an announcement in
 * progress, during which further inserts are not passed on. Cells are read by row number straight
 * from the dataset, and reads that may fetch go through readGuarded. Edits first make the row
 * current, then write through the column's field.
 */
#include "platform/TDataSetModel.h"
#include "platform/EventGuard.h"
#include "platform/Main_StyleRepository.h"
#include "platform/TGridColumn.h"
#include "platform/core/TDataSource.h"

#include <QTimer>
#include <exception>

TDataSetModel::TDataSetModel(const QList<TGridColumn *> &columns, QObject *parent)
    : QAbstractTableModel(parent), m_columns(columns)
{
}

TDataSet *TDataSetModel::DataSet() const
{
    return m_source ? m_source->DataSet() : nullptr;
}

void TDataSetModel::beginReset()
{
    // Set before Qt is told, because beginResetModel signals the views at once and canFetchMore
    // must already refuse them.
    m_inReset = true;
    beginResetModel();
}

void TDataSetModel::endReset()
{
    // Views may ask for rows while they hear of the reset; those are
    // counted once the reset is over.
    m_rows = DataSet() && DataSet()->Active() ? DataSet()->FetchedCount() : 0;
    m_readFailed = false;
    // Views ask rowCount during this call, so m_rows is set before it. m_inReset is cleared only
    // after it, so inserts in between are skipped and catchUp reports them: with 50 rows counted
    // and 80 fetched by then, it inserts 50 to 79.
    endResetModel();
    m_inReset = false;
    catchUp();
    const int opening = ++m_opening;
    // After the first screen (the view paints it first), not before: the
    // count of the whole list costs its own statement.
    if (HoldAllPlaces && DataSet() && DataSet()->Active() && DataSet()->ReadsOnDemand() && DataSet()->CanFetchMore())
        QTimer::singleShot(0, this, [this, opening] { holdAllPlaces(opening); });
    Q_EMIT dataSetReset();
}

void TDataSetModel::holdAllPlaces(int opening)
{
    TDataSet *data = DataSet();
    // The event loop ran since this was scheduled, so the dataset may have been closed, exchanged
    // or read to its end; the conditions are tested again.
    if (opening != m_opening || m_inReset || m_readFailed || !data || !data->Active() || !data->CanFetchMore())
        return;
    readGuarded([data] { data->HoldAllPlaces(); });
}

void TDataSetModel::SetDataSource(TDataSource *source)
{
    // The reset spans the whole exchange, so views hold no index into the old rows while m_source
    // changes. With a null source, endReset counts 0 rows.
    beginReset();
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (source) {
        connect(source, &TDataSource::dataEvent, this, &TDataSetModel::onDataEvent);
        // The source stays but hands out another dataset, so no row number remains valid and the
        // rows are counted anew.
        connect(source, &TDataSource::dataSetChanged, this, [this] {
            beginReset();
            endReset();
        });
    }
    endReset();
}

void TDataSetModel::onDataEvent(TDataEvent event, int first, int last)
{
    switch (event) {
    case TDataEvent::BeginReset:
        // Qt needs its begin and end calls in pairs, so a begin inside a running reset and an end
        // without one are ignored.
        if (!m_inReset)
            beginReset();
        break;
    case TDataEvent::EndReset:
        if (m_inReset)
            endReset();
        break;
    case TDataEvent::BeginInsertRows:
        // Rows a view fetches while it hears of another change are told
        // once that change is over.
        if (m_inReset || m_busy)
            break;
        m_busy = true;
        // Remembers that this begin was passed on to Qt; only then may the matching end be passed
        // on.
        m_pendingInsert = true;
        beginInsertRows({}, first, last);
        break;
    case TDataEvent::EndInsertRows:
        if (m_pendingInsert) {
            // Cleared before endInsertRows, so an insert that views trigger during that call is
            // not ended here; catchUp looks for its rows afterwards. m_rows grows first because
            // views ask for it then: 256 rows plus rows 256 to 511 make 512.
            m_pendingInsert = false;
            m_rows += last - first + 1;
            endInsertRows();
            m_busy = false;
            catchUp();
        }
        break;
    case TDataEvent::BeginRemoveRows:
        if (!m_inReset) {
            // Fetched rows the views do not know yet are inserted first, so that first and last
            // name rows they have.
            catchUp();
            beginRemoveRows({}, first, last);
        }
        break;
    case TDataEvent::EndRemoveRows:
        if (!m_inReset) {
            m_rows -= last - first + 1;
            endRemoveRows();
        }
        break;
    case TDataEvent::RowChanged:
        // first..last: rows whose values changed (every row once a
        // dataset's controls are enabled again).
        if (!m_inReset && first >= 0 && first < m_rows && columnCount() > 0)
            Q_EMIT dataChanged(index(first, 0), index(qBound(first, last, m_rows - 1), columnCount() - 1));
        break;
    case TDataEvent::Scrolled:
        if (!m_inReset)
            Q_EMIT currentRowChanged(first);
        break;
    case TDataEvent::FilterChanged:
        if (!m_inReset)
            Q_EMIT rowFilterChanged();
        break;
    default:
        break;
    }
}

// Inserts the fetched rows that the views have not heard of. Does nothing inside a reset or
// another insert, since Qt's change calls must not be nested; those paths call it again when they
// finish.
void TDataSetModel::catchUp()
{
    if (m_inReset || m_busy)
        return;
    const int fetched = DataSet() && DataSet()->Active() ? DataSet()->FetchedCount() : 0;
    while (fetched > m_rows) {
        m_busy = true;
        const int first = m_rows;
        const int last = DataSet()->FetchedCount() - 1;
        beginInsertRows({}, first, last);
        // Raised between the begin and end calls, so rowCount agrees with the announced range when
        // views react to the end.
        m_rows = last + 1;
        endInsertRows();
        m_busy = false;
        if (DataSet()->FetchedCount() == m_rows)
            break;
    }
}

void TDataSetModel::ColumnsChanged()
{
    // Only the columns differ, so this does not use beginReset and endReset: m_rows, m_readFailed
    // and m_opening keep their values and dataSetReset is not emitted.
    m_inReset = true;
    beginResetModel();
    endResetModel();
    m_inReset = false;
    catchUp();
}

void TDataSetModel::ColumnChanged(int column)
{
    Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
    // Without rows the last index would be row -1, which is invalid.
    if (m_rows > 0)
        Q_EMIT dataChanged(index(0, column), index(m_rows - 1, column));
}

TField *TDataSetModel::FieldOf(int column) const
{
    // The field is looked up by name on every call, so no pointer outlives a closed dataset or a
    // column bound to another field. A result that is not null also proves that the dataset exists
    // and is active.
    if (column < 0 || column >= m_columns.size())
        return nullptr;
    TDataSet *ds = DataSet();
    return ds && ds->Active() ? ds->FindField(m_columns[column]->FieldName()) : nullptr;
}

int TDataSetModel::rowCount(const QModelIndex &parent) const
{
    // A table's cells have no children, so a valid parent has 0 rows. The count is what was
    // announced, not what the dataset holds at this moment.
    return parent.isValid() ? 0 : m_rows;
}

int TDataSetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant TDataSetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows)
        return {};
    const TGridColumn *column = m_columns.value(index.column());
    TField *field = FieldOf(index.column());
    if (!column || !field)
        return {};
    // A row not read yet is read here, while the view paints.
    TDataSet *data = DataSet();
    // The value of this first read is dropped; it only makes the row available for the plain read
    // below. After a failure, unread rows stay blank while rows already fetched still show.
    if (!data->RowFetched(index.row())
        && (m_readFailed || !readGuarded([&] { data->ValueAt(index.row(), field->Index()); })))
        return {};
    const QVariant value = data->ValueAt(index.row(), field->Index());
    switch (role) {
    case Qt::DisplayRole:
        return column->IsCheck() ? QVariant() : QVariant(field->DisplayTextOf(value));
    case Qt::EditRole:
        // A masked value is edited as stored; the mask only dresses it for display.
        return field->EditMask.isEmpty() ? field->DisplayTextOf(value) : VariantText::AsString(value);
    case Qt::CheckStateRole:
        if (!column->IsCheck())
            return {};
        // Compared as texts, so the field's value need not have the same variant type as the one
        // given to SetCheck. ValueUnchecked plays no part: with 1 and 0, a stored 2 shows
        // unticked.
        return VariantText::AsString(value) == VariantText::AsString(column->ValueChecked()) ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        return field->IsNumeric() ? int(Qt::AlignRight | Qt::AlignVCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole: {
        // Each of the three style roles calls cellStyle for itself, so OnCustomDrawCell may run
        // several times for one painting of a cell and should stay cheap.
        const QColor color = cellStyle(index).Color;
        return color.isValid() ? QVariant(color) : QVariant();
    }
    case Qt::ForegroundRole: {
        const QColor color = cellStyle(index).TextColor;
        return color.isValid() ? QVariant(color) : QVariant();
    }
    case Qt::FontRole: {
        const TcxCustomDrawCell cell = cellStyle(index);
        // Returning nothing leaves the view's own font in place; a default QFont would replace it.
        if (!m_sheet && !cell.Bold)
            return {};
        QFont font = cell.Font;
        font.setBold(font.bold() || cell.Bold);
        return font;
    }
    default:
        return {};
    }
}

TcxCustomDrawCell TDataSetModel::cellStyle(const QModelIndex &index) const
{
    TcxCustomDrawCell cell;
    cell.RecordIndex = index.row();
    cell.Column = m_columns.value(index.column());
    if (m_sheet) {
        // The style sheet goes first so that the custom-draw handler can override it. Rows count
        // from 0: row 0 takes ContentEven, row 1 ContentOdd.
        cell.Color = index.row() % 2 ? m_sheet->ContentOdd.Color : m_sheet->ContentEven.Color;
        cell.TextColor = m_sheet->Content.TextColor;
        cell.Font = m_sheet->Content.Font;
    }
    if (OnCustomDrawCell)
        Guarded([&] { OnCustomDrawCell(cell); });
    return cell;
}

Qt::ItemFlags TDataSetModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    const TGridColumn *column = m_columns.value(index.column());
    const TField *field = FieldOf(index.column());
    if (m_readOnly || !column || column->ReadOnly() || !field || field->ReadOnly)
        return f;
    // A check column is never marked editable, so the view toggles the box and opens no text
    // editor on it.
    return f | (column->IsCheck() ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable);
}

bool TDataSetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Passing this test also proves that column, field, dataset and source are present, which is
    // why they are used unchecked below.
    if (!(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    const TGridColumn *column = m_columns.value(index.column());
    TField *field = FieldOf(index.column());
    TDataSet *ds = DataSet();
    return Guarded([&] {
        // Editing applies to the dataset's current row, so the move must come before Edit and
        // SetValue.
        ds->SetRecNo(index.row());
        if (!m_source->Edit())
            return;
        if (role == Qt::CheckStateRole)
            field->SetValue(value.toInt() == Qt::Checked ? column->ValueChecked() : column->ValueUnchecked());
        else
            field->SetValue(field->ValueFromText(value.toString()));
        // Posting comes before the column's handler; if Post throws, the handler does not run.
        // With PostEachCell off, the handler runs while the row is still being edited.
        if (PostEachCell)
            ds->Post();
        if (column->OnEditValueChanged)
            column->OnEditValueChanged();
    });
}

QVariant TDataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers and sections out of range get Qt's default answer.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_columns[section]->Caption();
    if (role == Qt::FontRole && m_sheet)
        return m_sheet->Header.Font;
    return {};
}

bool TDataSetModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && !m_inReset && !m_busy && !m_readFailed && DataSet() && DataSet()->CanFetchMore();
}

void TDataSetModel::fetchMore(const QModelIndex &parent)
{
    // Tested again because a caller may skip canFetchMore. m_rows is not touched here; it grows
    // through onDataEvent or catchUp.
    if (canFetchMore(parent))
        readGuarded([this] { DataSet()->FetchMore(FetchBatch); });
}

// The view reads rows while it paints and scrolls, outside any handler's
// guard, and nothing may throw through Qt's event loop. A failed read goes
// to the application's handler once the view is done, and the model reads
// nothing more until the dataset is opened again, so a failing connection
// does not raise one error per repaint.
bool TDataSetModel::readGuarded(const std::function<void()> &read) const
{
    try {
        read();
        return true;
    } catch (...) {
        m_readFailed = true;
        // The exception pointer keeps the error alive beyond this catch block. The timer is bound
        // to the model, so a model destroyed first drops the report.
        QTimer::singleShot(0, this, [error = std::current_exception()] { Guarded([&] { std::rethrow_exception(error); }); });
        return false;
    }
}
