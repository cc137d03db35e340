#pragma once
// The insurance endorsement of CT-e, as the console runs it after every
// CT-e send and resolve (and its "Averbar Seguro" buttons): the endorsement
// unit installs itself here, so the console runs (and is tested) without
// it. The default endorses nothing.
class TF_eDoc;
class TQuery;

class AverbacaoSeguroCTe
{
public:
    virtual ~AverbacaoSeguroCTe() = default;

    // The endorsement of the CT-e of selecao (the console's selection).
    virtual void averbarSeguroCTe(TF_eDoc &console, TQuery &selecao) = 0;

    static AverbacaoSeguroCTe &Instance();
    // Installs the endorsement (or a test's recorder); returns the one
    // replaced. nullptr restores the default.
    static AverbacaoSeguroCTe *Install(AverbacaoSeguroCTe *averbacao);
};
