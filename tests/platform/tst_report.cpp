// The band report: layout over a pipeline's rows, the XML template and the
// PDF device, read back with Qt Pdf.
#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/ReportModel.h"
#include "platform/core/ReportRender.h"
#include "platform/core/TDataSet.h"
#include "support/LeitorCode128.h"
#include "support/PdfText.h"

#include <QBuffer>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Declares the four fields, opens the dataset and appends count rows whose values follow the field
// order. The first count / 2 rows (integer division) are group A and the rest B, so each group is
// one unbroken run: with 4, items 1 and 2 are A, 3 and 4 are B. With 0 the dataset is left open
// and empty, ready for a test to append rows of its own.
void fillRows(TMemDataSet &rows, int count)
{
    rows.FieldDefsAdd(QStringLiteral("CODIGO"), TFieldType::ftInteger);
    rows.FieldDefsAdd(QStringLiteral("GRUPO"), TFieldType::ftString, 10);
    rows.FieldDefsAdd(QStringLiteral("DESCRICAO"), TFieldType::ftString, 200);
    rows.FieldDefsAdd(QStringLiteral("VALOR"), TFieldType::ftFloat);
    rows.Open();
    // VALOR is 1.5 times the item number, so item 1 holds 1.5, the value looked for later as
    // "1,50" once the display format has been applied.
    for (int i = 1; i <= count; ++i)
        rows.AppendRecord({i, i <= count / 2 ? QStringLiteral("A") : QStringLiteral("B"),
                           QStringLiteral("Item %1").arg(i), i * 1.5});
}

// Encodes a plain image to PNG in memory, so that the report can hold a picture without a file on
// disk. Its 40 by 20 pixels have the same 2 to 1 shape as the 20 by 10 box that buildReport
// stretches it into.
QByteArray pngLogo()
{
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A list with every band kind and element kind.
void buildReport(TReport &r)
{
    // Only the layout is built here. The caller must attach rows under the name "itens" before
    // rendering; saving to XML works without them, as the refused template test does.
    r.Name = QStringLiteral("Conferência");
    r.DataPipeline = QStringLiteral("itens");
    // A fixed moment, so the page footer prints a text the tests can state exactly: 04/03/2026
    // 05:06:07.
    r.PrintDateTime = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7));
    auto &title = r.AddBand(TBandKind::Title, QStringLiteral("Titulo"));
    title.Height = 20;
    auto &t = title.Add(TElementKind::Label, QStringLiteral("QRLabel1"));
    t.Text = QStringLiteral("Relatório de Itens");
    t.Left = 50, t.Top = 2, t.Width = 100, t.Height = 8, t.Font.Bold = true, t.Font.Size = 12;
    auto &logo = title.Add(TElementKind::Image, QStringLiteral("Logo"));
    logo.Picture = pngLogo();
    logo.Width = 20, logo.Height = 10, logo.Stretch = true;
    auto &line = title.Add(TElementKind::Line, QStringLiteral("Linha"));
    line.Top = 18, line.Width = 190;
    auto &head = r.AddBand(TBandKind::ColumnHeader, QStringLiteral("Cabecalho"));
    head.Height = 6;
    auto &hc = head.Add(TElementKind::Label, QStringLiteral("HCodigo"));
    hc.Text = QStringLiteral("Código"), hc.Width = 20, hc.Height = 5;
    // The header here and the footer further down belong together through the same GroupField.
    // Both must name GRUPO for the footer to close the group this header opens.
    auto &group = r.AddBand(TBandKind::GroupHeader, QStringLiteral("Grupo"));
    group.GroupField = QStringLiteral("GRUPO");
    group.Height = 6;
    auto &gt = group.Add(TElementKind::DBText, QStringLiteral("GGrupo"));
    gt.DataField = QStringLiteral("GRUPO"), gt.Width = 30, gt.Height = 5;
    auto &detail = r.AddBand(TBandKind::Detail, QStringLiteral("Detalhe"));
    detail.Height = 5;
    auto &dc = detail.Add(TElementKind::DBText, QStringLiteral("DCodigo"));
    dc.DataField = QStringLiteral("CODIGO"), dc.Width = 20, dc.Height = 5, dc.Alignment = TReportAlignment::taRightJustify;
    // Stretch lets this memo grow past its height of 5 when the description needs more lines. The
    // band then has to grow with it, or the next row would print over the text.
    auto &dd = detail.Add(TElementKind::DBMemo, QStringLiteral("DDescricao"));
    dd.DataField = QStringLiteral("DESCRICAO"), dd.Left = 25, dd.Width = 60, dd.Height = 5, dd.Stretch = true;
    auto &dv = detail.Add(TElementKind::DBText, QStringLiteral("DValor"));
    // In the format the comma stands for the thousands separator and the dot for the decimal one,
    // whatever is printed in their place: 1.5 comes out as "1,50".
    dv.DataField = QStringLiteral("VALOR"), dv.Left = 90, dv.Width = 30, dv.Height = 5, dv.DisplayFormat = QStringLiteral("#,##0.00");
    auto &box = detail.Add(TElementKind::Shape, QStringLiteral("Caixa"));
    box.Left = 125, box.Width = 3, box.Height = 3;
    auto &footer = r.AddBand(TBandKind::GroupFooter, QStringLiteral("FimGrupo"));
    footer.GroupField = QStringLiteral("GRUPO");
    footer.Height = 6;
    auto &ft = footer.Add(TElementKind::Memo, QStringLiteral("FTexto"));
    ft.Text = QStringLiteral("Fim do grupo"), ft.Width = 40, ft.Height = 5;
    auto &summary = r.AddBand(TBandKind::Summary, QStringLiteral("Resumo"));
    auto &st = summary.Add(TElementKind::Label, QStringLiteral("STotal"));
    st.Text = QStringLiteral("Fim da listagem"), st.Width = 50, st.Height = 5;
    auto &pf = r.AddBand(TBandKind::PageFooter, QStringLiteral("Rodape"));
    pf.Height = 6;
    auto &pd = pf.Add(TElementKind::SystemVariable, QStringLiteral("Data"));
    pd.Variable = TSystemVariable::PrintDateTime, pd.Width = 50, pd.Height = 5;
    auto &pn = pf.Add(TElementKind::SystemVariable, QStringLiteral("Pagina"));
    // Prints as "Página 1 de N", so the number of pages must be known before the first footer is
    // painted. That takes a counting pass ahead of the painting one, and the band hooks run in
    // both.
    pn.Variable = TSystemVariable::PageOfCount, pn.Left = 140, pn.Width = 50, pn.Height = 5;
}

// Masters 1 to 3 and the children of the current master (2, 0 and 40 rows),
// refilled before each master's band as a console's hook reopens its query.
struct MestreFilhos
{
    // The report holds pointers to these two datasets and a hook into this object, so it has to
    // stay alive, and at the same address, for as long as the report renders.
    TMemDataSet mestres, filhos;
    // Children by master ID less one. The 0 covers a master with an empty subreport; the 40, at a
    // band height of 8, need 320, more than fits on one page, so the subreport has to break.
    const int contagem[3] = {2, 0, 40};

    // The children's dataset is opened empty on purpose: it gets rows only when a master's band is
    // about to print.
    MestreFilhos()
    {
        mestres.FieldDefsAdd(QStringLiteral("ID"), TFieldType::ftInteger);
        mestres.FieldDefsAdd(QStringLiteral("NOME"), TFieldType::ftString, 40);
        mestres.Open();
        for (int i = 1; i <= 3; ++i)
            mestres.AppendRecord({i, QStringLiteral("Mestre %1").arg(i)});
        filhos.FieldDefsAdd(QStringLiteral("NOME"), TFieldType::ftString, 40);
        filhos.Open();
    }
    // Reads the master's current row, so it must run while that dataset stands on the master being
    // printed. For ID 3 it takes contagem[2] and appends "Filho 3.1" to "Filho 3.40". IDs must
    // stay within 1 to 3, the size of the array.
    void refill()
    {
        const int id = mestres.FieldByName(QStringLiteral("ID")).AsInteger();
        // Emptied first, or the previous master's children would print again under this one. It
        // also makes refill repeatable, which the two passes over the report require.
        filhos.EmptyDataSet();
        for (int k = 1; k <= contagem[id - 1]; ++k)
            filhos.AppendRecord({QStringLiteral("Filho %1.%2").arg(id).arg(k)});
    }
    // Call this on the report that will be rendered, after any template has been loaded: the hook
    // is code, which XML cannot carry. The report must have a band named "Mestre", since the
    // result of the search is used unchecked.
    void attach(TReport &r)
    {
        r.SetPipeline(QStringLiteral("mestres"), &mestres);
        r.SetPipeline(QStringLiteral("filhos"), &filhos);
        r.FindBandByName(QStringLiteral("Mestre"))->BeforePrint = [this](TReportBand &) { refill(); };
    }
};

// A detail band per master, with its name at the top and a subreport below it that runs over the
// children. The name takes 0 to 6 and the subreport starts at 8 with a height of 8, filling the
// band's 16 exactly; longer lists make it run on.
void buildMasterDetail(TReport &r)
{
    r.DataPipeline = QStringLiteral("mestres");
    auto &mestre = r.AddBand(TBandKind::Detail, QStringLiteral("Mestre"));
    mestre.Height = 16;
    auto &id = mestre.Add(TElementKind::DBText, QStringLiteral("MestreId"));
    id.DataField = QStringLiteral("NOME"), id.Width = 40, id.Height = 6;
    auto &sub = mestre.Add(TElementKind::SubReport, QStringLiteral("SubFilhos"));
    sub.DataPipeline = QStringLiteral("filhos");
    // The tag has no effect on the layout. It is a value other than zero that the test looks for
    // after a trip through the template.
    sub.Left = 10, sub.Top = 8, sub.Width = 150, sub.Height = 8, sub.Tag = 7;
    // These bands go into the subreport's own model, not into the outer report, so this header
    // titles each list of children and comes back when a list crosses to a new page.
    auto &cabecalho = sub.SubReportModel().AddBand(TBandKind::ColumnHeader, QStringLiteral("CabFilhos"));
    cabecalho.Height = 6;
    auto &titulo = cabecalho.Add(TElementKind::Label, QStringLiteral("TituloFilhos"));
    titulo.Text = QStringLiteral("Itens do mestre"), titulo.Width = 60, titulo.Height = 5;
    auto &filho = sub.SubReportModel().AddBand(TBandKind::Detail, QStringLiteral("Filho"));
    filho.Height = 8;
    auto &nome = filho.Add(TElementKind::DBText, QStringLiteral("FilhoNome"));
    nome.DataField = QStringLiteral("NOME"), nome.Width = 60, nome.Height = 6;
}

} // namespace

// Each test builds its own rows and report; only the temporary directory is shared. PDF names must
// therefore differ between tests. The directory and its files go away with the object.
class TestReport : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;

private Q_SLOTS:
    // Renders a report built in code, saves it as XML, loads that into a second report and renders
    // again. Comparing the saved XML shows that no property was lost, and comparing the page texts
    // shows that both reports print alike.
    void codeAndTemplateGiveTheSamePages()
    {
        TMemDataSet rows;
        fillRows(rows, 120);
        TReport built;
        buildReport(built);
        built.SetPipeline(QStringLiteral("itens"), &rows);
        const QString first = dir.filePath(QStringLiteral("codigo.pdf"));
        RenderReportToPdf(built, first);

        const QString xmlFile = dir.filePath(QStringLiteral("modelo.xml"));
        built.SaveToFile(xmlFile);
        TReport loaded;
        loaded.LoadFromFile(xmlFile);
        // Attached in capitals although the template names "itens": the pages can only match if
        // pipeline names are compared without regard to case.
        loaded.SetPipeline(QStringLiteral("ITENS"), &rows);
        loaded.PrintDateTime = built.PrintDateTime;
        QCOMPARE(loaded.SaveToXml(), built.SaveToXml());
        const QString second = dir.filePath(QStringLiteral("modelo.pdf"));
        RenderReportToPdf(loaded, second);

        const QStringList a = PdfPageTexts(first);
        const QStringList b = PdfPageTexts(second);
        // More than one page is needed, since the checks on the title and the column header below
        // look at the second page.
        QVERIFY(a.size() > 1);
        QCOMPARE(a.size(), built.PageCount);
        QCOMPARE(b, a);
        QVERIFY(a.first().contains(QStringLiteral("Relatório de Itens")));
        QVERIFY(!a.at(1).contains(QStringLiteral("Relatório de Itens")));  // the title prints once
        QVERIFY(a.first().contains(QStringLiteral("Código")));
        QVERIFY(a.at(1).contains(QStringLiteral("Código")));  // the column header on every page
        QVERIFY(a.first().contains(QStringLiteral("04/03/2026 05:06:07")));
        QVERIFY(a.first().contains(QStringLiteral("Página 1 de %1").arg(a.size())));
        QVERIFY(a.last().contains(QStringLiteral("Página %1 de %1").arg(a.size())));
        QVERIFY(a.last().contains(QStringLiteral("Fim da listagem")));
        QVERIFY(a.join(QString()).contains(QStringLiteral("1,50")));
        // The 120 rows form two groups of 60, hence two footers, even where a group runs over a
        // page break.
        QCOMPARE(a.join(QString()).count(QStringLiteral("Fim do grupo")), 2);
    }

    // A row whose memo needs many lines is followed by a short one. Every word of the first and
    // the whole text of the second must come back from the PDF.
    void stretchingMemoGrowsItsBand()
    {
        TMemDataSet rows;
        // Zero rows: this call is only for the field definitions and the open dataset.
        fillRows(rows, 0);
        // 150 words of 8 characters make 1200, far more than one line of the 60 wide memo can
        // take, and also past the 200 declared for the field. The count below thus fails if the
        // text is cut anywhere.
        rows.AppendRecord({1, QStringLiteral("A"), QStringLiteral("palavra ").repeated(150), 1.0});
        rows.AppendRecord({2, QStringLiteral("A"), QStringLiteral("Último item"), 2.0});
        TReport r;
        buildReport(r);
        r.SetPipeline(QStringLiteral("itens"), &rows);
        const QString file = dir.filePath(QStringLiteral("memo.pdf"));
        RenderReportToPdf(r, file);
        const QStringList pages = PdfPageTexts(file);
        // The long memo takes many lines: the rows after it are pushed down, not printed over it.
        QVERIFY(pages.join(QString()).count(QStringLiteral("palavra")) == 150);
        QVERIFY(pages.join(QString()).contains(QStringLiteral("Último item")));
    }

    // Hooks act on the report itself: one replaces a label's text before its band prints, another
    // counts printed detail bands, and a band made invisible leaves nothing on the page.
    void hooksChangeWhatPrints()
    {
        TMemDataSet rows;
        fillRows(rows, 4);
        TReport r;
        buildReport(r);
        r.SetPipeline(QStringLiteral("itens"), &rows);
        // Runs once per pass, so it sets a fixed text instead of adding to the old one. A hook
        // that appended would print a different text in each pass.
        r.FindBandByName(QStringLiteral("Titulo"))->BeforePrint = [](TReportBand &band) {
            band.FindElement(QStringLiteral("QRLabel1"))->Text = QStringLiteral("Trocado no evento");
        };
        int details = 0;
        r.FindBandByName(QStringLiteral("Detalhe"))->AfterPrint = [&](TReportBand &) { ++details; };
        r.FindBandByName(QStringLiteral("Resumo"))->Visible = false;
        const QString file = dir.filePath(QStringLiteral("hooks.pdf"));
        RenderReportToPdf(r, file);
        const QString text = PdfPageTexts(file).join(QString());
        QVERIFY(text.contains(QStringLiteral("Trocado no evento")));
        QVERIFY(!text.contains(QStringLiteral("Fim da listagem")));
        QCOMPARE(details, 4 * 2);  // counting pass and painting pass
    }

    // With 4 rows, items 1 and 2 are in group A and 3 and 4 in B. Two pages, not three, show that
    // the first group starts no page of its own after the title.
    void newPageBandStartsAPage()
    {
        TMemDataSet rows;
        fillRows(rows, 4);
        TReport r;
        buildReport(r);
        r.SetPipeline(QStringLiteral("itens"), &rows);
        r.FindBandByName(QStringLiteral("Grupo"))->NewPage = true;
        const QString file = dir.filePath(QStringLiteral("quebra.pdf"));
        RenderReportToPdf(r, file);
        const QStringList pages = PdfPageTexts(file);
        QCOMPARE(pages.size(), 2);  // group A on the first page, B on the second
        QVERIFY(pages.at(1).contains(QStringLiteral("Item 3")));
        QVERIFY(!pages.at(0).contains(QStringLiteral("Item 3")));
    }

    // Turning the page swaps 210 mm of width for 297. The margins are the same both ways and
    // cancel out, leaving 87 / 25.4 * 96 = 328.8, rounded to 329.
    void landscapeAndScreenUnits()
    {
        TReport r;
        r.Units = TReportUnits::utScreenPixels;
        r.Page.MarginLeft = r.Page.MarginRight = 10;
        const double portrait = r.PrintableWidth();
        r.Page.Orientation = TReportOrientation::poLandscape;
        QCOMPARE(qRound(r.PrintableWidth() - portrait), 329);  // 87 mm in 1/96 inch
        r.Page.SetPaperName(QStringLiteral("letter"));
        // The name is found whatever its case and kept in its proper spelling; an unknown one
        // throws.
        QCOMPARE(r.Page.PaperName, QStringLiteral("Letter"));
        QVERIFY_THROWS_EXCEPTION(Exception, r.Page.SetPaperName(QStringLiteral("Ofício 9")));
    }

    // Bars fill the box's width, wide elements three narrow ones; a pattern
    // with any other character draws nothing. Kept by the template.
    void barPatternDrawsItsBars_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("columns"); // one character per 10 px of the box: '#' bar, '.' space
        // Elements alternate between bar and space, starting with a bar; 1 is wide and 0 narrow.
        // So "100" is 3 + 1 + 1 = 5 columns, and "0111" below is 1 + 3 + 3 + 3 = 10.
        QTest::newRow("wide bar, narrow space, narrow bar") << "100" << "###.#";
        QTest::newRow("narrow, wide space, wide bar") << "0111" << "#...###...";
        QTest::newRow("not a pattern") << "10x" << "...";
    }
    // Gives the box 10 pixels per expected column, so a narrow element is exactly one column wide,
    // then rebuilds the string of columns from the rendered page and compares.
    void barPatternDrawsItsBars()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, columns);
        TReport r;
        r.Units = TReportUnits::utScreenPixels;
        r.Page.MarginLeft = r.Page.MarginTop = 0;
        auto &band = r.AddBand(TBandKind::Detail);
        band.Height = 40;
        auto &bars = band.Add(TElementKind::BarPattern, QStringLiteral("Barras"));
        bars.Text = pattern;
        bars.Left = 100, bars.Top = 10, bars.Width = 10 * columns.size(), bars.Height = 20;
        // Loading replaces the report's contents, so the references to the band and the element
        // are not used past this point; the element is searched for by name instead.
        r.LoadFromXml(r.SaveToXml());
        QCOMPARE(int(r.FindElement(QStringLiteral("Barras"))->Kind), int(TElementKind::BarPattern));

        const QImage page = RenderReportPageToImage(r, 0, 96);
        // An A4 page at 96 dpi: 210 / 25.4 * 96 = 793.7 and 297 / 25.4 * 96 = 1122.5. At this
        // resolution one screen unit is one pixel, so layout positions can be used as pixel
        // positions.
        QCOMPARE(page.size(), QSize(794, 1123));
        QString seen;
        // Samples the middle of each column, 5 pixels in, away from blurred edges, at height 20,
        // halfway down a box that runs from 10 to 30.
        for (int c = 0; c < columns.size(); ++c)
            seen += qGray(page.pixel(100 + 10 * c + 5, 20)) < 128 ? u'#' : u'.';
        QCOMPARE(seen, columns);
        QVERIFY(qGray(page.pixel(105, 5)) > 128);  // above the box
        QVERIFY(qGray(page.pixel(105, 35)) > 128); // below it
    }

    // A layout drawn in inches: an element one inch from the margin lands
    // 96 pixels in at 96 dpi, and the unit survives the template.
    void inchesPlaceElements()
    {
        TReport r;
        r.Units = TReportUnits::utInches;
        // Without margins, positions count from the edge of the paper, and the printable width is
        // the whole 210 mm, about 8.27 inches.
        r.Page.MarginLeft = r.Page.MarginTop = r.Page.MarginRight = 0;
        QCOMPARE(r.ToMillimeters(1), 25.4);
        QCOMPARE(qRound(r.PrintableWidth() * 100), qRound(210 / 25.4 * 100));
        auto &band = r.AddBand(TBandKind::Detail);
        band.Height = 2;
        auto &box = band.Add(TElementKind::Shape, QStringLiteral("Caixa"));
        // In pixels at 96 dpi the box spans 96 to 144 across and 48 to 72 down. The thin pen keeps
        // the outline from reaching the points tested outside it.
        box.Left = 1, box.Top = 0.5, box.Width = 0.5, box.Height = 0.25, box.BrushColor = Qt::black, box.PenWidth = 0.005;
        r.LoadFromXml(r.SaveToXml());
        QVERIFY(r.SaveToXml().contains(QStringLiteral("units=\"in\"")));
        QCOMPARE(int(r.Units), int(TReportUnits::utInches));
        const QImage page = RenderReportPageToImage(r, 0, 96);
        // The three points are the box's centre (120, 60), 4 pixels left of its edge, and 6 pixels
        // below its bottom at 72.
        QVERIFY(qGray(page.pixel(96 + 24, 48 + 12)) < 128);   // inside the box
        QVERIFY(qGray(page.pixel(96 - 4, 48 + 12)) > 128);    // left of it
        QVERIFY(qGray(page.pixel(96 + 24, 48 + 30)) > 128);   // below it
    }

    // A Code 128 bar code of a field (an access key: set C) or of its text,
    // read back from a pixel row of the rendered page; an empty value draws
    // nothing.
    void barCodeReadsBack_data()
    {
        QTest::addColumn<QString>("valor");
        // 44 digits, an even number, which set C packs two to a symbol. The text below has lower
        // case letters and punctuation, which set C cannot hold.
        QTest::newRow("chave de acesso") << "35261212345678000195550010000090211000000219";
        QTest::newRow("texto") << "NF-e 123/AB";
        QTest::newRow("vazio") << "";
    }
    void barCodeReadsBack()
    {
        QFETCH(QString, valor);
        TMemDataSet rows;
        rows.FieldDefsAdd(QStringLiteral("CHAVE"), TFieldType::ftString, 60);
        rows.Open();
        rows.AppendRecord({valor});
        TReport r;
        r.DataPipeline = QStringLiteral("notas");
        r.SetPipeline(QStringLiteral("notas"), &rows);
        auto &band = r.AddBand(TBandKind::Detail, QStringLiteral("Nota"));
        band.Height = 20;
        auto &code = band.Add(TElementKind::BarCode, QStringLiteral("Codigo"));
        code.DataField = QStringLiteral("CHAVE");
        code.Left = 5, code.Top = 2, code.Width = 120, code.Height = 12;
        // The rows are not attached again after this load, so the test also depends on the report
        // keeping its pipelines when a template is read into it.
        r.LoadFromXml(r.SaveToXml());
        // At 300 dpi the 120 mm box is some 1417 pixels wide, which leaves several pixels for each
        // narrow bar of the long key.
        const QImage page = RenderReportPageToImage(r, 0, 300);
        // For the empty value the expected list has no entry at all, which is different from one
        // code read as an empty text.
        QCOMPARE(LerCodigos128(page), valor.isEmpty() ? QStringList() : QStringList{valor});
    }

    // Group bands inside a subreport print around its rows, once per run of
    // the group's value; the subreport's summary after them.
    void subReportGroups()
    {
        TMemDataSet mestres, filhos;
        mestres.FieldDefsAdd(QStringLiteral("ID"), TFieldType::ftInteger);
        mestres.Open();
        mestres.AppendRecord({1});
        filhos.FieldDefsAdd(QStringLiteral("GRUPO"), TFieldType::ftString, 10);
        filhos.FieldDefsAdd(QStringLiteral("NOME"), TFieldType::ftString, 20);
        filhos.Open();
        // The rows must come in runs of equal GRUPO, as groups are closed when the value changes:
        // A, A, B gives two groups.
        for (const auto &[g, n] : {std::pair{"A", "um"}, std::pair{"A", "dois"}, std::pair{"B", "tres"}})
            filhos.AppendRecord({QString::fromLatin1(g), QString::fromLatin1(n)});
        TReport r;
        r.DataPipeline = QStringLiteral("mestres");
        r.SetPipeline(QStringLiteral("mestres"), &mestres);
        r.SetPipeline(QStringLiteral("filhos"), &filhos);
        auto &mestre = r.AddBand(TBandKind::Detail, QStringLiteral("Mestre"));
        auto &sub = mestre.Add(TElementKind::SubReport, QStringLiteral("Sub"));
        sub.DataPipeline = QStringLiteral("filhos"), sub.Width = 100, sub.Height = 1;
        TReport &m = sub.SubReportModel();
        // Adds a band with a single element to the subreport: a field's value when campo is given,
        // a fixed label otherwise. It writes through m, so it must only be called before the
        // template is loaded back.
        const auto banda = [&m](TBandKind kind, const char *nome, const char *texto, const char *campo = nullptr) {
            auto &b = m.AddBand(kind, QString::fromLatin1(nome));
            b.Height = 6;
            b.GroupField = QStringLiteral("GRUPO");
            auto &e = b.Add(campo ? TElementKind::DBText : TElementKind::Label, QString::fromLatin1(nome) + QLatin1Char('E'));
            e.Text = QString::fromLatin1(texto), e.DataField = QString::fromLatin1(campo), e.Width = 60, e.Height = 5;
        };
        banda(TBandKind::GroupHeader, "Cabeca", "", "GRUPO");
        banda(TBandKind::Detail, "Linha", "", "NOME");
        banda(TBandKind::GroupFooter, "Pe", "fim do grupo");
        banda(TBandKind::Summary, "Resumo", "fim da lista");
        r.LoadFromXml(r.SaveToXml());
        r.SetPipeline(QStringLiteral("mestres"), &mestres);
        const QString file = dir.filePath(QStringLiteral("grupos.pdf"));
        RenderReportToPdf(r, file);
        // Line ends and runs of spaces depend on how text is taken from the PDF. Collapsing them
        // leaves only the order of the words to compare.
        QString texto = PdfPageTexts(file).join(QLatin1Char(' ')).simplified();
        // Group A opens, prints its two rows and closes, B does the same with one row, and the
        // summary comes once after both.
        QCOMPARE(texto, QStringLiteral("A um dois fim do grupo B tres fim do grupo fim da lista"));
    }

    // Runs the same checks on the report built in code and on its copy loaded from XML. The order
    // of names proves that the hook refilled the children in time for each master.
    void subReportPrintsEachMastersRowsUnderIt()
    {
        for (const bool fromTemplate : {false, true}) {
            MestreFilhos data;
            TReport built;
            buildMasterDetail(built);
            TReport loaded;
            loaded.LoadFromXml(built.SaveToXml());
            QCOMPARE(loaded.SaveToXml(), built.SaveToXml());
            QCOMPARE(loaded.FindElement(QStringLiteral("SubFilhos"))->Tag, 7);
            TReport &r = fromTemplate ? loaded : built;
            // Fresh data is attached to just the report chosen for this round, so no rows are left
            // over from the other one.
            data.attach(r);
            const QString file = dir.filePath(QStringLiteral("subrelatorio%1.pdf").arg(fromTemplate));
            RenderReportToPdf(r, file);

            const QStringList pages = PdfPageTexts(file);
            QCOMPARE(pages.size(), 2);
            // "Mestre 3" follows "Mestre 2" directly, because the second master has no children.
            QStringList order{QStringLiteral("Mestre 1"), QStringLiteral("Filho 1.1"), QStringLiteral("Filho 1.2"),
                              QStringLiteral("Mestre 2"), QStringLiteral("Mestre 3")};
            for (int k = 1; k <= 40; ++k)
                order << QStringLiteral("Filho 3.%1").arg(k);
            const QString all = pages.join(QLatin1Char('\n'));
            qsizetype at = -1;
            for (const QString &text : order) {
                // The word boundary keeps "Filho 3.1" from matching inside "Filho 3.10", and
                // escaping makes the dot literal. Each search starts after the previous match, so
                // a name printed too early is not found.
                const qsizetype found = all.indexOf(QRegularExpression(QRegularExpression::escape(text) + QStringLiteral("\\b")), at + 1);
                QVERIFY2(found > at, qPrintable(text));
                at = found;
            }
            QVERIFY(!pages.at(0).contains(QStringLiteral("Filho 3.40")));
            QVERIFY(pages.at(1).contains(QStringLiteral("Filho 3.40")));
            QVERIFY(!pages.at(1).contains(QStringLiteral("Mestre")));
            // Three headers for three masters: the header prints even over the empty list of the
            // second one.
            QCOMPARE(pages.at(0).count(QStringLiteral("Itens do mestre")), 3);
            QCOMPARE(pages.at(1).count(QStringLiteral("Itens do mestre")), 1);  // repeated over the break
        }
    }

    // Two headers of one group (what a subreport above them needs): the
    // group's footer still prints once per group.
    void twoHeadersOfOneGroupShareItsFooter()
    {
        TMemDataSet rows;
        fillRows(rows, 4);
        TReport r;
        buildReport(r);
        r.SetPipeline(QStringLiteral("itens"), &rows);
        // Added on top of the "Grupo" header that buildReport already made on the same field. With
        // 2 rows in A and 2 in B, both the new header and the single footer must appear twice.
        auto &second = r.AddBand(TBandKind::GroupHeader, QStringLiteral("Grupo2"));
        second.GroupField = QStringLiteral("GRUPO");
        second.Height = 6;
        auto &label = second.Add(TElementKind::Label, QStringLiteral("G2"));
        label.Text = QStringLiteral("Segundo cabeçalho"), label.Width = 60, label.Height = 5;
        const QString file = dir.filePath(QStringLiteral("doisCabecalhos.pdf"));
        RenderReportToPdf(r, file);
        const QString text = PdfPageTexts(file).join(QString());
        QCOMPARE(text.count(QStringLiteral("Segundo cabeçalho")), 2);
        QCOMPARE(text.count(QStringLiteral("Fim do grupo")), 2);
    }

    // Two rows hold the same value and differ only in the number of decimals asked for, so a
    // difference in the printed text can come only from the hook.
    void getTextHookChoosesTheFormatPerRow()
    {
        TMemDataSet rows;
        rows.FieldDefsAdd(QStringLiteral("VALOR"), TFieldType::ftFloat);
        rows.FieldDefsAdd(QStringLiteral("CASAS"), TFieldType::ftInteger);
        rows.Open();
        rows.AppendRecord({1234.5678, 0});
        rows.AppendRecord({1234.5678, 2});
        TReport r;
        r.DataPipeline = QStringLiteral("linhas");
        r.SetPipeline(QStringLiteral("linhas"), &rows);
        auto &d = r.AddBand(TBandKind::Detail, QStringLiteral("Linha"));
        auto &v = d.Add(TElementKind::DBText, QStringLiteral("Valor"));
        v.DataField = QStringLiteral("VALOR"), v.Width = 50, v.Height = 5;
        // Whatever the hook leaves in text is what prints. It reads the dataset directly, relying
        // on it standing on the row being printed, and holds a reference to it, so the rows must
        // outlive the rendering.
        v.OnGetText = [&rows](TReportElement &, QString &text) {
            const int casas = rows.FieldByName(QStringLiteral("CASAS")).AsInteger();
            text = FormatFloat(casas == 0 ? QStringLiteral("#,##0") : QStringLiteral("#,##0.00"),
                               rows.FieldByName(QStringLiteral("VALOR")).AsFloat());
        };
        const QString file = dir.filePath(QStringLiteral("gettext.pdf"));
        RenderReportToPdf(r, file);
        const QString text = PdfPageTexts(file).join(QString());
        // Rounded to no decimals the value is "1.235", which does not occur within "1.234,57", so
        // each check can be met only by its own row.
        QVERIFY(text.contains(QStringLiteral("1.235")));
        QVERIFY(text.contains(QStringLiteral("1.234,57")));
    }

    // Each case pairs a template that must not load with a piece of the message it must give. They
    // cover the root element, the version, kinds a version 1 template may not use, unknown values,
    // a malformed number, an unexpected element and XML that never closes.
    void brokenTemplatesAreRefused_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<QString>("message");
        QTest::newRow("no report") << "<relatorio/>" << "falta o elemento <report>";
        QTest::newRow("future version") << "<report version=\"3\"/>" << "versão 3 não suportada";
        QTest::newRow("subreport in version 1")
            << "<report version=\"1\"><band kind=\"detail\"><element kind=\"subReport\"/></band></report>"
            << "subReport requer a versão 2";
        QTest::newRow("bar code in version 1")
            << "<report version=\"1\"><band kind=\"detail\"><element kind=\"barCode\"/></band></report>"
            << "barCode requer a versão 2";
        QTest::newRow("unit") << "<report version=\"2\" units=\"pt\"/>" << "unidade desconhecida \"pt\"";
        QTest::newRow("band kind") << "<report version=\"1\"><band kind=\"rodape\"/></report>" << "valor desconhecido \"rodape\"";
        QTest::newRow("number") << "<report version=\"1\"><band kind=\"detail\" height=\"alto\"/></report>" << "height não é um número";
        QTest::newRow("element") << "<report version=\"1\"><band kind=\"detail\"><caixa/></band></report>" << "elemento inesperado <caixa>";
        QTest::newRow("not xml") << "<report version=\"1\"><band kind=\"detail\">" << "linha 1";
    }
    // Starts from a filled report, since an empty one could not show that a failed load had
    // already discarded or replaced something.
    void brokenTemplatesAreRefused()
    {
        QFETCH(QString, xml);
        QFETCH(QString, message);
        TReport r;
        buildReport(r);
        const QString before = r.SaveToXml();
        try {
            r.LoadFromXml(xml);
            // Reached only when the load did not throw, which is itself the failure.
            QFAIL("loaded");
        } catch (const Exception &e) {
            // Only a fragment is compared, so the message may carry other details around it.
            QVERIFY2(e.Message().contains(message), qPrintable(e.Message()));
        }
        QCOMPARE(r.SaveToXml(), before);  // a refused template leaves the report as it was
    }
};

// Needs a GUI application object, unlike a test of data alone, because laying out text uses fonts.
QTEST_MAIN(TestReport)
#include "tst_report.moc"
