/*
 * Runs a modal editor over a query that belongs to the caller. NovoRegistro and AlteraRegistro
 * read the rights, adjust the buttons, put the record in insert or edit state and stay in
 * ShowModal until the window closes. Meanwhile the buttons write the pending edits, run the
 * field's exit handler and call Grava, and FormClose asks about whatever is still unsaved.
 * SavedObjects and SaveObjectsNow carry the read-only mode from AlteraRegistro through
 * FormActivate to the next NovoRegistro. MainTable must be set before Novo, Altera, Grava or
 * Cancela runs, since they use it untested.
 */
#include "framework/C_DetailGrid5.h"
#include "framework/C_EntryGrid5.h"
#include "framework/C_Menus.h"
#include "framework/core/SecoesSQL.h"
#include "framework/core/U_RotinasBD.h"
#include "platform/TCustomGridView.h"
#include "platform/TEditControl.h"
#include "platform/core/TDatabase.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSqlDriver>
#include <QToolButton>

namespace {

// Ties the hourglass to a scope, so the cursor comes back also when reopening a query throws.
class CursorEspera
{
public:
    CursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { QApplication::restoreOverrideCursor(); }
};

// A menu item of one of the window's context menus (not a separator, not
// an action Qt makes for its own widgets).
bool itemDeMenu(QAction *action)
{
    // An entry that opens a submenu is left out too; the items inside it are judged on their own.
    if (action->isSeparator() || action->menu())
        return false;
    // An action may belong to several objects: the PopupMenu2 items are also added to grids, and
    // still count through their menu.
    const auto owners = action->associatedObjects();
    return std::any_of(owners.begin(), owners.end(), [](QObject *o) { return qobject_cast<QMenu *>(o); });
}

// Qt gives its internal helper widgets names that begin with "qt_"; the read-only mode must not
// touch them.
bool interno(const QObject *object)
{
    return object->objectName().startsWith(QLatin1String("qt_"));
}

} // namespace

TF_DetailGrid5::TF_DetailGrid5(QWidget *owner) : TForm(owner), ToolBar(*this)
{
    setObjectName(QStringLiteral("F_DetailGrid5"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    KeyPreview = true;
    B_Novo = ToolBar.AddButton(QStringLiteral("B_Novo"), tr("&Novo"), tr("Gravar e inserir um registro"));
    B_Grava = ToolBar.AddButton(QStringLiteral("B_Grava"), tr("&Grava"), tr("Gravar e fechar a tela"));
    B_Sair = ToolBar.AddButton(QStringLiteral("B_Sair"), tr("&Sair"), tr("Fechar a janela"));
    connect(B_Novo, &QToolButton::clicked, this, Guard([this] { B_NovoClick(); }));
    connect(B_Grava, &QToolButton::clicked, this, Guard([this] { B_GravaClick(); }));
    connect(B_Sair, &QToolButton::clicked, this, Guard([this] { B_SairClick(); }));

    PopupMenu1 = AttachContextMenu(*this, QStringLiteral("PopupMenu1"));
    Novo1 = AddMenuItem(*this, *PopupMenu1, QStringLiteral("Novo1"), tr("&Novo"), Qt::Key_Insert,
                        [this] { Novo1Click(); });
    Grava1 = AddMenuItem(*this, *PopupMenu1, QStringLiteral("Grava1"), tr("&Grava"),
                         QKeySequence(Qt::CTRL | Qt::Key_S), [this] { Grava1Click(); });
    Sair1 = AddMenuItem(*this, *PopupMenu1, QStringLiteral("Sair1"), tr("&Sair"), Qt::Key_Escape,
                        [this] { Sair1Click(); });

    // Its items act only in the grid it is attached to, so Insert there adds
    // a detail row instead of a new record.
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    auto item = [this](const QString &name, const QString &caption, const QKeySequence &key) {
        QAction *a = PopupMenu2->addAction(caption);
        a->setObjectName(name);
        a->setShortcut(key);
        a->setShortcutContext(Qt::WidgetShortcut);
        return a;
    };
    Adiciona1 = item(QStringLiteral("Adiciona1"), tr("&Adiciona"), Qt::Key_Insert);
    Modifica1 = item(QStringLiteral("Modifica1"), tr("&Modifica"), Qt::Key_Return);
    Exclui1 = item(QStringLiteral("Exclui1"), tr("&Exclui"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
}

TF_DetailGrid5::~TF_DetailGrid5() = default;

QString TF_DetailGrid5::IDS_0()
{
    return QCoreApplication::translate("siLang_F_DetailGrid5", "Deseja excluir registro?", "IDS_0");
}

QString TF_DetailGrid5::IDS_1()
{
    return QCoreApplication::translate("siLang_F_DetailGrid5", "Dados alterados. Deseja gravar o registro?", "IDS_1");
}

// Adding the actions to the grid itself makes their shortcuts work while the menu is closed. Call
// it once for a grid, because each call connects the menu request again.
void TF_DetailGrid5::UsePopupMenu2(QWidget &grid)
{
    grid.addActions(PopupMenu2->actions());
    grid.setContextMenuPolicy(Qt::CustomContextMenu);
    // The position arrives in the grid's own coordinates, while popup expects screen coordinates.
    // The grid is the sender, so the captured reference lasts as long as the connection.
    connect(&grid, &QWidget::customContextMenuRequested, PopupMenu2,
            [this, &grid](const QPoint &at) { PopupMenu2->popup(grid.mapToGlobal(at)); });
}

// Uses the list window's static reader, so the rights come from the database again at each call
// instead of being taken over from the list.
void TF_DetailGrid5::LeDireitos()
{
    TF_EntryGrid5::LeDireitos(NO_Insert, NO_Update, NO_Delete);
}

// Undoes entraSomenteLeitura. With nothing saved it only resets the counters, so it can run before
// any new record.
void TF_DetailGrid5::restauraEstados()
{
    for (int i = 0; i < SavedObjects.size(); ++i) {
        const TSavedObject &saved = SavedObjects[i];
        if (i == 0) {
            if (saved.OnShow)
                ShowHandlerAttached = true;
            continue;
        }
        // The pointer turns null when a control has been deleted since it was saved.
        QObject *object = saved.SavedObject;
        if (!object)
            continue;
        // A grid saved its ReadOnly flag and has only the default in Enabled, so it must be picked
        // out before the general widget branch.
        if (auto *grid = qobject_cast<TCustomGridView *>(object))
            grid->SetReadOnly(saved.ReadOnly);
        else if (auto *action = qobject_cast<QAction *>(object))
            action->setEnabled(saved.Enabled);
        else if (auto *widget = qobject_cast<QWidget *>(object))
            widget->setEnabled(saved.Enabled);
    }
    SavedObjects.clear();
    SavedObjectsCount = 0;
    SaveObjectsNow = false;
}

void TF_DetailGrid5::aplicaDireitoInsercao()
{
    // "Gravar e inserir" is an insert: without the insert right it is off,
    // and it gets back the state it had once the right returns.
    if (NO_Insert && !m_novoBloqueado) {
        // The states are noted only on the change to blocked. A second pass while blocked would
        // store the false set here and lose the real state.
        m_novoAntes = B_Novo->isEnabled();
        m_novo1Antes = Novo1->isEnabled();
        B_Novo->setEnabled(false);
        Novo1->setEnabled(false);
        m_novoBloqueado = true;
    } else if (!NO_Insert && m_novoBloqueado) {
        B_Novo->setEnabled(m_novoAntes);
        Novo1->setEnabled(m_novo1Antes);
        m_novoBloqueado = false;
    }
}

// FormClose may leave the record in edit state, for example when nothing changed or the update
// right is missing. Cancelling here keeps the caller's list from staying in edit after the window
// is gone.
void TF_DetailGrid5::terminaEdicao()
{
    if (MainTable && MainTable->Editing())
        MainTable->Cancel();
}

void TF_DetailGrid5::NovoRegistro(TQuery &MTable)
{
    MainTable = &MTable;
    LeDireitos();
    if (NO_Insert)
        Abort();
    // The restore must come before aplicaDireitoInsercao. If a read-only run began with B_Novo
    // already blocked, its saved state is false; the restore puts back false, and the next call
    // then returns the state from before the block.
    restauraEstados();
    aplicaDireitoInsercao();
    Novo();
    ShowModal();
    terminaEdicao();
}

void TF_DetailGrid5::AlteraRegistro(TQuery &MTable)
{
    MainTable = &MTable;
    LeDireitos();
    // An earlier read-only run may have turned the flag off without a NovoRegistro since. It is
    // taken back from entry 0 before a new snapshot overwrites that entry.
    if (!ShowHandlerAttached && !SavedObjects.isEmpty() && SavedObjects[0].OnShow)
        ShowHandlerAttached = true;
    // This only requests the read-only mode; FormActivate does the locking and clears the request.
    SaveObjectsNow = NO_Update;
    aplicaDireitoInsercao();
    // The record enters edit state even without the update right; FormClose then saves nothing and
    // terminaEdicao cancels it.
    Altera();
    ShowModal();
    terminaEdicao();
}

// Deletes without showing the window. With Pergunta true the answer replaces Retorno; with
// Pergunta false and Retorno left at 0 nothing is deleted, as only mrYes goes on.
void TF_DetailGrid5::ExcluiRegistro(TQuery &MTable, bool Pergunta, int Retorno)
{
    LeDireitos();
    if (NO_Delete)
        Abort();
    if (Pergunta)
        Retorno = MessageDlg(IDS_0(), TMsgDlgType::mtConfirmation, mbYes | mbNo);
    if (Retorno != mrYes)
        return;
    MainTable = &MTable;
    // The transaction is the shared connection's: whatever is open at the
    // end is committed or rolled back, also one the caller began.
    TDatabase &db = MTable.Database();
    if (!db.InTransaction())
        db.StartTransaction();
    try {
        // Delete only marks the row in the update cache; ApplyUpdates sends it to the database.
        // The hook runs before the commit, so an exception from it undoes the deletion as well.
        MTable.Delete();
        MTable.ApplyUpdates();
        if (OnCommit)
            OnCommit(1);
        // Tested again because the hook may have ended the transaction itself.
        if (db.InTransaction())
            db.Commit();
    } catch (...) {
        if (db.InTransaction())
            Guarded([&db] { db.Rollback(); });
        // Drops the cached deletion, so the row is back in the list when the error reaches the
        // caller.
        Cancela();
        throw;
    }
    // The cache is cleared only after the commit, since until then Cancela needs it to bring the
    // row back.
    MTable.CommitUpdates();
}

// Reads no rights and does not start an edit; it only turns off the two save buttons and their
// menu items while the window is open.
void TF_DetailGrid5::ConsultaRegistro(TQuery &MTable)
{
    MainTable = &MTable;
    const bool grava = B_Grava->isEnabled();
    const bool novo = B_Novo->isEnabled();
    const bool grava1 = Grava1->isEnabled();
    const bool novo1 = Novo1->isEnabled();
    B_Grava->setEnabled(false);
    B_Novo->setEnabled(false);
    Grava1->setEnabled(false);
    Novo1->setEnabled(false);
    // The destructor gives the states back also when ShowModal throws. It returns the former
    // values rather than true, because B_Novo may already be off for lack of the insert right.
    struct Devolve
    {
        TF_DetailGrid5 *f;
        bool grava, novo, grava1, novo1;
        ~Devolve()
        {
            f->B_Grava->setEnabled(grava);
            f->B_Novo->setEnabled(novo);
            f->Grava1->setEnabled(grava1);
            f->Novo1->setEnabled(novo1);
        }
    } devolve{this, grava, novo, grava1, novo1};
    ShowModal();
}

// NovoRegistro and B_NovoClick both come through here, so an override acts on the first record and
// on those that follow it.
void TF_DetailGrid5::Novo()
{
    MainTable->Insert();
}

// Grava calls this again after a failed save, so an override must bear running more than once for
// the same record.
void TF_DetailGrid5::Altera()
{
    MainTable->Edit();
}

void TF_DetailGrid5::Grava()
{
    TDatabase &db = MainTable->Database();
    if (!db.InTransaction())
        db.StartTransaction();
    try {
        // Post moves the record into the update cache and ends the edit state; ApplyUpdates then
        // writes it to the database inside the transaction.
        MainTable->Post();
        MainTable->ApplyUpdates();
        if (OnCommit)
            OnCommit(0);
        if (db.InTransaction())
            db.Commit();
    } catch (...) {
        if (db.InTransaction())
            Guarded([&db] { db.Rollback(); });
        // Brings the record back to edit state so the user can correct it. The rethrow keeps
        // B_GravaClick from closing the window and B_NovoClick from starting the next record.
        Altera();
        throw;
    }
    MainTable->CommitUpdates();
}

// Discards the whole update cache of the query, not just the current record's changes.
void TF_DetailGrid5::Cancela()
{
    MainTable->CancelUpdates();
}

// A click on a toolbar button or a shortcut need not move the focus, so the field's exit handler
// may not have run yet when a save begins.
void TF_DetailGrid5::ExecutaOnExit()
{
    QWidget *focused = ActiveControl();
    if (!focused)
        return;
    auto *edit = dynamic_cast<TEditControl *>(focused);
    if (edit && edit->DataLink()) {
        {
            // The handler is detached while the focus leaves and then called directly, so it runs
            // once and its exception reaches the caller before Grava starts. The inner block ends
            // the detachment before the focus returns.
            TExitHandlerDetach detach(*edit);
            SetActiveControl(nullptr);
            if (detach.Handler())
                detach.Handler()(*focused);
        }
    } else {
        SetActiveControl(nullptr);
    }
    // The handler may have disabled or hidden the control; then the focus is not put back.
    if (focused->isEnabled() && focused->isVisible() && focused->focusPolicy() != Qt::NoFocus)
        focused->setFocus(Qt::OtherFocusReason);
}

void TF_DetailGrid5::CliqueTitulo(TColumn &Column)
{
    TCustomGridView *view = Column.View();
    TQuery *query = view && view->DataSource() ? dynamic_cast<TQuery *>(view->DataSource()->DataSet()) : nullptr;
    if (!query)
        return;
    CursorEspera espera;
    // The field's own spelling is preferred because a quoted SQL name keeps its case.
    const TField *field = query->FindField(Column.FieldName());
    const QString name = field ? field->FieldName() : Column.FieldName();
    QSqlDriver *driver = query->Database().Connection().driver();
    const QString ordem = QStringLiteral("ORDER BY ")
                          + (driver ? driver->escapeIdentifier(name, QSqlDriver::FieldName) : IdentificadorSQL(name));
    QStringList sql = query->SQL.Lines();
    if (UltimaLinhaMarcador(sql, kMarcadorOrderBy) >= 0) {
        // Only the sort section changes.
        CortaSecaoOrdem(sql);
        // The marker is written again with the clause, so the next click finds the section.
        sql << kMarcadorOrderBy << ordem;
    } else {
        DefineOrdem(sql, ordem);
    }
    query->Close();
    query->SQL.SetLines(sql);
    query->Open();
}

// Sets both hooks to empty functions, so a descendant must assign its own after this has run.
void TF_DetailGrid5::FormCreate()
{
    OnCommit = [](int) {};
    OnCancel = [] {};
    FirstTabField = ActiveControl();
}

// Also called by B_NovoClick, to start the next record at the first field.
void TF_DetailGrid5::FormShow()
{
    if (FirstTabField && FirstTabField->isEnabled() && FirstTabField->focusPolicy() != Qt::NoFocus)
        FirstTabField->setFocus(Qt::OtherFocusReason);
}

// The request is cleared by the first pass, so a later activation does not save the already
// disabled states as the former ones.
void TF_DetailGrid5::FormActivate()
{
    if (SaveObjectsNow)
        entraSomenteLeitura();
}

void TF_DetailGrid5::entraSomenteLeitura()
{
    SavedObjects.clear();
    TSavedObject show;
    show.SavedObject = this;
    show.OnShow = ShowHandlerAttached;
    SavedObjects.append(show);
    ShowHandlerAttached = false;
    // The search goes through all levels of children, so it also reaches controls inside panels
    // and the items of the menus.
    for (QObject *object : findChildren<QObject *>()) {
        if (interno(object))
            continue;
        TSavedObject saved;
        saved.SavedObject = object;
        if (auto *button = qobject_cast<QToolButton *>(object)) {
            // B_Sair, and Sair1 below, stay enabled so that the window can still be closed.
            if (button == B_Sair)
                continue;
            saved.SavedClass = QStringLiteral("TSpeedButton");
            saved.Enabled = button->isEnabled();
            button->setEnabled(false);
        } else if (auto *action = qobject_cast<QAction *>(object)) {
            if (action == Sair1 || !itemDeMenu(action))
                continue;
            saved.SavedClass = QStringLiteral("TMenuItem");
            saved.Enabled = action->isEnabled();
            action->setEnabled(false);
        } else if (auto *grid = qobject_cast<TCustomGridView *>(object)) {
            saved.SavedClass = QStringLiteral("TDBGrid");
            saved.ReadOnly = grid->ReadOnly();
            grid->SetReadOnly(true);
        } else {
            continue;
        }
        SavedObjects.append(saved);
    }
    SavedObjectsCount = int(SavedObjects.size());
    SaveObjectsNow = false;
}

bool TF_DetailGrid5::EscreveCampoEmEdicao()
{
    auto *edit = dynamic_cast<TEditControl *>(ActiveControl());
    if (!edit)
        return true;
    // A text that does not read is left for the save to refuse (Yes) or
    // discarded with the record (No).
    try {
        edit->UpdateRecord();
    } catch (const std::exception &) {
        return false;
    }
    return true;
}

void TF_DetailGrid5::FormClose(TCloseAction &action)
{
    // Without the update right nothing typed is offered for saving.
    if (!MainTable || NO_Update)
        return;
    // The typed text counts for the question, but the field's checks (its
    // exit handler) belong to the save: answering "Não" discards the field
    // unchecked and closes at once.
    const bool textoPendente = MainTable->Editing() && !EscreveCampoEmEdicao();
    // Asks when a text could not be read, when posted changes wait in the cache, or when the
    // record differs both for the query and from what was shown. A field shown as 10, typed to 12
    // and back to 10, raises no question by itself.
    if (!MainTable->CachedUpdates
        || !(textoPendente || MainTable->PostedUpdatesPending()
             || (RegistroAlterado(MainTable) && AlteradoDesdeQueMostrou())))
        return;
    switch (MessageDlg(IDS_1(), TMsgDlgType::mtConfirmation, mbYes | mbNo | mbCancel)) {
    case mrYes:
        ExecutaOnExit();
        Grava();
        break;
    case mrNo:
        Cancela();
        break;
    default:
        // Cancels the closing; the record stays open for editing.
        action = TCloseAction::caNone;
        break;
    }
}

void TF_DetailGrid5::showEvent(QShowEvent *event)
{
    TForm::showEvent(event);
    NotaRegistroMostrado();
}

// Keeps the texts by field position. With no open query the list stays empty.
void TF_DetailGrid5::NotaRegistroMostrado()
{
    m_mostrado.clear();
    if (!MainTable || !MainTable->Active())
        return;
    for (int i = 0; i < MainTable->FieldCount(); ++i)
        m_mostrado << MainTable->Fields(i).AsString();
}

// When the comparison is impossible the answer is true, so FormClose does not take an unknown
// state for an unchanged one.
bool TF_DetailGrid5::AlteradoDesdeQueMostrou() const
{
    if (!MainTable || !MainTable->Active() || m_mostrado.size() != MainTable->FieldCount())
        return true;
    for (int i = 0; i < MainTable->FieldCount(); ++i) {
        const TField &field = MainTable->Fields(i);
        if (field.AsString() != m_mostrado.at(i))
            return true;
    }
    return false;
}

void TF_DetailGrid5::FormKeyPress(QChar &key)
{
    MoveOnEnter(key, true);
}

void TF_DetailGrid5::EscreveEdicoes()
{
    // A typed value its field refuses stops the save here, with one box,
    // instead of once per step that writes the edits.
    if (MainTable && MainTable->Editing())
        MainTable->UpdateRecord();
}

// Each step can throw and so keep Novo from being reached: first unreadable text, then the field's
// own check, then the save.
void TF_DetailGrid5::B_NovoClick()
{
    if (NO_Insert)
        Abort();
    EscreveEdicoes();
    ExecutaOnExit();
    Grava();
    Novo();
    if (ShowHandlerAttached)
        FormShow();
    // Without a new snapshot FormClose would compare the new record with the texts of the one just
    // saved.
    NotaRegistroMostrado();
}

void TF_DetailGrid5::B_GravaClick()
{
    EscreveEdicoes();
    ExecutaOnExit();
    Grava();
    // Grava has emptied the update cache, so FormClose finds nothing left to ask about.
    Close();
}

void TF_DetailGrid5::B_SairClick()
{
    Close();
}

// The menu items click their buttons, and click does nothing on a disabled button, so the menu and
// its shortcuts obey the button states.
void TF_DetailGrid5::Novo1Click()
{
    B_Novo->click();
}

void TF_DetailGrid5::Grava1Click()
{
    B_Grava->click();
}

void TF_DetailGrid5::Sair1Click()
{
    B_Sair->click();
}
