#pragma once
// Reads a PDF file back: its page count and the text of each page, as Qt Pdf
// extracts it (the reader tests use to check what a report printed).
#include <QString>
#include <QStringList>

// The text of every page; fails the running test when the file does not load.
QStringList PdfPageTexts(const QString &path);
