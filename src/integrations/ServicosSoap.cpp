// The SOAP clients take the console's seams when the module loads: the
// trip export to the trip-monitoring service and the insurers' CT-e
// endorsement. Only the module links this unit whole; the tests of the
// console keep the seams' defaults unless they install their own fakes.
#include "integrations/core/AverbacaoCTe.h"
#include "integrations/core/MonitoramentoViagemSoap.h"

namespace {

const bool servicosInstalados = [] {
    static TMonitoramentoViagemSoap viagem;
    static TAverbacaoSeguroCTe averbacao;
    ServicoViagemMonitoramento::Install(&viagem);
    ServicoAverbacaoCTe::Install(&averbacao);
    return true;
}();

} // namespace
