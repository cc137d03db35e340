#pragma once
// "Inutilização CTe": voids a range of CT-e numbers of one series of an
// issuing carrier at the tax authority through the e-document manager, with
// the manager settings of the company chosen in the dialog, and records each
// accepted range with its protocol in kaldo_fis.cte_inutilizacao. The dialog
// always types one new row; it reaches the database only once the manager
// accepted the range.
#include "edoc/core/InutilizacaoCTe.h"
#include "edoc/core/ManagerClient.h"
#include "framework/C_DetailGrid5.h"
#include "platform/DBCtrls.h"
#include "platform/core/TDataSource.h"
#include "platform/core/TUpdateSQL.h"

class QLabel;
class TDBGrid;
class TF_eDoc;
class TNumEdit;

// Values of the unit that outlive each opening of the dialog.
extern QString ProtocoloInutilizacaoCTe;  // protocol of the last accepted voiding
extern QString RetornoEdoc;               // message of the last accepted voiding
extern double EmitenteDefault;            // own carrier entity of the chosen company, 0 when none

class TF_Inutilizacao_CTe : public TF_DetailGrid5
{
    Q_OBJECT

public:
    explicit TF_Inutilizacao_CTe(TF_eDoc *owner);

    QString ServerURL;
    ManagerClient IdHTTP1;

    TQuery Q_Empresa;
    TDataSource DS_Empresa;
    TQuery Q_inutilizacaoCTe;
    TUpdateSQL upd_inutilizacaoCTe;
    TDataSource DS_inutilizacaoCTe;
    TQuery Q_Inutilizacoes;
    TDataSource DS_Inutilizacoes;
    TQuery Q_BuscaEntidade;
    // The emitter statements: picker, by id, by code and the company's own.
    TQuery Q_EmitentePesquisa, Q_EmitentePorId, Q_EmitentePorCodigo, Q_EmitenteEmpresa;
    TQuery Q_ParametrosInutilizacao;

    TDBLookupComboBox *DBLookupComboBox1;
    TNumEdit *edtEmitente;
    QToolButton *sbEmitente;
    QLabel *lblEmitente;
    TDBEdit *DBEdit1;  // SERIE
    TDBEdit *DBEdit2;  // NUMERO_INICIAL
    TDBEdit *DBEdit3;  // NUMERO_FINAL
    TDBEdit *DBEdit4;  // MOTIVO
    TDBGrid *DBGrid1;

    void FormShow() override;
    void B_GravaClick() override;
    void inutiliza();
    void inutilizarFaixaCTe(const QString &numeroInicial, const QString &numeroFinal, const QString &motivo,
                            const QString &serie, double empresa);
    void validaException(const QString &retorno);
    void validaRetornoInutilizacao(const QString &retorno);
    void setarProtocolo(const QString &numero_protocolo);
    void setarRetorno(const QString &retorno_edoc);
    void Q_inutilizacaoCTeAfterInsert();
    void Q_inutilizacaoCTeBeforePost();
    void setarEmitenteDefault();
    void edtEmitenteExit();
    void sbEmitenteClick();
    void edtEmitenteKeyDown(int key);
    void DBLookupComboBox1CloseUp();
    void atualizaGrid();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    // The range typed, checked in the dialog's order; a failed check shows
    // its box and aborts.
    TFaixaInutilizacao faixaVerificada();
    void novaFaixa();
    // The company selected in the combo; 0 when none.
    double empresaSelecionada() const;
    TF_eDoc *m_console;
    QLabel *m_rotuloEmpresa, *m_rotuloEmitente, *m_rotuloSerie, *m_rotuloInicial, *m_rotuloFinal, *m_rotuloMotivo;
};

extern TF_Inutilizacao_CTe *F_Inutilizacao_CTe;
