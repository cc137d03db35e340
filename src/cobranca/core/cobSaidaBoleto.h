#pragma once
// The preview and the printer of the slips live in the window layer
// (src/cobranca), which installs them here when the module loads; the engine
// itself fills forms, writes PDFs and draws images without widgets.
#include <QString>
#include <functional>

class TReport;

struct TCobSaidaBoleto
{
    // The report platform's preview of a filled form.
    std::function<void(TReport &)> Visualizar;
    // A filled form on the named printer (empty: the default), no dialog.
    std::function<void(TReport &, const QString &impressora)> Imprimir;
};

// Installs the preview and the printer; returns what it replaces.
TCobSaidaBoleto CobDefinirSaidaBoleto(TCobSaidaBoleto saida);
const TCobSaidaBoleto &CobSaidaBoleto();
