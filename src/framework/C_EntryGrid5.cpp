/*
 * Shows a query in a grid and keeps the toolbar and menu in step with it. FormShow reads the
 * rights and opens MainTable; each open, post or delete then returns through the query's events to
 * Ativa_Desativa_Botoes. The menu items only click their toolbar buttons, so one set of handlers
 * serves both. A title click rewrites the ORDER BY section and reopens the query, while the filter
 * dialog receives MainTable and a copy of the criteria kept in Q_Criterio_Filtro2.
 */
#include "framework/C_EntryGrid5.h"
#include "framework/C_FiltroGlobal2.h"
#include "framework/C_Menus.h"
#include "framework/U_Listagem5.h"
#include "framework/core/SecoesSQL.h"
#include "platform/core/TDatabase.h"

#include <QApplication>
#include <QMenu>
#include <QMetaObject>
#include <QSqlDriver>
#include <QToolButton>

namespace {

// The hourglass while a list query is rewritten and reopened, also on failure.
class CursorEspera
{
public:
    CursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { QApplication::restoreOverrideCursor(); }
};

// The field name as the driver spells and quotes it; the column's own name
// when its field is not known.
QString identificadorColuna(const TGridColumn &column, const TQuery &query)
{
    // The field's own spelling matters because a quoted SQL name keeps its case.
    const TField *field = query.FindField(column.FieldName());
    const QString name = field ? field->FieldName() : column.FieldName();
    if (QSqlDriver *driver = query.Database().Connection().driver())
        return driver->escapeIdentifier(name, QSqlDriver::FieldName);
    return IdentificadorSQL(name);
}

// Gives null for a missing view, a view without a data source or a data set that is not a TQuery;
// callers must test for it.
TQuery *queryOf(const TCustomGridView *view)
{
    if (!view || !view->DataSource())
        return nullptr;
    return dynamic_cast<TQuery *>(view->DataSource()->DataSet());
}

// The database does the sorting, so the query has to run again. The new text is prepared on a copy
// while the query is still open, and reopening fires AfterOpen, which refreshes the buttons.
void reordena(TQuery &query, const QString &ordem)
{
    CursorEspera espera;
    QStringList sql = query.SQL.Lines();
    DefineOrdem(sql, ordem);
    query.Close();
    query.SQL.SetLines(sql);
    query.Open();
}

} // namespace

TF_EntryGrid5::TF_EntryGrid5(QWidget *owner) : TForm(owner), ToolBar(*this), DS_MainTable(new TDataSource(this))
{
    setObjectName(QStringLiteral("F_EntryGrid5"));
    KeyPreview = true;
    DS_MainTable->setObjectName(QStringLiteral("DS_MainTable"));
    DS_MainTable->SetDataSet(&MainTable);
    // With cached updates a Post stays in memory until ApplyUpdates, which writes it through
    // UPD_MainTable. The record editor depends on this to save or discard a record as a whole.
    MainTable.CachedUpdates = true;
    MainTable.UpdateObject = &UPD_MainTable;
    // The events lead to virtual methods. An override that does not call the base method leaves
    // the button states as they were.
    MainTable.AfterOpen = [this](TDataSet &) { MainTableAfterOpen(); };
    MainTable.AfterPost = [this](TDataSet &) { MainTableAfterPost(); };
    MainTable.AfterDelete = [this](TDataSet &) { MainTableAfterDelete(); };

    B_Novo = ToolBar.AddButton(QStringLiteral("B_Novo"), tr("&Novo"), tr("Cria um novo registro"));
    B_Altera = ToolBar.AddButton(QStringLiteral("B_Altera"), tr("&Altera"), tr("Altera o registro corrente"));
    B_Exclui = ToolBar.AddButton(QStringLiteral("B_Exclui"), tr("&Exclui"), tr("Exclui o registro corrente"));
    B_Localiza = ToolBar.AddButton(QStringLiteral("B_Localiza"), tr("&Localiza"), tr("Localiza um registro"));
    B_Pesquisa_Principal = ToolBar.AddButton(QStringLiteral("B_Pesquisa_Principal"), tr("&Pesquisa"), QString());
    B_Filtro = ToolBar.AddButton(QStringLiteral("B_Filtro"), tr("&Filtro"), tr("Filtra os dados"));
    B_Print = ToolBar.AddButton(QStringLiteral("B_Print"), tr("&Imprime"), tr("Imprime relatório de conferência"));
    B_Sair = ToolBar.AddButton(QStringLiteral("B_Sair"), tr("&Sair"), tr("Fechar a janela"));
    // Hidden by default; its click still leads to the virtual B_Pesquisa_PrincipalClick once a
    // descendant shows it.
    SetButtonVisible(B_Pesquisa_Principal, false);

    connect(B_Novo, &QToolButton::clicked, this, Guard([this] { B_NovoClick(); }));
    connect(B_Altera, &QToolButton::clicked, this, Guard([this] { B_AlteraClick(); }));
    connect(B_Exclui, &QToolButton::clicked, this, Guard([this] { B_ExcluiClick(); }));
    connect(B_Localiza, &QToolButton::clicked, this, Guard([this] { B_LocalizaClick(); }));
    connect(B_Pesquisa_Principal, &QToolButton::clicked, this, Guard([this] { B_Pesquisa_PrincipalClick(); }));
    connect(B_Filtro, &QToolButton::clicked, this, Guard([this] { B_FiltroClick(); }));
    connect(B_Print, &QToolButton::clicked, this, Guard([this] { B_PrintClick(); }));
    connect(B_Sair, &QToolButton::clicked, this, Guard([this] { B_SairClick(); }));

    PopupMenu1 = AttachContextMenu(*this, QStringLiteral("PopupMenu1"));
    Novo1 = AddMenuItem(*this, *PopupMenu1, QStringLiteral("Novo1"), tr("&Novo"), Qt::Key_Insert,
                        [this] { Novo1Click(); });
    Altera1 = AddMenuItem(*this, *PopupMenu1, QStringLiteral("Altera1"), tr("&Altera"),
                          QKeySequence(Qt::ALT | Qt::Key_Return), [this] { Altera1Click(); });
    Exclui1 = AddMenuItem(*this, *PopupMenu1, QStringLiteral("Exclui1"), tr("&Exclui"),
                          QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] { Exclui1Click(); });
    Filtro1 = AddMenuItem(*this, *PopupMenu1, QStringLiteral("Filtro1"), tr("&Filtro"),
                          QKeySequence(Qt::CTRL | Qt::Key_F), [this] { Filtro1Click(); });
    Imprime1 = AddMenuItem(*this, *PopupMenu1, QStringLiteral("Imprime1"), tr("&Imprime"),
                           QKeySequence(Qt::CTRL | Qt::Key_P), [this] { Imprime1Click(); });
    Sair1 = AddMenuItem(*this, *PopupMenu1, QStringLiteral("Sair1"), tr("&Sair"),
                        QKeySequence(Qt::ALT | Qt::Key_F4), [this] { Sair1Click(); });
}

// C++ destroys the members before the QObject base deletes the child objects, so MainTable would
// go before DS_MainTable, which is a child of the form.
TF_EntryGrid5::~TF_EntryGrid5()
{
    // The grids of the descendant go with the widgets; their source must not
    // outlive the query it watches.
    DS_MainTable->SetDataSet(nullptr);
}

QString TF_EntryGrid5::IDS_0()
{
    return QCoreApplication::translate("siLang_F_EntryGrid5", "Listagem ", "IDS_0");
}

void TF_EntryGrid5::FormCreate()
{
    TApplication::ProcessMessages();
}

// The rights must be read before the query opens, because opening fires AfterOpen and that sets
// the buttons from the NO_ flags. The stored criteria are emptied first, so each showing starts
// without them.
void TF_EntryGrid5::FormShow()
{
    Q_Criterio_Filtro2.EmptyDataSet();
    TApplication::ProcessMessages();
    try {
        LeDireitos(NO_Insert, NO_Update, NO_Delete);
    } catch (...) {
        // Without its rights the window does not open.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        // The close above is queued because the window is still in the middle of being shown. The
        // rethrow passes the error on and skips opening MainTable.
        throw;
    }
    MainTable.Open();
    // Needed when MainTable was still open from an earlier showing, since Open then does nothing
    // and AfterOpen does not fire.
    Ativa_Desativa_Botoes();
}

// Only the criteria are closed here; MainTable stays open until FormDestroy, so a window that is
// closed and shown again still has its rows.
void TF_EntryGrid5::FormClose(TCloseAction &action)
{
    Q_Criterio_Filtro2.Close();
}

void TF_EntryGrid5::FormDestroy()
{
    MainTable.Close();
}

void TF_EntryGrid5::FormKeyPress(QChar &key)
{
    MoveOnEnter(key, false);
}

// Runs on a query of its own, so MainTable is not disturbed. The three flags are assigned only
// after Open succeeds; if it throws, the caller's values stay as they were.
void TF_EntryGrid5::LeDireitos(bool &noInsert, bool &noUpdate, bool &noDelete)
{
    TQuery q;
    q.SQL.SetLines({QStringLiteral("SELECT coalesce(kaldo_pkg_kaldo.get_no_insert(),0) no_insert,"),
                    QStringLiteral("       coalesce(kaldo_pkg_kaldo.get_no_update(),0) no_update,"),
                    QStringLiteral("       coalesce(kaldo_pkg_kaldo.get_no_delete(),0) no_delete from dual")});
    q.Open();
    // Only 1 means not allowed. A function that returns null becomes 0 through coalesce and leaves
    // the action allowed.
    noInsert = q.FieldByName(QStringLiteral("no_insert")).AsInteger() == 1;
    noUpdate = q.FieldByName(QStringLiteral("no_update")).AsInteger() == 1;
    noDelete = q.FieldByName(QStringLiteral("no_delete")).AsInteger() == 1;
    q.Close();
}

// With rows and NO_Delete set, B_Altera and B_Print are on and B_Exclui is off; with an empty or
// closed list all three are off. B_Altera does not depend on NO_Update, because the record editor
// opens read-only without that right.
void TF_EntryGrid5::Ativa_Desativa_Botoes()
{
    B_Novo->setEnabled(!NO_Insert);
    const bool temLinhas = MainTable.Active() && !MainTable.IsEmpty();
    if (temLinhas) {
        // A hidden button is skipped and keeps its state, except B_Exclui, which is turned off
        // when it is hidden and the list has rows.
        if (ButtonVisible(B_Altera))
            B_Altera->setEnabled(true);
        if (ButtonVisible(B_Print))
            B_Print->setEnabled(true);
        B_Exclui->setEnabled(ButtonVisible(B_Exclui) && !NO_Delete);
    } else {
        for (QToolButton *b : {B_Altera, B_Exclui, B_Print}) {
            if (ButtonVisible(b))
                b->setEnabled(false);
        }
    }
    // The menu copies the final button states, so this must stay after the buttons are set.
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    Imprime1->setEnabled(B_Print->isEnabled());
}

// The base only takes the focus from the active control; the search itself is left to an override.
void TF_EntryGrid5::B_LocalizaClick()
{
    SetActiveControl(nullptr);
}

void TF_EntryGrid5::B_FiltroClick()
{
    TJanelaTemporaria<TF_FiltroGlobal2> dialogo(&F_FiltroGlobal2, this);
    // FormClose closes the criteria and they may not have been opened yet, so they are opened
    // before being copied.
    if (!Q_Criterio_Filtro2.Active())
        Q_Criterio_Filtro2.Open();
    // The dialog works on a copy. The stored criteria change only when OK is set after Filtro
    // returns, so a cancelled dialog leaves the previous ones for the next time.
    dialogo->Q_Criterio.CopiaDe(Q_Criterio_Filtro2);
    dialogo->Filtro(MainTable);
    if (dialogo->OK)
        Q_Criterio_Filtro2.CopiaDe(dialogo->Q_Criterio);
}

void TF_EntryGrid5::B_PrintClick()
{
    ImprimeListagem(*this, Grid, cxGridTV, cxGridBandTV);
}

void TF_EntryGrid5::B_SairClick()
{
    Close();
}

// Clicking the button instead of calling B_NovoClick keeps the button's disabled state and its
// guarded handler in force for the menu and shortcut; the other menu handlers do the same.
void TF_EntryGrid5::Novo1Click()
{
    B_Novo->click();
}

void TF_EntryGrid5::Altera1Click()
{
    B_Altera->click();
}

void TF_EntryGrid5::Exclui1Click()
{
    B_Exclui->click();
}

void TF_EntryGrid5::Filtro1Click()
{
    B_Filtro->click();
}

void TF_EntryGrid5::Imprime1Click()
{
    B_Print->click();
}

void TF_EntryGrid5::Sair1Click()
{
    B_Sair->click();
}

void TF_EntryGrid5::MainTableAfterOpen()
{
    Ativa_Desativa_Botoes();
}

// The first record posted into an empty list makes the change, delete and print buttons available.
void TF_EntryGrid5::MainTableAfterPost()
{
    Ativa_Desativa_Botoes();
}

// Deleting the last row leaves the list empty, so the buttons that need a record go off.
void TF_EntryGrid5::MainTableAfterDelete()
{
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::CliqueTitulo(TColumn &Column)
{
    TQuery *query = queryOf(Column.View());
    if (!query)
        return;
    reordena(*query, QStringLiteral("ORDER BY ") + identificadorColuna(Column, *query));
}

void TF_EntryGrid5::CliqueTituloCxGrid(TcxGridDBTableView &pGrid, TcxCustomGridColumn *Column)
{
    // The focused column takes precedence; the one passed in serves only when the view has no
    // focus column.
    TcxCustomGridColumn *coluna = pGrid.Controller.FocusedColumn();
    if (!coluna)
        coluna = Column;
    TQuery *query = dynamic_cast<TQuery *>(pGrid.DataController.DataSet());
    if (!coluna || !query)
        return;
    // The direction comes from the order the column shows now: unsorted gives ascending, ascending
    // gives descending, and descending gives ascending again.
    const bool descendente = coluna->SortOrder() == TcxDataSortOrder::soAscending;
    // The view keeps the order it shows, so the next click turns it round.
    for (int i = 0; i < pGrid.ColumnCount(); ++i) {
        // The query is ordered by one column only, so the sort marks of the others are cleared to
        // match.
        if (pGrid.Column(i) != coluna)
            pGrid.Column(i)->SetSortOrder(TcxDataSortOrder::soNone);
    }
    coluna->SetSortOrder(descendente ? TcxDataSortOrder::soDescending : TcxDataSortOrder::soAscending);
    // The direction is always written out, so a first click on an unsorted column ends in ASC and
    // the second in DESC.
    reordena(*query, QStringLiteral("ORDER BY ") + identificadorColuna(*coluna, *query)
                         + (descendente ? QStringLiteral(" DESC") : QStringLiteral(" ASC")));
    // Reopening moves the focus to the first column; the next click on the
    // same title must find this one again.
    pGrid.Controller.SetFocusedColumn(coluna);
}
