// A grid to a spreadsheet: the file dialog's filters and extensions, the
// overwrite question, XLSX and legacy XLS read back with every row of the
// dataset, and the legacy sheet's limits.
#include "framework/U_ExportaGridExcel.h"
#include "platform/cxGridDBTableView.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TDataSource.h"
#include "platform/core/TQuery.h"
#include "support/DbFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/SheetReader.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Each test exports the same chain, a grid reading a data source that reads a query over 3000
// generated rows, and reads the resulting file back to compare cells. Dialog answers are queued
// before the export starts.
class TestExportaGrid : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;
    std::unique_ptr<TQuery> query;
    std::unique_ptr<TDataSource> source;
    std::unique_ptr<TcxGridDBTableView> grid;
    // Belongs to the test object, not to init(), so files written by one test are still there for
    // the next.
    QTemporaryDir dir;

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<DbFixture>();
        db->dataBase();
        db->exec(QStringLiteral("create table kaldo.teste_grid (codigo integer, nome text, valor numeric(15,2), "
                                "emissao timestamp(0), oculto text)"));
        // Values follow from the row number g: row 2 has valor 2 * 0.25 = 0.5, and row 1 has
        // emissao one day after 1 January, that is 2026-01-02.
        db->exec(QStringLiteral("insert into kaldo.teste_grid select g, 'Nome ' || g, g * 0.25, "
                                "timestamp '2026-01-01 00:00:00' + g * interval '1 day', 'x' from generate_series(1, 3000) g"));
        query = std::make_unique<TQuery>();
        // The ordering makes sheet row n hold codigo n, since row 0 is the header.
        query->SQL.SetText(QStringLiteral("select * from kaldo.teste_grid order by codigo"));
        query->Open();
        source = std::make_unique<TDataSource>();
        source->SetDataSet(query.get());
        grid = std::make_unique<TcxGridDBTableView>();
        grid->SetDataSource(source.get());
        grid->AddColumn(QStringLiteral("CODIGO"), QStringLiteral("Código"));
        grid->AddColumn(QStringLiteral("NOME"), QStringLiteral("Nome"));
        grid->AddColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"));
        grid->AddColumn(QStringLiteral("EMISSAO"), QStringLiteral("Emissão"));
        // Hidden on purpose: the exported sheet must have four columns, not five.
        grid->AddColumn(QStringLiteral("OCULTO"), QStringLiteral("Oculto"))->SetVisible(false);
    }
    void cleanup()
    {
        // Taken down from the grid back to the database, because the grid and the source were
        // given plain pointers to the object below them.
        grid.reset();
        source.reset();
        query.reset();
        db.reset();
    }

    // Filter 0 is XLSX and filter 1 is XLS. An extension in the typed name decides the format; the
    // filter counts only when there is none.
    void exportsEveryRowOfTheVisibleColumns_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("format");
        // The XLS filter is selected, yet the typed .xlsx wins.
        QTest::newRow("xlsx by name") << "grade.xlsx" << 1 << "grade.xlsx" << "xlsx";
        QTest::newRow("no extension, first filter") << "grade" << 0 << "grade.xlsx" << "xlsx";
        QTest::newRow("no extension, second filter") << "grade" << 1 << "grade.xls" << "xls";
        // The extension is recognised in capitals and the name is written as typed.
        QTest::newRow("legacy in capitals") << "GRADE.XLS" << 0 << "GRADE.XLS" << "xls";
    }
    void exportsEveryRowOfTheVisibleColumns()
    {
        QFETCH(QString, typed);
        QFETCH(int, filter);
        QFETCH(QString, written);
        QFETCH(QString, format);
        // Guards the premise: with all rows already fetched, the row count below would prove
        // nothing about the export reading the rest.
        QVERIFY(query->FetchedCount() < 3000);  // the grid has not read every row
        ScriptedDialogs dialogs;
        dialogs.answerSaveFile(dir.filePath(typed), filter);
        dialogs.answerMessage(mrOk);
        ExportaGridExcel(*grid);
        QCOMPARE(dialogs.shown().first().caption, QStringLiteral("Exportar dados do grid"));
        QVERIFY(dialogs.shown().first().text.endsWith(QStringLiteral("Excel XLSX (*.xlsx);;Excel XLS (*.xls)")));
        QCOMPARE(dialogs.last()->text, QStringLiteral("Exportação do grid concluída."));

        READ_SHEET(sheet, dir.filePath(written));
        QCOMPARE(sheet.format, format);
        QCOMPARE(sheet.sheetNames.size(), 1);
        // 3000 data rows plus the header.
        QCOMPARE(sheet.rows.size(), 3001);
        QCOMPARE(sheet.rows[0].size(), 4);
        QCOMPARE(sheet.rows[0][0].value.toString(), QStringLiteral("Código"));
        QCOMPARE(sheet.rows[0][3].value.toString(), QStringLiteral("Emissão"));
        QCOMPARE(sheet.rows[3000][0].kind, QStringLiteral("number"));
        QCOMPARE(sheet.rows[3000][0].value.toDouble(), 3000.0);
        QCOMPARE(sheet.rows[3000][1].kind, QStringLiteral("text"));
        QCOMPARE(sheet.rows[3000][1].value.toString(), QStringLiteral("Nome 3000"));
        QCOMPARE(sheet.rows[2][2].value.toDouble(), 0.5);
        QCOMPARE(sheet.rows[1][3].kind, QStringLiteral("date"));
        QCOMPARE(sheet.rows[1][3].value.toString(), QStringLiteral("2026-01-02T00:00:00"));
        // Two data rows write grade.xlsx. A leftover file would bring up the overwrite question,
        // which this script does not plan for.
        QFile::remove(dir.filePath(written));
    }

    void aListReadOnDemandGoesWholeInOneStatement()
    {
        // A far locate leaves most rows unread, in their places.
        query->SetFetchOnDemand(100, QStringLiteral("CODIGO"));
        query->Open();
        QVERIFY(query->Locate(QStringLiteral("CODIGO"), 2900));
        QVERIFY(!query->RowFetched(1500));
        // Taken after the locate, so the difference counts only the statements the export runs.
        // One is allowed: the unread rows must come together, not page by page.
        const int antes = query->ExecCount();
        ScriptedDialogs dialogs;
        dialogs.answerSaveFile(dir.filePath(QStringLiteral("sob_demanda.xlsx")), 0);
        dialogs.answerMessage(mrOk);
        ExportaGridExcel(*grid);
        QCOMPARE(query->ExecCount() - antes, 1);
        READ_SHEET(sheet, dir.filePath(QStringLiteral("sob_demanda.xlsx")));
        QCOMPARE(sheet.rows.size(), 3001);
        // Samples the first row, one from the unread gap, the one located and the last, to show
        // that rows filled in late land in their own places.
        for (int linha : {1, 1500, 2900, 3000})
            QCOMPARE(sheet.rows[linha][0].value.toDouble(), double(linha));
    }

    void noToTheOverwriteQuestionKeepsTheFile()
    {
        const QString file = dir.filePath(QStringLiteral("existe.xlsx"));
        QFile f(file);
        f.open(QIODevice::WriteOnly);
        // Not a spreadsheet, so any write by the export would change these bytes.
        f.write("anterior");
        f.close();
        ScriptedDialogs dialogs;
        dialogs.answerSaveFile(file);
        dialogs.answerMessage(mrNo);
        ExportaGridExcel(*grid);
        QCOMPARE(dialogs.last()->text, QStringLiteral("Arquivo já existe. Deseja substituí-lo?"));
        f.open(QIODevice::ReadOnly);
        QCOMPARE(f.readAll(), QByteArray("anterior"));
    }

    void otherExtensionsAndTooWideLegacySheetsAreRefused()
    {
        ScriptedDialogs dialogs;
        dialogs.answerSaveFile(dir.filePath(QStringLiteral("grade.txt")));
        try {
            ExportaGridExcel(*grid);
            // Reached only if the export raised nothing.
            QFAIL("exported");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), QStringLiteral("Extensão de arquivo não suportada!"));
        }
        // The refusal must come before the file is created.
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("grade.txt"))));

        // The column limit is the point here: three rows are enough.
        query->Close();
        query->SQL.SetText(QStringLiteral("select * from kaldo.teste_grid where codigo <= 3 order by codigo"));
        query->Open();
        // Four visible columns plus 253 make 257, one more than XLS can hold. The hidden column
        // does not count.
        for (int i = 0; i < 253; ++i)
            grid->AddColumn(QStringLiteral("NOME"), QStringLiteral("N%1").arg(i));
        const QString legacy = dir.filePath(QStringLiteral("larga.xls"));
        try {
            // Takes the path directly, so no dialog answer is queued for this part.
            ExportaGridParaArquivo(*grid, legacy);
            QFAIL("exported");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), QStringLiteral("A planilha XLS comporta no máximo 65536 linhas e 256 colunas"));
        }
        // A refused export leaves no partial file behind.
        QVERIFY(!QFile::exists(legacy));
        ExportaGridParaArquivo(*grid, dir.filePath(QStringLiteral("larga.xlsx")));  // XLSX takes it
        READ_SHEET(larga, dir.filePath(QStringLiteral("larga.xlsx")));
        QCOMPARE(larga.rows.size(), 4);
        QCOMPARE(larga.rows[0].size(), 257);
        // Index 256 is the last added column, bound to NOME, and row 3 is codigo 3.
        QCOMPARE(larga.rows[3][256].value.toString(), QStringLiteral("Nome 3"));
    }
};

QTEST_MAIN(TestExportaGrid)
#include "tst_exportagrid.moc"
