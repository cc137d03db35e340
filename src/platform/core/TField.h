#pragma once
// Field and parameter values of the dataset layer, read and written in the
// module's own formats.
#include <QDateTime>
#include <QString>
#include <QVariant>

enum class TFieldType {
    ftUnknown, ftString, ftSmallint, ftInteger, ftLargeint, ftFloat, ftCurrency, ftBCD,
    ftDate, ftTime, ftDateTime, ftBoolean, ftBlob, ftMemo
};

TFieldType FieldTypeOf(const QVariant &value);
TFieldType FieldTypeOf(QMetaType type);
QMetaType MetaTypeOf(TFieldType type);
// The two kinds of numeric column: whole numbers (smallint, integer,
// bigint) and decimals (numeric and float8 arrive as ftFloat; currency and
// BCD fields count as decimals too).
bool IsIntegerType(TFieldType type);
bool IsFloatType(TFieldType type);
// PostgreSQL type name for an explicit cast of a bind whose type the server cannot infer.
QString PgTypeName(TFieldType type);

// Conversions shared by fields and parameters; Null reads as 0, "" or an
// invalid date.
namespace VariantText {
QString AsString(const QVariant &v);
double AsFloat(const QVariant &v);
int AsInteger(const QVariant &v);
qlonglong AsLargeInt(const QVariant &v);
QDateTime AsDateTime(const QVariant &v);
bool IsNull(const QVariant &v);
}

class TDataSet;

class TField
{
public:
    TField(TDataSet *dataSet, int index, QString name, TFieldType type, int size)
        : m_dataSet(dataSet), m_index(index), m_name(std::move(name)), m_type(type), m_size(size) {}

    const QString &FieldName() const { return m_name; }
    TFieldType DataType() const { return m_type; }
    int Size() const { return m_size; }
    int Index() const { return m_index; }
    TDataSet *DataSet() const { return m_dataSet; }
    QString DisplayName() const { return m_displayLabel.isEmpty() ? m_name : m_displayLabel; }
    void SetDisplayLabel(const QString &label) { m_displayLabel = label; }
    // A FormatFloat picture for numbers ("#,##0.00"); empty for the plain text.
    QString DisplayFormat;
    // The suite's edit mask ("00000-000", "00.000.000/0000-00;0;_"): what the
    // data-aware edits let the user type and whether the mask's literals are
    // stored with the value (they are unless the second part is "0").
    QString EditMask;
    bool ReadOnly = false;
    bool Visible = true;
    // The numeric(p, s) of the column the query read the field from; 0 when
    // the column has none (a computed value, a double, another type).
    int Precision = 0;
    int Scale = 0;
    // Off where the window judges the number's room itself, at post, with a
    // message that names the field.
    bool ChecksColumnLimit = true;
    bool IsBlob() const { return m_type == TFieldType::ftBlob || m_type == TFieldType::ftMemo; }
    bool IsNumeric() const;

    QVariant Value() const;
    // Only while the dataset is in edit or insert state.
    void SetValue(const QVariant &value);
    void Clear() { SetValue(QVariant()); }
    // The value as stored before the pending change (Null for a new row).
    QVariant OldValue() const;
    bool IsNull() const { return VariantText::IsNull(Value()); }
    QString AsString() const { return VariantText::AsString(Value()); }
    double AsFloat() const { return VariantText::AsFloat(Value()); }
    int AsInteger() const { return VariantText::AsInteger(Value()); }
    qlonglong AsLargeInt() const { return VariantText::AsLargeInt(Value()); }
    QDateTime AsDateTime() const { return VariantText::AsDateTime(Value()); }
    QByteArray AsBytes() const { return Value().toByteArray(); }
    void SetAsString(const QString &value) { SetValue(value); }
    void SetAsFloat(double value) { SetValue(value); }
    void SetAsInteger(int value) { SetValue(value); }
    void SetAsLargeInt(qlonglong value) { SetValue(value); }
    void SetAsDateTime(const QDateTime &value) { SetValue(value); }
    void SetAsBytes(const QByteArray &value) { SetValue(value); }
    // The text shown in grids and edits, in the module's formats.
    QString DisplayText() const { return DisplayTextOf(Value()); }
    // The same for a value of this field on any row (grids).
    QString DisplayTextOf(const QVariant &value) const;
    // Blob fields: written since the edit began.
    bool Modified() const;

    // A value for this field from a typed text (edits, grids): numbers read
    // with the decimal comma, dates as "dd/mm/yyyy"; empty text is Null. A
    // number past the field's column raises EColumnLimit (ChecksColumnLimit).
    QVariant ValueFromText(const QString &text) const;
    // A value of any kind converted to this field's kind.
    QVariant Coerced(const QVariant &value) const;

private:
    TDataSet *m_dataSet;
    int m_index;
    QString m_name;
    TFieldType m_type;
    int m_size;
    QString m_displayLabel;
};

class TParam
{
public:
    TParam() = default;
    explicit TParam(QString name) : m_name(std::move(name)) {}

    const QString &Name() const { return m_name; }
    TFieldType DataType() const { return m_type; }
    void SetDataType(TFieldType type) { m_type = type; }
    const QVariant &Value() const { return m_value; }
    // An untyped parameter takes the kind of the value it is given.
    void SetValue(const QVariant &value);
    void SetAsString(const QString &value) { m_type = TFieldType::ftString; m_value = value; }
    void SetAsFloat(double value) { m_type = TFieldType::ftFloat; m_value = value; }
    void SetAsInteger(int value) { m_type = TFieldType::ftInteger; m_value = value; }
    void SetAsLargeInt(qlonglong value) { m_type = TFieldType::ftLargeint; m_value = value; }
    void SetAsDateTime(const QDateTime &value) { m_type = TFieldType::ftDateTime; m_value = value; }
    void SetAsDate(const QDate &value) { m_type = TFieldType::ftDate; m_value = value; }
    void SetAsBlob(const QByteArray &value) { m_type = TFieldType::ftBlob; m_value = value; }
    void Clear() { m_value = QVariant(); }
    bool IsNull() const { return VariantText::IsNull(m_value); }
    QString AsString() const { return VariantText::AsString(m_value); }
    double AsFloat() const { return VariantText::AsFloat(m_value); }
    int AsInteger() const { return VariantText::AsInteger(m_value); }

    // The value as bound: empty text is NULL (the suite's database made no
    // difference), typed by DataType.
    QVariant BindValue() const;

private:
    QString m_name;
    TFieldType m_type = TFieldType::ftUnknown;
    QVariant m_value;
};

class TParams
{
public:
    int Count() const { return int(m_items.size()); }
    TParam &operator[](int index) { return m_items[index]; }
    const TParam &operator[](int index) const { return m_items[index]; }
    TParam *FindParam(const QString &name);
    // Raises "Parameter '<name>' not found" for an unknown name.
    TParam &ParamByName(const QString &name);
    // Rebuilds the list for these names, keeping the type and value of names kept.
    void Rebuild(const QStringList &names);
    // Copies names, types and values (a query's parameters copied with its SQL).
    void Assign(const TParams &other) { m_items = other.m_items; }
    QList<TParam>::iterator begin() { return m_items.begin(); }
    QList<TParam>::iterator end() { return m_items.end(); }

private:
    QList<TParam> m_items;
};
