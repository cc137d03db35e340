// The NF-e and purchase-order tabs of the console: their controls, the
// entry methods the host's modules call, the destined-note view, the
// purchase-order ticks and observations. The tabs' queries take their SQL
// from edoc/core/SelecaoNFe; the send, resolve and status are
// U_eDocNFeEnvio.cpp.
#include "edoc/U_eDoc.h"
#include "edoc/ConsoleCampos.h"
#include "edoc/SelecaoGrade.h"
#include "edoc/U_eDocObservacao.h"
#include "edoc/core/SelecaoNFe.h"
#include "framework/core/U_RotinasBD.h"
#include "platform/DialogService.h"
#include "platform/EventGuard.h"
#include "platform/TitulosColunas.h"
#include "platform/cxGridDBTableView.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TDataSource.h"

#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Gives 0 for a closed or empty query, an absent field and a null alike. Callers compare the
// result with 1, so a flag that cannot be read counts as switched off and no exception is raised.
int inteiro(const TQuery &q, const char *campo)
{
    if (!q.Active() || q.IsEmpty())
        return 0;
    const TField *f = q.FindField(QLatin1String(campo));
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

// Unlike inteiro, this goes through DisplayText, so a DisplayFormat set on the field shapes the
// result. The amount label relies on that. A closed query, an empty one or an absent field gives
// an empty string, which clears the label.
QString texto(const TQuery &q, const char *campo)
{
    if (!q.Active() || q.IsEmpty())
        return QString();
    const TField *f = q.FindField(QLatin1String(campo));
    return f ? f->DisplayText() : QString();
}

// Leaves aba as the one visible tab among the eight listed here and makes it the current page. The
// signals of PageControl1 stay blocked until the function returns, so handlers connected to them
// do not run for the tabs passed through on the way.
void somenteAba(TF_eDoc &c, QWidget *aba)
{
    const QSignalBlocker semTroca(c.PageControl1);
    // The wanted tab is shown before the others are hidden, so the page control has a visible tab
    // throughout.
    c.SetTabVisible(aba, true);
    for (QWidget *outra : {c.TabSheetMDFe, c.TabSheetNFSe, c.TabSheetOrdemCompra, c.TabSheetRomaneio, c.TabSheetNFe,
                           c.TabSheetCTe, c.TabSheetViagem, c.TabSheetDFe}) {
        if (outra != aba)
            c.SetTabVisible(outra, false);
    }
    c.SetActivePage(aba);
}

// The contingency reasons stored for the company, as one text for carregarMotivosContingencia.
// Without a parameter row the text is empty, and FieldByName is not reached.
QString motivosContingencia(const TQuery &parametros)
{
    return parametros.Active() && !parametros.IsEmpty()
               ? parametros.FieldByName(QStringLiteral("edoc_motivos_contingencia")).AsString()
               : QString();
}

using ConsoleCampos::aviso;

// A label that answers a click, as the key label's pop-up menu asks.
class TLabelClicavel : public QLabel
{
public:
    using QLabel::QLabel;
    // May be left unset. mouseReleaseEvent tests it first, because calling an empty std::function
    // throws.
    std::function<void()> OnClick;

protected:
    // The base class finishes its own handling before OnClick runs. The handler set in
    // criarComponentesNFe opens a menu and blocks until it closes, so it has to come last. Buttons
    // other than the left one are left to QLabel.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        QLabel::mouseReleaseEvent(event);
        if (OnClick && event->button() == Qt::LeftButton)
            OnClick();
    }
};

// The label belongs to pai, which deletes it. Its text can be selected with the mouse, so a clerk
// can copy a value straight from the tab.
QLabel *rotulo(QWidget *pai, const char *nome)
{
    auto *l = new QLabel(pai);
    l->setObjectName(QLatin1String(nome));
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

// Captions of the purchase-order grid, by field (the tick column has none).
const TituloColuna kTitulosOrdemCompra[] = {
    {"TIPO", QT_TRANSLATE_NOOP("TF_eDoc", "Tipo")},
    {"ESPECIE", QT_TRANSLATE_NOOP("TF_eDoc", "Esp")},
    {"SERIE", QT_TRANSLATE_NOOP("TF_eDoc", "Série")},
    {"NUMERO_DOCUMENTO", QT_TRANSLATE_NOOP("TF_eDoc", "Documento")},
    {"ID_NOTA_FISCAL", QT_TRANSLATE_NOOP("TF_eDoc", "Chave")},
    {"SITUACAO_NOTA", QT_TRANSLATE_NOOP("TF_eDoc", "Situação")},
    {"MODO", QT_TRANSLATE_NOOP("TF_eDoc", "Modo")},
    {"NOME_DEST", QT_TRANSLATE_NOOP("TF_eDoc", "Razão Social")},
    {"DATA_EMISSAO", QT_TRANSLATE_NOOP("TF_eDoc", "Emissão")},
    {"VALOR_TOTAL", QT_TRANSLATE_NOOP("TF_eDoc", "Valor Total")},
    {"CHAVE_ACESSO", QT_TRANSLATE_NOOP("TF_eDoc", "Chave Acesso")},
};

} // namespace

// ---------------------------------------------------------------------------
// Components
// ---------------------------------------------------------------------------

void TF_eDoc::criarComponentesNFe()
{
    // The NF-e tab: the invoice, its key, protocol and cancellation.
    DS_NFe = new TDataSource(this);
    DS_NFe->setObjectName(QStringLiteral("DS_NFe"));
    // The data source passes on the events of Q_NFe. The labels of this tab have no binding of
    // their own and are refilled by the dataEvent handler connected further down.
    DS_NFe->SetDataSet(&Q_NFe);
    auto *nfe = new QVBoxLayout(TabSheetNFe);
    auto *dados = new QGridLayout;
    lblDocumentoNFe = rotulo(TabSheetNFe, "lblDocumentoNFe");
    lblSituacaoNFe = rotulo(TabSheetNFe, "lblSituacaoNFe");
    lblModoNFe = rotulo(TabSheetNFe, "lblModoNFe");
    lblDestinatarioNFe = rotulo(TabSheetNFe, "lblDestinatarioNFe");
    lblValorNFe = rotulo(TabSheetNFe, "lblValorNFe");
    // Not made through rotulo, because the key needs a click handler. It carries no
    // selectable-text flag either: the key is copied through the pop-up menu that DBText4Click
    // opens.
    auto *chave = new TLabelClicavel(TabSheetNFe);
    chave->setObjectName(QStringLiteral("DBText4"));
    chave->setCursor(Qt::PointingHandCursor);
    chave->OnClick = [this] { DBText4Click(); };
    DBText4 = chave;
    // Each row pairs a value label with its caption. QT_TRANSLATE_NOOP only marks the caption for
    // translation, so the text kept here is still the source string.
    const struct { QLabel *valor; const char *titulo; } linhas[] = {
        {lblDocumentoNFe, QT_TRANSLATE_NOOP("TF_eDoc", "Documento:")},
        {lblSituacaoNFe, QT_TRANSLATE_NOOP("TF_eDoc", "Situação:")},
        {lblModoNFe, QT_TRANSLATE_NOOP("TF_eDoc", "Modo:")},
        {lblDestinatarioNFe, QT_TRANSLATE_NOOP("TF_eDoc", "Destinatário:")},
        {lblValorNFe, QT_TRANSLATE_NOOP("TF_eDoc", "Valor Total:")},
        {DBText4, QT_TRANSLATE_NOOP("TF_eDoc", "Chave de Acesso:")},
    };
    int linha = 0;
    for (const auto &[valor, titulo] : linhas) {
        auto *t = new QLabel(TabSheetNFe);
        // The source caption is stored as a property instead of being set as text. retranslateNFe
        // looks for this property and translates from it, so the language can change again later
        // without losing the original. A caption label made without it would stay blank.
        t->setProperty("kaldo_titulo", QByteArray(titulo));
        dados->addWidget(t, linha, 0);
        dados->addWidget(valor, linha, 1);
        ++linha;
    }
    // The value column takes the spare width, so the captions stay narrow.
    dados->setColumnStretch(1, 1);
    nfe->addLayout(dados);
    PnlProtocolo = new QFrame(TabSheetNFe);
    PnlProtocolo->setObjectName(QStringLiteral("PnlProtocolo"));
    auto *protocolo = new QHBoxLayout(PnlProtocolo);
    protocolo->setContentsMargins(0, 0, 0, 0);
    auto *tituloProtocolo = new QLabel(PnlProtocolo);
    tituloProtocolo->setProperty("kaldo_titulo", QByteArray(QT_TRANSLATE_NOOP("TF_eDoc", "Protocolo:")));
    lblProtocolo = rotulo(PnlProtocolo, "lblProtocolo");
    protocolo->addWidget(tituloProtocolo);
    protocolo->addWidget(lblProtocolo, 1);
    nfe->addWidget(PnlProtocolo);
    GroupCancelamento = new QGroupBox(TabSheetNFe);
    GroupCancelamento->setObjectName(QStringLiteral("GroupCancelamento"));
    auto *cancelamento = new QHBoxLayout(GroupCancelamento);
    auto *tituloCancelamento = new QLabel(GroupCancelamento);
    tituloCancelamento->setProperty("kaldo_titulo", QByteArray(QT_TRANSLATE_NOOP("TF_eDoc", "Protocolo:")));
    lblProtocoloCancelamento = rotulo(GroupCancelamento, "lblProtocoloCancelamento");
    cancelamento->addWidget(tituloCancelamento);
    cancelamento->addWidget(lblProtocoloCancelamento, 1);
    // Hidden at first. gerenciarNFe shows it for an invoice whose SITUACAO is "C", and
    // marcarSelecaoNFe does so when the cancellation happens while the window is open.
    GroupCancelamento->hide();
    nfe->addWidget(GroupCancelamento);
    nfe->addStretch();
    // Only a reset, a move to another row and a changed row can alter what the labels show, so
    // other events are ignored.
    connect(DS_NFe, &TDataSource::dataEvent, this, [this](TDataEvent evento, int, int) {
        if (evento == TDataEvent::EndReset || evento == TDataEvent::Scrolled || evento == TDataEvent::RowChanged)
            exibirNFe();
    });

    // The printing panel of companies that print paper forms.
    Pnl_Impressao = new QFrame(Client());
    Pnl_Impressao->setObjectName(QStringLiteral("Pnl_Impressao"));
    auto *impressao = new QHBoxLayout(Pnl_Impressao);
    impressao->setContentsMargins(0, 0, 0, 0);
    btnFormulario = new QPushButton(Pnl_Impressao);
    btnFormulario->setObjectName(QStringLiteral("btnFormulario"));
    impressao->addWidget(btnFormulario);
    impressao->addStretch();
    Pnl_Impressao->hide();
    // Puts the panel right below Panel1, which must already exist. If Panel1 were not in this
    // layout, indexOf would give -1 and the panel would land at position 0, the top.
    if (auto *client = qobject_cast<QVBoxLayout *>(Client()->layout()))
        client->insertWidget(client->indexOf(Panel1) + 1, Pnl_Impressao);

    // The purchase-order tab: the order's invoices with their ticks.
    DS_OrdemCompra = new TDataSource(this);
    DS_OrdemCompra->setObjectName(QStringLiteral("DS_OrdemCompra"));
    DS_OrdemCompra->SetDataSet(&Q_OrdemCompra);
    auto *ordem = new QVBoxLayout(TabSheetOrdemCompra);
    cxGridDBTVOrdemCompra = new TcxGridDBTableView(TabSheetOrdemCompra);
    cxGridDBTVOrdemCompra->setObjectName(QStringLiteral("cxGridDBTVOrdemCompra"));
    cxGridDBTVOrdemCompra->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ordem->addWidget(cxGridDBTVOrdemCompra, 1);
    auto *ordemBotoes = new QHBoxLayout;
    // The button is made before this method runs. Adding the layout to the tab also moves the
    // button into the tab.
    ordemBotoes->addWidget(btnObservacaoOrdemCompra);
    ordemBotoes->addStretch();
    ordem->addLayout(ordemBotoes);
    SelecaoGrade::MontarGrade(cxGridDBTVOrdemCompra, DS_OrdemCompra, QStringLiteral("cxGridDBTVOrdemCompra"),
                              {{"SEL", true}, {"TIPO", true}, {"ESPECIE", true}, {"SERIE", true},
                               {"NUMERO_DOCUMENTO", true}, {"ID_NOTA_FISCAL", true}, {"SITUACAO_NOTA", true},
                               {"MODO", true}, {"NOME_DEST", true}, {"DATA_EMISSAO", true}, {"VALOR_TOTAL", true},
                               {"CHAVE_ACESSO", true}});
    connect(btnObservacaoOrdemCompra, &QAbstractButton::clicked, this, Guard([this] { btnObservacaoOrdemCompraClick(); }));

    // Queries.
    Q_NFe.SQL.SetText(SqlNFeConsole());
    Q_NFe.CachedUpdates = true;
    // The handlers are set before any Open in this method's callers can happen, so the display
    // format is applied each time the query is opened.
    Q_NFe.AfterOpen = [this](TDataSet &) { Q_NFeAfterOpen(); };
    Q_OrdemCompra.SQL.SetText(SqlOrdemCompraConsole());
    Q_OrdemCompra.CachedUpdates = true;
    Q_OrdemCompra.AfterOpen = [this](TDataSet &) { Q_OrdemCompraAfterOpen(); };
    Q_NotasDestinadas.SQL.SetText(SqlNotasDestinadasConsole());
    Q_NFeSelecionada.SQL.SetText(SqlNFeSelecionadaConsole());
    Q_NFeSelecionada.CachedUpdates = true;
    Q_ParametrosVendas.SQL.SetText(SqlParametrosVendasConsole());

    // The captions made above are still blank, since only their property was set. This call gives
    // them their first text.
    retranslateNFe();
}

// Safe to call before the tabs' controls exist. The purchase-order grid serves as the test because
// it is made after GroupCancelamento and btnFormulario, so once it is there the others are too.
void TF_eDoc::retranslateNFe()
{
    // The tabs' controls are made after the frame's first translation.
    if (!cxGridDBTVOrdemCompra)
        return;
    // The search covers the whole frame, not just the NF-e tab. A label anywhere in it that
    // carries kaldo_titulo is translated in the TF_eDoc context, and labels without the property
    // keep their text.
    for (QLabel *l : findChildren<QLabel *>()) {
        const QByteArray titulo = l->property("kaldo_titulo").toByteArray();
        if (!titulo.isEmpty())
            l->setText(tr(titulo.constData()));
    }
    GroupCancelamento->setTitle(tr("Cancelamento"));
    btnFormulario->setText(tr("Formulário"));
    TitulaColunas(*cxGridDBTVOrdemCompra, kTitulosOrdemCompra, "TF_eDoc");
}

// Fills the labels from the current row of Q_NFe. With no row every text comes back empty, so
// nothing of the previous invoice stays on screen.
void TF_eDoc::exibirNFe()
{
    // The query names the invoice's direction in Portuguese.
    static const char *const direcoes[] = {QT_TRANSLATE_NOOP("TF_eDoc", "Saída"), QT_TRANSLATE_NOOP("TF_eDoc", "Entrada")};
    // simplified() removes the double blanks that empty parts leave. For example "Saída", "NFE",
    // an empty series and "123" join to a text with two blanks before 123, and the label shows
    // "Saída NFE 123".
    lblDocumentoNFe->setText(QStringList{NaLinguaDaSessao(texto(Q_NFe, "tipo"), direcoes, "TF_eDoc"),
                                         texto(Q_NFe, "especie"), texto(Q_NFe, "serie"),
                                         texto(Q_NFe, "numero_documento")}
                                 .join(QStringLiteral(" ")).simplified());
    lblSituacaoNFe->setText(texto(Q_NFe, "situacao_nota"));
    lblModoNFe->setText(texto(Q_NFe, "modo"));
    lblDestinatarioNFe->setText(texto(Q_NFe, "nome_dest"));
    lblValorNFe->setText(texto(Q_NFe, "valor_total"));
    DBText4->setText(texto(Q_NFe, "chave_acesso"));
    lblProtocolo->setText(texto(Q_NFe, "protocolo"));
    lblProtocoloCancelamento->setText(texto(Q_NFe, "protocolo_cancelamento"));
}

// Sets grouped thousands and two decimals on the total. The field is looked up with FindField, so
// a query without it is tolerated. The order of the two steps matters: texto reads DisplayText,
// which follows the format only once it is set.
void TF_eDoc::Q_NFeAfterOpen()
{
    if (TField *valor = Q_NFe.FindField(QStringLiteral("VALOR_TOTAL")))
        valor->DisplayFormat = QStringLiteral("#,0.00");
    // The labels were filled when the rows arrived, before the format.
    exibirNFe();
}

void TF_eDoc::Q_OrdemCompraAfterOpen()
{
    if (TField *valor = Q_OrdemCompra.FindField(QStringLiteral("VALOR_TOTAL")))
        valor->DisplayFormat = QStringLiteral("#,0.00");
}

// ---------------------------------------------------------------------------
// Entries
// ---------------------------------------------------------------------------

// Q_ParametrosVendas of the company of queryPrincipal; the two flags.
static void abrirParametrosVendas(TF_eDoc &c)
{
    // Closed first, so that Open runs the query again with the new company. When there is no main
    // query, or it has no codigo_empresa field, the parameter becomes 0.
    c.Q_ParametrosVendas.Close();
    TQuery *principal = c.queryPrincipal();
    const TField *empresa = principal ? principal->FindField(QStringLiteral("codigo_empresa")) : nullptr;
    c.Q_ParametrosVendas.ParamByName(QStringLiteral("codigo_empresa")).SetAsFloat(empresa ? empresa->AsFloat() : 0);
    c.Q_ParametrosVendas.Open();
    // Both flags go through inteiro, so a company without a sales-parameter row gets false for
    // each. enviarNFeFacade reads them later to decide whether the XML is passed on to the two
    // integrations.
    c.utilizaSistemaMonitoramento = inteiro(c.Q_ParametrosVendas, "utiliza_monitoramento_viagem") == 1;
    c.utilizaIntegracaoSafeTrace = inteiro(c.Q_ParametrosVendas, "integra_safe_trace") == 1;
}

// Q_Parametros of the company of queryPrincipal, without configuring the
// manager: a company that prints paper forms may have no manager settings.
static void abrirParametros(TF_eDoc &c)
{
    // Finds the company the same way as abrirParametrosVendas, with 0 when there is none. Must run
    // after the invoice has been opened, as gerenciarNFe does, for the company to be the one of
    // that invoice.
    c.Q_Parametros.Close();
    TQuery *principal = c.queryPrincipal();
    const TField *empresa = principal ? principal->FindField(QStringLiteral("codigo_empresa")) : nullptr;
    c.Q_Parametros.ParamByName(QStringLiteral("codigo_empresa")).SetAsFloat(empresa ? empresa->AsFloat() : 0);
    c.Q_Parametros.Open();
}

// The invoice's id and status after the window closed: the NF-e tab's row
// read again, or the destined note's when the invoice has none.
static TNFe notaRetornada(TF_eDoc &c)
{
    TNFe nfe;
    // Reopened because a send or a cancellation in the window may have changed the stored status.
    // The id parameter is still the one gerenciarNFe set.
    c.Q_NFe.Close();
    c.Q_NFe.Open();
    TQuery *fonte = &c.Q_NFe;
    if (c.Q_NFe.IsEmpty()) {
        // The destined query is open only when gerenciarNFe opened it in this call. If it is
        // closed or empty, the caller gets a default TNFe.
        if (!c.Q_NotasDestinadas.Active() || c.Q_NotasDestinadas.IsEmpty())
            return nfe;
        c.Q_NotasDestinadas.Close();
        c.Q_NotasDestinadas.Open();
        if (c.Q_NotasDestinadas.IsEmpty())
            return nfe;
        fonte = &c.Q_NotasDestinadas;
    }
    // Both queries deliver these three fields under the same names, so one piece of code serves
    // either source.
    nfe.id_nota = fonte->FieldByName(QStringLiteral("ID_NOTA_FISCAL")).AsLargeInt();
    nfe.situacao = fonte->FieldByName(QStringLiteral("SITUACAO")).AsString();
    nfe.descricao_situacao = fonte->FieldByName(QStringLiteral("SITUACAO_NOTA")).AsString();
    return nfe;
}

// The imported incoming invoice alone: printing, preview and XML export,
// no manager operation.
static void prepararNotaDestinada(TF_eDoc &c)
{
    {
        // The inner block limits the signal blocking to the tab switch. PageControl1 sends its
        // signals again for everything after it.
        const QSignalBlocker semTroca(c.PageControl1);
        c.SetTabVisible(c.TabSheetDFe, true);
        c.SetTabVisible(c.TabSheetNFe, false);
        c.SetActivePage(c.TabSheetDFe);
    }
    c.comboModo->setEnabled(false);
    c.Panel1->show();
    // What would send, resolve, cancel or otherwise change the document is hidden; preview, print
    // and export are shown just below. A new operation button on the console has to be added here
    // if it must not appear for imported notes.
    for (QWidget *w : std::initializer_list<QWidget *>{c.PnlCertificado, c.Pnl_Impressao, c.GroupCancelamento,
                                                       c.GroupBoxEdoc, c.btnEnvia, c.btnResolve, c.btnComprovante,
                                                       c.btnDocumentos, c.btnTermoCompromisso, c.btnEncerra,
                                                       c.btnInutiliza, c.BtnCertificados, c.btnCancela, c.btnReenvia,
                                                       c.BtnMonitoramento})
        w->hide();
    for (QWidget *w : std::initializer_list<QWidget *>{c.btnPreview, c.btnImprime, c.btnExporta})
        w->show();
    // Requires Q_NotasDestinadas to be open on a row. The species is trimmed and upper-cased
    // before comparing, so "nfe " counts as NFE. A species other than NFE and CTE leaves the label
    // and the tab caption as they were.
    const QString especie = c.Q_NotasDestinadas.FieldByName(QStringLiteral("especie")).AsString().trimmed().toUpper();
    const int aba = c.PageControl1->indexOf(c.TabSheetDFe);
    if (especie == QLatin1String("NFE")) {
        c.LblDanfeDacte->setText(QStringLiteral("DANFE"));
        c.PageControl1->setTabText(aba, QStringLiteral(" NFe "));
    } else if (especie == QLatin1String("CTE")) {
        c.LblDanfeDacte->setText(QStringLiteral("DACTE"));
        c.PageControl1->setTabText(aba, QStringLiteral(" CTe "));
    }
    // With the other buttons hidden, the three that remain are moved to the left edge in the order
    // print, preview, export. Their positions 11, 90 and 169 are 79 apart.
    TF_eDoc::SetLeft(c.LblDanfeDacte, 14);
    TF_eDoc::SetLeft(c.btnImprime, 11);
    TF_eDoc::SetLeft(c.btnPreview, 90);
    TF_eDoc::SetLeft(c.btnExporta, 169);
    // Q_ParametrosVendas must have been opened before this. Only a company with utiliza_nfe equal
    // to 1 has the manager configured; the others keep the window's height.
    if (inteiro(c.Q_ParametrosVendas, "utiliza_nfe") == 1) {
        c.configurarManager();
        c.Pnl_Impressao->hide();
        c.resize(c.width(), 531);
    }
    // Hidden once more after configurarManager, so the group ends up hidden whatever that call
    // does to it.
    c.GroupBoxEdoc->hide();
}

// Opens the invoice and the company's parameters, lays out the window for one of three cases
// (imported note, paper forms, manager), blocks in ShowModal and returns the status read again
// afterwards. The result is a default TNFe when there is no document to manage.
TNFe TF_eDoc::gerenciarNFe(int id_nota_fiscal)
{
    somenteAba(*this, TabSheetNFe);
    Panel4->hide();
    btnComprovante->show();
    Q_NFe.Close();
    Q_NFe.ParamByName(QStringLiteral("id_nota_fiscal")).SetAsLargeInt(id_nota_fiscal);
    Q_NFe.Open();
    // Closed on every call, even when it is not opened again. notaRetornada takes an active
    // destined query as a valid fallback, so rows of an earlier call must not survive.
    Q_NotasDestinadas.Close();
    if (vIdentificador == QLatin1String("Ex_F_Nota_Entrada_Novo")) {
        Q_NotasDestinadas.ParamByName(QStringLiteral("id_nota_fiscal")).SetAsLargeInt(id_nota_fiscal);
        Q_NotasDestinadas.Open();
    }
    // Both parameter queries are opened before the cases part, because the imported-note path and
    // the normal path alike test utiliza_nfe.
    abrirParametros(*this);
    abrirParametrosVendas(*this);

    // This test comes before the check for an empty Q_NFe, because an imported note can be without
    // a row there. With the order reversed, such a note would end in the "nothing to manage"
    // message.
    if (vIdentificador == QLatin1String("Ex_F_Nota_Entrada_Novo") && Q_NotasDestinadas.Active()
        && !Q_NotasDestinadas.IsEmpty() && inteiro(Q_NotasDestinadas, "importada") == 1) {
        prepararNotaDestinada(*this);
        // Without the window object nothing is shown, but the method still goes on and returns the
        // status as stored.
        if (F_eDoc)
            F_eDoc->ShowModal();
        return notaRetornada(*this);
    }

    if (Q_NFe.IsEmpty()) {
        aviso(tr("Nenhum documento eletrônico (Próprio) a ser gerenciado"));
        return TNFe();
    }
    GroupCancelamento->setVisible(Q_NFe.FieldByName(QStringLiteral("SITUACAO")).AsString() == QLatin1String("C"));
    if (inteiro(Q_ParametrosVendas, "utiliza_nfe") != 1) {
        // A company that prints paper forms: the window loses the manager
        // panel's height (as laid out, the panel being hidden from here on).
        const int alturaPainel = Panel1->sizeHint().height();
        // The hint was taken above while the panel was still laid out. A hint of 120, for example,
        // gives a window height of 607 - 120 = 487.
        Panel1->hide();
        PnlCertificado->hide();
        Pnl_Impressao->show();
        resize(width(), 607 - alturaPainel);
        btnFormulario->setEnabled(false);
    } else {
        // This branch also undoes the other one: it shows Panel1 and PnlCertificado again and
        // hides Pnl_Impressao. The frame may still carry the layout of a previous invoice.
        configurarManager();
        VerificaVencimentoCertificado(QStringLiteral("nfe"));
        PnlCertificado->show();
        carregarMotivosContingencia(motivosContingencia(Q_Parametros));
        carregarModosNFe();
        Panel1->show();
        Pnl_Impressao->hide();
        resize(width(), 605);
    }
    // The flag belongs to one showing of the window. It is cleared here, set just before
    // ShowModal, and cleared again on both the normal and the exception exit, so it cannot leak
    // into the next invoice.
    V_ExistGuiaRecolhimento = false;
    try {
        // Only an invoice of origin "FE" is traced back to its purchase order. An order id of 0 or
        // less means none was found, and the flag stays false.
        if (Q_NFe.FieldByName(QStringLiteral("ORIGEM")).AsString() == QLatin1String("FE")) {
            const qlonglong ordem =
                ordemCompraDaNotaEntrada(Q_NFe.FieldByName(QStringLiteral("SEQUENCIAL_NOTA")).AsLargeInt());
            if (ordem > 0)
                V_ExistGuiaRecolhimento =
                    existeGuiaRecolhimento(ordem, Q_NFe.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger());
        }
        if (F_eDoc)
            F_eDoc->ShowModal();
    } catch (...) {
        V_ExistGuiaRecolhimento = false;
        throw;
    }
    V_ExistGuiaRecolhimento = false;
    return notaRetornada(*this);
}

// The purchase-order counterpart of gerenciarNFe. It works on all invoices of the order, returns
// nothing, and does not open the window when the order has no invoice.
void TF_eDoc::gerenciarOrdemCompra(int id_ordem_compra)
{
    somenteAba(*this, TabSheetOrdemCompra);
    btnComprovante->hide();
    // Only the column is hidden. The field stays in the query, where the tick methods below use it
    // as the row key.
    if (TGridColumn *id = cxGridDBTVOrdemCompra->ColumnByFieldName(QStringLiteral("ID_NOTA_FISCAL")))
        id->SetVisible(false);
    Q_OrdemCompra.Close();
    Q_OrdemCompra.ParamByName(QStringLiteral("id_ordem_compra_gado")).SetAsLargeInt(id_ordem_compra);
    Q_OrdemCompra.Open();
    Panel4->show();
    V_ValidaSigSifApuracaoFechamentoAbate = false;
    V_ExistGuiaRecolhimento = false;
    // Shared by the normal and the exception exit, so both flags are false again however the
    // window ends.
    const auto limpar = [this] {
        V_ValidaSigSifApuracaoFechamentoAbate = false;
        V_ExistGuiaRecolhimento = false;
    };
    if (Q_OrdemCompra.IsEmpty()) {
        aviso(tr("Nenhum documento eletrônico (Próprio) a ser gerenciado"));
        return;
    }
    // The manager set-up is inside the try as well, so a failure there clears the flags before it
    // reaches the caller.
    try {
        configurarManager();
        VerificaVencimentoCertificado(QStringLiteral("nfe"));
        carregarMotivosContingencia(motivosContingencia(Q_Parametros));
        V_ValidaSigSifApuracaoFechamentoAbate = apuracaoSigsifFechada(id_ordem_compra);
        // CODIGO_EMPRESA is read from the first row, so the company of the first invoice stands
        // for the whole order.
        Q_OrdemCompra.First();
        V_ExistGuiaRecolhimento =
            existeGuiaRecolhimento(id_ordem_compra, Q_OrdemCompra.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger());
        if (F_eDoc)
            F_eDoc->ShowModal();
    } catch (...) {
        limpar();
        throw;
    }
    limpar();
}

// ---------------------------------------------------------------------------
// Ticks, observations, the key label
// ---------------------------------------------------------------------------

TcxGridDBTableView *TF_eDoc::gridAtiva(TcxGridDBTableView *padrao)
{
    // The NF-e tab shows a single invoice and has no grid, so callers must be ready for null. Tabs
    // not named here give back padrao.
    if (ActivePage() == TabSheetNFe)
        return nullptr;
    if (ActivePage() == TabSheetOrdemCompra)
        return cxGridDBTVOrdemCompra;
    if (ActivePage() == TabSheetRomaneio)
        return DBTVRomaneio;
    return padrao;
}

// Sets the tick of the order's rows to valor, 1 for ticked and 0 for not ticked. Rows are
// identified by ID_NOTA_FISCAL.
void TF_eDoc::marcarTodosOrdemCompra(int valor)
{
    SelecaoGrade::MarcarTodos(Q_OrdemCompra, *cxGridDBTVOrdemCompra, QStringLiteral("ID_NOTA_FISCAL"), valor);
}

void TF_eDoc::inverterSelecaoOrdemCompra()
{
    // A value of 1 becomes 0 and anything else becomes 1, so a tick that holds neither 0 nor 1
    // ends up ticked.
    SelecaoGrade::MarcarLinhas(Q_OrdemCompra, *cxGridDBTVOrdemCompra, QStringLiteral("ID_NOTA_FISCAL"),
                               [](int atual) { return atual == 1 ? 0 : 1; });
}

void TF_eDoc::btnObservacaoOrdemCompraClick()
{
    observacoes();
}

// Checks the selected notes, loads the observations of the first one and shows the dialog. Each
// refusal ends in Abort, whose EAbort also stops the caller, after the user has already seen the
// reason.
void TF_eDoc::observacoes()
{
    TQuery &selecao = selecionarNFe();
    if (!selecao.Active() || selecao.IsEmpty()) {
        aviso(tr("Selecione uma nota para prosseguir!"));
        Abort();
    }
    // Every selected note in data entry, or one of them cancelled (the
    // dialog then only shows the text).
    bool todasEmDigitacao = true;
    bool algumaCancelada = false;
    // One pass settles both conditions. Statuses D, D are accepted, and so are D, C because one
    // note is cancelled. D followed by a status other than D and C is refused.
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        const QString situacao = selecao.FieldByName(QStringLiteral("situacao")).AsString().trimmed();
        todasEmDigitacao = todasEmDigitacao && situacao == QLatin1String("D");
        algumaCancelada = algumaCancelada || situacao == QLatin1String("C");
    }
    if (!todasEmDigitacao && !algumaCancelada) {
        aviso(tr("Somente é permitido alterar observações de notas fiscais em digitaçao!"));
        Abort();
    }
    // The loop left the cursor past the last row, so it goes back to the first note before the id
    // is read.
    selecao.First();
    Q_Observacoes.Close();
    Q_Observacoes.ParamByName(QStringLiteral("id_nota_fiscal"))
        .SetAsFloat(selecao.FieldByName(QStringLiteral("id_nota_fiscal")).AsFloat());
    // The query takes an id for each of three document kinds. The two that are not wanted get 0.
    Q_Observacoes.ParamByName(QStringLiteral("id_cte")).SetAsFloat(0);
    Q_Observacoes.ParamByName(QStringLiteral("id_mdfe")).SetAsFloat(0);
    Q_Observacoes.Open();
    F_eDocObservacao = TForm::Create<TF_eDocObservacao>(this);
    try {
        F_eDocObservacao->ShowModal();
    } catch (...) {
        // The dialog is freed and the pointer set to null on both exits, so F_eDocObservacao is
        // not left pointing at a deleted form.
        F_eDocObservacao->Free();
        F_eDocObservacao = nullptr;
        throw;
    }
    F_eDocObservacao->Free();
    F_eDocObservacao = nullptr;
}

// The menu lives on the stack. exec blocks until the user chooses or dismisses it, so the
// triggered handler has run before the menu is destroyed.
void TF_eDoc::DBText4Click()
{
    QMenu menu(this);
    QAction *copiar = menu.addAction(tr("Copiar Chave Acesso"));
    copiar->setObjectName(QStringLiteral("CopiarChaveAcesso1"));
    connect(copiar, &QAction::triggered, this, [this] { CopiarChaveAcesso1Click(); });
    menu.exec(QCursor::pos());
}

// Takes the key from the field and not from the label, so display formatting cannot get into the
// copied text. With no invoice loaded, the clipboard keeps its content.
void TF_eDoc::CopiarChaveAcesso1Click()
{
    if (!Q_NFe.Active() || Q_NFe.IsEmpty())
        return;
    QGuiApplication::clipboard()->setText(Q_NFe.FieldByName(QStringLiteral("CHAVE_ACESSO")).AsString());
}
