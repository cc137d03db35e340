#pragma once
// The demo e-document manager of scripts/run, as the tests build it too:
// one fake manager that answers every kind the console hands it (manifests,
// CT-e, NF-e, service notes, NFC-e and the point of sale's NF-e) as a
// working manager does: it authorises what it is sent, and consults,
// resolves, cancels, voids, e-mails, exports and prints what it knows,
// refusing as the authority does to void a number a document it holds
// carries ("241"); and
// a second one that serves the point of sale's SAT device, whose paths
// are the NFC-e's own. It can start knowing the documents the demo
// database has authorised (conhecer).
#include "support/FakeManager.h"
#include "support/FakeManagerEnvio.h"
#include "support/FakeManagerEventos.h"
#include "support/FakeManagerImpressao.h"
#include "support/FakeManagerNFSe.h"
#include "support/FakeManagerSAT.h"

class DemoManager
{
public:
    DemoManager();

    // The documents a working manager would hold from before: one a line,
    // "kind|key|number|series|status" (kind mdfe, cte, nfe, nfce, or nfse
    // with the integration id as key and the issuer's CNPJ after the
    // status; status C cancelled, E closed, any other authorised). Returns
    // how many it took.
    int conhecer(const QStringList &linhas);

    FakeManager &manager() { return m_manager; }
    FakeManager &managerSat() { return m_managerSat; }
    FakeManagerImpressao &impressao() { return m_impressao; }
    FakeManagerNFSe &nfse() { return m_nfse; }
    int port() const { return m_manager.port(); }
    int portaSat() const { return m_managerSat.port(); }

private:
    FakeManager m_manager;
    FakeManagerImpressao m_impressao{m_manager};
    FakeManagerEventos m_eventos{m_manager};
    FakeManagerEnvio m_cte{m_manager, FakeManagerEnvio::CTe()};
    FakeManagerEnvio m_nfe{m_manager, FakeManagerEnvio::NFe()};
    FakeManagerEnvio m_nfce{m_manager, FakeManagerEnvio::NFCe()};
    FakeManagerNFSe m_nfse{m_manager};
    FakeManager m_managerSat;
    FakeManagerSAT m_sat{m_managerSat};
    FakeManagerImpressao m_impressaoSat{m_managerSat};
};
