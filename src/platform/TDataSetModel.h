#pragma once
// The item model of the data grids over a data source. It reads cells from
// the dataset's rows as they are painted (nothing is copied) and asks the
// dataset for more rows only when the view scrolls near the end.
#include "platform/core/TDataSource.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QList>
#include <QPointer>
#include <functional>

class TGridColumn;
struct TcxGridTableViewStyleSheet;

// How one cell is painted; a view's custom-draw handler may change it.
struct TcxCustomDrawCell
{
    int RecordIndex = -1;
    TGridColumn *Column = nullptr;
    QColor Color;       // background
    QColor TextColor;
    QFont Font;
    bool Bold = false;
};

class TDataSetModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // columns: the view's columns, read on every call.
    TDataSetModel(const QList<TGridColumn *> &columns, QObject *parent = nullptr);

    void SetDataSource(TDataSource *source);
    TDataSource *DataSource() const { return m_source; }
    TDataSet *DataSet() const;
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool ReadOnly() const { return m_readOnly; }
    void SetStyleSheet(const TcxGridTableViewStyleSheet *sheet) { m_sheet = sheet; }
    // Rows fetched per request of the view.
    int FetchBatch = 256;
    // Whether a typed cell is posted at once; otherwise the row stays in
    // edit state until the current row moves (or its owner posts it), so
    // that checks over the whole row run once it is complete.
    bool PostEachCell = true;
    // A dataset read on demand holds a place for each of its rows once the
    // first screen is read (HoldAllPlaces), so the scroll bar spans the
    // whole list and follows the current row instead of growing as windows
    // arrive.
    bool HoldAllPlaces = true;
    // The column list changed (added, removed, bound to other fields).
    void ColumnsChanged();
    void ColumnChanged(int column);
    TField *FieldOf(int column) const;
    std::function<void(TcxCustomDrawCell &cell)> OnCustomDrawCell;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

Q_SIGNALS:
    // The dataset moved to another row.
    void currentRowChanged(int row);
    // The dataset was opened, closed or restored.
    void dataSetReset();
    // The dataset's filter was switched or changed: the rows it lets
    // through are to be read again.
    void rowFilterChanged();

private:
    void onDataEvent(TDataEvent event, int first, int last);
    void catchUp();
    TcxCustomDrawCell cellStyle(const QModelIndex &index) const;
    void beginReset();
    void endReset();
    void holdAllPlaces(int opening);
    bool readGuarded(const std::function<void()> &read) const;

    const QList<TGridColumn *> &m_columns;
    QPointer<TDataSource> m_source;
    const TcxGridTableViewStyleSheet *m_sheet = nullptr;
    int m_rows = 0;
    bool m_inReset = false;
    bool m_busy = false;
    bool m_pendingInsert = false;
    bool m_readOnly = false;
    mutable bool m_readFailed = false;  // a read from the server failed since the last open
    int m_opening = 0;  // counts the resets, so a late request of an earlier opening does nothing
};
