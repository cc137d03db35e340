/*
 * Measures how far apart two clock readings are, whichever is ahead, and supplies the local one
 * from the system or from a replacement held in one shared function object.
 */
#include "host/core/ConfereRelogio.h"

namespace {

std::function<QDateTime()> &relogioLocal()
{
    static std::function<QDateTime()> relogio;
    return relogio;
}

} // namespace

bool RelogiosConferem(const QDateTime &servidor, const QDateTime &local)
{
    return qAbs(local.msecsTo(servidor)) <= DiferencaMaximaRelogiosMs;
}

QDateTime HoraLocal()
{
    const auto &relogio = relogioLocal();
    return relogio ? relogio() : QDateTime::currentDateTime();
}

void DefineRelogioLocal(std::function<QDateTime()> relogio)
{
    relogioLocal() = std::move(relogio);
}
