/*
 * Keeps one process-wide pointer to the endorsement in use: Install swaps it, Installed returns it
 * as it is, and Instance falls back to an object that does nothing.
 */
#include "edoc/core/AverbacaoSeguroCTe.h"

namespace {

// Until the endorsement unit installs itself there is nothing to endorse.
class SemAverbacao final : public AverbacaoSeguroCTe
{
public:
    void averbarSeguroCTe(TF_eDoc &, TQuery &) override {}
};

SemAverbacao &padrao()
{
    static SemAverbacao a;
    return a;
}

// Returns the pointer by reference so that Install can assign to it.
AverbacaoSeguroCTe *&instalada()
{
    static AverbacaoSeguroCTe *a = nullptr;
    return a;
}

} // namespace

AverbacaoSeguroCTe &AverbacaoSeguroCTe::Instance()
{
    return instalada() ? *instalada() : padrao();
}

AverbacaoSeguroCTe *AverbacaoSeguroCTe::Installed()
{
    return instalada();
}

AverbacaoSeguroCTe *AverbacaoSeguroCTe::Install(AverbacaoSeguroCTe *averbacao)
{
    AverbacaoSeguroCTe *anterior = instalada();
    instalada() = averbacao;
    return anterior;
}
