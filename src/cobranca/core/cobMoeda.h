#pragma once
// Fixed-point money with four decimals (an amount × 10000 in 64 bits), the
// engine's currency. Reading a double rounds ties to even, as the suite's
// currency type did; cents for files and bar codes round half away from zero.
#include <QString>
#include <QStringView>
#include <compare>
#include <cstdint>

class Currency
{
public:
    constexpr Currency() = default;

    static constexpr Currency FromRaw(std::int64_t raw) { Currency c; c.m_raw = raw; return c; }
    static constexpr Currency FromCents(std::int64_t cents) { return FromRaw(cents * 100); }
    static Currency FromDouble(double value);
    // PostgreSQL numeric text ("-1234.5", "12.00"); raises ECobConvertError.
    static Currency FromNumeric(QStringView text);

    constexpr std::int64_t Raw() const { return m_raw; }
    double ToDouble() const { return double(m_raw) / 10000.0; }
    // Whole cents, a fraction of a cent rounded half away from zero.
    std::int64_t Cents() const;

    constexpr Currency operator+(Currency o) const { return FromRaw(m_raw + o.m_raw); }
    constexpr Currency operator-(Currency o) const { return FromRaw(m_raw - o.m_raw); }
    constexpr auto operator<=>(const Currency &) const = default;
    constexpr bool IsZero() const { return m_raw == 0; }
    constexpr bool IsPositive() const { return m_raw > 0; }

private:
    std::int64_t m_raw = 0;
};

// "#,##0.00" in the module's format ("1.234,56").
QString CobFormatarValor(Currency value);
