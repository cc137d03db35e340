// Edit masks in the suite's notation: read into QLineEdit's, and typed into
// a data-aware edit, which stores the typed characters with the literals
// unless the mask says otherwise.
#include "platform/DBCtrls.h"
#include "platform/core/EditMask.h"
#include "platform/core/TDataSet.h"
#include "platform/core/TDataSource.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTest>

// Covers the mask in three places: the translation by TEditMask::Parse(), typing and showing
// through a TDBEdit bound to a data set, and TField::DisplayText() without any widget.
class TestEditMask : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsTheSuitesNotation_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("qt");
        QTest::addColumn<bool>("literals");
        // The digits swap meaning between the notations: the suite's 0, a required digit, is Qt's
        // 9. With no sections after the mask, the literals are saved and the blank is an
        // underscore.
        QTest::newRow("postal code") << QStringLiteral("00000-000") << QStringLiteral("99999-999;_") << true;
        // The second section decides on the literals: 0 means they are not stored. It does not
        // reach the Qt mask, which takes just the blank.
        QTest::newRow("CNPJ digits only") << QStringLiteral("00.000.000/0000-00;0;_")
                                          << QStringLiteral("99.999.999/9999-99;_") << false;
        // The suite's 9, an optional digit, is Qt's 0. The third section, here a space, replaces
        // the underscore as the blank.
        QTest::newRow("optional digits, own blank") << QStringLiteral("999-99;1; ") << QStringLiteral("000-00; ") << true;
        // The capitals sign is the same in both, but L becomes Qt's A and the suite's A becomes
        // Qt's N, so the letters cannot be copied across.
        QTest::newRow("letters in capitals") << QStringLiteral(">LLL-0A00") << QStringLiteral(">AAA-9N99;_") << true;
        // An escaped character keeps its backslash, since 0 and A are rule characters for Qt as
        // well.
        QTest::newRow("escaped rule character") << QStringLiteral("\\0\\A-00") << QStringLiteral("\\0\\A-99;_") << true;
        // N and H are plain text in the suite but rules in Qt, so the translation has to add a
        // backslash to each.
        QTest::newRow("literal Qt reads as a rule") << QStringLiteral("N0H") << QStringLiteral("\\N9\\H;_") << true;
        // An empty mask must stay empty: adding the blank section to it would turn masking on in
        // the line edit.
        QTest::newRow("no mask") << QString() << QString() << true;
    }
    void readsTheSuitesNotation()
    {
        QFETCH(QString, mask);
        QFETCH(QString, qt);
        QFETCH(bool, literals);
        const TEditMask parsed = TEditMask::Parse(mask);
        QCOMPARE(parsed.qtInputMask, qt);
        QCOMPARE(parsed.saveLiterals, literals);
    }

    void typedTextIsStoredAsTheMaskSays_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("postal code typed as digits") << QStringLiteral("00000-000") << QStringLiteral("13010000")
                                                     << QStringLiteral("13010-000");
        // Typing the separator by hand must not double it: the result is the same as for the
        // digits alone.
        QTest::newRow("postal code typed with its dash") << QStringLiteral("00000-000") << QStringLiteral("13010-000")
                                                         << QStringLiteral("13010-000");
        // The literals go with what was typed (the postal-code checks count
        // digits); with nothing typed there is no value, not the literals.
        QTest::newRow("postal code cut short") << QStringLiteral("00000-000") << QStringLiteral("130")
                                               << QStringLiteral("130-");
        // None of the three letters fits a digit position, so the edit stays blank and the field
        // reads as empty text.
        QTest::newRow("letters refused, nothing stored") << QStringLiteral("00000-000") << QStringLiteral("abc")
                                                         << QString();
        // The dots, slash and dash appear while typing, but the 0 section takes them out again
        // before the value is stored.
        QTest::newRow("CNPJ without literals") << QStringLiteral("00.000.000/0000-00;0;_")
                                               << QStringLiteral("12345678000195") << QStringLiteral("12345678000195");
        QTest::newRow("CNPJ with literals") << QStringLiteral("00.000.000/0000-00")
                                            << QStringLiteral("12345678000195") << QStringLiteral("12.345.678/0001-95");
        // The capitals sign changes "ab" to "AB", and the dash is filled in before the digits.
        QTest::newRow("capitals") << QStringLiteral(">LL-0000") << QStringLiteral("ab1234") << QStringLiteral("AB-1234");
    }
    void typedTextIsStoredAsTheMaskSays()
    {
        QFETCH(QString, mask);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        // Declared first, so the edit, which the window owns, is destroyed after the source and
        // the data set and has to cope with losing them.
        QWidget window;
        new QHBoxLayout(&window);
        TMemDataSet data;
        data.FieldDefsAdd(QStringLiteral("CEP"), TFieldType::ftString, 20);
        // One row with a null value, so whatever the field holds at the end came from the typing.
        data.AppendRecord({QVariant()});
        data.FieldByName(QStringLiteral("CEP")).EditMask = mask;
        TDataSource source;
        source.SetDataSet(&data);
        auto *edit = new TDBEdit(&window);
        // A second widget to take the focus, so that the masked edit can be left as a user would
        // leave it.
        auto *other = new QLineEdit(&window);
        window.layout()->addWidget(edit);
        window.layout()->addWidget(other);
        edit->SetDataSource(&source);
        edit->SetDataField(QStringLiteral("CEP"));
        window.show();
        QApplication::setActiveWindow(&window);
        // Focus changes reach the widgets only in an active window, so typing has to wait for it.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
        // Masked input goes in at the cursor, so it is put on the first position without selecting
        // anything.
        edit->home(false);
        QTest::keyClicks(edit, typed);
        // Leaving the edit comes before Post(), so the stored value is the one a user gets by
        // tabbing out and then saving.
        other->setFocus();
        data.Post();
        QCOMPARE(data.FieldByName(QStringLiteral("CEP")).AsString(), stored);
    }

    void aStoredValueShowsInItsMask()
    {
        QWidget window;
        new QHBoxLayout(&window);
        TMemDataSet data;
        data.FieldDefsAdd(QStringLiteral("CNPJ"), TFieldType::ftString, 20);
        data.AppendRecord({QStringLiteral("12345678000195")});
        data.First();
        data.FieldByName(QStringLiteral("CNPJ")).EditMask = QStringLiteral("00.000.000/0000-00;0;_");
        TDataSource source;
        source.SetDataSet(&data);
        auto *edit = new TDBEdit(&window);
        window.layout()->addWidget(edit);
        edit->SetDataSource(&source);
        edit->SetDataField(QStringLiteral("CNPJ"));
        // The field holds bare digits; the literals exist only in the display text.
        QCOMPARE(edit->displayText(), QStringLiteral("12.345.678/0001-95"));
        // Showing a value must not put the set into editing, or merely opening a form would leave
        // a change pending.
        QVERIFY(!data.Editing());
    }

    // What grids and lists show: a value kept without the literals gets them
    // back; anything that does not fit the mask shows as stored.
    void aFieldDisplaysItsValueInTheMask_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        const QString cnpj = QStringLiteral("00.000.000/0000-00;0;_");
        QTest::newRow("digits of a CNPJ") << cnpj << QStringLiteral("12345678000195") << QStringLiteral("12.345.678/0001-95");
        QTest::newRow("stored with its literals") << cnpj << QStringLiteral("12.345.678/0001-95")
                                                  << QStringLiteral("12.345.678/0001-95");
        // Four digits cannot fill the fourteen required ones, so they are shown as they are, not
        // half formatted.
        QTest::newRow("shorter than the mask") << cnpj << QStringLiteral("1234") << QStringLiteral("1234");
        // This mask stores its literals, so a value without them is taken as it stands and gets no
        // dash.
        QTest::newRow("mask saving literals") << QStringLiteral("00000-000") << QStringLiteral("13010000")
                                              << QStringLiteral("13010000");
        QTest::newRow("no mask") << QString() << QStringLiteral("12345678000195") << QStringLiteral("12345678000195");
        // No value shows as nothing, not as a row of separators.
        QTest::newRow("empty value") << cnpj << QString() << QString();
    }
    void aFieldDisplaysItsValueInTheMask()
    {
        QFETCH(QString, mask);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        TMemDataSet data;
        data.FieldDefsAdd(QStringLiteral("DOC"), TFieldType::ftString, 20);
        data.AppendRecord({stored});
        data.First();
        // The mask belongs to the field, so the formatting is checked here without an edit or a
        // data source.
        TField &field = data.FieldByName(QStringLiteral("DOC"));
        field.EditMask = mask;
        QCOMPARE(field.DisplayText(), shown);
    }
};

QTEST_MAIN(TestEditMask)
#include "tst_editmask.moc"
