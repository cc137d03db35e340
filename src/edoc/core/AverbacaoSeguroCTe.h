#pragma once
// The insurance endorsement of CT-e, as the console runs it after every
// CT-e send, resolve and cancellation (and its "Averbar Seguro" buttons).
// The console's own pass runs unless a test installs a recorder here; the
// default Instance() endorses nothing.
class TF_eDoc;
class TQuery;

class AverbacaoSeguroCTe
{
public:
    virtual ~AverbacaoSeguroCTe() = default;

    // The endorsement of the CT-e of selecao (the console's selection).
    virtual void averbarSeguroCTe(TF_eDoc &console, TQuery &selecao) = 0;

    static AverbacaoSeguroCTe &Instance();
    // The one installed; nullptr while none is, and the console runs its
    // own endorsement pass.
    static AverbacaoSeguroCTe *Installed();
    // Installs the endorsement (or a test's recorder); returns the one
    // replaced. nullptr restores the default.
    static AverbacaoSeguroCTe *Install(AverbacaoSeguroCTe *averbacao);
};
