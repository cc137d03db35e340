#pragma once
// One term instalment of a freight payment, bound to the payment dialog's
// instalments dataset; saved by the base in its own transaction.
#include "framework/C_DetailGrid5.h"
#include "platform/DBCtrls.h"

class QLabel;

class TF_DetalhesInfoPagPrazo : public TF_DetailGrid5
{
    Q_OBJECT

public:
    explicit TF_DetalhesInfoPagPrazo(QWidget *owner = nullptr);

    TcxDBDateEdit *DBDE_Vencimento;
    TDBEdit *DBEValorContrato;
    // The payment dialog's instalments data source.
    void SetDataSource(TDataSource *source);

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    QLabel *m_vencimento;
    QLabel *m_valor;
};

extern TF_DetalhesInfoPagPrazo *F_DetalhesInfoPagPrazo;
