/*
 * Keeps an observer registration on one dataset, moves it when another is set, and re-emits the
 * dataset's notices as Qt signals.
 */
#include "platform/core/TDataSource.h"

TDataSource::TDataSource(QObject *parent) : QObject(parent) {}

TDataSource::~TDataSource()
{
    if (m_dataSet)
        m_dataSet->RemoveObserver(this);
}

void TDataSource::SetDataSet(TDataSet *dataSet)
{
    if (m_dataSet == dataSet)
        return;
    if (m_dataSet)
        m_dataSet->RemoveObserver(this);
    m_dataSet = dataSet;
    if (m_dataSet)
        m_dataSet->AddObserver(this);
    Q_EMIT dataSetChanged();
}

bool TDataSource::Edit()
{
    if (!m_dataSet || !m_dataSet->Active())
        return false;
    if (m_dataSet->Editing())
        return true;
    if (!AutoEdit)
        return false;
    m_dataSet->Edit();
    return true;
}

void TDataSource::DataEvent(TDataEvent event, int first, int last)
{
    if (event == TDataEvent::UpdateRecord)
        Q_EMIT updateRecord();
    Q_EMIT dataEvent(event, first, last);
}

void TDataSource::DataSetDestroyed()
{
    // The dataset is already going, so the pointer is only cleared; a RemoveObserver call from
    // here or later from the destructor would reach a dying object.
    m_dataSet = nullptr;
    Q_EMIT dataSetChanged();
}
