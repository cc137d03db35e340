#pragma once
// The NF-e dialog of the manifest editor: one kind-3 row of the editor's
// document dataset, linked to an outgoing or incoming NF-e of the database
// (filled from it by id or access key) or typed by hand, with its unloading
// and loading municipalities and its consignee, typed by entity code.
#include "mdfe/U_MDFeDetalheDocComum.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QRadioButton;
class QToolButton;

class TF_MDFeDetalheDocNfe : public TF_MDFeDetalheDocBase
{
    Q_OBJECT

public:
    explicit TF_MDFeDetalheDocNfe(QWidget *owner = nullptr);

    TDBCheckBox *chkInformarNFe;
    TDBEdit *edtNFe;
    QToolButton *btnNFe;
    // "Tipo Doc.": item 0 "NFe Saída", item 1 "NFe Entrada".
    QGroupBox *rdgTipoNF;
    QButtonGroup *rdgTipoNFItens;
    QRadioButton *rdgTipoNFSaida;
    QRadioButton *rdgTipoNFEntrada;
    TDBEdit *txtSerie;
    TDBEdit *txtDataEmissao;
    TDBEdit *txtRazaoTomador;
    TDBEdit *edtChaveAcesso;
    TDBEdit *edtMunicipioDescarregamento;
    QToolButton *btnMunicipioDescarregamento;
    TDBEdit *txtMunicipioDescarregamento;
    TDBEdit *edtMunicipioCarregamento;
    QToolButton *btnMunicipioCarregamento;
    TDBEdit *txtMunicipioCarregamento;
    TDBEdit *edtValorTotal;
    TDBEdit *edtPesoBruto;
    TDBEdit *edtDestinatario;
    QToolButton *btnDestinatario;
    TDBEdit *txtDestinatario;

    // The editor's ds_Documentos.
    void SetDataSource(TDataSource *source);

    // The item of "Tipo Doc." (0 outgoing, 1 incoming notes).
    int TipoNF() const;
    void SetTipoNF(int item);

    // Fills the current row from the NF-e with id `nfe` (when not 0) and
    // key `chave` (when not empty), of any status; leaves it unchanged when
    // none is found or when it is the note the row holds already.
    void buscaInformacoesNFe(double nfe, const QString &chave);

    void FormCreate() override;
    void FormShow() override;
    virtual void chkInformarNFeClick();
    virtual void btnNFeClick();
    virtual void edtNFeExit();
    virtual void edtNFeKeyDown(int key);
    virtual void edtChaveAcessoExit();
    virtual void btnMunicipioDescarregamentoClick();
    virtual void edtMunicipioDescarregamentoExit();
    virtual void edtMunicipioDescarregamentoKeyDown(int key);
    virtual void btnMunicipioCarregamentoClick();
    virtual void edtMunicipioCarregamentoExit();
    virtual void edtMunicipioCarregamentoKeyDown(int key);
    virtual void btnDestinatarioClick();
    virtual void edtDestinatarioExit();
    virtual void edtDestinatarioKeyDown(int key);

protected:
    void retranslate() override;

private:
    QList<QLabel *> m_rotulos;
    QLabel *m_rotuloTipo;
};

extern TF_MDFeDetalheDocNfe *F_MDFeDetalheDocNfe;
