#pragma once
// "Cancelamento": the modal dialog the console shows before it cancels
// authorised documents. It collects the justification and hands it back
// through the console's dadosCancelamento; it never writes the database.
// The motive, reception, destination and list panels belong to the
// load-list billing of invoices: the console shows them only in that mode,
// so on the manifest and CT-e tabs the dialog stays in its plain mode.
#include "framework/C_Form5.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QToolButton;
class TF_eDoc;

class TF_eDocCancelamento : public TF_Single_Form5
{
    Q_OBJECT

public:
    explicit TF_eDocCancelamento(TF_eDoc *owner);

    QToolButton *SpeedButton3;  // "&OK"
    QLabel *lblJustificativa;
    QPlainTextEdit *MemoJustificativaCancelamento;
    QFrame *pnlMotivoCancelamento, *pnlRecepcaoFisica, *pnlPedidoDestino, *pnlRealizouTransferencia,
        *pnlDocumentosItensLeitor;
    QRadioButton *rbDesistenciaVenda, *rbNovoFaturamento;
    QLineEdit *edtRecepcaoFisica, *edtPedidoDestino;
    QToolButton *btnPesquisaRecepcaoFisica, *btnPesquisaPedidoDestino, *btnTransferirExpedicao;
    QCheckBox *chkRealizouTransferencia;
    QGroupBox *grpDocumentosItensLeitor;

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
    bool vVariosDocumentosComLeitor = false;
    int imprime = 0;

    void FormShow() override;
    void FormClose(TCloseAction &action) override;
    void B_SairClick() override;
    virtual void SpeedButton3Click();

    // Accepts the reprint type of the caller; it changes nothing here.
    void validaReimpressao(const QString &tipo);
    void validaJustificativa(const QString &justificativa);

private:
    TF_eDoc *m_console;
    void verificaItensLeitor();
    void configuraPaineis();
    void aplicaMotivo();
    void carregaDadosCancelamento();
    bool desfazTransferencias();
};

// The dialog of the running cancellation; null when none is open.
extern TF_eDocCancelamento *F_eDocCancelamento;
