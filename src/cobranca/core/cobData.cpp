#include "cobranca/core/cobData.h"
#include "platform/core/FormatSettings.h"


namespace {
const qint64 origemJuliana = QDate(1899, 12, 30).toJulianDay();
TCobRelogio relogioAtual = nullptr;
} // namespace

double CobDiasDesdeOrigem(const QDateTime &data)
{
    if (data.isNull())
        return 0.0;
    return double(data.date().toJulianDay() - origemJuliana) + data.time().msecsSinceStartOfDay() / 86400000.0;
}

qint64 CobMsDesdeOrigem(const QDateTime &data)
{
    if (data.isNull())
        return 0;
    return (data.date().toJulianDay() - origemJuliana) * CobMsDia + data.time().msecsSinceStartOfDay();
}

qint64 CobDiasEntre(const QDateTime &de, const QDateTime &ate)
{
    // Integer division cuts towards zero, as the day fractions' difference did.
    return (CobMsDesdeOrigem(ate) - CobMsDesdeOrigem(de)) / CobMsDia;
}

QString CobFormatarData(const QDateTime &data)
{
    return data.isNull() ? QString() : DateToStr(data.date());
}

QDateTime CobAgora()
{
    return relogioAtual ? relogioAtual() : QDateTime::currentDateTime();
}

void CobDefinirRelogio(TCobRelogio relogio)
{
    relogioAtual = relogio;
}
