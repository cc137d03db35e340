#pragma once
// Datasets: an ordered set of rows with named fields and a current row.
// TQuery fills its rows from the server as they are reached.
#include "platform/core/TField.h"

#include <QVector>
#include <functional>
#include <memory>
#include <vector>

class TDataSet
{
public:
    TDataSet() = default;
    virtual ~TDataSet() = default;
    TDataSet(const TDataSet &) = delete;
    TDataSet &operator=(const TDataSet &) = delete;

    void Open();
    void Close();
    bool Active() const { return m_active; }
    void SetActive(bool active) { active ? Open() : Close(); }

    void First();
    void Next();
    void Prior();
    void Last();
    bool Eof() const { return m_eof; }
    bool Bof() const { return m_bof; }
    bool IsEmpty() const;
    int RecordCount() const;
    // Zero-based index of the current row, -1 when empty.
    int RecNo() const { return m_current; }
    void SetRecNo(int index);

    int FieldCount() const { return int(m_fields.size()); }
    TField &Fields(int index) { return *m_fields.at(size_t(index)); }
    // Field names match without regard to case.
    TField *FindField(const QString &name) const;
    // Raises "Field '<name>' not found".
    TField &FieldByName(const QString &name) const;
    QVariant FieldValues(const QString &name) const { return FieldByName(name).Value(); }

    // Row storage, also for the grid layer.
    QVariant ValueAt(int row, int column) const;
    void SetValueAt(int row, int column, const QVariant &value);
    QVariant CurrentValue(int column) const;
    void SetCurrentValue(int column, const QVariant &value);

    std::function<void(TDataSet &)> AfterOpen;
    std::function<void(TDataSet &)> AfterClose;
    std::function<void(TDataSet &)> AfterScroll;

protected:
    virtual void InternalOpen() = 0;
    virtual void InternalClose() {}
    // Makes rows up to index available; false when there is no such row.
    virtual bool FetchUpTo(int index) const;
    virtual int KnownRowCount() const { return int(m_rows.size()); }

    void ClearFields() { m_fields.clear(); }
    TField &AddField(const QString &name, TFieldType type, int size);
    void doScroll();

    std::vector<std::unique_ptr<TField>> m_fields;
    mutable QVector<QVector<QVariant>> m_rows;
    int m_current = -1;
    bool m_eof = true;
    bool m_bof = true;
    bool m_active = false;
};

// A client-side dataset whose fields are declared in code.
class TMemDataSet : public TDataSet
{
public:
    void FieldDefsAdd(const QString &name, TFieldType type, int size = 0);
    // Appends a row of values in field order and makes it current.
    void AppendRecord(const QVector<QVariant> &values);
    void ClearRows();

protected:
    void InternalOpen() override;

private:
    struct Def { QString name; TFieldType type; int size; };
    QVector<Def> m_defs;
};
