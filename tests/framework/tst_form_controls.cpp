// The edit controls of the windows: switching them between typable and
// display-only, and the data-aware ones writing their fields.
#include "framework/U_HabilitaControle.h"
#include "platform/DBCtrls.h"
#include "platform/Main_StyleRepository.h"
#include "platform/NumEdit.h"
#include "platform/core/TDataSource.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QTest>
#include <functional>
#include <memory>

using ControlFactory = std::function<QWidget *(QWidget *parent)>;
// Lets a factory travel through QVariant, which addColumn and QFETCH depend on. The macro has to
// stand outside any namespace and ahead of the first use of the type.
Q_DECLARE_METATYPE(ControlFactory)

namespace {

// Turns a class into a value that a data row can carry. T needs a constructor taking just the
// parent, and that parent then owns the new control.
template<class T>
ControlFactory make()
{
    return [](QWidget *parent) -> QWidget * { return new T(parent); };
}

// TEditControl is reached by a cross-cast from the widget, which gives null for a class that does
// not derive from it. Pass only controls that do, such as those listed in
// switchingEachListedClass_data.
TEditControl &editOf(QWidget *w)
{
    return *dynamic_cast<TEditControl *>(w);
}

// One row of names in a window, with a second control to move the focus to.
struct Window
{
    QWidget window;
    TMemDataSet data;
    TDataSource source;
    QLineEdit *other;

    Window()
    {
        data.FieldDefsAdd(QStringLiteral("NOME"), TFieldType::ftString, 20);
        data.FieldDefsAdd(QStringLiteral("DATA"), TFieldType::ftDateTime);
        data.FieldDefsAdd(QStringLiteral("ID_UF"), TFieldType::ftInteger);
        data.AppendRecord({QStringLiteral("primeiro"), QDateTime(QDate(2024, 3, 1), QTime(0, 0)), 35});
        // The second record has a Null date and another state, so moving to it shows how the
        // controls display both.
        data.AppendRecord({QStringLiteral("segundo"), QVariant(), 41});
        // The tests expect to start on "primeiro", so the cursor goes back to the first record
        // after the appends.
        data.First();
        source.SetDataSet(&data);
        // The layout must exist before the first add(), which finds it through window.layout().
        // The window takes ownership of it.
        new QHBoxLayout(&window);
        other = add(new QLineEdit(&window));
    }
    // Hands the control back with its own type, so a test can create it, place it and keep the
    // pointer in one expression.
    template<class T>
    T *add(T *control)
    {
        window.layout()->addWidget(control);
        return control;
    }
    // Returns the outcome instead of checking it here, so that QVERIFY in the test ends the test
    // itself when the window does not become active.
    bool show()
    {
        window.show();
        QApplication::setActiveWindow(&window);
        return QTest::qWaitForWindowActive(&window);
    }
};

} // namespace

class TestFormControls : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The flag is true for TcxDBMemo alone: for that class just the read-only state and the colour
    // change, and its enabled state and tab stop are left as they are.
    void switchingEachListedClass_data()
    {
        QTest::addColumn<ControlFactory>("factory");
        QTest::addColumn<bool>("readOnlyAndColourOnly");
        QTest::newRow("TEdit") << make<TEdit>() << false;
        QTest::newRow("TDBEdit") << make<TDBEdit>() << false;
        QTest::newRow("TMemo") << make<TMemo>() << false;
        QTest::newRow("TDBMemo") << make<TDBMemo>() << false;
        QTest::newRow("TcxDateEdit") << make<TcxDateEdit>() << false;
        QTest::newRow("TcxDBDateEdit") << make<TcxDBDateEdit>() << false;
        QTest::newRow("TDBLookupComboBox") << make<TDBLookupComboBox>() << false;
        QTest::newRow("TDBDateEdit") << make<TDBDateEdit>() << false;
        QTest::newRow("TcxDBCalcEdit") << make<TcxDBCalcEdit>() << false;
        QTest::newRow("TDBComboBox") << make<TDBComboBox>() << false;
        QTest::newRow("TcxDBMemo") << make<TcxDBMemo>() << true;
    }
    // Switches each control off and on again. Off means read-only, clMenu and no tab stop; on
    // means writable, clWindow, enabled and a tab stop, except where the row's flag limits the
    // change.
    void switchingEachListedClass()
    {
        QFETCH(ControlFactory, factory);
        QFETCH(bool, readOnlyAndColourOnly);
        QWidget parent;
        QWidget *control = factory(&parent);
        TEditControl &edit = editOf(control);

        // Starting disabled makes the enabled state telling: it must still be false after
        // switching off, and after switching on it shows whether the class is one that gets
        // enabled.
        control->setEnabled(false);
        HabilitaControle(control, false);
        QVERIFY(edit.ReadOnly());
        QCOMPARE(edit.Color(), clMenu);
        QVERIFY(!control->isEnabled());  // disabling leaves the enabled state alone
        // The tab stop is lost for the other ten classes and kept for TcxDBMemo, so the flag
        // itself is the expected value.
        QCOMPARE(edit.TabStop(), readOnlyAndColourOnly);

        HabilitaControle(control, true);
        QVERIFY(!edit.ReadOnly());
        QCOMPARE(edit.Color(), clWindow);
        // TcxDBMemo stays disabled from the call above, since switching it on does not touch the
        // enabled state.
        QCOMPARE(control->isEnabled(), !readOnlyAndColourOnly);
        QCOMPARE(edit.TabStop(), true);
    }

    void otherControlsAreLeftAlone_data()
    {
        QTest::addColumn<ControlFactory>("factory");
        QTest::newRow("TNumEdit") << make<TNumEdit>();
        QTest::newRow("QLineEdit") << make<QLineEdit>();
        QTest::newRow("QCheckBox") << make<QCheckBox>();
    }
    // Classes outside the list must come through HabilitaCampo unchanged. Palette and focus policy
    // are recorded first and compared afterwards, as the colour and the tab stop would show there.
    void otherControlsAreLeftAlone()
    {
        QFETCH(ControlFactory, factory);
        QWidget parent;
        QWidget *control = factory(&parent);
        const QPalette before = control->palette();
        const Qt::FocusPolicy policy = control->focusPolicy();
        HabilitaCampo(control, false);
        QCOMPARE(control->palette(), before);
        QCOMPARE(control->focusPolicy(), policy);
        // The cast gives null for a control that is not a line edit, such as the check box, and
        // the check is skipped.
        if (auto *line = qobject_cast<QLineEdit *>(control))
            QVERIFY(!line->isReadOnly());
    }

    void dbEditWritesOnFocusOutAndRunsItsExitHandlerOnce()
    {
        Window w;
        auto *edit = w.add(new TDBEdit(&w.window));
        edit->SetDataSource(&w.source);
        edit->SetDataField(QStringLiteral("nome"));
        int exits = 0;
        edit->OnExit = [&](QWidget &sender) {
            QCOMPARE(&sender, static_cast<QWidget *>(edit));
            // Checked inside the handler to fix the order: the text is written to the field first
            // and OnExit runs after it, so a handler can rely on the new value.
            QCOMPARE(w.data.FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("alterado"));
            ++exits;
        };
        QVERIFY(w.show());
        QCOMPARE(edit->text(), QStringLiteral("primeiro"));
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("alterado"));
        // Typing puts the data set into edit state at once, but the field keeps "primeiro" until
        // the edit loses the focus.
        QCOMPARE(w.data.State(), TDataSetState::dsEdit);
        QCOMPARE(w.data.FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("primeiro"));
        // This move writes the field and then runs the handler, both before setFocus returns.
        w.other->setFocus();
        QCOMPARE(exits, 1);
        w.data.Post();
        QCOMPARE(w.data.FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("alterado"));
        // Moving to the next record must also refresh the edit, which until now showed the typed
        // text.
        w.data.Next();
        QCOMPARE(edit->text(), QStringLiteral("segundo"));
    }

    // The detach object takes the handler off for the length of its scope. The write on leaving
    // still happens, the handler can be run by hand through Handler(), and it is back in place
    // once the scope ends.
    void aDetachedExitHandlerDoesNotRunOnTheFocusMove()
    {
        Window w;
        auto *edit = w.add(new TDBEdit(&w.window));
        edit->SetDataSource(&w.source);
        edit->SetDataField(QStringLiteral("nome"));
        int exits = 0;
        edit->OnExit = [&](QWidget &) { ++exits; };
        QVERIFY(w.show());
        edit->setFocus();
        // Without selectAll the letter is added at the end, so "primeiro" becomes "primeirox".
        QTest::keyClicks(edit, QStringLiteral("x"));
        {
            TExitHandlerDetach detached(*edit);
            w.other->setFocus();  // writes the field, runs no handler
            QCOMPARE(exits, 0);
            // Running it by hand takes the count from 0 to 1; the focus move itself contributed
            // nothing.
            detached.Handler()(*edit);
        }
        QCOMPARE(exits, 1);
        QCOMPARE(w.data.FieldByName(QStringLiteral("nome")).AsString(), QStringLiteral("primeirox"));
        // Nothing is typed this time: leaving the edit runs the handler even without a change,
        // which takes the count to 2.
        edit->setFocus();
        w.other->setFocus();
        QCOMPARE(exits, 2);  // attached again
    }

    // No focus move happens before Post, so the data set has to fetch the pending text from the
    // edit before it stores the record. Otherwise the old "primeiro" would be kept.
    void postingWritesTheTextOfTheFocusedEdit()
    {
        Window w;
        auto *edit = w.add(new TDBEdit(&w.window));
        edit->SetDataSource(&w.source);
        edit->SetDataField(QStringLiteral("nome"));
        QVERIFY(w.show());
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("gravado"));
        w.data.Post();
        QCOMPARE(w.data.FieldByName(QStringLiteral("nome")).AsString(), QStringLiteral("gravado"));
    }

    // The two controls write at different moments: the date when the focus leaves it, the lookup
    // as soon as an entry is chosen.
    void dateEditAndLookupWriteTheirFields()
    {
        Window w;
        TMemDataSet states;
        states.FieldDefsAdd(QStringLiteral("ID_UF"), TFieldType::ftInteger);
        states.FieldDefsAdd(QStringLiteral("SIGLA"), TFieldType::ftString, 2);
        states.AppendRecord({35, QStringLiteral("SP")});
        states.AppendRecord({41, QStringLiteral("PR")});
        TDataSource statesSource;
        statesSource.SetDataSet(&states);
        auto *date = w.add(new TcxDBDateEdit(&w.window));
        date->SetDataSource(&w.source);
        date->SetDataField(QStringLiteral("data"));
        auto *uf = w.add(new TDBLookupComboBox(&w.window));
        uf->SetDataSource(&w.source);
        uf->SetDataField(QStringLiteral("id_uf"));
        // The key ID_UF links the two data sets and SIGLA is what is shown: the record's 35
        // appears as "SP".
        uf->SetListSource(&statesSource, QStringLiteral("ID_UF"), QStringLiteral("SIGLA"));
        QVERIFY(w.show());
        QCOMPARE(date->Date(), QDate(2024, 3, 1));
        QCOMPARE(uf->currentText(), QStringLiteral("SP"));

        date->setFocus();
        date->setDate(QDate(2024, 12, 25));
        w.other->setFocus();
        QCOMPARE(w.data.FieldByName(QStringLiteral("data")).AsDateTime(), QDateTime(QDate(2024, 12, 25), QTime(0, 0)));

        uf->setFocus();
        uf->setCurrentIndex(1);
        // Setting the index in code does not emit activated in Qt, which is reserved for a choice
        // by the user, so the signal is sent by hand. Index 1 is the second state, whose key 41
        // must land in the field while the focus is still on the lookup.
        Q_EMIT uf->activated(1);
        QCOMPARE(w.data.FieldByName(QStringLiteral("id_uf")).AsInteger(), 41);

        w.data.Post();
        w.data.Next();
        QVERIFY(!date->Date().isValid());  // Null shows empty
        QCOMPARE(uf->currentText(), QStringLiteral("PR"));
    }

    void aReadOnlyFieldGivesItsValueBack()
    {
        Window w;
        // Set before the edit is bound to the field, so the restriction already applies when the
        // key arrives.
        w.data.FieldByName(QStringLiteral("nome")).ReadOnly = true;
        auto *edit = w.add(new TDBEdit(&w.window));
        edit->SetDataSource(&w.source);
        edit->SetDataField(QStringLiteral("nome"));
        QVERIFY(w.show());
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("z"));
        // The keystroke is undone at once and the data set never leaves browse state, so there is
        // nothing to post or cancel.
        QCOMPARE(edit->text(), QStringLiteral("primeiro"));
        QCOMPARE(w.data.State(), TDataSetState::dsBrowse);
    }
};

// Focus and active windows need a real QApplication, which this macro creates before running the
// tests.
QTEST_MAIN(TestFormControls)
#include "tst_form_controls.moc"
