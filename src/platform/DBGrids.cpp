/*
 * Creates columns by field name and maps the grid's current cell to a column index, holding no
 * selection state of its own.
 */
#include "platform/DBGrids.h"

TDBGrid::TDBGrid(QWidget *parent) : TCustomGridView(parent)
{
    DefaultColumns = true;
    SetReadOnly(false);
}

TColumn *TDBGrid::AddColumn(const QString &fieldName, const QString &title, int width)
{
    TColumn *column = CreateColumn();
    column->SetFieldName(fieldName);
    // An empty title leaves the new column's caption untouched.
    if (!title.isEmpty())
        column->SetCaption(title);
    column->SetWidth(width);
    return column;
}

int TDBGrid::SelectedIndex() const
{
    return currentIndex().isValid() ? currentIndex().column() : -1;
}

void TDBGrid::SetSelectedIndex(int index)
{
    SetFocusedColumn(Column(index));
}
