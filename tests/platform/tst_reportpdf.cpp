// The report drawn as PDF page contents: texts that read back where the
// layout put them, the same pages in two documents, and faces and images
// written once per document however many pages use them.
#include "platform/core/PdfDocument.h"
#include "platform/core/ReportPdf.h"
#include "support/PdfText.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The opaque RGB32 format matters to the image count below, because a PDF soft mask is itself an
// image object and transparency could add a second one. The single black corner pixel keeps even
// the white logo from being one flat colour.
QByteArray png(const QColor &color, int w = 40, int h = 20)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    image.setPixelColor(0, 0, Qt::black);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Positions and sizes are in the report's units, which the callers set to millimetres. Family and
// size are fixed, so only `negrito` changes the face. The returned reference lets a caller adjust
// the element afterwards, as testWrapAtBlanks does to turn the label into a memo.
TReportElement &texto(TReportBand &band, const QString &nome, double left, double top, double width,
                      const QString &conteudo, TReportAlignment alinhamento = TReportAlignment::taLeftJustify,
                      bool negrito = false)
{
    TReportElement &e = band.Add(TElementKind::Label, nome);
    e.Left = left;
    e.Top = top;
    e.Width = width;
    e.Height = 6;
    e.Text = conteudo;
    e.Alignment = alinhamento;
    e.Font.Family = QStringLiteral("Liberation Sans");
    e.Font.Size = 10;
    e.Font.Bold = negrito;
    return e;
}

// A report of `linhas` detail rows, each a text, a bold text, a box and the
// same logo.
void montar(TReport &r, int linhas, const QByteArray &logo)
{
    r.Name = QStringLiteral("Teste");
    r.Units = TReportUnits::utMillimeters;
    r.Page.SetPaperName(QStringLiteral("A4"));
    for (int i = 0; i < linhas; ++i) {
        TReportBand &b = r.AddBand(TBandKind::Detail, QStringLiteral("linha%1").arg(i));
        // At 90 mm at most three bands fit on an A4 page of 297 mm (3 x 90 = 270, 4 x 90 = 360).
        // One row therefore stays on a single page and thirty rows need ten or more, which the
        // tests rely on.
        b.Height = 90;
        texto(b, QStringLiteral("a%1").arg(i), 0, 0, 80, QStringLiteral("Linha %1 ação").arg(i));
        texto(b, QStringLiteral("b%1").arg(i), 0, 10, 80, QStringLiteral("NEGRITO %1").arg(i), TReportAlignment::taLeftJustify,
              true);
        TReportElement &caixa = b.Add(TElementKind::Shape);
        caixa.Left = 0;
        caixa.Top = 20;
        caixa.Width = 50;
        caixa.Height = 10;
        TReportElement &img = b.Add(TElementKind::Image);
        img.Left = 100;
        img.Top = 0;
        img.Width = 40;
        img.Height = 20;
        img.Stretch = true;
        img.Picture = logo;
    }
}

// Searches the raw file bytes, so it finds only what is stored uncompressed. The search resumes
// one byte after each hit, so overlapping matches count too: "aa" occurs twice in "aaa".
int ocorrencias(const QByteArray &bytes, const QByteArray &texto)
{
    int n = 0;
    for (qsizetype at = bytes.indexOf(texto); at >= 0; at = bytes.indexOf(texto, at + 1))
        ++n;
    return n;
}

// Writes the pages as a document and returns the bytes of the finished file. An empty result means
// the file could not be opened for writing.
QByteArray escrever(const std::vector<TPdfPage> &paginas, const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    WritePdfPages(paginas, QStringLiteral("Teste"), f);
    // Closing flushes the buffered output; the file is then opened again for reading from its
    // start.
    f.close();
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Finds the first occurrence of the text on the first page and returns its bounds in points. The
// offset in the page's full text doubles as the index of the selection. Text that is not found
// gives a null rectangle, whose isValid() is false.
QRectF caixaDoTexto(const QString &arquivo, const QString &texto)
{
    QPdfDocument d;
    d.load(arquivo);
    const qsizetype at = d.getAllText(0).text().indexOf(texto);
    if (at < 0)
        return {};
    return d.getSelectionAtIndex(0, int(at), int(texto.size())).boundingRectangle();
}

} // namespace

class TestReportPdf : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void testTextsReadBack();
    // Qt Test pairs this with testAlignment by the `_data` suffix and runs that test once per row,
    // so the two names must change together.
    void testAlignment_data();
    void testAlignment();
    void testWrapAtBlanks();
    void testFacesAndImagesOncePerDocument();
    void testSamePagesInTwoDocuments();
};

void TestReportPdf::testTextsReadBack()
{
    QTemporaryDir dir;
    TReport r;
    montar(r, 1, png(Qt::white));
    const std::vector<TPdfPage> paginas = RenderReportToPdfPages(r);
    QCOMPARE(paginas.size(), size_t(1));
    // Rendering also has to leave the number of pages in the report itself.
    QCOMPARE(r.PageCount, 1);
    const QString arquivo = dir.filePath(QStringLiteral("a.pdf"));
    QVERIFY(!escrever(paginas, arquivo).isEmpty());
    const QStringList textos = PdfPageTexts(arquivo);
    QCOMPARE(textos.size(), 1);
    QVERIFY2(textos.first().contains(QStringLiteral("Linha 0 ação")), qPrintable(textos.first()));
    QVERIFY(textos.first().contains(QStringLiteral("NEGRITO 0")));
    QPdfDocument d;
    d.load(arquivo);
    // A4 is 210 x 297 mm, at 72 points per 25.4 mm 595.28 x 841.89, which toSize() rounds to 595 x
    // 842.
    QCOMPARE(d.pagePointSize(0).toSize(), QSize(595, 842));
    // The first baseline an ascent below the box's top (10 mm from the page's).
    const QList<double> topos = PdfTextTops(arquivo, QStringLiteral("Linha"));
    // The margin is in millimetres and the measured top in points: 10 mm are 28.35 points, with 3
    // points of tolerance. If the word is missing, value(0) yields 0 and the check fails.
    QVERIFY2(std::abs(topos.value(0) - (r.Page.MarginTop * 72 / 25.4)) < 3, qPrintable(QString::number(topos.value(0))));
}

void TestReportPdf::testAlignment_data()
{
    QTest::addColumn<int>("alinhamento");
    QTest::newRow("left") << int(TReportAlignment::taLeftJustify);
    QTest::newRow("center") << int(TReportAlignment::taCenter);
    QTest::newRow("right") << int(TReportAlignment::taRightJustify);
}

void TestReportPdf::testAlignment()
{
    QFETCH(int, alinhamento);
    QTemporaryDir dir;
    TReport r;
    r.Units = TReportUnits::utMillimeters;
    r.Page.MarginLeft = 10;
    TReportBand &b = r.AddBand(TBandKind::Detail);
    b.Height = 20;
    texto(b, QStringLiteral("t"), 20, 0, 100, QStringLiteral("ALINHADO"), TReportAlignment(alinhamento));
    const QString arquivo = dir.filePath(QStringLiteral("b.pdf"));
    escrever(RenderReportToPdfPages(r), arquivo);
    const QRectF caixa = caixaDoTexto(arquivo, QStringLiteral("ALINHADO"));
    QVERIFY(caixa.isValid());
    const double mm = 72 / 25.4;
    // The box starts at the 10 mm margin plus its own left of 20 and is 100 wide, so it spans 30
    // to 130 mm, or about 85.0 to 368.5 points. Centred text must have its middle near 226.8.
    const double esquerda = 30 * mm, direita = 130 * mm;
    switch (TReportAlignment(alinhamento)) {
    case TReportAlignment::taLeftJustify: QVERIFY2(std::abs(caixa.left() - esquerda) < 2, qPrintable(QString::number(caixa.left()))); break;
    case TReportAlignment::taCenter:
        QVERIFY2(std::abs(caixa.center().x() - (esquerda + direita) / 2) < 2, qPrintable(QString::number(caixa.center().x())));
        break;
    case TReportAlignment::taRightJustify: QVERIFY2(std::abs(caixa.right() - direita) < 2, qPrintable(QString::number(caixa.right()))); break;
    }
}

void TestReportPdf::testWrapAtBlanks()
{
    QTemporaryDir dir;
    TReport r;
    r.Units = TReportUnits::utMillimeters;
    TReportBand &b = r.AddBand(TBandKind::Detail);
    b.Height = 40;
    TReportElement &memo = texto(b, QStringLiteral("m"), 0, 0, 30, QStringLiteral("primeira segunda terceira\nquarta"));
    // The helper made a label 6 mm high; as a memo of 40 mm it has room for several lines.
    // "terceira" has to move down for lack of width, "quarta" because of the explicit line break.
    memo.Kind = TElementKind::Memo;
    memo.Height = 40;
    const QString arquivo = dir.filePath(QStringLiteral("c.pdf"));
    escrever(RenderReportToPdfPages(r), arquivo);
    // 30 mm hold about two of the words: "terceira" and "quarta" start lines of their own.
    const double primeira = PdfTextTops(arquivo, QStringLiteral("primeira")).value(0);
    const double terceira = PdfTextTops(arquivo, QStringLiteral("terceira")).value(0);
    const double quarta = PdfTextTops(arquivo, QStringLiteral("quarta")).value(0);
    // Tops grow down the page. With a 10 point font, a gap of more than 5 points tells a new line
    // from small differences within one.
    QVERIFY2(terceira > primeira + 5 && quarta > terceira + 5,
             qPrintable(QStringLiteral("%1 %2 %3").arg(primeira).arg(terceira).arg(quarta)));
    // An equal top shows that "segunda" stayed on the first line, so the break came at the last
    // blank that fits and not after each word.
    QCOMPARE(PdfTextTops(arquivo, QStringLiteral("segunda")).value(0), primeira);
}

void TestReportPdf::testFacesAndImagesOncePerDocument()
{
    QTemporaryDir dir;
    const QByteArray logo = png(Qt::red);
    TReport uma, muitas;
    montar(uma, 1, logo);
    montar(muitas, 30, logo);
    const QByteArray pequeno = escrever(RenderReportToPdfPages(uma), dir.filePath(QStringLiteral("1.pdf")));
    const std::vector<TPdfPage> paginas = RenderReportToPdfPages(muitas);
    QVERIFY(paginas.size() >= 10);
    const QByteArray grande = escrever(paginas, dir.filePath(QStringLiteral("30.pdf")));
    QCOMPARE(PdfPageTexts(dir.filePath(QStringLiteral("30.pdf"))).size(), int(paginas.size()));
    // Regular and bold, and the logo: once each.
    QCOMPARE(ocorrencias(grande, "/Type /FontDescriptor"), 2);
    QCOMPARE(ocorrencias(grande, "/Subtype /Image"), 1);
    // The one-page document has the same two faces as the long one, so their number follows the
    // fonts used and not the pages.
    QCOMPARE(ocorrencias(pequeno, "/Type /FontDescriptor"), 2);
    // Thirty rows cost far less than thirty one-row documents.
    QVERIFY2(grande.size() < 6 * pequeno.size(), qPrintable(QStringLiteral("%1 %2").arg(grande.size()).arg(pequeno.size())));
}

void TestReportPdf::testSamePagesInTwoDocuments()
{
    QTemporaryDir dir;
    TReport r;
    montar(r, 1, png(Qt::blue));
    const std::vector<TPdfPage> paginas = RenderReportToPdfPages(r);
    const QString a = dir.filePath(QStringLiteral("a.pdf")), b = dir.filePath(QStringLiteral("b.pdf"));
    escrever(paginas, a);
    {
        // The block ends the document and closes the file before it is read back below. `d` is
        // declared after `f`, so it is destroyed first, while the file it writes to still exists.
        QFile f(b);
        QVERIFY(f.open(QIODevice::WriteOnly));
        TPdfDocument d(f, QStringLiteral("Lote"), QStringLiteral("Kaldo"));
        // The same rendered page, already written once to the first file, goes in twice here:
        // adding it must neither use it up nor tie it to one document.
        d.AddPage(paginas.front());
        d.AddPage(paginas.front());
        // Finish comes after the last page and before the file is closed.
        d.Finish();
    }
    const QStringList um = PdfPageTexts(a), dois = PdfPageTexts(b);
    QCOMPARE(dois.size(), 2);
    // Both copies must read exactly like the page in the first file, so the text still maps to the
    // right characters in a document with other contents.
    QCOMPARE(dois.at(0), um.at(0));
    QCOMPARE(dois.at(1), um.at(0));
}

// The class is declared in this source file, so the moc output has to be included here, after the
// declaration, for its slots to be found and run.
QTEST_MAIN(TestReportPdf)
#include "tst_reportpdf.moc"
