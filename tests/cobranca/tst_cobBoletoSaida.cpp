// A slip's output: the PDF in the private folder read back (texts, pages,
// the bar code scanned at 300 dpi), its file name, the printer choice and
// print, the preview, the images, the run's document of several slips and
// the gallery of every bank's slip.
#include "cobTituloBoleto.h"
#include "cobranca/cobSaidaBoletoJanelas.h"
#include "cobranca/core/cobBancoClasse.h"
#include "cobranca/core/cobLotePDF.h"
#include "cobranca/core/cobPreencherBoleto.h"
#include "framework/U_Preview.h"
#include "platform/ReportViewer.h"
#include "platform/core/Exceptions.h"
#include "platform/core/PdfMerge.h"
#include "platform/core/PrivateTempFolder.h"
#include "platform/core/ReportRender.h"
#include "support/FakePrinters.h"
#include "support/Intercalado2de5.h"
#include "support/PdfText.h"
#include "support/ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfDocument>
#include <QtTest>

namespace {

// Serves both as a text to find in the PDF and as the last entry of the list that GerarPDF hands
// back.
const QString instrucaoPropria = QStringLiteral("Não receber após 30 dias do vencimento");
// The clock of relogio2026: 01/06/2026 10:00:00.
const QString digitosRelogio = QStringLiteral("01062026100000");

// Text read back from a PDF may be split or spaced differently from what was written, so every
// comparison strips the blanks from both sides. A search text must be written without blanks or
// passed through here too.
QString semBrancos(QString texto)
{
    return texto.remove(QRegularExpression(QStringLiteral("\\s")));
}

// Other files in the folder are not seen, such as a Merge.pdf, so the tests that make one remove
// it themselves.
QStringList arquivosTit()
{
    return QDir(PrivateTempFolder::Path()).entryList({QStringLiteral("Tit*")}, QDir::Files);
}

// Removes what a test wrote, so the next one's exclusive names are free.
struct ArquivosDoTeste
{
    // Being a destructor, it also runs when a failed check returns from the test early. The guard
    // is declared first in the tests so that it is destroyed last. With the clock stopped, the
    // next slip of the same title would ask for the same file name and be refused.
    ~ArquivosDoTeste()
    {
        for (const QString &nome : arquivosTit())
            QFile::remove(PrivateTempFolder::FilePath(nome));
    }
};

// The page rendered at 300 dpi.
QImage pagina300(const QString &pdf, int pagina)
{
    // Gives a null image when the file cannot be loaded. PDF sizes are in points of 1/72 inch, so
    // an A4 page of 595 by 842 points becomes about 2479 by 3508 pixels.
    QPdfDocument documento;
    if (documento.load(pdf) != QPdfDocument::Error::None)
        return {};
    const QSizeF pontos = documento.pagePointSize(pagina);
    const QSize tamanho = (pontos * 300.0 / 72.0).toSize();
    // The render is transparent where nothing is printed: lay it on paper.
    QImage papel(tamanho, QImage::Format_RGB32);
    papel.fill(Qt::white);
    // The painter is a temporary and ends with the statement, so the image is free to be returned.
    QPainter(&papel).drawImage(0, 0, documento.render(pagina, tamanho));
    return papel;
}

// The compensation slip's bar code on a page, in 300-dpi pixels: the
// slip's section top plus the box (left 0, top 316, 415 x 49) from the margins.
QString lerCodigoBarras(const QImage &pagina, double topoSecao)
{
    // The form is laid out at 96 units per inch, which makes the factor 3.125. For a section top
    // of 367 the line read is (19 + 367 + 316 + 24) * 3.125, pixel row 2268, about the middle of
    // the box's height of 49. Across, it runs from 30 to 463 units, slightly beyond the box on
    // both sides, so the first and last bars are not cut.
    const double escala = 300.0 / 96.0;
    const int y = int((19 + topoSecao + 316 + 24) * escala);
    return LerIntercalado2de5(pagina, y, int(30 * escala), int((38 + 425) * escala));
}

} // namespace

// Every test takes its title through the whole way out, from the filling to a file, a print job, a
// window or an image. Printers and dialogs are replaced by fakes that record what reached them,
// and TBoleto::Instancias tells whether a form was left behind.
class TestCobBoletoSaida : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { InstalaSaidaBoleto(); }
    void init() { CobDefinirRelogio(relogio2026); }
    void cleanup() { CobDefinirRelogio(nullptr); }

    void testPdfHoldsTheSlip();
    void testBarCodeScans_data();
    void testBarCodeScans();
    void testFileNameStaysInThePrivateFolder_data();
    void testFileNameStaysInThePrivateFolder();
    void testExistingFileIsNotOverwritten();
    void testRefusedSlipWritesNothing_data();
    void testRefusedSlipWritesNothing();
    void testPrintsOnThePdfPrinter_data();
    void testPrintsOnThePdfPrinter();
    void testPreview();
    void testImprimirAndVisualizar();
    void testSectionsFlowOntoPages_data();
    void testSectionsFlowOntoPages();
    void testImages();
    void testRunDocumentHoldsTheSlipsOnce();
    void testRunDocumentJoinsAStoredSlipInOrder();
    void testStoredSlipsShareFacesAndLogos_data();
    void testStoredSlipsShareFacesAndLogos();
    void testGallery();
};

// Neither printing nor preview is asked for with "X", so the file and the returned lines should be
// the sole results. The fakes are in place before the call to prove that nothing else happened.
void TestCobBoletoSaida::testPdfHoldsTheSlip()
{
    ArquivosDoTeste limpeza;
    ScriptedDialogs dialogs;
    FakePrinters impressoras({QStringLiteral("Fila PDF"), QStringLiteral("Laser")});
    TCobTitulo titulo;
    preencherTituloBoleto(titulo, "341", "Padrao=1 Desc=1000 Avalista=Banco_Fomento DocAval=11222333000181");
    QStringList mensagem{QStringLiteral("linha antiga")};

    const QString arquivo = titulo.GerarPDF("X", "A", mensagem);

    QCOMPARE(QFileInfo(arquivo).absolutePath() + u'/', PrivateTempFolder::Path());
    // The name joins "Tit", the nosso número 12345678, the document number 000123 and the clock's
    // digits.
    QCOMPARE(QFileInfo(arquivo).fileName(), u"Tit12345678000123" + digitosRelogio + u".pdf");
    // The list is replaced, not appended to: the old line is gone and the instructions come back
    // one per entry.
    QCOMPARE(mensagem, (QStringList{QStringLiteral("Conceder desconto de R$ 10,00"), instrucaoPropria}));
    const QStringList paginas = PdfPageTexts(arquivo);
    QCOMPARE(paginas.size(), 1);
    QPdfDocument documento;
    documento.load(arquivo);
    // A4 in points.
    QCOMPARE(documento.pagePointSize(0).toSize(), QSize(595, 842));
    const QString texto = semBrancos(paginas.first());
    for (const QString &esperado :
         {titulo.CodigoBarra().LinhaDigitavel(), QStringLiteral("017/12345678-9"), QStringLiteral("1234/23456-7"),
          QStringLiteral("1.234,56"), QStringLiteral("15/03/2026"), QStringLiteral("FRIGORÍFICO BOA VISTA"),
          QStringLiteral("CNPJ: 98.765.432/0001-55"), QStringLiteral("BANCO FOMENTO"), QStringLiteral("Conceder desconto de R$ 10,00"),
          instrucaoPropria, QStringLiteral("Recibo do Pagador"), QStringLiteral("Autenticação mecânica - Ficha de Compensação"),
          QStringLiteral("Local de Pagamento (ATÉ O VENCIMENTO PAGUE PREFERENCIALMENTE NO ITAU)")})
        QVERIFY2(texto.contains(semBrancos(esperado)), qPrintable(esperado));
    // The title has the delivery receipt off, so its heading must not reach the page.
    QVERIFY(!texto.contains(QStringLiteral("ComprovantedeEntrega")));
    // Nothing printed, shown or asked of the printers.
    QVERIFY(impressoras.jobs().isEmpty());
    // With origin "A" the list of printers is not even read.
    QCOMPARE(impressoras.listQueries(), 0);
    QVERIFY(dialogs.shown().isEmpty());
    QCOMPARE(TBoleto::Instancias(), 0);
}

// The last column is the slip's top on the page. It is 367 when just the receipt precedes it, the
// sheet adds 339 (706) and the delivery receipt adds 187 (554). A change in a section's height has
// to be repeated here, or the scan misses the bars.
void TestCobBoletoSaida::testBarCodeScans_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("variacao");
    QTest::addColumn<double>("topo");
    QTest::newRow("341") << "341" << "" << 367.0;
    QTest::newRow("237 with sheet") << "237" << "Ficha=S" << 367.0 + 339.0;
    QTest::newRow("104") << "104" << "" << 367.0;
    QTest::newRow("021") << "021" << "" << 367.0;
    QTest::newRow("399 unregistered") << "399" << "Reg=0" << 367.0;
    QTest::newRow("001 with delivery") << "001" << "Entrega=S" << 187.0 + 367.0;
}

// The bars are read from the rendered page, so the drawing, its place and the resolution are
// tested together. The digits must equal those of the title.
void TestCobBoletoSaida::testBarCodeScans()
{
    QFETCH(QString, codigo);
    QFETCH(QString, variacao);
    QFETCH(double, topo);
    ArquivosDoTeste limpeza;
    TCobTitulo titulo;
    preencherTituloBoleto(titulo, codigo, variacao);
    QStringList mensagem;
    const QString arquivo = titulo.GerarPDF("X", "A", mensagem);
    const QImage pagina = pagina300(arquivo, 0);
    QVERIFY(!pagina.isNull());
    const QString lido = lerCodigoBarras(pagina, topo);
    QCOMPARE(lido, titulo.CodigoBarra().Codigo);
    // All 44 digits have to be read; a scan that stops early would be shorter.
    QCOMPARE(lido.size(), 44);
}

// Slashes of both kinds turn into hyphens, while dots and blanks stay: "../x" gives "..-x", which
// is a plain file name and climbs no folder.
void TestCobBoletoSaida::testFileNameStaysInThePrivateFolder_data()
{
    QTest::addColumn<QString>("documento");
    QTest::addColumn<QString>("nome");
    QTest::newRow("slash") << "000123/01" << u"Tit12345678000123-01" + digitosRelogio + u".pdf";
    QTest::newRow("dot dot") << "../x" << u"Tit12345678..-x" + digitosRelogio + u".pdf";
    QTest::newRow("back slash") << "..\\..\\y" << u"Tit12345678..-..-y" + digitosRelogio + u".pdf";
    QTest::newRow("plain") << "NF 77" << u"Tit12345678NF 77" + digitosRelogio + u".pdf";
}

void TestCobBoletoSaida::testFileNameStaysInThePrivateFolder()
{
    QFETCH(QString, documento);
    QFETCH(QString, nome);
    ArquivosDoTeste limpeza;
    TCobTitulo titulo;
    preencherTituloBoleto(titulo, "237");
    titulo.NumeroDocumento = documento;
    // The name can be asked for in advance and still match the file because the clock does not
    // move between the two calls.
    QCOMPARE(titulo.NomeArquivoPDFTitulo(), nome);
    QStringList mensagem;
    const QString arquivo = titulo.GerarPDF("X", "A", mensagem);
    QCOMPARE(arquivo, PrivateTempFolder::Path() + nome);
    QVERIFY(QFileInfo::exists(arquivo));
    // Exactly one file, so nothing was written under a second name either.
    QCOMPARE(arquivosTit(), QStringList{nome});
}

// The name is taken beforehand by a file with other contents. The slip must be refused, the
// contents must survive and the form must be freed.
void TestCobBoletoSaida::testExistingFileIsNotOverwritten()
{
    ArquivosDoTeste limpeza;
    TCobTitulo titulo;
    preencherTituloBoleto(titulo, "237");
    QFile plantado(PrivateTempFolder::FilePath(titulo.NomeArquivoPDFTitulo()));
    QVERIFY(plantado.open(QIODevice::WriteOnly));
    plantado.write("outro");
    // Closed before the call, so the contents are on disk when the slip is attempted and can be
    // read again afterwards.
    plantado.close();
    QStringList mensagem;
    QVERIFY_THROWS_EXCEPTION(Exception, titulo.GerarPDF("X", "A", mensagem));
    QVERIFY(plantado.open(QIODevice::ReadOnly));
    QCOMPARE(plantado.readAll(), QByteArray("outro"));
    QCOMPARE(TBoleto::Instancias(), 0);
}

// The first two rows are refused for the number itself, the third by the rules of bank 001 for an
// agreement of 8 digits, where 7 is the longest accepted.
void TestCobBoletoSaida::testRefusedSlipWritesNothing_data()
{
    QTest::addColumn<QString>("banco");
    QTest::addColumn<QString>("variacao");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("blank nosso número") << "341" << "NN=" << "Nosso Número em branco ou Inválido ()!";
    QTest::newRow("nosso número 000") << "341" << "NN=000" << "Nosso Número em branco ou Inválido (000)!";
    QTest::newRow("bank 001, 8-digit agreement")
        << "001" << "Conv=12345678 NN=12345678000000001"
        << "Convênio 12345678 do Banco do Brasil com 8 dígitos: as regras do banco conhecem convênios de até 7 "
           "dígitos, e o boleto do nosso número 12345678000000001 não foi gerado.";
}

// A slip refused while its form is filled leaves no file, no print job and
// no form behind.
void TestCobBoletoSaida::testRefusedSlipWritesNothing()
{
    QFETCH(QString, banco);
    QFETCH(QString, variacao);
    QFETCH(QString, mensagem);
    ArquivosDoTeste limpeza;
    FakePrinters impressoras({QStringLiteral("PDF")});
    TCobTitulo titulo;
    preencherTituloBoleto(titulo, banco, variacao);
    // A refused slip must not touch the caller's list, so this entry has to be there afterwards.
    // The same list is replaced when the slip succeeds.
    QStringList texto{QStringLiteral("fica")};
    try {
        // "I" with "M" would both look for a PDF printer and print, so the empty job list shows
        // that the refusal came before any output.
        titulo.GerarPDF("I", "M", texto);
        QFAIL("GerarPDF went through");
    } catch (const Exception &e) {
        QCOMPARE(e.Message(), mensagem);
    }
    QCOMPARE(texto, QStringList{QStringLiteral("fica")});
    QVERIFY(arquivosTit().isEmpty());
    QVERIFY(impressoras.jobs().isEmpty());
    QCOMPARE(TBoleto::Instancias(), 0);
}

// The search ignores case and stops at the first match in the list's order: "Microsoft Print to
// pdf" is taken although "Outra PDF" follows. Without a match, or with origin "A", the default
// printer is used.
void TestCobBoletoSaida::testPrintsOnThePdfPrinter_data()
{
    QTest::addColumn<QStringList>("impressoras");
    QTest::addColumn<QString>("padrao");
    QTest::addColumn<QString>("origem");
    QTest::addColumn<QString>("usada");
    const QStringList comPdf{"HP LaserJet", "Microsoft Print to pdf", "Outra PDF"};
    QTest::newRow("first PDF printer") << comPdf << "HP LaserJet" << "M" << "Microsoft Print to pdf";
    QTest::newRow("origin A keeps the printer") << comPdf << "HP LaserJet" << "A" << "HP LaserJet";
    QTest::newRow("no PDF printer") << QStringList{"HP LaserJet", "Epson"} << "Epson" << "M" << "Epson";
}

void TestCobBoletoSaida::testPrintsOnThePdfPrinter()
{
    QFETCH(QStringList, impressoras);
    QFETCH(QString, padrao);
    QFETCH(QString, origem);
    QFETCH(QString, usada);
    ArquivosDoTeste limpeza;
    FakePrinters fila(impressoras, padrao);
    TCobTitulo titulo;
    preencherTituloBoleto(titulo, "341");
    QStringList mensagem;
    // The whole word asks for printing here, where the refusal test passes just "I".
    const QString arquivo = titulo.GerarPDF("Imprimir", origem, mensagem);

    // The list is read once when a PDF printer has to be found and not at all for origin "A".
    QCOMPARE(fila.listQueries(), origem == u"A" ? 0 : 1);
    QCOMPARE(fila.jobs().size(), 1);
    QCOMPARE(fila.jobs().first().printer, usada);
    QCOMPARE(fila.jobs().first().document, QStringLiteral(" Cobrança - 000123  Banco Itaú S.A. - Sacado: Frigorífico Boa Vista"));
    // value(0) gives an empty text when the job has no page, so the next check fails instead of
    // reading past the list.
    const QString impresso = semBrancos(PdfPageTexts(fila.jobs().first().file).value(0));
    QVERIFY(impresso.contains(semBrancos(titulo.CodigoBarra().LinhaDigitavel())));
    // The printer choice does not change the file.
    QCOMPARE(PdfPageTexts(arquivo).size(), 1);
}

void TestCobBoletoSaida::testPreview()
{
    ArquivosDoTeste limpeza;
    ScriptedDialogs dialogs;
    FakePrinters fila;
    int paginas = 0;
    QString janela;
    // The answer is queued before the call because the preview is modal: GerarPDF does not return
    // until the window has been answered. Whatever is to be checked about the window must be
    // copied out here, while it exists.
    dialogs.answerModal([&](QWidget &w) {
        janela = w.objectName();
        // Without a viewer in the window the count stays 0 and the check for 2 pages fails.
        if (auto *viewer = w.findChild<TReportViewer *>())
            paginas = viewer->PageCount();
        return int(mrOk);
    });
    TCobTitulo titulo;
    preencherTituloBoleto(titulo, "104", "Entrega=S Ficha=S");
    QStringList mensagem;
    titulo.GerarPDF("V", "A", mensagem);
    // No answer left over means the window was in fact opened.
    QCOMPARE(dialogs.pendingPlans(), 0);
    QCOMPARE(janela, QStringLiteral("F_Preview"));
    QCOMPARE(paginas, 2);
    QVERIFY(fila.jobs().isEmpty());
    QCOMPARE(TBoleto::Instancias(), 0);
}

// These two calls print and show without leaving a slip's file, which the check near the end
// proves, so no cleaning guard is needed.
void TestCobBoletoSaida::testImprimirAndVisualizar()
{
    ScriptedDialogs dialogs;
    FakePrinters fila({QStringLiteral("Laser"), QStringLiteral("PDF24")});
    TCobTitulo titulo;
    preencherTituloBoleto(titulo, "021");
    // Printing goes to the form's printer, the default: no PDF printer is picked.
    titulo.Imprimir();
    QCOMPARE(fila.jobs().size(), 1);
    QCOMPARE(fila.jobs().first().printer, QStringLiteral("Laser"));
    QCOMPARE(fila.listQueries(), 0);
    // The key's caption is a text of the form for 021, so finding it shows that printing used that
    // form and not the general one.
    QVERIFY(semBrancos(PdfPageTexts(fila.jobs().first().file).value(0)).contains(QStringLiteral("CHAVEASBACE:")));

    bool mostrou = false;
    dialogs.answerModal([&](QWidget &) {
        mostrou = true;
        return int(mrOk);
    });
    titulo.Visualizar();
    QVERIFY(mostrou);
    QVERIFY(arquivosTit().isEmpty());
    QCOMPARE(TBoleto::Instancias(), 0);
}

// Either optional section still fits on the page with the receipt and the slip; the two together
// push the document to a second page.
void TestCobBoletoSaida::testSectionsFlowOntoPages_data()
{
    QTest::addColumn<QString>("variacao");
    QTest::addColumn<int>("paginas");
    QTest::newRow("both on") << "Entrega=S Ficha=S" << 2;
    QTest::newRow("both off") << "" << 1;
    QTest::newRow("delivery only") << "Entrega=S" << 1;
    QTest::newRow("sheet only") << "Ficha=S" << 1;
}

void TestCobBoletoSaida::testSectionsFlowOntoPages()
{
    QFETCH(QString, variacao);
    QFETCH(int, paginas);
    ArquivosDoTeste limpeza;
    TCobTitulo titulo;
    preencherTituloBoleto(titulo, "001", variacao);
    QStringList mensagem;
    const QStringList textos = PdfPageTexts(titulo.GerarPDF("X", "A", mensagem));
    QCOMPARE(textos.size(), paginas);
    const QString primeira = semBrancos(textos.first());
    // On a document of one page this is the same text as the first.
    const QString ultima = semBrancos(textos.last());
    // The headings are expected exactly when the variation names the section, so one body serves
    // all the rows.
    QCOMPARE(primeira.contains(QStringLiteral("ComprovantedeEntrega")), variacao.contains("Entrega"));
    QCOMPARE(primeira.contains(QStringLiteral("FichadeRegistro")), variacao.contains("Ficha"));
    QVERIFY(primeira.contains(QStringLiteral("RecibodoPagador")));
    // The slip's footer is accepted with or without the hyphen.
    QVERIFY(ultima.contains(QStringLiteral("AutenticaçãomecânicaFichadeCompensação"))
            || ultima.contains(QStringLiteral("Autenticaçãomecânica-FichadeCompensação")));
    // The slip moves to the second page as a whole: no trace of its footer may remain on the
    // first.
    if (paginas == 2)
        QVERIFY(!primeira.contains(QStringLiteral("FichadeCompensação")));
}

// Bank 104 is chosen because it has a form of its own, so the two candidates can be told apart.
// The picture is compared with renderings of both.
void TestCobBoletoSaida::testImages()
{
    TCobTitulo titulo;
    preencherTituloBoleto(titulo, "104", "Ficha=S");
    const QImage imagem = titulo.ImagemBoleto();
    // A4 at 96 dpi, in one bit per pixel.
    QCOMPARE(imagem.size(), QSize(794, 1123));
    QCOMPARE(imagem.depth(), 1);

    {
    // Drawn from the general form, not from Caixa's own.
    TBoleto geral;
    // Both renderings are reduced to one bit with the same flags as the image. Another dithering
    // would make them differ even for the same form.
    PreencherBoleto(titulo, geral);
    QCOMPARE(imagem, RenderReportPageToImage(geral.Relatorio, 0, 96).convertToFormat(QImage::Format_Mono, Qt::MonoOnly | Qt::ThresholdDither));
    TBoleto104 caixa;
    PreencherBoleto104(titulo, caixa);
    QVERIFY(imagem != RenderReportPageToImage(caixa.Relatorio, 0, 96).convertToFormat(QImage::Format_Mono, Qt::MonoOnly | Qt::ThresholdDither));

    }
    const QImage ficha = titulo.ImagemFichaCompensacao();
    // The crop drops the top 719 rows and keeps the full width.
    QCOMPARE(ficha.size(), QSize(794, 1123 - 719));
    QCOMPARE(ficha.depth(), 1);
    // With the sheet and no delivery receipt the crop frames the slip: its
    // bar code lies in the crop's rows 321 to 370.
    int pretos = 0;
    // Counts dark pixels along one row through the bars. A row missing the bar code would be blank
    // or cross a few thin lines, far below the 100 asked for.
    for (int x = 0; x < 400; ++x)
        pretos += qGray(ficha.pixel(x, 345)) < 128;
    QVERIFY2(pretos > 100, qPrintable(QString::number(pretos)));
    QCOMPARE(TBoleto::Instancias(), 0);
}

namespace {
// Searches the raw bytes, so it works for dictionary entries that are written uncompressed.
// Starting again one byte further on finds every place, and -1 ends the loop.
int ocorrencias(const QString &arquivo, const QByteArray &texto)
{
    QFile f(arquivo);
    f.open(QIODevice::ReadOnly);
    const QByteArray bytes = f.readAll();
    int n = 0;
    for (qsizetype at = bytes.indexOf(texto); at >= 0; at = bytes.indexOf(texto, at + 1))
        ++n;
    return n;
}

// The page texts of the files one after another, which is what a merge in the right order has to
// reproduce.
QStringList textosDe(const QStringList &arquivos)
{
    QStringList textos;
    for (const QString &arquivo : arquivos)
        textos << PdfPageTexts(arquivo);
    return textos;
}
} // namespace

void TestCobBoletoSaida::testRunDocumentHoldsTheSlipsOnce()
{
    ArquivosDoTeste limpeza;
    QStringList arquivos;
    {
        // The run lives in this inner block so that its own document has been removed by its
        // destructor before the folder is checked below.
        TCobLotePDF lote;
        int numero = 0;
        // Four slips from three banks: 341 comes twice so that sharing its logo can be seen.
        for (const char *banco : {"341", "237", "001", "341"}) {
            TCobTitulo titulo;
            preencherTituloBoleto(titulo, banco, "Entrega=S Ficha=S");
            titulo.NossoNumero = QString::number(++numero);
            QStringList mensagem;
            // The name is passed in and the run with it, so the slip goes both to its own file and
            // to the run's document.
            arquivos << titulo.GerarPDF("X", "A", mensagem, QStringLiteral("Tit-lote%1.pdf").arg(numero), lote);
            QVERIFY(mensagem.contains(instrucaoPropria));
        }
        const QString juntado = lote.Juntar(arquivos, QStringLiteral("Merge.pdf"));
        QCOMPARE(juntado, PrivateTempFolder::FilePath(QStringLiteral("Merge.pdf")));
        // The pages and texts of the slips' own files, in order.
        QCOMPARE(PdfPageTexts(juntado), textosDe(arquivos));
        // Four slips of two pages each.
        QCOMPARE(PdfPageTexts(juntado).size(), 8);
        // Regular and bold type once, each bank's logo once.
        QCOMPARE(ocorrencias(juntado, "/Type /FontDescriptor"), 2);
        // At most one image for each of the three banks.
        QVERIFY(ocorrencias(juntado, "/Subtype /Image") <= 3);
        // Four slips in less than the size of three: copying the fonts and logos for each would go
        // past it.
        QVERIFY(QFileInfo(juntado).size() < QFileInfo(arquivos.first()).size() * 3);
        // The name is now taken, and the join refuses to overwrite just as a slip does.
        QVERIFY_THROWS_EXCEPTION(Exception, lote.Juntar(arquivos, QStringLiteral("Merge.pdf")));
        // The cleaning guard looks for names starting with Tit, so this one has to be removed by
        // hand.
        QFile::remove(juntado);
    }
    // The run's document is gone with it; the slips' files stay.
    QCOMPARE(QDir(PrivateTempFolder::Path()).entryList({QStringLiteral("LoteBoletos*")}, QDir::Files), QStringList());
    for (const QString &arquivo : arquivos)
        QVERIFY(QFileInfo::exists(arquivo));
}

void TestCobBoletoSaida::testRunDocumentJoinsAStoredSlipInOrder()
{
    ArquivosDoTeste limpeza;
    TCobTitulo armazenado;
    preencherTituloBoleto(armazenado, "104", "Entrega=S Ficha=S");
    QStringList mensagem;
    // Made without a run, as a slip kept from an earlier day would be, so the join has to fetch it
    // from its file.
    const QString antigo = armazenado.GerarPDF("X", "A", mensagem, QStringLiteral("Tit-antigo.pdf"));

    TCobLotePDF lote;
    QStringList arquivos;
    for (int i = 1; i <= 2; ++i) {
        TCobTitulo titulo;
        preencherTituloBoleto(titulo, "237");
        titulo.NossoNumero = QString::number(i);
        arquivos << titulo.GerarPDF("X", "A", mensagem, QStringLiteral("Tit-novo%1.pdf").arg(i), lote);
    }
    // Placed between the two new ones, the order being new, old, new. Appending it could hide a
    // join that puts stored slips last.
    arquivos.insert(1, antigo);
    const QString juntado = lote.Juntar(arquivos, QStringLiteral("Merge.pdf"));
    QCOMPARE(PdfPageTexts(juntado), textosDe(arquivos));
    // One page for each new slip and two for the stored one, which has both sections.
    QCOMPARE(PdfPageTexts(juntado).size(), 4);
    QFile::remove(juntado);
    // An empty list is refused as the merge refuses it.
    TCobLotePDF vazio;
    QVERIFY_THROWS_EXCEPTION(Exception, vazio.Juntar({}, QStringLiteral("Merge.pdf")));
}

void TestCobBoletoSaida::testStoredSlipsShareFacesAndLogos_data()
{
    QTest::addColumn<QStringList>("pagadores");
    // The second column counts the embedded faces expected in the merged file, regular and bold
    // making the 2 of the first row.
    QTest::addColumn<int>("faces");
    // Slips of the same letters embed the same subsets: one of each face.
    QTest::newRow("same letters") << QStringList{"Ana", "Bruno", "Carla", "Davi"} << 2;
    // A letter the others lack makes its own subset, kept for its slip alone.
    QTest::newRow("one letter more") << QStringList{"Ana", "Bruno", QStringLiteral("Ágata Ñandu"), "Davi"} << 3;
}

void TestCobBoletoSaida::testStoredSlipsShareFacesAndLogos()
{
    // Slips stored by earlier runs, each its own file with its own faces and
    // logo, merged as the run prints them.
    QFETCH(QStringList, pagadores);
    QFETCH(int, faces);
    ArquivosDoTeste limpeza;
    QStringList arquivos;
    QStringList codigos;
    for (int i = 0; i < pagadores.size(); ++i) {
        TCobTitulo titulo;
        preencherTituloBoleto(titulo, "341");
        // A number of its own gives each slip a different bar code, which is what identifies its
        // page after the merge.
        titulo.NossoNumero = QString::number(i + 1);
        titulo.Sacado.Nome = pagadores[i];
        QStringList mensagem;
        arquivos << titulo.GerarPDF("X", "A", mensagem, QStringLiteral("Tit-armazenado%1.pdf").arg(i));
        codigos << titulo.CodigoBarra().Codigo;
    }
    // The first slip named again gives its page again.
    arquivos << arquivos.first();
    // Kept in step with the file list, so position i in one is page i of the merged file.
    codigos << codigos.first();
    const QString juntado = PrivateTempFolder::FilePath(QStringLiteral("Merge-armazenados.pdf"));
    MergePdfFiles(arquivos, juntado);
    QCOMPARE(PdfPageTexts(juntado), textosDe(arquivos));
    // Each slip has one page here, so the bars read on page i must be those of title i. That
    // proves the order and that shared resources did not spoil the drawing.
    for (int i = 0; i < codigos.size(); ++i)
        QCOMPARE(lerCodigoBarras(pagina300(juntado, i), 367.0), codigos[i]);
    QCOMPARE(ocorrencias(juntado, "/Type /FontDescriptor"), faces);
    // The merged file holds as many images as a single slip does: the logo is not repeated.
    QCOMPARE(ocorrencias(juntado, "/Subtype /Image"), ocorrencias(arquivos.first(), "/Subtype /Image"));
    // What each slip adds is its page: far less than a file of its own.
    QVERIFY(QFileInfo(juntado).size() < QFileInfo(arquivos.first()).size() * 2);
    QFile::remove(juntado);
}

void TestCobBoletoSaida::testGallery()
{
    // One slip per bank and form, sections on and off, for review by eye.
    ArquivosDoTeste limpeza;
    QStringList arquivos;
    QStringList casos;
    // Removing the 9 letters of "TCobBanco" leaves the bank's code. The limit of 28 keeps the
    // count at the end fixed, whatever else is registered after them.
    for (const QString &classe : CobClassesRegistradas().mid(0, 28))
        casos << classe.mid(9);
    // The one extra case, since 399 without registration has a form of its own.
    casos << QStringLiteral("399 Reg=0");
    int numero = 0;
    int paginas = 0;
    for (const QString &caso : casos) {
        for (const QString &secoes : {QStringLiteral("Entrega=S Ficha=S"), QString()}) {
            TCobTitulo titulo;
            // The first word is the code and the rest is the start of the variation: "399 Reg=0"
            // gives "399" and "Reg=0", and a bare code gives an empty rest.
            preencherTituloBoleto(titulo, caso.section(' ', 0, 0), caso.section(' ', 1) + u' ' + secoes);
            // The number is part of the file name. With the clock stopped it is what keeps the 58
            // names different.
            titulo.NossoNumero = QString::number(++numero);
            titulo.Cedente.EnderecoCedente = QStringLiteral("Rua das Flores, 100 - Centro - Campinas/SP");
            titulo.SacadoAvalista.Nome = QStringLiteral("Banco Fomento");
            titulo.SacadoAvalista.NumeroCPFCGC = QStringLiteral("11222333000181");
            QStringList mensagem;
            arquivos << titulo.GerarPDF("X", "A", mensagem);
            // The expected total is added up from the cases: two pages with both sections on and
            // one with both off.
            paginas += secoes.isEmpty() ? 1 : 2;
        }
    }
    // Written to the build folder and out of reach of the cleaning guard, so the merged file stays
    // after the run while the single slips are removed.
    const QString galeria = QStringLiteral(QT_TESTCASE_BUILDDIR "/cobranca_galeria_boletos.pdf");
    MergePdfFiles(arquivos, galeria);
    QCOMPARE(PdfPageTexts(galeria).size(), paginas);
    // 28 banks and the extra case, three pages each, make 87. The check fails if the list of banks
    // came out shorter than expected.
    QCOMPARE(paginas, 29 * 3);
}

QTEST_MAIN(TestCobBoletoSaida)
#include "tst_cobBoletoSaida.moc"
