#pragma once
// The divergence report window of the homologation check: a dialog form
// that owns the report and shows it in the application's preview.
#include "boleto/core/U_RelDivergenciaHomologacao.h"
#include "framework/C_Filter.h"

class TF_Rel_DivergenciaHomologacao : public TFilter
{
    Q_OBJECT

public:
    explicit TF_Rel_DivergenciaHomologacao(QWidget *owner = nullptr);

    TRelatorioDivergenciaHomologacao Relatorio;
    TQuery &Q_Divergencia;
    TReport &ppRelatorio;

    // Lists this session's divergences in the preview window (made for the
    // report and released afterwards), then closes the query.
    void Pr_ImprimeDivergenciaHomologacao();
};

extern TF_Rel_DivergenciaHomologacao *F_Rel_DivergenciaHomologacao;
