#pragma once
// The CT-e dialog of the manifest editor: one kind-1 row of the editor's
// document dataset, linked to a CT-e of the database (filled from it by id
// or access key) or typed by hand, with its unloading municipality and
// consignee. The editor sets the row's kind and defaults before it opens
// the dialog and checks the row before it is stored.
#include "mdfe/U_MDFeDetalheDocComum.h"

class QLabel;
class QToolButton;

class TF_MDFeDetalheDocCte : public TF_MDFeDetalheDocBase
{
    Q_OBJECT

public:
    explicit TF_MDFeDetalheDocCte(QWidget *owner = nullptr);

    TDBCheckBox *chkInformarCTe;
    TDBEdit *edtCTe;
    QToolButton *btnCTe;
    TDBEdit *txtSerie;
    TDBEdit *txtDataEmissao;
    TDBEdit *txtRazaoTomador;
    TDBEdit *edtChaveAcesso;
    TDBEdit *edtMunicipio;
    QToolButton *btnMunicipio;
    TDBEdit *txtMunicipio;
    TDBEdit *edtDestinatario;
    QToolButton *btnDestinatario;
    TDBEdit *txtDestinatario;

    // The editor's ds_Documentos.
    void SetDataSource(TDataSource *source);

    // Fills the current row from the CT-e with id `cte` (when not 0) and
    // key `chave` (when not empty), of any status; leaves it unchanged when
    // none is found or when it is the CT-e the row holds already.
    void buscaInformacoesCTe(double cte, const QString &chave);

    void FormCreate() override;
    void FormShow() override;
    virtual void chkInformarCTeClick();
    virtual void btnCTeClick();
    virtual void edtCTeExit();
    virtual void edtCTeKeyDown(int key);
    virtual void edtChaveAcessoExit();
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

extern TF_MDFeDetalheDocCte *F_MDFeDetalheDocCte;
