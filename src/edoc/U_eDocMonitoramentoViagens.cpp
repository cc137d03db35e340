// The console's log for the trip-monitoring window: while the console is
// open and visible the window's lines go to its progress log.
#include "edoc/U_eDoc.h"
#include "integrations/core/MonitoramentoViagens.h"
#include "integrations/core/MonitoramentoViagensConsole.h"

#include <QApplication>
#include <QPalette>

namespace {

// The system highlight colour as the console's blue-green-red number.
TColor corDestaque()
{
    const QColor c = QApplication::palette().color(QPalette::Highlight);
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

const bool logInstalado = [] {
    DefineLogConsoleMonitoramento([](const QString &texto, int cor) {
        if (!F_eDoc || !F_eDoc->isVisible())
            return false;
        F_eDoc->exibirLog(texto, cor == CorLog::Destaque ? corDestaque() : TColor(cor));
        return true;
    });
    return true;
}();

} // namespace
