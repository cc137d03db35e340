/*
 * Hands out the reclassification client by reference: Instance returns the installed object, or
 * the built-in one while the stored pointer is null. Install only swaps the pointer and deletes
 * nothing, so whoever installs a client must keep it alive until it is replaced.
 */
#include "integrations/core/ClienteReclassificacao.h"

#include "integrations/core/Webhooks.API.Reclassificacao.h"

namespace {

// Creates the webhook client for the call and frees it afterwards.
class WebhookReclassificacao final : public ClienteReclassificacao
{
public:
    QString Post_Reclassificacao(const QString &AId_Reclassificacao, const QString &AOperacao,
                                 const QString &ATipoReclassificacao, const QString &AJsonRetorno) override
    {
        TReclassificacao Reclassificacao;
        return Reclassificacao.Post_Reclassificacao(AId_Reclassificacao, AOperacao, ATipoReclassificacao, AJsonRetorno);
    }
};

WebhookReclassificacao &padrao()
{
    static WebhookReclassificacao cliente;
    return cliente;
}

ClienteReclassificacao *&instalado()
{
    static ClienteReclassificacao *cliente = nullptr;
    return cliente;
}

} // namespace

ClienteReclassificacao &ClienteReclassificacao::Instance()
{
    return instalado() ? *instalado() : padrao();
}

ClienteReclassificacao *ClienteReclassificacao::Install(ClienteReclassificacao *cliente)
{
    // Read before the overwrite, so that the caller can put the old client back.
    ClienteReclassificacao *anterior = instalado();
    instalado() = cliente;
    return anterior;
}
