#pragma once
// The console's one seam to the card-payment checkout: the payment
// follow-ups create one client for a walk over the card sales and free it
// at the end. The default is the real client (TCieloCheckout); tests
// install a factory of recorders. Like the real client, no operation of an
// installed one is expected to raise: the result is "OK" or the failure's
// text (the console treats a raise as a failure too).
#include <QString>

#include <functional>
#include <memory>

class ClienteCheckoutCartao
{
public:
    virtual ~ClienteCheckoutCartao() = default;

    virtual QString ConsultarPagamentoCheckoutOrderNumber(const QString &AIdPedido, QString &AJsonRetorno) = 0;
    virtual QString CapturarTransacao(const QString &AIdPedido, QString &AJsonRetorno) = 0;

    using Fabrica = std::function<std::unique_ptr<ClienteCheckoutCartao>()>;
    // A new client, owned by the caller.
    static std::unique_ptr<ClienteCheckoutCartao> Criar();
    // Installs the factory (a test's); returns the one replaced. An empty
    // factory restores the real client.
    static Fabrica Install(Fabrica fabrica);
};
