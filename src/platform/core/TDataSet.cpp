#include "platform/core/TDataSet.h"
#include "platform/core/Exceptions.h"

void TDataSet::Open()
{
    if (m_active)
        return;
    InternalOpen();
    m_active = true;
    m_current = -1;
    First();
    if (AfterOpen)
        AfterOpen(*this);
}

void TDataSet::Close()
{
    if (!m_active)
        return;
    InternalClose();
    m_rows.clear();
    m_active = false;
    m_current = -1;
    m_eof = m_bof = true;
    if (AfterClose)
        AfterClose(*this);
}

bool TDataSet::FetchUpTo(int index) const
{
    return index >= 0 && index < m_rows.size();
}

bool TDataSet::IsEmpty() const
{
    return !m_active || !FetchUpTo(0);
}

int TDataSet::RecordCount() const
{
    return m_active ? KnownRowCount() : 0;
}

void TDataSet::doScroll()
{
    if (AfterScroll)
        AfterScroll(*this);
}

void TDataSet::First()
{
    m_bof = true;
    if (FetchUpTo(0)) {
        m_current = 0;
        m_eof = false;
    } else {
        m_current = -1;
        m_eof = true;
    }
    doScroll();
}

void TDataSet::Next()
{
    if (m_current >= 0 && FetchUpTo(m_current + 1)) {
        ++m_current;
        m_bof = false;
        doScroll();
    } else {
        m_eof = true;
    }
}

void TDataSet::Prior()
{
    if (m_current > 0) {
        --m_current;
        m_eof = false;
        doScroll();
    } else {
        m_bof = true;
    }
}

void TDataSet::Last()
{
    const int count = RecordCount();
    if (count > 0) {
        FetchUpTo(count - 1);
        m_current = count - 1;
        m_bof = false;
    }
    m_eof = true;
    doScroll();
}

void TDataSet::SetRecNo(int index)
{
    if (FetchUpTo(index)) {
        m_current = index;
        m_eof = m_bof = false;
        doScroll();
    }
}

TField *TDataSet::FindField(const QString &name) const
{
    for (const auto &field : m_fields) {
        if (field->FieldName().compare(name, Qt::CaseInsensitive) == 0)
            return field.get();
    }
    return nullptr;
}

TField &TDataSet::FieldByName(const QString &name) const
{
    TField *field = FindField(name);
    if (!field)
        throw Exception(QStringLiteral("Field '%1' not found").arg(name));
    return *field;
}

QVariant TDataSet::ValueAt(int row, int column) const
{
    if (!FetchUpTo(row))
        return {};
    return m_rows[row].value(column);
}

void TDataSet::SetValueAt(int row, int column, const QVariant &value)
{
    if (FetchUpTo(row))
        m_rows[row][column] = value;
}

QVariant TDataSet::CurrentValue(int column) const
{
    return m_current < 0 ? QVariant() : ValueAt(m_current, column);
}

void TDataSet::SetCurrentValue(int column, const QVariant &value)
{
    if (m_current < 0)
        throw Exception(QStringLiteral("Dataset vazio: nenhum registro atual"));
    SetValueAt(m_current, column, value);
}

TField &TDataSet::AddField(const QString &name, TFieldType type, int size)
{
    m_fields.push_back(std::make_unique<TField>(this, int(m_fields.size()), name, type, size));
    return *m_fields.back();
}

void TMemDataSet::FieldDefsAdd(const QString &name, TFieldType type, int size)
{
    m_defs.append({name, type, size});
}

void TMemDataSet::AppendRecord(const QVector<QVariant> &values)
{
    if (!m_active)
        Open();
    QVector<QVariant> row(FieldCount());
    for (int i = 0; i < row.size() && i < values.size(); ++i)
        row[i] = values[i];
    m_rows.append(row);
    m_current = int(m_rows.size()) - 1;
    m_eof = m_bof = false;
    doScroll();
}

void TMemDataSet::ClearRows()
{
    m_rows.clear();
    m_current = -1;
    m_eof = m_bof = true;
}

void TMemDataSet::InternalOpen()
{
    if (m_fields.empty()) {
        for (const Def &def : m_defs)
            AddField(def.name, def.type, def.size);
    }
}
