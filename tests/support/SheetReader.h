#pragma once
// Reads a spreadsheet file back for tests: the legacy XLS through
// python3-xlrd, XLSX through Python's zipfile and the sheet's XML. Each cell
// comes with its kind as the file stores it.
#include <QJsonObject>
#include <QTest>
#include <QString>
#include <QVariant>
#include <QVector>

struct SheetCell
{
    QString kind;  // "text", "number", "date", "empty"
    QVariant value;  // text, double, or the date-time as "yyyy-MM-ddThh:mm:ss"
};

struct SheetContents
{
    QString format;          // "xls" (BIFF8) or "xlsx"
    QStringList sheetNames;
    QVector<QVector<SheetCell>> rows;  // first sheet
    QVector<double> widths;  // first sheet's column widths in characters (0 when not set)
};

// Fails the running test when the file does not read (and hands back an
// empty sheet): callers read a sheet through READ_SHEET, which leaves the
// test function at once then.
SheetContents ReadSheet(const QString &path);

#define READ_SHEET(sheet, path)                                                                                        \
    const SheetContents sheet = ReadSheet(path);                                                                       \
    if (QTest::currentTestFailed())                                                                                    \
    return
