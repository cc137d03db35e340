#pragma once
// What the e-document console and the trip-monitoring window know of each
// other, as seams in the same way as the manifest list's console
// (mdfe/core/ConsoleMDFe): the console installs its log, the window's area
// installs the window's factory; tests install stand-ins.
#include <QString>
#include <functional>
#include <memory>

class QObject;

// The console's log while the console exists and is visible: takes the
// line and returns true; false (line not taken) otherwise. Colours as
// CorLog gives them.
using TLogConsoleMonitoramento = std::function<bool(const QString &texto, int cor)>;
// Installs the sink (nullptr removes it); returns the one it replaces.
TLogConsoleMonitoramento DefineLogConsoleMonitoramento(TLogConsoleMonitoramento log);
// The line to the console's log; false without one or while it is hidden.
bool LogConsoleMonitoramento(const QString &texto, int cor);

// The trip-monitoring window as the console's trip hand-over drives it:
// created with the console as owner for one load list, FormShow and
// btn_EnviaClick run unseen, then its progress text and trip flag read.
class TViagemMonitoramento
{
public:
    virtual ~TViagemMonitoramento() = default;
    virtual void FormShow() = 0;
    virtual void btn_EnviaClick() = 0;
    // The text of memoRetorno.
    virtual QString memoRetorno() const = 0;
    virtual bool vViagemFaturada() const = 0;
};

using TFabricaViagemMonitoramento = std::function<std::unique_ptr<TViagemMonitoramento>(
    QObject *owner, int vCodigoEmpresa, double vSequencialRomaneio)>;
TFabricaViagemMonitoramento DefineFabricaViagemMonitoramento(TFabricaViagemMonitoramento fabrica);
// A window from the installed factory; nullptr without one.
std::unique_ptr<TViagemMonitoramento> CriaViagemMonitoramento(QObject *owner, int vCodigoEmpresa,
                                                              double vSequencialRomaneio);
