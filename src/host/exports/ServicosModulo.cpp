// The services the module installs on the console's seams when it loads:
// the trip export to the trip-monitoring service, the insurers' CT-e
// endorsement and the traceability export. They live with the module's
// entry points, outside the area libraries, so the tests (which link every
// area whole) keep the seams' defaults unless they install their own fakes.
#include "integrations/ServicoSafeTrace.h"
#include "integrations/core/AverbacaoCTe.h"
#include "integrations/core/MonitoramentoViagemSoap.h"

namespace {

const bool servicosInstalados = [] {
    static TMonitoramentoViagemSoap viagem;
    static TAverbacaoSeguroCTe averbacao;
    ServicoViagemMonitoramento::Install(&viagem);
    ServicoAverbacaoCTe::Install(&averbacao);
    ServicoSafeTrace::Install(&IntegracaoSafeTraceDoModulo());
    return true;
}();

} // namespace
