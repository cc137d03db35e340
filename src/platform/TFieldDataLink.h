#pragma once
// The tie of one data-aware control to one field of a data source: tells
// the control when to show the field again and when to write its text.
#include "platform/core/TDataSource.h"

#include <QObject>
#include <QPointer>
#include <functional>

class TFieldDataLink : public QObject
{
    Q_OBJECT

public:
    explicit TFieldDataLink(QObject *parent = nullptr) : QObject(parent) {}

    TDataSource *DataSource() const { return m_source; }
    void SetDataSource(TDataSource *source);
    const QString &FieldName() const { return m_fieldName; }
    void SetFieldName(const QString &name);
    // nullptr while the dataset is closed or has no such field.
    TField *Field() const;

    // The user typed: the dataset goes into edit state (when the source
    // allows) and the control's text waits to be written.
    bool Edit();
    bool Modified() const { return m_modified; }
    void SetModified(bool modified) { m_modified = modified; }
    // Writes a typed text into the field when it was changed.
    void WriteText(const QString &text);
    void WriteValue(const QVariant &value);

    // The control shows the field's current value.
    std::function<void()> OnDataChange;
    // The control writes its pending text (the dataset posts).
    std::function<void()> OnUpdateData;

private:
    void dataEvent(TDataEvent event, int first, int last);
    void refresh();

    QPointer<TDataSource> m_source;
    QMetaObject::Connection m_connection;
    QMetaObject::Connection m_dataSetConnection;
    QString m_fieldName;
    bool m_modified = false;
    bool m_writing = false;
};
