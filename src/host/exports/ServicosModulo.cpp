// They live with the module's entry points, outside the area libraries, so
// the tests (which link every area whole) keep the seams' defaults unless
// they install their own fakes or make this call.
#include "host/exports/ServicosModulo.h"

#include "integrations/ServicoSafeTrace.h"
#include "integrations/core/AverbacaoCTe.h"
#include "integrations/core/MonitoramentoViagemSoap.h"

void InstalaServicosModulo()
{
    static TMonitoramentoViagemSoap viagem;
    static TAverbacaoSeguroCTe averbacao;
    ServicoViagemMonitoramento::Install(&viagem);
    ServicoAverbacaoCTe::Install(&averbacao);
    ServicoSafeTrace::Install(&IntegracaoSafeTraceDoModulo());
}
