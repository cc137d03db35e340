/*
 * Runs the console window from which manifests, CT-e, NF-e and NFS-e are sent, resolved,
 * cancelled, voided, printed and exported through a manager service reached over HTTP. The
 * constructor builds the widgets, routes their signals to handler methods and sets the query
 * texts. A toolbar click then goes by the active tab: the chosen ids are handed over under key 1,
 * a selection query is reopened on them, and that query goes to the facade of the document kind.
 * configurarManager opens Q_Parametros for the company of the current document and sets IdHTTP1,
 * ServerURL and delimitador from it, so it has to run before requests that depend on that company.
 * The mode combo, its remembered indexes and FSemControle are shared by the status, mode and
 * sending code, and must be kept in step whenever signals are blocked.
 */
#include "edoc/U_eDoc.h"
#include "edoc/U_Inutilizacao_CTe.h"
#include "edoc/U_Inutilizacao_eDoc.h"
#include "edoc/SelecaoGrade.h"
#include "edoc/U_eDocContingenciaEPEC.h"
#include "edoc/core/CTeEnvio.h"
#include "platform/LogProgresso.h"
#include "platform/PositionedRow.h"
#include "edoc/core/ParametrosEdoc.h"
#include "edoc/core/RetornoConsulta.h"
#include "edoc/core/SelecaoEdoc.h"
#include "edoc/core/SeguimentosNFe.h"
#include "edoc/core/TextoRetorno.h"
#include "framework/core/U_RotinasBD.h"
#include "platform/cxGridDBTableView.h"
#include "platform/core/Exceptions.h"
#include "platform/core/PrivateTempFolder.h"
#include "platform/core/TDataSource.h"
#include "platform/core/TDatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

// The default level is info, so the request lines that IdHTTP1 traces with qCDebug are dropped
// until debug output is enabled for this category.
Q_LOGGING_CATEGORY(lcManagerHttp, "kaldo.edoc.http", QtInfoMsg)

TF_eDoc *F_eDoc = nullptr;
// Set by carregarPreferenciasUsuario and written as id_entidade when the preferences are saved; 0
// stands for a user with no employee row.
int EntidadeUsuario = 0;

namespace {

// Separates the translated sentence from the raw error text in the message boxes.
const QString CR = QStringLiteral("\r");

using TextoRetorno::antesDoMarcador;
using TextoRetorno::aposMarcador;
using TextoRetorno::semSeparadores;

// name=value lines of a configuration reply.
QString valorConfiguracao(const QString &retorno, const QString &nome)
{
    // The CRLF pair comes first in the alternation so that it counts as one break; otherwise it
    // would be split twice and give an extra empty line.
    const QStringList linhas = retorno.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    for (const QString &linha : linhas) {
        const int igual = linha.indexOf(QLatin1Char('='));
        // The test for a position above 0 skips lines without an equals sign (-1) and lines with
        // an empty name (0). The first matching name wins, and a value may itself contain equals
        // signs: "Modo = a=b" gives "a=b" for "modo".
        if (igual > 0 && linha.left(igual).trimmed().compare(nome, Qt::CaseInsensitive) == 0)
            return linha.mid(igual + 1).trimmed();
    }
    // A missing name gives an empty string, the same as a name with no value; lerModoOperacao
    // treats both as an unknown mode and leaves the combo alone.
    return {};
}

// Cuts a semicolon-separated parameter into trimmed entries and drops the blank ones, so "A; ;B;"
// gives A and B. The printer list and the contingency reasons are both stored this way.
QStringList pedacosNaoVazios(const QString &lista)
{
    QStringList out;
    for (const QString &p : lista.split(QLatin1Char(';'))) {
        const QString t = p.trimmed();
        if (!t.isEmpty())
            out << t;
    }
    return out;
}

// The mode combo remembers the index it showed when the user began a
// choice, so the mode change can go back to it.
class TComboModo : public QComboBox
{
public:
    using QComboBox::QComboBox;
    // Code that sets the mode itself, such as lerModoOperacao, also writes this index, so that the
    // next choice by the user starts from the mode really shown.
    int indiceAntesDaEscolha = 0;
    void showPopup() override
    {
        // Taken before the base call, because once the list is open the user can change the
        // current index.
        indiceAntesDaEscolha = currentIndex();
        QComboBox::showPopup();
    }

protected:
    // Arrow keys and typed letters change the entry without opening the list, so the index is
    // recorded here too, before the base class acts on the key.
    void keyPressEvent(QKeyEvent *e) override
    {
        indiceAntesDaEscolha = currentIndex();
        QComboBox::keyPressEvent(e);
    }
    // The wheel also changes the entry with the list closed; the base handler moves the index and
    // signals the choice, so the old index must be saved first.
    void wheelEvent(QWheelEvent *e) override
    {
        indiceAntesDaEscolha = currentIndex();
        QComboBox::wheelEvent(e);
    }
};

// Creates a text button and places it in the parent's row at the given left value. The parent must
// already have a TPositionedRow as its layout, since the static_cast does not check it. The
// caption is set later by retranslate.
QToolButton *botao(QWidget *parent, const QString &name, int left, int width = 70)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    static_cast<TPositionedRow *>(parent->layout())->AddControl(b, left, width);
    return b;
}

} // namespace

// criarComponentes must come first: it creates the tabs, buttons and combos that retranslate fills
// with text. The retranslate functions of the separate document kinds are also called from that
// first retranslate, before the criarComponentes calls below it.
TF_eDoc::TF_eDoc(QWidget *owner) : TF_Single_Form5(owner)
{
    setObjectName(QStringLiteral("F_eDoc"));
    criarComponentes();
    retranslate();
    criarComponentesMDFeEnvio();
    criarComponentesMDFeEventos();
    criarComponentesCTe();
    criarComponentesCTeEnvio();
    criarComponentesCTeEventos();
    criarComponentesCTeAverbacao();
    criarComponentesImpressao();
    criarComponentesNFe();
    criarComponentesConferencia();
    criarComponentesNFeEventos();
    criarComponentesCartaFrete();
    criarComponentesComprovantes();
    criarComponentesDesfazerFaturamento();
    criarComponentesSeguimentosViagem();
    criarComponentesRomaneio();
    criarComponentesBoletos();
    criarComponentesPagamentos();
    criarComponentesNFSe();
    criarComponentesImpressaoFormulario();
    criarComponentesDocumentosFinanceiros();
    criarComponentesCertificados();
}

TF_eDoc::~TF_eDoc()
{
    // The global is cleared only when it points to this window, so destroying a second instance
    // does not make the first one unreachable, and no dangling pointer is left for gerenciarMDFe
    // to test.
    if (F_eDoc == this)
        F_eDoc = nullptr;
}

// ---------------------------------------------------------------------------
// Components
// ---------------------------------------------------------------------------

void TF_eDoc::criarComponentes()
{
    PanelBotoes = new QWidget(this);
    PanelBotoes->setObjectName(QStringLiteral("PanelBotoes"));
    PanelBotoes->setFixedHeight(26);
    // The row has to be installed before the first call to botao, which takes it from the panel's
    // layout.
    auto *posicoes = new TPositionedRow(PanelBotoes);
    ToolBar.ToolBar1->addWidget(PanelBotoes);
    btnEnvia = botao(PanelBotoes, QStringLiteral("btnEnvia"), 0);
    btnResolve = botao(PanelBotoes, QStringLiteral("btnResolve"), 78);
    btnCancela = botao(PanelBotoes, QStringLiteral("btnCancela"), 156);
    btnEncerra = botao(PanelBotoes, QStringLiteral("btnEncerra"), 234);
    LblDanfeDacte = new QLabel(PanelBotoes);
    LblDanfeDacte->setObjectName(QStringLiteral("LblDanfeDacte"));
    LblDanfeDacte->setAlignment(Qt::AlignCenter);
    posicoes->AddControl(LblDanfeDacte, 273, 76);
    // From here on, each left value is the previous left plus its width plus 8: btnReenvia at 507
    // with width 84 puts btnExporta at 599. Keep that step when a button is added or widened.
    btnImprime = botao(PanelBotoes, QStringLiteral("btnImprime"), 351);
    btnPreview = botao(PanelBotoes, QStringLiteral("btnPreview"), 429);
    btnReenvia = botao(PanelBotoes, QStringLiteral("btnReenvia"), 507, 84);
    btnExporta = botao(PanelBotoes, QStringLiteral("btnExporta"), 599, 80);
    btnInutiliza = botao(PanelBotoes, QStringLiteral("btnInutiliza"), 687);
    btnDocumentos = botao(PanelBotoes, QStringLiteral("btnDocumentos"), 765, 76);
    BtnCertificados = botao(PanelBotoes, QStringLiteral("BtnCertificados"), 849, 76);
    btnComprovante = botao(PanelBotoes, QStringLiteral("btnComprovante"), 933, 84);
    BtnMonitoramento = botao(PanelBotoes, QStringLiteral("BtnMonitoramento"), 1025, 90);
    btnTermoCompromisso = botao(PanelBotoes, QStringLiteral("btnTermoCompromisso"), 1123, 110);
    // Closing applies to manifests, so gerenciarMDFe and the manifest branch of configurarAba show
    // this button, and the load-list branch hides it again.
    btnEncerra->hide();

    auto *client = new QVBoxLayout(Client());
    client->setContentsMargins(4, 4, 4, 4);

    // The manager panel (Panel1) with its status, mode and print preference.
    Panel1 = new QFrame(Client());
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *topo = new QHBoxLayout(Panel1);
    topo->setContentsMargins(0, 0, 0, 0);
    client->addWidget(Panel1);
    GroupBoxEdoc = new QGroupBox(Client());
    GroupBoxEdoc->setObjectName(QStringLiteral("GroupBoxEdoc"));
    auto *edoc = new QHBoxLayout(GroupBoxEdoc);
    lblAmbiente = new QLabel(GroupBoxEdoc);
    lblAmbiente->setObjectName(QStringLiteral("lblAmbiente"));
    // The concrete class must stay TComboModo: the mode code casts comboModo back to it with
    // static_cast to reach the index remembered before a choice.
    comboModo = new TComboModo(GroupBoxEdoc);
    comboModo->setObjectName(QStringLiteral("comboModo"));
    lblSefaz = new QLabel(GroupBoxEdoc);
    lblSefaz->setObjectName(QStringLiteral("lblSefaz"));
    btnAtualizaStatus = new QPushButton(GroupBoxEdoc);
    btnAtualizaStatus->setObjectName(QStringLiteral("btnAtualizaStatus"));
    GroupBoxMotivoContingencia = new QGroupBox(GroupBoxEdoc);
    GroupBoxMotivoContingencia->setObjectName(QStringLiteral("GroupBoxMotivoContingencia"));
    auto *motivo = new QHBoxLayout(GroupBoxMotivoContingencia);
    ComboBoxMotivoContingencia = new QComboBox(GroupBoxMotivoContingencia);
    ComboBoxMotivoContingencia->setObjectName(QStringLiteral("ComboBoxMotivoContingencia"));
    // Editable, so the user can type a reason that is not in the configured list;
    // justificativaContingencia reads the text and not the index.
    ComboBoxMotivoContingencia->setEditable(true);
    motivo->addWidget(ComboBoxMotivoContingencia);
    // Stays hidden while the mode is Normal; lerModoOperacao and validarStatusMDFe show it when
    // another mode is in force.
    GroupBoxMotivoContingencia->hide();
    CheckUtilizaImpressaoEdoc = new QCheckBox(GroupBoxEdoc);
    CheckUtilizaImpressaoEdoc->setObjectName(QStringLiteral("CheckUtilizaImpressaoEdoc"));
    ComboBoxImpressoras = new QComboBox(GroupBoxEdoc);
    ComboBoxImpressoras->setObjectName(QStringLiteral("ComboBoxImpressoras"));
    ComboBoxImpressoras->hide();
    PnlCertificado = new QFrame(GroupBoxEdoc);
    PnlCertificado->setObjectName(QStringLiteral("PnlCertificado"));
    auto *certificado = new QVBoxLayout(PnlCertificado);
    certificado->setContentsMargins(0, 0, 0, 0);
    lblInfoDataCertificado = new QLabel(GroupBoxEdoc);
    lblInfoDataCertificado->setObjectName(QStringLiteral("lblInfoDataCertificado"));
    lblInfoCertificado = new QLabel(GroupBoxEdoc);
    lblInfoCertificado->setObjectName(QStringLiteral("lblInfoCertificado"));
    // Adding the two labels to this layout also moves them from GroupBoxEdoc to PnlCertificado as
    // their parent, so hiding that panel hides both.
    certificado->addWidget(lblInfoDataCertificado);
    certificado->addWidget(lblInfoCertificado);
    edoc->addWidget(lblAmbiente);
    edoc->addWidget(comboModo);
    edoc->addWidget(lblSefaz, 1);
    edoc->addWidget(btnAtualizaStatus);
    edoc->addWidget(GroupBoxMotivoContingencia, 1);
    edoc->addWidget(PnlCertificado);
    edoc->addWidget(CheckUtilizaImpressaoEdoc);
    edoc->addWidget(ComboBoxImpressoras);
    topo->addWidget(GroupBoxEdoc, 1);

    pnlAlerta = new QFrame(Client());
    pnlAlerta->setObjectName(QStringLiteral("pnlAlerta"));
    auto *alerta = new QHBoxLayout(pnlAlerta);
    lblTextoDocumentosPendentes = new QLabel(pnlAlerta);
    lblTextoDocumentosPendentes->setObjectName(QStringLiteral("lblTextoDocumentosPendentes"));
    btnContingencia = new QToolButton(pnlAlerta);
    btnContingencia->setObjectName(QStringLiteral("btnContingencia"));
    alerta->addWidget(lblTextoDocumentosPendentes, 1);
    alerta->addWidget(btnContingencia);
    // Shown by TrataIndicadoresContingencia once it has counted at least one pending EPEC
    // document.
    pnlAlerta->hide();
    topo->addWidget(pnlAlerta);

    // The tabs.
    PageControl1 = new QTabWidget(Client());
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Adds a page with an empty title, which retranslate fills in. The rest of the class finds a
    // page by its widget through indexOf, so changing the order of the calls below changes only
    // the order on screen.
    auto aba = [this](const char *name) {
        auto *w = new QWidget(PageControl1);
        w->setObjectName(QLatin1String(name));
        PageControl1->addTab(w, QString());
        return w;
    };
    TabSheetNFe = aba("TabSheetNFe");
    TabSheetCTe = aba("TabSheetCTe");
    TabSheetNFSe = aba("TabSheetNFSe");
    TabSheetRomaneio = aba("TabSheetRomaneio");
    TabSheetOrdemCompra = aba("TabSheetOrdemCompra");
    TabSheetViagem = aba("TabSheetViagem");
    TabSheetMDFe = aba("TabSheetMDFe");
    TabSheetDFe = aba("TabSheetDFe");
    // The stretch of 3 against 1 for the progress log gives the tabs about three quarters of the
    // height the two share.
    client->addWidget(PageControl1, 3);

    btnObservacaoRomaneio = new QPushButton(TabSheetRomaneio);
    btnObservacaoRomaneio->setObjectName(QStringLiteral("btnObservacaoRomaneio"));
    btnImprimeNota = new QPushButton(TabSheetRomaneio);
    btnImprimeNota->setObjectName(QStringLiteral("btnImprimeNota"));
    btnObservacaoOrdemCompra = new QPushButton(TabSheetOrdemCompra);
    btnObservacaoOrdemCompra->setObjectName(QStringLiteral("btnObservacaoOrdemCompra"));

    // The manifest tab.
    auto *mdfe = new QVBoxLayout(TabSheetMDFe);
    // The data source links Q_MDFe to the grid, and both it and the grid must exist before
    // configurarGradeMDFe is called at the end of this block.
    DS_MDFe = new TDataSource(this);
    DS_MDFe->setObjectName(QStringLiteral("DS_MDFe"));
    DS_MDFe->SetDataSet(&Q_MDFe);
    cxGridDBTVMDFe = new TcxGridDBTableView(TabSheetMDFe);
    cxGridDBTVMDFe->setObjectName(QStringLiteral("cxGridDBTVMDFe"));
    cxGridDBTVMDFe->setSelectionMode(QAbstractItemView::ExtendedSelection);
    mdfe->addWidget(cxGridDBTVMDFe, 1);
    auto *mdfeBotoes = new QHBoxLayout;
    btnObservacaoMDFe = new QPushButton(TabSheetMDFe);
    btnObservacaoMDFe->setObjectName(QStringLiteral("btnObservacaoMDFe"));
    btnInserirCondutor = new QPushButton(TabSheetMDFe);
    btnInserirCondutor->setObjectName(QStringLiteral("btnInserirCondutor"));
    mdfeBotoes->addWidget(btnObservacaoMDFe);
    mdfeBotoes->addWidget(btnInserirCondutor);
    mdfeBotoes->addStretch();
    mdfe->addLayout(mdfeBotoes);
    configurarGradeMDFe();

    // Selection buttons, the progress log and the failure panel.
    Panel4 = new QFrame(Client());
    Panel4->setObjectName(QStringLiteral("Panel4"));
    auto *selecao = new QHBoxLayout(Panel4);
    selecao->setContentsMargins(0, 0, 0, 0);
    b_SelecionarTodos = new QToolButton(Panel4);
    b_SelecionarTodos->setObjectName(QStringLiteral("b_SelecionarTodos"));
    b_DesmarcarTodos = new QToolButton(Panel4);
    b_DesmarcarTodos->setObjectName(QStringLiteral("b_DesmarcarTodos"));
    b_InverterSelecao = new QToolButton(Panel4);
    b_InverterSelecao->setObjectName(QStringLiteral("b_InverterSelecao"));
    selecao->addWidget(b_SelecionarTodos);
    selecao->addWidget(b_DesmarcarTodos);
    selecao->addWidget(b_InverterSelecao);
    selecao->addStretch();
    client->addWidget(Panel4);

    GroupBoxProgresso = new QGroupBox(Client());
    GroupBoxProgresso->setObjectName(QStringLiteral("GroupBoxProgresso"));
    auto *progresso = new QVBoxLayout(GroupBoxProgresso);
    RichProgresso = new QTextEdit(GroupBoxProgresso);
    RichProgresso->setObjectName(QStringLiteral("RichProgresso"));
    RichProgresso->setReadOnly(true);
    progresso->addWidget(RichProgresso);
    client->addWidget(GroupBoxProgresso, 1);

    pnlStatusComunicacaoManager = new QFrame(Client());
    pnlStatusComunicacaoManager->setObjectName(QStringLiteral("pnlStatusComunicacaoManager"));
    auto *falha = new QVBoxLayout(pnlStatusComunicacaoManager);
    MemoMensagemFalhaComunicacao = new QTextEdit(pnlStatusComunicacaoManager);
    MemoMensagemFalhaComunicacao->setObjectName(QStringLiteral("MemoMensagemFalhaComunicacao"));
    MemoMensagemFalhaComunicacao->setReadOnly(true);
    falha->addWidget(MemoMensagemFalhaComunicacao);
    // exibirFalhaComunicacao swaps this panel with the progress log: while one is shown the other
    // is hidden.
    pnlStatusComunicacaoManager->hide();
    client->addWidget(pnlStatusComunicacaoManager, 1);

    TimerAtualizaStatus = new QTimer(this);
    TimerAtualizaStatus->setObjectName(QStringLiteral("TimerAtualizaStatus"));
    // 180000 ms is three minutes. The timeout handler enables btnAtualizaStatus again and stops
    // the timer, so it works as a single delay that consultarStatusServicoMDFe starts anew after
    // each successful query.
    TimerAtualizaStatus->setInterval(180000);
    TimerAtualizaStatus->start();
    // Left without an interval and not started here; HabilitarControleContingenciaEPEC takes the
    // interval from the company's parameters.
    TimerStandBy = new QTimer(this);
    TimerStandBy->setObjectName(QStringLiteral("TimerStandBy"));

    // Handlers.
    connect(PageControl1, &QTabWidget::currentChanged, this, Guard([this] { PageControl1Change(); }));
    // Pairs each button with its handler so that one loop can connect them. The check box fits in
    // the table because it is a QAbstractButton as well, and its clicked signal comes from the
    // user, not from setChecked.
    const struct { QAbstractButton *b; void (TF_eDoc::*h)(); } botoes[] = {
        {btnEnvia, &TF_eDoc::btnEnviaClick}, {btnResolve, &TF_eDoc::btnResolveClick},
        {btnCancela, &TF_eDoc::btnCancelaClick}, {btnImprime, &TF_eDoc::btnImprimeClick},
        {btnPreview, &TF_eDoc::btnPreviewClick}, {btnReenvia, &TF_eDoc::btnReenviaClick},
        {btnExporta, &TF_eDoc::btnExportaClick}, {btnInutiliza, &TF_eDoc::btnInutilizaClick},
        {btnEncerra, &TF_eDoc::btnEncerraClick}, {btnAtualizaStatus, &TF_eDoc::btnAtualizaStatusClick},
        {btnInserirCondutor, &TF_eDoc::btnInserirCondutorClick}, {btnObservacaoMDFe, &TF_eDoc::btnObservacaoMDFeClick},
        {b_SelecionarTodos, &TF_eDoc::b_SelecionarTodosClick}, {b_DesmarcarTodos, &TF_eDoc::b_DesmarcarTodosClick},
        {b_InverterSelecao, &TF_eDoc::b_InverterSelecaoClick}, {btnContingencia, &TF_eDoc::btnContingenciaClick},
        {CheckUtilizaImpressaoEdoc, &TF_eDoc::CheckUtilizaImpressaoEdocClick},
    };
    // The method pointer is copied into the lambda, since the table is a local array that is gone
    // by the time a button is clicked.
    for (const auto &[b, h] : botoes)
        connect(b, &QAbstractButton::clicked, this, Guard([this, h = h] { (this->*h)(); }));
    // currentIndexChanged also fires when code changes the index, while activated fires for a
    // choice by the user. That is why the bookkeeping hangs on the first signal and the
    // confirmation question on the second.
    connect(comboModo, &QComboBox::currentIndexChanged, this, Guard([this] { comboModoChange(); }));
    connect(comboModo, &QComboBox::activated, this, Guard([this] { comboModoCloseUp(); }));
    connect(ComboBoxImpressoras, &QComboBox::activated, this, Guard([this] { ComboBoxImpressorasCloseUp(); }));
    connect(TimerAtualizaStatus, &QTimer::timeout, this, Guard([this] { TimerAtualizaStatusTimer(); }));
    connect(TimerStandBy, &QTimer::timeout, this, Guard([this] { TimerStandByTimer(); }));

    // A cleared log starts again at its first line, whoever cleared it.
    connect(RichProgresso, &QTextEdit::textChanged, this, [this] {
        // The flag keeps exibirLog's own edits from resetting the state halfway through a write;
        // other changes that leave the document empty make the next text count as the first line
        // again.
        if (!m_escrevendoLog && RichProgresso->document()->isEmpty())
            m_logComLinhas = false;
    });
    // Sends the client's trace lines to the logging category; noquote keeps the text as it is,
    // without added quotation marks and escapes.
    IdHTTP1.trace = [](const QString &linha) { qCDebug(lcManagerHttp).noquote() << linha; };

    // Queries of the frame.
    Q_MDFe.CachedUpdates = true;
    // The same statement builder serves two queries: this one fills the grid, and
    // Q_MDFeSelecionado is reopened by selecionarMDFe after the ticked ids have been handed over.
    Q_MDFe.SQL.SetText(SqlMDFeConsole(SelecaoMDFe::Entrada));
    Q_MDFe.AfterOpen = [this](TDataSet &) { Q_MDFeAfterOpen(); };
    Q_MDFeSelecionado.SQL.SetText(SqlMDFeConsole(SelecaoMDFe::Selecionados));
    Q_Parametros.SQL.SetText(SqlParametrosEdoc());
    // Edits to the preference row stay in the client until ApplyUpdates, which then writes them
    // with the statements held by U_UsuarioPreferencias.
    Q_UsuarioPreferencias.CachedUpdates = true;
    Q_UsuarioPreferencias.UpdateObject = &U_UsuarioPreferencias;
    Q_UsuarioPreferencias.SQL.SetText(QStringLiteral(
        "select id_usuario_preferencias, utiliza_impressao_edoc, impressora, id_entidade\n"
        "  from kaldo.usuario_preferencias\n"
        " where id_entidade = :id_entidade"));
    // The old_ parameter carries the key as it was read, so the row is found by its stored key.
    // The entity is not updated, since a preference row stays with its user.
    U_UsuarioPreferencias.ModifySQL.SetText(QStringLiteral(
        "update kaldo.usuario_preferencias\n"
        "   set utiliza_impressao_edoc = :utiliza_impressao_edoc, impressora = :impressora\n"
        " where id_usuario_preferencias = :old_id_usuario_preferencias"));
    U_UsuarioPreferencias.InsertSQL.SetText(QStringLiteral(
        "insert into kaldo.usuario_preferencias (id_usuario_preferencias, utiliza_impressao_edoc, impressora, id_entidade)\n"
        "values (:id_usuario_preferencias, :utiliza_impressao_edoc, :impressora, :id_entidade)"));
    // The two events complete the saving: the insert event supplies the key, and the post event
    // applies the cached row and commits it, so a Post on this query reaches the database at once.
    Q_UsuarioPreferencias.AfterInsert = [this](TDataSet &) { Q_UsuarioPreferenciasAfterInsert(); };
    Q_UsuarioPreferencias.AfterPost = [this](TDataSet &) { Q_UsuarioPreferenciasAfterPost(); };
}

namespace {

// The manifests' grid: field, title (translated in the console's context)
// and whether it shows.
struct ColunaMDFe
{
    // Must match a field returned by the manifest query, as the column is bound by this name and
    // later looked up by it.
    const char *campo;
    // Holds the source text, which retranslateMDFe translates; an empty string marks a column with
    // no caption.
    const char *titulo;
    // A hidden column is still part of the grid. ID_MDFE is hidden in this way, and its field is
    // the key by which ticks are set and collected.
    bool visivel;
};
// The order of the entries is the order of the columns. QT_TRANSLATE_NOOP marks the titles for the
// translation tools without translating them, because this table is built before a language is
// chosen.
const ColunaMDFe kColunasMDFe[] = {
    {"SEL", "", true},
    {"MODELO_CODIGO_DOCUMENTO", QT_TRANSLATE_NOOP("TF_eDoc", "Mod"), true},
    {"ESPECIE", QT_TRANSLATE_NOOP("TF_eDoc", "Esp"), true},
    {"SERIE", QT_TRANSLATE_NOOP("TF_eDoc", "Série"), true},
    {"NUMERO_MDFE", QT_TRANSLATE_NOOP("TF_eDoc", "Documento"), true},
    {"ID_MDFE", QT_TRANSLATE_NOOP("TF_eDoc", "MDFe"), false},
    {"DESCRICAO_SITUACAO", QT_TRANSLATE_NOOP("TF_eDoc", "Situação"), true},
    {"MODO", QT_TRANSLATE_NOOP("TF_eDoc", "Modo"), true},
    {"DESCRICAO_TIPO_EMITENTE", QT_TRANSLATE_NOOP("TF_eDoc", "Tipo MDFe"), true},
    {"EMITENTE_ID_ENTIDADE", "", false},
    {"EMITENTE_RAZAO_SOCIAL", QT_TRANSLATE_NOOP("TF_eDoc", "Emitente"), true},
    {"VEICULO1_PLACA", QT_TRANSLATE_NOOP("TF_eDoc", "Placa"), true},
    {"DATA_EMISSAO", QT_TRANSLATE_NOOP("TF_eDoc", "Emissão"), true},
    {"TOTAL_VALOR_MERCADORIA_TRANSP", QT_TRANSLATE_NOOP("TF_eDoc", "Valor Carga"), true},
    {"USUARIO_CRIACAO", QT_TRANSLATE_NOOP("TF_eDoc", "Usuário Criação"), true},
    {"TOTAL_QUANTIDADE_DOC", QT_TRANSLATE_NOOP("TF_eDoc", "Qtd Doc."), true},
    {"USUARIO_CANCELAMENTO", QT_TRANSLATE_NOOP("TF_eDoc", "Usuário Cancelamento"), true},
    {"DATA_CANCELAMENTO", QT_TRANSLATE_NOOP("TF_eDoc", "Data Cancelamento"), true},
    {"CHAVE_ACESSO", QT_TRANSLATE_NOOP("TF_eDoc", "Chave Acesso"), true},
};

} // namespace

// Builds the manifest columns from the table above. It runs once, from criarComponentes; later
// language changes touch just the captions.
void TF_eDoc::configurarGradeMDFe()
{
    cxGridDBTVMDFe->SetDataSource(DS_MDFe);
    for (const ColunaMDFe &c : kColunasMDFe) {
        // The caption is left empty here because retranslateMDFe sets it, both at construction and
        // on each language change.
        TcxGridDBColumn *col = cxGridDBTVMDFe->AddColumn(QLatin1String(c.campo), QString());
        col->SetName(QStringLiteral("cxGridDBTVMDFe") + QLatin1String(c.campo));
        col->SetVisible(c.visivel);
        if (qstrcmp(c.campo, "SEL") == 0) {
            // Ticked is stored as 1 and unticked as 0, the same values that the select-all and
            // clear-all buttons write into SEL.
            col->SetCheck(1, 0);
            col->SetWidth(24);
        } else {
            // With the other columns read-only, the editing that is switched on for the whole grid
            // below lets the user change nothing but the tick.
            col->SetReadOnly(true);
        }
    }
    cxGridDBTVMDFe->OptionsData.SetEditing(true);
}

void TF_eDoc::retranslateMDFe()
{
    for (const ColunaMDFe &c : kColunasMDFe) {
        // A column that the grid does not have is skipped, so a missing one does no harm to the
        // captions of the rest.
        if (TGridColumn *col = cxGridDBTVMDFe->ColumnByFieldName(QLatin1String(c.campo)))
            col->SetCaption(*c.titulo ? tr(c.titulo) : QString());
    }
}

void TF_eDoc::changeEvent(QEvent *event)
{
    // Qt sends this event after a translator is installed or removed; the texts are renewed first,
    // and the base class still gets the event.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    TF_Single_Form5::changeEvent(event);
}

void TF_eDoc::retranslate()
{
    SetCaption(tr("Gerenciador e-Doc"));
    // The table holds untranslated source texts marked by QT_TR_NOOP; the tr call in the loop
    // below looks them up in the current language.
    const struct { QWidget *w; const char *texto; } abas[] = {
        {TabSheetNFe, QT_TR_NOOP("NFe")},
        {TabSheetCTe, QT_TR_NOOP("CTe")},
        {TabSheetNFSe, QT_TR_NOOP("NFSe")},
        {TabSheetRomaneio, QT_TR_NOOP("Romaneio")},
        {TabSheetOrdemCompra, QT_TR_NOOP("Ordem de Compra")},
        {TabSheetViagem, QT_TR_NOOP("Viagem")},
        {TabSheetMDFe, QT_TR_NOOP("MDFe")},
        {TabSheetDFe, QT_TR_NOOP(" DFe ")},
    };
    for (const auto &a : abas)
        PageControl1->setTabText(PageControl1->indexOf(a.w), tr(a.texto));
    btnEnvia->setText(tr("Envia"));
    btnResolve->setText(tr("Resolve"));
    btnCancela->setText(tr("Cancela"));
    btnImprime->setText(tr("Imprime"));
    btnPreview->setText(tr("Preview"));
    btnReenvia->setText(tr("Reenvia Email"));
    btnExporta->setText(tr("Exporta XML"));
    btnInutiliza->setText(tr("Inutiliza"));
    btnDocumentos->setText(tr("Documentos"));
    BtnCertificados->setText(tr("Certificados"));
    btnComprovante->setText(tr("Comprovantes"));
    btnEncerra->setText(tr("Encerra"));
    BtnMonitoramento->setText(tr("Monitoramento"));
    btnTermoCompromisso->setText(tr("Termo Compromisso"));
    // Set only while empty, because the tabs replace this text with DAMDFE, and a language change
    // must not turn it back into DANFE.
    if (LblDanfeDacte->text().isEmpty())
        LblDanfeDacte->setText(QStringLiteral("DANFE"));
    for (const auto &[botao, texto] : {std::pair{b_SelecionarTodos, tr("Selecionar Todos")},
                                       std::pair{b_DesmarcarTodos, tr("Desmarcar Todos")},
                                       std::pair{b_InverterSelecao, tr("Inverter Seleção")}}) {
        botao->setText(texto);
        botao->setToolTip(texto);
    }
    GroupBoxEdoc->setTitle(tr("Gerenciador e-Doc"));
    btnAtualizaStatus->setText(tr("Atualiza"));
    btnAtualizaStatus->setToolTip(tr("Consulta e Atualiza Status Serviço"));
    GroupBoxMotivoContingencia->setTitle(tr("Motivo Contingência"));
    CheckUtilizaImpressaoEdoc->setText(tr("Utilizar Gerenciador eDoc"));
    GroupBoxProgresso->setTitle(tr("Progresso"));
    btnContingencia->setToolTip(tr("Visualizar e Transmitir Documentos EPEC não Autorizados"));
    btnContingencia->setText(tr("Transmitir"));
    btnObservacaoMDFe->setText(tr("Observações"));
    btnInserirCondutor->setText(tr("Inserir Condutor"));
    btnObservacaoRomaneio->setText(tr("Observações"));
    btnObservacaoOrdemCompra->setText(tr("Observações"));
    btnImprimeNota->setText(tr("Imprime"));
    // Filled just once, since refilling would lose the mode in force on a language change. These
    // entries serve until carregarModosNFe or carregarModosMDFe puts in the list that fits the
    // tab.
    if (comboModo->count() == 0)
        comboModo->addItems({QStringLiteral("Normal"), QStringLiteral("FS-DA"), QStringLiteral("SCAN"),
                             QStringLiteral("EPEC")});
    retranslateCTe();
    retranslateNFe();
    retranslateRomaneio();
    retranslateNFSe();
    retranslateMDFe();
}

// A hidden tab keeps its page and its index, so visibility can be asked by widget at any time; a
// widget that is not a page gives index -1 and so false.
bool TF_eDoc::TabVisible(QWidget *tab) const
{
    return PageControl1->isTabVisible(PageControl1->indexOf(tab));
}

void TF_eDoc::SetTabVisible(QWidget *tab, bool visible)
{
    PageControl1->setTabVisible(PageControl1->indexOf(tab), visible);
}

QWidget *TF_eDoc::ActivePage() const
{
    return PageControl1->currentWidget();
}

void TF_eDoc::SetActivePage(QWidget *tab)
{
    PageControl1->setCurrentWidget(tab);
}

int TF_eDoc::Left(const QWidget *control)
{
    return TPositionedRow::Left(control);
}

void TF_eDoc::SetLeft(QWidget *control, int left)
{
    TPositionedRow::SetLeft(control, left);
}

// ---------------------------------------------------------------------------
// Creation, entry, showing, closing
// ---------------------------------------------------------------------------

void TF_eDoc::FormCreate()
{
    TF_Single_Form5::FormCreate();
    // Keeps the statement as it stood when the form was created, so the initial text is still at
    // hand if the query's SQL is changed later.
    FSQLPlugBoleto = Q_ParametrosPlugBoleto.SQL.Text();
    // Starts as false; lerModoOperacao sets it when the manager cannot be reached, and from then
    // on avisoSemControle stops sending, resolving and cancelling.
    FSemControle = false;
    V_ValidaSigSifApuracaoFechamentoAbate = false;
    V_ExistGuiaRecolhimento = false;
    vParametroDataFaturamento = 0;
    vDataFaturamento.clear();
    // Hiding a tab can change the current page, and without the blocker that would run
    // configurarAba, with its queries and manager requests, while the form is still being created.
    const QSignalBlocker semTroca(PageControl1);
    SetTabVisible(TabSheetDFe, false);
}

// Opens the console for manifests alone. It sets up the tab and the buttons, loads the manifests,
// configures the manager for the issuer of the first one, and ends in the modal loop.
void TF_eDoc::gerenciarMDFe()
{
    {
        // Hiding tabs here is no tab change of the user's.
        const QSignalBlocker semTroca(PageControl1);
        // Shown before the others are hidden, so the tab control is not left without a visible
        // page in between. TabSheetDFe is not in the list because FormCreate has already hidden
        // it.
        SetTabVisible(TabSheetMDFe, true);
        for (QWidget *aba : {TabSheetCTe, TabSheetNFSe, TabSheetOrdemCompra, TabSheetRomaneio, TabSheetNFe, TabSheetViagem})
            SetTabVisible(aba, false);
        SetActivePage(TabSheetMDFe);
    }
    Panel4->show();

    btnEncerra->show();
    btnPreview->show();
    btnExporta->show();
    // The list type is written out because the buttons are a mix of QPushButton and QToolButton,
    // from which the compiler could not deduce a common element type.
    for (QWidget *b : std::initializer_list<QWidget *>{btnInserirCondutor, btnComprovante, btnInutiliza, btnDocumentos,
                                                       btnTermoCompromisso, BtnCertificados})
        b->hide();

    LblDanfeDacte->setText(QStringLiteral("DAMDFE"));
    // The label gets 350, just ahead of btnPreview at 351, and btnImprime follows at 429. The
    // manifest branch of configurarAba hides the preview and gives 351 to btnImprime instead.
    SetLeft(LblDanfeDacte, 350);
    SetLeft(btnPreview, 351);
    SetLeft(btnImprime, 429);

    // Closing first makes Open run the statement again, so the list shows the manifests as they
    // are now.
    Q_MDFe.Close();
    Q_MDFe.Open();

    // With nothing to manage the user gets the warning, and the console is not shown at all.
    if (Q_MDFe.IsEmpty()) {
        MessageDlg(tr("Nenhum documento eletrônico (Próprio) a ser gerenciado"), TMsgDlgType::mtWarning, mbOK);
        return;
    }
    // Needs Q_MDFe open with rows, because the company code comes from queryPrincipal. It also
    // opens Q_Parametros, which the certificate check and the list of reasons below read.
    configurarManager(Q_MDFe.FieldByName(QStringLiteral("EMITENTE_CNPJ")).Value());
    VerificaVencimentoCertificado(QStringLiteral("mdfe"));
    // Tested because configurarManager reports an error in a box and returns normally, so
    // Q_Parametros may be closed or empty at this point; the list of reasons is then empty.
    carregarMotivosContingencia(Q_Parametros.Active() && !Q_Parametros.IsEmpty()
                                    ? Q_Parametros.FieldByName(QStringLiteral("edoc_motivos_contingencia")).AsString()
                                    : QString());
    carregarModosMDFe();
    if (F_eDoc)
        F_eDoc->ShowModal();
}

void TF_eDoc::FormShow()
{
    TF_Single_Form5::FormShow();
    pnlAlerta->hide();
    pnlAlerta->setEnabled(false);

    // True for a received note already marked as imported, when the console was opened from the
    // incoming-note window. FindField is asked first because the query may lack that field.
    const bool notaDestinada = Q_NotasDestinadas.Active() && !Q_NotasDestinadas.IsEmpty()
                               && Q_NotasDestinadas.FindField(QStringLiteral("importada"))
                               && Q_NotasDestinadas.FieldByName(QStringLiteral("importada")).AsInteger() == 1
                               && vIdentificador == QLatin1String("Ex_F_Nota_Entrada_Novo");

    carregarPreferenciasUsuario();
    // Asks the manager for its mode. A failed contact does not stop the form from showing: it
    // brings up the failure panel and sets FSemControle.
    lerModoOperacao();
    // For such a note the manager group is hidden and the rest of the setup, including the EPEC
    // control, is skipped.
    if (notaDestinada) {
        GroupBoxEdoc->hide();
        return;
    }

    // The certificates of an authorised invoice of the company's own output.
    const bool notaCertificados = TabVisible(TabSheetNFe) && Q_NFe.Active() && !Q_NFe.IsEmpty()
                                  && Q_NFe.FieldByName(QStringLiteral("ORIGEM")).AsString() == QLatin1String("A")
                                  && Q_NFe.FieldByName(QStringLiteral("SITUACAO")).AsString() == QLatin1String("A");
    BtnCertificados->setVisible(notaCertificados);
    btnDocumentos->setVisible(TabVisible(TabSheetNFe) || TabVisible(TabSheetRomaneio) || TabVisible(TabSheetViagem)
                              || TabVisible(TabSheetCTe) || TabVisible(TabSheetNFSe));
    btnTermoCompromisso->setVisible(TabVisible(TabSheetRomaneio));

    carregarPreferenciasUsuario();
    btnImprimeNota->setEnabled(true);
    BtnMonitoramento->setVisible(utilizaSistemaMonitoramento);

    // This call comes before TrataIndicadoresContingencia because it opens Q_Parametros if it is
    // still closed, and the pending count depends on that query.
    HabilitarControleContingenciaEPEC(true);
    TrataIndicadoresContingencia(formaEmissao());

    // Without a main document the company becomes an invalid QVariant, which
    // permiteContingenciaFSDA turns into company 0.
    TQuery *principal = queryPrincipal();
    vPermiteContigenciaFSDA =
        permiteContingenciaFSDA(principal ? principal->FieldByName(QStringLiteral("codigo_empresa")).Value() : QVariant());
    // Run after the FS-DA permission is known, as the grey colour of the second entry depends on
    // it.
    comboModoDrawItem();
}

void TF_eDoc::FormClose(TCloseAction &action)
{
    // The preferences are written here, not when the check box is clicked, so several changes made
    // while the form is open end in one update.
    salvarPreferenciasUsuario();
    RichProgresso->clear();
}

// ---------------------------------------------------------------------------
// Tabs
// ---------------------------------------------------------------------------

bool TF_eDoc::abaMDFeAtiva() const
{
    return ActivePage() == TabSheetMDFe && TabVisible(TabSheetMDFe);
}

bool TF_eDoc::abaCTeAtiva() const
{
    // The trip tab counts as CT-e, since its grid also hands over ID_CTE values; see
    // selecionarCTe.
    return (ActivePage() == TabSheetCTe && TabVisible(TabSheetCTe))
           || (ActivePage() == TabSheetViagem && TabVisible(TabSheetViagem));
}

bool TF_eDoc::abaNFSeAtiva() const
{
    return ActivePage() == TabSheetNFSe && TabVisible(TabSheetNFSe);
}

bool TF_eDoc::abaNFeAtiva() const
{
    // The purchase-order tab counts as NF-e because its rows are notes. The load-list tab is not
    // included, so the callers that accept it name it as well.
    return (ActivePage() == TabSheetNFe && TabVisible(TabSheetNFe))
           || (ActivePage() == TabSheetOrdemCompra && TabVisible(TabSheetOrdemCompra));
}

// Tells the reader of manager replies which kind of document is on screen. Unlike abaCTeAtiva it
// keeps trip and CT-e apart; load list and purchase order both give Outra.
TAbaEdoc TF_eDoc::abaVisivel() const
{
    if (abaMDFeAtiva())
        return TAbaEdoc::MDFe;
    if (ActivePage() == TabSheetViagem)
        return TAbaEdoc::Viagem;
    if (ActivePage() == TabSheetCTe)
        return TAbaEdoc::CTe;
    if (abaNFSeAtiva())
        return TAbaEdoc::NFSe;
    if (ActivePage() == TabSheetNFe)
        return TAbaEdoc::NFe;
    return TAbaEdoc::Outra;
}

void TF_eDoc::PageControl1Change()
{
    configurarAba();
}

// Adapts buttons, label, mode list and manager settings to the page that has become current. It
// runs from the tab control's change signal, so code that holds a QSignalBlocker on PageControl1
// must do this work itself, as gerenciarMDFe does.
void TF_eDoc::configurarAba()
{
    if (ActivePage() == TabSheetViagem) {
        configurarAbaViagem();
        return;
    }
    if (ActivePage() == TabSheetRomaneio) {
        for (QWidget *b : std::initializer_list<QWidget *>{btnComprovante, btnDocumentos, btnTermoCompromisso,
                                                           btnPreview, btnExporta, btnInutiliza})
            b->show();
        btnEncerra->hide();
        BtnCertificados->hide();
        LblDanfeDacte->setText(QStringLiteral("DAMDFE"));
        SetLeft(LblDanfeDacte, 273);
        SetLeft(btnImprime, 274);
        // Goes before carregarModosNFe, which takes the name of the third mode from the svc field
        // of the parameters opened here.
        configurarManager();
        carregarModosNFe();
        return;
    }
    if (ActivePage() != TabSheetMDFe)
        return;  // the other kinds' tabs come with their documents
    btnEncerra->show();
    btnExporta->show();
    for (QWidget *b : std::initializer_list<QWidget *>{btnInserirCondutor, btnComprovante, btnDocumentos,
                                                       btnTermoCompromisso, btnPreview, btnInutiliza, BtnCertificados})
        b->hide();
    LblDanfeDacte->setText(QStringLiteral("DAMDFE"));
    SetLeft(LblDanfeDacte, 350);
    SetLeft(btnImprime, 351);
    // The manifests are read again each time the tab is entered; if there are none the method
    // stops quietly, without the warning that gerenciarMDFe gives.
    Q_MDFe.Close();
    Q_MDFe.Open();
    if (Q_MDFe.IsEmpty())
        return;
    configurarManager(Q_MDFe.FieldByName(QStringLiteral("EMITENTE_CNPJ")).Value());
    carregarMotivosContingencia(Q_Parametros.Active() && !Q_Parametros.IsEmpty()
                                    ? Q_Parametros.FieldByName(QStringLiteral("edoc_motivos_contingencia")).AsString()
                                    : QString());
    carregarModosMDFe();
    // Last on purpose: the request needs the manager configured, and the answer sets an index in
    // the mode list that carregarModosMDFe has just filled.
    consultarStatusServicoMDFe();
}

// Returns the first open query with rows, in this fixed order and whatever tab is active: with
// rows in both Q_NFe and Q_MDFe, Q_NFe is returned. Received notes come last and count only for
// the incoming-note window. The result may be null, which the callers turn into company 0.
TQuery *TF_eDoc::queryPrincipal()
{
    for (TQuery *q : {&Q_NFe, &Q_Romaneio, &Q_OrdemCompra, &Q_Cte, &Q_Viagem, &Q_NFSe, &Q_MDFe}) {
        if (q->Active() && !q->IsEmpty())
            return q;
    }
    if (vIdentificador == QLatin1String("Ex_F_Nota_Entrada_Novo") && Q_NotasDestinadas.Active()
        && !Q_NotasDestinadas.IsEmpty())
        return &Q_NotasDestinadas;
    return nullptr;
}

QString TF_eDoc::GetNomeDiretorioTemp() const
{
    // A failure to provide the private folder is turned into an empty path, so callers have to
    // test for that instead of catching an exception.
    try {
        return PrivateTempFolder::Path();
    } catch (const std::exception &) {
        return {};
    }
}

// ---------------------------------------------------------------------------
// Toolbar
// ---------------------------------------------------------------------------

void TF_eDoc::avisoSemControle(const QString &texto)
{
    // Does nothing while the manager is under control. Otherwise the Abort below leaves by
    // exception, so the lines after the call in the click handler do not run.
    if (!FSemControle)
        return;
    MessageDlg(texto, TMsgDlgType::mtWarning, mbOK);
    Abort();
}

void TF_eDoc::btnEnviaClick()
{
    // Both checks come before the buttons are disabled, so an abort here leaves them as they were.
    validarDatasFaturamento();
    avisoSemControle(tr("Atenção! \"Não poder ser efetuado o Envio do Documento Fiscal\"! Processo sem Controle."));
    habilitaControles(false, false);
    try {
        // The first matching tab decides the facade, and the select method that feeds it hands
        // over the chosen ids and reopens the query. The load list goes the NF-e way, as its rows
        // are notes.
        if (abaMDFeAtiva())
            enviarMDFeFacade(selecionarMDFe());
        else if (abaCTeAtiva())
            enviarCTeFacade(selecionarCTe());
        else if (abaNFSeAtiva())
            enviarNFSeFacade(selecionarNFSe());
        else if (abaNFeAtiva() || ActivePage() == TabSheetRomaneio)
            enviarNFeFacade(selecionarNFe());
        emailsRomaneio();
    } catch (...) {
        // The buttons are enabled before the exception moves on; otherwise an error in the middle
        // of sending would leave the toolbar dead.
        habilitaControles(true, false);
        throw;
    }
    habilitaControles(true, false);
}

void TF_eDoc::emailsRomaneio()
{
    // The notes the operation was handed (key 1), read again for their new
    // status; the selection of another document kind holds no invoices.
    if (!TabVisible(TabSheetRomaneio) || abaMDFeAtiva() || abaCTeAtiva() || abaNFSeAtiva())
        return;
    Q_NFeSelecionada.Close();
    Q_NFeSelecionada.Open();
    SeguimentosNFe &seguimentos = SeguimentosNFe::Instance();
    seguimentos.enviarEmailTransportadora(*this, Q_NFeSelecionada);
    seguimentos.enviarArquivoExpedicao(*this, Q_NFeSelecionada);
}

void TF_eDoc::btnResolveClick()
{
    validarDatasFaturamento();
    avisoSemControle(tr("Atenção! \"Não poder ser efetuado o Evento de Resolver\"! Processo sem Controle."));
    // Follows the same course as sending: checks first, buttons off, facade by tab, and buttons on
    // again by either way out. It has no e-mail step.
    habilitaControles(false, false);
    try {
        if (abaMDFeAtiva())
            resolverMDFeFacade(selecionarMDFe());
        else if (abaCTeAtiva())
            resolverCTeFacade(selecionarCTe());
        else if (abaNFSeAtiva())
            resolverNFSeFacade(selecionarNFSe());
        else if (abaNFeAtiva() || ActivePage() == TabSheetRomaneio)
            resolverNFeFacade(selecionarNFe());
    } catch (...) {
        habilitaControles(true, false);
        throw;
    }
    habilitaControles(true, false);
}

void TF_eDoc::btnCancelaClick()
{
    validarDatasFaturamento();
    avisoSemControle(
        tr("Atenção! \"Não poder ser efetuado o Cancelamento do Documento Fiscal\"! Processo sem Controle."));
    // The buttons are not disabled here, but both ways out enable them, so those that are off
    // after cancelarFacade come back even when it throws.
    try {
        cancelarFacade();
    } catch (...) {
        habilitaControles(true, false);
        throw;
    }
    habilitaControles(true, false);
}

void TF_eDoc::btnReenviaClick()
{
    try {
        reenviarEmailFacade();
        // Runs after the resend and inside the try; it does nothing unless the load-list tab is
        // visible and no other document kind is active.
        emailsRomaneio();
    } catch (...) {
        habilitaControles(true, false);
        throw;
    }
    habilitaControles(true, false);
}

void TF_eDoc::btnInutilizaClick()
{
    limparLog();
    if (abaMDFeAtiva()) {
        MessageDlg(tr("Falta Desenvolver!"), TMsgDlgType::mtWarning, mbOK);
        Abort();
    }
    if (abaCTeAtiva()) {
        // The global points to the dialog just while it is open. Both the normal path and the
        // exception path free it and reset the pointer, so no stale address remains.
        F_Inutilizacao_CTe = TForm::Create<TF_Inutilizacao_CTe>(this);
        try {
            F_Inutilizacao_CTe->ShowModal();
        } catch (...) {
            F_Inutilizacao_CTe->Free();
            F_Inutilizacao_CTe = nullptr;
            throw;
        }
        F_Inutilizacao_CTe->Free();
        F_Inutilizacao_CTe = nullptr;
        return;
    }
    F_Inutilizacao_eDoc = TForm::Create<TF_Inutilizacao_eDoc>(this);
    try {
        // The kind must be set before the dialog is shown. Every tab that reaches this line and is
        // not NFS-e, the load list and purchase orders included, voids invoice numbers with 0.
        F_Inutilizacao_eDoc->setarTipoInutilizacao(abaNFSeAtiva() ? 1 : 0);
        F_Inutilizacao_eDoc->ShowModal();
    } catch (...) {
        F_Inutilizacao_eDoc->Free();
        F_Inutilizacao_eDoc = nullptr;
        throw;
    }
    F_Inutilizacao_eDoc->Free();
    F_Inutilizacao_eDoc = nullptr;
}

void TF_eDoc::btnEncerraClick()
{
    encerrarFacade();
}

void TF_eDoc::btnAtualizaStatusClick()
{
    atualizarStatusFacade();
}

void TF_eDoc::btnImprimeClick()
{
    imprimeFacade();
}

void TF_eDoc::btnPreviewClick()
{
    previewFacade();
}

void TF_eDoc::btnExportaClick()
{
    exportarXmlFacade();
}

void TF_eDoc::btnInserirCondutorClick()
{
    inserirCondutorMDFe();
}

// Switches the toolbar as a whole. With manterFollowUps the five buttons for observations,
// documents, commitment term and receipts are enabled again afterwards: (false, true), used while
// the manager is unreachable, leaves just those working, and (false, false), used during an
// operation, leaves none.
void TF_eDoc::habilitaControles(bool habilitar, bool manterFollowUps)
{
    for (QWidget *w : std::initializer_list<QWidget *>{
             btnEnvia, btnResolve, btnCancela, btnImprime, btnPreview, btnReenvia, btnExporta, btnInutiliza, btnEncerra,
             btnAtualizaStatus, btnObservacaoRomaneio, btnDocumentos, btnTermoCompromisso, btnObservacaoOrdemCompra,
             btnComprovante})
        w->setEnabled(habilitar);
    if (manterFollowUps) {
        for (QWidget *w : std::initializer_list<QWidget *>{btnObservacaoRomaneio, btnDocumentos, btnTermoCompromisso,
                                                           btnObservacaoOrdemCompra, btnComprovante})
            w->setEnabled(true);
    }
}

// ---------------------------------------------------------------------------
// Progress log
// ---------------------------------------------------------------------------

void TF_eDoc::exibirLog(const QString &texto, TColor cor)
{
    // Raised for the duration of the write, so that the textChanged handler does not take a
    // passing empty document for a cleared log.
    m_escrevendoLog = true;
    // The last argument tells whether the log already has lines; it is false for the first text
    // after the log has been cleared.
    EscreveNoLog(RichProgresso, texto, FormatoLog(CorDoSistema(int(cor))), m_logComLinhas);
    m_logComLinhas = true;
    m_escrevendoLog = false;
    // Focus is moved only when the log can take it; it is hidden while the failure panel is shown.
    if (RichProgresso->isVisible() && RichProgresso->isEnabled())
        RichProgresso->setFocus();
    // With this country code, each log text that is not empty is also shown in a message box,
    // whatever its colour.
    if (!texto.isEmpty() && paisEmpresa() == 5860)
        MessageDlg(tr("Ocorreu um erro ao tentar executar o processo solicitado. Segue abaixo o erro retornado.") + CR
                       + texto,
                   TMsgDlgType::mtWarning, mbOK);
    // Lets the window repaint during a long operation. It also delivers clicks and timer events,
    // which is one reason why the buttons are disabled while documents are being sent.
    TApplication::ProcessMessages();
}

int TF_eDoc::paisEmpresa()
{
    // Read from the configuration on first use and kept for the life of the window, because
    // exibirLog asks for it with every text. A value that is not a number gives 0.
    if (!m_paisEmpresa)
        m_paisEmpresa = ConfigSistema(QStringLiteral("codigo_pais_empresa")).toInt();
    return *m_paisEmpresa;
}

void TF_eDoc::limparLog()
{
    // Emptying the widget also resets m_logComLinhas through the textChanged handler, so nothing
    // else has to be reset here.
    RichProgresso->clear();
}

// ---------------------------------------------------------------------------
// Selection
// ---------------------------------------------------------------------------

QList<int> TF_eDoc::linhasDaGrade(const TcxGridDBTableView &grade) const
{
    return SelecaoGrade::LinhasDaGrade(grade);
}

void TF_eDoc::marcarTodosMDFe(int valor)
{
    SelecaoGrade::MarcarTodos(Q_MDFe, *cxGridDBTVMDFe, QStringLiteral("ID_MDFE"), valor);
}

void TF_eDoc::inverterSelecaoMDFe()
{
    // Any value other than 1 counts as unticked and becomes 1.
    marcarLinhasMDFe([](int atual) { return atual == 1 ? 0 : 1; });
}

void TF_eDoc::marcarLinhasMDFe(const std::function<int(int)> &novoValor)
{
    SelecaoGrade::MarcarLinhas(Q_MDFe, *cxGridDBTVMDFe, QStringLiteral("ID_MDFE"), novoValor);
}

void TF_eDoc::b_SelecionarTodosClick()
{
    // The NF-e and NFS-e tabs have no branch here, since they work on their current note and not
    // on ticked rows.
    if (ActivePage() == TabSheetViagem || ActivePage() == TabSheetCTe)
        marcarTodosCTe(1);
    else if (ActivePage() == TabSheetMDFe)
        marcarTodosMDFe(1);
    else if (ActivePage() == TabSheetOrdemCompra)
        marcarTodosOrdemCompra(1);
    else if (ActivePage() == TabSheetRomaneio)
        marcarTodosRomaneio(1);
}

void TF_eDoc::b_DesmarcarTodosClick()
{
    if (ActivePage() == TabSheetViagem || ActivePage() == TabSheetCTe)
        marcarTodosCTe(0);
    else if (ActivePage() == TabSheetMDFe)
        marcarTodosMDFe(0);
    else if (ActivePage() == TabSheetOrdemCompra)
        marcarTodosOrdemCompra(0);
    else if (ActivePage() == TabSheetRomaneio)
        marcarTodosRomaneio(0);
}

void TF_eDoc::b_InverterSelecaoClick()
{
    if (ActivePage() == TabSheetViagem || ActivePage() == TabSheetCTe)
        inverterSelecaoCTe();
    else if (ActivePage() == TabSheetMDFe)
        inverterSelecaoMDFe();
    else if (ActivePage() == TabSheetOrdemCompra)
        inverterSelecaoOrdemCompra();
    else if (ActivePage() == TabSheetRomaneio)
        inverterSelecaoRomaneio();
}

TQuery &TF_eDoc::selecionarMDFe()
{
    // The ids must be handed over before the query is reopened, as it is the reopening that picks
    // up the new selection. The result refers to a member of the form, so the next call replaces
    // the rows a caller may still be reading.
    EntregarSelecao(1, SelecaoGrade::IdsMarcados(Q_MDFe, *cxGridDBTVMDFe, QStringLiteral("ID_MDFE")));
    Q_MDFeSelecionado.Close();
    Q_MDFeSelecionado.Open();
    return Q_MDFeSelecionado;
}

// Chooses the source of notes by visible tab, not by active tab. An open purchase-order or load
// list wins even with no rows, while Q_NFe and Q_NFSe must have at least one; null means there is
// no source.
TQuery *TF_eDoc::listaDeNotas()
{
    if (TabVisible(TabSheetOrdemCompra) && Q_OrdemCompra.Active())
        return &Q_OrdemCompra;
    if (TabVisible(TabSheetRomaneio) && Q_Romaneio.Active())
        return &Q_Romaneio;
    if (TabVisible(TabSheetNFe) && Q_NFe.Active() && !Q_NFe.IsEmpty())
        return &Q_NFe;
    if (TabVisible(TabSheetNFSe) && Q_NFSe.Active() && !Q_NFSe.IsEmpty())
        return &Q_NFSe;
    return nullptr;
}

TQuery &TF_eDoc::selecionarNFe()
{
    // The check for a current row belongs to this entry point; code that calls entregarNotas
    // directly goes without it.
    if (listaDeNotas() == &Q_NFSe)
        exigirLinhaAtualNFSe();
    return entregarNotas();
}

TQuery &TF_eDoc::entregarNotas()
{
    // The note tabs hand over their notes with their documents under key 1:
    // the NF-e and NFS-e tabs their current note, the load-list and
    // purchase-order tabs their ticked rows with one insert whatever their
    // number.
    LimpaClausulaIn(10);
    // Key 10 was cleared just above for every kind of list, so the title of an earlier NFS-e
    // cannot stay behind in a later selection of other notes.
    TQuery *lista = listaDeNotas();
    if (lista == &Q_OrdemCompra)
        selecionarNotasOrdemCompra();
    else if (lista == &Q_Romaneio)
        selecionarNotasRomaneio();
    else {
        // Cleared before the insert so that the current note stands alone under key 1. With no
        // list at all the key is left empty.
        LimpaClausulaIn(1);
        if (lista == &Q_NFe)
            InsereClausulaIn(1, Q_NFe.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).Value());
        else if (lista == &Q_NFSe) {
            // The NFS-e tab: its current note, and that note's title under key 10.
            InsereClausulaIn(1, Q_NFSe.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).Value());
            // A note without a receivable title leaves key 10 empty instead of inserting a null.
            const QVariant titulo = Q_NFSe.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).Value();
            if (!titulo.isNull())
                InsereClausulaIn(10, titulo);
        }
    }
    // Without a list the selection query is returned in the state it is in, not reopened.
    if (lista) {
        Q_NFeSelecionada.Close();
        Q_NFeSelecionada.Open();
    }
    return Q_NFeSelecionada;
}

void TF_eDoc::selecionarNotasOrdemCompra()
{
    // Rows whose SEL reads "1", in the grid's order.
    EntregarSelecao(1,
                    SelecaoGrade::IdsMarcados(Q_OrdemCompra, *cxGridDBTVOrdemCompra, QStringLiteral("ID_NOTA_FISCAL")));
}

TQuery &TF_eDoc::listaDeCTe()
{
    return TabVisible(TabSheetCTe) ? Q_Cte : Q_Viagem;
}

TQuery &TF_eDoc::selecionarCTe()
{
    // The trip grid when the CT-e tab is not shown. A list never opened has
    // no ticks of its own: the CT-e another window put under key 1 stand.
    TQuery &lista = listaDeCTe();
    if (lista.Active())
        EntregarSelecao(1, SelecaoGrade::IdsMarcados(lista, &lista == &Q_Cte ? *cxGridDBTCTeAvulso : *cxGridDBTViagem,
                                                     QStringLiteral("ID_CTE")));
    // Reopened even when the list was not active, because key 1 may hold ids put there by another
    // window.
    Q_CTeSelecionado.Close();
    Q_CTeSelecionado.Open();
    return Q_CTeSelecionado;
}

// ---------------------------------------------------------------------------
// Print preference
// ---------------------------------------------------------------------------

void TF_eDoc::carregarPreferenciasUsuario()
{
    // Starts from an empty combo and, further down, a reopened query, so the second call in
    // FormShow replaces the result of the first and does not add to it.
    ComboBoxImpressoras->clear();
    TQuery funcionario;
    // Links the database login to an employee; the comparison ignores letter case and trims blanks
    // around the login.
    funcionario.SQL.SetText(QStringLiteral(
        "select id_entidade from kaldo_rh.funcionario where upper(username) = upper(trim(:usuario))"));
    funcionario.ParamByName(QStringLiteral("usuario")).SetAsString(UsuarioBanco());
    funcionario.Open();
    // True only when an employee row exists and its entity is not null. The other preference
    // methods test this flag before they touch the preference row.
    m_preferenciaCarregada = !funcionario.IsEmpty() && !funcionario.Fields(0).IsNull();
    EntidadeUsuario = m_preferenciaCarregada ? funcionario.Fields(0).AsInteger() : 0;
    funcionario.Close();

    Q_UsuarioPreferencias.Close();
    // A user without an employee row has no entity to keep a preference for.
    if (!m_preferenciaCarregada) {
        CheckUtilizaImpressaoEdoc->setChecked(false);
        ComboBoxImpressoras->hide();
        return;
    }
    Q_UsuarioPreferencias.ParamByName(QStringLiteral("id_entidade")).SetAsInteger(EntidadeUsuario);
    Q_UsuarioPreferencias.Open();
    const bool semLinha = Q_UsuarioPreferencias.IsEmpty();
    // The row is left in insert or edit state on purpose: the check box and printer handlers write
    // straight into it when Editing() is true, and salvarPreferenciasUsuario posts it on closing.
    if (semLinha)
        Q_UsuarioPreferencias.Append();
    else
        Q_UsuarioPreferencias.Edit();
    // A user with no stored row is treated as one who has switched the preference off.
    if (semLinha || Q_UsuarioPreferencias.FieldByName(QStringLiteral("utiliza_impressao_edoc")).AsInteger() == 0) {
        CheckUtilizaImpressaoEdoc->setChecked(false);
        ComboBoxImpressoras->hide();
    } else {
        CheckUtilizaImpressaoEdoc->setChecked(true);
        // setChecked does not emit clicked, so the handler is called by hand to show the combo and
        // load the printers.
        CheckUtilizaImpressaoEdocClick();
    }
}

void TF_eDoc::CheckUtilizaImpressaoEdocClick()
{
    // Without an editable row the click changes just what is on screen, and nothing is stored.
    const bool editando = m_preferenciaCarregada && Q_UsuarioPreferencias.Editing();
    if (CheckUtilizaImpressaoEdoc->isChecked()) {
        ComboBoxImpressoras->show();
        if (editando)
            Q_UsuarioPreferencias.FieldByName(QStringLiteral("utiliza_impressao_edoc")).SetAsInteger(1);
        carregarImpressoras();
    } else {
        ComboBoxImpressoras->clear();
        ComboBoxImpressoras->hide();
        if (editando)
            Q_UsuarioPreferencias.FieldByName(QStringLiteral("utiliza_impressao_edoc")).SetAsInteger(0);
    }
}

void TF_eDoc::carregarImpressoras()
{
    ComboBoxImpressoras->clear();
    const QString lista = Q_Parametros.Active() && !Q_Parametros.IsEmpty()
                              ? Q_Parametros.FieldByName(QStringLiteral("impressoras_edoc")).AsString()
                              : QString();
    ComboBoxImpressoras->addItems(pedacosNaoVazios(lista));
    // The printers come from the company's parameters and the saved name from the user's row. With
    // "A;B" and a saved "B" index 1 is chosen.
    const QString guardada = m_preferenciaCarregada && Q_UsuarioPreferencias.Active()
                                 ? Q_UsuarioPreferencias.FieldByName(QStringLiteral("impressora")).AsString()
                                 : QString();
    const int indice = ComboBoxImpressoras->findText(guardada, Qt::MatchExactly);
    // A saved printer that is no longer in the list falls back to the first one; an empty list
    // gives -1, which means no selection.
    ComboBoxImpressoras->setCurrentIndex(indice >= 0 ? indice : (ComboBoxImpressoras->count() > 0 ? 0 : -1));
}

void TF_eDoc::ComboBoxImpressorasCloseUp()
{
    if (m_preferenciaCarregada && Q_UsuarioPreferencias.Editing())
        Q_UsuarioPreferencias.FieldByName(QStringLiteral("impressora")).SetAsString(ComboBoxImpressoras->currentText());
}

void TF_eDoc::salvarPreferenciasUsuario()
{
    // Nothing was loaded for this user, so there is no row to write; this also covers a form
    // closed before the preferences were read.
    if (!m_preferenciaCarregada || !Q_UsuarioPreferencias.Active())
        return;
    // The row may have left edit state since it was loaded, and field values can be set only in
    // insert or edit state.
    if (!Q_UsuarioPreferencias.Editing()) {
        if (Q_UsuarioPreferencias.IsEmpty())
            Q_UsuarioPreferencias.Append();
        else
            Q_UsuarioPreferencias.Edit();
    }
    if (CheckUtilizaImpressaoEdoc->isChecked()) {
        Q_UsuarioPreferencias.FieldByName(QStringLiteral("utiliza_impressao_edoc")).SetAsInteger(1);
        // An empty combo, for example when the parameters gave no printers, does not overwrite the
        // printer already saved.
        if (!ComboBoxImpressoras->currentText().isEmpty())
            Q_UsuarioPreferencias.FieldByName(QStringLiteral("impressora")).SetAsString(ComboBoxImpressoras->currentText());
    } else {
        Q_UsuarioPreferencias.FieldByName(QStringLiteral("utiliza_impressao_edoc")).SetAsInteger(0);
        // Switching the preference off also forgets the printer, which is stored as null.
        Q_UsuarioPreferencias.FieldByName(QStringLiteral("impressora")).SetValue(QVariant());
    }
    // Needed for a new row, whose insert event fills in nothing but the key.
    Q_UsuarioPreferencias.FieldByName(QStringLiteral("id_entidade")).SetAsInteger(EntidadeUsuario);
    Q_UsuarioPreferencias.Post();
}

void TF_eDoc::Q_UsuarioPreferenciasAfterInsert()
{
    // The number is drawn at Append, not at Post, so a new row that is dropped without being saved
    // leaves a gap in the sequence.
    Q_UsuarioPreferencias.FieldByName(QStringLiteral("id_usuario_preferencias"))
        .SetAsFloat(ProximoSequencial(QStringLiteral("kaldo.sq_usuario_preferencias")));
}

void TF_eDoc::Q_UsuarioPreferenciasAfterPost()
{
    // The order matters: the cached row is written and committed first, and the cache is marked as
    // clean only after that. If the write or the commit throws, CommitUpdates is not reached and
    // the change is still pending in the query.
    TTransaction transacao(Q_UsuarioPreferencias.Database());
    Q_UsuarioPreferencias.ApplyUpdates();
    transacao.Commit();
    Q_UsuarioPreferencias.CommitUpdates();
}

void TF_eDoc::Q_MDFeAfterOpen()
{
    // These formats affect the display only; the field values keep their full precision.
    Q_MDFe.FieldByName(QStringLiteral("TOTAL_VALOR_MERCADORIA_TRANSP")).DisplayFormat = QStringLiteral("#,0.00");
    Q_MDFe.FieldByName(QStringLiteral("TOTAL_QUANTIDADE_DOC")).DisplayFormat = QStringLiteral("#,0");
}

// ---------------------------------------------------------------------------
// Manager client
// ---------------------------------------------------------------------------

void TF_eDoc::configurarManager(const QVariant &cnpj)
{
    try {
        // The company is taken from the main document. The parameter query is closed first because
        // it may still hold another company's row; with no document, company 0 is asked for.
        TQuery *principal = queryPrincipal();
        Q_Parametros.Close();
        Q_Parametros.ParamByName(QStringLiteral("codigo_empresa"))
            .SetAsFloat(principal ? principal->FieldByName(QStringLiteral("codigo_empresa")).AsFloat() : 0);
        Q_Parametros.Open();
        try {
            // When the settings are refused, the address and delimiter are cleared before the
            // error goes on, so values from an earlier company are not used with the new one.
            IdHTTP1.configurar(ManagerSettingsDe(Q_Parametros), cnpj);
        } catch (...) {
            ServerURL.clear();
            delimitador.clear();
            throw;
        }
        ServerURL = IdHTTP1.ServerURL();
        delimitador = IdHTTP1.delimitador();
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        // The error is shown and not passed on, so callers continue after a failed configuration
        // and have to test Q_Parametros themselves. EAbort, handled above, does go through and
        // stops them.
        exibirErroConfiguracao(QString::fromUtf8(e.what()));
    }
}

void TF_eDoc::exibirErroConfiguracao(const QString &mensagem)
{
    Application_MessageBox(
        tr("Ocorreu um erro ao configurar os Parâmetros do eDoc. Segue abaixo o erro retornado.") + CR + mensagem,
        Caption(), MB_OK | MB_ICONERROR);
}

QString TF_eDoc::managerGet(const QString &pathAndQuery)
{
    return IdHTTP1.get(pathAndQuery);
}

QString TF_eDoc::managerPostCampos(const QString &path, const ManagerFields &campos, bool omitirVazios)
{
    return IdHTTP1.postCampos(path, campos, omitirVazios);
}

QString TF_eDoc::managerPostListaCodificada(const QString &path, const ManagerFields &campos)
{
    return IdHTTP1.postListaCodificada(path, campos);
}

void TF_eDoc::validaException(const QString &retorno) const
{
    IdHTTP1.validaException(retorno);
}

bool TF_eDoc::validaExceptionSemRetornarExcecao(const QString &retorno)
{
    return ManagerClient::validaExceptionSemRetornarExcecao(retorno);
}

TRetornoManager TF_eDoc::lerRetornoConsulta(const QString &linha, double idDocumento)
{
    // The leading colons select the free function; without them the name would mean this method.
    // The delimiter and the visible tab are passed along so that the line is read in the right
    // layout.
    return ::lerRetornoConsulta(linha, idDocumento, delimitador, abaVisivel(),
                                [](const QString &codigo) { return ::descricaoSituacao(codigo); });
}

TRetornoManager TF_eDoc::obterRetornoManager(double idDocumento, const QString &chaveAcesso, const QString &modo,
                                             bool consultar, const QString &retorno)
{
    try {
        // Either asks the manager by access key or reads the reply the caller already holds; both
        // ways end in the same record.
        const TRetornoManager lido = consultar ? consultarDocumento(chaveAcesso, idDocumento)
                                               : lerRetornoConsulta(retorno, idDocumento);
        // Every field the reply carried is kept, the closure date and
        // protocol included: a closed manifest is written with them.
        TRetornoManager r = lido;
        // The caller's id replaces whatever the reading put there, so the result belongs to the
        // document that was asked about. The contingency data is applied after that, on the copy.
        r.id_documento = idDocumento;
        aplicarRetornoContingencia(r, modo, retorno);
        return r;
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        // Other errors are wrapped in a sentence for the user with the original text on the next
        // line, while EAbort passes unchanged because it has already been dealt with.
        throw Exception(tr("Atenção! O Manager eDoc encontrou problemas com esta NFe! Verifique! ") + CR
                        + QString::fromUtf8(e.what()));
    }
}

TRetornoManager TF_eDoc::consultarDocumento(const QString &chaveAcesso, double idDocumento)
{
    // Tabs without a single-document query here, such as NFS-e and the load list, get an empty
    // record, not an error.
    if (abaMDFeAtiva())
        return consultarMDFe(chaveAcesso, idDocumento);
    if (abaCTeAtiva())
        return consultarCTe(chaveAcesso, idDocumento);
    if (abaNFeAtiva())
        return consultarNFe(chaveAcesso, idDocumento);
    return {};
}

QString TF_eDoc::descricaoSituacao(const QString &codigo) const
{
    return ::descricaoSituacao(codigo);
}

// ---------------------------------------------------------------------------
// Emission modes
// ---------------------------------------------------------------------------

TFormaEmissao TF_eDoc::formaEmissao()
{
    TFormaEmissao f;
    const QString texto = comboModo->currentText();
    // FS-DA is recognised by its position because desabilitarItemModo may add a suffix to its
    // text. The others go by text, since the third entry can be SVC-AN or SVC-RS depending on the
    // company: "SVC-RS" gives code 7.
    if (comboModo->currentIndex() == 1) {
        f.codigo = 5;
        f.descricao = QStringLiteral("FS-DA");
    } else if (texto == QLatin1String("SVC-AN")) {
        f.codigo = 6;
        f.descricao = texto;
    } else if (texto == QLatin1String("SVC-RS")) {
        f.codigo = 7;
        f.descricao = texto;
    } else if (texto == QLatin1String("EPEC")) {
        f.codigo = 4;
        f.descricao = texto;
    } else {
        // Any other text, including an empty selection, counts as normal emission with code 1.
        f.codigo = 1;
        f.descricao = QStringLiteral("Normal");
    }
    f.MotivoContingencia = justificativaContingencia();
    return f;
}

TFormaEmissao TF_eDoc::formaEmissaoCTe()
{
    return ::formaEmissaoCTe(comboModo->currentIndex(), justificativaContingencia());
}

TFormaEmissao TF_eDoc::formaEmissaoMDFe()
{
    TFormaEmissao f;
    // Manifests have two modes, so here index 1 means contingency with code 2, not FS-DA with code
    // 5 as in formaEmissao.
    if (comboModo->currentIndex() == 1) {
        f.codigo = 2;
        f.descricao = QStringLiteral("CONTINGENCIA");
    } else {
        f.codigo = 1;
        f.descricao = QStringLiteral("NORMAL");
    }
    f.MotivoContingencia = justificativaContingencia();
    return f;
}

QString TF_eDoc::justificativaContingencia() const
{
    // The text may be one of the listed reasons or one typed by the user, and it is empty until
    // either happens.
    return ComboBoxMotivoContingencia->currentText();
}

void TF_eDoc::carregarMotivosContingencia(const QString &lista)
{
    ComboBoxMotivoContingencia->clear();
    ComboBoxMotivoContingencia->addItems(pedacosNaoVazios(lista));
    // Adding items would select the first one. The index and the text are cleared so that no
    // reason is sent which the user did not pick.
    ComboBoxMotivoContingencia->setCurrentIndex(-1);
    ComboBoxMotivoContingencia->setEditText(QString());
}

void TF_eDoc::carregarModosMDFe()
{
    // Clearing and refilling the combo would otherwise run comboModoChange with passing indexes;
    // that is why the remembered index is set by hand below.
    const QSignalBlocker semEvento(comboModo);
    comboModo->clear();
    comboModo->addItems({QStringLiteral("Normal"), tr("Contingência")});
    comboModo->setCurrentIndex(0);
    m_indiceModoLembrado = 0;
    comboModoDrawItem();
}

void TF_eDoc::carregarModosNFe()
{
    const QSignalBlocker semEvento(comboModo);
    comboModo->clear();
    // The third entry is the company's own virtual contingency service, with SVC-RS as the default
    // while no parameters are loaded.
    const QString svc = Q_Parametros.Active() && !Q_Parametros.IsEmpty()
                            ? Q_Parametros.FieldByName(QStringLiteral("svc")).AsString()
                            : QStringLiteral("SVC-RS");
    comboModo->addItems({QStringLiteral("Normal"), QStringLiteral("FS-DA"), svc, QStringLiteral("EPEC")});
    comboModo->setCurrentIndex(0);
    m_indiceModoLembrado = 0;
    // Comes after the remembered index is set, because it may replace that index with -1, and
    // before the colours are drawn for the new entries.
    desabilitarItemModo(comboModo, 1);
    comboModoDrawItem();
}

void TF_eDoc::desabilitarItemModo(QComboBox *combo, int index)
{
    if (vPermiteContigenciaFSDA || index < 0 || index >= combo->count())
        return;
    // The value 1 in the item's data marks it as disabled and also prevents a second suffix:
    // "FS-DA" becomes "FS-DA (Desabilitado)" once, however often this is called.
    if (combo->itemData(index).toInt() != 1) {
        combo->setItemData(index, 1);
        combo->setItemText(index, combo->itemText(index) + tr(" (Desabilitado)"));
    }
    // If the entry being disabled is the current one, there is no valid mode to go back to, so
    // comboModoChange would return to an empty selection.
    if (combo->currentIndex() == index)
        m_indiceModoLembrado = -1;
}

void TF_eDoc::comboModoChange()
{
    // A disabled entry is refused by going back to the last accepted index; the blocker keeps that
    // correction from calling this handler again.
    if (!vPermiteContigenciaFSDA && comboModo->itemData(comboModo->currentIndex()).toInt() == 1) {
        const QSignalBlocker semEvento(comboModo);
        comboModo->setCurrentIndex(m_indiceModoLembrado);
        return;
    }
    m_indiceModoLembrado = comboModo->currentIndex();
}

void TF_eDoc::comboModoDrawItem()
{
    // Without FS-DA the second entry is drawn in grey.
    for (int i = 0; i < comboModo->count(); ++i)
        comboModo->setItemData(i, (!vPermiteContigenciaFSDA && i == 1) ? QVariant(QColor(Qt::gray)) : QVariant(),
                               Qt::ForegroundRole);
}

void TF_eDoc::comboModoCloseUp()
{
    // The mode shown before the user began, handed to alterarModoFacade together with the
    // confirmed change.
    const int anterior = static_cast<TComboModo *>(comboModo)->indiceAntesDaEscolha;
    // Checked before the question is asked, so a mode that is not permitted is undone and
    // explained instead of being confirmed.
    if (!vPermiteContigenciaFSDA && comboModo->currentIndex() == 1) {
        comboModo->setCurrentIndex(0);
        static_cast<TComboModo *>(comboModo)->indiceAntesDaEscolha = 0;
        MessageDlg(tr("O Modo \"FS-DA\" está desabilitado nos Parâmetros Comerciais."), TMsgDlgType::mtWarning, mbOK);
        Abort();
    }
    if (MessageDlg(tr("Deseja realmente mudar o Modo de Transmissão?"), TMsgDlgType::mtConfirmation, mbYes | mbNo)
        == mrYes)
        alterarModoFacade(anterior);
    // Whatever mode is now shown becomes the starting point for the next choice.
    static_cast<TComboModo *>(comboModo)->indiceAntesDaEscolha = comboModo->currentIndex();
}

void TF_eDoc::lerModoOperacao()
{
    try {
        // For CT-e and trips only the contingency flag is read here, and the combo is left as it
        // is. Reaching the next line means the manager answered, so the failure panel is taken
        // down.
        if (abaCTeAtiva()) {
            vContingenciaCTe = retornaModoCTe() == QLatin1String("CONTINGENCIA");
            exibirFalhaComunicacao(false, QString());
            return;
        }
        // Every tab other than the manifest one, the load list and NFS-e among them, asks for the
        // NF-e mode.
        const QString caminho = abaMDFeAtiva() ? QStringLiteral("/ManagerAPIWeb/mdfe/modo?getconfig")
                                               : QStringLiteral("/ManagerAPIWeb/nfe/modo?getconfig");
        const QString modo = UpperAscii(valorConfiguracao(managerGet(caminho), QStringLiteral("ModoOperacao")));
        // An unknown or missing mode stays at -1 and changes nothing. Both virtual services map to
        // 2, because the list holds one of them at that place.
        int indice = -1;
        if (modo == QLatin1String("NORMAL"))
            indice = 0;
        else if (modo == QLatin1String("FSDA") || modo == QLatin1String("FS"))
            indice = 1;
        else if (modo == QLatin1String("SVCAN") || modo == QLatin1String("SVCRS"))
            indice = 2;
        else if (modo == QLatin1String("EPEC"))
            indice = 3;
        // The range check matters for short lists: EPEC gives index 3, which exists among the four
        // NF-e entries but not among the two of the manifests.
        if (indice >= 0 && indice < comboModo->count()) {
            const QSignalBlocker semEvento(comboModo);
            comboModo->setCurrentIndex(indice);
            m_indiceModoLembrado = indice;
            static_cast<TComboModo *>(comboModo)->indiceAntesDaEscolha = indice;
        }
        GroupBoxMotivoContingencia->setVisible(comboModo->currentIndex() != 0);
        exibirFalhaComunicacao(false, QString());
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        // From here on avisoSemControle refuses to send, resolve or cancel, and the failure panel
        // takes the place of the log. The error itself is not passed on, so the window still
        // opens.
        FSemControle = true;
        exibirFalhaComunicacao(true, tr("Atenção! Falha de comunicação com o Manager eDoc! Verifique se ele está ativo. [")
                                         + QString::fromUtf8(e.what()) + QLatin1Char(']'));
    }
}

QString TF_eDoc::numeracaoAutomatica(const QString &tipo)
{
    static const QStringList tipos = {QStringLiteral("NFCE"), QStringLiteral("NFE"), QStringLiteral("MDFE"),
                                      QStringLiteral("CTE")};
    // The comparison is case-sensitive and happens before any request: "NFE" asks
    // /ManagerAPIWeb/nfe/modo, while "nfe" or an unlisted type returns an empty string at once.
    if (!tipos.contains(tipo))
        return {};
    const QString retorno = managerGet(QStringLiteral("/ManagerAPIWeb/") + tipo.toLower()
                                       + QStringLiteral("/modo?GetConfig=1"));
    return valorConfiguracao(retorno, QStringLiteral("NumeroAutomatico"));
}

void TF_eDoc::validarModo(const QString &retorno)
{
    // Falls back to a vertical bar when the manager has not been configured. The log gets what
    // follows the first delimiter, so "1|Modo alterado" shows "Modo alterado"; a reply without a
    // delimiter is shown whole.
    const QString delim = delimitador.isEmpty() ? QStringLiteral("|") : delimitador;
    const int pos = retorno.indexOf(delim);
    exibirLog(retorno.mid(pos < 0 ? 0 : pos + int(delim.size())).trimmed(), clBlack);
}

bool TF_eDoc::permiteContingenciaFSDA(const QVariant &empresa)
{
    TQuery q;
    // A null setting counts as permitted because of the coalesce, but a company with no parameter
    // row at all is refused by the return below.
    q.SQL.SetText(QStringLiteral(
        "select coalesce(permite_contigencia_fsda, 1) permite from kaldo_ven.parametros where codigo_empresa = :empresa"));
    q.ParamByName(QStringLiteral("empresa")).SetAsFloat(empresa.toDouble());
    q.Open();
    return !q.IsEmpty() && q.Fields(0).AsInteger() == 1;
}

// ---------------------------------------------------------------------------
// Service status, certificate, failure panel
// ---------------------------------------------------------------------------

void TF_eDoc::atualizarStatusFacade()
{
    // For this country code no status is requested from the manager.
    if (paisEmpresa() == 5860)
        return;
    try {
        if (abaMDFeAtiva())
            consultarStatusServicoMDFe();
        else if (abaCTeAtiva())
            consultarStatusServicoCTe();
        else if (abaNFSeAtiva())
            configurarStatusNFSe();
        else if (abaNFeAtiva())
            consultarStatusServicoNFe();
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        // A failed status query goes to the log in red and does not interrupt the user with an
        // exception.
        exibirLog(QString::fromUtf8(e.what()), clRed);
    }
}

void TF_eDoc::consultarStatusServicoMDFe()
{
    // The disabled button doubles as a brake: after a successful query it stays off until
    // TimerAtualizaStatus fires three minutes later, so going back and forth between tabs does not
    // send a request each time.
    if (!btnAtualizaStatus->isEnabled())
        return;
    try {
        btnAtualizaStatus->setEnabled(false);
        exibirLog(tr("Consultando Status do Serviço..."), clBlack);
        const QString retorno = managerGet(QStringLiteral("/ManagerAPIWeb/mdfe/status"));
        // Examined before the general check so that an expired certificate is shown in the failure
        // panel, and not raised as an ordinary error.
        if (certificadoVencido(retorno))
            return;
        validaException(retorno);
        validarStatusMDFe(retorno);
        // Removes the "Consultando" line once the answer is on screen, then starts the wait before
        // the next query.
        limparLog();
        TimerAtualizaStatus->start();
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        throw Exception(QString::fromUtf8(e.what()));
    }
}

void TF_eDoc::validarStatusMDFe(const QString &retorno)
{
    // The reply is read from left to right: first the environment, up to the MODOATUAL marker,
    // then the mode from the text that remains.
    QString texto = aposMarcador(retorno, QStringLiteral("AMBIENTE="));
    lblAmbiente->setText(semSeparadores(antesDoMarcador(texto, QStringLiteral("MODOATUAL"))));

    texto = aposMarcador(texto, QStringLiteral("MODOATUAL="));
    // The value has no fixed end, so it is cut by length: 6 characters when NORMAL appears within
    // the first 10, otherwise 12, the length of "Contingencia".
    const QString modo = (UpperAscii(texto.left(10)).contains(QLatin1String("NORMAL")) ? texto.left(6) : texto.left(12))
                             .trimmed();
    {
        // This change shows what the manager reported and is not a choice by the user, so signals
        // are blocked and both remembered indexes are brought into line by hand.
        const QSignalBlocker semEvento(comboModo);
        comboModo->setCurrentIndex(modo == QLatin1String("Normal") ? 0 : 1);
        m_indiceModoLembrado = comboModo->currentIndex();
        static_cast<TComboModo *>(comboModo)->indiceAntesDaEscolha = comboModo->currentIndex();
    }
    GroupBoxMotivoContingencia->setVisible(comboModo->currentIndex() == 1);

    lblSefaz->setText(TextoRetorno::parteDoStatus(texto, QStringLiteral("NORMAL="), QString::fromUtf8("[Estatística]"), 4));
}

bool TF_eDoc::certificadoVencido(const QString &retorno)
{
    // The position found in the upper-case copy is used on the original text, so the two must have
    // the same length. Of the 43 characters kept, 22 are the phrase itself, which leaves 21 for
    // the date and time after it.
    const int pos = UpperAscii(retorno).indexOf(QLatin1String("CERTIFICADO VENCIDO EM"));
    if (pos >= 0) {
        exibirFalhaComunicacao(true, tr("Atenção! ") + retorno.mid(pos, 43));
        return true;
    }
    // Any other reply takes the failure panel down, which also enables the controls again if the
    // panel was up.
    exibirFalhaComunicacao(false, QString());
    return false;
}

void TF_eDoc::exibirFalhaComunicacao(bool visivel, const QString &texto)
{
    // isHidden is used because isVisible would also be false while the window itself is not yet
    // shown, as during FormShow. It has to be read before the panel is changed below.
    const bool estavaVisivel = !pnlStatusComunicacaoManager->isHidden();
    QFont fonte = MemoMensagemFalhaComunicacao->font();
    // Up to 99 characters appear large, bold and centred under two blank lines; longer texts, such
    // as those with a full error message, are set small and to the left so that they fit.
    if (texto.size() > 99) {
        fonte.setPointSize(8);
        fonte.setBold(false);
        MemoMensagemFalhaComunicacao->setFont(fonte);
        MemoMensagemFalhaComunicacao->setPlainText(texto);
        MemoMensagemFalhaComunicacao->setAlignment(Qt::AlignLeft);
    } else {
        fonte.setPointSize(12);
        fonte.setBold(true);
        MemoMensagemFalhaComunicacao->setFont(fonte);
        MemoMensagemFalhaComunicacao->setPlainText(QStringLiteral("\n\n") + texto);
        QTextCursor todo(MemoMensagemFalhaComunicacao->document());
        todo.select(QTextCursor::Document);
        QTextBlockFormat centro;
        centro.setAlignment(Qt::AlignHCenter);
        todo.mergeBlockFormat(centro);
    }
    pnlStatusComunicacaoManager->setVisible(visivel);
    // The controls are enabled only when the panel really goes from shown to hidden. Hiding a
    // panel that was already hidden must not switch on buttons that a running operation has
    // disabled.
    if (visivel)
        habilitaControles(false, true);
    else if (estavaVisivel)
        habilitaControles(true, false);
    GroupBoxProgresso->setVisible(!visivel);
    GroupBoxEdoc->setVisible(!visivel);
}

void TF_eDoc::VerificaVencimentoCertificado(const QString &tipo)
{
    try {
        lblInfoCertificado->clear();
        const QString grupo = Q_Parametros.Active() && !Q_Parametros.IsEmpty()
                                  ? Q_Parametros.FieldByName(QStringLiteral("edoc_grupo")).AsString()
                                  : QString();
        const QString cnpj = Q_Parametros.Active() && !Q_Parametros.IsEmpty()
                                 ? Q_Parametros.FieldByName(QStringLiteral("cnpj")).AsString()
                                 : QString();
        QString caminho = QStringLiteral("/ManagerAPIWeb/") + tipo + QStringLiteral("/modo?GETVENCIMENTOCERTIFICADO");
        // Service notes are handled by city, so their request carries the city's name as well as
        // the group and the CNPJ.
        if (tipo == QLatin1String("nfse"))
            caminho += QStringLiteral("&nomecidade=")
                       + ManagerClient::valor(Q_Parametros.FieldByName(QStringLiteral("cidade")).AsString());
        caminho += QStringLiteral("&Grupo=") + ManagerClient::valor(grupo) + QStringLiteral("&CNPJ=")
                   + ManagerClient::valor(cnpj);
        const QString retorno = managerGet(caminho);
        validaException(retorno);
        // No date was returned, so this is reported in the label and the day count is skipped.
        if (retorno.isEmpty()) {
            lblInfoCertificado->setText(tr("Data de Validade do Certificado não encontrada!"));
            return;
        }
        lblInfoDataCertificado->setText(retorno);
        TQuery dias;
        // The database does the calculation with its own clock, and both sides are cut to whole
        // dates: an expiry on the 10th seen on the 7th gives 3, whatever the hour.
        dias.SQL.SetText(QStringLiteral(
            "select cast(to_timestamp(:vencimento, 'DD/MM/YYYY HH24:MI:SS') as date)\n"
            "       - cast(kaldo.sysdate() as date) dias\n"
            "  from dual"));
        dias.ParamByName(QStringLiteral("vencimento")).SetAsString(retorno.trimmed());
        dias.Open();
        const int restantes = dias.IsEmpty() ? 0 : dias.Fields(0).AsInteger();
        const int aviso = Q_Parametros.FieldByName(QStringLiteral("qtd_dias_notificacao")).AsInteger();
        QString texto;
        // The upper limit is exclusive: with a notice period of 30 days the warning begins at 29.
        // Zero means today, and negative values mean the certificate has already expired.
        if (restantes > 0 && restantes < aviso)
            texto = tr("Faltam ") + QString::number(restantes) + tr(" Dia(s) para vencer o Certificado Digital!");
        else if (restantes == 0)
            texto = tr("O Certificado Digital Vence Hoje!");
        else if (restantes < 0)
            texto = tr("O Certificado Digital expirou!");
        if (!texto.isEmpty()) {
            lblInfoCertificado->setText(texto);
            lblInfoDataCertificado->setStyleSheet(QStringLiteral("color: red"));
        }
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        // Shown as a box and not passed on, so a failed certificate check does not keep the
        // console from opening.
        MessageDlg(tr("Não foi possível localizar o certificado digital. Favor verifique o cadastro no Manager eDoc!")
                       + CR + QString::fromUtf8(e.what()),
                   TMsgDlgType::mtError, mbOK);
    }
}

void TF_eDoc::TimerAtualizaStatusTimer()
{
    // Ends the waiting time set by the last status query; the timer then stops until the next
    // query starts it.
    btnAtualizaStatus->setEnabled(true);
    TimerAtualizaStatus->stop();
}

// ---------------------------------------------------------------------------
// EPEC pending-document control
// ---------------------------------------------------------------------------

void TF_eDoc::HabilitarControleContingenciaEPEC(bool Habilitar)
{
    // Opens the parameters when configurarManager has not done so yet; a query that is already
    // open is used as it is.
    if (!Q_Parametros.Active()) {
        TQuery *principal = queryPrincipal();
        Q_Parametros.ParamByName(QStringLiteral("codigo_empresa"))
            .SetAsFloat(principal ? principal->FieldByName(QStringLiteral("codigo_empresa")).AsFloat() : 0);
        Q_Parametros.Open();
    }
    const bool ativo = !Q_Parametros.IsEmpty()
                       && Q_Parametros.FieldByName(QStringLiteral("ativa_controle_epec")).AsInteger() == 1;
    if (!ativo) {
        TimerStandBy->stop();
        return;
    }
    const int intervalo = Q_Parametros.FieldByName(QStringLiteral("controle_epec_intervalo")).AsInteger();
    // Zero is refused because a QTimer with interval 0 fires every time the event loop is idle,
    // which would repeat the count query without pause.
    if (intervalo == 0) {
        TimerStandBy->stop();
        MessageDlg(tr("Intervalo para o Controle de Contingência EPEC não configurado nos Parametros da NFe. Por favor "
                      "Verique!"),
                   TMsgDlgType::mtWarning, mbOK);
        Abort();
    }
    // The parameter is in minutes and the timer in milliseconds: 5 becomes 300000.
    TimerStandBy->setInterval(intervalo * 60000);
    if (Habilitar)
        TimerStandBy->start();
    else
        TimerStandBy->stop();
}

void TF_eDoc::TrataIndicadoresContingencia(const TFormaEmissao &Forma_Emissao)
{
    // The alert matters in normal mode, code 1, which is also the mode btnContingenciaClick
    // demands before it transmits. In other cases the panel stays as it was.
    if (Forma_Emissao.codigo != 1 || !Q_Parametros.Active() || Q_Parametros.IsEmpty()
        || Q_Parametros.FieldByName(QStringLiteral("ativa_controle_epec")).AsInteger() != 1)
        return;
    TQuery q;
    // Counts the company's notes in situation P that were issued with code 4, the one formaEmissao
    // gives for EPEC. Positions 21 and 22 of the access key hold the document model, and 55 is the
    // NF-e.
    q.SQL.SetText(QStringLiteral(
        "select count(*) from kaldo_nfe.nota_fiscal\n"
        " where codigo_empresa = :empresa and situacao = 'P' and forma_emissao = 4\n"
        "   and chave_acesso is not null and substr(chave_acesso, 21, 2) = '55'"));
    q.ParamByName(QStringLiteral("empresa")).SetAsFloat(Q_Parametros.FieldByName(QStringLiteral("codigo_empresa")).AsFloat());
    q.Open();
    const int pendentes = q.Fields(0).AsInteger();
    lblTextoDocumentosPendentes->setText(
        tr("Documentos em Contingência não Autorizados: %1 (Transmitir)").arg(pendentes));
    // Three pending notes bring up the alert with its button; at zero it is both hidden and
    // disabled.
    pnlAlerta->setVisible(pendentes > 0);
    pnlAlerta->setEnabled(pendentes > 0);
}

void TF_eDoc::TimerStandByTimer()
{
    // Repeats the count at the configured interval, so the alert appears or disappears while the
    // window stays open.
    TrataIndicadoresContingencia(formaEmissao());
}

void TF_eDoc::btnContingenciaClick()
{
    // The description is compared in upper case. Retransmission is refused in a contingency mode
    // before the dialog is created, so there is nothing to free on this path.
    if (UpperAscii(formaEmissao().descricao) != QLatin1String("NORMAL")) {
        MessageDlg(tr("A forma de emissão deve estar no Modo Normal para realizar as transmissões. Por Favor Verifique"),
                   TMsgDlgType::mtWarning, mbOK);
        Abort();
    }
    // Handled like the voiding dialogs: this form owns it, the global is valid while it is shown,
    // and both ways out free it and reset the pointer.
    F_eDocContingenciaEPEC = TForm::Create<TF_eDocContingenciaEPEC>(this);
    try {
        F_eDocContingenciaEPEC->ShowModal();
    } catch (...) {
        F_eDocContingenciaEPEC->Free();
        F_eDocContingenciaEPEC = nullptr;
        throw;
    }
    F_eDocContingenciaEPEC->Free();
    F_eDocContingenciaEPEC = nullptr;
}
