#pragma once
// The paper-CT dialog of the manifest editor: one kind-2 row of the
// editor's document dataset, typed by hand (number, series, date, value,
// weight), with its unloading municipality and consignee.
#include "framework/C_DetailGrid5.h"
#include "platform/DBCtrls.h"

class QLabel;
class QToolButton;

class TF_MDFeDetalheDocCt : public TF_DetailGrid5
{
    Q_OBJECT

public:
    explicit TF_MDFeDetalheDocCt(QWidget *owner = nullptr);

    TDBEdit *edtMunicipio;
    QToolButton *btnMunicipio;
    TDBEdit *txtMunicipio;
    TDBEdit *edtNumero;
    TDBEdit *edtSerie;
    TDBDateEdit *edtDataEmissao;
    TDBEdit *edtValorTotal;
    TDBEdit *edtPesoBruto;
    TDBEdit *edtDestinatario;
    QToolButton *btnDestinatario;
    TDBEdit *txtDestinatario;

    // The editor's ds_Documentos.
    void SetDataSource(TDataSource *source);

    void FormCreate() override;
    void FormShow() override;
    virtual void btnMunicipioClick();
    virtual void edtMunicipioExit();
    virtual void edtMunicipioKeyDown(int key);
    virtual void btnDestinatarioClick();
    virtual void edtDestinatarioExit();
    virtual void edtDestinatarioKeyDown(int key);

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void retranslate();
    TDataSet *dataSet() const;
    QList<QLabel *> m_rotulos;
};

extern TF_MDFeDetalheDocCt *F_MDFeDetalheDocCt;
