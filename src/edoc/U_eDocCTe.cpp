// The console's CT-e and trip tabs: the entries for single CT-e and for
// trips, their lists and grids, the tick that hands the selection over and
// sets the toolbar, the manifests a trip carries, the CT-e modes and the
// trip's observations.
#include "edoc/U_eDoc.h"
#include "edoc/ConsoleCampos.h"
#include "edoc/SelecaoGrade.h"
#include "edoc/U_eDocObservacao.h"
#include "edoc/core/SelecaoCTe.h"
#include "edoc/core/SelecaoEdoc.h"
#include "platform/DialogService.h"
#include "platform/TitulosColunas.h"
#include "platform/cxGridDBTableView.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TDataSource.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using SelecaoGrade::MontarGrade;

// Captions of the two grids, by field (the tick column has none).
const TituloColuna kTitulos[] = {
    {"MODELO_DOCUMENTO_FISCAL", QT_TRANSLATE_NOOP("TF_eDoc", "Mod")},
    {"ESPECIE", QT_TRANSLATE_NOOP("TF_eDoc", "Esp")},
    {"SERIE", QT_TRANSLATE_NOOP("TF_eDoc", "Série")},
    {"NUMERO_DOCUMENTO", QT_TRANSLATE_NOOP("TF_eDoc", "Documento")},
    {"ID_CTE_VIAGEM", QT_TRANSLATE_NOOP("TF_eDoc", "Viagem")},
    {"SITUACAO_NOTA", QT_TRANSLATE_NOOP("TF_eDoc", "Situação")},
    {"MODO", QT_TRANSLATE_NOOP("TF_eDoc", "Modo")},
    {"DESCRICAO_TIPO_CTE", QT_TRANSLATE_NOOP("TF_eDoc", "Tipo Cte")},
    {"CATEGORIA", QT_TRANSLATE_NOOP("TF_eDoc", "Cat")},
    {"NUMERO_AVERBACAO", QT_TRANSLATE_NOOP("TF_eDoc", "Averbação")},
    {"SITUACAO_AVERBACAO", QT_TRANSLATE_NOOP("TF_eDoc", "Sit")},
    {"DESTINATARIO_ID_ENTIDADE", QT_TRANSLATE_NOOP("TF_eDoc", "Destinatário")},
    {"DESTINATARIO_RAZAO_SOCIAL", QT_TRANSLATE_NOOP("TF_eDoc", "Razão Social")},
    {"DATA_EMISSAO", QT_TRANSLATE_NOOP("TF_eDoc", "Emissão")},
    {"VALOR_PREST_SERVICO_TOTAL", QT_TRANSLATE_NOOP("TF_eDoc", "Valor Total")},
    {"VALOR_TOTAL_CARGA", QT_TRANSLATE_NOOP("TF_eDoc", "Valor Total")},
    {"USUARIO_CRIACAO", QT_TRANSLATE_NOOP("TF_eDoc", "Usuário Criação")},
    {"CHAVE_ACESSO", QT_TRANSLATE_NOOP("TF_eDoc", "Chave Acesso")},
};

using ConsoleCampos::aviso;

QString motivosContingencia(const TQuery &parametros)
{
    // A closed or empty parameter query gives an empty text, so the entries can call this without
    // checking Q_Parametros first. FieldByName is reached only when there is a row to read.
    return parametros.Active() && !parametros.IsEmpty()
               ? parametros.FieldByName(QStringLiteral("edoc_motivos_contingencia")).AsString()
               : QString();
}

} // namespace

// Builds the widgets first, then ties events and query texts to them, and sets the captions last.
// The order matters: the tick handlers need columns made by MontarGrade, and retranslateCTe needs
// the buttons.
void TF_eDoc::criarComponentesCTe()
{
    // The CT-e tab: single CT-e and their endorsement button.
    auto *cte = new QVBoxLayout(TabSheetCTe);
    // The parent given to each new object owns it under Qt's rules, so nothing here is deleted by
    // hand.
    DS_Cte = new TDataSource(this);
    DS_Cte->setObjectName(QStringLiteral("DS_Cte"));
    DS_Cte->SetDataSet(&Q_Cte);
    cxGridDBTCTeAvulso = new TcxGridDBTableView(TabSheetCTe);
    cxGridDBTCTeAvulso->setObjectName(QStringLiteral("cxGridDBTCTeAvulso"));
    cxGridDBTCTeAvulso->setSelectionMode(QAbstractItemView::ExtendedSelection);
    cte->addWidget(cxGridDBTCTeAvulso, 1);
    auto *cteBotoes = new QHBoxLayout;
    btnAverbarSeguroManual = new QPushButton(TabSheetCTe);
    btnAverbarSeguroManual->setObjectName(QStringLiteral("btnAverbarSeguroManual"));
    cteBotoes->addWidget(btnAverbarSeguroManual);
    cteBotoes->addStretch();
    cte->addLayout(cteBotoes);
    MontarGrade(cxGridDBTCTeAvulso, DS_Cte, QStringLiteral("cxGridDBTCTeAvulso"),
                {{"SEL", true}, {"MODELO_DOCUMENTO_FISCAL", true}, {"ESPECIE", true},
                 {"SERIE", true}, {"NUMERO_DOCUMENTO", true}, {"ID_CTE", false},
                 {"SITUACAO_NOTA", true}, {"MODO", true}, {"DESCRICAO_TIPO_CTE", true},
                 {"NUMERO_AVERBACAO", true}, {"SITUACAO_AVERBACAO", true},
                 {"DESTINATARIO_ID_ENTIDADE", true}, {"DESTINATARIO_RAZAO_SOCIAL", true},
                 {"DATA_EMISSAO", true}, {"VALOR_PREST_SERVICO_TOTAL", true},
                 {"USUARIO_CRIACAO", true}, {"CHAVE_ACESSO", true}});

    // The trip tab: the CT-e of the trips and the trip's buttons.
    auto *viagem = new QVBoxLayout(TabSheetViagem);
    DS_Viagem = new TDataSource(this);
    DS_Viagem->setObjectName(QStringLiteral("DS_Viagem"));
    DS_Viagem->SetDataSet(&Q_Viagem);
    cxGridDBTViagem = new TcxGridDBTableView(TabSheetViagem);
    cxGridDBTViagem->setObjectName(QStringLiteral("cxGridDBTViagem"));
    cxGridDBTViagem->setSelectionMode(QAbstractItemView::ExtendedSelection);
    viagem->addWidget(cxGridDBTViagem, 1);
    auto *viagemBotoes = new QHBoxLayout;
    btnDesfazerManifestacao = new QPushButton(TabSheetViagem);
    btnDesfazerManifestacao->setObjectName(QStringLiteral("btnDesfazerManifestacao"));
    btnObservacaoViagem = new QPushButton(TabSheetViagem);
    btnObservacaoViagem->setObjectName(QStringLiteral("btnObservacaoViagem"));
    btnAverbarSeguro = new QPushButton(TabSheetViagem);
    btnAverbarSeguro->setObjectName(QStringLiteral("btnAverbarSeguro"));
    viagemBotoes->addWidget(btnDesfazerManifestacao);
    viagemBotoes->addWidget(btnObservacaoViagem);
    viagemBotoes->addWidget(btnAverbarSeguro);
    viagemBotoes->addStretch();
    viagem->addLayout(viagemBotoes);
    MontarGrade(cxGridDBTViagem, DS_Viagem, QStringLiteral("cxGridDBTViagem"),
                {{"SEL", true}, {"MODELO_DOCUMENTO_FISCAL", true}, {"ESPECIE", true},
                 {"SERIE", true}, {"NUMERO_DOCUMENTO", true}, {"ID_CTE_VIAGEM", true},
                 {"ID_CTE", false}, {"SITUACAO_NOTA", true}, {"MODO", true},
                 {"CATEGORIA", true}, {"NUMERO_AVERBACAO", true}, {"SITUACAO_AVERBACAO", true},
                 {"DESTINATARIO_ID_ENTIDADE", true}, {"DESTINATARIO_RAZAO_SOCIAL", true},
                 {"DATA_EMISSAO", true}, {"VALOR_TOTAL_CARGA", true},
                 {"USUARIO_CRIACAO", true}, {"CHAVE_ACESSO", true}});

    // The SCAN line of the service status, beside the SEFAZ one.
    lblScan = new QLabel(GroupBoxEdoc);
    lblScan->setObjectName(QStringLiteral("lblScan"));
    // Inserting at the index of lblSefaz puts the new label just before it. If the group box has
    // no horizontal layout, the cast gives null and the label stays a child outside any layout.
    if (auto *linha = qobject_cast<QHBoxLayout *>(GroupBoxEdoc->layout()))
        linha->insertWidget(linha->indexOf(lblSefaz), lblScan);

    // The column exists only after MontarGrade has run, and the lookup is tested so that a grid
    // without a tick column gets no handler.
    if (TGridColumn *sel = cxGridDBTCTeAvulso->ColumnByFieldName(QStringLiteral("SEL")))
        sel->OnEditValueChanged = [this] { cxGridDBTCTeAvulsoSelPropertiesEditValueChanged(); };
    if (TGridColumn *sel = cxGridDBTViagem->ColumnByFieldName(QStringLiteral("SEL")))
        sel->OnEditValueChanged = [this] { cxGridDBTViagemSelPropertiesEditValueChanged(); };
    connect(btnObservacaoViagem, &QAbstractButton::clicked, this, Guard([this] { btnObservacaoViagemClick(); }));

    Q_Cte.CachedUpdates = true;
    Q_Cte.SQL.SetText(SqlCTeConsole(SelecaoCTe::Avulso));
    Q_Cte.AfterOpen = [this](TDataSet &) { Q_CteAfterOpen(); };
    Q_Viagem.CachedUpdates = true;
    Q_Viagem.SQL.SetText(SqlCTeConsole(SelecaoCTe::Viagem));
    Q_Viagem.AfterOpen = [this](TDataSet &) { Q_ViagemAfterOpen(); };
    Q_Viagem.AfterScroll = [this](TDataSet &) { Q_ViagemAfterScroll(); };
    // Holds the CT-e ticked on either tab; both tick handlers hand over key 1 and then reopen it.
    Q_CTeSelecionado.SQL.SetText(SqlCTeConsole(SelecaoCTe::Selecionados));
    Q_VerificaFatVia_MDFe.SQL.SetText(SqlVerificaFatViaMDFe());
    // Keeps a text ready for later: habilitaEdocViagem copies it into Q_MDFe when a trip has
    // manifests.
    Q_MDFeRomaneioViagem.SQL.SetText(SqlMDFeConsole(SelecaoMDFe::RomaneioViagem));

    retranslateCTe();
}

void TF_eDoc::retranslateCTe()
{
    // The tabs' controls are made after the frame's first translation.
    if (!cxGridDBTCTeAvulso || !lblScan)
        return;
    // The test above looks at the grid made first and the label made last, so the buttons created
    // between them exist by now. Both grids draw on the same caption table, which is why it lists
    // columns that only one of them has.
    TitulaColunas(*cxGridDBTCTeAvulso, kTitulos, "TF_eDoc");
    TitulaColunas(*cxGridDBTViagem, kTitulos, "TF_eDoc");
    btnAverbarSeguroManual->setText(tr("Averbar Seguro"));
    btnAverbarSeguro->setText(tr("Averbar Seguro"));
    btnDesfazerManifestacao->setText(tr("Desfazer Manifestação"));
    btnObservacaoViagem->setText(tr("Observações"));
}

// ---------------------------------------------------------------------------
// Entries
// ---------------------------------------------------------------------------

namespace {

// The button set-up both entries share; the tab shown is the entry's own.
void prepararAbas(TF_eDoc &c, QWidget *aba)
{
    // Hiding tabs here is no tab change of the user's.
    const QSignalBlocker semTroca(c.PageControl1);
    // The entry's own tab is shown before the others are hidden, so the page control is not left
    // without a visible tab on the way.
    c.SetTabVisible(aba, true);
    for (QWidget *outra : {c.TabSheetMDFe, c.TabSheetNFSe, c.TabSheetOrdemCompra, c.TabSheetRomaneio, c.TabSheetNFe,
                           c.TabSheetCTe, c.TabSheetViagem}) {
        // The list holds the entry's own tab as well, and this test keeps it from being hidden
        // again.
        if (outra != aba)
            c.SetTabVisible(outra, false);
    }
    c.Panel4->show();
    c.PanelBotoes->show();
    c.btnDocumentos->show();
    for (QWidget *b : {static_cast<QWidget *>(c.BtnCertificados), static_cast<QWidget *>(c.btnTermoCompromisso),
                       static_cast<QWidget *>(c.btnComprovante)})
        b->hide();
    c.LblDanfeDacte->setText(QStringLiteral("DACTE"));
}

} // namespace

void TF_eDoc::gerenciarCTe()
{
    {
        // prepararAbas has a blocker of its own, but that one ends when it returns. This outer one
        // also covers SetActivePage; a QSignalBlocker restores the state it found, so the inner
        // one does not lift it.
        const QSignalBlocker semTroca(PageControl1);
        prepararAbas(*this, TabSheetCTe);
        SetActivePage(TabSheetCTe);
    }
    Q_Cte.Close();
    // Closed and opened again so that each entry starts from current rows.
    Q_Cte.Open();
    // With no rows there is no CNPJ to configure the manager with, so the entry ends with a notice
    // and the window is not shown. The tabs have been rearranged by then.
    if (Q_Cte.IsEmpty()) {
        aviso(tr("Nenhum documento eletrônico (Próprio) a ser gerenciado"));
        return;
    }
    // The company is that of the row the query stands on after opening, and it is used for the
    // whole list.
    configurarManager(Q_Cte.FieldByName(QStringLiteral("CNPJ")).Value());
    VerificaVencimentoCertificado(QStringLiteral("cte"));
    carregarMotivosContingencia(motivosContingencia(Q_Parametros));
    carregarModosCTe();
    // Shown last, since ShowModal does not return until the window is closed; whatever the window
    // must display has to be loaded before this.
    if (F_eDoc)
        F_eDoc->ShowModal();
}

void TF_eDoc::gerenciarViagem()
{
    prepararAbas(*this, TabSheetViagem);
    Q_Viagem.Close();
    Q_Viagem.Open();
    if (Q_Viagem.IsEmpty()) {
        aviso(tr("Nenhum documento eletrônico a ser gerenciado"));
        return;
    }
    // The manager's company and the trip checked below both come from the first row, so the query
    // is placed there explicitly.
    Q_Viagem.First();
    configurarManager(Q_Viagem.FieldByName(QStringLiteral("CNPJ")).Value());
    VerificaVencimentoCertificado(QStringLiteral("cte"));
    carregarMotivosContingencia(motivosContingencia(Q_Parametros));
    carregarModosCTe();
    // Asked directly and not left to the scroll handler, which skips a trip it already remembers.
    // If trip 40 is opened twice in a row, prepararAbas hides the manifest tab the second time,
    // the handler sees 40 again and returns, and this call brings the tab back.
    verificaMDFeViagem(0, Q_Viagem.FieldByName(QStringLiteral("ID_CTE_VIAGEM")).AsInteger());
    if (F_eDoc)
        F_eDoc->ShowModal();
}

void TF_eDoc::configurarAbaViagem()
{
    // The trip's CT-e are read again (for the load list chosen, when the
    // load-list tab has one); an empty list changes nothing.
    Q_Viagem.Close();
    Q_Viagem.Open();
    if (Q_Viagem.IsEmpty())
        return;
    // Reached only with rows in the list, so an empty trip list leaves the toolbar as the previous
    // tab set it. No tab is switched and no window is shown here, unlike in gerenciarViagem.
    for (QWidget *b : {static_cast<QWidget *>(btnDocumentos), static_cast<QWidget *>(btnPreview),
                       static_cast<QWidget *>(btnExporta), static_cast<QWidget *>(btnInutiliza)})
        b->show();
    for (QWidget *b : {static_cast<QWidget *>(btnComprovante), static_cast<QWidget *>(btnTermoCompromisso),
                       static_cast<QWidget *>(btnEncerra), static_cast<QWidget *>(BtnCertificados)})
        b->hide();
    LblDanfeDacte->setText(QStringLiteral("DACTE"));
    SetLeft(LblDanfeDacte, 273);
    SetLeft(btnImprime, 274);
    // Back to the first row, as the CNPJ for the manager is read from the current one.
    Q_Viagem.First();
    configurarManager(Q_Viagem.FieldByName(QStringLiteral("CNPJ")).Value());
    carregarModosCTe();
    consultarStatusServicoCTe();
}

void TF_eDoc::Q_CteAfterOpen()
{
    // The format groups thousands and keeps two decimals, so 1234.5 shows two decimals with a
    // thousands separator and 0.5 keeps its leading zero. It is set after each open, when the
    // fields can be looked up.
    for (const char *campo : {"VALOR_PREST_SERVICO_TOTAL", "VALOR_PRESTACAO_SERVICO_TOTAL", "VALOR_TOTAL_CARGA"})
        Q_Cte.FieldByName(QLatin1String(campo)).DisplayFormat = QStringLiteral("#,0.00");
}

void TF_eDoc::Q_ViagemAfterOpen()
{
    Q_Viagem.FieldByName(QStringLiteral("VALOR_TOTAL_CARGA")).DisplayFormat = QStringLiteral("#,0.00");
}

// ---------------------------------------------------------------------------
// Ticks and the toolbar
// ---------------------------------------------------------------------------

namespace {

// The toolbar follows the species of the last selected CT-e: every
// document button for an electronic CT-e, printing only for a paper CT,
// none for anything else; a category issued outside the system may always
// be cancelled.
void habilitarPorEspecie(TF_eDoc &c, TQuery &selecao)
{
    // These two values stand for an empty selection: a blank species disables every button in the
    // list below, together with printing and preview.
    QString especie;
    bool foraDoSistema = false;
    if (selecao.Active() && !selecao.IsEmpty()) {
        // One row sets the toolbar for a mixed selection: if a "CT" is followed by a "CTe" in the
        // query's order, the buttons are those of the "CTe".
        selecao.Last();
        especie = selecao.FieldByName(QStringLiteral("especie")).AsString().trimmed();
        foraDoSistema = selecao.FieldByName(QStringLiteral("documento_emitido_fora_sistema")).AsInteger() == 1;
    }
    // The comparison is exact and case-sensitive after trimming: "CTe " counts as electronic,
    // "CTE" as neither kind.
    const bool eletronico = especie == QLatin1String("CTe");
    const bool papel = especie == QLatin1String("CT");
    for (QWidget *b : {static_cast<QWidget *>(c.btnEnvia), static_cast<QWidget *>(c.btnResolve),
                       static_cast<QWidget *>(c.btnCancela), static_cast<QWidget *>(c.btnEncerra),
                       static_cast<QWidget *>(c.btnReenvia), static_cast<QWidget *>(c.btnExporta),
                       static_cast<QWidget *>(c.btnInutiliza), static_cast<QWidget *>(c.btnDocumentos),
                       static_cast<QWidget *>(c.BtnCertificados)})
        b->setEnabled(eletronico);
    c.btnImprime->setEnabled(eletronico || papel);
    c.btnPreview->setEnabled(eletronico || papel);
    if (papel)
        c.btnTermoCompromisso->hide();
    // Must follow the loop above, which has just set btnCancela by species; placed before it, the
    // permission would be overwritten.
    if (foraDoSistema)
        c.btnCancela->setEnabled(true);
}

} // namespace

void TF_eDoc::cxGridDBTCTeAvulsoSelPropertiesEditValueChanged()
{
    // The ids go out under key 1 before Q_CTeSelecionado is reopened, since that query reads the
    // selection; in the other order the toolbar would follow the ticks as they were before this
    // change.
    EntregarSelecao(1, SelecaoGrade::IdsMarcados(Q_Cte, *cxGridDBTCTeAvulso, QStringLiteral("ID_CTE")));
    Q_CTeSelecionado.Close();
    Q_CTeSelecionado.Open();
    habilitarPorEspecie(*this, Q_CTeSelecionado);
}

void TF_eDoc::cxGridDBTViagemSelPropertiesEditValueChanged()
{
    // Uses the same key 1 and the same query as the single CT-e tab, so the selection read back is
    // that of the grid ticked last.
    EntregarSelecao(1, SelecaoGrade::IdsMarcados(Q_Viagem, *cxGridDBTViagem, QStringLiteral("ID_CTE")));
    Q_CTeSelecionado.Close();
    Q_CTeSelecionado.Open();
    habilitarPorEspecie(*this, Q_CTeSelecionado);
}

void TF_eDoc::marcarTodosCTe(int valor)
{
    // Any page other than the trip tab counts as the single CT-e list. The value is passed on as
    // it is, so the caller decides between ticking and clearing.
    if (ActivePage() == TabSheetViagem)
        SelecaoGrade::MarcarTodos(Q_Viagem, *cxGridDBTViagem, QStringLiteral("ID_CTE"), valor);
    else
        SelecaoGrade::MarcarTodos(Q_Cte, *cxGridDBTCTeAvulso, QStringLiteral("ID_CTE"), valor);
}

void TF_eDoc::inverterSelecaoCTe()
{
    // Only 1 counts as ticked: 1 becomes 0, and every other value becomes 1. A second inversion
    // therefore restores a grid that holds just 0 and 1.
    const auto inverter = [](int atual) { return atual == 1 ? 0 : 1; };
    if (ActivePage() == TabSheetViagem)
        SelecaoGrade::MarcarLinhas(Q_Viagem, *cxGridDBTViagem, QStringLiteral("ID_CTE"), inverter);
    else
        SelecaoGrade::MarcarLinhas(Q_Cte, *cxGridDBTCTeAvulso, QStringLiteral("ID_CTE"), inverter);
}

// ---------------------------------------------------------------------------
// The manifests of a trip
// ---------------------------------------------------------------------------

void TF_eDoc::Q_ViagemAfterScroll()
{
    // With the load-list tab visible, scrolling the trips does not look for manifests.
    if (TabVisible(TabSheetRomaneio) || !Q_Viagem.Active() || Q_Viagem.IsEmpty())
        return;
    const int viagem = Q_Viagem.FieldByName(QStringLiteral("ID_CTE_VIAGEM")).AsInteger();
    // A trip has one row per CT-e, so moving within it must not query again. Scrolling over trips
    // 12, 12, 15 runs the check at the first 12 and at 15.
    if (viagem == v_sequencial_viagem_selecionada)
        return;
    // Stored before the check, so a scroll event raised while it runs finds the trip already known
    // and returns at once.
    v_sequencial_viagem_selecionada = viagem;
    verificaMDFeViagem(0, viagem);
}

// A cheap question comes first: Q_MDFe is reloaded only if the check query finds a row. The scroll
// handler and the trip entry pass 0 as the load list, so there the trip id identifies the
// manifests.
void TF_eDoc::verificaMDFeViagem(int sequencial_romaneio, int id_cte_viagem)
{
    Q_VerificaFatVia_MDFe.Close();
    Q_VerificaFatVia_MDFe.ParamByName(QStringLiteral("sequencial_romaneio")).SetAsInteger(sequencial_romaneio);
    Q_VerificaFatVia_MDFe.ParamByName(QStringLiteral("id_cte_viagem")).SetAsInteger(id_cte_viagem);
    Q_VerificaFatVia_MDFe.Open();
    // The answer is saved before the query is closed, because the row test needs it open.
    const bool temManifesto = !Q_VerificaFatVia_MDFe.IsEmpty();
    Q_VerificaFatVia_MDFe.Close();
    if (temManifesto)
        habilitaEdocViagem(sequencial_romaneio, id_cte_viagem);
}

void TF_eDoc::habilitaEdocViagem(int sequencial_romaneio, int id_cte_viagem)
{
    // Q_MDFe is lent to the trip: it is closed, takes the text kept in Q_MDFeRomaneioViagem, and
    // gets its parameters only after that, because they belong to the new text.
    Q_MDFe.Close();
    Q_MDFe.SQL.SetText(Q_MDFeRomaneioViagem.SQL.Text());
    Q_MDFe.ParamByName(QStringLiteral("sequencial_romaneio")).SetAsInteger(sequencial_romaneio);
    Q_MDFe.ParamByName(QStringLiteral("id_cte_viagem")).SetAsInteger(id_cte_viagem);
    Q_MDFe.Open();
    if (!Q_MDFe.IsEmpty()) {
        // The tab becomes visible without being activated, and the blocked signals keep this from
        // counting as a page change while the user stays on the trip.
        const QSignalBlocker semTroca(PageControl1);
        SetTabVisible(TabSheetMDFe, true);
    }
}

// ---------------------------------------------------------------------------
// Modes
// ---------------------------------------------------------------------------

void TF_eDoc::carregarModosCTe()
{
    // The company's permission decides the FS-DA entry before the window
    // is shown, so a permitted company does not see it disabled.
    if (TQuery *principal = queryPrincipal())
        vPermiteContigenciaFSDA = permiteContingenciaFSDA(principal->FieldByName(QStringLiteral("codigo_empresa")).Value());
    // Stays in force to the end of the method. Clearing and refilling the combo changes its index,
    // which would otherwise look like a mode chosen by the user.
    const QSignalBlocker semEvento(comboModo);
    comboModo->clear();
    // The order is relied on elsewhere by position: index 1 must remain FS-DA, since it is
    // disabled by number below and selected by number in retornaModoCTe.
    comboModo->addItems({QStringLiteral("Normal"), QStringLiteral("FS-DA"), QStringLiteral("SVC-RS"), QStringLiteral("SVC-SP")});
    comboModo->setCurrentIndex(0);
    // Set by hand because the blocked signals let no change handler do it; combo and remembered
    // index must agree.
    m_indiceModoLembrado = 0;
    desabilitarItemModo(comboModo, 1);
    comboModoDrawItem();
}

// Asks the manager for its configuration and brings the window into line when that reports FS-DA.
// In any other mode it returns "NORMAL" early and leaves the environment label, the combo and the
// reason box as they were.
QString TF_eDoc::retornaModoCTe()
{
    const QString retorno = managerGet(QStringLiteral("/ManagerAPIWeb/cte/modo?getconfig"));
    // Checked before the text is searched, so an error answer is not taken for a configuration
    // without FS-DA.
    validaException(retorno);
    const QString maiusculo = UpperAscii(retorno);
    if (!maiusculo.contains(QLatin1String("MODOOPERACAO=FSDA")))
        return QStringLiteral("NORMAL");
    // The position is found in the upper-case copy but applied to retorno, so both must have the
    // same length. "AMBIENTE=" has 9 characters: found at 20, the character at 29 is taken. "2"
    // shows Homologação; another character or a missing key shows Produção.
    const int ambiente = maiusculo.indexOf(QLatin1String("AMBIENTE="));
    const QString letra = ambiente >= 0 ? retorno.mid(ambiente + 9, 1) : QString();
    lblAmbiente->setText(letra == QLatin1String("2") ? tr("Homologação") : tr("Produção"));
    {
        // The mode comes from the manager, so selecting it must not fire the combo's event as if
        // the user had asked for a change. The remembered index is updated along with it.
        const QSignalBlocker semEvento(comboModo);
        comboModo->setCurrentIndex(1);
        m_indiceModoLembrado = 1;
    }
    GroupBoxMotivoContingencia->setVisible(true);
    return QStringLiteral("CONTINGENCIA");
}

// ---------------------------------------------------------------------------
// Observations of a trip's CT-e, endorsement
// ---------------------------------------------------------------------------

void TF_eDoc::btnObservacaoViagemClick()
{
    TQuery &selecao = selecionarCTe();
    if (selecao.IsEmpty()) {
        aviso(tr("Selecione um conhecimento para prosseguir!"));
        Abort();
    }
    // The whole selection is checked before anything is opened: a single CT-e whose situation is
    // not "D" stops the operation for all of them.
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        if (selecao.FieldByName(QStringLiteral("situacao")).AsString().trimmed() != QLatin1String("D")) {
            aviso(tr("Somente é permitido alterar observações de conhecimento de transporte em digitaçao!"));
            Abort();
        }
    }
    // The check left the query past its end. Observations are then opened for the first CT-e of
    // the selection: with ids 5 and 8 ticked, the window works on 5.
    selecao.First();
    Q_Observacoes.Close();
    // The query takes three kinds of document id; the two that do not apply are set to 0, so no
    // value from an earlier use remains in them.
    Q_Observacoes.ParamByName(QStringLiteral("id_nota_fiscal")).SetAsFloat(0);
    Q_Observacoes.ParamByName(QStringLiteral("id_cte")).SetAsFloat(selecao.FieldByName(QStringLiteral("id_cte")).AsFloat());
    Q_Observacoes.ParamByName(QStringLiteral("id_mdfe")).SetAsFloat(0);
    Q_Observacoes.Open();
    F_eDocObservacao = TForm::Create<TF_eDocObservacao>(this);
    try {
        F_eDocObservacao->ShowModal();
    } catch (...) {
        // The form is freed and the shared pointer cleared on this path as well as on the normal
        // one, so F_eDocObservacao does not point to a freed form. The exception then goes on to
        // the caller.
        F_eDocObservacao->Free();
        F_eDocObservacao = nullptr;
        throw;
    }
    F_eDocObservacao->Free();
    F_eDocObservacao = nullptr;
}
