/*
 * Keeps the one slip service that callers reach through Instance: the installed client, or a
 * stand-by object whose operations all throw. Callers therefore need no null test, but must expect
 * the exception.
 */
#include "edoc/core/PlugBoletoEdoc.h"

#include "platform/core/Exceptions.h"

#include <QCoreApplication>

namespace {

[[noreturn]] void indisponivel()
{
    throw Exception(QCoreApplication::translate("PlugBoletoEdoc",
                                                "O serviço de registro de boletos não está disponível."));
}

class SemPlugBoleto final : public PlugBoletoEdoc
{
public:
    void IncluirBoletosPlugBoleto(TDataSet &, TDataSet &, QTextEdit *) override { indisponivel(); }
    void GerarBoletosPlugBoleto(TDataSet &, const QString &, const QString &, const QString &) override
    {
        indisponivel();
    }
    void ImprimirBoletosPlugBoleto(TDataSet &, const QString &, const QString &, QTextEdit *) override
    {
        indisponivel();
    }
};

SemPlugBoleto &padrao()
{
    static SemPlugBoleto p;
    return p;
}

// Returns a reference to the pointer itself, so Install can assign through it.
PlugBoletoEdoc *&instalado()
{
    static PlugBoletoEdoc *p = nullptr;
    return p;
}

} // namespace

PlugBoletoEdoc &PlugBoletoEdoc::Instance()
{
    return instalado() ? *instalado() : padrao();
}

// Takes no ownership: the client must outlive its installation, and the returned pointer lets the
// caller put the former one back.
PlugBoletoEdoc *PlugBoletoEdoc::Install(PlugBoletoEdoc *cliente)
{
    PlugBoletoEdoc *anterior = instalado();
    instalado() = cliente;
    return anterior;
}
