// The file and document routines: PDF merge into the private temporary
// folder read back with Qt Pdf, the shell hand-over, helper programs and the
// module's paths.
#include "framework/core/U_RotinasArquivo.h"
#include "platform/core/Exceptions.h"
#include "platform/core/PrivateTempFolder.h"
#include "platform/core/ShellService.h"
#include "platform/core/SystemPaths.h"
#include "support/ScriptedDialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Stands in for the shell while it lives and restores the previous service when destroyed. Opening
// and printing go into one list with a prefix, so a single comparison covers the kind of call, the
// path and the order. Both report success, so a false result in a test comes from the routine
// itself.
class RecordingShell : public ShellService
{
public:
    RecordingShell() { m_previous = ShellService::Install(this); }
    ~RecordingShell() override { ShellService::Install(m_previous); }
    bool Open(const QString &path) override
    {
        calls << QStringLiteral("open ") + path;
        return true;
    }
    bool Print(const QString &path) override
    {
        calls << QStringLiteral("print ") + path;
        return true;
    }
    QStringList calls;

private:
    ShellService *m_previous = nullptr;
};

// Page sizes in points, rounded, so the merged order can be read back.
QList<QSize> pageSizes(const QString &path)
{
    // A file that can't be loaded gives an empty list, so the caller's comparison fails with a
    // readable difference.
    QPdfDocument document;
    if (document.load(path) != QPdfDocument::Error::None)
        return {};
    QList<QSize> sizes;
    for (int page = 0; page < document.pageCount(); ++page)
        sizes << document.pagePointSize(page).toSize();
    return sizes;
}

// A PDF written by hand, as other producers write theirs: the page tree
// hands its pages a media box and the font, the first page's note names its
// page and has a pop-up that names the note, and the second page's stream
// length is an object of its own.
QByteArray pdfDeOutroProdutor()
{
    // Each text lies inside its own page: height 300 on the inherited 300 by 400 box, height 100
    // on the second page's 200 by 250 box.
    const QByteArray um = "BT /F1 12 Tf 20 300 Td (Herdada um) Tj ET";
    const QByteArray dois = "BT /F1 12 Tf 20 100 Td (Propria dois) Tj ET";
    // An object's number is its place in this list plus one, and the references inside the strings
    // depend on it: 3 and 4 are the pages, 5 the font, 7 the note, 9 the length of stream 8, and
    // 10 the pop-up. Inserting an entry anywhere but at the end means renumbering the references.
    const QList<QByteArray> objetos{
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 /MediaBox [0 0 300 400]"
        " /Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Type /Page /Parent 2 0 R /Contents 6 0 R /Annots [7 0 R] >>",
        "<< /Type /Page /Parent 2 0 R /Contents 8 0 R /MediaBox [0 0 200 250] >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        "<< /Length " + QByteArray::number(um.size()) + " >>\nstream\n" + um + "\nendstream",
        "<< /Type /Annot /Subtype /Text /Rect [10 10 30 30] /P 3 0 R /Contents (nota) /Popup 10 0 R >>",
        "<< /Length 9 0 R >>\nstream\n" + dois + "\nendstream",
        QByteArray::number(dois.size()),
        "<< /Type /Annot /Subtype /Popup /Rect [30 10 90 60] /Parent 7 0 R >>",
    };
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (int i = 0; i < objetos.size(); ++i) {
        // Taken before the object is appended, so it is the byte position where the object begins.
        // The header line has 9 bytes, which makes the first offset 9.
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objetos[i] + "\nendobj\n";
    }
    // Kept before the table is written, since startxref at the end has to give the position of the
    // word xref.
    const qsizetype xref = pdf.size();
    // The table has one entry more than there are objects, because entry 0 is the head of the free
    // list: ten objects make a size of 11.
    pdf += "xref\n0 " + QByteArray::number(objetos.size() + 1) + "\n0000000000 65535 f \n";
    // Every entry must be exactly 20 bytes long: ten digits padded with zeros, then ten more
    // characters including the space before the line end. The first object gives "0000000009 00000
    // n ".
    for (qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objetos.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
           + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

QStringList pageTexts(const QString &path)
{
    QPdfDocument document;
    if (document.load(path) != QPdfDocument::Error::None)
        return {};
    QStringList texts;
    // Trimmed because the extracted text may carry line ends around it, and the tests compare
    // whole strings.
    for (int page = 0; page < document.pageCount(); ++page)
        texts << document.getAllText(page).text().trimmed();
    return texts;
}

QSize pointsOf(QPageSize::PageSizeId id)
{
    // Whole points, to match the rounded sizes that pageSizes reads from a file.
    return QPageSize(id).sizePoints();
}

} // namespace

// Input files are written to the inputs folder, while the merged ones land in the private
// temporary folder, which the tests share. Tests therefore use different output names, and a name
// meant to fail is never used for a merge that succeeds.
class TestRotinasArquivo : public QObject
{
    Q_OBJECT
    QTemporaryDir inputs;

    // Writes a PDF whose pages each carry the file name followed by the page index, so the first
    // page of a5.pdf reads "a5.pdf0". It stands outside the slots section, which keeps Qt Test
    // from running it as a test.
    QString writePdf(const QString &name, QPageSize::PageSizeId size, int pages)
    {
        const QString path = inputs.filePath(name);
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(size));
        QPainter painter(&writer);
        for (int page = 0; page < pages; ++page) {
            // The writer already begins with a page, so a new one is needed only from the second
            // on; otherwise the file would start with a blank page.
            if (page > 0)
                writer.newPage();
            painter.drawText(100, 100, name + QString::number(page));
        }
        painter.end();
        return path;
    }

private Q_SLOTS:
    void unePDFsFollowsTheListIntoTheTemporaryFolder()
    {
        const QString a4 = writePdf(QStringLiteral("a4.pdf"), QPageSize::A4, 2);
        const QString a5 = writePdf(QStringLiteral("a5.pdf"), QPageSize::A5, 1);
        const QString letter = writePdf(QStringLiteral("letter.pdf"), QPageSize::Letter, 1);

        // The list is in neither alphabetical nor creation order, and the three page sizes differ,
        // so the sizes read back show the order of the files. A4 appears twice because that file
        // has two pages.
        const QString merged = UnePDFs({a5, a4, letter}, QStringLiteral("unidos.pdf"));
        QCOMPARE(merged, PrivateTempFolder::Path() + QStringLiteral("unidos.pdf"));
        QCOMPARE(pageSizes(merged), (QList<QSize>{pointsOf(QPageSize::A5), pointsOf(QPageSize::A4),
                                                  pointsOf(QPageSize::A4), pointsOf(QPageSize::Letter)}));

        // Merging again replaces the file.
        QCOMPARE(UnePDFs({letter}, QStringLiteral("unidos.pdf")), merged);
        // One page and not five: the second merge under the same name replaced the earlier result
        // and did not append to it.
        QCOMPARE(pageSizes(merged), QList<QSize>{pointsOf(QPageSize::Letter)});
        // The file with the .part suffix must be gone once the merge is complete.
        QVERIFY(!QFileInfo::exists(merged + QStringLiteral(".part")));
    }

    void unePDFsKeepsWhatPagesInheritAndRefer()
    {
        const QString outro = inputs.filePath(QStringLiteral("outro.pdf"));
        QFile file(outro);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(pdfDeOutroProdutor());
        file.close();
        const QString a5 = writePdf(QStringLiteral("a5.pdf"), QPageSize::A5, 1);

        // The same file goes in twice with another between, which shows whether the objects of the
        // two copies are kept apart where they have to be.
        const QString merged = UnePDFs({outro, a5, outro}, QStringLiteral("unidos-outro.pdf"));
        // The first page has no box of its own, so 300 by 400 can come only from its parent in the
        // source file. The second page's own 200 by 250 has to win over the inherited box.
        QCOMPARE(pageSizes(merged), (QList<QSize>{QSize(300, 400), QSize(200, 250), pointsOf(QPageSize::A5),
                                                  QSize(300, 400), QSize(200, 250)}));
        const QStringList texts = pageTexts(merged);
        QCOMPARE(texts.size(), 5);
        QCOMPARE(texts[0], QStringLiteral("Herdada um"));
        QCOMPARE(texts[1], QStringLiteral("Propria dois"));
        QCOMPARE(texts[2], QStringLiteral("a5.pdf0"));
        QCOMPARE(texts[3], QStringLiteral("Herdada um"));
        QCOMPARE(texts[4], QStringLiteral("Propria dois"));
        // Each copy of the first page keeps its note, and the note names that copy.
        QFile result(merged);
        QVERIFY(result.open(QIODevice::ReadOnly));
        const QByteArray bytes = result.readAll();
        // The search in the raw bytes works only while the merged file keeps its dictionaries
        // uncompressed. The two hits are the note of each copy; the A5 file has none.
        QCOMPARE(bytes.count("/Subtype /Text"), 2);
        QSet<QByteArray> named;
        // A set drops duplicates, so two notes naming the same page would leave one entry. The
        // space after /P keeps /Parent and /Pages from matching.
        const QRegularExpression toPage(QStringLiteral("/P (\\d+) 0 R"));
        for (const QRegularExpressionMatch &m : toPage.globalMatch(QString::fromLatin1(bytes)))
            named << m.captured(1).toLatin1();
        QCOMPARE(named.size(), 2);
        // ... and each pop-up the note of its copy.
        QSet<QString> notes, parents;
        // Captures the object number of each note. The pattern expects the dictionary on a single
        // line directly below the obj line, so a change in how the merge lays out its objects
        // would break it.
        const QRegularExpression note(QStringLiteral("(\\d+) 0 obj\n<<[^\n]*/Subtype /Text"));
        for (const QRegularExpressionMatch &m : note.globalMatch(QString::fromLatin1(bytes)))
            notes << m.captured(1);
        // This depends on the order in which the merged file writes the keys: /Parent, /Rect,
        // /Subtype. The source file has them in another order.
        const QRegularExpression popup(QStringLiteral("/Parent (\\d+) 0 R /Rect \\[[^\\]]*\\] /Subtype /Popup"));
        for (const QRegularExpressionMatch &m : popup.globalMatch(QString::fromLatin1(bytes)))
            parents << m.captured(1);
        QCOMPARE(notes.size(), 2);
        // Equal sets mean that both notes are named by a pop-up and that no pop-up points to
        // another object, such as a number left over from the source file.
        QCOMPARE(parents, notes);
        // What both copies use alike is written once.
        QCOMPARE(bytes.count("/BaseFont /Helvetica"), 1);
        // The folder is not the test's own, so the result is removed here.
        QFile::remove(merged);
    }

    // A folder in the given name must not lead the result out of the private folder; only the last
    // part counts.
    void unePDFsKeepsOnlyTheFileName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("relative folders") << "../../etc/saida.pdf" << "saida.pdf";
        QTest::newRow("absolute folder") << "/tmp/outra/saida2.pdf" << "saida2.pdf";
        // On Linux a backslash is an ordinary character in a file name and QFileInfo doesn't split
        // there, so this row needs handling beyond what Qt offers.
        QTest::newRow("Windows folder") << "C:\\Temp\\saida3.pdf" << "saida3.pdf";
    }

    void unePDFsKeepsOnlyTheFileName()
    {
        QFETCH(QString, name);
        QFETCH(QString, fileName);
        const QString one = writePdf(QStringLiteral("one.pdf"), QPageSize::A4, 1);
        const QString merged = UnePDFs({one}, name);
        QCOMPARE(merged, PrivateTempFolder::Path() + fileName);
        QCOMPARE(pageSizes(merged).size(), 1);
    }

    void unePDFsRaises_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("name");
        // The first file is valid and the second missing, so the failure comes with a usable input
        // already in the list.
        QTest::newRow("missing input") << QStringList{QStringLiteral("a4.pdf"), QStringLiteral("/nao/existe.pdf")}
                                       << "falha.pdf";
        QTest::newRow("input that is no PDF") << QStringList{QStringLiteral("texto.txt")} << "falha.pdf";
        QTest::newRow("empty list") << QStringList{} << "falha.pdf";
        // Nothing follows the last slash, so no file name remains.
        QTest::newRow("no file name") << QStringList{QStringLiteral("a4.pdf")} << "pasta/";
    }

    void unePDFsRaises()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, name);
        writePdf(QStringLiteral("a4.pdf"), QPageSize::A4, 1);
        QFile text(inputs.filePath(QStringLiteral("texto.txt")));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("não sou PDF");
        text.close();
        for (QString &file : files) {
            // Plain names are placed in the inputs folder, while the absolute path of the missing
            // file stays as given.
            if (QFileInfo(file).isRelative())
                file = inputs.filePath(file);
        }
        QVERIFY_THROWS_EXCEPTION(Exception, UnePDFs(files, name));
        // A failed merge leaves neither a result nor a partial file behind.
        QVERIFY(!QFileInfo::exists(PrivateTempFolder::Path() + QStringLiteral("falha.pdf")));
        QVERIFY(!QFileInfo::exists(PrivateTempFolder::Path() + QStringLiteral("falha.pdf.part")));
    }

    void temporaryFolderIsPrivate()
    {
        const QString path = PrivateTempFolder::Path();
        // Callers append the file name directly to the path, so the slash at the end is part of
        // the contract. The second call has to return the same folder, or results could not be
        // found again.
        QVERIFY(path.endsWith(QLatin1Char('/')));
        QCOMPARE(PrivateTempFolder::Path(), path);
        const QFileInfo info(path);
        QVERIFY(info.isDir());
        // Qt reports the current user's rights beside the owner's. The user bits are masked out,
        // and what remains must be exactly read, write and enter for the owner, with nothing for
        // group or others.
        QCOMPARE(info.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    void shellHandOver_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("handed");
        QTest::newRow("existing file") << "doc.pdf" << true;
        QTest::newRow("missing file") << "nao-existe.pdf" << false;
        // A folder exists too, so a test for mere existence would let this row through; only a
        // file may be handed over.
        QTest::newRow("a folder") << "." << false;
        QTest::newRow("empty path") << "" << false;
    }

    void shellHandOver()
    {
        QFETCH(QString, file);
        QFETCH(bool, handed);
        writePdf(QStringLiteral("doc.pdf"), QPageSize::A4, 1);
        // filePath with an empty name returns the folder itself, which would repeat the folder
        // row, so the empty path is built separately.
        const QString path = file.isEmpty() ? QString() : inputs.filePath(file);
        RecordingShell shell;
        ScriptedDialogs dialogs;
        QCOMPARE(AbreArquivo(path), handed);
        QCOMPARE(ImprimeArquivo(path), handed);
        const QStringList expected = handed ? QStringList{QStringLiteral("open ") + path, QStringLiteral("print ") + path}
                                            : QStringList{};
        // For a refused path the list is empty: the routine returns false without calling the
        // shell, and the next check shows that it also stays silent towards the user.
        QCOMPARE(shell.calls, expected);
        QVERIFY(dialogs.shown().isEmpty());
    }

    void executaComoAdministradorPassesArgumentsAsTheyAre()
    {
        // A single argument with spaces, a semicolon and a command substitution. If a shell took
        // part, it would be split or expanded, and no file with exactly this name would appear.
        const QString name = inputs.filePath(QStringLiteral("a b; rm -rf x $(id)"));
        QVERIFY(ExecutaComoAdministrador(QStringLiteral("touch"), {name}));
        QVERIFY(QFileInfo::exists(name));
        // A program that doesn't exist gives false, not an exception.
        QVERIFY(!ExecutaComoAdministrador(QStringLiteral("/nao/existe/programa"), {}));
    }

    void instalaDLLsPDFDoesNothing()
    {
        ScriptedDialogs dialogs;
        InstalaDLLsPDF(true);
        InstalaDLLsPDF(false);
        QVERIFY(dialogs.shown().isEmpty());
    }

    void dllCarregavel_data()
    {
        QTest::addColumn<QString>("library");
        QTest::addColumn<bool>("loadable");
        // Named without a folder, so the loader has to find it on its own search path.
        QTest::newRow("a system library") << "libz.so.1" << true;
        QTest::newRow("missing") << "/nao/existe/lib.so" << false;
        QTest::newRow("a text file") << "texto.so" << false;
    }

    void dllCarregavel()
    {
        QFETCH(QString, library);
        QFETCH(bool, loadable);
        QFile text(inputs.filePath(QStringLiteral("texto.so")));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("não sou biblioteca");
        text.close();
        // The text file is the only row that lives in the inputs folder; the other names are
        // passed unchanged. It exists but is no library, which shows that the result depends on
        // loading and not on the file being there.
        QCOMPARE(DLLCarregavel(library.startsWith(QLatin1String("texto")) ? inputs.filePath(library) : library), loadable);
    }

    void pastaEspecial()
    {
        QCOMPARE(PastaEspecial(CSIDL_PERSONAL), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
        QCOMPARE(PastaEspecial(CSIDL_PROFILE), QDir::homePath());
        QVERIFY(!PastaEspecial(CSIDL_COMMON_APPDATA).isEmpty());
        // An id without a folder gives an empty string, so callers have to check for that before
        // they build a path on it.
        QCOMPARE(PastaEspecial(0x7777), QString());
    }

    void nomeArquivoModuloIsTheFileThisCodeIsIn()
    {
        const QString path = NomeArquivoModulo();
        QVERIFY(QFileInfo(path).isAbsolute());
        // The framework's code is in the tests' shared library of the areas,
        // not in the test program.
        QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("libkaldo_testbed.so"));
        // Canonical paths resolve symbolic links, so the comparison is between the files
        // themselves and not between two spellings of a path.
        QVERIFY(QFileInfo(path).canonicalFilePath() != QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath());
    }
};

// The macro creates the application object before the tests run; applicationFilePath in the last
// test depends on it.
QTEST_MAIN(TestRotinasArquivo)
#include "tst_rotinasarquivo.moc"
