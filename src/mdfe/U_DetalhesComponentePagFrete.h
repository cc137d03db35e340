#pragma once
// One component of a freight payment, bound to the payment dialog's
// components dataset; saved by the base in its own transaction. The
// description is typed only for component type 99.
#include "framework/C_DetailGrid5.h"
#include "platform/DBCtrls.h"
#include "platform/core/TDataSource.h"
#include "platform/core/TQuery.h"

class QLabel;

class TF_DetalhesComponentePagFrete : public TF_DetailGrid5
{
    Q_OBJECT

public:
    explicit TF_DetalhesComponentePagFrete(QWidget *owner = nullptr);

    TDBLookupComboBox *DBLK_Tipo;
    TDBEdit *DBEValorComponente;
    TDBEdit *DBEDescricao;
    TQuery Q_TipoComponente;
    TDataSource DS_TipoComponente;

    void FormShow() override;
    void DBLK_TipoCloseUp();
    // The payment dialog's components data source.
    void SetDataSource(TDataSource *source);

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    TDataSource *m_source = nullptr;
    QList<QLabel *> m_rotulos;
};

extern TF_DetalhesComponentePagFrete *F_DetalhesComponentePagFrete;
