// Text printing for dot-matrix printers: the grid of a page, its ESC/P bytes
// on a raw queue, the same grid read back from a PDF, a report printed on a
// text printer, and the paper forms registered for a printer.
#include "platform/FormulariosImpressora.h"
#include "platform/ImpressoraTexto.h"
#include "platform/ReportPrint.h"
#include "platform/SystemPrinterService.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ReportModel.h"
#include "platform/core/TextoImpressao.h"
#include "support/FakePrinters.h"
#include "support/FakeSpooler.h"
#include "support/PdfText.h"
#include "support/ScopedSetting.h"

#include <QPageLayout>
#include <QRegularExpression>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A byte array, so the expected codes can be joined with + and a hex escape never runs into the
// next character, as "\x1b2" would.
const QByteArray ESC("\x1b");

// The ESC/P job's page lines (after the set-up codes, before the form feed).
QList<QByteArray> linhasDoTrabalho(QByteArray job, const QByteArray &inicio)
{
    // Other set-up codes give an empty list, which then fails the caller's comparison with its
    // expected lines.
    if (!job.startsWith(inicio))
        return {};
    job = job.mid(inicio.size());
    // Takes off just the last form feed; one between two pages would stay in the text.
    if (job.endsWith('\x0c'))
        job.chop(1);
    QList<QByteArray> linhas = job.split('\n');
    // A job that ends in a line feed leaves one empty piece after the split. A blank printed line
    // is "\r" at this point and is kept, so "A\r\n\r\n" gives "A" and "".
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    for (QByteArray &l : linhas) {
        if (l.endsWith('\r'))
            l.chop(1);
    }
    return linhas;
}

} // namespace

// Follows a TDocumentoTexto, a page grid of characters and fonts, through its ways out: ESC/P
// bytes sent raw through lp, or a TReport rendered to PDF for other printers. FakePrinters and
// FakeSpooler stand in for the queues and keep the jobs and command calls for inspection. The last
// tests register custom paper forms and store one as a queue's media.
class TestTextoImpressao : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The registered forms live in static state, so without this one test's forms would count in
    // the next.
    void init() { FormulariosImpressora::Limpa(); }

    void textsLandInTheGrid()
    {
        TFormatoTexto f;
        f.Linhas = 4;
        f.Colunas = 12;
        TDocumentoTexto doc(f);
        // Lines and columns count from 1, so column 3 leaves two blanks before the text. Accented
        // letters are stored without their accents.
        doc.Escreve(1, 3, QStringLiteral("São João"));
        // Only columns 10, 11 and 12 are left on the line, so "cor" is what remains.
        doc.Escreve(2, 10, QStringLiteral("cortado"));   // beyond column 12: cut
        doc.Escreve(3, 1, QStringLiteral("ABCDEF"));
        // Replaces the C in column 3 alone; the font changes for that cell, and column 4 keeps the
        // normal one.
        doc.Escreve(3, 3, QStringLiteral("x"), TFonteTexto::comp17);  // over the earlier text
        doc.Escreve(5, 1, QStringLiteral("fora"));        // no line 5
        doc.Escreve(4, 0, QStringLiteral("-lado"));       // column 0 falls off the left edge
        // Linha takes the page first and then the line, and gives the text without blanks up to
        // the page's width.
        QCOMPARE(doc.Linha(1, 1), QStringLiteral("  Sao Joao"));
        QCOMPARE(doc.Linha(1, 2), QStringLiteral("         cor"));
        QCOMPARE(doc.Linha(1, 3), QStringLiteral("ABxDEF"));
        QCOMPARE(doc.Fonte(1, 3, 3), TFonteTexto::comp17);
        QCOMPARE(doc.Fonte(1, 3, 4), TFonteTexto::normal);
        QCOMPARE(doc.Linha(1, 4), QStringLiteral("lado"));
        doc.NovaPagina();
        QCOMPARE(doc.PaginaCount(), 2);
        QCOMPARE(doc.Linha(2, 1), QString());
    }

    void escpCodes_data()
    {
        QTest::addColumn<int>("lpi");
        QTest::addColumn<int>("cpi");
        QTest::addColumn<QByteArray>("inicio");
        // ESC @ resets the printer, ESC 2 sets six lines per inch, ESC P selects ten pitch and the
        // byte 12 hex turns condensed print off.
        QTest::newRow("6 lpi, 10 cpi") << 6 << 10 << ESC + "@" + ESC + "2" + ESC + "P\x12";
        // ESC 0 sets eight lines per inch, and condensed print on ten pitch gives the 17
        // characters.
        QTest::newRow("8 lpi, 17 cpi") << 8 << 17 << ESC + "@" + ESC + "0\x0f";
        // ESC M is twelve pitch, which condensed print turns into 20 characters per inch.
        QTest::newRow("6 lpi, 20 cpi") << 6 << 20 << ESC + "@" + ESC + "2" + ESC + "M\x0f";
    }

    void escpCodes()
    {
        QFETCH(int, lpi);
        QFETCH(int, cpi);
        QFETCH(QByteArray, inicio);
        TFormatoTexto f;
        f.Linhas = 3;
        f.Colunas = 20;
        f.LinhasPorPolegada = lpi;
        f.CaracteresPorPolegada = cpi;
        f.MargemEsquerda = 2;
        f.MargemSuperior = 1;
        TDocumentoTexto doc(f);
        doc.Escreve(2, 5, QStringLiteral("NOTA 457"));
        doc.Escreve(3, 1, QStringLiteral("Ação"));
        const QList<QByteArray> linhas = linhasDoTrabalho(EscPDocumento(doc), inicio);
        QCOMPARE(linhas, (QList<QByteArray>{"", "  ", "      NOTA 457", "  Acao"}));
    }

    void condensedRunsOnATenPitchPage()
    {
        TFormatoTexto f;
        f.Linhas = 1;
        f.Colunas = 30;
        TDocumentoTexto doc(f);
        doc.Escreve(1, 1, QStringLiteral("Total"));
        doc.Escreve(1, 7, QStringLiteral("5%"), TFonteTexto::comp17);
        const QList<QByteArray> linhas = linhasDoTrabalho(EscPDocumento(doc), ESC + "@" + ESC + "2" + ESC + "P\x12");
        // The condensed code goes out just before the text in that font and is cancelled after it.
        // The literal is split because the 5 would otherwise be read as part of the hex escape.
        QCOMPARE(linhas, (QList<QByteArray>{"Total \x0f" "5%\x12"}));
    }

    void badFormatsAreRefused_data()
    {
        QTest::addColumn<int>("lpi");
        QTest::addColumn<int>("cpi");
        QTest::addColumn<int>("linhas");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("7 lpi") << 7 << 10 << 10 << QStringLiteral("Espaçamento de 7 linhas por polegada não suportado");
        QTest::newRow("12 cpi") << 6 << 12 << 10 << QStringLiteral("Passo de 12 caracteres por polegada não suportado");
        // The test sets only the lines, so the 80 in the message is the format's default number of
        // columns.
        QTest::newRow("no lines") << 6 << 10 << 0 << QStringLiteral("Página de texto de 0 linhas por 80 colunas inválida");
    }

    void badFormatsAreRefused()
    {
        QFETCH(int, lpi);
        QFETCH(int, cpi);
        QFETCH(int, linhas);
        QFETCH(QString, mensagem);
        TFormatoTexto f;
        f.LinhasPorPolegada = lpi;
        f.CaracteresPorPolegada = cpi;
        f.Linhas = linhas;
        try {
            TDocumentoTexto doc(f);
            // Reached only if the constructor took the format; a bad one must already fail there,
            // before anything is written.
            QFAIL("accepted");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), mensagem);
        }
    }

    void theGridReadsBackFromAPdf()
    {
        TFormatoTexto f;
        f.Linhas = 6;
        f.Colunas = 40;
        f.CaracteresPorPolegada = 17;
        TDocumentoTexto doc(f);
        doc.Escreve(1, 1, QStringLiteral("FATURA"));
        doc.Escreve(3, 1, QStringLiteral("Cliente: Comercial Paraná"));
        doc.NovaPagina();
        doc.Escreve(2, 1, QStringLiteral("Segunda folha"));
        TReport r;
        MontaRelatorioTexto(doc, r);
        // The paper is as large as the grid: 40 columns at 17 per inch make about 59.8 mm, and 6
        // lines at the default 6 per inch make 25.4 mm.
        QCOMPARE(r.Page.PaperWidth, 40 * 25.4 / 17);
        QCOMPARE(r.Page.PaperHeight, 6 * 25.4 / 6);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("texto.pdf"));
        RenderReportToPdf(r, pdf);
        const QStringList paginas = PdfPageTexts(pdf);
        QCOMPARE(paginas.size(), 2);
        QCOMPARE(paginas.at(0).split(QRegularExpression(QStringLiteral("\\r?\\n")), Qt::SkipEmptyParts),
                 (QStringList{QStringLiteral("FATURA"), QStringLiteral("Cliente: Comercial Parana")}));
        QCOMPARE(paginas.at(1).trimmed(), QStringLiteral("Segunda folha"));
    }

    // A report on a text printer: each text at the cell of its top-left
    // corner (6 lines and 10 characters per inch), lines and images dropped.
    void aReportOnATextPrinterGoesRawToTheQueue()
    {
        // The setting lists the text printers separated by semicolons, and a blank after the
        // semicolon must not become part of the name.
        ScopedSetting texto(QStringLiteral("IMPRESSORAS_TEXTO"), "Laser; Matricial");
        FakePrinters printers({QStringLiteral("Matricial")});
        FakeSpooler spooler;
        TReport r;
        r.Name = QStringLiteral("NOTA");
        r.Page.PaperName = QStringLiteral("Custom");
        r.Page.PaperWidth = 25.4 * 4;   // 40 columns
        r.Page.PaperHeight = 25.4;      // 6 lines
        r.Page.MarginLeft = r.Page.MarginTop = r.Page.MarginRight = r.Page.MarginBottom = 0;
        auto &band = r.AddBand(TBandKind::Detail);
        band.Height = 25.4;
        auto &a = band.Add(TElementKind::Label, QStringLiteral("A"));
        a.Text = QStringLiteral("Número 457");
        a.Left = 2.54 * 3;       // column 4
        a.Top = 25.4 / 6 * 2;    // line 3
        a.Width = 30, a.Height = 4;
        auto &b = band.Add(TElementKind::Label, QStringLiteral("B"));
        b.Text = QStringLiteral("cortado na largura");
        b.Left = 0, b.Top = 25.4 / 6 * 5 + 1, b.Width = 2.54 * 7, b.Height = 3;
        band.Add(TElementKind::Line, QStringLiteral("L")).Width = 50;
        SystemPrinterService sistema;
        sistema.PrintReport(r, QStringLiteral("Matricial"));
        const auto jobs = spooler.calls(QStringLiteral("lp"));
        QCOMPARE(jobs.size(), 1);
        // raw keeps the queue from converting the bytes, and nothing follows the -- because the
        // job itself is passed as input.
        QCOMPARE(jobs.first().arguments, (QStringList{"-d", "Matricial", "-o", "raw", "--"}));
        QCOMPARE(linhasDoTrabalho(jobs.first().input, ESC + "@" + ESC + "2" + ESC + "P\x12"),
                 (QList<QByteArray>{"", "", "   Numero 457", "", "", "cortado"}));
        QVERIFY(printers.jobs().isEmpty());
        // A printer name is compared without regard to case or blanks around it.
        QVERIFY(ImpressoraTexto(QStringLiteral("matricial ")));
        QVERIFY(!ImpressoraTexto(QStringLiteral("Jato")));
    }

    void aTextDocumentOnAnotherPrinterPrintsItsPages()
    {
        ScopedSetting texto(QStringLiteral("IMPRESSORAS_TEXTO"), "Matricial");
        FakePrinters printers({QStringLiteral("Laser"), QStringLiteral("Matricial")});
        FakeSpooler spooler;
        TFormatoTexto f;
        f.Linhas = 3;
        f.Colunas = 30;
        TDocumentoTexto doc(f);
        doc.Escreve(2, 1, QStringLiteral("Guia de trânsito"));
        // Laser is not in the setting, so the grid is turned into pages and reaches the printer as
        // an ordinary job.
        ImprimeDocumentoTexto(doc, QStringLiteral("Laser"));
        QCOMPARE(printers.jobs().size(), 1);
        QCOMPARE(PdfPageTexts(printers.jobs().first().file).value(0).trimmed(), QStringLiteral("Guia de transito"));
        ImprimeDocumentoTexto(doc, QStringLiteral("Matricial"));
        // Still one job: the second print went to lp and not through the printer's normal path.
        QCOMPARE(printers.jobs().size(), 1);
        QCOMPARE(spooler.calls(QStringLiteral("lp")).size(), 1);
    }

    void aRefusedRawJobRaises()
    {
        FakeSpooler spooler;
        // Makes lp end with exit code 1, which must come up as an exception that names the
        // printer.
        spooler.failWith(QStringLiteral("lp"), 1);
        TFormatoTexto f;
        f.Linhas = 1;
        TDocumentoTexto doc(f);
        ScopedSetting texto(QStringLiteral("IMPRESSORAS_TEXTO"), "Matricial");
        FakePrinters printers({QStringLiteral("Matricial")});
        try {
            ImprimeDocumentoTexto(doc, QStringLiteral("Matricial"));
            QFAIL("no failure");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), QStringLiteral("Falha ao imprimir na impressora Matricial"));
        }
    }

    void aCustomFormBecomesThePrintersPaper()
    {
        FakePrinters printers({QStringLiteral("Matricial")});
        QPrinter impressora;
        FormulariosImpressora::DefineFormularioPersonalizado(impressora, QStringLiteral("Outro"), 10, 10);
        FormulariosImpressora::DefineFormularioPersonalizado(impressora, QStringLiteral("Custom"), 21, 30);
        // The sizes are given in centimetres, so 21 by 30 becomes 210 by 300 mm, and the form
        // defined last is the one the printer object uses.
        QCOMPARE(impressora.pageLayout().pageSize().size(QPageSize::Millimeter), QSizeF(210, 300));
        QCOMPARE(FormulariosImpressora::Formularios(QStringLiteral("Matricial")).size(), 2);
        QCOMPARE(FormulariosImpressora::IndicePapel(QStringLiteral("Matricial")), 2);
        // The same name again: the form is replaced, the index is still the count + 1.
        FormulariosImpressora::DefineFormularioPersonalizado(impressora, QStringLiteral("Custom"), 18, 18);
        const auto formularios = FormulariosImpressora::Formularios(QStringLiteral("Matricial"));
        QCOMPARE(formularios.size(), 2);
        QCOMPARE(formularios.last().Nome, QStringLiteral("Custom"));
        // The stored width is in thousandths of a millimetre: 18 cm is 180 mm, or 180000.
        QCOMPARE(formularios.last().Largura, 180000);
        QCOMPARE(FormulariosImpressora::IndicePapel(QStringLiteral("Matricial")), 2);
        QCOMPARE(impressora.pageLayout().pageSize().size(QPageSize::Millimeter), QSizeF(180, 180));
    }

    void withoutPrintersNothingHappens()
    {
        FakePrinters printers(QStringList{});
        QPrinter impressora;
        const QSizeF antes = impressora.pageLayout().pageSize().size(QPageSize::Millimeter);
        FormulariosImpressora::DefineFormularioPersonalizado(impressora, QStringLiteral("Custom"), 21, 30);
        // With no printer there is no queue to register a form for, so the paper stays as it was
        // and no error is raised.
        QCOMPARE(impressora.pageLayout().pageSize().size(QPageSize::Millimeter), antes);
        QVERIFY(FormulariosImpressora::Formularios(QString()).isEmpty());
    }

    void theFormIsStoredAsTheQueuesMedia_data()
    {
        QTest::addColumn<QString>("impressora");
        QTest::addColumn<QString>("falha");  // "lpoptions" call that fails: "ler" or "gravar"
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("stored") << QStringLiteral("Matricial") << QString() << QString();
        // Sumida is not among the fake printers, so the failure must come before any lpoptions
        // call.
        QTest::newRow("unknown printer") << QStringLiteral("Sumida") << QString() << QStringLiteral("OpenPrinter() failed.");
        QTest::newRow("options unreadable") << QStringLiteral("Matricial") << QStringLiteral("ler")
                                            << QStringLiteral("Falha no GetPrinter!");
        QTest::newRow("options not written") << QStringLiteral("Matricial") << QStringLiteral("gravar")
                                             << QStringLiteral("Falha no WinSpool.SetPrinter().");
    }

    void theFormIsStoredAsTheQueuesMedia()
    {
        QFETCH(QString, impressora);
        QFETCH(QString, falha);
        QFETCH(QString, mensagem);
        // The application printer stands for the default queue.
        FakePrinters printers({QStringLiteral("Matricial")}, impressora);
        FakeSpooler spooler;
        if (falha == QLatin1String("ler"))
            spooler.failWith(QStringLiteral("lpoptions"), 1);
        else if (falha == QLatin1String("gravar"))
            spooler.failWith(QStringLiteral("lpoptions"), 1, QStringLiteral("media="));
        QPrinter qp;
        FormulariosImpressora::DefineFormularioPersonalizado(qp, QStringLiteral("Custom"), 18, 18);
        try {
            FormulariosImpressora::GravaFormularioNaImpressora(qp, QStringLiteral("Custom"));
            // Comes after the call, so a row that expects a message fails here if nothing was
            // thrown.
            QVERIFY(mensagem.isEmpty());
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), mensagem);
        }
        const auto chamadas = spooler.calls(QStringLiteral("lpoptions"));
        if (mensagem.isEmpty()) {
            // The options are read first and written second, and both calls name the queue.
            QCOMPARE(chamadas.size(), 2);
            QCOMPARE(chamadas.at(0).arguments, (QStringList{"-p", "Matricial"}));
            // The form's 18 by 18 cm go into the media name in millimetres.
            QCOMPARE(chamadas.at(1).arguments, (QStringList{"-p", "Matricial", "-o", "media=Custom.180x180mm"}));
        } else if (falha.isEmpty()) {
            QVERIFY(chamadas.isEmpty());
        }
    }
};

// QPrinter and the PDF rendering need a full application object, so the guiless main will not do
// here.
QTEST_MAIN(TestTextoImpressao)
#include "tst_textoimpressao.moc"
