/*
 * Lists EPEC contingency invoices with a tick per row, and runs the console's resolve on the
 * ticked ones. Opening Q_Nota fills the grid and the counters. A run puts the ticked ids into the
 * numbered in-clause lists, reopens the console's own selection query and then hands Q_Nota to the
 * console, so the lists have to be filled before that query opens. While vEnviandoSefaz is set,
 * each scroll of Q_Nota moves the sent counter, which is how progress reaches the screen. The
 * console writes its log in its own window, and the text is copied here once the resolve returns.
 */
#include "edoc/U_eDocContingenciaEPEC.h"

#include "edoc/SelecaoGrade.h"
#include "edoc/U_eDoc.h"
#include "framework/U_ExportaGridExcel.h"
#include "framework/core/U_RotinasBD.h"
#include "platform/EventGuard.h"
#include "platform/LogProgresso.h"
#include "platform/TitulosColunas.h"
#include "platform/cxGridDBTableView.h"
#include "platform/core/ExceptionText.h"
#include "platform/core/TDataSource.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

TF_eDocContingenciaEPEC *F_eDocContingenciaEPEC = nullptr;

namespace {

// Captions of the list, by field (the tick column has none).
const TituloColuna kTitulos[] = {
    {"MODELO", QT_TRANSLATE_NOOP("TF_eDocContingenciaEPEC", "Mod.")},
    {"ESPECIE", QT_TRANSLATE_NOOP("TF_eDocContingenciaEPEC", "Esp.")},
    {"SERIE", QT_TRANSLATE_NOOP("TF_eDocContingenciaEPEC", "Serie ")},
    {"NUMERO_DOCUMENTO", QT_TRANSLATE_NOOP("TF_eDocContingenciaEPEC", "Documento")},
    {"ID_NOTA_FISCAL", QT_TRANSLATE_NOOP("TF_eDocContingenciaEPEC", "Chave")},
    {"MODO", QT_TRANSLATE_NOOP("TF_eDocContingenciaEPEC", "Modo ")},
    {"SITUACAO_NOTA", QT_TRANSLATE_NOOP("TF_eDocContingenciaEPEC", "Situação")},
    {"CODIGO_ENTIDADE_DEST", QT_TRANSLATE_NOOP("TF_eDocContingenciaEPEC", "Destinatário")},
    {"RAZAO", QT_TRANSLATE_NOOP("TF_eDocContingenciaEPEC", "Razão Social")},
    {"DATA_EMISSAO", QT_TRANSLATE_NOOP("TF_eDocContingenciaEPEC", "Emissão")},
    {"DATA_SAIDA_ENTRADA", QT_TRANSLATE_NOOP("TF_eDocContingenciaEPEC", "Saída/Entrada")},
    {"VALOR_TOTAL", QT_TRANSLATE_NOOP("TF_eDocContingenciaEPEC", "Valor Total")},
    {"CATEGORIA", QT_TRANSLATE_NOOP("TF_eDocContingenciaEPEC", "Categoria ")},
    {"CRIACAO", QT_TRANSLATE_NOOP("TF_eDocContingenciaEPEC", "Usuário Criação")},
    {"CHAVE_ACESSO", QT_TRANSLATE_NOOP("TF_eDocContingenciaEPEC", "Chave de Acesso")},
};

// Reads a counter column from the current row. A closed or empty query, a missing field and a null
// all give 0, so the counter labels can be refreshed in whatever state the list is.
int inteiro(const TQuery &q, const char *campo)
{
    if (!q.Active() || q.IsEmpty())
        return 0;
    const TField *f = q.FindField(QLatin1String(campo));
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

} // namespace

// The console is kept as a plain pointer as well as being the owner, because a run uses its
// queries, its resolve and its log.
TF_eDocContingenciaEPEC::TF_eDocContingenciaEPEC(TF_eDoc *owner) : TF_DetailGrid5(owner), m_console(owner)
{
    setObjectName(QStringLiteral("F_eDocContingenciaEPEC"));
    SetCaption(tr("Documentos em Contingência EPEC não Autorizados"));
    ToolBar.SetButtonVisible(B_Novo, false);
    B_Grava->setText(tr("&Transmitir"));
    B_Grava->setToolTip(tr("Transmitir NFe"));
    b_Resolver = ToolBar.AddButton(QStringLiteral("b_Resolver"), tr("&Resolver"), tr("Resolver NFe"));
    b_localiza = ToolBar.AddButton(QStringLiteral("b_localiza"), tr("&Localiza"), tr("Localiza"));
    btnExportaRomaneioExcel =
        ToolBar.AddButton(QStringLiteral("btnExportaRomaneioExcel"), tr("Exporta Excel"), tr("Exporta Excel"));
    ToolBar.SetButtonVisible(btnExportaRomaneioExcel, false);

    auto *layout = new QVBoxLayout(Client());
    auto *selecao = new QHBoxLayout;
    const auto botao = [this, selecao](const char *nome, const QString &dica) {
        auto *b = new QToolButton(Client());
        b->setObjectName(QLatin1String(nome));
        b->setText(dica);
        b->setToolTip(dica);
        selecao->addWidget(b);
        return b;
    };
    b_SelecionarTodos = botao("b_SelecionarTodos", tr("Selecionar Todos"));
    b_DesmarcarTodos = botao("b_DesmarcarTodos", tr("Desmarcar Todos"));
    b_InverterSelecao = botao("b_InverterSelecao", tr("Inverter Seleção"));
    selecao->addStretch();
    // Adds a title and an empty value label to the row of buttons. The value stays blank until
    // Q_NotaAfterOpen writes it.
    const auto contador = [this, selecao](const QString &titulo, const char *nome) {
        selecao->addWidget(new QLabel(titulo, Client()));
        auto *l = new QLabel(Client());
        l->setObjectName(QLatin1String(nome));
        selecao->addWidget(l);
        return l;
    };
    lblTransmQTD = contador(tr("Documentos Enviados:"), "lblTransmQTD");
    lblAutorizadosQTD = contador(tr("Autorizados:"), "lblAutorizadosQTD");
    lblErrosQTD = contador(tr("Com Erro:"), "lblErrosQTD");
    layout->addLayout(selecao);

    DS_Nota = new TDataSource(this);
    DS_Nota->setObjectName(QStringLiteral("DS_Nota"));
    DS_Nota->SetDataSet(&Q_Nota);
    cxGridNFeTB = new TcxGridDBTableView(Client());
    cxGridNFeTB->setObjectName(QStringLiteral("cxGridNFeTB"));
    SelecaoGrade::MontarGrade(cxGridNFeTB, DS_Nota, QStringLiteral("cxGridNFeTB"),
                              {{"SEL", true}, {"MODELO", true}, {"ESPECIE", true}, {"SERIE", true},
                               {"NUMERO_DOCUMENTO", true}, {"ID_NOTA_FISCAL", true}, {"MODO", true},
                               {"SITUACAO_NOTA", true}, {"CODIGO_ENTIDADE_DEST", true}, {"RAZAO", true},
                               {"DATA_EMISSAO", true}, {"DATA_SAIDA_ENTRADA", true}, {"VALOR_TOTAL", true},
                               {"CATEGORIA", true}, {"CRIACAO", true}, {"CHAVE_ACESSO", true}});
    // The context given here has to be the one kTitulos marks its captions with, otherwise their
    // translations are not found.
    TitulaColunas(*cxGridNFeTB, kTitulos, "TF_eDocContingenciaEPEC");
    layout->addWidget(cxGridNFeTB, 2);

    RichProgressoEPEC = new QTextEdit(Client());
    RichProgressoEPEC->setObjectName(QStringLiteral("RichProgressoEPEC"));
    RichProgressoEPEC->setReadOnly(true);
    layout->addWidget(RichProgressoEPEC, 1);

    // A changed tick stays in the query's cache instead of going to the database, and this class
    // never applies it, so closing and reopening the list drops the ticks.
    Q_Nota.CachedUpdates = true;
    Q_Nota.SQL.SetText(SqlNotasContingenciaEPEC());
    Q_Nota.AfterOpen = [this](TDataSet &) { Q_NotaAfterOpen(); };
    Q_Nota.AfterScroll = [this](TDataSet &) { Q_NotaAfterScroll(); };

    const struct { QAbstractButton *b; void (TF_eDocContingenciaEPEC::*h)(); } botoes[] = {
        {b_Resolver, &TF_eDocContingenciaEPEC::b_ResolverClick},
        {b_localiza, &TF_eDocContingenciaEPEC::b_localizaClick},
        {b_SelecionarTodos, &TF_eDocContingenciaEPEC::b_SelecionarTodosClick},
        {b_DesmarcarTodos, &TF_eDocContingenciaEPEC::b_DesmarcarTodosClick},
        {b_InverterSelecao, &TF_eDocContingenciaEPEC::b_InverterSelecaoClick},
        {btnExportaRomaneioExcel, &TF_eDocContingenciaEPEC::btnExportaRomaneioExcelClick},
    };
    // Calling through the member pointer still dispatches virtually, so an override of a click
    // handler in a derived window is honoured. The init capture copies the pointer out of the
    // structured binding, which does not outlive the loop.
    for (const auto &[b, h] : botoes)
        connect(b, &QAbstractButton::clicked, this, Guard([this, h = h] { (this->*h)(); }));
}

// List 2 is emptied once per window, while transmitirNotas empties lists 1 and 10 at each run. The
// ids of successive runs therefore gather in list 2 for as long as this window lives.
void TF_eDocContingenciaEPEC::FormCreate()
{
    TF_DetailGrid5::FormCreate();
    vEnviandoSefaz = false;
    qtdEnvio = 0;
    LimpaClausulaIn(2);
}

void TF_eDocContingenciaEPEC::FormShow()
{
    TF_DetailGrid5::FormShow();
    Q_Nota.Close();
    Q_Nota.Open();
}

// The authorised and failed totals are columns of the list itself, read from the row the query
// opens on, so they change only when Q_Nota is opened again.
void TF_eDocContingenciaEPEC::Q_NotaAfterOpen()
{
    exibirEnviados();
    lblAutorizadosQTD->setText(QString::number(inteiro(Q_Nota, "qtd_autorizados")));
    lblErrosQTD->setText(QString::number(inteiro(Q_Nota, "qtd_erros")));
}

void TF_eDocContingenciaEPEC::Q_NotaAfterScroll()
{
    if (!vEnviandoSefaz)
        return;
    // Capped at the list's total, since moving back to the first row or scrolling twice over a row
    // would count too far. With a total of 3, a count of 2 becomes 3 and then stays at 3.
    qtdEnvio = qMin(qtdEnvio + 1, inteiro(Q_Nota, "qtd_total"));
    exibirEnviados();
}

void TF_eDocContingenciaEPEC::exibirEnviados()
{
    // A list read again after a run may be shorter than the run was.
    const int total = inteiro(Q_Nota, "qtd_total");
    lblTransmQTD->setText(QString::number(qMin(qtdEnvio, total)) + QStringLiteral(" / ") + QString::number(total));
}

void TF_eDocContingenciaEPEC::B_GravaClick()
{
    transmitirNotas(false);
}

// The same run as B_GravaClick, except that each ticked invoice is regenerated before its id is
// handed over.
void TF_eDocContingenciaEPEC::b_ResolverClick()
{
    transmitirNotas(true);
}

void TF_eDocContingenciaEPEC::b_localizaClick()
{
    Q_Nota.Close();
    Q_Nota.Open();
}

void TF_eDocContingenciaEPEC::B_SairClick()
{
    TF_DetailGrid5::B_SairClick();
}

void TF_eDocContingenciaEPEC::b_SelecionarTodosClick()
{
    marcarSelecao(1);
}

void TF_eDocContingenciaEPEC::b_DesmarcarTodosClick()
{
    marcarSelecao(0);
}

void TF_eDocContingenciaEPEC::b_InverterSelecaoClick()
{
    marcarSelecao(2);
}

void TF_eDocContingenciaEPEC::btnExportaRomaneioExcelClick()
{
    if (Q_Nota.Active() && !Q_Nota.IsEmpty())
        ExportaGridExcel(*cxGridNFeTB);
}

void TF_eDocContingenciaEPEC::marcarSelecao(int modo)
{
    if (!Q_Nota.Active())
        Q_Nota.Open();
    Q_Nota.First();
    // Each grid row finds its list row by the invoice id (a map), so a long
    // list is walked once.
    SelecaoGrade::MarcarLinhas(Q_Nota, *cxGridNFeTB, QStringLiteral("ID_NOTA_FISCAL"), [modo](int atual) {
        // Turning over treats whatever is not 1 as unticked: 1 becomes 0, and 0 becomes 1.
        if (modo == 2)
            return atual == 1 ? 0 : 1;
        return modo;
    });
}

// Both run buttons and the grid's editing switch together, so neither button can start a second
// run and no tick can be edited in a cell while the list is being walked.
void TF_eDocContingenciaEPEC::habilitarTransmissao(bool habilitar)
{
    B_Grava->setEnabled(habilitar);
    b_Resolver->setEnabled(habilitar);
    cxGridNFeTB->OptionsData.SetEditing(habilitar);
}

void TF_eDocContingenciaEPEC::exibirLogEPEC(const QString &texto, int cor)
{
    EscreveNoLog(RichProgressoEPEC, texto, FormatoLog(CorDoSistema(cor)), !RichProgressoEPEC->document()->isEmpty());
}

// Clearing first removes the red waiting notice. The text is taken as plain text and inserted in
// one format, so colours that differ from line to line in the console's log are not carried over.
void TF_eDocContingenciaEPEC::copiarProgressoConsole()
{
    RichProgressoEPEC->clear();
    QTextCursor cursor(RichProgressoEPEC->document());
    cursor.insertText(m_console->RichProgresso->toPlainText(), m_console->RichProgresso->currentCharFormat());
    focarLog();
}

void TF_eDocContingenciaEPEC::focarLog()
{
    if (RichProgressoEPEC->isVisible() && RichProgressoEPEC->isEnabled())
        RichProgressoEPEC->setFocus();
}

// The error is passed on as an Exception holding only its message. It leaves the loop in
// transmitirNotas, which comes before the resolve, so one invoice that cannot be regenerated means
// that none of the ticked ones is sent.
void TF_eDocContingenciaEPEC::regerarNFe(qlonglong idNota)
{
    try {
        m_regeracao.regerarNFe(idNota);
    } catch (const std::exception &e) {
        throw Exception(MessageOf(e));
    }
}

void TF_eDocContingenciaEPEC::transmitirNotas(bool regerar)
{
    habilitarTransmissao(false);
    vEnviandoSefaz = true;
    // Called on both the normal and the failing way out. Without it an error would leave the
    // buttons disabled and ordinary scrolling would go on raising the sent counter.
    const auto terminar = [this] {
        habilitarTransmissao(true);
        vEnviandoSefaz = false;
        focarLog();
    };
    try {
        if (!Q_Nota.Active())
            Q_Nota.Open();
        // Posts a tick still being edited, so that the walk below sees it.
        Q_Nota.CheckBrowseMode();
        LimpaClausulaIn(1);
        LimpaClausulaIn(10);
        for (Q_Nota.First(); !Q_Nota.Eof(); Q_Nota.Next()) {
            if (Q_Nota.FieldByName(QStringLiteral("SEL")).AsInteger() != 1)
                continue;
            const qlonglong id = Q_Nota.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).AsLargeInt();
            if (regerar)
                regerarNFe(id);
            InsereClausulaIn(1, id);
            InsereClausulaIn(2, id);
        }
        // The walk above scrolled Q_Nota with vEnviandoSefaz already set and so moved the counter.
        // It starts again from 0 here so that it follows the resolve alone.
        qtdEnvio = 0;
        RichProgressoEPEC->clear();
        exibirLogEPEC(tr("Aguarde o processamento em vermelho"), clRed);
        focarLog();
        // Reopened only after the lists are filled, since an open query would keep the rows of the
        // previous selection.
        m_console->Q_NFeSelecionada.Close();
        m_console->Q_NFeSelecionada.Open();
        // The walk left the cursor past the last row, so it goes back to the start before the
        // console receives the list.
        Q_Nota.First();
        m_console->resolverNFeFacade(Q_Nota);
        copiarProgressoConsole();
        exibirLogEPEC(tr("Processo Concluído"), clBlack);
    } catch (...) {
        terminar();
        throw;
    }
    terminar();
}
