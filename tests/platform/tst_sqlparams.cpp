// Named binds to PostgreSQL positions, and the module's number and date formats.
#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/SqlParams.h"

#include <QTest>

// Checks as tables of input and expected output how named binds become numbered positions, how
// Brazilian number text is parsed, and how numbers and dates are written. Each _data slot fills
// the rows that the slot of the same name fetches one at a time. The functions under test are
// called directly, with no database and no state kept between rows.
class TestSqlParams : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void positions_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("plain") << "select * from t where a = :a and b = :B" << "select * from t where a = $1 and b = $2"
                               << QStringList{"a", "B"};
        // A name met again in another case reuses its position, and the list keeps the spelling of
        // its first use.
        QTest::newRow("repeated, any case") << "where :id is null or id = :ID" << "where $1 is null or id = $1"
                                            << QStringList{"id"};
        QTest::newRow("numeric name") << "where k = :1" << "where k = $1" << QStringList{"1"};
        QTest::newRow("cast") << "select x::text, :v::int" << "select x::text, $1::int" << QStringList{"v"};
        // The doubled quote does not end the literal, so :b is still text and :c becomes $1.
        QTest::newRow("literal") << "select ':a', 'it''s :b', :c" << "select ':a', 'it''s :b', $1" << QStringList{"c"};
        QTest::newRow("quoted identifier") << "select \"a:b\" from t" << "select \"a:b\" from t" << QStringList{};
        // The line comment ends at the line break, so :z after it is a bind while :x and :y are
        // not.
        QTest::newRow("comments") << "select 1 /* :x */ -- :y\n, :z" << "select 1 /* :x */ -- :y\n, $1"
                                  << QStringList{"z"};
        // Everything between the $f$ tags is left alone, both the := and the :n.
        QTest::newRow("dollar body") << "do $f$ begin x := :n; end $f$" << "do $f$ begin x := :n; end $f$"
                                     << QStringList{};
        QTest::newRow("program number") << "/*PRG# 9070*/ select :a" << "/*PRG# 9070*/ select $1" << QStringList{"a"};
    }

    void positions()
    {
        QFETCH(QString, sql);
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        // A value for names[i] belongs to position i + 1.
        const PositionalSql p = ToPositionalSql(sql);
        QCOMPARE(p.text, text);
        QCOMPARE(p.names, names);
    }

    void numbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        QTest::newRow("comma") << "1234,56" << true << 1234.56;
        QTest::newRow("thousands and comma") << "1.234,56" << true << 1234.56;
        // More than one point can only be grouping; in the next row a single point before one
        // digit is the decimal mark.
        QTest::newRow("thousands only") << "1.234.567" << true << 1234567.0;
        QTest::newRow("point decimal") << "12.5" << true << 12.5;
        QTest::newRow("negative") << "-0,5" << true << -0.5;
        QTest::newRow("letters") << "abc" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
    }

    void numbers()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, value);
        double v = 0;
        QCOMPARE(TryStrToFloat(text, v), ok);
        // For text that does not parse, the value column means nothing; the throwing variant must
        // refuse the same text.
        if (ok)
            QCOMPARE(v, value);
        else
            QVERIFY_THROWS_EXCEPTION(EConvertError, StrToFloat(text));
    }

    void pictures_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        // In a picture the comma stands for grouping and the point for decimals; the output swaps
        // them to the Brazilian marks.
        QTest::newRow("money") << "#,##0.00" << 1234567.891 << "1.234.567,89";
        QTest::newRow("money small") << "#,##0.00" << 0.5 << "0,50";
        // As a double 2.675 lies slightly under the half, so rounding its exact binary value would
        // give 2,67.
        QTest::newRow("half away from zero") << "0.00" << 2.675 << "2,68";
        QTest::newRow("zeros") << "00000" << 42.0 << "00042";
        QTest::newRow("optional digits") << "#.##" << 0.5 << ",5";
        // With only optional digits a zero leaves no text at all.
        QTest::newRow("optional digits zero") << "#.##" << 0.0 << "";
        QTest::newRow("optional digits two") << "#.##" << 1.256 << "1,26";
        QTest::newRow("negative") << "#,##0.00" << -1500.0 << "-1.500,00";
        QTest::newRow("sections positive") << "#,0.00;-#,0.00" << 1234.5 << "1.234,50";
        QTest::newRow("sections negative") << "#,0.00;-#,0.00" << -1234.5 << "-1.234,50";
        // A section for negatives gets the value without its sign, so -7 shows just the brackets.
        QTest::newRow("sections brackets") << "#,0.00;(#,0.00)" << -7.0 << "(7,00)";
        // An empty negative section falls back to the first one, with a minus sign put before it.
        QTest::newRow("sections empty negative") << "0.00;;zero" << -7.0 << "-7,00";
        QTest::newRow("sections zero") << "0.00;-0.00;zero" << 0.0 << "zero";
        QTest::newRow("literals") << "R$ #,##0.00 líquido" << 1500.0 << "R$ 1.500,00 líquido";
    }

    void pictures()
    {
        QFETCH(QString, picture);
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(FormatFloat(picture, value), text);
    }

    void dates()
    {
        QCOMPARE(DateToStr(QDate(2024, 3, 1)), QStringLiteral("01/03/2024"));
        QDate d;
        QVERIFY(TryStrToDate(QStringLiteral("29/02/2024"), d));
        QCOMPARE(d, QDate(2024, 2, 29));
        // Only day/month/year is read; the ISO order is refused.
        QVERIFY(!TryStrToDate(QStringLiteral("2024-03-01"), d));
        QCOMPARE(FloatToStr(1234.5), QStringLiteral("1234,5"));
        QCOMPARE(FloatToStr(1234.0), QStringLiteral("1234"));
    }
};

QTEST_GUILESS_MAIN(TestSqlParams)
#include "tst_sqlparams.moc"
