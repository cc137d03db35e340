#pragma once
// "Inutilização": voids a range of NF-e or NFS-e numbers of one series at
// the tax authority through the e-document manager, with the current
// company's manager settings, and records each accepted range with its
// protocol in kaldo_mat.inutilizacao_nfe. The row reaches the database only
// once the manager accepted the range.
#include "edoc/core/InutilizacaoCTe.h"
#include "edoc/core/ManagerClient.h"
#include "framework/C_DetailGrid5.h"
#include "platform/DBCtrls.h"
#include "platform/core/TDataSource.h"
#include "platform/core/TUpdateSQL.h"

class QComboBox;
class QLabel;
class TDBGrid;
class TF_eDoc;

// Values of the unit: the kind voided (1 service notes, 0 invoices) and the
// last accepted answer.
extern double TipoInutilizacao;
extern QString ProtocoloInutilizacao;
extern QString RetornoInutilizacao;

class TF_Inutilizacao_eDoc : public TF_DetailGrid5
{
    Q_OBJECT

public:
    explicit TF_Inutilizacao_eDoc(QWidget *owner);

    QString ServerURL;
    ManagerClient IdHTTP1;

    TQuery Q_Inutilizacoes;
    TDataSource DS_Inutilizacoes;
    TQuery Q_inutilizacaoEdoc;
    TUpdateSQL upd_inutilizacaoEdoc;
    TDataSource DS_inutilizacaoEdoc;
    TQuery Q_ParametrosInutilizacao;

    TDBEdit *DBEdit1;  // SERIE
    TDBEdit *DBEdit2;  // NUMERO_INICIAL
    TDBEdit *DBEdit3;  // NUMERO_FINAL
    TDBEdit *DBEdit4;  // MOTIVO
    QComboBox *cmbOperacao;
    TDBGrid *DBGrid1;

    void setarTipoInutilizacao(double pnota_servico_eletronica);
    void FormShow() override;
    void Q_inutilizacaoEdocAfterInsert();
    void B_GravaClick() override;
    void inutiliza();
    void enviarInutilizacao(const QString &numeroInicial, const QString &numeroFinal, double empresa,
                            const QString &serie, const QString &motivo);
    void validaException(const QString &retorno);
    void validaRetornoInutilizacao(const QString &retorno);
    void setarProtocolo(const QString &numero_protocolo);
    void setarRetorno(const QString &retorno_edoc);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    void abrirListas();
    // The range typed, checked in the dialog's order; a failed check shows
    // its box and aborts.
    TFaixaInutilizacao faixaVerificada();
    QLabel *m_rotuloSerie, *m_rotuloInicial, *m_rotuloFinal, *m_rotuloMotivo, *m_rotuloOperacao;
};

extern TF_Inutilizacao_eDoc *F_Inutilizacao_eDoc;
