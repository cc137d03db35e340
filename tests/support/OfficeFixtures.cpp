/*
 * Makes office packages as bytes and reads entries back from packages on disk. Docx and Odt build
 * their XML through runsWord and spansOdt, which escape the text, and give the entries to Zip;
 * Entrada and TextoXml go the other way, once a test has written the bytes to a file.
 * ExecutorGravador takes the place of the installed Office::Executor while it lives, and uses Odt
 * to produce the result of a conversion.
 */
#include "support/OfficeFixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <zip.h>

namespace OfficeFixtures {

QByteArray Zip(const Entradas &entradas)
{
    // Only the unused name is wanted here: the file is closed and removed, so that libzip creates
    // the archive at that path itself.
    QTemporaryFile tmp;
    tmp.open();
    const QString caminho = tmp.fileName();
    tmp.close();
    QFile::remove(caminho);
    int erro = 0;
    zip_t *z = zip_open(QFile::encodeName(caminho).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    // libzip reads the buffers at zip_close, not when an entry is added, so these arrays must live
    // until then. The last argument of zip_source_buffer, 0, leaves their ownership here.
    QList<QByteArray> dados;
    for (const auto &e : entradas)
        dados << e.second;
    for (int i = 0; i < entradas.size(); ++i) {
        zip_source_t *s = zip_source_buffer(z, dados[i].constData(), zip_uint64_t(dados[i].size()), 0);
        const zip_int64_t idx = zip_file_add(z, entradas[i].first.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8);
        // OpenDocument wants this entry uncompressed, so that the type can be read straight from
        // the file's first bytes. Being first as well depends on the caller's order.
        if (entradas[i].first == QLatin1String("mimetype"))
            zip_set_file_compression(z, zip_uint64_t(idx), ZIP_CM_STORE, 0);
    }
    // The archive is written to disk by this call, so the file can be read back only after it.
    zip_close(z);
    QFile f(caminho);
    f.open(QIODevice::ReadOnly);
    const QByteArray r = f.readAll();
    f.close();
    QFile::remove(caminho);
    return r;
}

QByteArray Entrada(const QString &arquivo, const QString &nome)
{
    int erro = 0;
    zip_t *z = zip_open(QFile::encodeName(arquivo).constData(), ZIP_RDONLY, &erro);
    if (!z)
        return {};
    zip_stat_t st;
    zip_stat_init(&st);
    QByteArray r;
    // The size is that of the uncompressed entry. An entry that exists but is empty gives the same
    // result as a missing one.
    if (zip_stat(z, nome.toUtf8().constData(), 0, &st) == 0) {
        zip_file_t *f = zip_fopen(z, nome.toUtf8().constData(), 0);
        r.resize(qsizetype(st.size));
        zip_fread(f, r.data(), st.size);
        zip_fclose(f);
    }
    zip_discard(z);
    return r;
}

QString TextoXml(const QByteArray &xml)
{
    QString t = QString::fromUtf8(xml);
    // Tags go before the entities are read: the other way round, a marker written as &lt;NOME&gt;
    // would become <NOME> and be removed as a tag.
    t.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    t.replace(QLatin1String("&lt;"), QLatin1String("<"));
    t.replace(QLatin1String("&gt;"), QLatin1String(">"));
    t.replace(QLatin1String("&quot;"), QLatin1String("\""));
    t.replace(QLatin1String("&apos;"), QLatin1String("'"));
    // The ampersand comes last, so that &amp;lt; ends as the text &lt; and is not read a second
    // time into <.
    t.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return t;
}

namespace {

QString esc(QString t)
{
    // The ampersand comes first, or the ones brought in by &lt; and &gt; would be escaped again.
    return t.replace(QLatin1Char('&'), QLatin1String("&amp;"))
        .replace(QLatin1Char('<'), QLatin1String("&lt;"))
        .replace(QLatin1Char('>'), QLatin1String("&gt;"));
}

QString runsWord(const QStringList &runs)
{
    // Each item becomes a run of its own, so the items "<<NO" and "ME>>" give a marker that no
    // single text node holds whole. The preserve attribute keeps blanks at the ends of a run. An
    // empty list still gives a paragraph.
    QString p = QStringLiteral("<w:p><w:pPr><w:jc w:val=\"left\"/></w:pPr>");
    for (const QString &r : runs)
        p += QStringLiteral("<w:r><w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\">") + esc(r)
             + QStringLiteral("</w:t></w:r>");
    return p + QStringLiteral("</w:p>");
}

QString spansOdt(const QStringList &runs)
{
    QString p = QStringLiteral("<text:p text:style-name=\"P1\">");
    for (const QString &r : runs)
        p += QStringLiteral("<text:span text:style-name=\"T1\">") + esc(r) + QStringLiteral("</text:span>");
    return p + QStringLiteral("</text:p>");
}

} // namespace

QByteArray Docx(const QStringList &bodyRuns, const QStringList &cellRuns, const QStringList &headerRuns)
{
    const QString w = QStringLiteral("xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"");
    const QString documento = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<w:document ")
                              + w + QStringLiteral("><w:body>") + runsWord(bodyRuns)
                              + QStringLiteral("<w:tbl><w:tr><w:tc>") + runsWord(cellRuns)
                              + QStringLiteral("</w:tc></w:tr></w:tbl><w:sectPr/></w:body></w:document>");
    const QString cabecalho = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<w:hdr ") + w
                              + QStringLiteral(">") + runsWord(headerRuns) + QStringLiteral("</w:hdr>");
    // The image entry starts with byte 0x89, which is not valid UTF-8 there, so code that passed
    // every entry through a string would change it.
    return Zip({{QStringLiteral("[Content_Types].xml"),
                 QByteArrayLiteral("<?xml version=\"1.0\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/"
                                   "2006/content-types\"/>")},
                {QStringLiteral("word/document.xml"), documento.toUtf8()},
                {QStringLiteral("word/header1.xml"), cabecalho.toUtf8()},
                {QStringLiteral("word/media/imagem.png"), QByteArray("\x89PNG\r\n\x1a\n-not-a-real-image", 24)}});
}

QByteArray Odt(const QStringList &bodyRuns, const QStringList &cellRuns, const QStringList &headerRuns)
{
    const QString ns = QStringLiteral(
        "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
        "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
        "xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\" "
        "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\"");
    // cellRuns goes in twice, in the table cell and in the text box, so a marker given there is
    // found twice in content.xml.
    const QString conteudo =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content ") + ns
        + QStringLiteral("><office:body><office:text>") + spansOdt(bodyRuns)
        + QStringLiteral("<table:table><table:table-row><table:table-cell>") + spansOdt(cellRuns)
        + QStringLiteral("</table:table-cell></table:table-row></table:table>")
        + QStringLiteral("<text:p><draw:frame><draw:text-box>") + spansOdt(cellRuns)
        + QStringLiteral("</draw:text-box></draw:frame></text:p></office:text></office:body></office:document-content>");
    const QString estilos = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-styles ") + ns
                            + QStringLiteral("><office:master-styles><style:master-page><style:header>")
                            + spansOdt(headerRuns)
                            + QStringLiteral("</style:header></style:master-page></office:master-styles>"
                                             "</office:document-styles>");
    return Zip({{QStringLiteral("mimetype"), QByteArrayLiteral("application/vnd.oasis.opendocument.text")},
                {QStringLiteral("content.xml"), conteudo.toUtf8()},
                {QStringLiteral("styles.xml"), estilos.toUtf8()},
                {QStringLiteral("META-INF/manifest.xml"), QByteArrayLiteral("<manifest/>")}});
}

// What Install returns is kept and installed again by the destructor. Recorders that overlap must
// end in reverse order, or the last to end would install a pointer to one already destroyed.
ExecutorGravador::ExecutorGravador() : m_anterior(Office::Executor::Install(this)) {}
ExecutorGravador::~ExecutorGravador() { Office::Executor::Install(m_anterior); }

QString ExecutorGravador::Localiza(const QString &programa)
{
    // The flag alone decides whether LibreOffice is found, since the other name for it is always
    // answered with nothing. Any other program gets a path under /usr/bin without a look at the
    // disk.
    if (programa == QLatin1String("soffice"))
        return libreOfficeInstalado ? QStringLiteral("/opt/libreoffice/program/soffice") : QString();
    if (programa == QLatin1String("libreoffice"))
        return {};
    return QStringLiteral("/usr/bin/") + programa;
}

Office::ResultadoProcesso ExecutorGravador::Executa(const QString &programa, const QStringList &argumentos, int)
{
    // Recorded before the arguments are examined, so conversions and prints are listed alike, in
    // the order they were run.
    execucoes.append({programa, argumentos});
    Office::ResultadoProcesso r;
    r.iniciado = true;
    r.codigo = 0;
    const int converte = int(argumentos.indexOf(QStringLiteral("--convert-to")));
    if (converte >= 0) {
        // The source must be the last argument. With "--convert-to pdf --outdir /tmp/x
        // /tmp/a/ficha.doc" the file written is /tmp/x/ficha.pdf.
        const QString formato = argumentos.value(converte + 1);
        const QString pasta = argumentos.value(argumentos.indexOf(QStringLiteral("--outdir")) + 1);
        const QString origem = argumentos.last();
        QFile f(QDir(pasta).filePath(QFileInfo(origem).completeBaseName() + QLatin1Char('.') + formato));
        f.open(QIODevice::WriteOnly);
        // An ODT result is a real package with a marker in its body, so it can be opened and
        // filled in; other formats get one line that names the source file.
        if (formato == QLatin1String("odt"))
            f.write(Odt({QStringLiteral("convertido <<NOME>>")}, {}, {}));
        else
            f.write("%PDF-1.4 converted from " + QFileInfo(origem).fileName().toUtf8());
    }
    return r;
}

QList<ExecutorGravador::Execucao> ExecutorGravador::impressoes() const
{
    // Compares the name exactly as Executa received it, so a run started by its full path is not
    // in this list.
    QList<Execucao> r;
    for (const Execucao &e : execucoes)
        if (e.programa == QLatin1String("lp"))
            r << e;
    return r;
}

} // namespace OfficeFixtures
