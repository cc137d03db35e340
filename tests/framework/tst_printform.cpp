// The print bases: guarded buttons, the report's PDF export, the spreadsheet
// exports and the "Exportar" dialog, with the files read back.
#include "framework/C_Print_Form.h"
#include "framework/C_Print_Form5.h"
#include "framework/U_RelatorioExportar.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ReportModel.h"
#include "platform/core/ShellService.h"
#include "platform/core/TDataSet.h"
#include "support/PdfText.h"
#include "support/ScriptedDialogs.h"
#include "support/SheetReader.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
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

// Takes the place of the shell service for as long as the object lives, so a test sees which files
// would be opened and no outside program starts. Clearing opens simulates a shell that can't open
// the file; the path is recorded either way.
class ShellRecorder : public ShellService
{
public:
    // Install hands back the service that was active, and the destructor puts it back. Recorders
    // that overlap therefore have to be destroyed in reverse order, as locals are. The two public
    // fields are declared before m_previous, so they are ready before the object is installed.
    ShellRecorder() : m_previous(ShellService::Install(this)) {}
    ~ShellRecorder() override { ShellService::Install(m_previous); }
    bool Open(const QString &path) override
    {
        opened << path;
        return opens;
    }
    bool Print(const QString &) override { return false; }
    QStringList opened;
    bool opens = true;

private:
    ShellService *m_previous;
};

// The rows cover the cases the spreadsheet test reads back: a date at midnight, a date with a
// time, and a record whose description, price and date are empty. Only field 1 gets a display
// label, which tells a caption from a field name in the header row.
void fillProducts(TMemDataSet &rows)
{
    rows.FieldDefsAdd(QStringLiteral("CODIGO"), TFieldType::ftInteger);
    rows.FieldDefsAdd(QStringLiteral("DESCRICAO"), TFieldType::ftString, 60);
    rows.FieldDefsAdd(QStringLiteral("PRECO"), TFieldType::ftFloat);
    rows.FieldDefsAdd(QStringLiteral("CADASTRO"), TFieldType::ftDateTime);
    rows.Open();
    rows.Fields(1).SetDisplayLabel(QStringLiteral("Descrição"));
    rows.AppendRecord({7, QStringLiteral("Picanha"), 59.9, QDateTime(QDate(2026, 3, 5), QTime(0, 0))});
    rows.AppendRecord({12, QStringLiteral("Maminha"), 42.5, QDateTime(QDate(2026, 3, 6), QTime(14, 30, 0))});
    rows.AppendRecord({13, QString(), QVariant(), QVariant()});
}

// The title gives the PDF a fixed text to search for and the detail band prints one description
// per record, so both the layout and the data can be recognised in the exported file.
void buildReport(TReport &report, TDataSet &rows)
{
    report.DataPipeline = QStringLiteral("produtos");
    report.SetPipeline(QStringLiteral("produtos"), &rows);
    auto &title = report.AddBand(TBandKind::Title);
    auto &t = title.Add(TElementKind::Label, QStringLiteral("Titulo"));
    t.Text = QStringLiteral("Tabela de preços"), t.Width = 80, t.Height = 6;
    auto &detail = report.AddBand(TBandKind::Detail);
    detail.Height = 5;
    auto &d = detail.Add(TElementKind::DBText, QStringLiteral("Descricao"));
    d.DataField = QStringLiteral("DESCRICAO"), d.Width = 60, d.Height = 5;
}

QString readAll(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

// A report form whose handler stays inside a modal dialog, which gives the test a moment to click
// the button again while the first click is still running. The counter goes up on entry, so a
// second run would show even if it failed later.
class Relatorio : public TF_Print_Form5
{
public:
    int visualizacoes = 0;
    bool falha = false;
    void B_VisualizaClick() override
    {
        ++visualizacoes;
        QDialog dialog;
        dialog.setObjectName(QStringLiteral("Parametros"));
        DialogService::Instance().ExecModal(dialog);
        // Thrown only after the dialog has ended, so the repeated click takes place in both data
        // rows and the failure tests how the guard is released.
        if (falha)
            throw Exception(QStringLiteral("Falha do relatório"));
    }
};

// The same arrangement for the older base, with the print button's handler in place of the preview
// one.
class RelatorioAntigo : public TF_Print_Form
{
public:
    int impressoes = 0;
    void B_ImprimeClick() override
    {
        ++impressoes;
        QDialog dialog;
        DialogService::Instance().ExecModal(dialog);
    }
};

} // namespace

// The temporary folder is shared by the tests of this class, so those that write files use names
// of their own and remove old copies first.
class TestPrintForm : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;

private Q_SLOTS:
    // Both ways out of the handler are covered, because a flag cleared only at a normal end would
    // leave the button dead after an exception.
    void secondClickWhileRunningIsIgnored_data()
    {
        QTest::addColumn<bool>("falha");
        QTest::newRow("handler ends") << false;
        QTest::newRow("handler throws") << true;
    }
    void secondClickWhileRunningIsIgnored()
    {
        QFETCH(bool, falha);
        ScriptedDialogs dialogs;
        auto *form = TForm::Create<Relatorio>();
        form->falha = falha;
        dialogs.answerModal([form](QWidget &) {
            form->B_Visualiza->click();  // the user clicks again inside the handler's dialog
            return int(mrOk);
        });
        // The exception ends as a message to the user, which needs a planned answer of its own;
        // its text is compared further down.
        if (falha)
            dialogs.answerMessage(mrOk);
        form->B_Visualiza->click();
        // The outer click counts 1. Had the click inside the dialog reached the handler, the count
        // would be 2.
        QCOMPARE(form->visualizacoes, 1);
        QVERIFY(!form->BotaoClicado);
        if (falha)
            QCOMPARE(dialogs.last()->text, QStringLiteral("Falha do relatório"));
        // The flag cleared: the next click runs the handler again.
        form->falha = false;
        dialogs.answerModal([](QWidget &) { return int(mrOk); });
        form->B_Visualiza->click();
        QCOMPARE(form->visualizacoes, 2);
        // Nothing may be left in the queue: every planned dialog did appear, and the ignored click
        // used up none of them.
        QCOMPARE(dialogs.pendingPlans(), 0);
        QVERIFY(!form->ToolBar.ButtonVisible(form->B_Exportar));
        QVERIFY(!form->ToolBar.ButtonVisible(form->B_Envia));
        form->Free();
    }

    void olderBaseGuardsAndEnablesByRight()
    {
        ScriptedDialogs dialogs;
        auto *form = TForm::Create<RelatorioAntigo>();
        form->show();
        QVERIFY(form->B_Visualiza->isEnabled());
        QVERIFY(form->B_Imprime->isEnabled());
        // As with the newer base, the click made inside the handler's dialog must not start the
        // handler again, so impressoes stays at 1.
        dialogs.answerModal([form](QWidget &) {
            form->B_Imprime->click();
            return int(mrOk);
        });
        form->B_Imprime->click();
        QCOMPARE(form->impressoes, 1);
        QCOMPARE(form->B_Visualiza->toolTip(), QStringLiteral("Exibe o relatório no vídeo"));
        form->Free();
    }

    void pdfExportReadsBackAndAsksBeforeOverwriting()
    {
        ScriptedDialogs dialogs;
        TMemDataSet rows;
        fillProducts(rows);
        TReport report;
        buildReport(report, rows);
        auto *form = TForm::Create<TF_Print_Form5>();
        const QString file = dir.filePath(QStringLiteral("precos.pdf"));
        // With no file at this path the export asks nothing, so a single answer, for the success
        // message, is enough.
        QFile::remove(file);

        dialogs.answerMessage(mrOk);
        form->exportar_pdf(report, file);
        QCOMPARE(dialogs.last()->text, QStringLiteral("Relatório exportado com sucesso"));
        QCOMPARE(dialogs.last()->type, TMsgDlgType::mtInformation);
        const QString text = PdfPageTexts(file).join(QString());
        QVERIFY(text.contains(QStringLiteral("Tabela de preços")));
        QVERIFY(text.contains(QStringLiteral("Maminha")));
        QCOMPARE(report.DeviceType, QStringLiteral("Screen"));  // the report keeps its own device

        // A known text takes the place of the PDF. After the answer No it must still be there
        // unchanged, which shows that the question comes before any writing.
        QFile f(file);
        f.open(QIODevice::WriteOnly);
        f.write("anterior");
        f.close();
        dialogs.answerMessage(mrNo);
        form->exportar_pdf(report, file);
        QCOMPARE(dialogs.last()->text, QStringLiteral("O Arquivo informado já existe. \nDeseja sobrescrever o arquivo existente?"));
        QCOMPARE(readAll(file), QStringLiteral("anterior"));
        QCOMPARE(dialogs.pendingPlans(), 0);
        form->Free();
    }

    // One opening of the dialog goes through three clicks on the save button: without a path, as
    // PDF and as Excel. Each click raises one message, so the three answers queued below have to
    // follow the order of the clicks.
    void exportDialogSavesPdfAndSpreadsheet()
    {
        ScriptedDialogs dialogs;
        ShellRecorder shell;
        TMemDataSet rows;
        fillProducts(rows);
        TReport report;
        buildReport(report, rows);
        auto *form = TForm::Create<TF_Print_Form5>();
        const QString base = dir.filePath(QStringLiteral("exportado"));
        // The typed path has no extension. The PDF export adds ".pdf" while the spreadsheet uses
        // the path as it is, so both names are cleared to keep an overwrite question from
        // upsetting the order of the answers.
        QFile::remove(base);
        QFile::remove(base + QStringLiteral(".pdf"));

        bool focused = false;
        QStringList failures;
        dialogs.answerModal([&](QWidget &w) {
            auto &e = static_cast<TF_RelatorioExportar &>(w);
            // hasFocus is true only in the active window; without this the focus check after the
            // first click would fail.
            QApplication::setActiveWindow(&w);
            CHECK((e.cxComboFormaExportar->currentText()) == (QStringLiteral("Excel")));
            CHECK((e.B_Localiza->text()) == (QStringLiteral("&Salvar")));
            e.B_Localiza->click();  // no path
            // Read right after the message about the missing path, before other steps can move the
            // focus.
            focused = e.caminho->hasFocus();
            e.caminho->setText(base);
            e.cxComboFormaExportar->setCurrentText(QStringLiteral("PDF"));
            e.B_Localiza->click();
            e.cxComboFormaExportar->setCurrentText(QStringLiteral("Excel"));
            e.B_Localiza->click();
            return int(mrOk);
        });
        dialogs.answerMessage(mrOk);   // no path
        dialogs.answerMessage(mrOk);   // PDF exported
        dialogs.answerMessage(mrYes);  // see the spreadsheet
        // The last argument is the column total. With 0 the sheet still holds the fourth field, as
        // the date checks below show, so 0 sets no limit here.
        form->exportar_relatorio(rows, report, 0);
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral("; "))));

        const QStringList texts = dialogs.texts();
        QVERIFY(texts.contains(QStringLiteral("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!")));
        QVERIFY(focused);
        QVERIFY(PdfPageTexts(base + QStringLiteral(".pdf")).join(QString()).contains(QStringLiteral("Picanha")));
        QCOMPARE(dialogs.last()->text, QStringLiteral("Exportação concluída! \nDeseja visualizar a planilha?"));
        QCOMPARE(dialogs.last()->caption, QStringLiteral(".:: Processo Concluído ::."));
        // A single entry: the spreadsheet was opened after the answer Yes, and the PDF export
        // opened nothing.
        QCOMPARE(shell.opened, QStringList{base});

        READ_SHEET(sheet, base);  // written as typed, without an extension
        QCOMPARE(sheet.format, QStringLiteral("xlsx"));
        QCOMPARE(sheet.sheetNames, QStringList{QStringLiteral("Relatório")});
        // One header row and three records. In the header, field 1 shows its display label and not
        // DESCRICAO.
        QCOMPARE(sheet.rows.size(), 4);
        QCOMPARE(sheet.rows[0][1].value.toString(), QStringLiteral("Descrição"));
        QCOMPARE(sheet.rows[1][0].kind, QStringLiteral("number"));
        QCOMPARE(sheet.rows[1][0].value.toDouble(), 7.0);
        QCOMPARE(sheet.rows[1][1].kind, QStringLiteral("text"));
        QCOMPARE(sheet.rows[1][2].value.toDouble(), 59.9);
        QCOMPARE(sheet.rows[1][3].kind, QStringLiteral("date"));
        // The second record keeps its time of day, 14:30, so the cell holds the full date and time
        // and not the date alone.
        QCOMPARE(sheet.rows[2][3].value.toString(), QStringLiteral("2026-03-06T14:30:00"));
        // The empty description becomes an empty cell, not a text cell of length zero.
        QCOMPARE(sheet.rows[3][1].kind, QStringLiteral("empty"));
        QVERIFY(!F_RelatorioExportar);
        form->Free();
    }

    void spreadsheetThatCannotOpenTellsTheUser()
    {
        ScriptedDialogs dialogs;
        ShellRecorder shell;
        // The recorder now reports failure for whatever it is given, so the file named below
        // needn't exist. The one planned answer is for the warning that AbrePlanilha then shows.
        shell.opens = false;
        dialogs.answerMessage(mrOk);
        AbrePlanilha(QStringLiteral("/tmp/nada.xlsx"));
        QCOMPARE(dialogs.last()->text,
                 QStringLiteral("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\nVerifique se algum destes softwares estão instalado!"));
        QCOMPARE(dialogs.last()->type, TMsgDlgType::mtWarning);
    }

    void typedSpreadsheetFollowsItsWidthRule()
    {
        ScriptedDialogs dialogs;
        TMemDataSet rows;
        // All fields are strings, so numbers and dates in the sheet can come only from the content
        // of each value.
        rows.FieldDefsAdd(QStringLiteral("A"), TFieldType::ftString, 40);
        rows.FieldDefsAdd(QStringLiteral("B"), TFieldType::ftString, 40);
        rows.FieldDefsAdd(QStringLiteral("C"), TFieldType::ftString, 40);
        rows.FieldDefsAdd(QStringLiteral("D"), TFieldType::ftString, 40);
        rows.Open();
        rows.Fields(1).SetDisplayLabel(QStringLiteral("Descrição do produto"));
        // "1.234,50" has a point for thousands and a comma for decimals and must arrive as 1234.5.
        // "05/03/2026" is read day first and becomes 2026-03-05. The fourth value lies beyond the
        // limit of 3 columns and must not appear.
        rows.AppendRecord({QStringLiteral("1.234,50"), QStringLiteral("curto"), QStringLiteral("05/03/2026"), QStringLiteral("ignorada")});
        rows.AppendRecord({QStringLiteral("12345678901234"), QStringLiteral("x"), QStringLiteral("texto longo demais aqui"), QString()});
        auto *form = TForm::Create<TF_Print_Form5>();
        const QString file = dir.filePath(QStringLiteral("largura.xlsx"));
        QFile::remove(file);
        dialogs.answerMessage(mrOk);
        form->exportar_excel(rows, file, 3);
        QCOMPARE(dialogs.last()->text, QStringLiteral("Relatório exportado com sucesso"));
        READ_SHEET(sheet, file);
        QCOMPARE(sheet.rows[0].size(), 3);  // NumeroTotalColunas
        QCOMPARE(sheet.rows[1][0].kind, QStringLiteral("number"));
        QCOMPARE(sheet.rows[1][0].value.toDouble(), 1234.5);
        // Fourteen digits stay below 2^53, about 9.007e15, so the double holds the number exactly
        // and the comparison needs no tolerance.
        QCOMPARE(sheet.rows[2][0].value.toDouble(), 12345678901234.0);
        QCOMPARE(sheet.rows[1][2].kind, QStringLiteral("date"));
        QCOMPARE(sheet.rows[1][2].value.toString(), QStringLiteral("2026-03-05T00:00:00"));
        // The same column holds a date in the row above, so the kind is settled for each cell and
        // not for the column.
        QCOMPARE(sheet.rows[2][2].kind, QStringLiteral("text"));
        // 14 digits: 14 + 5; the long caption: 20 + 3; 23 characters of text: 23 + 5.
        QVERIFY2(qAbs(sheet.widths[0] - 19) < 1, qPrintable(QString::number(sheet.widths[0])));
        // Here the caption decides: its 20 characters plus 3 give 23, while the longest value,
        // "curto", gives only 5 + 5 = 10. In the other two columns a value outweighs the
        // one-letter caption. The tolerance of 1 allows for small differences in the stored width.
        QVERIFY2(qAbs(sheet.widths[1] - 23) < 1, qPrintable(QString::number(sheet.widths[1])));
        QVERIFY2(qAbs(sheet.widths[2] - 28) < 1, qPrintable(QString::number(sheet.widths[2])));
        form->Free();
    }
};

QTEST_MAIN(TestPrintForm)
#include "tst_printform.moc"
