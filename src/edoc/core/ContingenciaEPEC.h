#pragma once
// The EPEC dialog's database side: the invoices issued in EPEC contingency
// (mode 4) waiting for authorisation, with the dialog's counters, and the
// regeneration of an invoice and its items before a resolve. Window-free.
#include "platform/core/TQuery.h"

#include <QString>

// Q_Nota: every company's mode-4 invoices in P or R, or handled since the
// dialog opened (key 2 of KALDO.CLAUSULA_IN), by number; qtd_erros,
// qtd_autorizados and qtd_total over the whole list.
QString SqlNotasContingenciaEPEC();

class TRegeracaoNFe
{
public:
    TRegeracaoNFe();

    // One transaction: replication mode on, the invoice's gerar_nfe
    // (sequencial_nota, origem, 1), gerar_item_nfe for each item of its
    // source document by origin, replication mode off; the mode is off again
    // after a failure too. A failure is raised again with its text.
    void regerarNFe(qlonglong idNota);

private:
    TQuery m_nota, m_gerarNota, m_gerarItens, m_habilitarReplicacao, m_desabilitarReplicacao;
};
