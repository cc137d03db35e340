#include "integrations/ServicoSafeTrace.h"

#include "platform/DialogService.h"

TIntegracaoSafeTrace &IntegracaoSafeTraceDoModulo()
{
    static TIntegracaoSafeTrace servico = [] {
        TIntegracaoSafeTrace s;
        s.ErroNotificacao = [](const QString &mensagem) { MessageDlg(mensagem, TMsgDlgType::mtError, mbOK); };
        return s;
    }();
    return servico;
}

namespace {

// Only the module links this unit whole; the console's tests keep the
// seam's default unless they install a service of their own.
const bool servicoInstalado = [] {
    ServicoSafeTrace::Install(&IntegracaoSafeTraceDoModulo());
    return true;
}();

} // namespace
