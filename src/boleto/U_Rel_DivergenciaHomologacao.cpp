/*
 * Prepares the divergence report and shows it in the preview, with its query open for as long as
 * that takes.
 */
#include "boleto/U_Rel_DivergenciaHomologacao.h"

#include "framework/U_Preview.h"

TF_Rel_DivergenciaHomologacao *F_Rel_DivergenciaHomologacao = nullptr;

TF_Rel_DivergenciaHomologacao::TF_Rel_DivergenciaHomologacao(QWidget *owner)
    : TFilter(owner), Q_Divergencia(Relatorio.Q_Divergencia), ppRelatorio(Relatorio.ppRelatorio)
{
    setObjectName(QStringLiteral("F_Rel_DivergenciaHomologacao"));
    SetCaption(tr("Divergências Homologação Boleto"));
}

void TF_Rel_DivergenciaHomologacao::Pr_ImprimeDivergenciaHomologacao()
{
    // Its destructor closes the query on leaving the method, also when preparing or showing
    // throws.
    struct Fecha
    {
        TQuery &q;
        ~Fecha() { q.Close(); }
    } fecha{Q_Divergencia};
    Relatorio.Prepara();
    MostraPreview(ppRelatorio);
}
