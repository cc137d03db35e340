#include "cobranca/core/cobData.h"
#include "platform/core/FormatSettings.h"

#include <cmath>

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

qint64 CobDiasEntre(const QDateTime &de, const QDateTime &ate)
{
    return static_cast<qint64>(std::trunc(CobDiasDesdeOrigem(ate) - CobDiasDesdeOrigem(de)));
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
