#pragma once
// The suite's lookup dialog: a caller passes a complete SELECT and gets back
// one column of the row the user chose, or Null when the user cancelled.
// The statement is wrapped so the user can search in any of its columns and
// sort by any of them. One global instance lives from load to LibExit.
#include "framework/C_PesquisaGlobalBase.h"

class TF_PesquisaGlobal5 : public TPesquisaGlobalBase
{
    Q_OBJECT

public:
    explicit TF_PesquisaGlobal5(QWidget *parent = nullptr);

    // ResultField, DefaultField and DefaultOperator are 1-based; the result
    // is Null when the dialog was cancelled or closed. Binds carries values
    // for the named parameters of the caller's statement (keys without the
    // colon), so a caller never writes values into its SQL.
    QVariant Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const QString &OrderField, const QVariantMap &Binds = {});

    // "Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>".
    static QStringList OperadoresPesquisa();

    QToolButton *B_Localiza;

    virtual void B_LocalizaClick();
};

extern TF_PesquisaGlobal5 *F_PesquisaGlobal5;
