/*
 * Keeps the single replaceable hook through which printing code reaches the conference reports,
 * with a do-nothing implementation answering while none is installed.
 */
#include "edoc/core/ConferenciaEdoc.h"

namespace {

// Until the report unit installs itself there is nothing to render.
class SemConferencia final : public ConferenciaEdoc
{
public:
    void reiniciaPaginaDacte(TF_eDoc &) override {}
    void previewDacte(TF_eDoc &, bool) override {}
    void previewDanfe(TF_eDoc &) override {}
    void previewNFSe(TF_eDoc &) override {}
    void imprimeDanfeCancelada(TF_eDoc &) override {}
};

SemConferencia &padrao()
{
    static SemConferencia c;
    return c;
}

ConferenciaEdoc *&instalada()
{
    static ConferenciaEdoc *c = nullptr;
    return c;
}

} // namespace

ConferenciaEdoc &ConferenciaEdoc::Instance()
{
    return instalada() ? *instalada() : padrao();
}

// Only the pointer is swapped and nothing is deleted: the caller keeps ownership and must keep the
// object alive while it is installed.
ConferenciaEdoc *ConferenciaEdoc::Install(ConferenciaEdoc *conferencia)
{
    ConferenciaEdoc *anterior = instalada();
    instalada() = conferencia;
    return anterior;
}
