#pragma once
// The toll-voucher dialog of the manifest editor: one voucher row of the
// editor's voucher dataset, with the voucher-type and vehicle-combination
// code lists; saved by the base in its own transaction.
#include "framework/C_DetailGrid5.h"
#include "platform/DBCtrls.h"
#include "platform/core/TDataSource.h"
#include "platform/core/TQuery.h"

class QLabel;

class TF_MDFeDetalheValePedagio : public TF_DetailGrid5
{
    Q_OBJECT

public:
    explicit TF_MDFeDetalheValePedagio(QWidget *owner = nullptr);

    TDBEdit *edtCnpjFornecedor;
    TDBEdit *edtNumeroComprovante;
    TDBEdit *edtCnpjResponsavelPagamento;
    TDBEdit *DBEditValor;
    TDBLookupComboBox *lcbTipo;
    TDBLookupComboBox *lcbCombinacaoVeicular;
    TQuery Q_ViewTipo;
    TQuery Q_ViewCombinacaoVeicular;
    TDataSource DS_ViewTipo;
    TDataSource DS_ViewCombinacaoVeicular;

    void FormCreate() override;
    void FormShow() override;
    // The editor's ds_ValePedagio.
    void SetDataSource(TDataSource *source);

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    QList<QLabel *> m_rotulos;
};

extern TF_MDFeDetalheValePedagio *F_MDFeDetalheValePedagio;
