// The console's load-list tab: the invoices of the load lists the opener
// put under key 14, their ticks, the trip and manifest checks of the load
// list in view, the invoicing-date check the send, resolve and cancel run
// first, the Excel export and the term of commitment. The unit also holds
// the production follow-ups of the NF-e operations (SeguimentosNFe), which
// it installs when the module loads: one place for the order of the table
// of follow-ups, each step handed to the console method that does it.
#include "edoc/U_eDoc.h"
#include "edoc/ConsoleCampos.h"
#include "edoc/SelecaoGrade.h"
#include "printing/core/DocumentoModelo.h"
#include "edoc/core/Romaneio.h"
#include "edoc/core/SelecaoCTe.h"
#include "edoc/core/SeguimentosNFe.h"
#include "edoc/core/SelecaoEdoc.h"
#include "framework/U_ExportaGridExcel.h"
#include "framework/core/U_RotinasBD.h"
#include "platform/DialogService.h"
#include "platform/EventGuard.h"
#include "platform/PositionedRow.h"
#include "platform/TitulosColunas.h"
#include "platform/cxGridDBTableView.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TDataSource.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The follow-ups of the NF-e operations as this module runs them; the
// operations call them in the order of the table of follow-ups.
class SeguimentosRomaneio final : public SeguimentosNFe
{
public:
    // Overrides that leave the query unnamed call console methods that take no selection. The
    // others pass it on.
    void revalidarPreAutorizacaoSupplierPay(TF_eDoc &c, TQuery &) override { c.revalidarPreAutorizacaoSupplierPay(); }
    void consultarVendasCartao(TF_eDoc &c, TQuery &) override { c.consultarVendasCartao(); }
    void enviarFaturamentoSupplierPay(TF_eDoc &c, TQuery &) override { c.enviarFaturamentoSupplierPay(); }
    void solicitarBoletosSupplierPay(TF_eDoc &c, TQuery &) override { c.solicitarBoletosSupplierPay(); }
    void capturarVendasCartao(TF_eDoc &c, TQuery &) override { c.capturarVendasCartao(); }
    void cancelarFaturamentoSupplierPay(TF_eDoc &c, qlonglong idNotaFiscal) override
    {
        // The console method takes a double, which holds whole ids exactly up to 2^53.
        c.cancelarFaturamentoSupplierPay(double(idNotaFiscal));
    }
    // Operation 0 after a send, 1 the e-mail resend's slips.
    void gerenciarBoletosNotas(TF_eDoc &c, TQuery &selecao, int operacao) override
    {
        // Any value other than 1 takes the general road, not just 0.
        if (operacao == 1)
            c.gerarBoletosNotas(selecao, true);
        else
            c.gerenciarBoletosNotas(selecao);
    }
    void enviarXMLViagemMonitoramento(TF_eDoc &c, TQuery &) override { c.enviarXMLViagemMonitoramento(); }
    void enviarXMLSafeTrace(TF_eDoc &c, TQuery &) override { c.enviarXMLSafeTrace(); }
    void integrarMonitoramentoViagem(TF_eDoc &c, TQuery &) override { c.integrarMonitoramentoViagem(); }
    void cancelarIntegracaoViagem(TF_eDoc &c) override { c.cancelarIntegracaoViagem(); }
    void enviarEmailTransportadora(TF_eDoc &c, TQuery &selecao) override { c.EnviarEmailTransportadora(selecao); }
    void enviarArquivoExpedicao(TF_eDoc &c, TQuery &selecao) override { c.enviarArquivoExpedicao(selecao); }
};

SeguimentosRomaneio &seguimentosRomaneio()
{
    // Built on first use, so it exists when the initializer below needs it during start-up, and it
    // lives until the program ends, which keeps the installed pointer valid.
    static SeguimentosRomaneio s;
    return s;
}

// The comma expression calls Install for its effect and yields true only to have something to
// store. Nothing reads the constant, but removing it would leave these follow-ups uninstalled.
const bool seguimentosInstalados = (SeguimentosNFe::Install(&seguimentosRomaneio()), true);

// Captions of the grid, by field (the tick column has none).
const TituloColuna kTitulosRomaneio[] = {
    {"MODELO", QT_TRANSLATE_NOOP("TF_eDoc", "Mod")},
    {"ESPECIE", QT_TRANSLATE_NOOP("TF_eDoc", "Esp")},
    {"SERIE", QT_TRANSLATE_NOOP("TF_eDoc", "Série")},
    {"NUMERO_DOCUMENTO", QT_TRANSLATE_NOOP("TF_eDoc", "Documento")},
    {"SEQUENCIAL_ROMANEIO", QT_TRANSLATE_NOOP("TF_eDoc", "Romaneio")},
    {"SITUACAO_NOTA", QT_TRANSLATE_NOOP("TF_eDoc", "Situação")},
    {"MODO", QT_TRANSLATE_NOOP("TF_eDoc", "Modo")},
    {"NUMERO_PEDIDO", QT_TRANSLATE_NOOP("TF_eDoc", "Pedido")},
    {"REENTREGA", QT_TRANSLATE_NOOP("TF_eDoc", "Reentrega")},
    {"CODIGO_ENTIDADE_DEST", QT_TRANSLATE_NOOP("TF_eDoc", "Destinatário")},
    {"RAZAO", QT_TRANSLATE_NOOP("TF_eDoc", "Razão Social")},
    {"DATA_EMISSAO", QT_TRANSLATE_NOOP("TF_eDoc", "Emissão")},
    {"DATA_SAIDA_ENTRADA", QT_TRANSLATE_NOOP("TF_eDoc", "Movimento")},
    {"VALOR_TOTAL", QT_TRANSLATE_NOOP("TF_eDoc", "Valor Total")},
    {"ESPECIE_COBRANCA", QT_TRANSLATE_NOOP("TF_eDoc", "Esp. Cob")},
    {"BANCO", QT_TRANSLATE_NOOP("TF_eDoc", "Banco")},
    {"CATEGORIA", QT_TRANSLATE_NOOP("TF_eDoc", "Categoria")},
    {"CRIACAO", QT_TRANSLATE_NOOP("TF_eDoc", "Usuário Criação")},
    {"ID_NOTA_FISCAL", QT_TRANSLATE_NOOP("TF_eDoc", "ID")},
    {"CHAVE_ACESSO", QT_TRANSLATE_NOOP("TF_eDoc", "Chave de Acesso")},
    {"PESO_BRUTO", QT_TRANSLATE_NOOP("TF_eDoc", "Peso Bruto")},
    {"NOME_TRANSPORTADORA", QT_TRANSLATE_NOOP("TF_eDoc", "Transportadora")},
};

// Gives 0 for a closed or empty query, a missing field or a null, so a switch tested with "== 1"
// is off unless it is plainly set.
int inteiro(const TQuery &q, const char *campo)
{
    if (!q.Active() || q.IsEmpty())
        return 0;
    const TField *f = q.FindField(QLatin1String(campo));
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

// Falls back to company 0 when the console has no main query or that query lacks the field.
double empresaPrincipalOuZero(TF_eDoc &c)
{
    TQuery *principal = c.queryPrincipal();
    const TField *empresa = principal ? principal->FindField(QStringLiteral("codigo_empresa")) : nullptr;
    return empresa ? empresa->AsFloat() : 0;
}

// The loops over FetchedCount() see only rows already fetched. Calling this first makes them cover
// the whole list instead of its first block.
void lerTudo(TQuery &q)
{
    while (q.CanFetchMore())
        q.FetchMore(1000);
}

} // namespace

// ---------------------------------------------------------------------------
// Components
// ---------------------------------------------------------------------------

void TF_eDoc::criarComponentesRomaneio()
{
    // Buttons such as btnObservacaoRomaneio, btnImprimeNota and btnTermoCompromisso are only
    // placed or connected here, so they must exist before this runs, as must the tab sheet and
    // PanelBotoes.
    DS_Romaneio = new TDataSource(this);
    DS_Romaneio->setObjectName(QStringLiteral("DS_Romaneio"));
    DS_Romaneio->SetDataSet(&Q_Romaneio);
    auto *aba = new QVBoxLayout(TabSheetRomaneio);
    DBTVRomaneio = new TcxGridDBTableView(TabSheetRomaneio);
    DBTVRomaneio->setObjectName(QStringLiteral("DBTVRomaneio"));
    DBTVRomaneio->setSelectionMode(QAbstractItemView::ExtendedSelection);
    aba->addWidget(DBTVRomaneio, 1);
    // Apart from SEL, each field listed here has a caption in kTitulosRomaneio; a new column needs
    // an entry in both lists.
    SelecaoGrade::MontarGrade(
        DBTVRomaneio, DS_Romaneio, QStringLiteral("DBTVRomaneio"),
        {{"SEL", true}, {"MODELO", true}, {"ESPECIE", true}, {"SERIE", true}, {"NUMERO_DOCUMENTO", true},
         {"SEQUENCIAL_ROMANEIO", true}, {"SITUACAO_NOTA", true}, {"MODO", true}, {"NUMERO_PEDIDO", true},
         {"REENTREGA", true}, {"CODIGO_ENTIDADE_DEST", true}, {"RAZAO", true}, {"DATA_EMISSAO", true},
         {"DATA_SAIDA_ENTRADA", true}, {"VALOR_TOTAL", true}, {"ESPECIE_COBRANCA", true}, {"BANCO", true},
         {"CATEGORIA", true}, {"CRIACAO", true}, {"ID_NOTA_FISCAL", false}, {"CHAVE_ACESSO", true},
         {"PESO_BRUTO", true}, {"NOME_TRANSPORTADORA", true}});
    auto *botoes = new QHBoxLayout;
    btnDesfazer = new QPushButton(TabSheetRomaneio);
    btnDesfazer->setObjectName(QStringLiteral("btnDesfazer"));
    connect(btnDesfazer, &QAbstractButton::clicked, this, Guard([this] { btnDesfazerClick(); }));
    botoes->addWidget(btnObservacaoRomaneio);
    botoes->addWidget(btnDesfazer);
    botoes->addStretch();
    botoes->addWidget(btnImprimeNota);
    aba->addLayout(botoes);

    // The Excel export sits at the end of the toolbar, hidden until the tab opens.
    btnExportaRomaneioExcel = new QToolButton(PanelBotoes);
    btnExportaRomaneioExcel->setObjectName(QStringLiteral("btnExportaRomaneioExcel"));
    btnExportaRomaneioExcel->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The position applies only when the toolbar uses a TPositionedRow; with another layout the
    // button remains a child of the panel but is not placed.
    if (auto *linha = dynamic_cast<TPositionedRow *>(PanelBotoes->layout()))
        linha->AddControl(btnExportaRomaneioExcel, 1241, 90);
    btnExportaRomaneioExcel->hide();

    connect(btnObservacaoRomaneio, &QAbstractButton::clicked, this, Guard([this] { btnObservacaoRomaneioClick(); }));
    connect(btnTermoCompromisso, &QAbstractButton::clicked, this, Guard([this] { btnTermoCompromissoClick(); }));
    connect(btnExportaRomaneioExcel, &QAbstractButton::clicked, this,
            Guard([this] { btnExportaRomaneioExcelClick(); }));

    Q_Romaneio.SQL.SetText(SqlRomaneioConsole());
    // Ticks are edits of the SEL column. Cached updates keep them in memory instead of sending
    // each one to the database, and nothing in this unit applies them.
    Q_Romaneio.CachedUpdates = true;
    Q_Romaneio.AfterOpen = [this](TDataSet &) { Q_RomaneioAfterOpen(); };
    Q_Romaneio.AfterScroll = [this](TDataSet &) { Q_RomaneioAfterScroll(); };
    Q_VerificaFat_NFe_CTe.SQL.SetText(SqlVerificaFatNFeCTe());
    // Holds only the statement text; habilitaEdoc_Nfe_Cte copies it into Q_Viagem, which is the
    // query that gets opened.
    Q_ViagemCteNfe.SQL.SetText(SqlCTeConsole(SelecaoCTe::ViagemRomaneio));
    Q_ControleDataFaturamento.SQL.SetText(SqlControleDataFaturamento());
    Q_RomaneiosSelecionados.SQL.SetText(SqlRomaneiosSelecionados());

    criarComponentesRomaneioEmail();
    criarComponentesExpedicao();
    // Comes last because the captions need the buttons and grid columns created above.
    retranslateRomaneio();
}

void TF_eDoc::retranslateRomaneio()
{
    // The grid stands for the whole tab: until it has been built there are no buttons or columns
    // to caption.
    if (!DBTVRomaneio)
        return;
    btnDesfazer->setText(tr("Desfazer Faturamento"));
    btnExportaRomaneioExcel->setText(tr("Exporta Excel"));
    btnExportaRomaneioExcel->setToolTip(tr("Exportar para Excel"));
    TitulaColunas(*DBTVRomaneio, kTitulosRomaneio, "TF_eDoc");
}

// ---------------------------------------------------------------------------
// Entry
// ---------------------------------------------------------------------------

void TF_eDoc::gerenciarRomaneio()
{
    // Key 14 is the list's only input and is spent however the entry ends.
    struct LimpaChave14
    {
        ~LimpaChave14()
        {
            // Runs on each way out: the early return for an empty list, an exception, or the end
            // of the modal window. Key 14 therefore stays filled while the window is open. Errors
            // are swallowed because an exception leaving a destructor would end the program.
            try {
                LimpaClausulaIn(14);
            } catch (const std::exception &) {
            }
        }
    } limpa;

    {
        // Hiding tabs can change the current page. The blocker keeps those changes from firing
        // page handling before the list is open, and the inner block ends it before the queries
        // run.
        const QSignalBlocker semTroca(PageControl1);
        SetTabVisible(TabSheetRomaneio, true);
        for (QWidget *outra : {TabSheetMDFe, TabSheetCTe, TabSheetNFSe, TabSheetOrdemCompra, TabSheetViagem,
                               TabSheetNFe, TabSheetDFe})
            SetTabVisible(outra, false);
        SetActivePage(TabSheetRomaneio);
    }
    btnExportaRomaneioExcel->show();
    btnComprovante->show();

    Q_Romaneio.Close();
    // Opening fires Q_RomaneioAfterOpen, which records the first row's load list; the checks
    // further down depend on that.
    Q_Romaneio.Open();
    Panel4->show();

    // Both parameter queries are reopened for the main query's company, and the two monitoring
    // flags are taken from the sales row. With no row, both flags are false.
    const double empresa = empresaPrincipalOuZero(*this);
    Q_Parametros.Close();
    Q_Parametros.ParamByName(QStringLiteral("codigo_empresa")).SetAsFloat(empresa);
    Q_Parametros.Open();
    Q_ParametrosVendas.Close();
    Q_ParametrosVendas.ParamByName(QStringLiteral("codigo_empresa")).SetAsFloat(empresa);
    Q_ParametrosVendas.Open();
    utilizaSistemaMonitoramento = inteiro(Q_ParametrosVendas, "utiliza_monitoramento_viagem") == 1;
    utilizaIntegracaoSafeTrace = inteiro(Q_ParametrosVendas, "integra_safe_trace") == 1;

    // An empty list ends here: tabs and parameters are prepared, but no check runs and the window
    // is not shown.
    if (Q_Romaneio.IsEmpty())
        return;
    if (inteiro(Q_ParametrosVendas, "utiliza_nfe") != 1) {
        // Paper forms: the window loses the manager panel's height (as laid
        // out, the panel being hidden from here on).
        const int alturaPainel = Panel1->sizeHint().height();
        Panel1->hide();
        PnlCertificado->hide();
        Pnl_Impressao->show();
        // With a panel hint of 120, the height becomes 607 - 120 = 487.
        resize(width(), 607 - alturaPainel);
        btnFormulario->setEnabled(false);
    } else {
        PnlCertificado->show();
        configurarManager();
        VerificaVencimentoCertificado(QStringLiteral("nfe"));
        carregarMotivosContingencia(Q_Parametros.Active() && !Q_Parametros.IsEmpty()
                                        ? Q_Parametros.FieldByName(QStringLiteral("edoc_motivos_contingencia")).AsString()
                                        : QString());
        carregarModosNFe();
        Panel1->show();
        Pnl_Impressao->hide();
        resize(width(), 600);
    }
    // The first load list is checked explicitly. AfterOpen has already stored its number, so the
    // scroll handler sees no change and would skip these checks.
    Q_Romaneio.First();
    const int romaneio = Q_Romaneio.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).AsInteger();
    verificarViagemRomaneio(romaneio);
    verificaMDFeViagem(romaneio, 0);
    // ShowModal returns only when the window closes, so key 14 is released after that.
    if (F_eDoc)
        F_eDoc->ShowModal();
}

void TF_eDoc::Q_RomaneioAfterOpen()
{
    if (TField *valor = Q_Romaneio.FindField(QStringLiteral("VALOR_TOTAL")))
        valor->DisplayFormat = QStringLiteral("#,0.00");
    if (TField *peso = Q_Romaneio.FindField(QStringLiteral("PESO_BRUTO")))
        peso->DisplayFormat = QStringLiteral("#,0.000");
    // Remembered so that the scroll handler can tell a move within one load list from a move to
    // another; 0 stands for no row.
    v_sequencial_romaneio_selecionado =
        Q_Romaneio.IsEmpty() ? 0 : Q_Romaneio.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).AsInteger();
}

// Rows are invoices, and several can share a load list, so the trip and manifest checks run only
// when the list number changes. Moving down rows of lists 10, 10 and 11 runs them once, on
// reaching 11; going back up runs them again for 10.
void TF_eDoc::Q_RomaneioAfterScroll()
{
    if (!Q_Romaneio.Active() || Q_Romaneio.IsEmpty())
        return;
    const int romaneio = Q_Romaneio.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).AsInteger();
    if (romaneio == v_sequencial_romaneio_selecionado)
        return;
    // Stored before the checks, so a further scroll event on the same list returns at the test
    // above.
    v_sequencial_romaneio_selecionado = romaneio;
    verificarViagemRomaneio(romaneio);
    verificaMDFeViagem(romaneio, 0);
}

// ---------------------------------------------------------------------------
// Trip check
// ---------------------------------------------------------------------------

void TF_eDoc::verificarViagemRomaneio(int sequencial_romaneio)
{
    // Stays open: the CT-e send checks the invoices of a load list with trips.
    Q_VerificaFat_NFe_CTe.Close();
    Q_VerificaFat_NFe_CTe.ParamByName(QStringLiteral("sequencial_romaneio")).SetAsInteger(sequencial_romaneio);
    Q_VerificaFat_NFe_CTe.Open();
    if (Q_VerificaFat_NFe_CTe.IsEmpty())
        return;
    // The trip id and the load list it was found for are set together and belong as a pair.
    v_id_viagem_romaneio = Q_VerificaFat_NFe_CTe.FieldByName(QStringLiteral("ID_CTE_VIAGEM")).AsInteger();
    v_sequencial_romaneio_viagem = sequencial_romaneio;
    habilitaEdoc_Nfe_Cte(sequencial_romaneio);
}

void TF_eDoc::habilitaEdoc_Nfe_Cte(int sequencial_romaneio)
{
    // Q_Viagem is lent to this tab: its statement is replaced by the load-list one before the
    // parameter is set, so the parameter belongs to the new text.
    Q_Viagem.Close();
    Q_Viagem.SQL.SetText(Q_ViagemCteNfe.SQL.Text());
    Q_Viagem.ParamByName(QStringLiteral("sequencial_romaneio")).SetAsInteger(sequencial_romaneio);
    Q_Viagem.Open();
    if (!Q_Viagem.IsEmpty()) {
        // The tab is only ever shown here, not hidden; gerenciarRomaneio hides it on entry.
        // Signals are blocked so that showing it does not set off page handling.
        const QSignalBlocker semTroca(PageControl1);
        SetTabVisible(TabSheetViagem, true);
    }
}

// ---------------------------------------------------------------------------
// Ticks and hand-over
// ---------------------------------------------------------------------------

void TF_eDoc::selecionarNotasRomaneio()
{
    // Reset before the first exit, so a closed list leaves a count of 0 and not that of an earlier
    // selection.
    V_QtdeReentradaSelecionado = 0;
    if (!Q_Romaneio.Active())
        return;
    // Posts an edit still pending on the current row, so that a tick made just now is counted,
    // then fetches the rest of the list.
    Q_Romaneio.CheckBrowseMode();
    lerTudo(Q_Romaneio);
    const int colSel = Q_Romaneio.FieldByName(QStringLiteral("SEL")).Index();
    const int colId = Q_Romaneio.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).Index();
    const int colReentrega = Q_Romaneio.FieldByName(QStringLiteral("REENTREGA")).Index();
    QList<QVariant> ids;
    // Collects ids in the order of the grid's rows. The tick is compared as text, so a number 1
    // and a string "1" both count. Three ticked rows, one of them with REENTREGA "Sim", give three
    // ids and a count of 1.
    for (int linha : SelecaoGrade::LinhasDaGrade(*DBTVRomaneio)) {
        if (Q_Romaneio.ValueAt(linha, colSel).toString() != QLatin1String("1"))
            continue;
        ids << Q_Romaneio.ValueAt(linha, colId);
        if (Q_Romaneio.ValueAt(linha, colReentrega).toString() == QLatin1String("Sim"))
            ++V_QtdeReentradaSelecionado;
    }
    // Called even when nothing is ticked, with an empty list of ids.
    EntregarSelecao(1, ids);
}

void TF_eDoc::marcarTodosRomaneio(int valor)
{
    const QString id = QStringLiteral("ID_NOTA_FISCAL");
    // Controls stay disabled while many rows change. The handler below enables them again before
    // rethrowing, since C++ has no finally and the grid would otherwise stay frozen after an
    // error.
    Q_Romaneio.DisableControls();
    try {
        SelecaoGrade::MarcarTodos(Q_Romaneio, *DBTVRomaneio, id, valor);
        // All rows are ticked before the question, so answering No keeps the full selection. It is
        // asked only when ticking, and only from 51 rows on.
        if (valor == 1 && SelecaoGrade::LinhasDaGrade(*DBTVRomaneio).size() > 50
            && Application_MessageBox(tr("Deseja selecionar apenas as 50 primeiras NFe´s ?"), tr("Atenção"),
                                      MB_YESNO | MB_ICONQUESTION)
                   == IDYES) {
            // Every row of the list unticked, then the first 50 rows of the grid ticked.
            lerTudo(Q_Romaneio);
            const int colSel = Q_Romaneio.FieldByName(QStringLiteral("SEL")).Index();
            for (int linha = 0; linha < Q_Romaneio.FetchedCount(); ++linha)
                Q_Romaneio.SetValueAt(linha, colSel, 0);
            int marcadas = 0;
            // The post-increment compares the count before this row: rows 1 to 50 see 0 to 49 and
            // get 1, while row 51 sees 50 and gets 0.
            SelecaoGrade::MarcarLinhas(Q_Romaneio, *DBTVRomaneio, id, [&marcadas](int) {
                return marcadas++ < 50 ? 1 : 0;
            });
        }
    } catch (...) {
        Q_Romaneio.EnableControls();
        throw;
    }
    Q_Romaneio.EnableControls();
}

void TF_eDoc::inverterSelecaoRomaneio()
{
    // Any state other than 1 becomes ticked, not just 0.
    SelecaoGrade::MarcarLinhas(Q_Romaneio, *DBTVRomaneio, QStringLiteral("ID_NOTA_FISCAL"),
                               [](int atual) { return atual == 1 ? 0 : 1; });
}

void TF_eDoc::btnObservacaoRomaneioClick()
{
    observacoes();
}

// ---------------------------------------------------------------------------
// Invoicing-date check
// ---------------------------------------------------------------------------

void TF_eDoc::validarDatasFaturamento()
{
    // Does nothing unless the date parameter is 1 and the list is open. Otherwise it checks the
    // whole load list, ticked or not, and the first refusal aborts, so later rows are not looked
    // at.
    if (vParametroDataFaturamento != 1 || !Q_Romaneio.Active())
        return;
    Q_Romaneio.CheckBrowseMode();
    lerTudo(Q_Romaneio);
    const int colForma = Q_Romaneio.FieldByName(QStringLiteral("FORMA_EMISSAO")).Index();
    const int colSaida = Q_Romaneio.FieldByName(QStringLiteral("DATA_SAIDA_ENTRADA")).Index();
    for (int linha = 0; linha < Q_Romaneio.FetchedCount(); ++linha) {
        // Only rows with FORMA_EMISSAO 1 are checked; a null converts to 0 and is skipped too.
        if (Q_Romaneio.ValueAt(linha, colForma).toInt() != 1)
            continue;
        // The time of day is dropped, and a null date is passed on as empty text.
        const QVariant saida = Q_Romaneio.ValueAt(linha, colSaida);
        const QString textoSaida =
            saida.isNull() ? QString() : saida.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
        validarDataFaturamento(vDataFaturamento, textoSaida, vCodigoEmpresa);
    }
}

void TF_eDoc::validarDataFaturamento(const QString &dataFaturamento, const QString &dataSaida, double codigoEmpresa)
{
    // Looks up the control row for the date and company, then lets RecusaDataFaturamento decide.
    // An empty answer accepts the date; any other text is shown and followed by Abort, whose
    // exception also stops the operation that asked for the check.
    Q_ControleDataFaturamento.Close();
    Q_ControleDataFaturamento.ParamByName(QStringLiteral("data_faturamento")).SetAsString(dataFaturamento);
    Q_ControleDataFaturamento.ParamByName(QStringLiteral("codigo_empresa")).SetAsFloat(codigoEmpresa);
    Q_ControleDataFaturamento.Open();
    const bool existe = !Q_ControleDataFaturamento.IsEmpty();
    const QString situacao =
        existe ? Q_ControleDataFaturamento.FieldByName(QStringLiteral("SITUACAO")).AsString() : QString();
    // Closed only after the existence flag and the situation have been copied, and before the
    // message box can hold it open.
    Q_ControleDataFaturamento.Close();
    const QString recusa = RecusaDataFaturamento(existe, situacao, dataFaturamento, dataSaida);
    if (recusa.isEmpty())
        return;
    MessageDlg(recusa, TMsgDlgType::mtError, mbOK);
    Abort();
}

// ---------------------------------------------------------------------------
// Excel export and term of commitment
// ---------------------------------------------------------------------------

void TF_eDoc::btnExportaRomaneioExcelClick()
{
    // A closed or empty list is ignored without a message.
    if (Q_Romaneio.Active() && !Q_Romaneio.IsEmpty())
        ExportaGridExcel(*DBTVRomaneio);
}

void TF_eDoc::btnTermoCompromissoClick()
{
    // Opens the sales parameters only if they are still closed; a query already open is used as it
    // stands, with its current company.
    if (!Q_ParametrosVendas.Active()) {
        Q_ParametrosVendas.ParamByName(QStringLiteral("codigo_empresa")).SetAsFloat(empresaPrincipalOuZero(*this));
        Q_ParametrosVendas.Open();
    }
    const TField *documento = Q_ParametrosVendas.IsEmpty()
                                  ? nullptr
                                  : Q_ParametrosVendas.FindField(QStringLiteral("ID_DOCUMENTO_TERMO_COMPROMISSO"));
    // The pointer is tested first because it is null when there is no parameter row or no such
    // field. Abort leaves the method, so documento can be used without another test below.
    if (!documento || documento->IsNull() || documento->AsString().trimmed().isEmpty()) {
        MessageDlg(tr("É necessário parametrizar o documento referente ao Termo de Compromisso nos Parâmetros "
                      "Comerciais aba Faturamento. Verifique!"),
                   TMsgDlgType::mtWarning, mbOK);
        Abort();
    }
    const double modelo = documento->AsFloat();
    // The order is needed: key 1 is emptied, the current ticks are handed over, and only then is
    // the query of selected load lists opened.
    LimpaClausulaIn(1);
    selecionarNotasRomaneio();
    QStringList romaneios;
    Q_RomaneiosSelecionados.Close();
    Q_RomaneiosSelecionados.Open();
    for (Q_RomaneiosSelecionados.First(); !Q_RomaneiosSelecionados.Eof(); Q_RomaneiosSelecionados.Next())
        romaneios << Q_RomaneiosSelecionados.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).AsString();
    Q_RomaneiosSelecionados.Close();
    // With no load list found, nothing is printed and no message appears.
    if (romaneios.isEmpty())
        return;
    TParams params;
    params.Rebuild({QStringLiteral("SEQUENCIAL_ROMANEIO")});
    // All load lists go into a single parameter, one per line, so the term is printed by one call:
    // lists 10 and 12 become "10", a line break and "12".
    params.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).SetAsString(romaneios.join(QStringLiteral("\r\n")));
    DocumentoModelo::Instance().ImprimeDocumentoSemTela(modelo, params);
}
