/*
 * Keeps a table view, its list of columns and a dataset in step. TDataSetModel reports resets, row
 * moves and changed values, and the handlers here lay out columns, hide filtered rows and move the
 * current cell; in the other direction, a new current cell moves the dataset's record. Column
 * widths live in TGridColumn and are copied to the header and back, so comparisons before each
 * write and the flags m_following and m_widening keep these exchanges from feeding themselves. The
 * delegate paints the cell buttons and hands their clicks to the view.
 */
#include "platform/TCustomGridView.h"
#include "platform/EventGuard.h"
#include "platform/Main_StyleRepository.h"
#include "platform/TDataSetModel.h"
#include "platform/core/TDataSet.h"
#include "platform/core/TDataSource.h"

#include <algorithm>
#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace {

// The button of a cell: the whole cell, or its right end sized to the caption.
QRect botaoDaCelula(const QRect &celula, const TGridColumn &coluna, const QFontMetrics &fm)
{
    if (coluna.ButtonKind() == TGridColumn::TButtonKind::WholeCell)
        return celula.adjusted(1, 1, -1, -1);
    // At least 18 pixels, at most half the cell. A caption 30 pixels wide in a cell from x 0 to 99
    // gives largura 40, so the button covers 60 to 98; a cell 30 wide limits it to 15.
    const int largura = qMin(celula.width() / 2, qMax(18, fm.horizontalAdvance(coluna.ButtonCaption()) + 10));
    return QRect(celula.right() - largura + 1, celula.top() + 1, largura - 1, celula.height() - 2);
}

} // namespace

// Draws the cells' buttons, answers their clicks and keeps an editor off
// the button beside it.
class TGridItemDelegate : public QStyledItemDelegate
{
public:
    explicit TGridItemDelegate(TCustomGridView *view) : QStyledItemDelegate(view), m_view(view) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const TGridColumn *coluna = m_view->Column(index.column());
        if (!coluna || coluna->ButtonKind() == TGridColumn::TButtonKind::None) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const QRect botao = botaoDaCelula(option.rect, *coluna, option.fontMetrics);
        QStyleOptionViewItem valor = option;
        // Beside a button the value gets the space up to its left edge. With a whole-cell button
        // the value is painted over the full cell and the button then covers it.
        if (coluna->ButtonKind() == TGridColumn::TButtonKind::Beside)
            valor.rect.setRight(botao.left() - 1);
        QStyledItemDelegate::paint(painter, valor, index);
        QStyleOptionButton b;
        b.rect = botao;
        b.text = coluna->ButtonCaption();
        b.state = QStyle::State_Raised | (coluna->ButtonEnabled() ? QStyle::State_Enabled : QStyle::State_None);
        const QWidget *widget = option.widget;
        (widget ? widget->style() : QApplication::style())->drawControl(QStyle::CE_PushButton, &b, painter, widget);
    }

    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override
    {
        TGridColumn *coluna = m_view->Column(index.column());
        if (coluna && coluna->ButtonKind() != TGridColumn::TButtonKind::None
            && (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonDblClick)) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            // The hit test uses the same rectangle function as paint, so the clickable area
            // follows the drawn one.
            if (mouse->button() == Qt::LeftButton
                && botaoDaCelula(option.rect, *coluna, option.fontMetrics).contains(mouse->position().toPoint())) {
                if (coluna->ButtonEnabled() && event->type() == QEvent::MouseButtonRelease)
                    m_view->buttonClicked(index.row(), coluna);
                // A disabled button and the double-click event are consumed too: passing them on
                // would let the view treat them as clicks on the cell, and a double click could
                // open its editor.
                return true;
            }
        }
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }

    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The base class gives the editor its usual place in the cell first; only its right edge
        // is then pulled back.
        QStyledItemDelegate::updateEditorGeometry(editor, option, index);
        const TGridColumn *coluna = m_view->Column(index.column());
        if (coluna && coluna->ButtonKind() == TGridColumn::TButtonKind::Beside) {
            QRect r = editor->geometry();
            r.setRight(botaoDaCelula(option.rect, *coluna, option.fontMetrics).left() - 1);
            editor->setGeometry(r);
        }
    }

private:
    TCustomGridView *m_view;
};

// m_columnList is declared before m_model, so it already exists when the model receives it.
TCustomGridView::TCustomGridView(QWidget *parent) : QTableView(parent), m_model(new TDataSetModel(m_columnList, this))
{
    setModel(m_model);
    setItemDelegate(new TGridItemDelegate(this));
    setFont(ModuleFont());
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setDefaultSectionSize(18);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        TGridColumn *column = Column(section);
        if (!column)
            return;
        Guarded([&] {
            Q_EMIT titleClicked(column);
            if (OnTitleClick)
                OnTitleClick(*column);
        });
    });
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        // Writes a dragged width back to the column. Hiding a section reports size 0, which is
        // skipped so that the column keeps its width for when it is shown again; an equal size is
        // skipped to end the round trip through ColumnChanged.
        if (TGridColumn *column = Column(section); column && size > 0 && column->Width() != size)
            column->SetWidth(size);
        // A change in another column alters the space left over. The fill column's own resize is
        // excluded, or fillColumn would call itself again.
        if (m_fillColumn && Column(section) != m_fillColumn)
            fillColumn();
    });
    connect(m_model, &TDataSetModel::currentRowChanged, this, &TCustomGridView::followDataSet);
    connect(m_model, &TDataSetModel::dataSetReset, this, &TCustomGridView::onDataSetReset);
    connect(m_model, &TDataSetModel::rowFilterChanged, this, [this] { applyRowFilter(0, m_model->rowCount() - 1, true); });
    connect(m_model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &, int first, int last) { applyRowFilter(first, last, false); });
    connect(m_model, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &from, const QModelIndex &to) {
        applyRowFilter(from.row(), to.row(), false);
        // A value written into a row on screen (a status) shows whole.
        if (m_fit != Fit::None && !m_widening && isVisible())
            fitRows(from.row(), to.row());
    });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &current) {
        TDataSet *ds = m_model->DataSet();
        // Moves made by followDataSet come from the dataset and must not be written back to it;
        // moving between columns of the same record needs no call either.
        if (m_following || !current.isValid() || !ds || current.row() == ds->RecNo())
            return;
        Guarded([&] { ds->SetRecNo(current.row()); });
    });
}

TCustomGridView::~TCustomGridView()
{
    // The model is a child object, deleted by the base class after this class's members are gone.
    // Detaching it here means no dataset notice reaches it once the columns have been destroyed.
    m_model->SetDataSource(nullptr);
}

TDataSource *TCustomGridView::DataSource() const
{
    return m_model->DataSource();
}

void TCustomGridView::SetDataSource(TDataSource *source)
{
    m_model->SetDataSource(source);
    onDataSetReset();
}

// Gives -1 for a column that is not in this grid, which the callers use as their validity test.
int TCustomGridView::ColumnIndex(const TGridColumn *column) const
{
    return int(m_columnList.indexOf(const_cast<TGridColumn *>(column)));
}

TGridColumn *TCustomGridView::ColumnByFieldName(const QString &fieldName) const
{
    for (TGridColumn *column : m_columnList) {
        if (column->FieldName().compare(fieldName, Qt::CaseInsensitive) == 0)
            return column;
    }
    return nullptr;
}

TGridColumn *TCustomGridView::CreateColumn()
{
    auto *column = new TGridColumn(this);
    // m_owned holds the ownership, m_columnList the display order as plain pointers; both have to
    // be changed together.
    m_owned.emplace_back(column);
    m_columnList.append(column);
    m_model->ColumnsChanged();
    layOutColumns();
    return column;
}

// The order matters: the fill pointer and the list entry go first, the model is told, and only
// then is the column destroyed, so nothing here still points to it. The caller's pointer is dead
// afterwards.
void TCustomGridView::DeleteColumn(TGridColumn *column)
{
    if (column == m_fillColumn)
        m_fillColumn = nullptr;
    m_columnList.removeAll(column);
    m_model->ColumnsChanged();
    std::erase_if(m_owned, [column](const auto &owned) { return owned.get() == column; });
    layOutColumns();
}

void TCustomGridView::ClearColumns()
{
    m_fillColumn = nullptr;
    m_columnList.clear();
    m_model->ColumnsChanged();
    m_owned.clear();
    layOutColumns();
}

void TCustomGridView::CreateAllColumns()
{
    TDataSet *ds = m_model->DataSet();
    if (!ds || !ds->Active())
        return;
    for (int i = 0; i < ds->FieldCount(); ++i) {
        // Fields that already have a column are passed over, so this can complete a partly defined
        // grid without duplicates.
        if (!ds->Fields(i).Visible || ColumnByFieldName(ds->Fields(i).FieldName()))
            continue;
        TGridColumn *column = CreateColumn();
        column->SetFieldName(ds->Fields(i).FieldName());
    }
}

void TCustomGridView::applyRowFilter(int first, int last, bool all)
{
    TDataSet *ds = m_model->DataSet();
    const bool filtrado = ds && ds->Active() && ds->Filtered();
    if (!filtrado && !all)
        return;
    Guarded([&] {
        // With the filter off and all set, filtrado is false and each row is shown again. An empty
        // model arrives with last = -1 and the loop does not run.
        for (int row = qMax(first, 0); row <= last && row < m_model->rowCount(); ++row)
            setRowHidden(row, filtrado && !ds->RowAccepted(row));
    });
}

void TCustomGridView::buttonClicked(int row, TGridColumn *column)
{
    TDataSet *ds = m_model->DataSet();
    Guarded([&] {
        // The dataset moves to the clicked row first, so the handler finds that record current. If
        // the move throws, the handler is not reached.
        if (ds && ds->Active())
            ds->SetRecNo(row);
        if (column->OnButtonClick)
            column->OnButtonClick();
    });
}

QRect TCustomGridView::ButtonRect(int row, const TGridColumn *column) const
{
    const int index = ColumnIndex(column);
    if (!column || index < 0 || column->ButtonKind() == TGridColumn::TButtonKind::None || row < 0
        || row >= m_model->rowCount())
        return {};
    const QRect cell = visualRect(m_model->index(row, index));
    return cell.isEmpty() ? QRect() : botaoDaCelula(cell, *column, fontMetrics());
}

void TCustomGridView::PostEditor()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    // The focused widget is taken for the editor only if it lies inside the viewport, since focus
    // may be elsewhere while a cell is being edited.
    QWidget *editor = QApplication::focusWidget();
    if (!editor || !viewport()->isAncestorOf(editor))
        return;
    // Committing comes first, as closing with NoHint does not save what was typed.
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

// Columns must exist and be laid out before a current cell can be chosen, because followDataSet
// looks for a visible one. The fill column comes last, when the other widths are settled.
void TCustomGridView::onDataSetReset()
{
    if (DefaultColumns && m_columnList.isEmpty())
        CreateAllColumns();
    layOutColumns();
    applyRowFilter(0, m_model->rowCount() - 1, false);
    TDataSet *ds = m_model->DataSet();
    if (ds && ds->Active())
        followDataSet(ds->RecNo());
    // Rows read again (after an operation) may hold longer values: the
    // columns widen to them, never narrowing.
    if (m_fit != Fit::None && isVisible() && m_model->rowCount() > 0)
        FitColumnsToContents();
    fillColumn();
}

void TCustomGridView::showEvent(QShowEvent *event)
{
    QTableView::showEvent(event);
    // Runs at each show until one fit has seen rows; after that m_fit is Contents and showing the
    // grid again costs nothing.
    if (m_fit != Fit::Contents && m_model->rowCount() > 0)
        FitColumnsToContents();
}

void TCustomGridView::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    fillColumn();
}

void TCustomGridView::SetFillColumn(TGridColumn *column, int minimumWidth)
{
    m_fillColumn = column;
    m_fillMinimum = minimumWidth;
    if (column && column->Width() < minimumWidth)
        column->SetWidth(minimumWidth);
    fillColumn();
}

void TCustomGridView::fillColumn()
{
    const int index = m_fillColumn ? ColumnIndex(m_fillColumn) : -1;
    if (index < 0 || isColumnHidden(index))
        return;
    int others = 0;
    for (int i = 0; i < m_columnList.size(); ++i) {
        if (i != index && !isColumnHidden(i))
            others += columnWidth(i);
    }
    // In a 600 pixel viewport, others of 300 leave 300 for the fill column; others of 450 would
    // leave 150, so a minimum of 200 wins and the grid scrolls sideways.
    const int width = qMax(m_fillMinimum, viewport()->width() - others);
    // Setting an unchanged width is avoided, as each SetWidth comes back through ColumnChanged.
    if (m_fillColumn->Width() != width)
        m_fillColumn->SetWidth(width);
    if (m_model->rowCount() > 0)
        resizeRowsToContents();
}

int TCustomGridView::TitlesHeight() const
{
    return horizontalHeader()->isHidden() ? 0 : horizontalHeader()->sizeHint().height();
}

void TCustomGridView::FitColumnsToContents()
{
    const int rows = m_model->rowCount();
    const int rowHeight = qMax(1, verticalHeader()->defaultSectionSize());
    // rowAt gives -1 when no row lies at the top edge, which counts as row 0 here.
    const int top = rows > 0 ? qMax(0, rowAt(0)) : 0;
    // A window being placed has not its final height yet: a screenful of
    // rows at least.
    const int onScreen = qMax(RowsShown, viewport()->height() / rowHeight + 1);
    // With rows 18 high, a 400 pixel viewport gives 400 / 18 + 1 = 23 rows. Starting at row 10 of
    // 25, the range is [10, 25); a 100 pixel viewport would give 6 and is raised to RowsShown.
    widenColumns(top, qMin(rows, top + onScreen), true);
    // Titles records a fit made without rows, so the columns are still fitted once data arrives.
    m_fit = rows > 0 ? Fit::Contents : Fit::Titles;
    fillColumn();
}

void TCustomGridView::fitRows(int first, int last)
{
    const int rows = m_model->rowCount();
    const int top = rows > 0 ? qMax(0, rowAt(0)) : 0;
    const int onScreen = viewport()->height() / qMax(1, verticalHeader()->defaultSectionSize()) + 1;
    const int from = qMax(first, top);
    // The end is exclusive, hence last + 1. A change to rows 0 to 99 with row 20 on top and 23 on
    // screen measures only [20, 43).
    const int to = std::min({last + 1, rows, top + onScreen});
    if (from < to && widenColumns(from, to, false))
        fillColumn();
}

bool TCustomGridView::widenColumns(int first, int end, bool titles)
{
    // The grid line takes one pixel of the section, so without it the widest value would be cut
    // short.
    const int gridLine = showGrid() ? 1 : 0;
    const TDataSet *ds = m_model->DataSet();
    bool widened = false;
    // A width set tells the model its column changed: no fit from that.
    const QScopedValueRollback widening(m_widening, true);
    for (int i = 0; i < m_columnList.size(); ++i) {
        if (isColumnHidden(i) || m_columnList[i] == m_fillColumn)
            continue;
        int width = titles ? horizontalHeader()->sectionSizeHint(i) : 0;
        // A value written into a row was read with it: a row still on the
        // server, or read in part, is not read for this.
        for (int row = first; row < end; ++row) {
            // A fit with titles measures each row in its range, fetched or not; a fit after a
            // changed value leaves out rows the dataset has not fetched.
            if (titles || !ds || ds->RowFetched(row))
                width = qMax(width, sizeHintForIndex(m_model->index(row, i)).width() + gridLine);
        }
        if (width > columnWidth(i)) {
            m_columnList[i]->SetWidth(width);
            widened = true;
        }
    }
    return widened;
}

QSize TCustomGridView::sizeHint() const
{
    int width = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    if (!verticalHeader()->isHidden())
        width += verticalHeader()->sizeHint().width();
    for (int i = 0; i < m_columnList.size(); ++i) {
        // The fill column counts with its minimum: its present width depends on the viewport, and
        // asking for that would tie the wanted size to the current one.
        if (!isColumnHidden(i))
            width += m_columnList[i] == m_fillColumn ? m_fillMinimum : columnWidth(i);
    }
    const int height = 2 * frameWidth() + TitlesHeight() + RowsShown * verticalHeader()->defaultSectionSize()
                       + horizontalScrollBar()->sizeHint().height();
    return {width, height};
}

void TCustomGridView::layOutColumn(int index)
{
    const TGridColumn *column = m_columnList.at(index);
    setColumnHidden(index, !column->Visible());
    // Only a visible column gets a width, and only a different one, so laying out unchanged
    // columns sends no resize signal.
    if (column->Visible() && columnWidth(index) != column->Width())
        setColumnWidth(index, column->Width());
}

void TCustomGridView::layOutColumns()
{
    for (int i = 0; i < m_columnList.size(); ++i)
        layOutColumn(i);
    ColumnsLaidOut();
}

// Takes a change from a column to the model first, then to the header. A column not yet in the
// list, or already taken out of it, is ignored.
void TCustomGridView::ColumnChanged(TGridColumn *column)
{
    const int index = ColumnIndex(column);
    if (index < 0)
        return;
    m_model->ColumnChanged(index);
    layOutColumn(index);
    ColumnsLaidOut();
}

void TCustomGridView::followDataSet(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    int column = currentIndex().isValid() ? currentIndex().column() : -1;
    // The focused column is kept while the record changes; without one, or if it is hidden, the
    // first visible column is taken. If all are hidden, the current cell stays as it is.
    if (column < 0 || isColumnHidden(column)) {
        column = 0;
        while (column < m_columnList.size() && isColumnHidden(column))
            ++column;
    }
    if (column >= m_columnList.size())
        return;
    // The flag tells the currentChanged handler that this move came from the dataset.
    m_following = true;
    setCurrentIndex(m_model->index(row, column));
    m_following = false;
}

TGridColumn *TCustomGridView::FocusedColumn() const
{
    return currentIndex().isValid() ? Column(currentIndex().column()) : nullptr;
}

void TCustomGridView::SetFocusedColumn(TGridColumn *column)
{
    const int index = ColumnIndex(column);
    if (index < 0)
        return;
    // With no current cell, row 0 is used, and the selection handler then moves the dataset there
    // if it was on another record.
    const int row = currentIndex().isValid() ? currentIndex().row() : 0;
    if (m_model->rowCount() == 0)
        return;
    setCurrentIndex(m_model->index(row, index));
}

bool TCustomGridView::IsLastVisibleColumn(const TGridColumn *column) const
{
    for (int i = int(m_columnList.size()) - 1; i >= 0; --i) {
        if (m_columnList[i]->Visible())
            return m_columnList[i] == column;
    }
    return false;
}

void TCustomGridView::SelectNextColumn()
{
    if (m_columnList.isEmpty() || m_model->rowCount() == 0)
        return;
    const int row = currentIndex().isValid() ? currentIndex().row() : 0;
    const int start = currentIndex().isValid() ? currentIndex().column() : -1;
    const int count = int(m_columnList.size());
    for (int step = 1; step <= count; ++step) {
        // Starting from -1 the first candidate is column 0. With 4 columns, focus on 3 and column
        // 0 hidden, step 1 gives 0 and step 2 gives 1. The last step returns to the start, so a
        // lone visible column is chosen again.
        const int candidate = (start + step) % count;
        if (m_columnList[candidate]->Visible()) {
            setCurrentIndex(m_model->index(row, candidate));
            return;
        }
    }
}

bool TCustomGridView::ReadOnly() const
{
    return m_model->ReadOnly();
}

void TCustomGridView::SetReadOnly(bool readOnly)
{
    m_model->SetReadOnly(readOnly);
    // The model's flag is matched by the view's triggers, so double click, the edit key and typing
    // start an editor only when the grid is writable.
    setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers
                             : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
}

void TCustomGridView::SetGridStyleSheet(const TcxGridTableViewStyleSheet *sheet)
{
    // Only the pointer is stored and passed on, so the sheet must outlive its use by the grid.
    m_sheet = sheet;
    m_model->SetStyleSheet(sheet);
    if (sheet) {
        QPalette p = palette();
        p.setColor(QPalette::Base, sheet->Background.Color);
        p.setColor(QPalette::Highlight, sheet->Selection.Color);
        p.setColor(QPalette::HighlightedText, sheet->Selection.TextColor);
        // setColor without a group writes all groups, so the inactive colours have to follow the
        // general ones or they would be overwritten.
        p.setColor(QPalette::Inactive, QPalette::Highlight, sheet->Inactive.Color);
        p.setColor(QPalette::Inactive, QPalette::HighlightedText, sheet->Inactive.TextColor);
        setPalette(p);
        horizontalHeader()->setFont(sheet->Header.Font);
    }
    viewport()->update();
}

void TCustomGridView::paintEvent(QPaintEvent *event)
{
    QTableView::paintEvent(event);
    // The no-data text needs a dataset: a grid not bound to one stays blank.
    if (m_model->rowCount() > 0 || !m_model->DataSet())
        return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
    painter.drawText(viewport()->rect().adjusted(4, 4, -4, -4), Qt::AlignHCenter | Qt::AlignTop, GridNoDataText());
}

void TCustomGridView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A handler replaces the default action, so a double click on a cell does not start editing.
    // Clicks outside the cells still go to the base class.
    if (OnDblClick && indexAt(event->position().toPoint()).isValid()) {
        Guarded([&] { OnDblClick(); });
        return;
    }
    QTableView::mouseDoubleClickEvent(event);
}
