// The report preview: zoom list, page box, page keys and printing, driven as
// a user would inside the modal window.
#include "framework/C_Print_Form5.h"
#include "framework/U_Preview.h"
#include "platform/NumEdit.h"
#include "platform/ReportPrint.h"
#include "platform/ReportViewer.h"
#include "platform/core/ReportModel.h"
#include "platform/core/TDataSet.h"
#include "support/PdfText.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

// Checks inside a scripted dialog's driver, reported after the dialog.
#define CHECK(cond) \
    do { \
        if (!(cond)) \
            failures << QStringLiteral(#cond " line ") + QString::number(__LINE__); \
    } while (false)

namespace {

// Three pages of numbered lines.
void buildReport(TReport &report, TMemDataSet &rows)
{
    // The tests rely on the numbers here: 130 rows of height 5 have to fill exactly three pages,
    // with "Linha 130" on the last one. A change to the row count, the detail height or the footer
    // can alter the page count and so break several expectations at once.
    rows.FieldDefsAdd(QStringLiteral("LINHA"), TFieldType::ftString, 20);
    rows.Open();
    for (int i = 1; i <= 130; ++i)
        rows.AppendRecord({QStringLiteral("Linha %1").arg(i)});
    // The name set here has to equal the one given to SetPipeline, since that name ties the bands
    // to the data. The report receives the address of rows, so callers declare rows before report,
    // and the data set is then destroyed after it.
    report.DataPipeline = QStringLiteral("linhas");
    report.SetPipeline(QStringLiteral("linhas"), &rows);
    auto &detail = report.AddBand(TBandKind::Detail);
    detail.Height = 5;
    auto &t = detail.Add(TElementKind::DBText, QStringLiteral("Linha"));
    t.DataField = QStringLiteral("LINHA"), t.Width = 60, t.Height = 5;
    auto &footer = report.AddBand(TBandKind::PageFooter);
    auto &p = footer.Add(TElementKind::SystemVariable, QStringLiteral("Pagina"));
    // On the last page this element prints "Página 3 de 3", the text the printing test looks for.
    p.Variable = TSystemVariable::PageOfCount, p.Width = 60, p.Height = 5;
}

} // namespace

// The tests share one pattern: queue a driver with ScriptedDialogs, start the call that opens the
// modal window, then look at the outcome once that call has returned. QVERIFY and QCOMPARE leave
// with a plain return, which a driver returning an int can't do, so drivers gather their findings
// in a string list instead.
class TestPreview : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;

private Q_SLOTS:
    // The index is the entry's position in the combo box, so reordering the list means renumbering
    // these rows. Entries 2 and 7 both lead to 100 percent. A percentage of 0 marks a mode without
    // a fixed value.
    void zoomEntriesGiveTheirModes_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("setting");
        QTest::addColumn<int>("percentage");
        QTest::newRow("Largura da Página") << 0 << int(TZoomSetting::zsPageWidth) << 0;
        QTest::newRow("Página Inteira") << 1 << int(TZoomSetting::zsWholePage) << 0;
        QTest::newRow("Tamanho Normal") << 2 << int(TZoomSetting::zsPercentage) << 100;
        QTest::newRow("10%") << 3 << int(TZoomSetting::zsPercentage) << 10;
        QTest::newRow("25%") << 4 << int(TZoomSetting::zsPercentage) << 25;
        QTest::newRow("50%") << 5 << int(TZoomSetting::zsPercentage) << 50;
        QTest::newRow("75%") << 6 << int(TZoomSetting::zsPercentage) << 75;
        QTest::newRow("100%") << 7 << int(TZoomSetting::zsPercentage) << 100;
        QTest::newRow("150%") << 8 << int(TZoomSetting::zsPercentage) << 150;
    }
    void zoomEntriesGiveTheirModes()
    {
        QFETCH(int, index);
        QFETCH(int, setting);
        QFETCH(int, percentage);
        ScriptedDialogs dialogs;
        TMemDataSet rows;
        TReport report;
        buildReport(report, rows);
        QStringList failures;
        auto *preview = TForm::Create<TF_Preview>();
        // The driver is queued before Execute because Execute returns only when the modal window
        // has ended. It can capture locals by reference since it runs inside that call, while they
        // still exist.
        dialogs.answerModal([&](QWidget &) {
            CHECK((preview->AdrockComboBox1->currentText()) == (QStringLiteral("Largura da Página")));
            CHECK((preview->AdrockComboBox1->count()) == (9));
            preview->AdrockComboBox1->setCurrentIndex(index);
            // QComboBox emits activated only for a choice made by the user, not for
            // setCurrentIndex, so the signal is sent by hand. For index 0 the entry is already
            // current, and the emitted signal is the only thing that happens.
            Q_EMIT preview->AdrockComboBox1->activated(index);
            CHECK((int(preview->ppViewer1->ZoomSetting())) == (setting));
            if (percentage)
                CHECK((preview->ppViewer1->ZoomPercentage()) == (percentage));
            return int(mrOk);
        });
        preview->Execute(report);
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral("; "))));
        QCOMPARE(preview->windowTitle(), QStringLiteral("Visualização"));
        preview->Free();
    }

    // One long walk in which each step starts from the page and scroll position the previous one
    // left, so steps can't be reordered or dropped on their own. Page 3 is reached through the
    // box, page 2 by paging up, then 3, 1, 3 and 2 through keys and buttons.
    void pageBoxAndPageKeysMoveWithoutGeneratingAgain()
    {
        ScriptedDialogs dialogs;
        TMemDataSet rows;
        TReport report;
        buildReport(report, rows);
        QStringList failures;
        auto *preview = TForm::Create<TF_Preview>();
        dialogs.answerModal([&](QWidget &w) {
            TReportViewer &viewer = *preview->ppViewer1;
            // A widget gets the keyboard focus only in the active window, so this comes before
            // setFocus on the page box.
            QApplication::setActiveWindow(&w);
            viewer.SetZoomPercentage(150);  // taller than the window, so the page scrolls
            CHECK((viewer.PageCount()) == (3));
            CHECK(preview->Executed);
            CHECK((preview->L_Status->text()) == (QStringLiteral("Página 1 de 3")));

            preview->NumEdit1->setFocus();
            // With the old number selected, the typed 3 replaces it instead of being added to it.
            // Return then commits the value, and the viewer shows page 3 from its top.
            preview->NumEdit1->selectAll();
            QTest::keyClicks(preview->NumEdit1, QStringLiteral("3"));
            QTest::keyClick(preview->NumEdit1, Qt::Key_Return);
            CHECK((viewer.AbsolutePageNo()) == (3));
            CHECK((preview->NumEdit1->Value()) == (3.0));
            CHECK(viewer.AtTop());

            QTest::keyClick(preview->NumEdit1, Qt::Key_PageUp);  // at the top: the previous page from its bottom
            CHECK((viewer.AbsolutePageNo()) == (2));
            CHECK(viewer.AtBottom());
            QTest::keyClick(preview->NumEdit1, Qt::Key_PageUp);  // not at the top: scrolls ten steps
            CHECK((viewer.AbsolutePageNo()) == (2));
            CHECK(!viewer.AtBottom());

            // With Ctrl, End goes to the last page; without it, End scrolls to the bottom of the
            // current page. The next step needs that bottom position.
            QTest::keyClick(preview->NumEdit1, Qt::Key_End, Qt::ControlModifier);
            CHECK((viewer.AbsolutePageNo()) == (3));
            QTest::keyClick(preview->NumEdit1, Qt::Key_End);
            CHECK(viewer.AtBottom());
            QTest::keyClick(preview->NumEdit1, Qt::Key_PageDown);  // the last page again, from its top
            CHECK((viewer.AbsolutePageNo()) == (3));
            CHECK(viewer.AtTop());
            QTest::keyClick(preview->NumEdit1, Qt::Key_Home, Qt::ControlModifier);
            CHECK((viewer.AbsolutePageNo()) == (1));
            preview->B_Ultima->click();
            CHECK((viewer.AbsolutePageNo()) == (3));
            preview->B_Anterior->click();
            CHECK((viewer.AbsolutePageNo()) == (2));
            // A count still at 1 shows that the keys, the box and the buttons moved through pages
            // already generated.
            CHECK((viewer.Generations()) == (1));
            preview->B_Sair->click();
            return int(mrOk);
        });
        preview->Execute(report);
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral("; "))));
        QVERIFY(!preview->isVisible());
        preview->Free();
    }

    void printingFromThePreviewRendersForThePrinter()
    {
        ScriptedDialogs dialogs;
        const QString file = dir.filePath(QStringLiteral("impresso.pdf"));
        // The hook turns the print job into a PDF file, so the output can be read back without a
        // real printer. The file name is captured by value.
        dialogs.onPrinter = [file](QPrinter &printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
        };
        TMemDataSet rows;
        TReport report;
        buildReport(report, rows);
        QStringList failures;
        auto *form = TForm::Create<TF_Print_Form5>();
        dialogs.answerModal([&](QWidget &w) {
            // Here the form creates the preview itself, so the test reaches it through the window
            // handed to the driver.
            auto &preview = static_cast<TF_Preview &>(w);
            preview.B_Imprime->click();
            CHECK((preview.ppViewer1->Generations()) == (1));
            return int(mrOk);
        });
        // The print dialog appears while the driver clicks B_Imprime, that is, inside Preview, so
        // its answer has to be queued beforehand as well.
        dialogs.answerPrint(true);
        form->Preview(form, report);
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral("; "))));
        QVERIFY(!F_Preview);  // released after the preview
        const QStringList pages = PdfPageTexts(file);
        QCOMPARE(pages.size(), 3);
        QVERIFY(pages.at(2).contains(QStringLiteral("Linha 130")));
        QVERIFY(pages.at(2).contains(QStringLiteral("Página 3 de 3")));
        form->Free();
    }

    void screenDeviceOpensThePreview()
    {
        ScriptedDialogs dialogs;
        TMemDataSet rows;
        TReport report;
        buildReport(report, rows);
        // Starts at 0 so that the comparison also fails when no preview window opens and the
        // driver never runs.
        int pages = 0;
        dialogs.answerModal([&](QWidget &w) {
            pages = static_cast<TF_Preview &>(w).ppViewer1->PageCount();
            return int(mrOk);
        });
        PrintReport(report);
        QCOMPARE(pages, 3);
    }
};

// The moc output is included after this line because the Q_OBJECT class is declared in a .cpp file
// and its generated code has to be compiled along with it.
QTEST_MAIN(TestPreview)
#include "tst_preview.moc"
