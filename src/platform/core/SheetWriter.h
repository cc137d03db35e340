#pragma once
// Spreadsheet files of one sheet with typed cells: XLSX through
// libxlsxwriter (constant memory: rows go to disk as they are written) and
// the legacy XLS (BIFF8 in an OLE2 compound file, our own writer). Rows are
// written in ascending order; column widths are set before the first row.
// The file appears only when Close succeeds (temporary file and rename).
#include <QDateTime>
#include <QString>
#include <memory>

class TSheetWriter
{
public:
    virtual ~TSheetWriter() = default;
    // Width in characters of the default font.
    virtual void SetColumnWidth(int column, double characters) = 0;
    virtual void WriteText(int row, int column, const QString &text) = 0;
    virtual void WriteNumber(int row, int column, double value) = 0;
    virtual void WriteInteger(int row, int column, qlonglong value) = 0;
    // A date cell ("dd/mm/yyyy", or with the time when it has one).
    virtual void WriteDateTime(int row, int column, const QDateTime &value) = 0;
    virtual void Close() = 0;
};

// Creates the writer for the path; sheetName names the one sheet.
std::unique_ptr<TSheetWriter> NewXlsxWriter(const QString &path, const QString &sheetName);
std::unique_ptr<TSheetWriter> NewXlsWriter(const QString &path, const QString &sheetName);

// The legacy sheet's limits.
inline constexpr int kXlsMaxRows = 65536;
inline constexpr int kXlsMaxColumns = 256;
