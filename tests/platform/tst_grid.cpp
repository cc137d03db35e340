// The grid model and the three grid views over a real query.
#include "platform/DBGrids.h"
#include "platform/EventGuard.h"
#include "platform/Main_StyleRepository.h"
#include "platform/TDataSetModel.h"
#include "platform/cxGridDBTableView.h"
#include "platform/core/StatementCount.h"
#include "platform/core/TDataSource.h"
#include "platform/core/TDatabase.h"
#include "platform/core/TQuery.h"
#include "platform/core/TUpdateSQL.h"
#include "support/DbFixture.h"
#include "support/ScriptedDialogs.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QSqlQuery>
#include <QTest>
#include <memory>

namespace {

// Picks the view class for each row of the data-driven view tests; makeView() maps each value to
// one concrete class.
enum class ViewKind { Classic, Table, Banded };

std::unique_ptr<TCustomGridView> makeView(ViewKind kind)
{
    switch (kind) {
    case ViewKind::Classic:
        return std::make_unique<TDBGrid>();
    case ViewKind::Table:
        return std::make_unique<TcxGridDBTableView>();
    // Banded leaves the switch instead of returning, so the code below serves it and the function
    // has a return on every path.
    case ViewKind::Banded:
        break;
    }
    auto banded = std::make_unique<TcxGridDBBandedTableView>();
    // The band is created before addColumns() runs, so the columns of the banded view have a band
    // from the start.
    banded->CreateBand(QStringLiteral("Entidade"));
    return banded;
}

// The three columns every view test uses; SEL is a check column.
void addColumns(TCustomGridView &view)
{
    TGridColumn *sel = view.CreateColumn();
    // The field comes back from the server as sel, since PostgreSQL folds unquoted names to lower
    // case. The column finds it all the same, so these tests also rely on field names matching
    // without regard to case.
    sel->SetFieldName(QStringLiteral("SEL"));
    // The first value stands for checked and the second for unchecked. They match the varchar(1)
    // values '0' and '1' that the query and the check column test use.
    sel->SetCheck(QStringLiteral("1"), QStringLiteral("0"));
    TGridColumn *id = view.CreateColumn();
    id->SetFieldName(QStringLiteral("ID"));
    id->SetCaption(QStringLiteral("Código"));
    TGridColumn *nome = view.CreateColumn();
    nome->SetFieldName(QStringLiteral("nome"));
    nome->SetCaption(QStringLiteral("Razão Social"));
    TGridColumn *valor = view.CreateColumn();
    valor->SetFieldName(QStringLiteral("valor"));
    // Hidden on purpose: index 3 is the invisible column that the visibility, wrapping and band
    // tests start from. Changing the column order here changes the indexes those tests use.
    valor->SetVisible(false);
}

} // namespace

// Lets ViewKind travel through QTest::addColumn and QFETCH, which store values as QVariant. The
// macro has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(ViewKind)

class TestGrid : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;
    // The three members are built anew by init() for each test function and each data row, so no
    // rows, parameters or cached changes carry over from one to the next.
    std::unique_ptr<TQuery> query;
    std::unique_ptr<TDataSource> source;

    void openRows(int count)
    {
        // Row index r holds id r + 1, because generate_series starts at 1 and the rows are ordered
        // by it. The expected values below rest on this: index 1 holds "nome 2" and a valor of
        // 3.00.
        query->SQL.Add(QStringLiteral("select '0'::varchar(1) as sel, g::bigint as id, 'nome ' || g as nome, (g * 1.5)::numeric(15,2) as valor "
                                      "from generate_series(1, :n) g order by g"));
        query->ParamByName(QStringLiteral("n")).SetAsInteger(count);
        query->Open();
    }

    // A view that has not been shown holds only the rows asked for so far. Tests that address rows
    // by index without showing the view call this first, so that the index exists.
    static void fetchAll(TCustomGridView &view)
    {
        while (view.model()->canFetchMore({}))
            view.model()->fetchMore({});
    }

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<DbFixture>();
        // Called for its effect, with the result unused, before any query is created.
        db->dataBase();
        query = std::make_unique<TQuery>();
        source = std::make_unique<TDataSource>();
        source->SetDataSet(query.get());
    }
    void cleanup()
    {
        // Taken down in the reverse order of init(): the source refers to the query, and the query
        // works over the fixture's database.
        source.reset();
        query.reset();
        db.reset();
    }

    void modelPassesTheItemModelTester()
    {
        TDBGrid grid;
        // The tester is attached while the grid is still empty, so it watches every reset,
        // insertion and removal that follows. In QtTest mode a broken model rule counts as a
        // failure of this test.
        QAbstractItemModelTester tester(grid.Model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        grid.SetDataSource(source.get());
        openRows(600);
        QCOMPARE(grid.ColumnCount(), 4);  // one per field by default
        while (grid.Model()->canFetchMore({}))
            grid.Model()->fetchMore({});
        QCOMPARE(grid.Model()->rowCount(), 600);
        // With cached updates the insert and the delete stay in the dataset, where CancelUpdates()
        // can drop them. The rows come from generate_series, so there is no table behind them to
        // write to.
        query->CachedUpdates = true;
        query->SetRecNo(10);
        query->Insert();
        query->FieldByName(QStringLiteral("nome")).SetAsString(QStringLiteral("inserido"));
        query->Post();
        // Insert() places the new row at the current position, so it takes index 10 and the old
        // row 10 moves to 11. Column 2 is nome in the default column order.
        QCOMPARE(grid.Model()->index(10, 2).data().toString(), QStringLiteral("inserido"));
        query->SetRecNo(3);
        query->Delete();
        // 600 rows, plus the one inserted, less the one deleted, gives 600 again.
        QCOMPARE(grid.Model()->rowCount(), 600);
        query->CancelUpdates();
        query->Close();
        QCOMPARE(grid.Model()->rowCount(), 0);
        query->Open();
        QVERIFY(query->FetchedCount() < 600);  // reopened, the rows are read again as asked
        QCOMPARE(grid.Model()->rowCount(), query->FetchedCount());
    }

    void aListReadOnDemandShowsItsFarRowsAndSurvivesAFailedRead()
    {
        TcxGridDBTableView view;
        QAbstractItemModelTester tester(view.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        addColumns(view);
        view.SetDataSource(source.get());
        // Must be set before the query opens. ID is the key by which the windows of 100 rows are
        // read.
        query->SetFetchOnDemand(100, QStringLiteral("ID"));
        openRows(5000);
        // ID 4900 stands at index 4899, so the model must hold at least 4900 rows afterwards,
        // though most of the rows before it have not been read.
        QVERIFY(query->Locate(QStringLiteral("ID"), 4900));
        QCOMPARE(view.model()->rowCount(), query->FetchedCount());
        QVERIFY(view.model()->rowCount() >= 4900);
        QVERIFY(!query->RowFetched(2000));
        // Asking the model for an unread row makes the dataset read it: row 2000 was not fetched
        // one line above, and its ID column now answers 2001.
        QCOMPARE(view.model()->index(2000, 1).data().toString(), QStringLiteral("2001"));

        // The shared connection's transaction fails: the next read of an
        // unread row cannot run. The view gets an empty cell, nothing throws
        // through it, the error is handled once, and no read is tried again
        // until the list is opened anew.
        TDatabase &base = db->dataBase();
        base.StartTransaction();
        QSqlQuery falha(base.Connection());
        // The division by zero aborts the open transaction, and PostgreSQL then refuses every
        // further statement on that connection until a rollback. That makes the next window read
        // fail without touching the query itself.
        QVERIFY(!falha.exec(QStringLiteral("select 1/0")));
        int tratados = 0;
        // The handler only counts its calls. It captures a local variable by reference while the
        // application object outlives this test, which is why it is replaced by an empty one
        // further down.
        TApplication::Instance().SetOnException([&](const std::exception &) { ++tratados; });
        QVERIFY(!query->RowFetched(3000));
        QVERIFY(!view.model()->index(3000, 1).data().isValid());
        // Taken after the first failed read, so the comparison below shows that asking for row
        // 3500 and for more rows sends no second statement.
        const int depois = query->ExecCount();
        QVERIFY(!view.model()->index(3500, 1).data().isValid());
        QVERIFY(!view.model()->canFetchMore({}));
        QCOMPARE(query->ExecCount(), depois);
        QCoreApplication::processEvents();  // the handler runs once the view is done
        QCOMPARE(tratados, 1);
        TApplication::Instance().SetOnException({});
        base.Rollback();
        query->Close();
        query->Open();
        // The reopened list starts again from its first rows. Locating ID 4900 makes row 3000 part
        // of the model again, and reading it then succeeds, which shows that the failed state
        // ended with Close().
        QVERIFY(query->Locate(QStringLiteral("ID"), 4900));
        QCOMPARE(view.model()->index(3000, 1).data().toString(), QStringLiteral("3001"));
    }

    void viewsShowTheRowsAndHideInvisibleColumns_data()
    {
        QTest::addColumn<ViewKind>("kind");
        QTest::newRow("TDBGrid") << ViewKind::Classic;
        QTest::newRow("TcxGridDBTableView") << ViewKind::Table;
        QTest::newRow("TcxGridDBBandedTableView") << ViewKind::Banded;
    }
    void viewsShowTheRowsAndHideInvisibleColumns()
    {
        QFETCH(ViewKind, kind);
        auto view = makeView(kind);
        addColumns(*view);
        view->SetDataSource(source.get());
        openRows(5);
        view->resize(500, 300);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        QTRY_COMPARE(view->Model()->rowCount(), 5);  // the view asks for the rows it can show
        const QAbstractItemModel *m = view->model();
        QCOMPARE(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Código"));
        QCOMPARE(m->index(1, 2).data().toString(), QStringLiteral("nome 2"));
        // sel is '0' in each row, the value addColumns() gave for unchecked.
        QCOMPARE(m->index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QVERIFY(view->isColumnHidden(3));
        QVERIFY(!view->isColumnHidden(2));
        view->Column(3)->SetVisible(true);
        QVERIFY(!view->isColumnHidden(3));
        // The value 1.50 of the first row is shown with a decimal comma and without its trailing
        // zero. The alignment checked next is that of a numeric column.
        QCOMPARE(m->index(0, 3).data().toString(), QStringLiteral("1,5"));
        QCOMPARE(m->index(0, 3).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    }

    // Runs the title test over the same three views. Qt Test finds a data function by its name, so
    // this one has to exist even though it only forwards.
    void titleClicksReportTheirColumn_data() { viewsShowTheRowsAndHideInvisibleColumns_data(); }
    void titleClicksReportTheirColumn()
    {
        QFETCH(ViewKind, kind);
        auto view = makeView(kind);
        addColumns(*view);
        view->SetDataSource(source.get());
        openRows(3);
        view->resize(500, 300);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        QStringList clicked;
        view->OnTitleClick = [&](TGridColumn &column) { clicked << column.FieldName(); };
        QHeaderView *header = view->horizontalHeader();
        // The middle of section 2, in the coordinates of the header's viewport, which is the
        // widget that receives the click. A point near a section's edge would fall on the resize
        // handle instead.
        const QPoint at(header->sectionViewportPosition(2) + header->sectionSize(2) / 2, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(clicked, QStringList{QStringLiteral("nome")});
    }

    void currentRowFollowsTheDataSetBothWays()
    {
        TcxGridDBTableView view;
        addColumns(view);
        view.DataController.SetDataSource(source.get());
        openRows(20);
        fetchAll(view);
        query->SetRecNo(7);
        // From dataset to view: moving the record moves the current cell. The lines after it go
        // the other way, from a cell chosen in the view to the record and the focused column.
        QCOMPARE(view.currentIndex().row(), 7);
        view.setCurrentIndex(view.model()->index(12, 2));
        QCOMPARE(query->RecNo(), 12);
        // Index 12 holds id 13, since the ids start at 1.
        QCOMPARE(query->FieldByName(QStringLiteral("id")).AsInteger(), 13);
        QCOMPARE(view.Controller.FocusedColumn()->FieldName(), QStringLiteral("nome"));
    }

    void nextColumnWrapsFromTheLastVisibleColumn()
    {
        TDBGrid grid;
        addColumns(grid);  // the last column is invisible
        grid.SetDataSource(source.get());
        openRows(2);
        grid.SetSelectedIndex(1);
        grid.SelectNextColumn();
        QCOMPARE(grid.SelectedIndex(), 2);
        QVERIFY(grid.IsLastVisibleColumn(grid.Column(2)));
        grid.SelectNextColumn();
        // Column 3 is invisible, so the step after column 2 goes back to column 0. The record
        // stays at 0: wrapping changes the column and not the row.
        QCOMPARE(grid.SelectedIndex(), 0);
        QCOMPARE(query->RecNo(), 0);
    }

    void checkColumnWritesItsValuesAndReadOnlyRefuses()
    {
        TcxGridDBTableView view;
        addColumns(view);
        view.DataController.SetDataSource(source.get());
        openRows(3);
        fetchAll(view);
        query->CachedUpdates = true;
        const QModelIndex cell = view.model()->index(2, 0);
        QVERIFY(view.model()->flags(cell) & Qt::ItemIsUserCheckable);
        QVERIFY(view.model()->setData(cell, int(Qt::Checked), Qt::CheckStateRole));
        // Setting the check moves the dataset to the row of the cell first, and then edits and
        // posts it: the state is back to dsBrowse and the field holds "1".
        QCOMPARE(query->RecNo(), 2);
        QCOMPARE(query->FieldByName(QStringLiteral("sel")).AsString(), QStringLiteral("1"));
        QCOMPARE(query->State(), TDataSetState::dsBrowse);
        QCOMPARE(cell.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        view.OptionsData.SetEditing(false);
        // With editing off setData() returns false and the field keeps the "1" written before.
        QVERIFY(!view.model()->setData(cell, int(Qt::Unchecked), Qt::CheckStateRole));
        QCOMPARE(query->FieldByName(QStringLiteral("sel")).AsString(), QStringLiteral("1"));
    }

    void anInvisibleBandHidesItsColumns()
    {
        TcxGridDBBandedTableView view;
        view.CreateBand(QStringLiteral("Entidade"));
        const int valores = view.CreateBand(QStringLiteral("Valores"));
        addColumns(view);
        view.Column(3)->SetVisible(true);
        // Only valor is moved to the second band, and it is made visible first. When that band is
        // hidden, the column disappears because of its band and not because of its own flag.
        view.Column(3)->SetBandIndex(valores);
        view.DataController.SetDataSource(source.get());
        openRows(2);
        QVERIFY(!view.isColumnHidden(3));
        view.SetBandVisible(valores, false);
        QVERIFY(view.isColumnHidden(3));
        QVERIFY(!view.isColumnHidden(2));
        // Compares addresses: the view uses the repository's own style sheet object, not an equal
        // copy.
        QCOMPARE(view.GridStyleSheet(), &Main_StyleRepository().Default2);
        QCOMPARE(Main_StyleRepository().Default.Caption, QStringLiteral("Windows Standard"));
    }

    void customDrawColoursTheCellsItIsAskedFor()
    {
        TcxGridDBTableView view;
        addColumns(view);
        view.DataController.SetDataSource(source.get());
        openRows(4);
        fetchAll(view);
        view.Model()->OnCustomDrawCell = [&](TcxCustomDrawCell &cell) {
            // Reads the id by the index of the row being drawn, since cells are asked for in any
            // order and the current record says nothing about them. Index 1 holds id 2, which is
            // even, so it turns red and bold; index 0 holds id 1 and keeps the default style.
            if (query->ValueAt(cell.RecordIndex, query->FieldByName(QStringLiteral("id")).Index()).toLongLong() % 2 == 0) {
                cell.TextColor = Qt::red;
                cell.Bold = true;
            }
        };
        const QAbstractItemModel *m = view.model();
        QCOMPARE(m->index(1, 2).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
        QVERIFY(m->index(1, 2).data(Qt::FontRole).value<QFont>().bold());
        QCOMPARE(m->index(0, 2).data(Qt::ForegroundRole).value<QColor>(), Main_StyleRepository().Default.Content.TextColor);
        QVERIFY(!m->index(0, 2).data(Qt::FontRole).value<QFont>().bold());
    }

    void paintingTheFirstScreenFetchesOnlyWhatItShows()
    {
        TcxGridDBTableView view;
        addColumns(view);
        view.DataController.SetDataSource(source.get());
        openRows(20000);
        view.resize(400, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.repaint();
        QTRY_VERIFY(view.Model()->rowCount() > 10);
        // Far fewer than 20000 rows may be read to paint one screen, while RecordCount() below
        // still has to report the whole list.
        QVERIFY(query->FetchedCount() < 2000);
        QCOMPARE(query->RecordCount(), 20000);
    }

    // A cell whose row is written as it is posted: a number past the
    // column (numeric(5,2): three whole digits) is refused with the
    // system's message and nothing goes to the server, where it would end
    // in the server's overflow; a number that fits is written.
    void aCellRefusesANumberPastItsColumnBeforeAnyStatement_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("message");
        const QString limit = QStringLiteral("Valor fora do limite do campo: no máximo 3 dígitos antes da vírgula.");
        QTest::newRow("fits") << "999,99" << "999.99" << QString();
        QTest::newRow("one digit more") << "1000" << "1.50" << limit;
        // Rounded to the column's two decimals this becomes 1000.00, which has four whole digits.
        // The check therefore has to look at the rounded value, not at the digits typed.
        QTest::newRow("rounds past the column") << "999,995" << "1.50" << limit;
        // A number too long for a 64-bit integer, and for a double to hold exactly, must meet the
        // same refusal.
        QTest::newRow("forty nines") << QString(40, QLatin1Char('9')) << "1.50" << limit;
    }
    void aCellRefusesANumberPastItsColumnBeforeAnyStatement()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, message);
        db->exec(QStringLiteral("create table t_celula (id bigint primary key, valor numeric(5,2));"
                                "insert into t_celula values (1, 1.5)"));
        TUpdateSQL update;
        // OLD_ID carries the key as it was read, so the statement finds the row by its original
        // id.
        update.ModifySQL.SetText(QStringLiteral("update t_celula set valor = :valor where id = :OLD_ID"));
        query->UpdateObject = &update;
        query->SQL.Add(QStringLiteral("select id, valor from t_celula"));
        query->Open();
        TcxGridDBTableView view;
        view.CreateColumn()->SetFieldName(QStringLiteral("valor"));
        view.DataController.SetDataSource(source.get());
        fetchAll(view);
        ScriptedDialogs dialogs;
        // The answer is scripted only for the rows that expect a message; dialogs.texts() then has
        // to be empty for the number that fits.
        if (!message.isEmpty())
            dialogs.answerMessage();
        // The counter is read just before and just after setData(), so that the statements of the
        // set-up and of the scalar() check below stay out of the difference.
        const qint64 before = StatementCount::Executed();
        const bool written = view.model()->setData(view.model()->index(0, 0), typed);
        const qint64 statements = StatementCount::Executed() - before;
        QCOMPARE(written, message.isEmpty());
        QCOMPARE(dialogs.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        if (!message.isEmpty())
            QCOMPARE(statements, 0);
        QCOMPARE(db->scalar(QStringLiteral("select valor::text from t_celula")).toString(), stored);
        // update is a local of this function, while query lives until cleanup(), so the query lets
        // go of it here.
        query->UpdateObject = nullptr;
    }
};

// Starts a full widget application, which the views and their mouse and paint events need.
QTEST_MAIN(TestGrid)
#include "tst_grid.moc"
