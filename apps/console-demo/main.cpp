// The console's demo launcher: the host's road (options, database, DBSync,
// LibExit) over the module linked into the program, opening the console on
// one of the entries the suite's other modules call instead of the
// manifest list:
//   kaldo-console-demo --console nfe|nfse|cte|viagem|romaneio|ordem-compra|cupom [host options]
// The library's own exports stay the three the host knows; the other
// entries are reached here, as the suite's modules reach them.
#include "AbreEntrada.h"
#include "HostRun.h"
#include "host/U_Library.h"
#include "host/exports/ServicosModulo.h"

#include <QApplication>
#include <QObject>
#include <cstdio>
#include <optional>
#include <stdexcept>

int main(int argc, char **argv)
{
    // What the module's library installs when it loads.
    InstalaServicosModulo();
    std::optional<EntradaConsole> entrada;
    QString pedida;
    const HostCompanion companion = [&](QApplication &, QStringList &argumentos) -> std::unique_ptr<QObject> {
        // --console is this program's own; the host reads the rest.
        for (int i = 1; i < argumentos.size(); ++i) {
            const QString a = argumentos.at(i);
            if (a == QLatin1String("--console") && i + 1 < argumentos.size()) {
                pedida = argumentos.at(i + 1);
                argumentos.remove(i, 2);
                break;
            }
            if (a.startsWith(QLatin1String("--console="))) {
                pedida = a.mid(10);
                argumentos.remove(i);
                break;
            }
        }
        entrada = EntradaPorNome(pedida);
        return nullptr;
    };
    const HostOpening abre = [&](const HostExports &, bool) {
        if (!entrada)
            throw std::runtime_error(QStringLiteral("--console pede uma destas entradas: %1 (recebido: \"%2\")")
                                         .arg(NomesEntradas(), pedida)
                                         .toStdString());
        AbreEntradaDemo(*entrada);
    };
    return RunSuiteHostLinked(argc, argv, HostExports{&DBSync, &Ex_F_MDFe, &LibExit}, companion, abre);
}
