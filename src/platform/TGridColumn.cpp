/*
 * Holds the settings of one grid column and tells the view after each change made through the
 * setters here. The field is not stored but found by name in the view's current dataset.
 */
#include "platform/TGridColumn.h"
#include "platform/TCustomGridView.h"
#include "platform/core/TDataSet.h"
#include "platform/core/TDataSource.h"

int TGridColumn::Index() const
{
    return m_view->ColumnIndex(this);
}

TField *TGridColumn::Field() const
{
    TDataSet *ds = m_view->DataSource() ? m_view->DataSource()->DataSet() : nullptr;
    return ds && ds->Active() ? ds->FindField(m_fieldName) : nullptr;
}

void TGridColumn::SetFieldName(const QString &name)
{
    m_fieldName = name;
    changed();
}

QString TGridColumn::Caption() const
{
    // The title falls back in steps: the given caption, the field's display name, then the bare
    // field name while no field is found. Setting an empty caption therefore restores the
    // automatic title.
    if (!m_caption.isEmpty())
        return m_caption;
    const TField *field = Field();
    return field ? field->DisplayName() : m_fieldName;
}

void TGridColumn::SetCaption(const QString &caption)
{
    m_caption = caption;
    changed();
}

void TGridColumn::SetWidth(int width)
{
    m_width = width;
    changed();
}

void TGridColumn::SetVisible(bool visible)
{
    m_visible = visible;
    changed();
}

void TGridColumn::SetSortOrder(TcxDataSortOrder order)
{
    m_sortOrder = order;
    changed();
}

void TGridColumn::SetButton(TButtonKind kind, const QString &caption)
{
    m_buttonKind = kind;
    m_buttonCaption = caption;
    changed();
}

void TGridColumn::SetButtonEnabled(bool enabled)
{
    m_buttonEnabled = enabled;
    changed();
}

void TGridColumn::SetCheck(const QVariant &valueChecked, const QVariant &valueUnchecked)
{
    // Nothing in this class clears the mark again, so a column once made a check column stays one.
    m_check = true;
    m_valueChecked = valueChecked;
    m_valueUnchecked = valueUnchecked;
    changed();
}

void TGridColumn::SetBandIndex(int band)
{
    m_bandIndex = band;
    changed();
}

void TGridColumn::changed()
{
    // The view is called at once and without a null test, so a column needs a living view for
    // every setter that ends here.
    m_view->ColumnChanged(this);
}
