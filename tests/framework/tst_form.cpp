// The base windows: the Enter key of each class, Esc through B_Sair, the
// OK/Cancel dialog's modal results and the life cycle of a window.
#include "framework/C_Filter.h"
#include "framework/C_Filter5.h"
#include "framework/C_Form.h"
#include "framework/C_Form5.h"
#include "platform/DBCtrls.h"
#include "platform/DBGrids.h"
#include "platform/core/TDataSource.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QTest>
#include <QToolButton>

namespace {

// The controls every base gets in its client area, in tab order.
struct Controls
{
    // Members are destroyed in reverse order, so the source goes before the data set it points at.
    // The widgets are children of the form's client area and die with the form instead.
    TMemDataSet data;
    TDataSource source;
    TDBGrid *grid = nullptr;
    TMemo *memo = nullptr;
    TEdit *edit = nullptr;
    TEdit *edit2 = nullptr;

    // Qt builds the tab order from the order of construction, so Grid, Memo, Edit, Edit2 is a rule
    // the data rows rely on: "focus Edit" after the memo and "focus Edit2" after the edit hold for
    // this sequence alone.
    void fill(TForm &form)
    {
        data.FieldDefsAdd(QStringLiteral("A"), TFieldType::ftString, 5);
        data.FieldDefsAdd(QStringLiteral("B"), TFieldType::ftString, 5);
        data.FieldDefsAdd(QStringLiteral("C"), TFieldType::ftString, 5);
        // One record is enough for the column moves: Enter goes from index 0 to 1, and from the
        // last index 2 back to 0.
        data.AppendRecord({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        source.SetDataSet(&data);
        auto *layout = new QHBoxLayout(form.Client());
        grid = new TDBGrid(form.Client());
        grid->setObjectName(QStringLiteral("Grid"));
        grid->SetDataSource(&source);
        memo = new TMemo(form.Client());
        memo->setObjectName(QStringLiteral("Memo"));
        edit = new TEdit(form.Client());
        edit->setObjectName(QStringLiteral("Edit"));
        edit2 = new TEdit(form.Client());
        edit2->setObjectName(QStringLiteral("Edit2"));
        layout->addWidget(grid);
        layout->addWidget(memo);
        layout->addWidget(edit);
        layout->addWidget(edit2);
    }
};

// An unmatched name yields TFilter5, so a new base needs its own branch here before a data row
// names it.
TForm *createBase(const QString &kind)
{
    if (kind == QLatin1String("TF_Global_Form5"))
        return TForm::Create<TF_Global_Form5>();
    if (kind == QLatin1String("TF_Single_Form5"))
        return TForm::Create<TF_Single_Form5>();
    if (kind == QLatin1String("TF_Global_Form"))
        return TForm::Create<TF_Global_Form>();
    if (kind == QLatin1String("TF_Single_Form"))
        return TForm::Create<TF_Single_Form>();
    if (kind == QLatin1String("TFilter"))
        return TForm::Create<TFilter>();
    return TForm::Create<TFilter5>();
}

// Qt reports a focus widget only while one of the application's windows is active, so tests that
// set the focus or send keys call this first. A failing QVERIFY returns from this helper alone;
// the caller carries on with the failure recorded.
void showActive(TForm &form)
{
    form.resize(700, 300);
    form.show();
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));
}

// Counts the calls instead of closing. The window therefore stays visible, and one window can take
// both routes to the handler, the Esc key and the button.
class ClosingTwice : public TF_Single_Form5
{
public:
    int closes = 0;
    void B_SairClick() override { ++closes; }
};

// Writes a word to the log from each life-cycle hook. The list belongs to the test and must
// outlive the window, because FormDestroy still appends to it.
class LifeCycle : public TF_Single_Form5
{
public:
    QStringList *log;
    explicit LifeCycle(QStringList *log) : log(log) {}
    // This hook runs the inherited version before logging; the other three replace theirs.
    void FormCreate() override { TF_Single_Form5::FormCreate(); *log << QStringLiteral("create"); }
    void FormShow() override { *log << QStringLiteral("show"); }
    void FormActivate() override { *log << QStringLiteral("activate"); }
    void FormDestroy() override { *log << QStringLiteral("destroy"); }
};

} // namespace

// The class keeps no fields, so the tests share no state. Each creates its windows through
// TForm::Create and, once its checks have passed, releases them with Free.
class TestForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Crosses four bases with three starting points and adds ten single rows, 22 in all. The
    // outcome is a small code that the test takes apart: "column N", "new line", "focus NAME",
    // "focus moved" or "no focus".
    void enterKeyMovesAsEachBaseSays_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("outcome");
        const QStringList moving = {"TF_Single_Form5", "TF_Single_Form", "TFilter", "TFilter5"};
        for (const QString &base : moving) {
            QTest::addRow("%s grid", qPrintable(base)) << base << "grid" << "column 1";
            QTest::addRow("%s last grid column", qPrintable(base)) << base << "last column" << "column 0";
            QTest::addRow("%s plain edit", qPrintable(base)) << base << "edit" << "focus Edit2";
        }
        // The memo is where the bases differ: TF_Single_Form5 and TFilter leave Enter to the memo
        // as a line break, while TF_Single_Form and TFilter5 move on to Edit and leave the memo
        // empty.
        QTest::newRow("TF_Single_Form5 memo") << "TF_Single_Form5" << "memo" << "new line";
        QTest::newRow("TFilter memo") << "TFilter" << "memo" << "new line";
        QTest::newRow("TF_Single_Form memo") << "TF_Single_Form" << "memo" << "focus Edit";
        QTest::newRow("TFilter5 memo") << "TFilter5" << "memo" << "focus Edit";
        QTest::newRow("TF_Single_Form5 no focus") << "TF_Single_Form5" << "none" << "focus moved";
        QTest::newRow("TF_Single_Form no focus") << "TF_Single_Form" << "none" << "focus moved";
        QTest::newRow("TFilter no focus") << "TFilter" << "none" << "focus moved";
        // With nothing focused, TFilter5 is the base that stays without focus; the three rows
        // before it expect some control to receive it.
        QTest::newRow("TFilter5 no focus") << "TFilter5" << "none" << "no focus";
        // The two global bases do nothing with Enter, so the focus stays where it was put.
        QTest::newRow("TF_Global_Form5 edit") << "TF_Global_Form5" << "edit" << "focus Edit";
        QTest::newRow("TF_Global_Form edit") << "TF_Global_Form" << "edit" << "focus Edit";
    }
    // Puts the focus at the row's starting point, sends one Return and compares where the window
    // stands afterwards. The key goes to the focused widget, as a real key press would, so the
    // base has to step in ahead of the control.
    void enterKeyMovesAsEachBaseSays()
    {
        QFETCH(QString, base);
        QFETCH(QString, start);
        QFETCH(QString, outcome);
        TForm *form = createBase(base);
        Controls c;
        c.fill(*form);
        showActive(*form);
        if (start == QLatin1String("grid") || start == QLatin1String("last column")) {
            c.grid->setFocus();
            // Index 2 is the last of the three columns that fill() makes.
            c.grid->SetSelectedIndex(start == QLatin1String("grid") ? 0 : 2);
        } else if (start == QLatin1String("memo")) {
            c.memo->setFocus();
        } else if (start == QLatin1String("edit")) {
            c.edit->setFocus();
        } else {
            // Clearing the active control is not enough for a window without focus: the form
            // itself must also be barred from taking it.
            form->SetActiveControl(nullptr);
            form->setFocusPolicy(Qt::NoFocus);
        }
        // In the "none" rows there is no focus widget, so the key is sent to the form itself.
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : form;
        QTest::keyClick(target, Qt::Key_Return);

        QWidget *focused = form->ActiveControl();
        if (outcome.startsWith(QLatin1String("column "))) {
            // Skips the seven characters of "column ", so "column 1" is compared as 1.
            QCOMPARE(c.grid->SelectedIndex(), outcome.mid(7).toInt());
            QCOMPARE(focused, c.grid);
        } else if (outcome == QLatin1String("new line")) {
            // The memo starts empty, so a single line break shows that Enter was typed exactly
            // once.
            QCOMPARE(c.memo->Text(), QStringLiteral("\n"));
            QCOMPARE(focused, c.memo);
        } else if (outcome.startsWith(QLatin1String("focus ")) && outcome != QLatin1String("focus moved")) {
            // "focus moved" also begins with "focus ", hence its exclusion in the condition;
            // otherwise a control named "moved" would be looked for. For "focus Edit2" the
            // six-character prefix is cut and "Edit2" is left. The empty memo shows that Enter was
            // not typed there on the way.
            QVERIFY(focused);
            QCOMPARE(focused->objectName(), outcome.mid(6));
            QCOMPARE(c.memo->Text(), QString());
        } else if (outcome == QLatin1String("focus moved")) {
            // Any control will do here; the row does not say which one gets the focus.
            QVERIFY(focused);
        } else {
            QVERIFY(!focused);
        }
        // The form has to go while c still exists, since its grid is attached to the source held
        // in c.
        form->Free();
    }

    // Esc must end in the virtual B_SairClick, so that a subclass that overrides it decides
    // whether the window closes.
    void escapeRunsTheOverriddenClosingHandler()
    {
        auto *form = TForm::Create<ClosingTwice>();
        Controls c;
        c.fill(*form);
        showActive(*form);
        c.edit->setFocus();
        QTest::keyClick(c.edit, Qt::Key_Escape);
        QCOMPARE(form->closes, 1);
        // Still visible because the override does not call the inherited handler; this is what
        // allows the click below to raise the count to 2.
        QVERIFY(form->isVisible());
        form->B_Sair->click();
        QCOMPARE(form->closes, 2);
        form->Free();
    }

    void escapeClosesASingleWindow_data()
    {
        QTest::addColumn<QString>("base");
        QTest::newRow("TF_Single_Form5") << "TF_Single_Form5";
        QTest::newRow("TF_Single_Form") << "TF_Single_Form";
    }
    // Counterpart of the test with the override: here the inherited handler runs. It hides the
    // window and does not delete it, so Free is still due.
    void escapeClosesASingleWindow()
    {
        QFETCH(QString, base);
        TForm *form = createBase(base);
        Controls c;
        c.fill(*form);
        showActive(*form);
        c.edit->setFocus();
        QTest::keyClick(c.edit, Qt::Key_Escape);
        QVERIFY(!form->isVisible());
        form->Free();
    }

    // Mind the numbering: SpeedButton2 is the one that gives mrOk, SpeedButton1 gives mrCancel.
    void okAndCancelWriteThePendingTextFirst_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("result");
        QTest::newRow("OK") << "SpeedButton2" << int(mrOk);
        QTest::newRow("Cancela") << "SpeedButton1" << int(mrCancel);
    }
    // A data-aware edit holds typed text back until it is left. QToolButton::click() moves no
    // focus by itself, yet the field must hold 4711 and OnExit must have run exactly once by the
    // time ShowModal returns, for Cancel as well as for OK.
    void okAndCancelWriteThePendingTextFirst()
    {
        QFETCH(QString, button);
        QFETCH(int, result);
        TMemDataSet data;
        data.FieldDefsAdd(QStringLiteral("NUMERO"), TFieldType::ftString, 10);
        data.AppendRecord({QStringLiteral("1")});
        TDataSource source;
        source.SetDataSet(&data);
        auto *dialog = TForm::Create<TFilter5>();
        auto *edit = new TDBEdit(dialog->Client());
        edit->setObjectName(QStringLiteral("DBEdit1"));
        edit->SetDataSource(&source);
        // Lower case on purpose of the lookup: the field was defined as NUMERO, and names are
        // matched without regard to case.
        edit->SetDataField(QStringLiteral("numero"));
        int exits = 0;
        edit->OnExit = [&](QWidget &sender) {
            QCOMPARE(&sender, static_cast<QWidget *>(edit));
            ++exits;
        };
        ScriptedDialogs dialogs;
        // The plan has to be registered before ShowModal, which does not return until the dialog
        // has its result.
        dialogs.answerModal([&](QWidget &w) {
            QApplication::setActiveWindow(&w);
            auto *typed = w.findChild<QLineEdit *>(QStringLiteral("DBEdit1"));
            typed->setFocus();
            // Selecting everything makes the typed digits replace the "1" instead of being added
            // to it.
            typed->selectAll();
            QTest::keyClicks(typed, QStringLiteral("4711"));
            w.findChild<QToolButton *>(button)->click();
            return ModalResultOf(w);
        });
        QCOMPARE(dialog->ShowModal(), result);
        QCOMPARE(data.FieldByName(QStringLiteral("NUMERO")).AsString(), QStringLiteral("4711"));
        // The text reaches the field but nothing is posted: the record stays in edit state under
        // both buttons, and the caller decides what becomes of it.
        QCOMPARE(data.State(), TDataSetState::dsEdit);
        QCOMPARE(exits, 1);
        dialog->Free();
    }

    void filterButtonsJustClose_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("B_OK") << "B_OK";
        QTest::newRow("B_Cancela") << "B_Cancela";
    }
    // Unlike the TFilter5 buttons, these hide the dialog and leave ModalResult at mrNone, so a
    // caller cannot tell OK from Cancela by it.
    void filterButtonsJustClose()
    {
        QFETCH(QString, button);
        auto *dialog = TForm::Create<TFilter>();
        showActive(*dialog);
        dialog->findChild<QToolButton *>(button)->click();
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->ModalResult(), int(mrNone));
        dialog->Free();
    }

    void aWindowNeverShownIsCreatedAndFreedCleanly()
    {
        // Taken before the window exists, so that the same count at the end shows that no
        // top-level widget was left behind.
        const int before = int(QApplication::topLevelWidgets().size());
        QStringList log;
        // QPointer turns null when its object is deleted, which proves that Free deletes at once
        // and does not wait for the event loop.
        QPointer<LifeCycle> form = TForm::Create<LifeCycle>(&log);
        QCOMPARE(log, QStringList{QStringLiteral("create")});
        form->Free();
        QVERIFY(form.isNull());
        QCOMPARE(log, QStringList({"create", "destroy"}));
        QCOMPARE(int(QApplication::topLevelWidgets().size()), before);
    }

    // Losing and regaining activation while the window stays visible adds nothing to the log.
    // Hiding and showing it again does, so the five entries are one "create" and two show and
    // activate pairs.
    void activationIsToldOncePerShow()
    {
        QStringList log;
        auto *form = TForm::Create<LifeCycle>(&log);
        showActive(*form);
        QApplication::setActiveWindow(nullptr);
        QApplication::setActiveWindow(form);
        form->hide();
        showActive(*form);
        QCOMPARE(log, QStringList({"create", "show", "activate", "show", "activate"}));
        form->Free();
    }

    void singleWindowHasTheSuiteLook()
    {
        auto *form = TForm::Create<TF_Single_Form5>();
        QCOMPARE(form->Caption(), QStringLiteral("<Inserir um Título>"));
        QCOMPARE(form->findChild<QWidget *>(QStringLiteral("Panel_ToolBar"))->height(), 37);
        QCOMPARE(form->B_Sair->text(), QStringLiteral("&Sair"));
        QCOMPARE(form->B_Sair->toolTip(), QStringLiteral("Fechar a tela"));
        QCOMPARE(form->Sair1->text(), QStringLiteral("&Sair"));
        // Esc is the shortcut of the Sair1 action, which is how the key reaches the closing
        // handler from any control.
        QCOMPARE(form->Sair1->shortcut(), QKeySequence(Qt::Key_Escape));
        QVERIFY(form->KeyPreview);
        form->Free();
        // The older base carries its texts in Spanish, so the two classes cannot share one set of
        // expected strings.
        auto *older = TForm::Create<TF_Single_Form>();
        QCOMPARE(older->B_Sair->toolTip(), QStringLiteral("Cerra la pantalla"));
        QCOMPARE(older->Sair1->text(), QStringLiteral("&Salir"));
        older->Free();
    }
};

// Supplies main() with a QApplication. The moc file is included after it because a class with
// Q_OBJECT declared in a .cpp has no header for moc to handle.
QTEST_MAIN(TestForm)
#include "tst_form.moc"
