#pragma once
// The second generation of the lookup dialog: the same contract as
// TF_PesquisaGlobal5 without the start sort, its own operator order
// ("Contendo" first), the row identifier shown and offered, and a search
// that never closes the dialog by itself. One global instance lives from
// load to LibExit.
#include "framework/C_PesquisaGlobalBase.h"

class TF_PesquisaGlobal2 : public TPesquisaGlobalBase
{
    Q_OBJECT

public:
    explicit TF_PesquisaGlobal2(QWidget *parent = nullptr);

    // ResultField, DefaultField and DefaultOperator are 1-based; Null when
    // cancelled. Binds: values of the statement's named parameters.
    QVariant Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const QVariantMap &Binds = {});

    // "Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>".
    static QStringList OperadoresPesquisa();

    QToolButton *B_Pesquisa;

    virtual void B_PesquisaClick();
    void FormKeyPress(QChar &key) override;
};

extern TF_PesquisaGlobal2 *F_PesquisaGlobal2;
