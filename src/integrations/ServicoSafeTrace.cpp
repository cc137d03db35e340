/*
 * Builds the module's single trip export on first use, with its failure notice wired to an error
 * box.
 */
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
