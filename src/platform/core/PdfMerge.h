#pragma once
// Joins PDF files into one, pages in the order of the list (libqpdf, in
// process). The output is written to a temporary file beside it and renamed
// into place, so a failed merge leaves no half-written file.
#include <QString>
#include <QStringList>

#include <vector>

// Raises Exception with the library's message when an input is missing or
// no PDF, and when the list is empty.
void MergePdfFiles(const QStringList &inputs, const QString &output);

// Pages of a file: `count` pages from index `first` (0-based); count -1:
// all of them.
struct TPdfPart
{
    QString file;
    int first = 0;
    int count = -1;
};
// The parts' pages in order. A file named by several parts is read once,
// so what its pages share (fonts, images) is copied once.
void MergePdfParts(const std::vector<TPdfPart> &parts, const QString &output);
