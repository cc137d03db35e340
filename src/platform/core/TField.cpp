/*
 * Maps between Qt value types, field types and PostgreSQL type names, and converts values between
 * them for fields and parameters. The VariantText functions hold the shared conversion rules. A
 * field keeps no value of its own: it reads from and writes to its dataset by index, and Coerced
 * brings a value to the field's type on the way in. Entered text goes through ValueFromText and
 * shown text through DisplayTextOf. Parameters keep their own value and settle its type in
 * BindValue, when it is sent.
 */
#include "platform/core/TField.h"

#include "platform/core/ColumnLimit.h"

#include "platform/core/EditMask.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/TDataSet.h"

#include <cmath>

// Signed and unsigned types of one width share a field type. A type not listed gives ftUnknown,
// which later code treats as "not decided yet" rather than as an error.
TFieldType FieldTypeOf(QMetaType type)
{
    switch (type.id()) {
    case QMetaType::QString:
    case QMetaType::QChar:
        return TFieldType::ftString;
    case QMetaType::Short:
    case QMetaType::UShort:
        return TFieldType::ftSmallint;
    case QMetaType::Int:
    case QMetaType::UInt:
        return TFieldType::ftInteger;
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return TFieldType::ftLargeint;
    case QMetaType::Double:
    case QMetaType::Float:
        return TFieldType::ftFloat;
    case QMetaType::QDate:
        return TFieldType::ftDate;
    case QMetaType::QTime:
        return TFieldType::ftTime;
    case QMetaType::QDateTime:
        return TFieldType::ftDateTime;
    case QMetaType::Bool:
        return TFieldType::ftBoolean;
    case QMetaType::QByteArray:
        return TFieldType::ftBlob;
    default:
        return TFieldType::ftUnknown;
    }
}

TFieldType FieldTypeOf(const QVariant &value)
{
    return FieldTypeOf(value.metaType());
}

// Not an exact inverse of FieldTypeOf: ftSmallint is held as int, which maps back to ftInteger,
// and ftCurrency and ftBCD are held as double, which maps back to ftFloat. An unknown type is held
// as text.
QMetaType MetaTypeOf(TFieldType type)
{
    switch (type) {
    case TFieldType::ftString:
    case TFieldType::ftMemo:
        return QMetaType(QMetaType::QString);
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
        return QMetaType(QMetaType::Int);
    case TFieldType::ftLargeint:
        return QMetaType(QMetaType::LongLong);
    case TFieldType::ftFloat:
    case TFieldType::ftCurrency:
    case TFieldType::ftBCD:
        return QMetaType(QMetaType::Double);
    case TFieldType::ftDate:
        return QMetaType(QMetaType::QDate);
    case TFieldType::ftTime:
        return QMetaType(QMetaType::QTime);
    case TFieldType::ftDateTime:
        return QMetaType(QMetaType::QDateTime);
    case TFieldType::ftBoolean:
        return QMetaType(QMetaType::Bool);
    case TFieldType::ftBlob:
        return QMetaType(QMetaType::QByteArray);
    case TFieldType::ftUnknown:
        break;
    }
    return QMetaType(QMetaType::QString);
}

QString PgTypeName(TFieldType type)
{
    switch (type) {
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
        return QStringLiteral("integer");
    case TFieldType::ftLargeint:
        return QStringLiteral("bigint");
    case TFieldType::ftFloat:
    case TFieldType::ftCurrency:
    case TFieldType::ftBCD:
        return QStringLiteral("numeric");
    case TFieldType::ftDate:
        return QStringLiteral("date");
    case TFieldType::ftTime:
        return QStringLiteral("time");
    case TFieldType::ftDateTime:
        return QStringLiteral("timestamp");
    case TFieldType::ftBoolean:
        return QStringLiteral("boolean");
    case TFieldType::ftBlob:
        return QStringLiteral("bytea");
    // Text, memo and unknown types all end up here.
    default:
        return QStringLiteral("text");
    }
}

namespace VariantText {

bool IsNull(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

QString AsString(const QVariant &v)
{
    if (IsNull(v))
        return {};
    // Numbers and dates use the program's own formatting functions instead of QVariant's
    // conversion, and a boolean reads "True" where Qt would give "true". Times take Qt's own text.
    switch (v.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return FloatToStr(v.toDouble());
    case QMetaType::QDate:
        return DateToStr(v.toDate());
    case QMetaType::QDateTime:
        return DateTimeToStr(v.toDateTime());
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return v.toString();
    }
}

double AsFloat(const QVariant &v)
{
    // Null counts as zero, here and in AsLargeInt; a caller that must tell the two apart asks
    // IsNull first.
    if (IsNull(v))
        return 0;
    if (v.metaType().id() == QMetaType::QString)
        return StrToFloat(v.toString());
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(v.toString()));
    return d;
}

int AsInteger(const QVariant &v)
{
    return int(AsLargeInt(v));
}

qlonglong AsLargeInt(const QVariant &v)
{
    if (IsNull(v))
        return 0;
    switch (v.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        // Rounds halves away from zero, 2.5 to 3 and -2.5 to -3, where a plain cast would cut the
        // fraction off. AsInteger gets the same rule through this function.
        return qlonglong(std::llround(v.toDouble()));
    case QMetaType::QString: {
        bool ok = false;
        // The whole text must be an integer: " 12 " gives 12 after trimming, while "12.5" raises
        // an error instead of being rounded.
        const qlonglong n = v.toString().trimmed().toLongLong(&ok);
        if (!ok)
            throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(v.toString()));
        return n;
    }
    default:
        return v.toLongLong();
    }
}

QDateTime AsDateTime(const QVariant &v)
{
    if (IsNull(v))
        return {};
    // The first valid moment of that day in local time, which is not midnight where a clock change
    // skips it.
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().startOfDay();
    if (v.metaType().id() == QMetaType::QString) {
        QDate date;
        // Expects a date of ten characters, one separator that is skipped, then hh:mm:ss. A time
        // that does not match, such as "08:30" without seconds, becomes midnight; a date that does
        // not match raises an error.
        if (TryStrToDate(v.toString().left(10), date)) {
            const QTime time = QTime::fromString(v.toString().mid(11), QStringLiteral("hh:mm:ss"));
            return QDateTime(date, time.isValid() ? time : QTime(0, 0));
        }
        throw EConvertError(QStringLiteral("'%1' is not a valid date and time").arg(v.toString()));
    }
    return v.toDateTime();
}

} // namespace VariantText

bool IsIntegerType(TFieldType type)
{
    return type == TFieldType::ftSmallint || type == TFieldType::ftInteger || type == TFieldType::ftLargeint;
}

bool IsFloatType(TFieldType type)
{
    return type == TFieldType::ftFloat || type == TFieldType::ftCurrency || type == TFieldType::ftBCD;
}

bool TField::IsNumeric() const
{
    return IsIntegerType(m_type) || IsFloatType(m_type);
}

QVariant TField::Value() const
{
    return m_dataSet->FieldValue(m_index);
}

void TField::SetValue(const QVariant &value)
{
    // Converted before it is stored, so a value that does not convert throws before the dataset is
    // touched.
    m_dataSet->SetFieldValue(m_index, Coerced(value));
}

QVariant TField::OldValue() const
{
    return m_dataSet->OldFieldValue(m_index);
}

bool TField::Modified() const
{
    return m_dataSet->FieldModified(m_index);
}

QString TField::DisplayTextOf(const QVariant &v) const
{
    if (VariantText::IsNull(v))
        return {};
    // A number with a DisplayFormat is done here. Without one it goes on to the default branch,
    // where an EditMask can still apply; date-times and blobs do not use the mask.
    if (IsNumeric() && !DisplayFormat.isEmpty())
        return FormatFloat(DisplayFormat, VariantText::AsFloat(v));
    switch (m_type) {
    case TFieldType::ftDateTime: {
        const QDateTime dt = VariantText::AsDateTime(v);
        // A time of exactly midnight is taken as "no time given", so only the date is shown.
        return dt.time() == QTime(0, 0) ? DateToStr(dt.date()) : DateTimeToStr(dt);
    }
    case TFieldType::ftBlob:
        return QStringLiteral("(BLOB)");
    default:
        if (!EditMask.isEmpty())
            return TEditMask::Parse(EditMask).DisplayText(VariantText::AsString(v));
        return VariantText::AsString(v);
    }
}

QVariant TField::ValueFromText(const QString &text) const
{
    // Cleared text means null of the field's type, not zero.
    if (text.isEmpty())
        return QVariant(MetaTypeOf(m_type));
    switch (m_type) {
    case TFieldType::ftDate:
        return StrToDate(text.trimmed());
    case TFieldType::ftDateTime:
        return VariantText::AsDateTime(QVariant(text.trimmed()));
    default:
        break;
    }
    // Read as a number first, so a whole number past its type is told by
    // its limit rather than as a text that does not convert.
    QString number;
    // Text that does not read as a number skips the limit check and is left to Coerced, which
    // raises the conversion error.
    if (ChecksColumnLimit && IsNumeric() && TryNumberText(text, number)) {
        const TColumnLimit limit = TColumnLimit::OfField(*this);
        if (!limit.FitsNumber(number))
            throw EColumnLimit(limit.Message());
    }
    return Coerced(QVariant(text));
}

QVariant TField::Coerced(const QVariant &value) const
{
    const QMetaType target = MetaTypeOf(m_type);
    // Null stays null but takes the field's type, so the stored variant still tells what it would
    // hold.
    if (VariantText::IsNull(value))
        return QVariant(target);
    if (m_type == TFieldType::ftUnknown || value.metaType() == target)
        return value;
    // Only values of another type get here: a double 2.5 for an ftInteger field becomes 3, and a
    // date-time for an ftDate field loses its time.
    switch (m_type) {
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
        return VariantText::AsInteger(value);
    case TFieldType::ftLargeint:
        return VariantText::AsLargeInt(value);
    case TFieldType::ftFloat:
    case TFieldType::ftCurrency:
    case TFieldType::ftBCD:
        return VariantText::AsFloat(value);
    case TFieldType::ftString:
    case TFieldType::ftMemo:
        return VariantText::AsString(value);
    case TFieldType::ftDate:
        return VariantText::AsDateTime(value).date();
    case TFieldType::ftDateTime:
        return VariantText::AsDateTime(value);
    case TFieldType::ftBoolean:
        return value.toBool();
    case TFieldType::ftBlob:
        return value.toByteArray();
    default:
        return value;
    }
}

void TParam::SetValue(const QVariant &value)
{
    // The first value with a known type settles the parameter's type and later values leave it
    // alone. An invalid variant gives ftUnknown, so the type stays open for the next value.
    if (m_type == TFieldType::ftUnknown)
        m_type = FieldTypeOf(value);
    m_value = value;
}

QVariant TParam::BindValue() const
{
    // A type still open is taken from the value, so that even a null is bound with a type.
    const QMetaType target = MetaTypeOf(m_type == TFieldType::ftUnknown ? FieldTypeOf(m_value) : m_type);
    if (VariantText::IsNull(m_value))
        return QVariant(target);
    // Empty text is bound as null, for text parameters as well.
    if (m_value.metaType().id() == QMetaType::QString && m_value.toString().isEmpty())
        return QVariant(target);
    switch (m_type) {
    case TFieldType::ftFloat:
    case TFieldType::ftCurrency:
    case TFieldType::ftBCD:
        return VariantText::AsFloat(m_value);
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftLargeint:
        // A double in an integer parameter is sent as it is, since AsLargeInt would round it.
        // After SetValue(1) and then SetValue(2.5) the type is still ftInteger, but 2.5 is bound.
        if (m_value.metaType().id() == QMetaType::Double)
            return m_value.toDouble();
        return VariantText::AsLargeInt(m_value);
    case TFieldType::ftString:
    case TFieldType::ftMemo:
        return VariantText::AsString(m_value);
    case TFieldType::ftDate:
        return VariantText::AsDateTime(m_value).date();
    case TFieldType::ftDateTime:
        return VariantText::AsDateTime(m_value);
    default:
        if (m_value.metaType().id() == QMetaType::ULongLong)
            return QVariant(qlonglong(m_value.toULongLong()));
        return m_value;
    }
}

// The pointer leads into m_items, so it must not be kept across Rebuild, which replaces the list;
// the same holds for the reference from ParamByName. Of two entries with one name the first is
// found.
TParam *TParams::FindParam(const QString &name)
{
    for (TParam &p : m_items) {
        if (p.Name().compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    }
    return nullptr;
}

TParam &TParams::ParamByName(const QString &name)
{
    TParam *p = FindParam(name);
    if (!p)
        throw Exception(QStringLiteral("Parameter '%1' not found").arg(name));
    return *p;
}

void TParams::Rebuild(const QStringList &names)
{
    // Collected in a separate list because FindParam still searches the old one. Parameters keep
    // type and value by name, whatever the case: with ID = 5 and NAME before, the names "id" and
    // "CITY" give the old ID entry, still 5 and still spelled "ID", and a new CITY, while NAME is
    // dropped.
    QList<TParam> items;
    for (const QString &name : names) {
        TParam *old = FindParam(name);
        items.append(old ? *old : TParam(name));
    }
    m_items = items;
}
