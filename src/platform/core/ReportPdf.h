#pragma once
// A report drawn as PDF page contents (PdfDocument.h) instead of through
// Qt's paint engine: the texts are laid out here in the faces the fonts
// resolve to (alignment, word wrap at blanks, a cut at the box as QPainter
// cuts a text that leaves it), so the pages cost no text engine and can go
// into several documents. The report model and its layout are the same as
// RenderReportToPdf's.
#include "platform/core/PdfDocument.h"
#include "platform/core/ReportModel.h"

#include <QString>
#include <vector>

// Generates the report's pages (Report.PageCount is set) as page contents.
std::vector<TPdfPage> RenderReportToPdfPages(TReport &report);

// The pages written as one PDF document onto the device (raises when it fails).
void WritePdfPages(const std::vector<TPdfPage> &pages, const QString &title, QIODevice &device);
