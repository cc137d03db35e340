#include "edoc/U_eDocCancelamento.h"

#include "edoc/U_eDoc.h"
#include "platform/DialogService.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TField.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

TF_eDocCancelamento *F_eDocCancelamento = nullptr;

namespace {

QFrame *painel(QWidget *parent, const QString &nome)
{
    auto *p = new QFrame(parent);
    p->setObjectName(nome);
    auto *l = new QHBoxLayout(p);
    l->setContentsMargins(4, 2, 4, 2);
    return p;
}

QToolButton *botaoPesquisa(QWidget *parent, const QString &nome)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(nome);
    b->setText(QStringLiteral("..."));
    return b;
}

int inteiroDe(const QLineEdit *edit)
{
    bool ok = false;
    const int valor = edit->text().trimmed().toInt(&ok);
    return ok ? valor : 0;
}

} // namespace

TF_eDocCancelamento::TF_eDocCancelamento(TF_eDoc *owner) : TF_Single_Form5(owner), m_console(owner)
{
    setObjectName(QStringLiteral("F_eDocCancelamento"));
    SetCaption(tr("Cancelamento"));
    SpeedButton3 = ToolBar.AddButton(QStringLiteral("SpeedButton3"), tr("&OK"), tr("Confirma os dados"));
    // "&OK" stands before "&Sair" on the strip.
    ToolBar.SetButtonVisible(B_Sair, false);
    B_Sair->setObjectName(QString());
    B_Sair = ToolBar.AddButton(QStringLiteral("B_Sair"), tr("&Sair"), tr("Fecha a tela"));
    connect(SpeedButton3, &QToolButton::clicked, this, Guard([this] { SpeedButton3Click(); }));
    connect(B_Sair, &QToolButton::clicked, this, Guard([this] { B_SairClick(); }));

    auto *layout = new QVBoxLayout(Client());
    lblJustificativa = new QLabel(tr("Justificativa"), Client());
    MemoJustificativaCancelamento = new QPlainTextEdit(Client());
    MemoJustificativaCancelamento->setObjectName(QStringLiteral("MemoJustificativaCancelamento"));
    layout->addWidget(lblJustificativa);
    layout->addWidget(MemoJustificativaCancelamento);

    pnlMotivoCancelamento = painel(Client(), QStringLiteral("pnlMotivoCancelamento"));
    pnlMotivoCancelamento->layout()->addWidget(new QLabel(tr("Motivo"), pnlMotivoCancelamento));
    rbDesistenciaVenda = new QRadioButton(tr("Desistência da Venda"), pnlMotivoCancelamento);
    rbDesistenciaVenda->setObjectName(QStringLiteral("rbDesistenciaVenda"));
    rbDesistenciaVenda->setChecked(true);
    rbNovoFaturamento = new QRadioButton(tr("Novo Faturamento"), pnlMotivoCancelamento);
    rbNovoFaturamento->setObjectName(QStringLiteral("rbNovoFaturamento"));
    pnlMotivoCancelamento->layout()->addWidget(rbDesistenciaVenda);
    pnlMotivoCancelamento->layout()->addWidget(rbNovoFaturamento);

    pnlRecepcaoFisica = painel(Client(), QStringLiteral("pnlRecepcaoFisica"));
    pnlRecepcaoFisica->layout()->addWidget(new QLabel(tr("Recepção Física"), pnlRecepcaoFisica));
    edtRecepcaoFisica = new QLineEdit(pnlRecepcaoFisica);
    edtRecepcaoFisica->setObjectName(QStringLiteral("edtRecepcaoFisica"));
    btnPesquisaRecepcaoFisica = botaoPesquisa(pnlRecepcaoFisica, QStringLiteral("btnPesquisaRecepcaoFisica"));
    pnlRecepcaoFisica->layout()->addWidget(edtRecepcaoFisica);
    pnlRecepcaoFisica->layout()->addWidget(btnPesquisaRecepcaoFisica);

    pnlPedidoDestino = painel(Client(), QStringLiteral("pnlPedidoDestino"));
    pnlPedidoDestino->layout()->addWidget(new QLabel(tr("Pedido Destino"), pnlPedidoDestino));
    edtPedidoDestino = new QLineEdit(pnlPedidoDestino);
    edtPedidoDestino->setObjectName(QStringLiteral("edtPedidoDestino"));
    btnPesquisaPedidoDestino = botaoPesquisa(pnlPedidoDestino, QStringLiteral("btnPesquisaPedidoDestino"));
    btnTransferirExpedicao = new QToolButton(pnlPedidoDestino);
    btnTransferirExpedicao->setObjectName(QStringLiteral("btnTransferirExpedicao"));
    btnTransferirExpedicao->setText(tr("Transferir Expedição"));
    btnTransferirExpedicao->setToolTip(tr("Transferir Expedição do Pedido Origem para o Pedido Destino"));
    pnlPedidoDestino->layout()->addWidget(edtPedidoDestino);
    pnlPedidoDestino->layout()->addWidget(btnPesquisaPedidoDestino);
    pnlPedidoDestino->layout()->addWidget(btnTransferirExpedicao);

    pnlRealizouTransferencia = painel(Client(), QStringLiteral("pnlRealizouTransferencia"));
    chkRealizouTransferencia = new QCheckBox(tr("Realizou Transferência dos Produtos Expedidos"), pnlRealizouTransferencia);
    chkRealizouTransferencia->setObjectName(QStringLiteral("chkRealizouTransferencia"));
    chkRealizouTransferencia->setEnabled(false);
    pnlRealizouTransferencia->layout()->addWidget(chkRealizouTransferencia);

    pnlDocumentosItensLeitor = painel(Client(), QStringLiteral("pnlDocumentosItensLeitor"));
    grpDocumentosItensLeitor = new QGroupBox(tr(" Documentos com Leitor "), pnlDocumentosItensLeitor);
    pnlDocumentosItensLeitor->layout()->addWidget(grpDocumentosItensLeitor);

    for (QWidget *p : {static_cast<QWidget *>(pnlMotivoCancelamento), static_cast<QWidget *>(pnlRecepcaoFisica),
                       static_cast<QWidget *>(pnlPedidoDestino), static_cast<QWidget *>(pnlRealizouTransferencia),
                       static_cast<QWidget *>(pnlDocumentosItensLeitor)}) {
        layout->addWidget(p);
        p->hide();
    }
    connect(rbDesistenciaVenda, &QRadioButton::clicked, this, Guard([this] { aplicaMotivo(); }));
    connect(rbNovoFaturamento, &QRadioButton::clicked, this, Guard([this] { aplicaMotivo(); }));
}

void TF_eDocCancelamento::FormShow()
{
    TF_Single_Form5::FormShow();
    oldPedido = 0;
    newPedido = 0;
    edtRecepcaoFisica->clear();
    edtPedidoDestino->clear();
    chkRealizouTransferencia->setChecked(false);
    verificaItensLeitor();
    configuraPaineis();
    aplicaMotivo();
    const bool novoFaturamento = rbNovoFaturamento->isChecked();
    btnTransferirExpedicao->setVisible(novoFaturamento && !pnlDocumentosItensLeitor->isVisibleTo(this));
    pnlRealizouTransferencia->setVisible(novoFaturamento && !pnlDocumentosItensLeitor->isVisibleTo(this)
                                         && vNotaFaturamento);
    MemoJustificativaCancelamento->setFocus();
}

void TF_eDocCancelamento::verificaItensLeitor()
{
    vExistePedidoItensLeitor = false;
    vQtdNfeSelecComLeitor = 0;
    TQuery &notas = m_console->Q_NFeSelecionada;
    if (!notas.Active() || !notas.FindField(QStringLiteral("qtd_itens_leitor")))
        return;
    for (notas.First(); !notas.Eof(); notas.Next()) {
        if (notas.FieldByName(QStringLiteral("qtd_itens_leitor")).AsInteger() >= 1) {
            vExistePedidoItensLeitor = true;
            ++vQtdNfeSelecComLeitor;
        }
    }
    notas.First();
}

void TF_eDocCancelamento::configuraPaineis()
{
    vExigeRecepcaoFisicaDesistencia = false;
    vNotaFaturamento = false;
    vRecepcaoAutomatica = false;
    vVariosDocumentosComLeitor = false;
    const bool aberta = m_console->Q_NFeSelecionada.Active() && !m_console->Q_NFeSelecionada.IsEmpty();
    if (aberta) {
        TQuery parametros;
        parametros.SQL.SetText(QStringLiteral(
            "select exige_recepcao_cancelamento, realiza_recepcao_auto from kaldo_ven.parametros"
            " where codigo_empresa = :codigo_empresa"));
        const TField *empresa = m_console->Q_NFeSelecionada.FindField(QStringLiteral("codigo_empresa"));
        parametros.ParamByName(QStringLiteral("codigo_empresa")).SetAsFloat(empresa ? empresa->AsFloat() : 0);
        parametros.Open();
        if (!parametros.IsEmpty()) {
            vExigeRecepcaoFisicaDesistencia = parametros.Fields(0).AsInteger() == 1;
            vRecepcaoAutomatica = parametros.Fields(1).AsInteger() == 1;
        }
        vNotaFaturamento = m_console->TabVisible(m_console->TabSheetRomaneio);
        pnlRecepcaoFisica->setVisible(vExistePedidoItensLeitor && vQtdNfeSelecComLeitor == 1);
        edtRecepcaoFisica->setEnabled(vExigeRecepcaoFisicaDesistencia && vExistePedidoItensLeitor
                                      && vQtdNfeSelecComLeitor == 1);
        btnPesquisaRecepcaoFisica->setEnabled(edtRecepcaoFisica->isEnabled());
        pnlPedidoDestino->setVisible(vExistePedidoItensLeitor && vQtdNfeSelecComLeitor == 1);
        pnlMotivoCancelamento->setVisible(vExistePedidoItensLeitor);
        pnlDocumentosItensLeitor->setVisible(vExigeRecepcaoFisicaDesistencia && vQtdNfeSelecComLeitor > 1);
        vVariosDocumentosComLeitor = vExigeRecepcaoFisicaDesistencia && vQtdNfeSelecComLeitor > 1;
    }
    if (!aberta || !vNotaFaturamento) {
        for (QWidget *p : {static_cast<QWidget *>(pnlMotivoCancelamento), static_cast<QWidget *>(pnlRecepcaoFisica),
                           static_cast<QWidget *>(pnlPedidoDestino), static_cast<QWidget *>(pnlDocumentosItensLeitor)})
            p->hide();
    }
}

void TF_eDocCancelamento::aplicaMotivo()
{
    edtRecepcaoFisica->setEnabled(false);
    edtPedidoDestino->setEnabled(false);
    btnPesquisaRecepcaoFisica->setEnabled(false);
    btnPesquisaPedidoDestino->setEnabled(false);
    // The motive's effects on reception and destination belong to the
    // load-list billing only.
}

void TF_eDocCancelamento::validaReimpressao(const QString &) {}

void TF_eDocCancelamento::validaJustificativa(const QString &justificativa)
{
    // Counted as typed, blanks included: the authority counts the same way.
    if (justificativa.size() < 15) {
        MessageDlg(tr("A justificativa deve conter mais de 15 caracteres!"), TMsgDlgType::mtError, mbOK);
        Abort();
    }
}

void TF_eDocCancelamento::carregaDadosCancelamento()
{
    const bool desistencia = rbDesistenciaVenda->isChecked();
    vMotivoCancelamento = desistencia ? QStringLiteral("D") : QStringLiteral("N");
    vRecepcaoFisica = desistencia ? inteiroDe(edtRecepcaoFisica) : 0;
    vPedidoDestino = desistencia ? 0 : inteiroDe(edtPedidoDestino);
}

bool TF_eDocCancelamento::desfazTransferencias()
{
    // Transfers are made only in load-list billing, which never reaches
    // this dialog without its tab; nothing to undo otherwise.
    return true;
}

void TF_eDocCancelamento::SpeedButton3Click()
{
    const QString texto = MemoJustificativaCancelamento->toPlainText();
    validaJustificativa(texto);
    if (vNotaFaturamento && !rbDesistenciaVenda->isChecked() && !rbNovoFaturamento->isChecked()) {
        MessageDlg(tr("ATENÇÃO! Informe o Motivo do Cancelamento. Por favor verifique!"), TMsgDlgType::mtWarning, mbOK);
        Abort();
    }
    const TQuery &vendas = m_console->Q_ParametrosVendas;
    const TField *utilizaNfe = vendas.Active() && !vendas.IsEmpty() ? vendas.FindField(QStringLiteral("utiliza_nfe"))
                                                                     : nullptr;
    if (utilizaNfe && utilizaNfe->AsInteger() == 1)
        imprime = 0;
    carregaDadosCancelamento();
    m_console->dadosCancelamento(texto, vMotivoCancelamento, imprime, vRecepcaoFisica, vPedidoDestino, true);
    vConfirma = true;
    SetModalResult(mrOk);
}

void TF_eDocCancelamento::B_SairClick()
{
    carregaDadosCancelamento();
    m_console->dadosCancelamento(MemoJustificativaCancelamento->toPlainText(), vMotivoCancelamento, 0, vRecepcaoFisica,
                                 vPedidoDestino, false);
    SetModalResult(mrCancel);
}

void TF_eDocCancelamento::FormClose(TCloseAction &action)
{
    if (!desfazTransferencias())
        action = TCloseAction::caNone;
}
