#include "support/PdfText.h"

#include <QPdfDocument>
#include <QPdfSelection>
#include <QTest>

QStringList PdfPageTexts(const QString &path)
{
    QPdfDocument document;
    const auto error = document.load(path);
    if (error != QPdfDocument::Error::None) {
        QTest::qFail(qPrintable(QStringLiteral("PDF não carregou: %1").arg(path)), __FILE__, __LINE__);
        return {};
    }
    QStringList pages;
    for (int i = 0; i < document.pageCount(); ++i)
        pages << document.getAllText(i).text();
    return pages;
}
