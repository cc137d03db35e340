// The numeric edit: key filter, reading the number back, painting and the
// range check, typed as a user types.
#include "platform/NumEdit.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QTest>

namespace {

// A window with the edit under test and a second control to move the focus to.
struct Window
{
    QWidget window;
    TNumEdit *edit;
    QLineEdit *other;
    int beeps = 0;

    Window()
    {
        auto *layout = new QHBoxLayout(&window);
        edit = new TNumEdit(&window);
        edit->setObjectName(QStringLiteral("NumEdit1"));
        edit->OnBeep = [this] { ++beeps; };
        other = new QLineEdit(&window);
        other->setObjectName(QStringLiteral("Outro"));
        layout->addWidget(edit);
        layout->addWidget(other);
        window.show();
        QApplication::setActiveWindow(&window);
        active = QTest::qWaitForWindowActive(&window);
    }
    bool active = false;
};

} // namespace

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
        QTest::newRow("second separator jumps behind the first") << "12,50" << 2 << 1 << ",9" << "12,95" << 0;
        QTest::newRow("digit at the end with decimals complete") << "12,50" << 2 << 5 << "7" << "12,50" << 1;
        QTest::newRow("digit before the end overwrites the last decimal") << "12,50" << 2 << 3 << "7" << "12,75" << 0;
        QTest::newRow("minus over all selected replaces the text") << "15,00" << 2 << -1 << "-3" << "-3" << 0;
        QTest::newRow("minus toggles the sign") << "15,00" << 2 << 5 << "-" << "-15,00" << 0;
        QTest::newRow("minus twice gives the number back") << "15,00" << 2 << 5 << "--" << "15,00" << 0;
        QTest::newRow("minus on zero changes nothing") << "0,00" << 2 << 4 << "-" << "0,00" << 0;
        QTest::newRow("comma without decimals beeps") << "15" << 0 << 2 << "," << "15" << 1;
        QTest::newRow("letters are refused") << "15" << 0 << 2 << "a" << "15" << 1;
        QTest::newRow("before the minus only minus") << "-15,00" << 2 << 0 << "1" << "-15,00" << 1;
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
        w.edit->setFocus();
        w.edit->setText(text);
        if (caret < 0)
            w.edit->selectAll();
        else
            w.edit->setCursorPosition(caret);
        for (const QChar key : keys) {
            if (key == QLatin1Char('\b'))
                QTest::keyClick(w.edit, Qt::Key_Backspace);
            else
                QTest::keyClicks(w.edit, QString(key));
        }
        QCOMPARE(w.edit->text(), expected);
        QCOMPARE(w.beeps, beeps);
    }

    void valueReadsTheText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("thousands points") << "1.234,56" << 1234.56;
        QTest::newRow("negative with points") << "-1.234,5" << -1234.5;
        QTest::newRow("later separators dropped") << "1,2,3" << 1.23;
        QTest::newRow("letters only") << "abc" << 0.0;
        QTest::newRow("a lone minus") << "-" << 0.0;
        QTest::newRow("the control's own name") << "NumEdit1" << 0.0;
    }
    void valueReadsTheText()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        TNumEdit edit;
        edit.setObjectName(QStringLiteral("NumEdit1"));
        edit.setText(text);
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
        QCOMPARE(edit.PaintedText(), painted);
        QCOMPARE(edit.Value(), value);
        edit.resize(120, 24);
        QVERIFY(!edit.grab().isNull());
    }

    void typedNumberShowsFormattedAfterLeavingAndPlainOnReturn()
    {
        Window w;
        QVERIFY(w.active);
        w.other->setFocus();
        QTest::mouseClick(w.edit, Qt::LeftButton);
        QVERIFY(w.edit->hasFocus());
        QCOMPARE(w.edit->selectedText(), QStringLiteral("0,00"));
        QTest::keyClicks(w.edit, QStringLiteral("1234,5"));
        w.other->setFocus();
        QCOMPARE(w.edit->PaintedText(), QStringLiteral("1.234,50"));
        w.edit->setFocus();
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
        w.other->setFocus();
        QCOMPARE(w.edit->hasFocus(), refused);
        QCOMPARE(told, handler && refused ? 1 : 0);
        QCOMPARE(w.beeps, !handler && refused ? 1 : 0);
        QCOMPARE(exits, refused ? 0 : 1);
        if (refused)
            QCOMPARE(w.edit->selectedText(), w.edit->text());
    }
};

QTEST_MAIN(TestNumEdit)
#include "tst_numedit.moc"
