#pragma once
// The accounting inconsistencies of a failed on-line posting, listed and
// printable; the error window opens it for "CTB_ONLINE" messages.
#include "framework/C_Form5.h"
#include "platform/core/ReportModel.h"

#include <memory>

class TDataSource;
class TQuery;
class TcxGridDBTableView;

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5
{
    Q_OBJECT

public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget *owner = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    std::unique_ptr<TQuery> Q_Inconsistencia;
    TDataSource *DS_Inconsistencia;
    TcxGridDBTableView *cxGrid1DBTableView1;
    QToolButton *B_Imprime;
    TReport Relatorio;
    QString sEmpresaContabil;
    QString sPeriodoContabil;

    void FormCreate() override;
    void RelatorioBeforePrint();
    void B_ImprimeClick();
};

extern TF_ProcessarContabilizacaoInconsistencia *F_ProcessarContabilizacaoInconsistencia;

// The "CTB_ONLINE" road of the error window: records the posting's
// inconsistencies, shows them when there are any, and clears this
// session's rows again (also when showing them fails).
void ProcessaInconsistenciaContabil();
