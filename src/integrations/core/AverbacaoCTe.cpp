#include "integrations/core/AverbacaoCTe.h"

#include "platform/core/Exceptions.h"

#include <QCoreApplication>

namespace {

class SemServicoAverbacao final : public ServicoAverbacaoCTe
{
public:
    TXMLAverbacao AverbarCTe(int, double) override
    {
        throw Exception(QCoreApplication::translate(
            "ServicoAverbacaoCTe", "Serviço de averbação de seguro do CT-e não instalado neste módulo."));
    }
};

ServicoAverbacaoCTe *&instalado()
{
    static ServicoAverbacaoCTe *s = nullptr;
    return s;
}

} // namespace

ServicoAverbacaoCTe &ServicoAverbacaoCTe::Instance()
{
    static SemServicoAverbacao padrao;
    return instalado() ? *instalado() : padrao;
}

ServicoAverbacaoCTe *ServicoAverbacaoCTe::Install(ServicoAverbacaoCTe *servico)
{
    ServicoAverbacaoCTe *anterior = instalado();
    instalado() = servico;
    return anterior;
}

TXMLAverbacao AverbarCTe(int cancelamento, double id_cte)
{
    return ServicoAverbacaoCTe::Instance().AverbarCTe(cancelamento, id_cte);
}
