#pragma once
// What the three data grids share: columns bound to the fields of a data
// source, the current row kept in step with the dataset's, the focused
// column, title clicks and read-only mode.
#include "platform/TGridColumn.h"

#include <QTableView>
#include <functional>
#include <memory>
#include <vector>

class TDataSet;
class TDataSetModel;
class TDataSource;
class TField;
struct TcxGridTableViewStyleSheet;

class TCustomGridView : public QTableView
{
    Q_OBJECT

public:
    explicit TCustomGridView(QWidget *parent = nullptr);
    ~TCustomGridView() override;

    TDataSource *DataSource() const;
    void SetDataSource(TDataSource *source);
    TDataSetModel *Model() const { return m_model; }

    int ColumnCount() const { return int(m_columnList.size()); }
    TGridColumn *Column(int index) const { return m_columnList.value(index); }
    int ColumnIndex(const TGridColumn *column) const;
    TGridColumn *ColumnByFieldName(const QString &fieldName) const;
    void DeleteColumn(TGridColumn *column);
    void ClearColumns();
    // A new column at the end.
    TGridColumn *CreateColumn();
    // One column per field of the open dataset.
    void CreateAllColumns();

    TGridColumn *FocusedColumn() const;
    void SetFocusedColumn(TGridColumn *column);
    // The Enter key in a grid: the next visible column, wrapping to the first.
    void SelectNextColumn();
    bool IsLastVisibleColumn(const TGridColumn *column) const;

    bool ReadOnly() const;
    void SetReadOnly(bool readOnly);
    void SetGridStyleSheet(const TcxGridTableViewStyleSheet *sheet);
    const TcxGridTableViewStyleSheet *GridStyleSheet() const { return m_sheet; }

    // A click on a column title, with its column; runs under the event guard.
    std::function<void(TGridColumn &)> OnTitleClick;
    std::function<void()> OnDblClick;

    // Columns tell their view when they change.
    void ColumnChanged(TGridColumn *column);

    // Where the button of a column's cell stands (viewport coordinates);
    // empty when the column has none or the row is not laid out.
    QRect ButtonRect(int row, const TGridColumn *column) const;
    // Writes the cell being typed into its field and closes its editor (a
    // key handled before the editor sees it, such as Enter in a list whose
    // window moves on by itself); nothing while no cell is edited.
    void PostEditor();

    // Widens each shown column to its title and to the cells of the rows
    // on screen (only those rows are read), never narrowing a column. The
    // window runs it at its first show; a grid that had no rows then runs
    // it again when its first rows arrive.
    void FitColumnsToContents();
    // One column that takes the width the other shown columns leave in the
    // viewport, never less than minimumWidth, its text on as many lines as
    // it needs (the rows grow to it): a long text column does not push the
    // others out of sight. FitColumnsToContents leaves it to this rule, and
    // the grid asks for its minimum only. nullptr: none.
    void SetFillColumn(TGridColumn *column, int minimumWidth);
    // Every shown column side by side and RowsShown rows.
    QSize sizeHint() const override;
    static constexpr int RowsShown = 15;

Q_SIGNALS:
    void titleClicked(TGridColumn *column);

protected:
    // Classic grids make one column per field when none was defined.
    bool DefaultColumns = false;
    virtual void ColumnsLaidOut() {}
    // Height of what stands above the rows (the titles; bands add theirs).
    virtual int TitlesHeight() const;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    friend class TGridItemDelegate;
    void buttonClicked(int row, TGridColumn *column);
    // Rows the dataset's filter rejects are hidden; all = every row, as the
    // filter changed (otherwise only while a filter is on).
    void applyRowFilter(int first, int last, bool all);
    void layOutColumn(int index);
    void layOutColumns();
    void followDataSet(int row);
    void onDataSetReset();
    // The columns widened to the values of the rows first to last that are
    // on screen.
    void fitRows(int first, int last);
    // Widens the columns to the cells of rows [first, end) (and to their
    // titles); true when one grew.
    bool widenColumns(int first, int end, bool titles);
    // The fill column's width and the rows' heights, after a change of the
    // viewport, of another column or of the rows.
    void fillColumn();

    QList<TGridColumn *> m_columnList;
    std::vector<std::unique_ptr<TGridColumn>> m_owned;
    TDataSetModel *m_model;
    const TcxGridTableViewStyleSheet *m_sheet = nullptr;
    bool m_following = false;
    enum class Fit { None, Titles, Contents };
    Fit m_fit = Fit::None;
    bool m_widening = false;
    TGridColumn *m_fillColumn = nullptr;
    int m_fillMinimum = 0;
};
