/*
 * Numbers the aliases of the modules' own connections and copies the login parameters.
 */
#include "integrations/core/ConexaoPropria.h"

#include "platform/core/TDatabase.h"

#include <atomic>

QString AliasConexaoPropria(const QString &modulo)
{
    // Atomic, so simultaneous callers get different numbers; the first is 1.
    static std::atomic<int> contador{0};
    return modulo + QLatin1Char('#') + QString::number(++contador);
}

void CopiaParametrosConexao(const TDatabase &host, TDatabase &propria)
{
    for (const char *nome : {"SERVER NAME", "USER NAME", "PASSWORD"})
        propria.SetParamValue(QLatin1String(nome), host.ParamValue(QLatin1String(nome)));
}
