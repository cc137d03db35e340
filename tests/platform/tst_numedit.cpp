// The numeric edit: key filter, reading the number back, painting and the
// range check, typed as a user types.
#include "platform/NumEdit.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QMenu>
#include <memory>
#include <QTest>

namespace {

// A window with the edit under test and a second control to move the focus to.
struct Window
{
    // Owns both edits through Qt's parent link, so the raw pointers below are never deleted by
    // hand and are valid only as long as this member lives.
    QWidget window;
    TNumEdit *edit;
    QLineEdit *other;
    int beeps = 0;

    Window()
    {
        auto *layout = new QHBoxLayout(&window);
        edit = new TNumEdit(&window);
        edit->setObjectName(QStringLiteral("NumEdit1"));
        // The lambda holds the address of this object, so a Window has to stay where it was built;
        // the tests keep it as a local and don't copy it.
        edit->OnBeep = [this] { ++beeps; };
        other = new QLineEdit(&window);
        other->setObjectName(QStringLiteral("Outro"));
        layout->addWidget(edit);
        layout->addWidget(other);
        window.show();
        QApplication::setActiveWindow(&window);
        // Keyboard focus is only reported inside an active window, so the constructor waits for
        // activation before a test moves the focus.
        active = QTest::qWaitForWindowActive(&window);
    }
    bool active = false;
};

} // namespace

// QtTest runs the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name without that ending, which then runs once per row and fetches the cells by column
// name and type. A renamed or retyped column must therefore change in both slots.
class TestNumEdit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keysAreFilteredAsTyped_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<int>("caret");  // -1: the whole text selected
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("beeps");
        QTest::newRow("point becomes the decimal comma") << "12" << 2 << 2 << "." << "12," << 0;
        // The comma moves the caret from 1 to 3, just behind the existing one, and adds nothing;
        // the 9 then goes in before the 5 and the last 0 drops out, giving 12,95.
        QTest::newRow("second separator jumps behind the first") << "12,50" << 2 << 1 << ",9" << "12,95" << 0;
        // Caret 5 is the end of the five characters, where no decimal is left to push out, so the
        // digit is refused with a beep.
        QTest::newRow("digit at the end with decimals complete") << "12,50" << 2 << 5 << "7" << "12,50" << 1;
        // The 7 goes in before the 5 and the 0 falls off the end: 12,50 becomes 12,75. Replacing
        // the digit under the caret would give 12,70 instead.
        QTest::newRow("digit before the end overwrites the last decimal") << "12,50" << 2 << 3 << "7" << "12,75" << 0;
        // With everything selected the minus starts a new number; with only a caret, as in the
        // next row, it flips the sign of the one that is there.
        QTest::newRow("minus over all selected replaces the text") << "15,00" << 2 << -1 << "-3" << "-3" << 0;
        QTest::newRow("minus toggles the sign") << "15,00" << 2 << 5 << "-" << "-15,00" << 0;
        QTest::newRow("minus twice gives the number back") << "15,00" << 2 << 5 << "--" << "15,00" << 0;
        QTest::newRow("minus on zero changes nothing") << "0,00" << 2 << 4 << "-" << "0,00" << 0;
        QTest::newRow("comma without decimals beeps") << "15" << 0 << 2 << "," << "15" << 1;
        QTest::newRow("letters are refused") << "15" << 0 << 2 << "a" << "15" << 1;
        // A digit accepted at caret 0 would leave 1-15,00, which is no number.
        QTest::newRow("before the minus only minus") << "-15,00" << 2 << 0 << "1" << "-15,00" << 1;
        // Splitting 12345 behind the 1 would give 1,2345; only two decimals fit, so 45 is cut
        // without a beep.
        QTest::newRow("separator far from the end cuts the text") << "12345" << 2 << 1 << "," << "1,23" << 0;
        QTest::newRow("backspace at the end with decimals complete") << "12,50" << 2 << 5 << "\b" << "12,5" << 0;
    }
    void keysAreFilteredAsTyped()
    {
        QFETCH(QString, text);
        QFETCH(int, decimals);
        QFETCH(int, caret);
        QFETCH(QString, keys);
        QFETCH(QString, expected);
        QFETCH(int, beeps);
        Window w;
        w.edit->SetDecimals(decimals);
        // Focus comes before the text and the caret because taking the focus selects the whole
        // text, which would undo a caret set earlier.
        w.edit->setFocus();
        w.edit->setText(text);
        if (caret < 0)
            w.edit->selectAll();
        else
            w.edit->setCursorPosition(caret);
        for (const QChar key : keys) {
            // Backspace is sent as a key of its own, since the row can only hold it as a
            // character.
            if (key == QLatin1Char('\b'))
                QTest::keyClick(w.edit, Qt::Key_Backspace);
            else
                QTest::keyClicks(w.edit, QString(key));
        }
        QCOMPARE(w.edit->text(), expected);
        // The count covers the whole key string, so a row with several keys also proves that none
        // of the accepted ones beeped.
        QCOMPARE(w.beeps, beeps);
    }

    void valueReadsTheText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("thousands points") << "1.234,56" << 1234.56;
        QTest::newRow("negative with points") << "-1.234,5" << -1234.5;
        // The first comma stays as the decimal separator and the second is skipped, so the digits
        // read as 1.23.
        QTest::newRow("later separators dropped") << "1,2,3" << 1.23;
        QTest::newRow("letters only") << "abc" << 0.0;
        QTest::newRow("a lone minus") << "-" << 0.0;
        // The name ends in a digit, yet the text must read as 0 and not as 1.
        QTest::newRow("the control's own name") << "NumEdit1" << 0.0;
    }
    void valueReadsTheText()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        TNumEdit edit;
        edit.setObjectName(QStringLiteral("NumEdit1"));
        edit.setText(text);
        // QCOMPARE allows doubles a small relative difference, but against 0.0 only an exact zero
        // passes.
        QCOMPARE(edit.Value(), value);
    }

    void unfocusedPaintingFollowsTheSeparatorSwitch_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<bool>("separator");
        QTest::addColumn<QString>("painted");
        QTest::newRow("with separators") << 1234.5 << 2 << true << "1.234,50";
        QTest::newRow("fixed notation") << 1234.5 << 2 << false << "1234,50";
        QTest::newRow("no decimals") << 1234567.0 << 0 << true << "1.234.567";
        QTest::newRow("negative") << -1234.5 << 2 << true << "-1.234,50";
    }
    void unfocusedPaintingFollowsTheSeparatorSwitch()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(bool, separator);
        QFETCH(QString, painted);
        TNumEdit edit;
        edit.SetDecimals(decimals);
        edit.SetShowSeparator(separator);
        edit.SetValue(value);
        // The edit is never shown and so has no focus, which is the state where the formatted text
        // applies. The next check makes sure that formatting leaves the number as it was.
        QCOMPARE(edit.PaintedText(), painted);
        QCOMPARE(edit.Value(), value);
        edit.resize(120, 24);
        // grab() runs the paint code without showing the widget. Only the existence of a picture
        // is checked here; its text is covered by PaintedText() above.
        QVERIFY(!edit.grab().isNull());
    }

    void typedNumberShowsFormattedAfterLeavingAndPlainOnReturn()
    {
        Window w;
        QVERIFY(w.active);
        // The focus is parked on the other control so that the click is what brings it into the
        // edit.
        w.other->setFocus();
        QTest::mouseClick(w.edit, Qt::LeftButton);
        QVERIFY(w.edit->hasFocus());
        // Entering by mouse must select everything too, so that the digits typed next replace 0,00
        // instead of landing inside it.
        QCOMPARE(w.edit->selectedText(), QStringLiteral("0,00"));
        QTest::keyClicks(w.edit, QStringLiteral("1234,5"));
        w.other->setFocus();
        QCOMPARE(w.edit->PaintedText(), QStringLiteral("1.234,50"));
        w.edit->setFocus();
        // On return the thousands point is gone but the decimals stay filled up: 1234,5 was typed,
        // 1.234,50 painted, and 1234,50 is what gets edited.
        QCOMPARE(w.edit->text(), QStringLiteral("1234,50"));
        QCOMPARE(w.edit->selectedText(), QStringLiteral("1234,50"));
        QCOMPARE(w.edit->Value(), 1234.5);
    }

    void outOfRangeKeepsTheFocus_data()
    {
        QTest::addColumn<bool>("handler");
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("refused");
        QTest::newRow("handler told") << true << 11.0 << true;
        QTest::newRow("beep without handler") << false << 11.0 << true;
        QTest::newRow("below the range") << false << 0.5 << true;
        // The limits belong to the range: 10 equals the maximum set below and the focus may leave.
        QTest::newRow("inside the range") << true << 10.0 << false;
    }
    void outOfRangeKeepsTheFocus()
    {
        QFETCH(bool, handler);
        QFETCH(double, value);
        QFETCH(bool, refused);
        Window w;
        w.edit->SetMinValue(1);
        w.edit->SetMaxValue(10);
        int told = 0;
        int exits = 0;
        if (handler)
            w.edit->OnOutOfRange = [&](QWidget &) { ++told; };
        w.edit->OnExit = [&](QWidget &) { ++exits; };
        w.edit->setFocus();
        w.edit->SetValue(value);
        // Leaving is what triggers the range check; SetValue() above put 11 or 0,5 in without
        // complaint.
        w.other->setFocus();
        QCOMPARE(w.edit->hasFocus(), refused);
        // A handler takes the place of the beep, so a refusal raises exactly one of the two
        // counters, and an accepted value neither.
        QCOMPARE(told, handler && refused ? 1 : 0);
        QCOMPARE(w.beeps, !handler && refused ? 1 : 0);
        // OnExit belongs to a completed exit and must stay silent while the edit holds the focus.
        QCOMPARE(exits, refused ? 0 : 1);
        if (refused)
            QCOMPARE(w.edit->selectedText(), w.edit->text());
    }

    // A paste (Ctrl+V, the context menu) takes the text only when the
    // result is a number in the edit's format; anything else beeps and
    // leaves the text, and a number the column cannot hold is told.
    void pastedTextIsTakenOnlyAsANumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<int>("caret");  // -1: the whole text selected
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("beeps");
        QTest::addColumn<bool>("told");
        QTest::newRow("a number over the selection") << "0,00" << 2 << -1 << "1234,5" << "1234,5" << 0 << false;
        QTest::newRow("an SQL fragment") << "15,00" << 2 << -1 << "12 or 1=1" << "15,00" << 1 << false;
        QTest::newRow("letters") << "15" << 0 << 2 << "abc" << "15" << 1 << false;
        QTest::newRow("blanks around") << "0" << 0 << -1 << " 42\n" << "42" << 0 << false;
        QTest::newRow("point for the separator") << "0,00" << 2 << -1 << "12.5" << "12,5" << 0 << false;
        // Pasting is stricter than typing: a third decimal refuses the whole text, where a typed
        // separator would cut the surplus.
        QTest::newRow("more decimals than the edit's") << "0,00" << 2 << -1 << "1,234" << "0,00" << 1 << false;
        // Value() reads this notation when it is already in the edit, but a paste accepts a point
        // only as the decimal separator, as in 12.5 above.
        QTest::newRow("thousands points") << "0,00" << 2 << -1 << "1.234,56" << "0,00" << 1 << false;
        QTest::newRow("a minus inside the number") << "12" << 0 << 1 << "-" << "12" << 1 << false;
        QTest::newRow("at the caret") << "12" << 0 << 1 << "5" << "152" << 0 << false;
        QTest::newRow("negative over all") << "12" << 0 << -1 << "-7" << "-7" << 0 << false;
        QTest::newRow("separator without decimals") << "0" << 0 << -1 << "1,5" << "0" << 1 << false;
        QTest::newRow("400 nines") << "0" << 0 << -1 << QString(400, u'9') << "0" << 0 << true;
        // One digit more than the fifteen allowed without decimals; the next row is the longest
        // number that passes.
        QTest::newRow("sixteen digits") << "0" << 0 << -1 << "1234567890123456" << "0" << 0 << true;
        QTest::newRow("fifteen digits") << "0" << 0 << -1 << "123456789012345" << "123456789012345" << 0 << false;
        QTest::newRow("leading zeros do not count") << "0" << 0 << -1 << "0000000000000000007" << "0000000000000000007" << 0 << false;
        // An empty paste must not wipe the selected 3.
        QTest::newRow("nothing") << "3" << 0 << -1 << "" << "3" << 1 << false;
    }
    void pastedTextIsTakenOnlyAsANumber()
    {
        QFETCH(QString, text);
        QFETCH(int, decimals);
        QFETCH(int, caret);
        QFETCH(QString, pasted);
        QFETCH(QString, expected);
        QFETCH(int, beeps);
        QFETCH(bool, told);
        ScriptedDialogs dialogs;
        // The answer has to be queued before the paste, because the message comes up while the key
        // is being handled.
        if (told)
            dialogs.answerMessage(mrOk);
        Window w;
        w.edit->SetDecimals(decimals);
        w.edit->setFocus();
        w.edit->setText(text);
        if (caret < 0)
            w.edit->selectAll();
        else
            w.edit->setCursorPosition(caret);
        QApplication::clipboard()->setText(pasted);
        QTest::keySequence(w.edit, QKeySequence::Paste);
        QCOMPARE(w.edit->text(), expected);
        QCOMPARE(w.beeps, beeps);
        // Zero left over means the planned message did appear and used up its answer.
        QCOMPARE(dialogs.pendingPlans(), 0);
        if (told)
            QCOMPARE(dialogs.last()->text, QStringLiteral("Valor fora do limite do campo: no máximo %1 dígitos antes da vírgula.")
                                               .arg(15 - decimals));
        // The same through the method the context menu's paste calls.
        w.edit->setText(text);
        if (caret < 0)
            w.edit->selectAll();
        else
            w.edit->setCursorPosition(caret);
        if (told)
            dialogs.answerMessage(mrOk);
        // PasteText() returns true only if the text was taken, so both a beep and the message mean
        // false. The beeps were compared before this second round because it adds to the same
        // counter.
        QCOMPARE(w.edit->PasteText(pasted), beeps == 0 && !told);
        QCOMPARE(w.edit->text(), expected);
    }

    void theContextMenusPasteIsChecked()
    {
        // The edit finds the paste of Qt's standard menu to put its check on.
        QLineEdit edit;
        // createStandardContextMenu() hands the menu to the caller, who must delete it.
        std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
        QStringList nomes;
        for (QAction *action : menu->actions())
            nomes << action->text();
        const QAction *colar = TNumEdit::PasteActionOf(*menu);
        QVERIFY2(colar, qPrintable(nomes.join(QLatin1Char(','))));
        // Only the start is compared, because Qt may append the shortcut to the label; tr() keeps
        // the check valid under a translation.
        QVERIFY(colar->text().startsWith(QLineEdit::tr("&Paste")));
    }

    // The column's digits: a typed digit past them is refused with the
    // message, and the value stays.
    void typedDigitsStopAtTheColumnsPrecision()
    {
        ScriptedDialogs dialogs;
        dialogs.answerMessage(mrOk);
        Window w;
        w.edit->SetDecimals(0);
        w.edit->SetPrecision(9);
        w.edit->setFocus();
        w.edit->selectAll();
        // Ten nines against a precision of nine with no decimals: nine go in, and the tenth brings
        // up the one message planned above.
        QTest::keyClicks(w.edit, QStringLiteral("9999999999"));
        QCOMPARE(w.edit->text(), QStringLiteral("999999999"));
        QCOMPARE(w.edit->Value(), 999999999.0);
        QCOMPARE(dialogs.pendingPlans(), 0);
        QCOMPARE(dialogs.last()->text, QStringLiteral("Valor fora do limite do campo: no máximo 9 dígitos antes da vírgula."));
        // The message replaces the beep here; both together would report one refusal twice.
        QCOMPARE(w.beeps, 0);
    }
};

QTEST_MAIN(TestNumEdit)
#include "tst_numedit.moc"
