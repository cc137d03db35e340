#pragma once
// The classic data grid: columns with a title, one column per field when
// none were defined, the selected column as SelectedIndex.
#include "platform/TCustomGridView.h"

using TColumn = TGridColumn;

class TDBGrid : public TCustomGridView
{
    Q_OBJECT

public:
    explicit TDBGrid(QWidget *parent = nullptr);

    TColumn *Columns(int index) const { return Column(index); }
    TColumn *AddColumn(const QString &fieldName, const QString &title = {}, int width = 64);
    // Index of the selected column, -1 without a current cell.
    int SelectedIndex() const;
    void SetSelectedIndex(int index);
};
