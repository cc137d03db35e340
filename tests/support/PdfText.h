#pragma once
// Reads a PDF file back: its page count and the text of each page, as Qt Pdf
// extracts it (the reader tests use to check what a report printed).
#include <QList>
#include <QString>
#include <QStringList>

// The text of every page; fails the running test when the file does not load.
QStringList PdfPageTexts(const QString &path);

// Per page, the top (in points from the page's top) of the first place the
// text shows; -1 on a page without it.
QList<double> PdfTextTops(const QString &path, const QString &text);

// The text of every page of a preview: its recorded pages replayed into a
// PDF (in `folder`) and read back as above.
class TReportViewer;
QStringList PreviewPageTexts(const TReportViewer &viewer, const QString &folder);
