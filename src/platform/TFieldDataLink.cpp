/*
 * Connects one control to one field through callbacks and the source's events. Edit marks the
 * control's text as modified, WriteText writes only while that mark is set, and a refresh or a
 * successful write clears it. The field is looked up by name each time, so it follows the dataset
 * as it opens and closes.
 */
#include "platform/TFieldDataLink.h"

void TFieldDataLink::SetDataSource(TDataSource *source)
{
    if (m_connection)
        disconnect(m_connection);
    if (m_dataSetConnection)
        disconnect(m_dataSetConnection);
    m_source = source;
    if (source) {
        m_connection = connect(source, &TDataSource::dataEvent, this, &TFieldDataLink::dataEvent);
        // A source that is handed another dataset shows that dataset's row at
        // once, as a source that scrolls does.
        m_dataSetConnection = connect(source, &TDataSource::dataSetChanged, this, &TFieldDataLink::refresh);
    }
    m_modified = false;
    if (OnDataChange)
        OnDataChange();
}

void TFieldDataLink::SetFieldName(const QString &name)
{
    m_fieldName = name;
    m_modified = false;
    if (OnDataChange)
        OnDataChange();
}

TField *TFieldDataLink::Field() const
{
    TDataSet *ds = m_source ? m_source->DataSet() : nullptr;
    return ds && ds->Active() ? ds->FindField(m_fieldName) : nullptr;
}

bool TFieldDataLink::Edit()
{
    TField *field = Field();
    // A field that is not null proves that m_source is set, so the order of these tests matters.
    if (!field || field->ReadOnly || !m_source->Edit())
        return false;
    m_modified = true;
    return true;
}

void TFieldDataLink::WriteText(const QString &text)
{
    if (!m_modified)
        return;
    TField *field = Field();
    if (field)
        WriteValue(field->ValueFromText(text));
}

void TFieldDataLink::WriteValue(const QVariant &value)
{
    TField *field = Field();
    if (!field || !m_source->Edit())
        return;
    // SetValue may report FieldChanged for this very field; the flag keeps that from refreshing
    // the control during its own write. It is cleared on failure too, or later changes would be
    // ignored.
    m_writing = true;
    try {
        field->SetValue(value);
    } catch (...) {
        m_writing = false;
        throw;
    }
    m_writing = false;
    // Reached only on success: after an exception the text still counts as modified and can be
    // written again.
    m_modified = false;
}

void TFieldDataLink::dataEvent(TDataEvent event, int first, int)
{
    switch (event) {
    case TDataEvent::UpdateRecord:
        if (OnUpdateData)
            OnUpdateData();
        break;
    case TDataEvent::FieldChanged:
        // For this event, first is the index of the changed field.
        if (m_writing || !Field() || Field()->Index() != first)
            break;
        refresh();
        break;
    case TDataEvent::StateChanged:
        // Entering edit state keeps what the user is typing.
        if (!(m_source->DataSet() && m_source->DataSet()->Editing()))
            refresh();
        break;
    case TDataEvent::Scrolled:
    case TDataEvent::EndReset:
        refresh();
        break;
    default:
        break;
    }
}

void TFieldDataLink::refresh()
{
    m_modified = false;
    if (OnDataChange)
        OnDataChange();
}
