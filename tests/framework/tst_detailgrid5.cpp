// The editor base against a real PostgreSQL: saves and deletes inside the
// transaction with the OnCommit hook, the read-only run and its saved
// states, the closing question, the exit handler before a save and the
// record-changed test.
#include "framework/C_DetailGrid5.h"
#include "framework/U_Erro.h"
#include "framework/core/SecoesSQL.h"
#include "framework/core/U_RotinasBD.h"
#include "platform/DBCtrls.h"
#include "platform/core/Exceptions.h"
#include "platform/core/StatementCount.h"
#include "platform/core/TDatabase.h"
#include "platform/core/TUpdateSQL.h"
#include "platform/core/TDataSource.h"
#include "support/DbFixture.h"
#include "support/ScriptedDialogs.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <QToolBar>

namespace {

// A small concrete editor for the tests below: two edits bound to fields through Fonte, a grid,
// and one toolbar button that the base class does not create. It also records how often EditNome
// was left and what the field held at that moment, so a test can tell whether the exit handler ran
// before a save and saw the typed text. The test binds Fonte to its query after creation and must
// unbind it before the query goes.
class Editor : public TF_DetailGrid5
{
public:
    Editor()
    {
        auto *layout = new QHBoxLayout(Client());
        EditNome = new TDBEdit(Client());
        EditNome->setObjectName(QStringLiteral("DBEditNome"));
        EditNome->SetDataSource(&Fonte);
        EditNome->SetDataField(QStringLiteral("nome"));
        // Reads the field, not the edit's text: ValorNaSaida shows the typed text only if it had
        // already been written to the record when the handler ran. Without a MainTable it is left
        // empty.
        EditNome->OnExit = [this](QWidget &) {
            ++Saidas;
            ValorNaSaida = MainTable ? MainTable->FieldByName(QStringLiteral("nome")).AsString() : QString();
        };
        EditValor = new TDBEdit(Client());
        EditValor->setObjectName(QStringLiteral("DBEditValor"));
        EditValor->SetDataSource(&Fonte);
        EditValor->SetDataField(QStringLiteral("valor"));
        // The grid gets no data source here; the title-click test sets one when it needs the
        // columns.
        Grade = new TDBGrid(Client());
        Grade->setObjectName(QStringLiteral("DBGridItens"));
        // An additional button, to show that the read-only run also disables buttons the base does
        // not know by name, and later gives them back their own state.
        B_Extra = ToolBar.AddButton(QStringLiteral("B_Extra"), QStringLiteral("E&xtra"), QString());
        layout->addWidget(EditNome);
        layout->addWidget(EditValor);
        layout->addWidget(Grade);
        UsePopupMenu2(*Grade);
    }
    TDataSource Fonte;
    TDBEdit *EditNome;
    TDBEdit *EditValor;
    TDBGrid *Grade;
    QToolButton *B_Extra;
    int Saidas = 0;
    QString ValorNaSaida;
};

// The texts of the message boxes shown (the modal runs left out).
QStringList mensagens(const ScriptedDialogs &dialogs)
{
    QStringList textos;
    for (const ScriptedDialogs::Shown &s : dialogs.shown()) {
        if (s.kind == ScriptedDialogs::Kind::Message)
            textos << s.text;
    }
    return textos;
}

// Focus changes count only in an active window, so tests that type or move the focus call this
// first. A failing QVERIFY returns from this helper alone: the test is marked as failed, but its
// caller goes on.
void ativa(QWidget &w)
{
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

} // namespace

// Drives the editor through its real entry points against a table with two rows. A test queues its
// answers in ScriptedDialogs before the call that opens the editor; the queued function runs while
// the editor is shown, types, clicks and returns the modal result. What it sees is copied into
// locals and compared after the call. The database is then read to tell a commit from a rollback,
// with editor_log showing whether the OnCommit hook's own write survived.
class TestDetailGrid5 : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;
    std::unique_ptr<TQuery> lista;
    // Not owned by a smart pointer: cleanup() releases it with Free().
    Editor *editor = nullptr;

    int conta(const QString &sql) { return db->scalar(sql).toInt(); }
    // The flags deny: 1 takes the right away and 0 gives it back.
    void direitos(int noInsert, int noUpdate, int noDelete)
    {
        db->exec(QStringLiteral("select kaldo_pkg_kaldo.set_no_insert(%1), kaldo_pkg_kaldo.set_no_update(%2),"
                                " kaldo_pkg_kaldo.set_no_delete(%3)")
                     .arg(noInsert)
                     .arg(noUpdate)
                     .arg(noDelete));
    }
    // OnCommit writes a log row, so its fate shows the transaction's.
    void registraOnCommit(QList<int> *vistos = nullptr)
    {
        // The hook keeps the pointer it was given, so the list must live as long as the editor may
        // call it. The tests receive 0 for a save and 1 for a delete.
        editor->OnCommit = [this, vistos](int operacao) {
            if (vistos)
                *vistos << operacao;
            TQuery q;
            q.SQL.SetLines({QStringLiteral("insert into editor_log (operacao) values (:op)")});
            q.ParamByName(QStringLiteral("op")).SetAsInteger(operacao);
            q.ExecSQL();
        };
    }

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<DbFixture>();
        db->dataBase();
        // The columns serve particular tests: the check on valor makes the server refuse -5,
        // numeric(15,2) sets the limit of 13 whole digits, and foto is a blob for the
        // record-changed test.
        db->exec(QStringLiteral("create table editor_teste (id bigint primary key, nome varchar(40),"
                                " valor numeric(15,2) check (valor >= 0), foto bytea)"));
        db->exec(QStringLiteral("create table editor_log (operacao integer)"));
        db->exec(QStringLiteral("insert into editor_teste values (1, 'ALFA', 10, null), (2, 'BETA', 20, null)"));
        lista = std::make_unique<TQuery>();
        lista->SQL.SetLines({QStringLiteral("SELECT id, nome, valor, foto FROM editor_teste"), kMarcadorWhere,
                             kMarcadorOrderBy, QStringLiteral("ORDER BY id")});
        // Changes stay in the dataset until they are applied through the three statements of the
        // UpdateObject. That is why the tests look at UpdatesPending() after a save or a delete.
        lista->CachedUpdates = true;
        // The query does not free this object; cleanup() deletes it.
        lista->UpdateObject = new TUpdateSQL;
        // :old_id is the key as it was read, so the row is still found if id itself was edited.
        lista->UpdateObject->ModifySQL.SetLines({QStringLiteral(
            "update editor_teste set nome = :nome, valor = :valor, foto = :foto where id = :old_id")});
        lista->UpdateObject->InsertSQL.SetLines(
            {QStringLiteral("insert into editor_teste (id, nome, valor) values (:id, :nome, :valor)")});
        lista->UpdateObject->DeleteSQL.SetLines({QStringLiteral("delete from editor_teste where id = :old_id")});
        lista->Open();
        editor = TForm::Create<Editor>();
        editor->Fonte.SetDataSet(lista.get());
    }
    void cleanup()
    {
        // Removes any handler a test installed, since it must not be called once that test's
        // locals are gone.
        TApplication::Instance().SetOnException(nullptr);
        // The order matters from here on: the editor lets go of the query before it is freed, the
        // UpdateObject is deleted while lista still points to it, and the database goes last
        // because the query uses it.
        editor->Fonte.SetDataSet(nullptr);
        editor->Free();
        delete lista->UpdateObject;
        lista.reset();
        db.reset();
    }

    void texts()
    {
        QCOMPARE(editor->B_Novo->toolTip(), QStringLiteral("Gravar e inserir um registro"));
        QCOMPARE(editor->B_Grava->toolTip(), QStringLiteral("Gravar e fechar a tela"));
        QCOMPARE(editor->Grava1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
        QCOMPARE(editor->Sair1->shortcut(), QKeySequence(Qt::Key_Escape));
        QCOMPARE(editor->Adiciona1->text(), QStringLiteral("&Adiciona"));
        // Comes from the UsePopupMenu2 call in the Editor constructor: the grid carries the same
        // action object as the editor's menu.
        QVERIFY(editor->Grade->actions().contains(editor->Exclui1));
        QCOMPARE(TF_DetailGrid5::IDS_0(), QStringLiteral("Deseja excluir registro?"));
        QCOMPARE(TF_DetailGrid5::IDS_1(), QStringLiteral("Dados alterados. Deseja gravar o registro?"));
    }

    void goodSaveCommitsTheRowAndTheHooksWrite()
    {
        QList<int> vistos;
        registraOnCommit(&vistos);
        ScriptedDialogs dialogs;
        // Runs inside AlteraRegistro below, while the editor is shown; nothing happens at this
        // point except queueing.
        dialogs.answerModal([this](QWidget &) {
            lista->FieldByName(QStringLiteral("nome")).SetAsString(QStringLiteral("ALFA 2"));
            QTest::mouseClick(editor->B_Grava, Qt::LeftButton);
            return int(mrOk);
        });
        editor->AlteraRegistro(*lista);
        // One save calls the hook exactly once, with operation 0.
        QCOMPARE(vistos, QList<int>{0});
        QCOMPARE(db->scalar(QStringLiteral("select nome from editor_teste where id = 1")).toString(), QStringLiteral("ALFA 2"));
        QCOMPARE(conta(QStringLiteral("select count(*) from editor_log where operacao = 0")), 1);
        QVERIFY(!lista->UpdatesPending());
        QVERIFY(!db->dataBase().InTransaction());
    }

    void refusedSaveRollsBackAndKeepsTheEditorOpen()
    {
        registraOnCommit();
        TF_Erro erro;
        // F_Erro is a global pointer to an object on this stack, and the handler below goes
        // through it. It has to be set back to nullptr before the test returns.
        F_Erro = &erro;
        TApplication::Instance().SetOnException([](const std::exception &e) { F_Erro->Translate(e); });
        ScriptedDialogs dialogs;
        bool abertoDepois = false;
        bool editando = false;
        QString digitado;
        // The click on B_Grava raises the server's error inside this function, and the error form
        // opens on top of the editor. So the second plan is used up before this one returns.
        dialogs.answerModal([&](QWidget &w) {
            lista->FieldByName(QStringLiteral("valor")).SetAsString(QStringLiteral("-5"));
            lista->FieldByName(QStringLiteral("nome")).SetAsString(QStringLiteral("NOVO NOME"));
            QTest::mouseClick(editor->B_Grava, Qt::LeftButton);
            abertoDepois = w.isVisible();
            // After the refusal the record must still be in edit with the typed values, so the
            // user can correct it: "NOVO NOME/-5" and not the stored row.
            editando = lista->State() == TDataSetState::dsEdit;
            digitado = lista->FieldByName(QStringLiteral("nome")).AsString() + QLatin1Char('/')
                       + lista->FieldByName(QStringLiteral("valor")).AsString();
            return int(mrCancel);
        });
        QString tecnica;
        // Queued after the editor's plan because the error form opens second. The message is read
        // while the form is up.
        dialogs.answerModal([&](QWidget &) {
            tecnica = erro.MensagemTecnica();
            return int(mrOk);
        });
        editor->AlteraRegistro(*lista);
        F_Erro = nullptr;
        // No plan left means that both the editor and the error form were really opened.
        QCOMPARE(dialogs.pendingPlans(), 0);
        QVERIFY(abertoDepois);
        QVERIFY(editando);
        QCOMPARE(digitado, QStringLiteral("NOVO NOME/-5"));
        QVERIFY2(tecnica.contains(QLatin1String("editor_teste_valor_check")), qPrintable(tecnica));
        QCOMPARE(db->scalar(QStringLiteral("select nome || '/' || valor from editor_teste where id = 1")).toString(),
                 QStringLiteral("ALFA/10.00"));
        // Holds whether the hook did not run or its row was rolled back; either way no trace of
        // the refused save may remain.
        QCOMPARE(conta(QStringLiteral("select count(*) from editor_log")), 0);
        QVERIFY(!db->dataBase().InTransaction());
    }

    void failingHookRollsBackAndKeepsTheTypedValues()
    {
        // Swallows the hook's exception, which arises inside a button click, so that no error form
        // needs an answer.
        TApplication::Instance().SetOnException([](const std::exception &) {});
        // The exception must undo the row as well: the table still says ALFA afterwards.
        editor->OnCommit = [](int) { throw Exception(QStringLiteral("gancho")); };
        ScriptedDialogs dialogs;
        dialogs.answerModal([this](QWidget &) {
            lista->FieldByName(QStringLiteral("nome")).SetAsString(QStringLiteral("OUTRO"));
            QTest::mouseClick(editor->B_Grava, Qt::LeftButton);
            return int(mrCancel);
        });
        editor->AlteraRegistro(*lista);
        QCOMPARE(db->scalar(QStringLiteral("select nome from editor_teste where id = 1")).toString(), QStringLiteral("ALFA"));
        // The modal run ended with the record still in edit: cancelled then.
        QVERIFY(!lista->Editing());
    }

    // The save does not leave a transaction open that was begun outside it. Its commit takes the
    // caller's earlier work along: the log ends with two rows, the 9 written here and the hook's
    // own 0.
    void saveCommitsATransactionTheCallerOpened()
    {
        registraOnCommit();
        db->dataBase().StartTransaction();
        db->exec(QStringLiteral("insert into editor_log (operacao) values (9)"));
        lista->Edit();
        lista->FieldByName(QStringLiteral("nome")).SetAsString(QStringLiteral("X"));
        // Grava() is called directly, without AlteraRegistro, so the test must name the table to
        // save itself.
        editor->MainTable = lista.get();
        editor->Grava();
        QVERIFY(!db->dataBase().InTransaction());
        QCOMPARE(conta(QStringLiteral("select count(*) from editor_log")), 2);
    }

    void deleteAsksAndCommits_data()
    {
        QTest::addColumn<bool>("pergunta");
        QTest::addColumn<int>("retorno");
        QTest::addColumn<int>("resposta");
        QTest::addColumn<bool>("apaga");
        QTest::newRow("asked, yes") << true << 0 << int(mrYes) << true;
        QTest::newRow("asked, no") << true << 0 << int(mrNo) << false;
        // Without a question the third argument stands in for the answer: 6 deletes as Yes does,
        // and 7 leaves the row as No does.
        QTest::newRow("not asked, 6") << false << 6 << 0 << true;
        QTest::newRow("not asked, 7") << false << 7 << 0 << false;
    }
    void deleteAsksAndCommits()
    {
        QFETCH(bool, pergunta);
        QFETCH(int, retorno);
        QFETCH(int, resposta);
        QFETCH(bool, apaga);
        QList<int> vistos;
        registraOnCommit(&vistos);
        ScriptedDialogs dialogs;
        // A plan is queued only when a question will come; otherwise it would be left over and
        // fail the pendingPlans() check.
        if (pergunta)
            dialogs.answerMessage(TModalResult(resposta));
        editor->ExcluiRegistro(*lista, pergunta, retorno);
        QCOMPARE(dialogs.pendingPlans(), 0);
        if (pergunta) {
            QCOMPARE(dialogs.last()->text, QStringLiteral("Deseja excluir registro?"));
            QCOMPARE(dialogs.last()->type, TMsgDlgType::mtConfirmation);
            QCOMPARE(dialogs.last()->buttons, mbYes | mbNo);
        }
        QCOMPARE(conta(QStringLiteral("select count(*) from editor_teste")), apaga ? 1 : 2);
        // The dataset and the table must agree: the row goes from both or stays in both.
        QCOMPARE(lista->RecordCount(), apaga ? 1 : 2);
        // A refused delete must not call the hook at all, hence the empty list.
        QCOMPARE(vistos, apaga ? QList<int>{1} : QList<int>{});
        QVERIFY(!lista->UpdatesPending());
    }

    // The hook fails after the row was deleted in the dataset. Both sides must return to two rows,
    // with no cached delete left that a later save would apply.
    void failingDeleteBringsTheRowBack()
    {
        editor->OnCommit = [](int) { throw Exception(QStringLiteral("gancho")); };
        // No modal run surrounds this call, so the exception reaches the caller instead of the
        // application's handler.
        QVERIFY_THROWS_EXCEPTION(Exception, editor->ExcluiRegistro(*lista, false, 6));
        QCOMPARE(lista->RecordCount(), 2);
        QCOMPARE(conta(QStringLiteral("select count(*) from editor_teste")), 2);
        QVERIFY(!lista->UpdatesPending());
        QVERIFY(!db->dataBase().InTransaction());
    }

    void deniedRightsEndSilently()
    {
        // Insert and delete are denied while update stays allowed, which the second half of the
        // test needs.
        direitos(1, 0, 1);
        ScriptedDialogs dialogs;
        bool abortou = false;
        try {
            editor->NovoRegistro(*lista);
        } catch (const EAbort &) {
            abortou = true;
        }
        QVERIFY(abortou);
        QVERIFY(!lista->Editing());
        // The question is requested, yet no dialog is shown: the right is checked before the user
        // is asked. EAbort ends the call without a message.
        QVERIFY_THROWS_EXCEPTION(EAbort, editor->ExcluiRegistro(*lista, true, 0));
        QVERIFY(dialogs.shown().isEmpty());
        QCOMPARE(conta(QStringLiteral("select count(*) from editor_teste")), 2);

        // Editing is allowed, but "Gravar e inserir" is not.
        bool novo = true, novo1 = true;
        dialogs.answerModal([&](QWidget &) {
            novo = editor->B_Novo->isEnabled();
            novo1 = editor->Novo1->isEnabled();
            return int(mrCancel);
        });
        editor->AlteraRegistro(*lista);
        QVERIFY(!novo);
        QVERIFY(!novo1);
        // The rights are read again on each run: with them given back, the same editor object
        // enables B_Novo the next time.
        direitos(0, 0, 0);
        dialogs.answerModal([&](QWidget &) {
            novo = editor->B_Novo->isEnabled();
            return int(mrCancel);
        });
        editor->AlteraRegistro(*lista);
        QVERIFY(novo);
    }

    void consultRestoresEachFormerState()
    {
        // One button is disabled beforehand, so that restoring the former states can be told apart
        // from simply enabling everything.
        editor->B_Novo->setEnabled(false);
        ScriptedDialogs dialogs;
        QList<bool> durante;
        dialogs.answerModal([&](QWidget &) {
            // Taken while the consultation is open, when saving must be impossible from both the
            // buttons and the menu actions.
            durante = {editor->B_Grava->isEnabled(), editor->B_Novo->isEnabled(), editor->Grava1->isEnabled(),
                       editor->Novo1->isEnabled()};
            return int(mrCancel);
        });
        editor->ConsultaRegistro(*lista);
        QCOMPARE(durante, (QList<bool>{false, false, false, false}));
        QVERIFY(editor->B_Grava->isEnabled());
        QVERIFY(!editor->B_Novo->isEnabled());
        QVERIFY(editor->Grava1->isEnabled());
        QVERIFY(editor->Novo1->isEnabled());
    }

    void readOnlyRunAndTheRestoreOfTheNextNew()
    {
        // Without the right to update, AlteraRegistro opens the editor read-only. Unlike the
        // consultation above, the saved states are not restored when it closes but on the next
        // NovoRegistro.
        direitos(0, 1, 0);
        // Already disabled before the run, so the later restore must leave it disabled.
        editor->B_Extra->setEnabled(false);
        ScriptedDialogs dialogs;
        QStringList ligados;
        bool gradeSomenteLeitura = false;
        bool editavel = false;
        dialogs.answerModal([&](QWidget &w) {
            ativa(w);
            for (QToolButton *b : w.findChildren<QToolButton *>()) {
                // Keeps to the buttons placed directly on the editor's toolbar; other controls may
                // hold tool buttons of their own.
                if (b->isEnabled() && b->parentWidget() == editor->ToolBar.ToolBar1)
                    ligados << b->objectName();
            }
            // The order of this list, after the toolbar buttons, is the order in which names reach
            // ligados and are compared below.
            for (QAction *a : {editor->Novo1, editor->Grava1, editor->Sair1, editor->Adiciona1, editor->Modifica1,
                               editor->Exclui1}) {
                if (a->isEnabled())
                    ligados << a->objectName();
            }
            gradeSomenteLeitura = editor->Grade->ReadOnly();
            editavel = !editor->EditNome->ReadOnly();
            // The edit itself is not read-only, so a value can still get into the record. Closing
            // must then drop it without the usual question: nome is ALFA again afterwards.
            lista->FieldByName(QStringLiteral("nome")).SetAsString(QStringLiteral("TIPO"));
            QTest::mouseClick(editor->B_Sair, Qt::LeftButton);
            return int(mrCancel);
        });
        editor->AlteraRegistro(*lista);
        QCOMPARE(dialogs.pendingPlans(), 0);
        QCOMPARE(dialogs.shown().size(), 1);  // closing asked nothing
        QCOMPARE(ligados, (QStringList{QStringLiteral("B_Sair"), QStringLiteral("Sair1")}));
        QVERIFY(gradeSomenteLeitura);
        QVERIFY(editavel);
        QVERIFY(!lista->Editing());
        QVERIFY(!lista->UpdatesPending());
        QCOMPARE(lista->FieldByName(QStringLiteral("nome")).AsString(), QStringLiteral("ALFA"));
        QCOMPARE(editor->SavedObjects.value(0).OnShow, true);
        // The states are still held after the run has ended. The count falls to 0 once
        // NovoRegistro has put them back.
        QVERIFY(editor->SavedObjectsCount > 8);

        direitos(0, 0, 0);
        // The starting values are the opposite of what is expected, so the checks fail if the
        // function below is never run.
        bool extra = true, grava = false, grade = true, novo1 = false;
        dialogs.answerModal([&](QWidget &) {
            extra = editor->B_Extra->isEnabled();
            grava = editor->B_Grava->isEnabled();
            grade = editor->Grade->ReadOnly();
            novo1 = editor->Novo1->isEnabled();
            return int(mrCancel);
        });
        editor->NovoRegistro(*lista);
        QVERIFY(!extra);
        QVERIFY(grava);
        QVERIFY(!grade);
        QVERIFY(novo1);
        QCOMPARE(editor->SavedObjectsCount, 0);
        QVERIFY(editor->ShowHandlerAttached);
        QCOMPARE(lista->RecordCount(), 2);  // the unsaved insert was cancelled
    }

    void closingAfterTypingAsks_data()
    {
        QTest::addColumn<int>("resposta");
        QTest::addColumn<bool>("aberto");
        QTest::addColumn<int>("linhas");
        // The last column counts the rows in the table: it starts with 2, and only the answer Yes
        // makes it 3.
        QTest::newRow("cancel keeps the editor open") << int(mrCancel) << true << 2;
        QTest::newRow("no forgets the record") << int(mrNo) << false << 2;
        QTest::newRow("yes saves it") << int(mrYes) << false << 3;
    }
    void closingAfterTypingAsks()
    {
        QFETCH(int, resposta);
        QFETCH(bool, aberto);
        QFETCH(int, linhas);
        ScriptedDialogs dialogs;
        bool visivel = false;
        dialogs.answerModal([&](QWidget &w) {
            // The insert statement takes the key from the record, so id needs a free value; 1 and
            // 2 are in use.
            lista->FieldByName(QStringLiteral("id")).SetAsInteger(3);
            lista->FieldByName(QStringLiteral("nome")).SetAsString(QStringLiteral("GAMA"));
            // Queued just before the click that raises the question, since it belongs to the
            // closing and not to the opening of the editor.
            dialogs.answerMessage(TModalResult(resposta));
            QTest::mouseClick(editor->B_Sair, Qt::LeftButton);
            // Read right after the click, before the modal run is ended from here. For Cancel the
            // window is still open; the run then ends with mrCancel and the new record is dropped.
            visivel = w.isVisible();
            return int(mrCancel);
        });
        editor->NovoRegistro(*lista);
        QCOMPARE(dialogs.pendingPlans(), 0);
        QCOMPARE(dialogs.last()->text, QStringLiteral("Dados alterados. Deseja gravar o registro?"));
        QCOMPARE(dialogs.last()->buttons, mbYes | mbNo | mbCancel);
        QCOMPARE(visivel, aberto);
        QCOMPARE(conta(QStringLiteral("select count(*) from editor_teste")), linhas);
    }

    void closingUnchangedAsksNothing()
    {
        ScriptedDialogs dialogs;
        dialogs.answerModal([&](QWidget &) {
            QTest::mouseClick(editor->B_Sair, Qt::LeftButton);
            return int(mrCancel);
        });
        editor->AlteraRegistro(*lista);
        // The one entry is the editor's own modal run. Opening a record puts it in edit, but that
        // alone must not count as a change.
        QCOMPARE(dialogs.shown().size(), 1);
    }

    void saveRunsTheFocusedEditsExitHandlerOnce()
    {
        ScriptedDialogs dialogs;
        // Stays at -1 if the hook never runs, which sets that case apart from a hook that ran
        // before any exit.
        int saidasNoGancho = -1;
        bool focado = false;
        // The count is taken inside the hook because the closing of the form may move the focus
        // again and add to it.
        editor->OnCommit = [&](int) { saidasNoGancho = editor->Saidas; };
        dialogs.answerModal([&](QWidget &w) {
            ativa(w);
            editor->EditNome->setFocus();
            focado = editor->EditNome->hasFocus();
            // Starts the count after the focus is in place, so earlier focus changes are left out.
            editor->Saidas = 0;
            // With everything selected the typed text replaces ALFA instead of being added to it.
            editor->EditNome->selectAll();
            QTest::keyClicks(editor->EditNome, QStringLiteral("DIGITADO"));
            QTest::mouseClick(editor->B_Grava, Qt::LeftButton);
            return int(mrOk);
        });
        editor->AlteraRegistro(*lista);
        QVERIFY(focado);
        QCOMPARE(saidasNoGancho, 1);
        QCOMPARE(editor->ValorNaSaida, QStringLiteral("DIGITADO"));
        QCOMPARE(db->scalar(QStringLiteral("select nome from editor_teste where id = 1")).toString(),
                 QStringLiteral("DIGITADO"));
    }

    // A number past its column (numeric(15,2): 13 whole digits) is
    // refused when the edit writes it, leaving and saving alike, before any
    // statement; the typed text stays for correction.
    void aNumberPastItsColumnIsRefusedBeforeAnyStatement()
    {
        ScriptedDialogs dialogs;
        // The number in the message comes from the column: 15 digits in all less 2 decimals leaves
        // 13.
        const QString limite = QStringLiteral("Valor fora do limite do campo: no máximo 13 dígitos antes da vírgula.");
        bool focoVolta = false;
        bool abertoDepois = false;
        qint64 comandos = -1;
        dialogs.answerModal([&](QWidget &w) {
            ativa(w);
            editor->EditValor->setFocus();
            editor->EditValor->selectAll();
            // Counted from here so that the statements that opened the editor are left out.
            const qint64 antes = StatementCount::Executed();
            // Fourteen digits, one more than the column can take.
            QTest::keyClicks(editor->EditValor, QStringLiteral("12345678901234"));
            // The answer must be queued before setFocus, since leaving the edit raises the message
            // at once.
            dialogs.answerMessage();
            editor->EditNome->setFocus();
            // The refusal gives the focus back to the wrong number, so the save below meets the
            // same value and is refused a second time.
            focoVolta = editor->EditValor->hasFocus();
            dialogs.answerMessage();
            QTest::mouseClick(editor->B_Grava, Qt::LeftButton);
            comandos = StatementCount::Executed() - antes;
            abertoDepois = w.isVisible();
            return int(mrCancel);
        });
        editor->AlteraRegistro(*lista);
        // Closing does not refuse the value a third time.
        QCOMPARE(mensagens(dialogs), (QStringList{limite, limite}));
        QVERIFY(focoVolta);
        QVERIFY(abertoDepois);
        // The value is stopped in the edit: no statement goes to the server between the typing and
        // the refused save.
        QCOMPARE(comandos, 0);
        QCOMPARE(db->scalar(QStringLiteral("select valor::text from editor_teste where id = 1")).toString(),
                 QStringLiteral("10.00"));
        QVERIFY(!db->dataBase().InTransaction());
    }

    void editorTitleClickReplacesOnlyTheSortSection_data()
    {
        QTest::addColumn<QStringList>("antes");
        QTest::addColumn<QStringList>("depois");
        const QString sel = QStringLiteral("SELECT id, nome, valor, foto FROM editor_teste");
        const QString ordem = QStringLiteral("ORDER BY \"nome\"");
        // The filter lines between the two markers must come through unchanged; only what follows
        // the sort marker is replaced.
        QTest::newRow("both markers") << QStringList{sel, kMarcadorWhere, QStringLiteral("WHERE id > 0"), kMarcadorOrderBy,
                                                     QStringLiteral("ORDER BY id")}
                                      << QStringList{sel, kMarcadorWhere, QStringLiteral("WHERE id > 0"), kMarcadorOrderBy, ordem};
        QTest::newRow("sort marker only") << QStringList{sel, kMarcadorOrderBy, QStringLiteral("ORDER BY id")}
                                          << QStringList{sel, kMarcadorOrderBy, ordem};
        QTest::newRow("no marker") << QStringList{sel} << QStringList{sel, kMarcadorWhere, kMarcadorOrderBy, ordem};
    }
    void editorTitleClickReplacesOnlyTheSortSection()
    {
        QFETCH(QStringList, antes);
        QFETCH(QStringList, depois);
        // The SQL is replaced while the query is closed. The click then has to leave it open again
        // with the new order.
        lista->Close();
        lista->SQL.SetLines(antes);
        lista->Open();
        editor->Grade->SetDataSource(&editor->Fonte);
        // The column is dereferenced directly, so the grid must have its data source, set one line
        // earlier, to find one for nome.
        editor->CliqueTitulo(*editor->Grade->ColumnByFieldName(QStringLiteral("nome")));
        QCOMPARE(lista->SQL.Lines(), depois);
        QVERIFY(lista->Active());
    }

    // Walks one dataset through its states: no dataset, closed, browsing, in edit, inserting. A
    // record counts as altered when a value differs, not because it is in edit. Each Cancel()
    // drops the changes, so the next step starts from the stored row.
    void registroAlterado()
    {
        QVERIFY(!RegistroAlterado(nullptr));
        TQuery fechada;
        QVERIFY(!RegistroAlterado(&fechada));
        QVERIFY(!RegistroAlterado(lista.get()));
        lista->Edit();
        QVERIFY(!RegistroAlterado(lista.get()));
        // Writing the value that is already there is not a change; the next write, from 10 to 11,
        // is.
        lista->FieldByName(QStringLiteral("nome")).SetAsString(QStringLiteral("ALFA"));
        QVERIFY(!RegistroAlterado(lista.get()));
        lista->FieldByName(QStringLiteral("valor")).SetAsString(QStringLiteral("11"));
        QVERIFY(RegistroAlterado(lista.get()));
        lista->Cancel();
        lista->Edit();
        lista->FieldByName(QStringLiteral("foto")).SetAsBytes(QByteArray("ab"));
        QVERIFY(RegistroAlterado(lista.get()));  // a blob written alone
        lista->Cancel();
        lista->Insert();
        // A new record with nothing typed is not altered, which lets an untouched insert be closed
        // without a question.
        QVERIFY(!RegistroAlterado(lista.get()));
        lista->FieldByName(QStringLiteral("nome")).SetAsString(QStringLiteral("N"));
        QVERIFY(RegistroAlterado(lista.get()));
        lista->Cancel();
        // Open but without a row, so there is no current record to compare.
        TQuery vazia;
        vazia.SQL.SetLines({QStringLiteral("SELECT id FROM editor_teste WHERE id < 0")});
        vazia.Open();
        QVERIFY(!RegistroAlterado(&vazia));
    }
};

// Widgets are shown and clicked, so this needs the full QApplication that QTEST_MAIN creates.
QTEST_MAIN(TestDetailGrid5)
#include "tst_detailgrid5.moc"
