/*
 * Holds two process-wide hooks, a log sink and a window factory, in function-local statics that
 * the Define functions swap and the other two functions call. The statics start empty, which
 * callers see as false or nullptr.
 */
#include "integrations/core/MonitoramentoViagensConsole.h"

#include <utility>

namespace {

TLogConsoleMonitoramento &logInstalado()
{
    static TLogConsoleMonitoramento log;
    return log;
}

TFabricaViagemMonitoramento &fabricaInstalada()
{
    static TFabricaViagemMonitoramento fabrica;
    return fabrica;
}

} // namespace

TLogConsoleMonitoramento DefineLogConsoleMonitoramento(TLogConsoleMonitoramento log)
{
    return std::exchange(logInstalado(), std::move(log));
}

bool LogConsoleMonitoramento(const QString &texto, int cor)
{
    const TLogConsoleMonitoramento &log = logInstalado();
    // An empty std::function tests false, so && skips a call that would throw
    // std::bad_function_call.
    return log && log(texto, cor);
}

TFabricaViagemMonitoramento DefineFabricaViagemMonitoramento(TFabricaViagemMonitoramento fabrica)
{
    return std::exchange(fabricaInstalada(), std::move(fabrica));
}

std::unique_ptr<TViagemMonitoramento> CriaViagemMonitoramento(QObject *owner, int vCodigoEmpresa,
                                                              double vSequencialRomaneio)
{
    const TFabricaViagemMonitoramento &fabrica = fabricaInstalada();
    return fabrica ? fabrica(owner, vCodigoEmpresa, vSequencialRomaneio) : nullptr;
}
