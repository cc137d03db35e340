/*
 * Keeps the list of invoice print layouts and lets the user draw the template of each in the
 * report designer. The list loads only code and description, and creates its editor once, in
 * FormCreate. Opening a layout saves a pending edit, builds a blank report, binds the invoice
 * pipelines, loads the stored XML by description and shows the designer modally. When the designer
 * closes, the XML goes back through the row ppQ_Reports still holds, and that post commits. Both
 * windows work on the list's MainTable, so the list must outlive the editor.
 */
#include "printing/U_LayoutNotaFiscal.h"

#include "printing/core/NotaFormulario.h"
#include "framework/core/U_RotinasBD.h"
#include "platform/DBCtrls.h"
#include "platform/DialogService.h"
#include "platform/FormulariosImpressora.h"
#include "platform/ReportDesigner.h"
#include "platform/ReportPrint.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TDataSource.h"
#include "platform/core/TDatabase.h"
#include "platform/core/TField.h"
#include "platform/cxGridDBTableView.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

// Set by the list's FormCreate and cleared by its FormDestroy. The list's new, change and delete
// handlers use it without a null check, so they rely on FormCreate having run.
TF_LayoutNotaFiscalDetalhe *F_LayoutNotaFiscalDetalhe = nullptr;

namespace {

// The left join keeps a certificate whose supplier is not found: the row still comes back, with
// name, tax number and address null.
const char kSqlComprovanteRetencao[] = R"(/*PRG# 9112*/ select c.*, f.nome nome_fornecedor, f.cpf_cnpj ruc_fornecedor,
       f.endereco endereco_fornecedor, kaldo.extenso_espanhol(c.valor_retencao, c.indice_moeda) valor_extenso
  from kaldo_fis.comprovante_retencao_iva c
  left join kaldo_ven.entidade f on f.id_entidade = c.id_fornecedor
 where c.id_relacionamento_retencao_iva = cast(:ID_RELACIONAMENTO_RETENCAO_IVA as numeric))";

} // namespace

// ---------------------------------------------------------------------------
// List
// ---------------------------------------------------------------------------

TF_LayoutNotaFiscal::TF_LayoutNotaFiscal(QWidget *owner) : TF_EntryGrid5(owner)
{
    setObjectName(QStringLiteral("F_LayoutNotaFiscal"));
    SetCaption(tr("Layout Nota Fiscal"));
    cxGrid1DBTableView1 = new TcxGridDBTableView(Client());
    cxGrid1DBTableView1->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    cxGrid1DBTableView1->DataController.SetDataSource(DS_MainTable);
    cxGrid1DBTableView1Codigo = cxGrid1DBTableView1->AddColumn(QStringLiteral("ID_LAYOUT_NOTA_FISCAL"), tr("Código"), 143);
    cxGrid1DBTableView1Codigo->SetName(QStringLiteral("cxGrid1DBTableView1Codigo"));
    cxGrid1DBTableView1Descricao = cxGrid1DBTableView1->AddColumn(QStringLiteral("DESCRICAO"), tr("Descrição"), 493);
    cxGrid1DBTableView1Descricao->SetName(QStringLiteral("cxGrid1DBTableView1Descricao"));
    for (TcxGridDBColumn *c : {cxGrid1DBTableView1Codigo, cxGrid1DBTableView1Descricao})
        c->SetReadOnly(true);
    cxGrid1DBTableView1->OptionsData.SetEditing(false);
    cxGrid1DBTableView1->OnDblClick = [this] { Guarded([this] { B_AlteraClick(); }); };
    // A widget can hold only one layout, so an existing one on the client area is reused and a new
    // one is made only when there is none.
    Client()->layout() ? Client()->layout()->addWidget(cxGrid1DBTableView1)
                       : (void)(new QVBoxLayout(Client()))->addWidget(cxGrid1DBTableView1);
    cxGridTV = cxGrid1DBTableView1;
    SetButtonVisible(B_Localiza, false);
    SetButtonVisible(B_Print, false);

    // The layout column is left out on purpose of size and scope: rows here carry no template,
    // which the editor reads on its own through ppQ_Reports.
    MainTable.SQL.SetText(QStringLiteral("/*PRG# 9113*/ select l.id_layout_nota_fiscal, l.descricao\n"
                                         "  from kaldo_fis.layout_nota_fiscal l\n"
                                         "/* Clausula WHERE */\n"
                                         "/* Clausula ORDER BY */\n"
                                         " order by l.id_layout_nota_fiscal"));
    // Only the description is written here, so editing a row in the list cannot overwrite its
    // template. The OLD_ parameter carries the key as it was read.
    UPD_MainTable.ModifySQL.SetText(QStringLiteral(
        "update kaldo_fis.layout_nota_fiscal set descricao = :DESCRICAO"
        " where id_layout_nota_fiscal = cast(:OLD_ID_LAYOUT_NOTA_FISCAL as numeric)"));
    // A new row is stored without a template; LAYOUT is filled later, by the first save in the
    // designer.
    UPD_MainTable.InsertSQL.SetText(QStringLiteral(
        "insert into kaldo_fis.layout_nota_fiscal (id_layout_nota_fiscal, descricao)"
        " values (cast(:ID_LAYOUT_NOTA_FISCAL as numeric), :DESCRICAO)"));
    UPD_MainTable.DeleteSQL.SetText(QStringLiteral(
        "delete from kaldo_fis.layout_nota_fiscal where id_layout_nota_fiscal = cast(:OLD_ID_LAYOUT_NOTA_FISCAL as numeric)"));
    MainTable.AfterInsert = [this](TDataSet &) { MainTableAfterInsert(); };
}

void TF_LayoutNotaFiscal::FormCreate()
{
    TF_EntryGrid5::FormCreate();
    F_LayoutNotaFiscalDetalhe = TForm::Create<TF_LayoutNotaFiscalDetalhe>(this);
}

// The global is cleared after the editor is freed, so that nothing keeps a pointer to a dead
// window. The check covers a list destroyed before FormCreate made the editor.
void TF_LayoutNotaFiscal::FormDestroy()
{
    TF_EntryGrid5::FormDestroy();
    if (F_LayoutNotaFiscalDetalhe) {
        F_LayoutNotaFiscalDetalhe->Free();
        F_LayoutNotaFiscalDetalhe = nullptr;
    }
}

void TF_LayoutNotaFiscal::FormShow()
{
    TF_EntryGrid5::FormShow();
    // Closing first forces the query to run again, so each showing of the window reads the current
    // rows.
    MainTable.Close();
    MainTable.Open();
}

// Gives the new row its key as soon as the insert begins, not at the post, so the code is already
// in the field for the editor to show and for InsertSQL to bind.
void TF_LayoutNotaFiscal::MainTableAfterInsert()
{
    MainTable.FieldByName(QStringLiteral("ID_LAYOUT_NOTA_FISCAL"))
        .SetValue(ProximoSequencial(QStringLiteral("KALDO_FIS.SQ_LAYOUT_NOTA_FISCAL")));
}

void TF_LayoutNotaFiscal::B_NovoClick()
{
    F_LayoutNotaFiscalDetalhe->NovoRegistro(MainTable);
}

void TF_LayoutNotaFiscal::B_AlteraClick()
{
    // The base handler goes first; if it raises, the editor is never opened. Deletion below
    // follows the same order.
    TF_EntryGrid5::B_AlteraClick();
    F_LayoutNotaFiscalDetalhe->AlteraRegistro(MainTable);
}

void TF_LayoutNotaFiscal::B_ExcluiClick()
{
    TF_EntryGrid5::B_ExcluiClick();
    F_LayoutNotaFiscalDetalhe->ExcluiRegistro(MainTable, true);
}

void TF_LayoutNotaFiscal::SetCustomForm(const QString &FormName, int ax, int ay)
{
    FormulariosImpressora::DefineFormularioPersonalizado(ReportPrinter(), FormName, ax, ay);
}

void TF_LayoutNotaFiscal::SetFormToPrinter(const QString &FormName)
{
    FormulariosImpressora::GravaFormularioNaImpressora(ReportPrinter(), FormName);
}

// ---------------------------------------------------------------------------
// Editor
// ---------------------------------------------------------------------------

TF_LayoutNotaFiscalDetalhe::TF_LayoutNotaFiscalDetalhe(TF_LayoutNotaFiscal *owner)
    : TF_DetailGrid5(owner), m_lista(owner)
{
    setObjectName(QStringLiteral("F_LayoutNotaFiscalDetalhe"));
    SetCaption(tr("Detalhes Layout Nota Fiscal"));
    auto *layout = new QVBoxLayout(Client());
    auto *linha = new QHBoxLayout;
    DBText1 = new QLabel(Client());
    DBText1->setObjectName(QStringLiteral("DBText1"));
    DBText1->setStyleSheet(QStringLiteral("color: navy; font-weight: bold;"));
    DBEditDescricao = new TDBEdit(Client());
    DBEditDescricao->setObjectName(QStringLiteral("DBEditDescricao"));
    DBEditDescricao->setMaxLength(40);
    DBEditDescricao->SetDataSource(owner->DS_MainTable);
    DBEditDescricao->SetDataField(QStringLiteral("DESCRICAO"));
    // Upper case as typed.
    connect(DBEditDescricao, &QLineEdit::textEdited, DBEditDescricao, [e = DBEditDescricao](const QString &texto) {
        // The caret is read before setText, which moves it to the end of the text. Typing b after
        // NOT in "NOT A" gives "NOTb A" with the caret at 4; the text becomes "NOTB A" and the
        // caret returns to 4. setText does not emit textEdited, so the handler does not call
        // itself.
        const int cursor = e->cursorPosition();
        if (texto != texto.toUpper()) {
            e->setText(texto.toUpper());
            e->setCursorPosition(cursor);
        }
    });
    linha->addWidget(new QLabel(tr("Código"), Client()));
    linha->addWidget(DBText1);
    linha->addWidget(new QLabel(tr("Descrição"), Client()));
    linha->addWidget(DBEditDescricao, 1);
    layout->addLayout(linha);
    GroupBox1 = new QGroupBox(tr("Layout"), Client());
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto *grupo = new QHBoxLayout(GroupBox1);
    B_AbrirArquivo = new QToolButton(GroupBox1);
    B_AbrirArquivo->setObjectName(QStringLiteral("B_AbrirArquivo"));
    B_AbrirArquivo->setText(tr("A&brir Arquivo"));
    grupo->addWidget(B_AbrirArquivo);
    grupo->addStretch();
    layout->addWidget(GroupBox1);
    connect(B_AbrirArquivo, &QToolButton::clicked, this, Guard([this] { B_AbrirArquivoClick(); }));

    // The data sources are children of this window and are freed with it; the queries they point
    // to are its members.
    DS_NotaFiscal = new TDataSource(this);
    DS_NotaFiscal->setObjectName(QStringLiteral("DS_NotaFiscal"));
    DS_NotaFiscal->SetDataSet(&Q_NotaFiscal);
    DS_ItemNota = new TDataSource(this);
    DS_ItemNota->setObjectName(QStringLiteral("DS_ItemNota"));
    DS_ItemNota->SetDataSet(&Q_ItemNota);
    DS_Imprime_Comprovante_Retencao = new TDataSource(this);
    DS_Imprime_Comprovante_Retencao->setObjectName(QStringLiteral("DS_Imprime_Comprovante_Retencao"));
    DS_Imprime_Comprovante_Retencao->SetDataSet(&Q_Imprime_Comprovante_Retencao);
    Q_Imprime_Comprovante_Retencao.SQL.SetText(QString::fromUtf8(kSqlComprovanteRetencao));

    // The template is looked up by description, not by code, so the description must be saved
    // before this runs. The id is selected as well because the update below needs it as
    // OLD_ID_LAYOUT_NOTA_FISCAL.
    ppQ_Reports.SQL.SetText(QStringLiteral("/*PRG# 9114*/ select l.layout, l.id_layout_nota_fiscal, l.descricao"
                                           " from kaldo_fis.layout_nota_fiscal l where l.descricao = :NOME"));
    // Touches the template column alone, the counterpart of the list's update, which touches only
    // the description.
    UPD_ppQ_Reports.ModifySQL.SetText(QStringLiteral(
        "update kaldo_fis.layout_nota_fiscal set layout = :LAYOUT"
        " where id_layout_nota_fiscal = cast(:OLD_ID_LAYOUT_NOTA_FISCAL as numeric)"));
    ppQ_Reports.UpdateObject = &UPD_ppQ_Reports;
    ppQ_Reports.AfterPost = [this](TDataSet &) { ppQ_ReportsAfterPost(); };
}

TF_LayoutNotaFiscalDetalhe::~TF_LayoutNotaFiscalDetalhe() = default;

void TF_LayoutNotaFiscalDetalhe::FormShow()
{
    TF_DetailGrid5::FormShow();
    // MainTable may be unset or closed when the window is shown; the label is then blank. It is a
    // plain label filled only here, so it does not follow later moves in the table.
    const TField *codigo = MainTable && MainTable->Active() ? MainTable->FindField(QStringLiteral("ID_LAYOUT_NOTA_FISCAL"))
                                                            : nullptr;
    DBText1->setText(codigo && !codigo->IsNull() ? QString::number(codigo->AsLargeInt()) : QString());
    DBEditDescricao->setFocus();
}

void TF_LayoutNotaFiscalDetalhe::FormClose(TCloseAction &action)
{
    TF_DetailGrid5::FormClose(action);
}

void TF_LayoutNotaFiscalDetalhe::B_AbrirArquivoClick()
{
    TQuery &lista = m_lista->MainTable;
    // Points the inherited pointer at the list's table before Grava, which may run here without
    // the editor having been given a table.
    MainTable = &lista;
    // A pending edit is saved so that the lookup by description finds the row as the user now sees
    // it. The table then goes back into edit mode, leaving the user where they were.
    if (lista.Editing()) {
        Grava();
        lista.Edit();
    }
    const TField &descricao = lista.FieldByName(QStringLiteral("DESCRICAO"));
    // LoadReport finds the template by this text and names the report after it, so a blank
    // description, spaces included, ends the click here.
    if (descricao.IsNull() || descricao.AsString().trimmed().isEmpty()) {
        MessageDlg(tr("É necessário preencher o campo Descrição! Por favor, verifique!"), TMsgDlgType::mtError, mbOK);
        Abort();
    }
    DesignReport();
}

// Runs one design session. The report and its row are loaded before the designer exists, and the
// designer is freed and its pointer nulled on both the normal and the failing way out, since
// DesignerClose tests that pointer.
void TF_LayoutNotaFiscalDetalhe::DesignReport()
{
    LoadReport();
    TDatabase &db = ppQ_Reports.Database();
    RB_Designer = TForm::Create<TReportDesigner>(this);
    try {
        RB_Designer->SetCaption(tr("Gerador de Relatórios"));
        RB_Designer->setWindowState(Qt::WindowMaximized);
        RB_Designer->AllowSaveToFile = true;
        RB_Designer->OnClose = [this] { return DesignerClose(); };
        RB_Designer->SetReport(CurrentReport.get());
        // A transaction that is already open is joined, not nested. The state is asked again after
        // ShowModal because a save inside the designer commits through ppQ_ReportsAfterPost and
        // may leave none open.
        if (!db.InTransaction())
            db.StartTransaction();
        RB_Designer->ShowModal();
    } catch (...) {
        // The commit is wrapped in Guarded so that the cleanup below can go on and the original
        // exception is the one rethrown.
        if (db.InTransaction())
            Guarded([&db] { db.Commit(); });
        RB_Designer->Free();
        RB_Designer = nullptr;
        throw;
    }
    if (db.InTransaction())
        db.Commit();
    RB_Designer->Free();
    RB_Designer = nullptr;
}

// The order matters: NewReport must come first because AtualizaQuerysReport binds pipelines to
// CurrentReport, and the queries are closed before their SQL is prepared again. ppQ_Reports is
// left open on the row, since DesignerClose edits that same row.
void TF_LayoutNotaFiscalDetalhe::LoadReport()
{
    NewReport();
    DestroiFonteDados();
    AtualizaQuerysReport();
    const QString descricao = m_lista->MainTable.FieldByName(QStringLiteral("DESCRICAO")).AsString();
    ppQ_Reports.Close();
    ppQ_Reports.ParamByName(QStringLiteral("NOME")).SetAsString(descricao);
    ppQ_Reports.Open();
    // No row, or a row whose template is still null, leaves the blank report from NewReport, which
    // is how a new layout starts.
    const TField *layout = ppQ_Reports.IsEmpty() ? nullptr : ppQ_Reports.FindField(QStringLiteral("LAYOUT"));
    if (layout && !layout->IsNull())
        CurrentReport->LoadFromXml(layout->AsString());
    // Assigned after the load, so the report bears the row's description whatever the XML held.
    CurrentReport->Name = descricao;
}

void TF_LayoutNotaFiscalDetalhe::NewReport()
{
    // Frees the previous report before the next one is built, so the two never exist together.
    CurrentReport.reset();
    CurrentReport = std::make_unique<TReport>();
    CurrentReport->DeviceType = QStringLiteral("Printer");
}

void TF_LayoutNotaFiscalDetalhe::AtualizaQuerysReport()
{
    // The console's invoice and item queries, SQL and parameter types.
    NotaFormulario::PreparaNotaFiscal(Q_NotaFiscal);
    NotaFormulario::PreparaItemNota(Q_ItemNota);
    // Templates refer to their data by these pipeline names. Renaming one would cut stored
    // templates off from their fields.
    CurrentReport->SetPipeline(QStringLiteral("RBpp_NotaFiscal"), &Q_NotaFiscal);
    CurrentReport->SetPipeline(QStringLiteral("RBpp_ItemNota"), &Q_ItemNota);
    CurrentReport->SetPipeline(QStringLiteral("RBpp_Imprime_Comprovante_Retencao"), &Q_Imprime_Comprovante_Retencao);
}

// Despite the name nothing is destroyed: the three queries are only closed and are opened or
// prepared again later.
void TF_LayoutNotaFiscalDetalhe::DestroiFonteDados()
{
    for (TQuery *q : {&Q_NotaFiscal, &Q_ItemNota, &Q_Imprime_Comprovante_Retencao})
        q->Close();
}

// Returning false keeps the designer open. An unmodified report closes without a question; Cancel
// returns to the drawing, No closes and drops the changes, and Yes stores the XML first.
bool TF_LayoutNotaFiscalDetalhe::DesignerClose()
{
    if (!RB_Designer || !RB_Designer->Modified())
        return true;
    if (CurrentReport->Name.isEmpty())
        CurrentReport->Name = m_lista->MainTable.FieldByName(QStringLiteral("DESCRICAO")).AsString();
    const TModalResult resposta = MessageDlg(tr("Deseja salvar as alterações?"), TMsgDlgType::mtConfirmation,
                                             mbYes | mbNo | mbCancel);
    if (resposta == mrCancel)
        return false;
    if (resposta == mrYes) {
        // With no row there is nothing to edit, so the save stops with an error and the modified
        // mark stays set.
        if (ppQ_Reports.IsEmpty())
            throw Exception(tr("Layout %1 não encontrado").arg(CurrentReport->Name));
        ppQ_Reports.Edit();
        ppQ_Reports.FieldByName(QStringLiteral("LAYOUT")).SetValue(CurrentReport->SaveToXml());
        ppQ_Reports.Post();
        // Cleared only after the post succeeded, so a failed save still counts as unsaved work.
        RB_Designer->SetModified(false);
    }
    return true;
}

// Makes a save permanent at once instead of waiting for the designer to close. The check is needed
// because the post may happen with no transaction open.
void TF_LayoutNotaFiscalDetalhe::ppQ_ReportsAfterPost()
{
    TDatabase &db = ppQ_Reports.Database();
    if (db.InTransaction())
        db.Commit();
}
