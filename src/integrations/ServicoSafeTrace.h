#pragma once
// The traceability export as the module runs it: a failed notice shows its
// error box through the dialog service. Installed as the console's
// ServicoSafeTrace when the module loads (host/exports/ServicosModulo).
#include "integrations/core/IntegracaoSafeTrace.h"

TIntegracaoSafeTrace &IntegracaoSafeTraceDoModulo();
