#pragma once
// The console's one seam to the stock-reclassification webhook: the load
// list's follow-ups call Instance().Post_Reclassificacao. The default is the
// real client (TReclassificacao, one per call); tests install a recorder.
#include <QString>

class ClienteReclassificacao
{
public:
    virtual ~ClienteReclassificacao() = default;

    // Posts the reclassification of the document AId_Reclassificacao of kind
    // ATipoReclassificacao (OP, NF, FAT, EP) with the operation letter
    // AOperacao (I, U, D); AJsonRetorno "N" asks for the short result.
    // "OK" on success or when nothing had to be sent, else the failure text.
    virtual QString Post_Reclassificacao(const QString &AId_Reclassificacao, const QString &AOperacao,
                                         const QString &ATipoReclassificacao, const QString &AJsonRetorno) = 0;

    static ClienteReclassificacao &Instance();
    // Installs a client (a test's recorder); returns the one replaced.
    // nullptr restores the real one.
    static ClienteReclassificacao *Install(ClienteReclassificacao *cliente);
};
