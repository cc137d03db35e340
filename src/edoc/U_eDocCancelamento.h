#pragma once
// "Cancelamento": the modal dialog the console shows before it cancels
// authorised documents. It collects the justification and hands it back
// through the console's dadosCancelamento; it never writes the database
// itself. In load-list billing, when selected invoices belong to orders
// loaded with a bar-code reader, it also asks the motive: a withdrawal
// ("Desistência da Venda") with the closed physical reception of the
// returned goods, or a re-billing ("Novo Faturamento") with the order that
// takes over the shipped boxes, moved by the box transfer window and moved
// back when the user leaves without confirming. One such invoice shows the
// reception and destination boxes; several show them per invoice in a list
// over the console's selected-invoices query (its working columns).
#include "framework/C_Form5.h"

#include <memory>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QRadioButton;
class QToolButton;
class TDataSource;
class TEdit;
class TF_eDoc;
class TGridColumn;
class TTransferenciaExpedicao;
class TcxGridDBTableView;

class TF_eDocCancelamento : public TF_Single_Form5
{
    Q_OBJECT

public:
    explicit TF_eDocCancelamento(TF_eDoc *owner);
    ~TF_eDocCancelamento() override;

    QToolButton *SpeedButton3;  // "&OK"
    QLabel *lblJustificativa;
    QPlainTextEdit *MemoJustificativaCancelamento;
    QFrame *pnlMotivoCancelamento, *pnlRecepcaoFisica, *pnlPedidoDestino, *pnlRealizouTransferencia,
        *pnlDocumentosItensLeitor;
    QRadioButton *rbDesistenciaVenda, *rbNovoFaturamento;
    TEdit *edtRecepcaoFisica, *edtPedidoDestino;
    QToolButton *btnPesquisaRecepcaoFisica, *btnPesquisaPedidoDestino, *btnTransferirExpedicao;
    QCheckBox *chkRealizouTransferencia;
    QGroupBox *grpDocumentosItensLeitor;
    // The list of reader-loaded documents over the console's Q_NFeSelecionada.
    TDataSource *DS_NFeSelecionada;
    TcxGridDBTableView *cxGridDocumentosItensLeitor;
    TGridColumn *colDocumento, *colRecepcaoFisica, *colPedidoDestino, *colTransferenciaExpedicao,
        *colBotaoTransferencia;

    QString vMotivoCancelamento = QStringLiteral("D");
    int vRecepcaoFisica = 0;
    int vPedidoDestino = 0;
    int vQtdNfeSelecComLeitor = 0;
    bool vExistePedidoItensLeitor = false;
    bool vConfirma = false;
    double oldPedido = 0, newPedido = 0;
    bool vExigeRecepcaoFisicaDesistencia = false;
    bool vNotaFaturamento = false;
    bool vRecepcaoAutomatica = false;
    // List mode: the console takes reception and destination per invoice
    // from the selected-invoices rows.
    bool vVariosDocumentosComLeitor = false;
    int imprime = 0;

    void FormShow() override;
    void FormClose(TCloseAction &action) override;
    void FormDestroy() override;
    void FormKeyPress(QChar &key) override;
    void B_SairClick() override;
    virtual void SpeedButton3Click();
    virtual void rbDesistenciaVendaClick();
    virtual void rbNovoFaturamentoClick();
    virtual void edtRecepcaoFisicaExit();
    virtual void edtPedidoDestinoExit();
    virtual void btnPesquisaRecepcaoFisicaClick();
    virtual void btnPesquisaPedidoDestinoClick();
    virtual void btnTransferirExpedicaoClick();
    // The list's cell buttons: the reception and destination look-ups and
    // the row's transfer.
    virtual void colRecepcaoFisicaButtonClick();
    virtual void colPedidoDestinoButtonClick();
    virtual void colBotaoTransferenciaButtonClick();

    // Accepts the reprint type of the caller; it changes nothing here.
    void validaReimpressao(const QString &tipo);
    void validaJustificativa(const QString &justificativa);
    void ValidarRecepcaoFisica();
    bool ValidaPedido(double vOrigem, double vDestino, double vOldDestino);
    void ValidaPedidoDestino();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TF_eDoc *m_console;
    // The motive the panels were last laid out for: what the undo of a
    // motive change looks at, the click having changed the buttons already.
    bool m_novoFaturamentoAplicado = false;

    bool listaVisivel() const;
    void verificaItensLeitor();
    void limpaDadosDocumentos();
    void configuraPaineis();
    void aplicaMotivo();
    void exibeTransferencia();
    bool desfazTransferencias();
    bool desfazTransferenciaPedido(double origem, double destino);
    void carregaDadosCancelamento();
    bool validaTransferenciaRealizada();
    void limparPedidoDestino();
    void filtroDocumentosComLeitor(bool ligado);
    void escreverNaLinha(const char *campo, const QVariant &valor);
    void teclaEnterNaLista(QChar &key);
    std::unique_ptr<TTransferenciaExpedicao> novaTransferencia();
    // The look-ups of the current invoice; Null when the user cancelled.
    QVariant pesquisarRecepcaoFisica();
    QVariant pesquisarPedidoDestino();
    double pedidoDaNota() const;
    qlonglong empresaDaNota() const;
    double valorDaLinha(const char *campo) const;
};

// The dialog of the running cancellation; null when none is open.
extern TF_eDocCancelamento *F_eDocCancelamento;
