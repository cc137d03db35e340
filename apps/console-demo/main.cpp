// The console's demo launcher: the host's road (options, database, DBSync,
// LibExit) over the module linked into the program, opening the console on
// one of the entries the suite's other modules call instead of the
// manifest list, or one of the module's windows no entry opens:
//   kaldo-console-demo --console nfe|nfse|cte|viagem|romaneio|ordem-compra|cupom [host options]
//   kaldo-console-demo --janela boletos|layouts|modelos [host options]
// The library's own exports stay the three the host knows; the other
// entries are reached here, as the suite's modules reach them. The demo's
// plant routines (certificate and guide) are registered as a plant's own
// library would export them.
#include "AbreEntrada.h"
#include "HostRun.h"
#include "JanelasDemo.h"
#include "RotinasPlantaDemo.h"
#include "host/U_Library.h"
#include "host/exports/ServicosModulo.h"

#include <QApplication>
#include <QObject>
#include <cstdio>
#include <optional>
#include <stdexcept>

namespace {

// Takes "--opcao VALOR" or "--opcao=VALOR" out of the arguments; true when found.
bool tiraOpcao(QStringList &argumentos, const QString &opcao, QString &valor)
{
    for (int i = 1; i < argumentos.size(); ++i) {
        const QString a = argumentos.at(i);
        if (a == opcao && i + 1 < argumentos.size()) {
            valor = argumentos.at(i + 1);
            argumentos.remove(i, 2);
            return true;
        }
        if (a.startsWith(opcao + QLatin1Char('='))) {
            valor = a.mid(opcao.size() + 1);
            argumentos.remove(i);
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    // What the module's library installs when it loads.
    InstalaServicosModulo();
    InstalaRotinasPlantaDemo();
    std::optional<EntradaConsole> entrada;
    std::optional<JanelaDemo> janela;
    QString pedida;
    bool pediuJanela = false;
    const HostCompanion companion = [&](QApplication &, QStringList &argumentos) -> std::unique_ptr<QObject> {
        // --console and --janela are this program's own; the host reads the rest.
        if (tiraOpcao(argumentos, QStringLiteral("--janela"), pedida)) {
            pediuJanela = true;
            janela = JanelaPorNome(pedida);
        } else {
            tiraOpcao(argumentos, QStringLiteral("--console"), pedida);
            entrada = EntradaPorNome(pedida);
        }
        return nullptr;
    };
    const HostOpening abre = [&](const HostExports &, bool) {
        if (pediuJanela) {
            if (!janela)
                throw std::runtime_error(QStringLiteral("--janela pede uma destas janelas: %1 (recebido: \"%2\")")
                                             .arg(NomesJanelas(), pedida)
                                             .toStdString());
            AbreJanelaDemo(*janela);
            return;
        }
        if (!entrada)
            throw std::runtime_error(QStringLiteral("--console pede uma destas entradas: %1 (recebido: \"%2\")")
                                         .arg(NomesEntradas(), pedida)
                                         .toStdString());
        AbreEntradaDemo(*entrada);
    };
    return RunSuiteHostLinked(argc, argv, HostExports{&DBSync, &Ex_F_MDFe, &LibExit}, companion, abre);
}
