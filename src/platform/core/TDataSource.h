#pragma once
// The link between a dataset and the controls that show it: one source
// watches one dataset and passes on what happens to it as signals.
#include "platform/core/TDataSet.h"

#include <QObject>

class TDataSource : public QObject, private TDataObserver
{
    Q_OBJECT

public:
    explicit TDataSource(QObject *parent = nullptr);
    ~TDataSource() override;

    TDataSet *DataSet() const { return m_dataSet; }
    void SetDataSet(TDataSet *dataSet);
    // Typing into a data-aware control puts the dataset into edit state.
    bool AutoEdit = true;
    // Puts the dataset into edit state when AutoEdit allows; false otherwise.
    bool Edit();

Q_SIGNALS:
    void dataEvent(TDataEvent event, int first, int last);
    void dataSetChanged();  // another dataset, or it went away
    void updateRecord();    // write pending text into the fields now

private:
    void DataEvent(TDataEvent event, int first, int last) override;
    void DataSetDestroyed() override;

    TDataSet *m_dataSet = nullptr;
};
