/*
 * Extracts text and positions from PDF files through QPdfDocument. PreviewPageTexts first replays
 * the viewer's pictures into a PDF and then calls PdfPageTexts, so previews and printed files are
 * read the same way.
 */
#include "support/PdfText.h"

#include "platform/ReportViewer.h"
#include "platform/core/ReportRender.h"

#include <QDir>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QPdfSelection>
#include <QTest>

QStringList PdfPageTexts(const QString &path)
{
    QPdfDocument document;
    const auto error = document.load(path);
    if (error != QPdfDocument::Error::None) {
        // qFail records the failure but does not leave the test function, so the caller goes on
        // with an empty list.
        QTest::qFail(qPrintable(QStringLiteral("PDF não carregou: %1").arg(path)), __FILE__, __LINE__);
        return {};
    }
    QStringList pages;
    for (int i = 0; i < document.pageCount(); ++i)
        pages << document.getAllText(i).text();
    return pages;
}

QList<double> PdfTextTops(const QString &path, const QString &text)
{
    QPdfDocument document;
    if (document.load(path) != QPdfDocument::Error::None) {
        QTest::qFail(qPrintable(QStringLiteral("PDF não carregou: %1").arg(path)), __FILE__, __LINE__);
        return {};
    }
    QList<double> tops;
    for (int i = 0; i < document.pageCount(); ++i) {
        const qsizetype at = document.getAllText(i).text().indexOf(text);
        // A page without the text still adds an entry, which keeps the index in the list equal to
        // the page number from 0.
        tops << (at < 0 ? -1.0 : document.getSelectionAtIndex(i, int(at), int(text.size())).boundingRectangle().top());
    }
    return tops;
}

QStringList PreviewPageTexts(const TReportViewer &viewer, const QString &folder)
{
    static int serial = 0;
    const QString path = QDir(folder).filePath(QStringLiteral("preview%1.pdf").arg(++serial));
    {
        // The inner block destroys the writer before the file is read.
        QPdfWriter writer(path);
        writer.setResolution(kReportPictureDpi);
        writer.setPageLayout(QPageLayout(QPageSize(viewer.PageSizeMm(), QPageSize::Millimeter), QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0)));
        QPainter painter;
        for (size_t i = 0; i < viewer.Pages().size(); ++i) {
            // The writer starts with its first page open, so newPage is called only from the
            // second on.
            if (i == 0)
                painter.begin(&writer);
            else
                writer.newPage();
            painter.drawPicture(0, 0, viewer.Pages()[i]);
        }
        if (painter.isActive())
            painter.end();
    }
    if (viewer.Pages().empty())
        return {};
    return PdfPageTexts(path);
}
