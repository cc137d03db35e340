#pragma once
// The console's conference reports, as the print and preview operations
// reach them after their manager stage: documents the manager cannot render
// wait under key 5 (or 25, manual CT-e) of KALDO.CLAUSULA_IN and the console
// renders them itself. The reports live with their own unit; this is the one
// seam the printing code calls, so it runs (and is tested) without them.
// Each step ends without effect when its key holds no document.
class TF_eDoc;

class ConferenciaEdoc
{
public:
    virtual ~ConferenciaEdoc() = default;

    // The DACTE page counter, set to 0 before and after a CT-e preview.
    virtual void reiniciaPaginaDacte(TF_eDoc &console) = 0;
    // DACTE conference preview of key 5 (manual false) or key 25 (manual true).
    virtual void previewDacte(TF_eDoc &console, bool manual) = 0;
    // DANFE conference preview of key 5 (end of the NF-e preview).
    virtual void previewDanfe(TF_eDoc &console) = 0;
    // NFS-e conference preview of key 5 (end of the NFS-e preview).
    virtual void previewNFSe(TF_eDoc &console) = 0;
    // DANFE of key 5 printed with the cancelled captions.
    virtual void imprimeDanfeCancelada(TF_eDoc &console) = 0;

    static ConferenciaEdoc &Instance();
    // Installs the reports (or a test's recorder); returns the one replaced.
    // nullptr restores the default, which renders nothing.
    static ConferenciaEdoc *Install(ConferenciaEdoc *conferencia);
};
