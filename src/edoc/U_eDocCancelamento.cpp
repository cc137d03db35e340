/*
 * Dialog that collects the justification and motive of a cancellation and, for invoices with
 * scanned items, the physical reception or the destination order that goes with the motive. It
 * works directly on the console's Q_NFeSelecionada: one invoice with scanned items is handled
 * through the edit boxes, several through a grid whose rows hold their own values. FormShow counts
 * those invoices, lays out the panels and filters the query, in that order. Expedition transfers
 * made under "Novo Faturamento" are undone when the motive or destination changes or the window
 * closes unconfirmed. OK and Sair both hand the data to the console through dadosCancelamento,
 * with a flag telling them apart.
 */
#include "edoc/U_eDocCancelamento.h"

#include "edoc/U_eDoc.h"
#include "edoc/core/CancelamentoNota.h"
#include "edoc/core/RotaDocumento.h"
#include "edoc/core/TransferenciaExpedicao.h"
#include "framework/C_PesquisaGlobal5.h"
#include "platform/DBCtrls.h"
#include "platform/DialogService.h"
#include "platform/cxGridDBTableView.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TDataSource.h"
#include "platform/core/TField.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

TF_eDocCancelamento *F_eDocCancelamento = nullptr;

namespace {

// Frame with a horizontal layout already installed; callers add their widgets through layout().
// The parent owns it.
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

// Blank, non-numeric and out-of-range text all give 0, which the callers read as "nothing
// informed": " 42 " gives 42, "12a" gives 0.
int inteiroDe(const QLineEdit *edit)
{
    bool ok = false;
    const int valor = edit->text().trimmed().toInt(&ok);
    return ok ? valor : 0;
}

// Shown whatever the window's own state (the panels are laid out before
// and while it is shown).
bool mostrado(const QWidget *w)
{
    // isVisible() would also be false while the window itself is not on screen, and the layout
    // code runs then too.
    return !w->isHidden();
}

} // namespace

// Builds the widgets in code and wires them. The owner is kept as m_console and its query feeds
// the grid, so the console has to outlive this dialog.
TF_eDocCancelamento::TF_eDocCancelamento(TF_eDoc *owner) : TF_Single_Form5(owner), m_console(owner)
{
    setObjectName(QStringLiteral("F_eDocCancelamento"));
    SetCaption(tr("Cancelamento"));
    SpeedButton3 = ToolBar.AddButton(QStringLiteral("SpeedButton3"), tr("&OK"), tr("Confirma os dados"));
    // "&OK" stands before "&Sair" on the strip.
    ToolBar.SetButtonVisible(B_Sair, false);
    // The base class's button gives up its object name, so that the name belongs to the
    // replacement added after OK.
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
    edtRecepcaoFisica = new TEdit(pnlRecepcaoFisica);
    edtRecepcaoFisica->setObjectName(QStringLiteral("edtRecepcaoFisica"));
    btnPesquisaRecepcaoFisica = botaoPesquisa(pnlRecepcaoFisica, QStringLiteral("btnPesquisaRecepcaoFisica"));
    pnlRecepcaoFisica->layout()->addWidget(edtRecepcaoFisica);
    pnlRecepcaoFisica->layout()->addWidget(btnPesquisaRecepcaoFisica);

    pnlPedidoDestino = painel(Client(), QStringLiteral("pnlPedidoDestino"));
    pnlPedidoDestino->layout()->addWidget(new QLabel(tr("Pedido Destino"), pnlPedidoDestino));
    edtPedidoDestino = new TEdit(pnlPedidoDestino);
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
    // Not for the user to tick: the code sets it from the outcome of a transfer and clears it when
    // that transfer no longer counts.
    chkRealizouTransferencia->setEnabled(false);
    pnlRealizouTransferencia->layout()->addWidget(chkRealizouTransferencia);

    pnlDocumentosItensLeitor = painel(Client(), QStringLiteral("pnlDocumentosItensLeitor"));
    grpDocumentosItensLeitor = new QGroupBox(tr(" Documentos com Leitor "), pnlDocumentosItensLeitor);
    pnlDocumentosItensLeitor->layout()->addWidget(grpDocumentosItensLeitor);
    auto *lista = new QVBoxLayout(grpDocumentosItensLeitor);
    DS_NFeSelecionada = new TDataSource(this);
    DS_NFeSelecionada->setObjectName(QStringLiteral("DS_NFeSelecionada"));
    // The grid edits the console's own rows, so what is typed here is what the console later
    // reads.
    DS_NFeSelecionada->SetDataSet(&m_console->Q_NFeSelecionada);
    cxGridDocumentosItensLeitor = new TcxGridDBTableView(grpDocumentosItensLeitor);
    cxGridDocumentosItensLeitor->setObjectName(QStringLiteral("cxGridDocumentosItensLeitor"));
    colDocumento = cxGridDocumentosItensLeitor->AddColumn(QStringLiteral("numero_documento"), tr("Documento"), 90);
    colDocumento->SetReadOnly(true);
    colRecepcaoFisica = cxGridDocumentosItensLeitor->AddColumn(QStringLiteral("id_recepcao_produto"), tr("Recepção Física"), 120);
    colRecepcaoFisica->SetButton(TGridColumn::TButtonKind::Beside);
    colPedidoDestino = cxGridDocumentosItensLeitor->AddColumn(QStringLiteral("sequencial_pedido_destino"), tr("Pedido Destino"), 120);
    colPedidoDestino->SetButton(TGridColumn::TButtonKind::Beside);
    colTransferenciaExpedicao = cxGridDocumentosItensLeitor->AddColumn(QStringLiteral("finalizada_tranferencia_pedido"),
                                                                       tr("Transferência Expedição"), 130);
    colTransferenciaExpedicao->SetCheck(1, 0);
    colTransferenciaExpedicao->SetReadOnly(true);
    colBotaoTransferencia = cxGridDocumentosItensLeitor->AddColumn(QStringLiteral("botao_tranferencia_pedido"), QStringLiteral(" "), 90);
    colBotaoTransferencia->SetButton(TGridColumn::TButtonKind::WholeCell);
    colBotaoTransferencia->SetReadOnly(true);
    // Editing is enabled for the whole grid; the read-only columns restrict it to the reception
    // and the destination order.
    cxGridDocumentosItensLeitor->OptionsData.SetEditing(true);
    cxGridDocumentosItensLeitor->DataController.SetDataSource(DS_NFeSelecionada);
    lista->addWidget(cxGridDocumentosItensLeitor);
    colRecepcaoFisica->OnButtonClick = [this] { colRecepcaoFisicaButtonClick(); };
    colPedidoDestino->OnButtonClick = [this] { colPedidoDestinoButtonClick(); };
    colBotaoTransferencia->OnButtonClick = [this] { colBotaoTransferenciaButtonClick(); };
    // A reception typed or chosen in a row is checked at once.
    colRecepcaoFisica->OnEditValueChanged = [this] {
        // A reception matters only when the sale is given up; under the other motive the change is
        // not checked.
        if (rbDesistenciaVenda->isChecked())
            ValidarRecepcaoFisica();
    };

    // The order of this list is the order from top to bottom. All start hidden, and FormShow
    // decides which of them appear.
    for (QWidget *p : {static_cast<QWidget *>(pnlMotivoCancelamento), static_cast<QWidget *>(pnlRecepcaoFisica),
                       static_cast<QWidget *>(pnlPedidoDestino), static_cast<QWidget *>(pnlRealizouTransferencia),
                       static_cast<QWidget *>(pnlDocumentosItensLeitor)}) {
        layout->addWidget(p);
        p->hide();
    }
    // The clicked signal, not toggled: a setChecked made by the code then does not run these
    // handlers.
    connect(rbDesistenciaVenda, &QRadioButton::clicked, this, Guard([this] { rbDesistenciaVendaClick(); }));
    connect(rbNovoFaturamento, &QRadioButton::clicked, this, Guard([this] { rbNovoFaturamentoClick(); }));
    // Leaving a box checks it; a window going away (closed, hidden, freed)
    // takes the focus without the user leaving the box.
    edtRecepcaoFisica->OnExit = [this](QWidget &) {
        if (isVisible())
            edtRecepcaoFisicaExit();
    };
    edtPedidoDestino->OnExit = [this](QWidget &) {
        if (isVisible())
            edtPedidoDestinoExit();
    };
    connect(btnPesquisaRecepcaoFisica, &QToolButton::clicked, this, Guard([this] { btnPesquisaRecepcaoFisicaClick(); }));
    connect(btnPesquisaPedidoDestino, &QToolButton::clicked, this, Guard([this] { btnPesquisaPedidoDestinoClick(); }));
    connect(btnTransferirExpedicao, &QToolButton::clicked, this, Guard([this] { btnTransferirExpedicaoClick(); }));
    // F3 in a box clicks its look-up button.
    edtRecepcaoFisica->installEventFilter(this);
    edtPedidoDestino->installEventFilter(this);
}

TF_eDocCancelamento::~TF_eDocCancelamento()
{
    // The window's own destruction closes it and moves the focus: no
    // handler of this class may run then.
    edtRecepcaoFisica->OnExit = nullptr;
    edtPedidoDestino->OnExit = nullptr;
}

// F3 in either box presses its look-up button. The key is consumed even when the button is
// disabled, so it does nothing else there; other keys and widgets go on to the base class.
bool TF_eDocCancelamento::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F3) {
        QToolButton *botao = watched == edtRecepcaoFisica ? btnPesquisaRecepcaoFisica
                             : watched == edtPedidoDestino ? btnPesquisaPedidoDestino
                                                           : nullptr;
        if (botao) {
            if (botao->isEnabled())
                botao->click();
            return true;
        }
    }
    return TF_Single_Form5::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// Show, panels and motive
// ---------------------------------------------------------------------------

void TF_eDocCancelamento::FormShow()
{
    // The sequence below matters. The counts come first because configuraPaineis needs them, and
    // it sets the flags aplicaMotivo reads. The filter comes after the counts, so the clearing
    // reaches every invoice, and exibeTransferencia comes last because it depends on whether the
    // list ended up shown.
    TF_Single_Form5::FormShow();
    // 0 stands for "no destination order yet" in both fields.
    oldPedido = 0;
    newPedido = 0;
    edtRecepcaoFisica->clear();
    edtPedidoDestino->clear();
    chkRealizouTransferencia->setChecked(false);
    verificaItensLeitor();
    limpaDadosDocumentos();
    configuraPaineis();
    aplicaMotivo();
    filtroDocumentosComLeitor(true);
    exibeTransferencia();
    MemoJustificativaCancelamento->setFocus();
}

// Sets vExistePedidoItensLeitor if at least one selected invoice has scanned items. A closed
// query, or one without the qtd_itens_leitor column, counts as having none.
void TF_eDocCancelamento::verificaItensLeitor()
{
    vExistePedidoItensLeitor = false;
    TQuery &notas = m_console->Q_NFeSelecionada;
    if (!notas.Active() || !notas.FindField(QStringLiteral("qtd_itens_leitor")))
        return;
    for (notas.First(); !notas.Eof(); notas.Next()) {
        if (notas.FieldByName(QStringLiteral("qtd_itens_leitor")).AsInteger() >= 1)
            vExistePedidoItensLeitor = true;
    }
    notas.First();
}

// Clears the reception and destination an earlier showing may have left in the rows, and counts
// the invoices with scanned items. That count picks the mode: quantities 0, 2 and 5 give 2, which
// means the grid; 0, 0 and 5 give 1, which means the boxes.
void TF_eDocCancelamento::limpaDadosDocumentos()
{
    vQtdNfeSelecComLeitor = 0;
    TQuery &notas = m_console->Q_NFeSelecionada;
    if (!notas.Active() || !notas.FindField(QStringLiteral("qtd_itens_leitor")))
        return;
    for (notas.First(); !notas.Eof(); notas.Next()) {
        notas.Edit();
        notas.FieldByName(QStringLiteral("id_recepcao_produto")).Clear();
        notas.FieldByName(QStringLiteral("sequencial_pedido_destino")).Clear();
        notas.Post();
        if (notas.FieldByName(QStringLiteral("qtd_itens_leitor")).AsInteger() > 0)
            ++vQtdNfeSelecComLeitor;
    }
    // Back to the first row, whose company configuraPaineis uses next.
    notas.First();
}

// Resets the flags, reads the company's cancellation settings and shows the panels the selection
// calls for. aplicaMotivo then refines the result for the chosen motive.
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
            " where codigo_empresa = cast(:codigo_empresa as numeric)"));
        // The company comes from the current row, so one company's settings govern the whole
        // selection.
        parametros.ParamByName(QStringLiteral("codigo_empresa")).SetAsLargeInt(empresaDaNota());
        parametros.Open();
        // Without a settings row both flags stay false: no reception is required and none is
        // automatic.
        if (!parametros.IsEmpty()) {
            vExigeRecepcaoFisicaDesistencia = parametros.Fields(0).AsInteger() == 1;
            vRecepcaoAutomatica = parametros.Fields(1).AsInteger() == 1;
        }
        // Taken from whether the console shows its TabSheetRomaneio page. This flag gates the
        // motive checks on OK and the undoing of transfers.
        vNotaFaturamento = m_console->TabVisible(m_console->TabSheetRomaneio);
        // The single box serves exactly one invoice with scanned items. With reception required,
        // one such invoice among three shows this panel, while two of them show the grid instead.
        const bool recepcao = vExigeRecepcaoFisicaDesistencia && vExistePedidoItensLeitor && vQtdNfeSelecComLeitor == 1;
        pnlRecepcaoFisica->setVisible(recepcao);
        pnlRecepcaoFisica->setEnabled(recepcao);
        edtRecepcaoFisica->setEnabled(recepcao);
        btnPesquisaRecepcaoFisica->setEnabled(recepcao);
        pnlPedidoDestino->setVisible(vExistePedidoItensLeitor && vQtdNfeSelecComLeitor == 1);
        pnlMotivoCancelamento->setVisible(vExistePedidoItensLeitor);
        pnlDocumentosItensLeitor->setVisible(vExigeRecepcaoFisicaDesistencia && vQtdNfeSelecComLeitor > 1);
    }
    // Overrides what the block above showed, leaving only the justification.
    // pnlRealizouTransferencia is not in the list because exibeTransferencia handles it.
    if (!aberta || !vNotaFaturamento) {
        for (QWidget *p : {static_cast<QWidget *>(pnlMotivoCancelamento), static_cast<QWidget *>(pnlRecepcaoFisica),
                           static_cast<QWidget *>(pnlPedidoDestino), static_cast<QWidget *>(pnlDocumentosItensLeitor)})
            p->hide();
    }
    vVariosDocumentosComLeitor = listaVisivel();
}

// The one test for grid mode; vVariosDocumentosComLeitor is a copy of it taken after each layout
// change.
bool TF_eDocCancelamento::listaVisivel() const
{
    return mostrado(pnlDocumentosItensLeitor);
}

// Adapts boxes, panels and columns to the checked motive. Everything is disabled first, so the
// early return leaves no box open when the motive does not apply.
void TF_eDocCancelamento::aplicaMotivo()
{
    edtRecepcaoFisica->setEnabled(false);
    edtPedidoDestino->setEnabled(false);
    btnPesquisaRecepcaoFisica->setEnabled(false);
    btnPesquisaPedidoDestino->setEnabled(false);
    const bool desistencia = rbDesistenciaVenda->isChecked();
    // Remembers which motive the rows were filled under. When a radio button is clicked its
    // checked state has already changed, but desfazTransferencias still has to know the earlier
    // motive.
    m_novoFaturamentoAplicado = rbNovoFaturamento->isChecked();
    if (!vNotaFaturamento || !vExistePedidoItensLeitor)
        return;
    if (vQtdNfeSelecComLeitor == 1) {
        if (desistencia) {
            // A destination belongs to the other motive; its completed tick goes with it.
            if (!edtPedidoDestino->text().isEmpty()) {
                edtPedidoDestino->clear();
                chkRealizouTransferencia->setChecked(false);
            }
            // The panel is shown even when no reception is required, but the box and its button
            // are enabled only if the company demands one.
            pnlRecepcaoFisica->show();
            const bool habilita = vExigeRecepcaoFisicaDesistencia && mostrado(pnlRecepcaoFisica);
            pnlRecepcaoFisica->setEnabled(true);
            edtRecepcaoFisica->setEnabled(habilita);
            btnPesquisaRecepcaoFisica->setEnabled(habilita);
        } else {
            if (!edtRecepcaoFisica->text().isEmpty())
                edtRecepcaoFisica->clear();
            edtPedidoDestino->setEnabled(true);
            btnPesquisaPedidoDestino->setEnabled(true);
        }
        return;
    }
    const bool varios = vQtdNfeSelecComLeitor > 1;
    pnlDocumentosItensLeitor->setVisible(
        desistencia ? (vExigeRecepcaoFisicaDesistencia || vRecepcaoAutomatica) && varios : varios);
    // Each motive has its own editable column: the reception when the sale is given up, the
    // destination order for a new invoicing. With automatic reception the column is shown for
    // reading only.
    colRecepcaoFisica->SetVisible(desistencia);
    colRecepcaoFisica->SetButtonEnabled(!vRecepcaoAutomatica);
    colRecepcaoFisica->SetReadOnly(vRecepcaoAutomatica);
    colPedidoDestino->SetVisible(!desistencia);
    // Takes precedence over the visibility set above. Automatic reception shows the grid for both
    // motives. With neither automatic nor required reception, it appears only for "Novo
    // Faturamento". Required but not automatic keeps the earlier result.
    if (vRecepcaoAutomatica)
        pnlDocumentosItensLeitor->show();
    else if (!vExigeRecepcaoFisicaDesistencia)
        pnlDocumentosItensLeitor->setVisible(!desistencia);
    // The list shown is the list mode: the console reads each invoice's
    // own values from it.
    vVariosDocumentosComLeitor = listaVisivel();
}

// Shows the transfer controls for "Novo Faturamento" in the form the mode needs: button and tick
// for the boxes, two columns for the grid. It reads listaVisivel(), so it has to run after
// aplicaMotivo.
void TF_eDocCancelamento::exibeTransferencia()
{
    const bool novoFaturamento = rbNovoFaturamento->isChecked();
    const bool lista = listaVisivel();
    btnTransferirExpedicao->setVisible(novoFaturamento && !lista);
    pnlRealizouTransferencia->setVisible(novoFaturamento && !lista && vNotaFaturamento);
    colTransferenciaExpedicao->SetVisible(novoFaturamento && lista);
    colBotaoTransferencia->SetVisible(novoFaturamento && lista);
}

// Giving up the sale makes the transfers pointless, so they are undone before the layout changes.
void TF_eDocCancelamento::rbDesistenciaVendaClick()
{
    if (!desfazTransferencias()) {
        // The undo was refused, so the previous motive is checked again. Abort() then skips the
        // layout steps, which leaves the panels matching that motive.
        const QSignalBlocker semClique(rbNovoFaturamento);
        rbNovoFaturamento->setChecked(true);
        Abort();
    }
    aplicaMotivo();
    exibeTransferencia();
}

// Has no transfer to undo: under "Desistência da Venda" the destination order is 0, and both
// transfer buttons stop at that.
void TF_eDocCancelamento::rbNovoFaturamentoClick()
{
    aplicaMotivo();
    exibeTransferencia();
}

// Limits the console's query to the invoices with scanned items while the dialog works, or lifts
// the limit. The filter is switched off before its text changes, and stays off if the query lacks
// the column.
void TF_eDocCancelamento::filtroDocumentosComLeitor(bool ligado)
{
    TQuery &notas = m_console->Q_NFeSelecionada;
    notas.SetFiltered(false);
    if (!ligado)
        return;
    notas.SetFilter(QStringLiteral("qtd_itens_leitor >= 1"));
    if (notas.Active() && notas.FindField(QStringLiteral("qtd_itens_leitor")))
        notas.SetFiltered(true);
}

// ---------------------------------------------------------------------------
// The current invoice
// ---------------------------------------------------------------------------

double TF_eDocCancelamento::valorDaLinha(const char *campo) const
{
    // Returns 0 for a closed or empty query, an unknown column and a null value alike. Callers
    // take 0 as "not informed", so none of them has to test for these cases.
    const TQuery &notas = m_console->Q_NFeSelecionada;
    const TField *f = notas.Active() && !notas.IsEmpty() ? notas.FindField(QLatin1String(campo)) : nullptr;
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

double TF_eDocCancelamento::pedidoDaNota() const
{
    return valorDaLinha("sequencial_pedido");
}

qlonglong TF_eDocCancelamento::empresaDaNota() const
{
    return qlonglong(valorDaLinha("codigo_empresa"));
}

// Writes one column of the current row and posts at once, so the change does not wait for the user
// to leave the row. A null value clears the column.
void TF_eDocCancelamento::escreverNaLinha(const char *campo, const QVariant &valor)
{
    TQuery &notas = m_console->Q_NFeSelecionada;
    if (!notas.Editing())
        notas.Edit();
    TField &f = notas.FieldByName(QLatin1String(campo));
    if (valor.isNull())
        f.Clear();
    else
        f.SetValue(valor);
    notas.Post();
}

// ---------------------------------------------------------------------------
// Reception
// ---------------------------------------------------------------------------

void TF_eDocCancelamento::ValidarRecepcaoFisica()
{
    // In box mode a filled box wins; with an empty box, or in grid mode, the current row's value
    // is used. 0 means there is nothing to verify; whether a reception is mandatory is decided in
    // SpeedButton3Click.
    const qlonglong recepcao = !vVariosDocumentosComLeitor && !edtRecepcaoFisica->text().isEmpty()
                                   ? inteiroDe(edtRecepcaoFisica)
                                   : qlonglong(valorDaLinha("id_recepcao_produto"));
    if (recepcao == 0)
        return;
    // The reception has to be closed for this same company and invoice, not merely exist.
    if (recepcaoFisicaEncerrada(recepcao, empresaDaNota(), qlonglong(valorDaLinha("sequencial_nota"))))
        return;
    const TQuery &notas = m_console->Q_NFeSelecionada;
    MessageDlg(vVariosDocumentosComLeitor
                   ? tr("Documento Nº ") + notas.FieldByName(QStringLiteral("numero_documento")).AsString()
                         + tr(", não será possível cancelar a Nota porque a Recepção Física informada não foi Encerrado! "
                              "Por favor, verifique!")
                   : tr("Não é possível cancelar a Nota porque a Recepção Física informada não foi Encerrado! Por favor, "
                        "verifique!"),
               TMsgDlgType::mtWarning, mbOK);
    // Stops the caller, so a refused reception goes no further on any path that reaches this
    // method.
    Abort();
}

// Offers the receptions of the current invoice and its company. Callers take a null result as no
// choice made.
QVariant TF_eDocCancelamento::pesquisarRecepcaoFisica()
{
    return F_PesquisaGlobal5->Open(SqlPesquisaRecepcaoFisica(), 1, 1, 3, pgWordSearch, QString(),
                                   {{QStringLiteral("codigo_empresa"), empresaDaNota()},
                                    {QStringLiteral("sequencial_nota"), qlonglong(valorDaLinha("sequencial_nota"))}});
}

QVariant TF_eDocCancelamento::pesquisarPedidoDestino()
{
    return F_PesquisaGlobal5->Open(SqlPesquisaPedidoDestino(), 1, 2, 3, pgWordSearch, QString(),
                                   {{QStringLiteral("codigo_empresa"), empresaDaNota()}});
}

void TF_eDocCancelamento::edtRecepcaoFisicaExit()
{
    ValidarRecepcaoFisica();
}

void TF_eDocCancelamento::btnPesquisaRecepcaoFisicaClick()
{
    edtRecepcaoFisica->setFocus();
    const QVariant escolhida = pesquisarRecepcaoFisica();
    if (escolhida.isNull())
        return;
    edtRecepcaoFisica->setText(escolhida.toString());
    // Setting the text from code is not leaving the box, so the check is called by hand.
    edtRecepcaoFisicaExit();
}

// Grid counterpart of the look-up button: the choice goes into the current row instead of a box,
// and is checked only under the motive that uses it.
void TF_eDocCancelamento::colRecepcaoFisicaButtonClick()
{
    const QVariant escolhida = pesquisarRecepcaoFisica();
    if (escolhida.isNull())
        return;
    escreverNaLinha("id_recepcao_produto", escolhida);
    if (rbDesistenciaVenda->isChecked())
        ValidarRecepcaoFisica();
}

// ---------------------------------------------------------------------------
// Destination order
// ---------------------------------------------------------------------------

void TF_eDocCancelamento::limparPedidoDestino()
{
    // Clears the box if it is the input in use, together with the tick that described its
    // transfer; otherwise the destination stored in the current row is cleared.
    if (!vVariosDocumentosComLeitor && mostrado(edtPedidoDestino) && mostrado(pnlPedidoDestino)
        && edtPedidoDestino->isEnabled() && !edtPedidoDestino->text().isEmpty()) {
        edtPedidoDestino->clear();
        chkRealizouTransferencia->setChecked(false);
        return;
    }
    escreverNaLinha("sequencial_pedido_destino", QVariant());
}

// Checks the destination order from the box or the current row, chosen as in
// ValidarRecepcaoFisica. It returns normally when the order is acceptable or absent; a refusal
// shows its reason and leaves through Abort().
void TF_eDocCancelamento::ValidaPedidoDestino()
{
    const qlonglong pedido = !vVariosDocumentosComLeitor && !edtPedidoDestino->text().isEmpty()
                                 ? inteiroDe(edtPedidoDestino)
                                 : qlonglong(valorDaLinha("sequencial_pedido_destino"));
    if (pedido == 0)
        return;
    // A finished transfer has put shipped goods into the destination, so the expedition checks
    // below would refuse the very order the user has just served. The evidence is the row's flag
    // in grid mode and the tick in box mode.
    if (rbNovoFaturamento->isChecked()) {
        const bool concluida = vVariosDocumentosComLeitor
                                   ? valorDaLinha("finalizada_tranferencia_pedido") > 0
                                   : chkRealizouTransferencia->isChecked() && mostrado(pnlRealizouTransferencia);
        if (concluida)
            return;
    }
    // The limpar argument decides whether the refused order is also erased. Abort() ends the
    // method, so the returns after these calls only close the cases.
    const auto recusar = [this](const QString &texto, bool limpar) {
        MessageDlg(texto, TMsgDlgType::mtWarning, mbOK);
        if (limpar)
            limparPedidoDestino();
        Abort();
    };
    switch (validarPedidoDestino(pedido, empresaDaNota())) {
    case TRecusaPedidoDestino::Nenhuma:
        return;
    case TRecusaPedidoDestino::Invalido:
        recusar(tr("Não é possível cancelar a Nota porque o Pedido informado não é valido, não possui Romaneio ou não "
                   "está na situação de Aprovado! Por favor, verifique!"),
                false);
        return;
    case TRecusaPedidoDestino::RomaneioExpedido:
        recusar(tr("Não é possível cancelar a Nota porque o Pedido informado possui Romaneio Expedido! Por favor, "
                   "verifique!"),
                true);
        return;
    case TRecusaPedidoDestino::PossuiExpedicao:
        recusar(tr("Não é possível cancelar a Nota porque o Pedido informado possui expedição! Por favor, verifique!"),
                true);
        return;
    // For composed or similar items the order stays filled in, because the user is told to
    // transfer the goods to it manually.
    case TRecusaPedidoDestino::Similares:
        recusar(tr("O Pedido de Destino informado possui itens de Composição ou Similares e será obrigado a fazer a "
                   "transferência de produtos Expedidos manualmente! "),
                false);
        return;
    case TRecusaPedidoDestino::Composicao:
        recusar(tr("O Pedido de Destino informado possui itens de Composição ou Similares e será obrigado a fazer a "
                   "transferência de produtos Expedidos manualmente!"),
                false);
        return;
    }
}

// Compares the destination with the origin and with the previous destination. It returns false
// instead of aborting, so edtPedidoDestinoExit can put the old number back. With origin 100,
// destination 100 is refused; 200 after 200 passes without a query; 200 after 0 is looked up.
bool TF_eDocCancelamento::ValidaPedido(double vOrigem, double vDestino, double vOldDestino)
{
    const bool valido = vOrigem != vDestino;
    if (!valido)
        MessageDlg(tr("O Pedido de Destino informado não pode ser o mesmo que o Pedido Origem! "), TMsgDlgType::mtWarning,
                   mbOK);
    if (valido && vDestino != vOldDestino
        && situacaoPedidoDestino(qlonglong(vDestino), empresaDaNota()).expedidoPedidoAtual > 0) {
        MessageDlg(tr("Não é possível cancelar a Nota porque o Pedido informado já esta expedido! Por favor, verifique!"),
                   TMsgDlgType::mtWarning, mbOK);
        return false;
    }
    return valido;
}

// Accepts the number in the box as the new destination or goes back to the previous one. If
// ValidaPedidoDestino aborts, oldPedido and newPedido keep their values.
void TF_eDocCancelamento::edtPedidoDestinoExit()
{
    ValidaPedidoDestino();
    newPedido = inteiroDe(edtPedidoDestino);
    const auto mostrarAnterior = [this] {
        edtPedidoDestino->setText(oldPedido > 0 ? QString::number(qlonglong(oldPedido)) : QString());
        newPedido = oldPedido;
    };
    // A refused destination gives way to the one before it, in the box too.
    if (newPedido > 0 && !ValidaPedido(pedidoDaNota(), newPedido, oldPedido))
        mostrarAnterior();
    // Leaving a destination requires undoing what was transferred for it. With 200 before and 300
    // typed, a refused undo puts 200 back. An emptied box counts as a change too. After the
    // fallback above the two numbers are equal and this step is skipped.
    if (oldPedido > 0 && oldPedido != newPedido && !desfazTransferencias())
        mostrarAnterior();
    oldPedido = newPedido;
}

void TF_eDocCancelamento::btnPesquisaPedidoDestinoClick()
{
    const QVariant escolhido = pesquisarPedidoDestino();
    if (escolhido.isNull())
        return;
    edtPedidoDestino->setText(escolhido.toString());
    // Runs the same steps as leaving the box, which setText does not trigger.
    edtPedidoDestinoExit();
}

void TF_eDocCancelamento::colPedidoDestinoButtonClick()
{
    const QVariant escolhido = pesquisarPedidoDestino();
    if (escolhido.isNull())
        return;
    // Only records the choice in the row; the order is checked when Enter is pressed in this
    // column.
    escreverNaLinha("sequencial_pedido_destino", escolhido);
}

// ---------------------------------------------------------------------------
// Transfers
// ---------------------------------------------------------------------------

std::unique_ptr<TTransferenciaExpedicao> TF_eDocCancelamento::novaTransferencia()
{
    // The factory may return nothing; raising here lets the callers use the pointer without
    // testing it.
    std::unique_ptr<TTransferenciaExpedicao> transferencia = CriaTransferenciaExpedicao(this);
    if (!transferencia)
        throw Exception(tr("A transferência de produtos expedidos não está disponível."));
    return transferencia;
}

// Transfers the goods of the box's destination order. carregaDadosCancelamento reads the box and
// motive first, and gives 0 when there is no usable order, which ends the click silently.
void TF_eDocCancelamento::btnTransferirExpedicaoClick()
{
    carregaDadosCancelamento();
    if (vPedidoDestino < 1 || !m_console->Q_NFeSelecionada.Active())
        return;
    bool finalizada = false;
    {
        // Released right after the call, also when it raises.
        std::unique_ptr<TTransferenciaExpedicao> transferencia = novaTransferencia();
        transferencia->SetarPedidoOrigemDestino(pedidoDaNota(), vPedidoDestino);
        finalizada = transferencia->vFinalizadaTransferencia();
    }
    chkRealizouTransferencia->setChecked(finalizada);
    // Recorded even when items remain, so a later change of the order undoes the part already
    // transferred.
    oldPedido = vPedidoDestino;
    if (finalizada)
        MessageDlg(tr("Transferência Concluída"), TMsgDlgType::mtInformation, mbOK);
    else
        MessageDlg(tr("Não é possível prosseguir com o Cancelamento porque restaram itens da expedição pra serem "
                      "transferidos para o Pedido de Destino! Por favor, clique novamente em \"Transferência Expedição\""),
                   TMsgDlgType::mtWarning, mbOK);
}

// Transfers for the current grid row. The outcome is stored in the row as 1 or 0, which
// validaTransferenciaRealizada reads before the dialog may be confirmed.
void TF_eDocCancelamento::colBotaoTransferenciaButtonClick()
{
    if (!m_console->Q_NFeSelecionada.Active())
        return;
    vPedidoDestino = rbNovoFaturamento->isChecked() ? int(valorDaLinha("sequencial_pedido_destino")) : 0;
    if (vPedidoDestino <= 0)
        return;
    bool finalizada = false;
    {
        std::unique_ptr<TTransferenciaExpedicao> transferencia = novaTransferencia();
        transferencia->SetarPedidoOrigemDestino(pedidoDaNota(), vPedidoDestino);
        finalizada = transferencia->vFinalizadaTransferencia();
    }
    if (finalizada)
        MessageDlg(tr("Transferência Concluída"), TMsgDlgType::mtInformation, mbOK);
    escreverNaLinha("finalizada_tranferencia_pedido", finalizada ? 1 : 0);
}

// Undoes the transfers made in this dialog. True means that nothing is left to undo or that it
// does not apply; false means an undo was refused, and the callers then keep the motive, the order
// or the window as it was.
bool TF_eDocCancelamento::desfazTransferencias()
{
    TQuery &notas = m_console->Q_NFeSelecionada;
    // After a confirmed OK the transfers belong to the cancellation and must stay; FormClose calls
    // this method in that case as well.
    if (!vNotaFaturamento || !notas.Active() || vConfirma)
        return true;
    if (mostrado(pnlPedidoDestino) && edtPedidoDestino->isEnabled() && vPedidoDestino > 0) {
        bool desfeita = false;
        {
            std::unique_ptr<TTransferenciaExpedicao> transferencia = novaTransferencia();
            desfeita = transferencia->DesfazerTransferenciaPedidoOrigemDestino(pedidoDaNota(), vPedidoDestino);
        }
        // Nothing of that transfer is left to undo, nor to count as done.
        if (desfeita) {
            vPedidoDestino = 0;
            chkRealizouTransferencia->setChecked(false);
        }
        return desfeita;
    }
    if (!vVariosDocumentosComLeitor)
        return true;
    // The walk moves the cursor, so the user's row is remembered and restored at the end.
    const int linha = notas.RecNo();
    bool desfeitas = true;
    {
        std::unique_ptr<TTransferenciaExpedicao> transferencia;
        // Stops at the first refusal. With destinations 0, 200 and 300, the first row is skipped
        // and 200 is undone; if 300 is refused, its row keeps its flag and the result is false.
        for (notas.First(); desfeitas && !notas.Eof(); notas.Next()) {
            vPedidoDestino = m_novoFaturamentoAplicado ? int(valorDaLinha("sequencial_pedido_destino")) : 0;
            if (vPedidoDestino <= 0)
                continue;
            // Created at the first row that needs it and shared by the following ones; no object
            // is built when no row has a destination.
            if (!transferencia)
                transferencia = novaTransferencia();
            desfeitas = transferencia->DesfazerTransferenciaPedidoOrigemDestino(pedidoDaNota(), vPedidoDestino);
            if (desfeitas)
                escreverNaLinha("finalizada_tranferencia_pedido", 0);
        }
    }
    if (linha >= 0)
        notas.SetRecNo(linha);
    return desfeitas;
}

// Undoes one given pair and leaves the rows and the dialog's fields alone; the caller updates the
// row. A missing origin or destination counts as nothing to undo.
bool TF_eDocCancelamento::desfazTransferenciaPedido(double origem, double destino)
{
    if (!vNotaFaturamento || !m_console->Q_NFeSelecionada.Active() || vConfirma || origem <= 0 || destino <= 0)
        return true;
    std::unique_ptr<TTransferenciaExpedicao> transferencia = novaTransferencia();
    return transferencia->DesfazerTransferenciaPedidoOrigemDestino(origem, destino);
}

// ---------------------------------------------------------------------------
// Enter in the list
// ---------------------------------------------------------------------------

void TF_eDocCancelamento::FormKeyPress(QChar &key)
{
    // Enter inside the grid is handled before the base class sees it. The focus may be on a cell
    // editor, a child of the grid, hence the ancestor test. A key set to null has been consumed.
    QWidget *focado = ActiveControl();
    if (key == QLatin1Char('\r') && focado
        && (focado == cxGridDocumentosItensLeitor || cxGridDocumentosItensLeitor->isAncestorOf(focado))) {
        teclaEnterNaLista(key);
        if (key.isNull())
            return;
    }
    TF_Single_Form5::FormKeyPress(key);
}

// Enter in the motive's editable column commits the cell, deals with a changed destination and
// moves to the next invoice. In other columns the key is left as it is and reaches the base class.
void TF_eDocCancelamento::teclaEnterNaLista(QChar &key)
{
    const bool desistencia = rbDesistenciaVenda->isChecked();
    TGridColumn *editavel = desistencia ? colRecepcaoFisica : colPedidoDestino;
    if (cxGridDocumentosItensLeitor->FocusedColumn() != editavel)
        return;
    key = QChar();
    TQuery &notas = m_console->Q_NFeSelecionada;
    // Read before the editor is posted, because posting overwrites it in the row.
    const double anterior = valorDaLinha("sequencial_pedido_destino");
    cxGridDocumentosItensLeitor->PostEditor();
    // Posts a pending edit of the row, so that the comparison below and the move to the next row
    // see stored data.
    notas.CheckBrowseMode();
    if (!desistencia) {
        const double atual = valorDaLinha("sequencial_pedido_destino");
        // Replacing 200 by 300 first undoes the transfer to 200. On success the row is marked as
        // not transferred; on refusal 200 is written back, so the row still names the order that
        // holds the goods.
        if (anterior > 0 && anterior != atual) {
            if (desfazTransferenciaPedido(pedidoDaNota(), anterior))
                escreverNaLinha("finalizada_tranferencia_pedido", 0);
            else
                escreverNaLinha("sequencial_pedido_destino", anterior);
        }
        // A refusal aborts here, before Next(), and the cursor stays on the row to be corrected.
        ValidaPedidoDestino();
    }
    notas.Next();
}

// ---------------------------------------------------------------------------
// Confirm and leave
// ---------------------------------------------------------------------------

void TF_eDocCancelamento::validaReimpressao(const QString &) {}

void TF_eDocCancelamento::validaJustificativa(const QString &justificativa)
{
    // The rule every kind's cancellation follows.
    const QString recusa = VerificaJustificativaCancelamento(justificativa);
    // An empty text means the justification is accepted; otherwise it is the reason shown to the
    // user.
    if (!recusa.isEmpty()) {
        MessageDlg(recusa, TMsgDlgType::mtError, mbOK);
        Abort();
    }
}

// Turns the screen into the values handed to the console, zeroing the one that belongs to the
// other motive: "D" with reception 55 gives 55 and order 0, "N" with order 200 gives 0 and 200.
// The values come from the boxes, not from the grid rows.
void TF_eDocCancelamento::carregaDadosCancelamento()
{
    const bool desistencia = rbDesistenciaVenda->isChecked();
    vMotivoCancelamento = desistencia ? QStringLiteral("D") : QStringLiteral("N");
    vRecepcaoFisica = desistencia ? inteiroDe(edtRecepcaoFisica) : 0;
    vPedidoDestino = desistencia ? 0 : inteiroDe(edtPedidoDestino);
}

// In box mode the tick answers; in grid mode each listed row must have its flag at 1. When neither
// applies there is nothing to transfer and the answer is true.
bool TF_eDocCancelamento::validaTransferenciaRealizada()
{
    try {
        if (mostrado(pnlRealizouTransferencia))
            return chkRealizouTransferencia->isChecked();
        TQuery &notas = m_console->Q_NFeSelecionada;
        if (listaVisivel() && notas.Active() && rbNovoFaturamento->isChecked()) {
            for (notas.First(); !notas.Eof(); notas.Next()) {
                // Leaves the cursor on the unfinished row.
                if (valorDaLinha("finalizada_tranferencia_pedido") != 1)
                    return false;
            }
        }
        return true;
    } catch (const std::exception &) {
        // A failed read counts as not transferred, which blocks the confirmation instead of
        // letting it through.
        return false;
    }
}

// Checks everything before passing anything on: the justification, then the motive with its
// reception or order, then the transfers. Each refusal aborts and leaves the dialog open with the
// data as typed.
void TF_eDocCancelamento::SpeedButton3Click()
{
    const QString texto = MemoJustificativaCancelamento->toPlainText();
    validaJustificativa(texto);
    const auto recusar = [](const QString &aviso) {
        MessageDlg(aviso, TMsgDlgType::mtWarning, mbOK);
        Abort();
    };
    if (vNotaFaturamento) {
        const bool desistencia = rbDesistenciaVenda->isChecked();
        if (!desistencia && !rbNovoFaturamento->isChecked())
            recusar(tr("ATENÇÃO! Informe o Motivo do Cancelamento. Por favor verifique!"));
        TQuery &notas = m_console->Q_NFeSelecionada;
        if (vVariosDocumentosComLeitor && notas.Active()) {
            // The filter is still on, so the loop sees only the invoices with scanned items. A
            // refusal leaves the cursor on the invoice named in the message.
            for (notas.First(); !notas.Eof(); notas.Next()) {
                const QString numero = notas.FieldByName(QStringLiteral("numero_documento")).AsString();
                if (desistencia && vExigeRecepcaoFisicaDesistencia && valorDaLinha("id_recepcao_produto") < 1)
                    recusar(tr("ATENÇÃO!\rPara o motivo \"Desistência da Venda\" é obrigatório informar uma Recepção "
                               "Física encerrada para Documento Nº ")
                            + numero + QStringLiteral(",") + QStringLiteral("\r")
                            + tr(" e a mesma se encontra sem preenchimento! Por favor, verifique!"));
                if (!desistencia && valorDaLinha("sequencial_pedido_destino") < 1)
                    recusar(tr("ATENÇÃO!\rPara o motivo \"Novo Faturamento\" é obrigatório informar um Pedido de "
                               "Destino para Documento Nº ")
                            + numero + QStringLiteral(",") + QStringLiteral("\r")
                            + tr(" e o mesmo se encontra sem preenchimento! Por favor, verifique!"));
            }
        } else if (desistencia && vExistePedidoItensLeitor && vExigeRecepcaoFisicaDesistencia
                   && edtRecepcaoFisica->text().trimmed().isEmpty()) {
            MessageDlg(tr("ATENÇÃO! Para o motivo \"Desistência da Venda\" é obrigatório informar uma Recepção Física "
                          "encerrada e a mesma se encontra sem preenchimento! Por favor, verifique!"),
                       TMsgDlgType::mtWarning, mbOK);
            // Focus moves only to a box the user can reach. It is set between the message and
            // Abort(), which is why recusar is not used here.
            if (edtRecepcaoFisica->isEnabled() && mostrado(pnlRecepcaoFisica))
                edtRecepcaoFisica->setFocus();
            Abort();
        } else if (!desistencia && edtPedidoDestino->text().trimmed().isEmpty()) {
            MessageDlg(tr("ATENÇÃO! Para o motivo \"Novo Faturamento\" é obrigatório informar uma Pedido de Destino e o "
                          "mesmo se encontra sem preenchimento! Por favor, verifique!"),
                       TMsgDlgType::mtWarning, mbOK);
            if (edtPedidoDestino->isEnabled() && mostrado(pnlPedidoDestino))
                edtPedidoDestino->setFocus();
            Abort();
        }
        if (!validaTransferenciaRealizada())
            recusar(tr("ATENÇÃO!\rNão é possível prosseguir com o Cancelamento porque restaram itens da expedição pra "
                       "serem transferidos para o Pedido de Destino! Por favor, clique novamente em \"Transferência "
                       "Expedição."));
    }
    // The console cancels the whole selection, including invoices without scanned items that the
    // filter hides, so the filter has to go before the data is handed over.
    filtroDocumentosComLeitor(false);
    const TQuery &vendas = m_console->Q_ParametrosVendas;
    const TField *utilizaNfe = vendas.Active() && !vendas.IsEmpty() ? vendas.FindField(QStringLiteral("utiliza_nfe"))
                                                                     : nullptr;
    if (utilizaNfe && utilizaNfe->AsInteger() == 1)
        imprime = 0;
    carregaDadosCancelamento();
    // The last argument marks the data as confirmed; B_SairClick passes false.
    m_console->dadosCancelamento(texto, vMotivoCancelamento, imprime, vRecepcaoFisica, vPedidoDestino, true);
    // Set before the window closes, so that FormClose does not undo the transfers just confirmed.
    vConfirma = true;
    SetModalResult(mrOk);
}

// Leaving without confirming still reports the typed data, flagged as not confirmed. Reading the
// box here also sets vPedidoDestino, which the undo in FormClose relies on.
void TF_eDocCancelamento::B_SairClick()
{
    carregaDadosCancelamento();
    m_console->dadosCancelamento(MemoJustificativaCancelamento->toPlainText(), vMotivoCancelamento, 0, vRecepcaoFisica,
                                 vPedidoDestino, false);
    SetModalResult(mrCancel);
}

void TF_eDocCancelamento::FormClose(TCloseAction &action)
{
    // If a transfer cannot be undone the window stays open, because closing would leave goods
    // moved for a cancellation that was not confirmed. The filter stays on as well, since the
    // dialog is still in use.
    if (!desfazTransferencias()) {
        action = TCloseAction::caNone;
        return;
    }
    filtroDocumentosComLeitor(false);
}

void TF_eDocCancelamento::FormDestroy()
{
    // The console's query is the console's: no filter of this dialog stays on it.
    filtroDocumentosComLeitor(false);
    TF_Single_Form5::FormDestroy();
}
