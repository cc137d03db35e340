// The legacy spreadsheet: a BIFF8 workbook stream of one sheet inside an
// OLE2 compound file. Cells are kept in memory until Close (the shared
// string table precedes the sheet in the stream); the sheet's limits bound
// that memory.
#include "platform/core/SheetWriter.h"

#include "platform/core/Exceptions.h"

#include <QCoreApplication>
#include <QDate>
#include <QHash>
#include <QSaveFile>
#include <QStringList>
#include <QtEndian>

#include <algorithm>

#include <cmath>
#include <map>

namespace {

// Builds the whole workbook in memory and writes it to disk in one go. A written cell is encoded
// at once as a finished record in one growing buffer, while its text goes to a shared table and
// the cell keeps only an index. Close then works from the inside out: workbookStream joins the
// global records, the string table and the sheet into one stream, and compoundFile wraps that
// stream in sectors. Numbers pass through one little-endian byte buffer, and record puts the id
// and length before each body. Nothing reaches the disk before Close, so a writer dropped without
// it leaves no file.
class Bytes
{
public:
    QByteArray data;
    void u8(quint8 v) { data.append(char(v)); }
    void u16(quint16 v)
    {
        char b[2];
        qToLittleEndian(v, b);
        data.append(b, 2);
    }
    void u32(quint32 v)
    {
        char b[4];
        qToLittleEndian(v, b);
        data.append(b, 4);
    }
    void f64(double v)
    {
        char b[8];
        qToLittleEndian(v, b);
        data.append(b, 8);
    }
    // Writes the bare 16-bit units, with no length and no terminator; callers write the count
    // themselves, in the width their record needs.
    void utf16(const QString &s)
    {
        for (QChar c : s)
            u16(c.unicode());
    }
    void zeros(int n) { data.append(n, '\0'); }
};

// The length field has 16 bits and the format caps a body at kMaxRecord, so a body that can grow
// longer must be split by the caller, as sst does.
void record(QByteArray &out, quint16 id, const QByteArray &body)
{
    Bytes r;
    r.u16(id);
    r.u16(quint16(body.size()));
    out += r.data;
    out += body;
}

constexpr int kMaxRecord = 8224;
// Positions in the list of XF records that workbookStream writes; changing the order or number of
// those records means changing these too.
constexpr quint16 kXfDefault = 15, kXfDate = 16, kXfDateTime = 17;

// Counts days from 30 December 1899 and adds the time as a fraction of a day: 1 January 2000 at
// 12:00 gives 36526 + 0.5 = 36526.5. That base makes the count agree with Excel's from 1 March
// 1900 (61) on, because Excel counts a 29 February 1900 that never existed.
double excelSerial(const QDateTime &value)
{
    const qint64 days = QDate(1899, 12, 30).daysTo(value.date());
    const QTime t = value.time();
    return double(days) + (t.msecsSinceStartOfDay() / 86400000.0);
}

class XlsSheetWriter final : public TSheetWriter
{
public:
    // The cut to 31 characters is the format's limit and keeps the length within the single byte
    // the sheet record has for it. A name such as "Jan/2024" becomes "Jan_2024".
    XlsSheetWriter(const QString &path, const QString &sheetName) : m_path(path), m_sheetName(sheetName.left(31))
    {
        // Characters a sheet name cannot hold.
        for (QChar &c : m_sheetName)
            if (QStringLiteral("[]:*?/\\").contains(c))
                c = QLatin1Char('_');
        if (m_sheetName.isEmpty())
            m_sheetName = QStringLiteral("Plan1");
    }

    void SetColumnWidth(int column, double characters) override
    {
        checkCell(0, column);
        m_widths[column] = characters;
    }
    void WriteText(int row, int column, const QString &text) override
    {
        checkCell(row, column);
        // An empty text makes no cell, so it neither enters the string table nor widens the used
        // range; its position is still checked first.
        if (text.isEmpty())
            return;
        // 32767 characters is the most a cell can hold, and it keeps the length within the 16-bit
        // count that sst writes.
        const QString cut = text.left(32767);
        auto it = m_sstIndex.constFind(cut);
        quint32 index;
        if (it == m_sstIndex.constEnd()) {
            index = quint32(m_sst.size());
            m_sstIndex.insert(cut, index);
            m_sst << cut;
        } else {
            index = it.value();
        }
        // Counts repeated texts too, since the table's header holds this total beside the number
        // of distinct texts: "A", "B", "A" gives 3 and 2.
        ++m_sstTotal;
        Bytes b;
        b.u16(quint16(row));
        b.u16(quint16(column));
        b.u16(kXfDefault);
        b.u32(index);
        record(m_cells, 0x00FD, b.data);  // LABELSST
        extend(row, column);
    }
    void WriteNumber(int row, int column, double value) override { number(row, column, value, kXfDefault); }
    // Stored as a double, so integers are exact up to 2^53.
    void WriteInteger(int row, int column, qlonglong value) override { number(row, column, double(value), kXfDefault); }
    void WriteDateTime(int row, int column, const QDateTime &value) override
    {
        if (!value.isValid())
            return;
        // A time of exactly 00:00 counts as no time, and the cell then gets the format that shows
        // the date alone.
        number(row, column, excelSerial(value), value.time() == QTime(0, 0) ? kXfDate : kXfDateTime);
    }

    void Close() override
    {
        QByteArray stream = workbookStream();
        QByteArray file = compoundFile(stream);
        // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
        // open, write or commit raises and leaves an existing file as it was.
        QSaveFile out(m_path);
        if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size() || !out.commit())
            throw Exception(
                QCoreApplication::translate("XlsSheetWriter", "Não foi possível gravar o arquivo %1").arg(m_path));
    }

private:
    void checkCell(int row, int column) const
    {
        if (row < 0 || row >= kXlsMaxRows || column < 0 || column >= kXlsMaxColumns)
            throw Exception(
                QCoreApplication::translate("XlsSheetWriter",
                                            "A planilha XLS comporta no máximo %1 linhas e %2 colunas")
                                .arg(kXlsMaxRows)
                                .arg(kXlsMaxColumns));
    }
    // Keeps the used range as one past the last row and column, the form in which sheetStream
    // writes it; a sheet without cells stays at 0 by 0.
    void extend(int row, int column)
    {
        m_rows = std::max(m_rows, row + 1);
        m_columns = std::max(m_columns, column + 1);
    }
    void number(int row, int column, double value, quint16 xf)
    {
        checkCell(row, column);
        Bytes b;
        b.u16(quint16(row));
        b.u16(quint16(column));
        b.u16(xf);
        b.f64(value);
        record(m_cells, 0x0203, b.data);  // NUMBER
        extend(row, column);
    }

    static QByteArray font()
    {
        Bytes b;
        b.u16(200);     // 10 points
        b.u16(0);
        b.u16(0x7FFF);  // automatic colour
        b.u16(400);     // normal weight
        b.u16(0);
        b.u8(0);
        b.u8(0);
        b.u8(0);
        b.u8(0);
        const QString name = QStringLiteral("Arial");
        b.u8(quint8(name.size()));
        b.u8(0);  // compressed characters
        b.data += name.toLatin1();
        return b.data;
    }
    static QByteArray format(quint16 id, const QString &picture)
    {
        Bytes b;
        b.u16(id);
        b.u16(quint16(picture.size()));
        b.u8(1);
        b.utf16(picture);
        return b.data;
    }
    static QByteArray xf(quint16 fontIndex, quint16 formatIndex, bool style)
    {
        Bytes b;
        b.u16(fontIndex);
        b.u16(formatIndex);
        b.u16(style ? 0xFFF5 : 0x0001);  // locked; a style's parent is 0xFFF
        b.u8(0x20);                      // bottom aligned
        b.u8(0);
        b.u8(0);
        b.u8(style ? 0xF4 : (formatIndex ? 0x04 : 0x00));
        b.zeros(8);
        b.u16(0x20C0);
        return b.data;
    }

    // SST with CONTINUE records: a string split across records restarts
    // with its option byte in the continuation.
    QByteArray sst() const
    {
        QByteArray out;
        Bytes cur;
        cur.u32(quint32(m_sstTotal));
        cur.u32(quint32(m_sst.size()));
        quint16 id = 0x00FC;
        auto flush = [&] {
            record(out, id, cur.data);
            cur.data.clear();
            id = 0x003C;
        };
        for (const QString &s : m_sst) {
            // A string's 3 header bytes and its first character must share a record, so 5 bytes
            // have to be free: at 8219 bytes used the string still starts here, at 8220 the record
            // is flushed first.
            if (cur.data.size() + 3 + 2 > kMaxRecord)
                flush();
            cur.u16(quint16(s.size()));
            cur.u8(1);
            int pos = 0;
            while (pos < s.size()) {
                // Counts whole characters, so a 16-bit unit is never split. A 5000-character
                // string at the head of the table starts after 8 + 3 bytes and gets (8224 - 11) /
                // 2 = 4106 characters; the next pass finds room for none, flushes, and the other
                // 894 follow the repeated option byte.
                const int room = (kMaxRecord - int(cur.data.size())) / 2;
                if (room <= 0) {
                    flush();
                    cur.u8(1);
                    continue;
                }
                const int n = std::min(room, int(s.size()) - pos);
                cur.utf16(s.mid(pos, n));
                pos += n;
            }
        }
        // Writes out what is left; without any texts this still gives a table, with both counts at
        // 0.
        flush();
        return out;
    }

    QByteArray sheetStream() const
    {
        QByteArray out;
        Bytes bof;
        bof.u16(0x0600);
        bof.u16(0x0010);
        bof.u16(0x0DBB);
        bof.u16(0x07CC);
        bof.u32(0);
        bof.u32(6);
        record(out, 0x0809, bof.data);
        // The map is ordered by column, so the records come out ascending and one per column, in
        // whatever order the widths were set.
        for (const auto &[column, width] : m_widths) {
            Bytes c;
            c.u16(quint16(column));
            c.u16(quint16(column));
            // The unit is 1/256 of a character, so 10.5 becomes 2688. The clamp keeps the product
            // at 65280 or less, within 16 bits.
            c.u16(quint16(std::clamp(width, 0.0, 255.0) * 256));
            c.u16(kXfDefault);
            c.u16(0);
            c.u16(0);
            record(out, 0x007D, c.data);  // COLINFO
        }
        Bytes dim;
        dim.u32(0);
        dim.u32(quint32(m_rows));
        dim.u16(0);
        dim.u16(quint16(m_columns));
        dim.u16(0);
        record(out, 0x0200, dim.data);
        out += m_cells;
        Bytes w2;
        w2.u16(0x06B6);
        w2.u16(0);
        w2.u16(0);
        w2.u16(0x40);
        w2.u16(0);
        w2.u16(0);
        w2.u16(0);
        w2.u32(0);
        record(out, 0x023E, w2.data);
        record(out, 0x000A, {});
        return out;
    }

    QByteArray workbookStream() const
    {
        QByteArray globals;
        Bytes bof;
        bof.u16(0x0600);
        bof.u16(0x0005);
        bof.u16(0x0DBB);
        bof.u16(0x07CC);
        bof.u32(0);
        bof.u32(6);
        record(globals, 0x0809, bof.data);
        Bytes cp;
        cp.u16(1200);
        record(globals, 0x0042, cp.data);
        Bytes w1;
        w1.u16(0);
        w1.u16(0);
        w1.u16(0x3000);
        w1.u16(0x2000);
        w1.u16(0x0038);
        w1.u16(0);
        w1.u16(0);
        w1.u16(1);
        w1.u16(0x0258);
        record(globals, 0x003D, w1.data);
        for (int i = 0; i < 5; ++i)
            record(globals, 0x0031, font());
        // The ids 164 and 165 are what the two date XF records below refer to, so both places must
        // change together.
        record(globals, 0x041E, format(164, QStringLiteral("dd/mm/yyyy")));
        record(globals, 0x041E, format(165, QStringLiteral("dd/mm/yyyy hh:mm:ss")));
        // These fill positions 0 to 14, which puts the three cell formats at 15, 16 and 17, the
        // values of the kXf constants.
        for (int i = 0; i < 15; ++i)
            record(globals, 0x00E0, xf(0, 0, true));
        record(globals, 0x00E0, xf(0, 0, false));    // 15: default cell
        record(globals, 0x00E0, xf(0, 164, false));  // 16: date
        record(globals, 0x00E0, xf(0, 165, false));  // 17: date and time
        Bytes style;
        style.u16(0x8000);
        style.u8(0);
        style.u8(0xFF);
        record(globals, 0x0293, style.data);

        Bytes sheet;
        sheet.u32(0);  // the sheet's offset, patched below
        sheet.u16(0);
        sheet.u8(quint8(m_sheetName.size()));
        sheet.u8(1);
        sheet.utf16(m_sheetName);
        // The offset is the first field of the body, so it lies 4 bytes past the start of the
        // record, after the id and the length.
        const int boundSheetAt = int(globals.size()) + 4;
        record(globals, 0x0085, sheet.data);
        globals += sst();
        record(globals, 0x000A, {});

        char offset[4];
        // The sheet is appended right after the patch, so the present size is where its first
        // record will start, counted from the start of the stream. Nothing may be added to globals
        // in between.
        qToLittleEndian(quint32(globals.size()), offset);
        globals.replace(boundSheetAt, 4, offset, 4);
        globals += sheetStream();
        return globals;
    }

    // Lays out 512-byte blocks in a fixed order: the header, the stream in sectors 0 to n - 1, one
    // directory sector, the FAT, then the DIFAT if there is one. The header has no sector number.
    // The numbers in the tables are worked out from this order beforehand, so the concatenation at
    // the end has to follow it.
    static QByteArray compoundFile(QByteArray stream)
    {
        constexpr quint32 kEnd = 0xFFFFFFFE, kFree = 0xFFFFFFFF, kFatSect = 0xFFFFFFFD, kDifSect = 0xFFFFFFFC;
        // Short streams are padded to 4096 bytes, the cutoff the header declares; longer ones are
        // padded to a whole sector, as 5000 bytes to 5120.
        const qsizetype streamSize = std::max<qsizetype>(stream.size(), 4096);  // no mini stream
        stream.append(QByteArray(((streamSize + 511) / 512) * 512 - stream.size(), '\0'));
        const quint32 n = quint32(stream.size() / 512);
        quint32 fat = 1, dif = 0;
        // The FAT also has entries for its own sectors, so its size is worked out again until it
        // settles. With n = 127, one FAT sector makes a total of 129, which needs 2; with 2 the
        // total is 130, which still needs 2, and the loop ends.
        while (true) {
            const quint32 total = n + 1 + fat + dif;
            const quint32 needFat = (total + 127) / 128;
            // The header lists 109 FAT sectors and each DIFAT sector 127 more, so 110 FAT sectors
            // need one DIFAT sector and 237 need two.
            const quint32 needDif = needFat > 109 ? (needFat - 109 + 126) / 127 : 0;
            if (needFat == fat && needDif == dif)
                break;
            fat = needFat;
            dif = needDif;
        }
        const quint32 dirSector = n;
        const quint32 fatStart = n + 1;
        const quint32 difStart = fatStart + fat;

        // One entry per sector, 128 to a FAT sector; entries past the last sector in use stay
        // marked free.
        std::vector<quint32> table(size_t(fat) * 128, kFree);
        // Each sector of the stream points to the next, and the last one carries the end mark.
        for (quint32 i = 0; i < n; ++i)
            table[i] = i + 1 < n ? i + 1 : kEnd;
        table[dirSector] = kEnd;
        for (quint32 i = 0; i < fat; ++i)
            table[fatStart + i] = kFatSect;
        for (quint32 i = 0; i < dif; ++i)
            table[difStart + i] = kDifSect;

        Bytes h;
        h.data += QByteArray::fromHex("D0CF11E0A1B11AE1");
        h.zeros(16);
        h.u16(0x003E);
        h.u16(0x0003);
        h.u16(0xFFFE);
        h.u16(9);
        h.u16(6);
        h.zeros(6);
        h.u32(0);
        h.u32(fat);
        h.u32(dirSector);
        h.u32(0);
        h.u32(4096);
        h.u32(kEnd);
        h.u32(0);
        h.u32(dif ? difStart : kEnd);
        h.u32(dif);
        for (quint32 i = 0; i < 109; ++i)
            h.u32(i < fat ? fatStart + i : kFree);

        Bytes dir;
        // An entry must come out at 128 bytes, so that the four below fill exactly one sector. The
        // name is padded to 64 bytes and its length counts a terminator: "Workbook" gives (8 + 1)
        // * 2 = 18.
        auto entry = [&dir](const QString &name, quint8 type, quint32 child, quint32 start, quint32 size) {
            const qsizetype at = dir.data.size();
            dir.utf16(name);
            dir.zeros(int(64 - (dir.data.size() - at)));
            dir.u16(name.isEmpty() ? 0 : quint16((name.size() + 1) * 2));
            dir.u8(type);
            dir.u8(1);
            dir.u32(0xFFFFFFFF);
            dir.u32(0xFFFFFFFF);
            dir.u32(child);
            dir.zeros(16 + 4 + 8 + 8);
            dir.u32(start);
            dir.u32(size);
            dir.u32(0);
        };
        // The child, 1, is the index of the Workbook entry, so the order of these calls matters.
        entry(QStringLiteral("Root Entry"), 5, 1, kEnd, 0);
        entry(QStringLiteral("Workbook"), 2, 0xFFFFFFFF, 0, quint32(stream.size()));
        entry({}, 0, 0xFFFFFFFF, 0, 0);
        entry({}, 0, 0xFFFFFFFF, 0, 0);

        Bytes fatBytes;
        for (quint32 v : table)
            fatBytes.u32(v);
        Bytes difBytes;
        for (quint32 d = 0; d < dif; ++d) {
            for (quint32 i = 0; i < 127; ++i) {
                // Goes on where the header's 109 slots stop: the first DIFAT sector covers FAT
                // sectors 109 to 235, the second starts at 236.
                const quint32 k = 109 + d * 127 + i;
                difBytes.u32(k < fat ? fatStart + k : kFree);
            }
            difBytes.u32(d + 1 < dif ? difStart + d + 1 : kEnd);
        }
        return h.data + stream + dir.data + fatBytes.data + difBytes.data;
    }

    QString m_path;
    QString m_sheetName;
    // Encoded cell records in the order of the calls, copied unchanged into the sheet.
    QByteArray m_cells;
    QStringList m_sst;
    // The place of each text in m_sst. The two grow together, and cells already hold these places,
    // so the list must not be reordered.
    QHash<QString, quint32> m_sstIndex;
    qint64 m_sstTotal = 0;
    std::map<int, double> m_widths;
    int m_rows = 0;
    int m_columns = 0;
};

} // namespace

std::unique_ptr<TSheetWriter> NewXlsWriter(const QString &path, const QString &sheetName)
{
    return std::make_unique<XlsSheetWriter>(path, sheetName);
}
