/*
 * Chooses the checkout client a caller gets: Criar runs the installed factory, or builds the
 * wrapper over TCieloCheckout while the stored factory is empty, and Install swaps that one
 * process-wide slot.
 */
#include "integrations/core/ClienteCheckoutCartao.h"

#include "integrations/core/Cielo.API.Checkout.h"

namespace {

class CheckoutCielo final : public ClienteCheckoutCartao
{
public:
    QString ConsultarPagamentoCheckoutOrderNumber(const QString &AIdPedido, QString &AJsonRetorno) override
    {
        return m_checkout.ConsultarPagamentoCheckoutOrderNumber(AIdPedido, AJsonRetorno);
    }
    QString CapturarTransacao(const QString &AIdPedido, QString &AJsonRetorno) override
    {
        return m_checkout.CapturarTransacao(AIdPedido, AJsonRetorno);
    }

private:
    TCieloCheckout m_checkout;
};

// A function-local static is built on first use, so Install works whatever the order of static
// initialization.
ClienteCheckoutCartao::Fabrica &instalada()
{
    static ClienteCheckoutCartao::Fabrica f;
    return f;
}

} // namespace

std::unique_ptr<ClienteCheckoutCartao> ClienteCheckoutCartao::Criar()
{
    if (instalada())
        return instalada()();
    return std::make_unique<CheckoutCielo>();
}

ClienteCheckoutCartao::Fabrica ClienteCheckoutCartao::Install(Fabrica fabrica)
{
    Fabrica anterior = std::move(instalada());
    instalada() = std::move(fabrica);
    return anterior;
}
