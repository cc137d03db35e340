/*
 * Turns a spreadsheet file into a SheetContents by letting a Python script do the parsing.
 * ReadSheet() runs the script with the file's path, waits for it to end and reads one JSON object
 * from its standard output, with the keys format, sheets, rows and widths. Both file formats give
 * that same shape, so the C++ side has a single path. When the script fails or its output is not
 * JSON, an empty sheet goes back.
 */
#include "support/SheetReader.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include "support/HelperProcess.h"
#include <QTest>

namespace {

// The first eight bytes, not the file extension, choose the branch. XLSX stores dates as plain
// numbers, so the cell's style decides: number formats 14 to 22, or a custom code with "yy" or
// "dd", make it a date. Serial 45292.5 counts from 1899-12-30 and gives 2024-01-01T12:00:00,
// rounded to the second because the fraction of a day is inexact. Column letters count in base 26:
// "AB" is 1 * 26 + 2 = 28, so index 27. XLS widths come in 1/256 of a character, so 2560 reads as
// 10.
const char *kScript = R"PY(
import sys, json, zipfile, re
import xml.etree.ElementTree as ET
path = sys.argv[1]
out = {}
with open(path, 'rb') as f:
    magic = f.read(8)
if magic == bytes.fromhex('D0CF11E0A1B11AE1'):
    import xlrd
    book = xlrd.open_workbook(path)
    out['format'] = 'xls' if book.biff_version == 80 else 'biff%d' % book.biff_version
    out['sheets'] = book.sheet_names()
    sh = book.sheet_by_index(0)
    rows = []
    for r in range(sh.nrows):
        row = []
        for c in range(sh.ncols):
            cell = sh.cell(r, c)
            if cell.ctype == xlrd.XL_CELL_TEXT:
                row.append(['text', cell.value])
            elif cell.ctype == xlrd.XL_CELL_NUMBER:
                row.append(['number', cell.value])
            elif cell.ctype == xlrd.XL_CELL_DATE:
                row.append(['date', xlrd.xldate.xldate_as_datetime(cell.value, book.datemode).strftime('%Y-%m-%dT%H:%M:%S')])
            else:
                row.append(['empty', None])
        rows.append(row)
    out['rows'] = rows
    out['widths'] = [sh.colinfo_map[c].width / 256.0 if c in sh.colinfo_map else 0 for c in range(sh.ncols)]
else:
    import datetime
    ns = {'m': 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'}
    z = zipfile.ZipFile(path)
    out['format'] = 'xlsx'
    wb = ET.fromstring(z.read('xl/workbook.xml'))
    out['sheets'] = [s.get('name') for s in wb.find('m:sheets', ns)]
    shared = []
    if 'xl/sharedStrings.xml' in z.namelist():
        for si in ET.fromstring(z.read('xl/sharedStrings.xml')).findall('m:si', ns):
            shared.append(''.join(t.text or '' for t in si.iter('{%s}t' % ns['m'])))
    styles = ET.fromstring(z.read('xl/styles.xml'))
    custom = {}
    nf = styles.find('m:numFmts', ns)
    if nf is not None:
        for f in nf:
            custom[int(f.get('numFmtId'))] = f.get('formatCode')
    datexf = []
    for xf in styles.find('m:cellXfs', ns):
        fid = int(xf.get('numFmtId', '0'))
        code = custom.get(fid, '')
        datexf.append((14 <= fid <= 22) or ('yy' in code or 'dd' in code))
    sheet = ET.fromstring(z.read('xl/worksheets/sheet1.xml'))
    widths = {}
    cols = sheet.find('m:cols', ns)
    if cols is not None:
        for col in cols:
            for c in range(int(col.get('min')), int(col.get('max')) + 1):
                widths[c - 1] = float(col.get('width'))
    def colindex(ref):
        letters = re.match(r'[A-Z]+', ref).group(0)
        n = 0
        for ch in letters:
            n = n * 26 + ord(ch) - 64
        return n - 1
    rows = {}
    ncols = 0
    for row in sheet.find('m:sheetData', ns):
        r = int(row.get('r')) - 1
        cells = {}
        for c in row:
            ci = colindex(c.get('r'))
            ncols = max(ncols, ci + 1)
            t = c.get('t')
            v = c.find('m:v', ns)
            if t == 's':
                cells[ci] = ['text', shared[int(v.text)]]
            elif t == 'inlineStr':
                cells[ci] = ['text', ''.join(x.text or '' for x in c.iter('{%s}t' % ns['m']))]
            elif t == 'str':
                cells[ci] = ['text', v.text]
            elif v is not None:
                s = int(c.get('s', '0'))
                if s < len(datexf) and datexf[s]:
                    d = datetime.datetime(1899, 12, 30) + datetime.timedelta(days=float(v.text))
                    d = d.replace(microsecond=0) + datetime.timedelta(seconds=round(d.microsecond / 1e6))
                    cells[ci] = ['date', d.strftime('%Y-%m-%dT%H:%M:%S')]
                else:
                    cells[ci] = ['number', float(v.text)]
        rows[r] = cells
    nrows = max(rows.keys()) + 1 if rows else 0
    out['rows'] = [[rows.get(r, {}).get(c, ['empty', None]) for c in range(ncols)] for r in range(nrows)]
    out['widths'] = [widths.get(c, 0) for c in range(ncols)]
print(json.dumps(out))
)PY";

// The fixed path comes first so that another python3 earlier in PATH, which may lack xlrd, is not
// picked; the bare name is the fallback where that path does not exist.
QString python()
{
    // The system's interpreter: python3-xlrd is a Debian package.
    return QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3");
}

} // namespace

SheetContents ReadSheet(const QString &path)
{
    QProcess p;
    // After "-c" and the script, the next argument is sys.argv[1]. Arguments go as a list with no
    // shell between, so a path with spaces needs no quoting.
    p.start(python(), {QStringLiteral("-c"), QString::fromUtf8(kScript), path});
    SheetContents sheet;
    if (!WaitForHelper(p, QStringLiteral("planilha %1 não lida").arg(path)))
        return sheet;
    QJsonParseError erro;
    const QJsonObject o = QJsonDocument::fromJson(p.readAllStandardOutput(), &erro).object();
    if (erro.error != QJsonParseError::NoError) {
        // qFail() marks the test as failed but does not leave the function, hence the explicit
        // return here and the check in READ_SHEET.
        QTest::qFail(qPrintable(QStringLiteral("planilha %1: resposta ilegível (%2)").arg(path, erro.errorString())),
                     __FILE__, __LINE__);
        return sheet;
    }
    // An XLS whose BIFF version is not 80 reports it instead, as in "biff50", so comparing with
    // "xls" also checks the version.
    sheet.format = o.value(QStringLiteral("format")).toString();
    for (const auto &n : o.value(QStringLiteral("sheets")).toArray())
        sheet.sheetNames << n.toString();
    // The script fills gaps with "empty" cells and missing rows with whole rows of them, so every
    // row has the same length and an index is the real zero-based row or column. A sheet with only
    // B2 filled gives two rows of two cells.
    for (const auto &r : o.value(QStringLiteral("rows")).toArray()) {
        QVector<SheetCell> row;
        // Each cell is a pair of kind and value. Dates arrive as text, and an empty cell carries
        // JSON null.
        for (const auto &c : r.toArray())
            row.append({c.toArray().at(0).toString(), c.toArray().at(1).toVariant()});
        sheet.rows.append(row);
    }
    // One entry per column of the rows above, in the same order; a width set for a column beyond
    // the last cell is not reported.
    for (const auto &w : o.value(QStringLiteral("widths")).toArray())
        sheet.widths.append(w.toDouble());
    return sheet;
}
