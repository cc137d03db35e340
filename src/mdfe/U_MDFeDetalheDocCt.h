#pragma once
// The paper-CT dialog of the manifest editor: one kind-2 row of the
// editor's document dataset, typed by hand (number, series, date, value,
// weight), with its unloading municipality and consignee.
#include "mdfe/U_MDFeDetalheDocComum.h"

class QLabel;
class QToolButton;

class TF_MDFeDetalheDocCt : public TF_MDFeDetalheDocBase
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
    void retranslate() override;

private:
    QList<QLabel *> m_rotulos;
};

extern TF_MDFeDetalheDocCt *F_MDFeDetalheDocCt;
