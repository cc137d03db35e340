// The printed list of a list window: columns laid out from the grid, the
// turn to landscape, columns left out, alignment per grid kind, and the
// print button's road through the preview.
#include "framework/C_EntryGrid5.h"
#include "framework/U_Listagem5.h"
#include "framework/U_Preview.h"
#include "platform/DBGrids.h"
#include "platform/Forms.h"
#include "platform/core/TDataSource.h"
#include "platform/core/TQuery.h"
#include "platform/cxGridDBTableView.h"
#include "support/DbFixture.h"
#include "support/PdfText.h"
#include "support/ScriptedDialogs.h"

#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

// The fixture, query and source are rebuilt around each test in init() and cleanup(); the
// temporary directory for the PDF files is shared by all of them.
class TestListagem : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;
    // Declared after db and before source, so destruction also runs from the source back to the
    // database.
    std::unique_ptr<TQuery> query;
    std::unique_ptr<TDataSource> source;
    QTemporaryDir dir;

    // Makes one column per pair, with the field name in lower case as its heading, so NOME is
    // headed "nome". The grid has no parent and belongs to the caller, and it reads from the
    // source that init() prepared.
    template<class Grid>
    std::unique_ptr<Grid> grid(const QList<std::pair<QString, int>> &columns)
    {
        auto g = std::make_unique<Grid>();
        for (const auto &[field, width] : columns)
            g->AddColumn(field, field.toLower(), width);
        g->SetDataSource(source.get());
        return g;
    }

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<DbFixture>();
        db->dataBase();
        db->exec(QStringLiteral("create table kaldo.teste_lista (codigo integer, nome text, valor numeric(15,2), "
                                "emissao timestamp(0))"));
        // Row g holds the name "Nome g", the value g * 10.5 and a date g days after the start. Row
        // 5 therefore has 52.5, and the 60 rows are enough to fill more than one page.
        db->exec(QStringLiteral("insert into kaldo.teste_lista select g, 'Nome ' || g, g * 10.5, "
                                "timestamp '2026-03-05 10:00:00' + g * interval '1 day' from generate_series(1, 60) g"));
        query = std::make_unique<TQuery>();
        query->SQL.SetText(QStringLiteral("select codigo, nome, valor, emissao from kaldo.teste_lista order by codigo"));
        query->Open();
        source = std::make_unique<TDataSource>();
        // Connected once the query is open, so the grids find fields and records as soon as they
        // are attached.
        source->SetDataSet(query.get());
    }
    // Reverse order of init(): the source lets go of the query, and the query ends before its
    // database does.
    void cleanup()
    {
        source.reset();
        query.reset();
        db.reset();
    }

    // Each column starts where the previous one ends plus 10 units. With widths 60 and 150 the
    // left edges are 1, 1 + 60 + 10 = 71 and 71 + 150 + 10 = 231, the same in the header and the
    // detail band.
    void columnsFollowEachOtherTenUnitsApart()
    {
        auto g = grid<TDBGrid>({{QStringLiteral("CODIGO"), 60}, {QStringLiteral("NOME"), 150}, {QStringLiteral("EMISSAO"), 120}});
        TF_Listagem5 lista;
        lista.CriaRelatorio(*g);
        QCOMPARE(lista.ColumnHeaderBand1->ElementCount(), 3);
        QCOMPARE(lista.ColumnHeaderBand1->Element(0).Left, 1.0);
        QCOMPARE(lista.ColumnHeaderBand1->Element(1).Left, 1.0 + 60 + 10);
        QCOMPARE(lista.ColumnHeaderBand1->Element(2).Left, 71.0 + 150 + 10);
        QCOMPARE(lista.DetailBand1->Element(2).Left, 231.0);
        QCOMPARE(lista.ColumnHeaderBand1->Element(1).Text, QStringLiteral("nome"));
        QVERIFY(lista.ColumnHeaderBand1->Element(1).Font.Bold);
        QCOMPARE(lista.DetailBand1->Element(1).DataField, QStringLiteral("NOME"));
        QCOMPARE(lista.Report.Page.Orientation, TReportOrientation::poPortrait);
    }

    void alignmentFollowsTheGridKind_data()
    {
        QTest::addColumn<bool>("tableView");
        QTest::addColumn<QList<int>>("right");  // per column: 1 right-aligned
        // In the classic grid the numeric columns CODIGO and VALOR go to the right, and the text
        // and the date to the left. The table view puts all four to the right.
        QTest::newRow("classic grid") << false << QList<int>{1, 0, 1, 0};
        QTest::newRow("table view") << true << QList<int>{1, 1, 1, 1};
    }
    // The header must follow the detail band, so both are compared with the same expected value.
    void alignmentFollowsTheGridKind()
    {
        QFETCH(bool, tableView);
        QFETCH(QList<int>, right);
        const QList<std::pair<QString, int>> columns{{QStringLiteral("CODIGO"), 50}, {QStringLiteral("NOME"), 100},
                                                     {QStringLiteral("VALOR"), 80}, {QStringLiteral("EMISSAO"), 120}};
        TF_Listagem5 lista;
        // Takes over the grid from the block that built it, so that it still exists while the
        // bands are checked. The common base lets one pointer hold either kind.
        std::unique_ptr<TCustomGridView> keep;
        if (tableView) {
            auto g = grid<TcxGridDBTableView>(columns);
            lista.CriaRelatorio(*g);
            keep = std::move(g);
        } else {
            auto g = grid<TDBGrid>(columns);
            lista.CriaRelatorio(*g);
            keep = std::move(g);
        }
        for (int i = 0; i < right.size(); ++i) {
            const auto expected = right[i] ? TReportAlignment::taRightJustify : TReportAlignment::taLeftJustify;
            QCOMPARE(lista.DetailBand1->Element(i).Alignment, expected);
            QCOMPARE(lista.ColumnHeaderBand1->Element(i).Alignment, expected);
        }
    }

    void wideGridTurnsLandscapeAndDropsWhatStillDoesNotFit()
    {
        // 300 + 10 + 300 + 10 + 300 = 921 > portrait width; the fourth ends beyond landscape.
        auto g = grid<TDBGrid>({{QStringLiteral("CODIGO"), 300}, {QStringLiteral("NOME"), 300},
                                {QStringLiteral("VALOR"), 300}, {QStringLiteral("EMISSAO"), 300}});
        TF_Listagem5 lista;
        // Read before CriaRelatorio, which moves these elements when the page turns; afterwards
        // the portrait positions are gone.
        const double emissao = lista.QRLabel3->Left, data = lista.QRSysData1->Left;
        const double pagina = lista.QRLabel4->Left, numero = lista.QRSysData2->Left;
        const double sistema = lista.QRLabel2->Left;
        lista.CriaRelatorio(*g);
        QCOMPARE(lista.Report.Page.Orientation, TReportOrientation::poLandscape);
        // The four elements on the right-hand side move by the same 328 units, which keeps each
        // label next to its value. QRLabel2 keeps its place.
        QCOMPARE(lista.QRLabel3->Left, emissao + 328);
        QCOMPARE(lista.QRSysData1->Left, data + 328);
        QCOMPARE(lista.QRLabel4->Left, pagina + 328);
        QCOMPARE(lista.QRSysData2->Left, numero + 328);
        QCOMPARE(lista.QRLabel2->Left, sistema);
        // The fourth column would run from 1 + 3 * 310 = 931 to 1231.
        QCOMPARE(lista.DetailBand1->ElementCount(), 3);  // the fourth column is left out
        QCOMPARE(lista.ColumnHeaderBand1->ElementCount(), 3);
        QCOMPARE(lista.DetailBand1->Element(2).DataField, QStringLiteral("VALOR"));
        // The element moved to the right must still end inside the footer band.
        QVERIFY(lista.QRSysData2->Right() <= lista.PageFooterBand1->Width());
    }

    // A hidden column takes up no room either: VALOR follows CODIGO directly, at 1 + 50 + 10 = 61.
    void bandedViewSkipsHiddenColumns()
    {
        auto g = grid<TcxGridDBBandedTableView>({{QStringLiteral("CODIGO"), 50}, {QStringLiteral("NOME"), 100},
                                                 {QStringLiteral("VALOR"), 80}});
        g->Column(1)->SetVisible(false);
        TF_Listagem5 lista;
        lista.CriaRelatorio(*g);
        QCOMPARE(lista.DetailBand1->ElementCount(), 2);
        QCOMPARE(lista.DetailBand1->Element(1).DataField, QStringLiteral("VALOR"));
        QCOMPARE(lista.DetailBand1->Element(1).Left, 61.0);
    }

    // The whole way from button to paper: ImprimeListagem opens the preview, the plan clicks its
    // print button, the print dialog is accepted and the printer hook sends the output to a PDF
    // that can be read back.
    void printButtonShowsTheTitledListInThePreview()
    {
        ScriptedDialogs dialogs;
        const QString file = dir.filePath(QStringLiteral("lista.pdf"));
        dialogs.onPrinter = [file](QPrinter &printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
        };
        auto g = grid<TcxGridDBTableView>({{QStringLiteral("CODIGO"), 60}, {QStringLiteral("NOME"), 150}});
        TForm window;
        // The caption becomes the end of the report's title, "Listagem Manifestos".
        window.SetCaption(QStringLiteral("Manifestos"));
        // Both answers are queued before the call, since ImprimeListagem does not return until the
        // preview is closed.
        dialogs.answerModal([](QWidget &w) {
            static_cast<TF_Preview &>(w).B_Imprime->click();
            return int(mrOk);
        });
        dialogs.answerPrint(true);
        // Of the three grid arguments just the table view is given; the classic grid and the
        // banded view are null.
        ImprimeListagem(window, nullptr, g.get(), nullptr);
        const QStringList pages = PdfPageTexts(file);
        QCOMPARE(pages.size(), 2);  // 60 rows of 17 units
        QVERIFY(pages.first().contains(QStringLiteral("Listagem Manifestos")));
        QVERIFY(pages.first().contains(QStringLiteral("Emissão:")));
        QVERIFY(pages.last().contains(QStringLiteral("Nome 60")));
        QVERIFY(pages.last().contains(QStringLiteral("KALDO - Sistemas Corporativos")));

        ImprimeListagem(window, nullptr, nullptr, nullptr);  // no grid: nothing opens
        // Shows that the earlier call used up both the preview and the print answers.
        QCOMPARE(dialogs.pendingPlans(), 0);
    }

    // Passes all three grid pointers of a real list window, as its print button does, and expects
    // the banded view to be the one printed.
    void listWindowPrintsItsBandedView()
    {
        // A small list window: its print button's call with the three grids it may set.
        class Lista : public TF_EntryGrid5
        {
        public:
            // The view is a child of the client area, which owns it. Storing it in cxGridBandTV is
            // what makes it reach ImprimeListagem.
            Lista()
            {
                SetCaption(QStringLiteral("Clientes"));
                MainTable.SQL.SetText(QStringLiteral("select codigo, nome, valor from kaldo.teste_lista\n"
                                                     "/* Clausula WHERE */\n/* Clausula ORDER BY */\norder by codigo"));
                Vista = new TcxGridDBBandedTableView(Client());
                Vista->DataController.SetDataSource(DS_MainTable);
                Vista->AddColumn(QStringLiteral("CODIGO"), QStringLiteral("Código"), 60);
                // AddColumn returns the new column, so it can be hidden on the spot. It stays in
                // the view, which lets the test prove that printing skips it.
                Vista->AddColumn(QStringLiteral("NOME"), QStringLiteral("Nome"), 200)->SetVisible(false);
                Vista->AddColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"), 80);
                cxGridBandTV = Vista;
            }
            TcxGridDBBandedTableView *Vista;
        };
        ScriptedDialogs dialogs;
        const QString file = dir.filePath(QStringLiteral("clientes.pdf"));
        dialogs.onPrinter = [file](QPrinter &printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
        };
        auto *lista = TForm::Create<Lista>();
        // The class only sets the query text, so the table has to be opened before there are rows
        // to print.
        lista->MainTable.Open();
        dialogs.answerModal([](QWidget &w) {
            static_cast<TF_Preview &>(w).B_Imprime->click();
            return int(mrOk);
        });
        dialogs.answerPrint(true);
        ImprimeListagem(*lista, lista->Grid, lista->cxGridTV, lista->cxGridBandTV);
        const QString text = PdfPageTexts(file).join(QString());
        // The title's prefix is taken from the window class instead of being repeated here as
        // text.
        QVERIFY(text.contains(TF_EntryGrid5::IDS_0() + QStringLiteral("Clientes")));
        QVERIFY(text.contains(QStringLiteral("Código")));
        QVERIFY(!text.contains(QStringLiteral("Nome 1")));  // the hidden column is not printed
        // The value of record 5, 5 * 10.5, printed with a decimal comma. A trailing zero would not
        // disturb the match.
        QVERIFY(text.contains(QStringLiteral("52,5")));
        // Releases the list window along with its view and main table, before cleanup() takes the
        // database away.
        lista->Free();
    }
};

// The report and the preview need a QApplication, which this macro sets up.
QTEST_MAIN(TestListagem)
#include "tst_listagem.moc"
