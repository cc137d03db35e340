// The consultation base: the title-click sort on the column's query, which
// puts the filter marker back only when the SQL had no sort section.
#include "framework/C_Consult_Form5.h"
#include "platform/DBGrids.h"
#include "platform/core/TDataSource.h"
#include "platform/core/TQuery.h"
#include "support/DbFixture.h"

#include <QTest>
#include <QToolButton>

// Checks that a click on a grid title rewrites the sort section of the query's SQL and runs it
// again. Each row gives the SQL lines before and after the click. The path goes from the TColumn
// through its grid and data source to the TQuery, so these must be linked and the query open
// before CliqueTitulo is called. The fixture creates the small table anew for each row.
class TestConsultForm : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<DbFixture>();
        db->dataBase();
        // The column is named NOME "X", with a blank and quotes, so sorting works only if the name
        // is quoted and its inner quotes are doubled.
        db->exec(QStringLiteral("create table kaldo.teste_consulta (codigo integer, \"NOME \"\"X\"\"\" text)"));
        db->exec(QStringLiteral("insert into kaldo.teste_consulta values (1, 'b'), (2, 'a'), (3, 'c')"));
    }
    void cleanup() { db.reset(); }

    void titleClickSortsByTheColumn_data()
    {
        QTest::addColumn<QStringList>("sql");
        QTest::addColumn<QStringList>("expected");
        const QString select = QStringLiteral("select codigo, \"NOME \"\"X\"\"\" from kaldo.teste_consulta");
        const QString order = QStringLiteral("ORDER BY \"NOME \"\"X\"\"\"");
        // Without a sort marker both markers are added. With one, as in the next row, the lines
        // after it are replaced and no filter marker appears.
        QTest::newRow("neither marker") << QStringList{select}
                                        << QStringList{select, QStringLiteral("/* Clausula WHERE */"),
                                                       QStringLiteral("/* Clausula ORDER BY */"), order};
        QTest::newRow("sort marker only") << QStringList{select, QStringLiteral("/* Clausula ORDER BY */"), QStringLiteral("order by codigo")}
                                          << QStringList{select, QStringLiteral("/* Clausula ORDER BY */"), order};
        QTest::newRow("both markers") << QStringList{select, QStringLiteral("/* Clausula WHERE */"), QStringLiteral("where codigo > 0"),
                                                     QStringLiteral("/* Clausula ORDER BY */"), QStringLiteral("order by codigo")}
                                      << QStringList{select, QStringLiteral("/* Clausula WHERE */"), QStringLiteral("where codigo > 0"),
                                                     QStringLiteral("/* Clausula ORDER BY */"), order};
    }
    void titleClickSortsByTheColumn()
    {
        QFETCH(QStringList, sql);
        QFETCH(QStringList, expected);
        TQuery query;
        query.SQL.SetLines(sql);
        query.Open();
        TDataSource source;
        source.SetDataSet(&query);
        auto *form = TForm::Create<TF_Consult_Form5>();
        TDBGrid grid;
        // The grid knows the field by its plain name; the doubled quotes belong to the SQL text
        // alone.
        TColumn *column = grid.AddColumn(QStringLiteral("NOME \"X\""), QStringLiteral("Nome"));
        grid.SetDataSource(&source);
        form->CliqueTitulo(*column);
        QCOMPARE(query.SQL.Lines(), expected);
        QVERIFY(query.Active());
        query.First();
        // Sorted by name the rows are a, b, c, and a has codigo 2. The original order would put 1
        // first.
        QCOMPARE(query.Fields(0).AsInteger(), 2);
        QVERIFY(!form->ToolBar.ButtonVisible(form->b_grafico));
        QCOMPARE(form->B_Localiza->text(), QStringLiteral("&Localizar"));
        form->Free();
    }
};

QTEST_MAIN(TestConsultForm)
#include "tst_consultform.moc"
