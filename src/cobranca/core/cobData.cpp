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

QDateTime CobRelogioSistema()
{
    // The offset from UTC is asked once a minute: a local date-time asks the
    // time zone each time it is made (with TZ unset, re-reading the zone
    // file), once or twice per slip.
    thread_local qint64 proximaConsulta = 0;
    thread_local int deslocamento = 0;
    const qint64 agora = QDateTime::currentMSecsSinceEpoch();
    if (agora >= proximaConsulta) {
        deslocamento = QDateTime::currentDateTime().offsetFromUtc();
        proximaConsulta = agora + 60000;
    }
    return QDateTime::fromMSecsSinceEpoch(agora, Qt::OffsetFromUTC, deslocamento);
}

QDateTime CobAgora()
{
    return relogioAtual ? relogioAtual() : CobRelogioSistema();
}

void CobDefinirRelogio(TCobRelogio relogio)
{
    relogioAtual = relogio;
}
