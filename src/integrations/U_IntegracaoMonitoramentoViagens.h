#pragma once
// "Integração Monitoramento de Viagens": sends the trip of one load list to
// its company's trip-monitoring service and carries the follow-up
// operations (resolve, cancel, send load, send orders, routing return,
// cancel routes). The state, queries, REST client and operations are the
// widget-free core TMonitoramentoViagens; the window adds the header, the
// buttons and the progress box, which takes the lines while the console is
// not visible.
#include "integrations/core/MonitoramentoViagens.h"
#include "platform/Forms.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QTextEdit;
class TDataSource;

class TF_IntegracaoMonitoramentoViagens : public TForm, public TMonitoramentoViagens
{
    Q_OBJECT

public:
    explicit TF_IntegracaoMonitoramentoViagens(QWidget *owner = nullptr);
    ~TF_IntegracaoMonitoramentoViagens() override;

    // ---- Components -------------------------------------------------------
    QWidget *pnlCliente;
    QWidget *pnlCabecalho;
    QLabel *lblRomaneio, *lblTransportador, *lblPlaca;
    QLabel *dbRomaneio, *dbCodTransportador, *dbTransportador, *dbPlaca;
    QWidget *pnlOperacoes;
    QLabel *lblOperacoes;
    QPushButton *btn_Envia, *btnCorrige, *btnCancela;
    QPushButton *btnEnviaCarga, *btnProcessaRetorno, *btnCancelaRota, *btnEnviaPedidos, *Button1;
    QGroupBox *gbProgresso;
    QTextEdit *memoRetorno;
    TDataSource *DS_Romaneio;

    // ---- Handlers -----------------------------------------------------------
    void FormShow() override;
    void CarregaDadosRomaneio(double CodigoEmpresa, double SequencialRomaneio) override;
    void btn_EnviaClick();
    void btnCorrigeClick();
    void btnCancelaClick();
    void btnEnviaCargaClick();
    void btnEnviaPedidosClick();
    void btnProcessaRetornoClick();
    void btnCancelaRotaClick();
    void memoRetornoPropertiesChange() {}

    // The progress box's line: colour, bold unless black, then the events once.
    void linhaMemo(const QString &texto, int cor);

private:
    QList<QPushButton *> botoes() const;
    void criaComponentes();
    void ligaCabecalho();
};

extern TF_IntegracaoMonitoramentoViagens *F_IntegracaoMonitoramentoViagens;
