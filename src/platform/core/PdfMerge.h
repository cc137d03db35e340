#pragma once
// Joins PDF files into one, pages in the order of the list (libqpdf, in
// process). The output is written to a temporary file beside it and renamed
// into place, so a failed merge leaves no half-written file.
#include <QString>
#include <QStringList>

// Raises Exception with the library's message when an input is missing or
// no PDF, and when the list is empty.
void MergePdfFiles(const QStringList &inputs, const QString &output);
