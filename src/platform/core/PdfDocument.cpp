/*
 * Writes PDF 1.4 files to a device from pages drawn in memory. A page collects drawing operators
 * as text and notes the glyphs and images it uses; a document writes each page as it is added and
 * merges the glyph sets. Finish then embeds a reduced TrueType font per face and writes the shared
 * resources, the page list and the cross-reference table. Faces and decoded images live in
 * process-wide caches, and their indexes form the /F and /Im names that tie page content to
 * resources. Write errors are held back until Finish, and no page can be added after it.
 */
#include "platform/core/PdfDocument.h"

#include "platform/core/Exceptions.h"
#include "platform/core/ReportModel.h"

#include <QCoreApplication>
#include <QFont>
#include <QHash>
#include <QIODevice>
#include <QImage>
#include <QMutex>
#include <QRawFont>

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>
#include <zlib.h>

namespace {

// Font tables are big-endian. A read past the end gives 0 instead of failing, so callers can probe
// short tables: at 3 in a table of 4 bytes the result is 0.
quint16 u16(const QByteArray &b, qsizetype at)
{
    if (at + 2 > b.size())
        return 0;
    return quint16((uchar(b[at]) << 8) | uchar(b[at + 1]));
}

qint16 s16(const QByteArray &b, qsizetype at) { return qint16(u16(b, at)); }

quint32 u32(const QByteArray &b, qsizetype at)
{
    return (quint32(u16(b, at)) << 16) | u16(b, at + 2);
}

// Overwrites two existing bytes, so at + 1 must lie inside the array. Writing detaches a shared
// QByteArray, which lets Subset patch copies of the face's tables without touching the originals.
void put16(QByteArray &b, qsizetype at, quint16 v)
{
    b[at] = char(v >> 8);
    b[at + 1] = char(v);
}

void append16(QByteArray &b, quint16 v)
{
    b.append(char(v >> 8));
    b.append(char(v));
}

void append32(QByteArray &b, quint32 v)
{
    append16(b, quint16(v >> 16));
    append16(b, quint16(v));
}

// Deflated as FlateDecode wants it (a zlib stream). Two compressors per
// thread, reset for each stream: setting one up anew costs more than
// deflating a page (its tables are a quarter of a megabyte, allocated,
// cleared and given back to the system each time). Pages, made once per
// slip, take the fast level; faces and images, made once per process, the
// best.
enum class TNivel { Rapido = 1, Melhor = 9 };

QByteArray deflated(const QByteArray &data, TNivel nivel = TNivel::Rapido)
{
    struct TCompressor
    {
        // 15 window bits, as a positive number, ask for the zlib header and checksum around the
        // data.
        explicit TCompressor(int level) : ready(deflateInit2(&z, level, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) == Z_OK) {}
        ~TCompressor()
        {
            if (ready)
                deflateEnd(&z);
        }
        // Declared before ready: members are initialised in this order, so the stream is zeroed
        // before deflateInit2 uses it.
        z_stream z{};
        bool ready;
    };
    thread_local TCompressor rapido(int(TNivel::Rapido)), melhor(int(TNivel::Melhor));
    TCompressor &c = nivel == TNivel::Rapido ? rapido : melhor;
    // qCompress puts four bytes of length before its zlib stream; without them the rest is what
    // FlateDecode reads.
    if (!c.ready || deflateReset(&c.z) != Z_OK)
        return qCompress(data, int(nivel)).mid(4);
    // deflateBound gives the largest size the output can reach, so a single Z_FINISH call has room
    // to end the stream.
    QByteArray out(qsizetype(deflateBound(&c.z, uLong(data.size()))), Qt::Uninitialized);
    c.z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    c.z.avail_in = uInt(data.size());
    c.z.next_out = reinterpret_cast<Bytef *>(out.data());
    c.z.avail_out = uInt(out.size());
    if (deflate(&c.z, Z_FINISH) != Z_STREAM_END)
        return qCompress(data, int(nivel)).mid(4);
    out.truncate(qsizetype(c.z.total_out));
    return out;
}

// A number of the content and the dictionaries: at most two decimals, no
// exponent, no trailing zeros.
void appendNumber(QByteArray &out, double v)
{
    // Works in whole hundredths: 12.5 becomes 1250 and prints as 12.5, 3.07 becomes 307 and prints
    // as 3.07. Since rounding comes before the sign test, -0.001 prints as 0 and not -0.
    qint64 n = std::llround(v * 100);
    if (n < 0) {
        out.append('-');
        n = -n;
    }
    char digits[24];
    int len = 0;
    qint64 whole = n / 100;
    do {
        digits[len++] = char('0' + whole % 10);
        whole /= 10;
    } while (whole);
    // The digits were collected from the last to the first, so they are read back in reverse.
    while (len)
        out.append(digits[--len]);
    const int cents = int(n % 100);
    if (cents) {
        out.append('.');
        out.append(char('0' + cents / 10));
        if (cents % 10)
            out.append(char('0' + cents % 10));
    }
}

// A device coordinate of the content: a tenth of a device pixel (0.012 pt)
// is finer than any printer.
void appendCoordinate(QByteArray &out, double v)
{
    // The cast cuts towards zero, so half a unit is added away from zero first: -2.34 gives -23.9,
    // then -23, printed as -2.3.
    qint64 n = qint64(v * 10 + (v < 0 ? -0.5 : 0.5));
    char text[32];
    // Filled from the end backwards, since the digits come out last first; the finished text is
    // then appended in one piece.
    char *end = text + sizeof text;
    char *p = end;
    const bool negative = n < 0;
    if (negative)
        n = -n;
    if (n % 10) {
        *--p = char('0' + n % 10);
        *--p = '.';
    }
    qint64 whole = n / 10;
    do {
        *--p = char('0' + whole % 10);
        whole /= 10;
    } while (whole);
    if (negative && n)
        *--p = '-';
    out.append(p, end - p);
}

void appendInt(QByteArray &out, qint64 v)
{
    out.append(QByteArray::number(v));
}

// Picks the shorter gray operator when the three channels are equal. Channels go from 0..255 to
// 0..1, so 128 is written as 0.5. Alpha is not written.
void appendColor(QByteArray &out, const QColor &c, const char *gray, const char *rgb)
{
    if (c.red() == c.green() && c.green() == c.blue()) {
        appendNumber(out, c.red() / 255.0);
        out.append(gray);
        return;
    }
    appendNumber(out, c.red() / 255.0);
    out.append(' ');
    appendNumber(out, c.green() / 255.0);
    out.append(' ');
    appendNumber(out, c.blue() / 255.0);
    out.append(rgb);
}

const char hexDigits[] = "0123456789ABCDEF";

void appendHex16(QByteArray &out, quint16 v)
{
    out.append(hexDigits[(v >> 12) & 15]);
    out.append(hexDigits[(v >> 8) & 15]);
    out.append(hexDigits[(v >> 4) & 15]);
    out.append(hexDigits[v & 15]);
}

// The sum of the table's big-endian 32-bit words, wrapping on overflow. The last word is filled up
// with zeros, so a table of 5 bytes counts as two words.
quint32 tableChecksum(const QByteArray &t)
{
    quint32 sum = 0;
    for (qsizetype i = 0; i < t.size(); i += 4) {
        quint32 word = 0;
        for (int k = 0; k < 4; ++k)
            word = (word << 8) | (i + k < t.size() ? uchar(t[i + k]) : 0);
        sum += word;
    }
    return sum;
}

// A TrueType file of the tables, in tag order, each on a four-byte boundary.
QByteArray sfnt(std::map<QByteArray, QByteArray> tables)
{
    // The header carries binary-search hints built on the largest power of two not above the table
    // count. For 6 tables that is 4, so the fields are 64, 2 and 32.
    const quint16 count = quint16(tables.size());
    quint16 power = 1, log2 = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++log2;
    }
    QByteArray out;
    append32(out, 0x00010000);
    append16(out, count);
    append16(out, quint16(power * 16));
    append16(out, log2);
    append16(out, quint16(count * 16 - power * 16));
    // The data begins after a header of 12 bytes and 16 bytes per table: 108 for 6 tables. Both
    // loops walk the same sorted map, which keeps the offsets in step with the data.
    quint32 offset = 12 + 16 * count;
    for (const auto &[tag, data] : tables) {
        out.append(tag.left(4).leftJustified(4, ' '));
        append32(out, tableChecksum(data));
        append32(out, offset);
        // The true length goes in the directory, while the next offset counts the padding: a table
        // of 54 bytes moves it by 56.
        append32(out, quint32(data.size()));
        offset += quint32((data.size() + 3) & ~3);
    }
    for (const auto &[tag, data] : tables) {
        out.append(data);
        // The outer remainder turns a padding of 4 into 0 when the table already ends on a
        // boundary.
        out.append(QByteArray((4 - data.size() % 4) % 4, '\0'));
    }
    return out;
}

// A glyph's outline without its hinting instructions: PDF viewers scale the
// outlines themselves, and the instructions are a third of the font.
void appendGlyphOutline(QByteArray &glyf, const QByteArray &font, quint32 from, quint32 to)
{
    // A negative contour count marks a composite glyph, which is made of other glyphs and is
    // handled further down.
    const qint16 contours = s16(font, from);
    // The glyph header alone takes 10 bytes; anything shorter, including an empty glyph such as a
    // space, is copied as it is.
    if (to - from < 10) {
        glyf.append(font.constData() + from, to - from);
        return;
    }
    if (contours >= 0) {
        // After the header come two bytes per contour and then the length of the instructions:
        // with 2 contours it sits 14 bytes in. If the length or the instructions reach past the
        // glyph, the whole glyph is copied unchanged.
        const quint32 lengthAt = from + 10 + 2 * quint32(contours);
        if (lengthAt + 2 > to) {
            glyf.append(font.constData() + from, to - from);
            return;
        }
        const quint32 instructions = u16(font, lengthAt);
        const quint32 rest = lengthAt + 2 + instructions;
        if (rest > to) {
            glyf.append(font.constData() + from, to - from);
            return;
        }
        // Copies up to the length, writes a length of zero and goes on after the instructions. A
        // glyph with 20 bytes of them ends up 20 bytes shorter.
        glyf.append(font.constData() + from, lengthAt - from);
        glyf.append('\0');
        glyf.append('\0');
        glyf.append(font.constData() + rest, to - rest);
        return;
    }
    const qsizetype start = glyf.size();
    glyf.append(font.constData() + from, 10);
    quint32 at = from + 10;
    while (at + 4 <= to) {
        quint16 flags = u16(font, at);
        // A component holds flags and a glyph number, then two offsets as words or bytes, then a
        // scale of 0, 2, 4 or 8 bytes. Flags 0x0021, word offsets and more to follow, make 8
        // bytes.
        quint32 size = 4 + ((flags & 0x0001) ? 4 : 2);
        if (flags & 0x0008)
            size += 2;
        else if (flags & 0x0040)
            size += 4;
        else if (flags & 0x0080)
            size += 8;
        if (at + size > to)
            break;
        const qsizetype component = glyf.size();
        glyf.append(font.constData() + at, size);
        // Clears the flag that announces instructions after the last component, because the loop
        // stops there and does not copy them.
        put16(glyf, component, quint16(flags & ~0x0100));
        at += size;
        if (!(flags & 0x0020))
            break;
    }
    // With no whole component copied, the bare header is taken back and the glyph becomes empty.
    if (glyf.size() == start + 10)
        glyf.truncate(start);
}

// Spaces go because the result is written raw as a PDF name, where a space would end it. A bold
// "Some Sans" becomes SomeSans-Bold; a regular face gets no suffix.
QString postScriptName(const QRawFont &raw, bool bold, bool italic)
{
    QString name = raw.familyName();
    name.remove(u' ');
    if (bold || italic)
        name += u'-' + QString(bold ? QStringLiteral("Bold") : QString()) + (italic ? QStringLiteral("Italic") : QString());
    return name;
}

} // namespace

// ---- faces --------------------------------------------------------------------

class TPdfFace::QRawFontHolder
{
public:
    QRawFont raw;
};

// Makes a face once per process and returns a reference that stays valid, since faces are held by
// pointer and not removed. The lock also covers the making, so two threads cannot build the same
// face twice. A font without usable TrueType tables throws before anything is stored.
TPdfFace &TPdfFace::Of(const TReportFont &font)
{
    static QMutex guard;
    static std::vector<std::unique_ptr<TPdfFace>> faces;
    static QHash<QString, TPdfFace *> byKey;
    // Size is not in the key, as the face keeps its metrics relative to the em. Bold without
    // italic gives "Family|B-".
    const QString key = font.Family + u'|' + QChar(font.Bold ? u'B' : u'-') + QChar(font.Italic ? u'I' : u'-');
    QMutexLocker lock(&guard);
    if (TPdfFace *f = byKey.value(key))
        return *f;

    QFont qfont(font.Family);
    qfont.setBold(font.Bold);
    qfont.setItalic(font.Italic);
    qfont.setStyleStrategy(QFont::PreferOutline);
    qfont.setPixelSize(2048);
    auto holder = std::make_shared<QRawFontHolder>();
    holder->raw = QRawFont::fromFont(qfont);
    QRawFont &raw = holder->raw;
    std::unique_ptr<TPdfFace> face(new TPdfFace);
    TPdfFace &f = *face;
    f.m_glyf = raw.fontTable("glyf");
    f.m_loca = raw.fontTable("loca");
    f.m_head = raw.fontTable("head");
    f.m_hhea = raw.fontTable("hhea");
    f.m_maxp = raw.fontTable("maxp");
    f.m_hmtx = raw.fontTable("hmtx");
    // The minimum sizes cover the fixed positions read below: up to 54 in head, 36 in hhea and 6
    // in maxp. Fonts with other kinds of outlines have no glyf table and stop here.
    if (!raw.isValid() || f.m_glyf.isEmpty() || f.m_loca.isEmpty() || f.m_head.size() < 54 || f.m_hhea.size() < 36
        || f.m_maxp.size() < 6 || f.m_hmtx.isEmpty())
        throw Exception(
            QCoreApplication::translate("PdfDocument",
                                        "A fonte %1 não tem contornos TrueType para o PDF").arg(font.Family));
    f.m_raw = holder;
    // Counts from 1 and follows the position in faces, which holds because the face is stored
    // under the same lock.
    f.m_index = int(faces.size()) + 1;
    f.m_bold = font.Bold;
    f.m_italic = font.Italic;
    f.m_unitsPerEm = u16(f.m_head, 18);
    // Widths are divided by this, so zero must not remain.
    if (f.m_unitsPerEm == 0)
        f.m_unitsPerEm = 2048;
    for (int i = 0; i < 4; ++i)
        f.m_box[i] = s16(f.m_head, 36 + 2 * i);
    f.m_longLoca = s16(f.m_head, 50) != 0;
    f.m_numGlyphs = u16(f.m_maxp, 4);
    // hmtx has full entries just for the first metrics glyphs; later ones share the last advance.
    // With 3 entries, glyph 7 reads entry 2, at byte 8.
    const int metrics = std::max(1, int(u16(f.m_hhea, 34)));
    f.m_advances.resize(size_t(std::max(f.m_numGlyphs, 1)));
    for (int g = 0; g < int(f.m_advances.size()); ++g)
        f.m_advances[size_t(g)] = u16(f.m_hmtx, 4 * std::min(g, metrics - 1));
    // Zero stands for a glyph no character has asked for yet; Glyph fills these in for the text
    // mapping.
    f.m_charOfGlyph.assign(f.m_advances.size(), 0);
    // Qt's own line metrics of the face, as fractions of the em.
    const double em = raw.pixelSize();
    f.m_ascent = raw.ascent() / em;
    f.m_descent = raw.descent() / em;
    f.m_leading = raw.leading() / em;
    f.m_underlinePosition = raw.underlinePosition() / em;
    f.m_underlineThickness = raw.lineThickness() / em;
    f.m_postScriptName = postScriptName(raw, font.Bold, font.Italic);
    // The map takes the plain pointer before the owner moves into the vector; the face itself
    // stays where it is.
    byKey.insert(key, face.get());
    faces.push_back(std::move(face));
    return f;
}

// Asks Qt for the glyph, handing characters above 0xFFFF over as a surrogate pair. A failed lookup
// or a number beyond the font's count becomes 0, the missing glyph, so the result can index the
// per-glyph vectors.
quint32 TPdfFace::glyphOf(char32_t c)
{
    QChar chars[2];
    int n = 0;
    if (c > 0xFFFF) {
        chars[0] = QChar::highSurrogate(c);
        chars[1] = QChar::lowSurrogate(c);
        n = 2;
    } else {
        chars[0] = QChar(char16_t(c));
        n = 1;
    }
    quint32 glyphs[2] = {0, 0};
    int count = 2;
    if (!m_raw->raw.glyphIndexesForChars(chars, n, glyphs, &count) || count < 1)
        return 0;
    return glyphs[0] < quint32(m_numGlyphs) ? glyphs[0] : 0;
}

// Finds the glyph and remembers the first character that led to it, which toUnicode later writes
// so that text can be copied from the PDF. Characters below 256 come from a table filled on first
// use, the others from a cache.
quint16 TPdfFace::Glyph(char32_t c)
{
    if (c < 256) {
        if (!m_latinRead) {
            for (char32_t l = 0; l < 256; ++l)
                m_latin[l] = quint16(glyphOf(l));
            m_latinRead = true;
        }
        const quint16 g = m_latin[c];
        // The first character wins when several share a glyph. Glyph 0 is left out, as it stands
        // for whatever is missing.
        if (g && !m_charOfGlyph[g])
            m_charOfGlyph[g] = c;
        return g;
    }
    // One cache per thread serves the faces together without a lock, so the key carries the face
    // index above the 32 bits of the character. Missing glyphs are cached as 0 as well.
    static thread_local QHash<quint64, quint16> others;
    const quint64 key = (quint64(m_index) << 32) | c;
    auto it = others.constFind(key);
    quint16 g = it != others.constEnd() ? *it : quint16(glyphOf(c));
    if (it == others.constEnd())
        others.insert(key, g);
    if (g && !m_charOfGlyph[g])
        m_charOfGlyph[g] = c;
    return g;
}

// Glyphs of the 95 characters from space to tilde. They are sorted and freed of duplicates because
// writeFace merges them with set_union. Going through Glyph also records their characters.
const std::vector<quint16> &TPdfFace::AsciiGlyphs()
{
    if (m_ascii.empty()) {
        for (char32_t c = 0x20; c < 0x7F; ++c)
            m_ascii.push_back(Glyph(c));
        std::sort(m_ascii.begin(), m_ascii.end());
        m_ascii.erase(std::unique(m_ascii.begin(), m_ascii.end()), m_ascii.end());
    }
    return m_ascii;
}

// The width in ems, to be multiplied by the font size: 3072 units at 2048 per em give 1.5. It goes
// through the same UTF-16 units and advances as TPdfPage::Text, so a measured width matches the
// drawn one.
double TPdfFace::Width(QStringView text)
{
    qint64 units = 0;
    for (QChar c : text)
        units += Advance(Glyph(c.unicode()));
    return double(units) / m_unitsPerEm;
}

// A glyph ends where the next one begins, so two neighbouring loca entries are read. The short
// form stores half the offset: 150 means byte 300. A range that runs backwards or past the table
// becomes empty.
void TPdfFace::glyphRange(int glyph, quint32 &from, quint32 &to) const
{
    if (m_longLoca) {
        from = u32(m_loca, 4 * glyph);
        to = u32(m_loca, 4 * (glyph + 1));
    } else {
        from = quint32(u16(m_loca, 2 * glyph)) * 2;
        to = quint32(u16(m_loca, 2 * (glyph + 1))) * 2;
    }
    if (to < from || to > quint32(m_glyf.size()))
        to = from;
}

QByteArray TPdfFace::Subset(const std::vector<quint16> &glyphs) const
{
    // The glyphs and, for composite glyphs, their parts.
    std::vector<bool> kept(size_t(m_numGlyphs), false);
    // A work list: composite glyphs add their parts to it until nothing new turns up. The kept
    // test below also ends the walk when glyphs refer to each other in a circle.
    std::vector<quint16> pending(glyphs.begin(), glyphs.end());
    // Glyph 0, the shape for missing characters, goes into the subset whatever was asked for.
    pending.push_back(0);
    int last = 0;
    while (!pending.empty()) {
        const quint16 g = pending.back();
        pending.pop_back();
        if (g >= m_numGlyphs || kept[g])
            continue;
        kept[g] = true;
        last = std::max(last, int(g));
        quint32 from, to;
        glyphRange(g, from, to);
        // Empty and simple glyphs have no parts to follow.
        if (to - from < 10 || s16(m_glyf, from) >= 0)
            continue;
        qsizetype at = from + 10;
        while (at + 4 <= qsizetype(to)) {
            const quint16 flags = u16(m_glyf, at);
            // The second word of a component is the number of the glyph it draws. The steps after
            // it mirror the record sizes in appendGlyphOutline and must change together with them.
            pending.push_back(u16(m_glyf, at + 2));
            at += 4 + ((flags & 0x0001) ? 4 : 2);
            if (flags & 0x0008)
                at += 2;
            else if (flags & 0x0040)
                at += 4;
            else if (flags & 0x0080)
                at += 8;
            if (!(flags & 0x0020))
                break;
        }
    }
    // Glyph numbers stay (the page's text names glyphs of the whole font);
    // glyphs past the last kept one are left out.
    const int count = last + 1;
    QByteArray glyf, loca;
    loca.reserve(4 * (count + 1));
    for (int g = 0; g < count; ++g) {
        // Dropped glyphs get an offset too; two equal offsets in a row mean an empty glyph.
        // Keeping 0 and 3 gives four entries plus the closing one after the loop.
        append32(loca, quint32(glyf.size()));
        if (!kept[size_t(g)])
            continue;
        quint32 from, to;
        glyphRange(g, from, to);
        appendGlyphOutline(glyf, m_glyf, from, to);
        glyf.append(QByteArray((4 - glyf.size() % 4) % 4, '\0'));
    }
    append32(loca, quint32(glyf.size()));

    QByteArray head = m_head;
    // These four bytes adjust the checksum of the complete original font, which no longer applies
    // to the subset.
    put16(head, 8, 0);
    put16(head, 10, 0);
    // Marks loca as the long form, matching the 32-bit offsets written above.
    put16(head, 50, 1);
    QByteArray maxp = m_maxp;
    put16(maxp, 4, quint16(count));
    QByteArray hhea = m_hhea;
    // The table cannot hold more full entries than glyphs remain, nor more than the original had.
    const int metrics = std::min(count, std::max(1, int(u16(m_hhea, 34))));
    put16(hhea, 34, quint16(metrics));
    // Full entries take 4 bytes and the glyphs after them 2, for the bearing alone: 10 entries and
    // 12 glyphs make 44 bytes. Dropped glyphs keep their zeros.
    QByteArray hmtx(4 * metrics + 2 * (count - metrics), '\0');
    const int oldMetrics = std::max(1, int(u16(m_hhea, 34)));
    for (int g = 0; g < count; ++g) {
        if (!kept[size_t(g)])
            continue;
        const quint16 advance = quint16(m_advances[size_t(g)]);
        // Past the original full entries the source has bearings only: with 10 entries, glyph 12
        // is read at byte 44.
        const quint16 lsb = g < oldMetrics ? u16(m_hmtx, 4 * g + 2) : u16(m_hmtx, 4 * oldMetrics + 2 * (g - oldMetrics));
        if (g < metrics) {
            put16(hmtx, 4 * g, advance);
            put16(hmtx, 4 * g + 2, lsb);
        } else {
            put16(hmtx, 4 * metrics + 2 * (g - metrics), lsb);
        }
    }
    // Without instructions the hinting programs have nothing to serve.
    if (maxp.size() >= 32)
        for (const int at : {14, 16, 18, 20, 22, 24, 26})
            put16(maxp, at, at == 14 ? 2 : 0);
    // Six tables are enough: the PDF addresses glyphs by number, so no character map is needed.
    return sfnt({{"glyf", glyf}, {"head", head}, {"hhea", hhea}, {"hmtx", hmtx}, {"loca", loca}, {"maxp", maxp}});
}

// ---- images -------------------------------------------------------------------

const TPdfImage *TPdfImage::Of(const QByteArray &bytes)
{
    static QMutex guard;
    static std::vector<std::unique_ptr<TPdfImage>> images;
    static QHash<QByteArray, TPdfImage *> byBytes;
    QMutexLocker lock(&guard);
    // The encoded bytes are the key, so the same picture loaded twice is decoded once. A failed
    // decode is stored as nullptr and not tried again; callers have to expect that null.
    if (auto it = byBytes.constFind(bytes); it != byBytes.constEnd())
        return *it;
    const QImage decoded = QImage::fromData(bytes);
    TPdfImage *made = nullptr;
    if (!decoded.isNull()) {
        auto image = std::make_unique<TPdfImage>();
        image->Index = int(images.size()) + 1;
        image->Width = decoded.width();
        image->Height = decoded.height();
        image->Gray = decoded.allGray();
        const bool alpha = decoded.hasAlphaChannel();
        // A picture with only gray pixels takes one byte per pixel instead of three.
        const QImage samples = decoded.convertToFormat(image->Gray ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
        const int rowBytes = image->Width * (image->Gray ? 1 : 3);
        QByteArray pixels;
        pixels.reserve(qsizetype(rowBytes) * image->Height);
        // Rows are copied one by one because Qt pads scan lines to four bytes: 5 RGB pixels are 15
        // bytes of a 16-byte line, and the PDF wants them without the gap.
        for (int y = 0; y < image->Height; ++y)
            pixels.append(reinterpret_cast<const char *>(samples.constScanLine(y)), rowBytes);
        image->Pixels = deflated(pixels, TNivel::Melhor);
        if (alpha) {
            const QImage argb = decoded.convertToFormat(QImage::Format_ARGB32);
            QByteArray a;
            a.reserve(qsizetype(image->Width) * image->Height);
            // An alpha channel that is 255 everywhere adds nothing, so no mask is kept for it.
            bool opaque = true;
            for (int y = 0; y < image->Height; ++y) {
                const QRgb *row = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
                for (int x = 0; x < image->Width; ++x) {
                    a.append(char(qAlpha(row[x])));
                    opaque = opaque && qAlpha(row[x]) == 255;
                }
            }
            if (!opaque)
                image->Alpha = deflated(a, TNivel::Melhor);
        }
        made = image.get();
        images.push_back(std::move(image));
    }
    byBytes.insert(bytes, made);
    return made;
}

// ---- pages --------------------------------------------------------------------

TPdfPage::TPdfPage(double widthPoints, double heightPoints) : m_width(widthPoints), m_height(heightPoints)
{
    m_ops.reserve(16384);
    // Device units from the top-left corner, y downwards.
    appendNumber(m_ops, 72.0 / Dpi);
    m_ops.append(" 0 0 ");
    // The negative scale with the page height as offset turns y around. At 600 units an inch the
    // scale is 0.12, so y = 100 lies 12 points below the top edge. appendNumber keeps two
    // decimals, so 72 / Dpi should fit in them.
    appendNumber(m_ops, -72.0 / Dpi);
    m_ops.append(" 0 ");
    appendNumber(m_ops, m_height);
    // Qt's pen: square caps, bevelled joins.
    m_ops.append(" cm 2 J 2 j\n");
}

// Writes the operator only when the colour changes, which keeps the content short. The flag is
// needed because no colour is known at the start of a page or after Unclip.
void TPdfPage::fillColor(const QColor &c)
{
    if (m_fillSet && m_fill == c.rgba())
        return;
    appendColor(m_ops, c, " g\n", " rg\n");
    m_fill = c.rgba();
    m_fillSet = true;
}

void TPdfPage::strokeColor(const QColor &c)
{
    if (m_strokeSet && m_stroke == c.rgba())
        return;
    appendColor(m_ops, c, " G\n", " RG\n");
    m_stroke = c.rgba();
    m_strokeSet = true;
}

// Skips a width already in force. Unclip sets the remembered width to -1, which no real pen has,
// so the next one is written again.
void TPdfPage::lineWidth(double w)
{
    if (w == m_lineWidth)
        return;
    appendNumber(m_ops, w);
    m_ops.append(" w\n");
    m_lineWidth = w;
}

namespace {
void appendRect(QByteArray &ops, const QRectF &r)
{
    appendCoordinate(ops, r.x());
    ops.append(' ');
    appendCoordinate(ops, r.y());
    ops.append(' ');
    appendCoordinate(ops, r.width());
    ops.append(' ');
    appendCoordinate(ops, r.height());
    ops.append(" re");
}
} // namespace

// A fully transparent colour draws nothing; other alpha values paint as solid, since the content
// carries no transparency.
void TPdfPage::FillRect(const QRectF &r, const QColor &color)
{
    if (color.alpha() == 0)
        return;
    fillColor(color);
    appendRect(m_ops, r);
    m_ops.append(" f\n");
}

// The pen is centred on the edge, so half its width falls outside the rectangle.
void TPdfPage::StrokeRect(const QRectF &r, double penWidth, const QColor &color)
{
    strokeColor(color);
    lineWidth(penWidth);
    appendRect(m_ops, r);
    m_ops.append(" S\n");
}

void TPdfPage::Line(const QPointF &from, const QPointF &to, double penWidth, const QColor &color)
{
    strokeColor(color);
    lineWidth(penWidth);
    appendCoordinate(m_ops, from.x());
    m_ops.append(' ');
    appendCoordinate(m_ops, from.y());
    m_ops.append(" m ");
    appendCoordinate(m_ops, to.x());
    m_ops.append(' ');
    appendCoordinate(m_ops, to.y());
    m_ops.append(" l S\n");
}

// Gathers the rectangles into one path and paints it with a single fill, instead of one operator
// for each.
void TPdfPage::FillRects(const std::vector<QRectF> &rects, const QColor &color)
{
    if (rects.empty())
        return;
    fillColor(color);
    for (const QRectF &r : rects) {
        appendRect(m_ops, r);
        m_ops.append('\n');
    }
    m_ops.append("f\n");
}

// A PDF image fills a unit square with y upwards, so the matrix flips it and starts at the bottom
// edge: y 100 and height 40 give scale -40 and origin 140. The q and Q around it restore the
// matrix, and no colour or width changes in between, so the remembered state still holds.
void TPdfPage::Image(const QRectF &r, const TPdfImage &image)
{
    if (std::find(m_images.begin(), m_images.end(), &image) == m_images.end())
        m_images.push_back(&image);
    m_ops.append("q ");
    appendCoordinate(m_ops, r.width());
    m_ops.append(" 0 0 ");
    appendCoordinate(m_ops, -r.height());
    m_ops.append(' ');
    appendCoordinate(m_ops, r.x());
    m_ops.append(' ');
    appendCoordinate(m_ops, r.y() + r.height());
    m_ops.append(" cm /Im");
    appendInt(m_ops, image.Index);
    m_ops.append(" Do Q\n");
}

// Pages use few faces, so a linear search does. The reference is good until another face is added,
// as the vector may then move.
TPdfPage::FaceUse &TPdfPage::useOf(TPdfFace &face)
{
    for (FaceUse &use : m_faces)
        if (use.face == &face)
            return use;
    m_faces.push_back({&face, {}, {}});
    return m_faces.back();
}

// Writes one text object while noting which glyphs were used and adding up their advances for the
// underline. The origin is the start of the baseline, in device units. Empty text leaves the page
// untouched, without even registering the face.
void TPdfPage::Text(TPdfFace &face, double sizeDevice, const QColor &color, const QPointF &origin, QStringView text,
                    bool underline)
{
    if (text.isEmpty())
        return;
    FaceUse &used = useOf(face);
    fillColor(color);
    m_ops.append("BT /F");
    appendInt(m_ops, face.Index());
    m_ops.append(' ');
    appendNumber(m_ops, sizeDevice);
    // The page already runs y downwards, so the text matrix flips y again; otherwise the letters
    // would stand on their heads.
    m_ops.append(" Tf 1 0 0 -1 ");
    appendCoordinate(m_ops, origin.x());
    m_ops.append(' ');
    appendCoordinate(m_ops, origin.y());
    // Two bytes a glyph, as a literal string (half the size of hex).
    m_ops.append(" Tm (");
    qint64 units = 0;
    char bytes[128];
    int held = 0;
    for (QChar c : text) {
        const quint16 g = face.Glyph(c.unicode());
        // A glyph takes at most 4 bytes, two bytes with a backslash each. With 8 kept free, held
        // is at most 120 here and the glyph fits.
        if (held > int(sizeof bytes) - 8) {
            m_ops.append(bytes, held);
            held = 0;
        }
        for (const char b : {char(g >> 8), char(g & 0xFF)}) {
            // Parentheses and backslashes are part of the string syntax, and glyph numbers can
            // contain these bytes.
            if (b == '(' || b == ')' || b == '\\') {
                bytes[held++] = '\\';
                bytes[held++] = b;
            } else if (b == '\r') {
                // A raw carriage return inside a literal string is read back as a line feed, which
                // would name another glyph.
                bytes[held++] = '\\';
                bytes[held++] = 'r';
            } else {
                bytes[held++] = b;
            }
        }
        // One bit per glyph tells whether it was noted already: glyph 130 is bit 2 of word 2. So
        // glyphs gets no duplicates, which toUnicode and the merges rely on.
        const size_t word = g / 64;
        if (word >= used.seen.size())
            used.seen.resize(word + 1, 0);
        if (!(used.seen[word] & (quint64(1) << (g % 64)))) {
            used.seen[word] |= quint64(1) << (g % 64);
            used.glyphs.push_back(g);
        }
        units += face.Advance(g);
    }
    m_ops.append(bytes, held);
    m_ops.append(") Tj ET\n");
    // Sorting waits until Faces is called, so it happens once per page and not for each text.
    m_facesSorted = false;
    if (underline) {
        // Font units become device units: 4096 units at 2048 per em and size 50 make 100. The line
        // is at least one device unit thick, so it does not vanish at small sizes.
        const double width = double(units) / face.UnitsPerEm() * sizeDevice;
        const double y = origin.y() + face.UnderlinePosition() * sizeDevice;
        Line(QPointF(origin.x(), y), QPointF(origin.x() + width, y),
             std::max(face.UnderlineThickness() * sizeDevice, 1.0), color);
    }
}

// Replaces an earlier clip instead of nesting inside it. The q saves the graphics state for
// Unclip; W n takes the rectangle as the clip without painting it.
void TPdfPage::Clip(const QRectF &r)
{
    Unclip();
    m_ops.append("q ");
    appendRect(m_ops, r);
    m_ops.append(" W n\n");
    m_clipped = true;
}

// Does nothing without an open clip, so q and Q stay paired.
void TPdfPage::Unclip()
{
    if (!m_clipped)
        return;
    m_ops.append("Q\n");
    m_clipped = false;
    // The state before the clip is back, whatever was set inside it.
    m_fillSet = m_strokeSet = false;
    m_lineWidth = -1;
}

// Compresses on the first call and returns the same bytes afterwards, so the page must be drawn
// completely by then. A clip still open is closed in the copy.
const QByteArray &TPdfPage::Content() const
{
    if (m_deflated.isEmpty()) {
        QByteArray ops = m_ops;
        if (m_clipped)
            ops.append("Q\n");
        m_deflated = deflated(ops);
    }
    return m_deflated;
}

// Sorts the glyphs on demand; AddPage merges them with set_union, which needs sorted input.
const std::vector<TPdfPage::FaceUse> &TPdfPage::Faces() const
{
    if (!m_facesSorted) {
        for (FaceUse &use : m_faces)
            std::sort(use.glyphs.begin(), use.glyphs.end());
        m_facesSorted = true;
    }
    return m_faces;
}

// ---- documents ----------------------------------------------------------------

namespace {

// Matches the constructor's first reserve and the /Root 1 0 R that PdfCrossReference writes; the
// three must agree.
constexpr int catalogObject = 1;

QByteArray pdfString(const QString &text)
{
    // UTF-16BE with its byte-order mark, in hex: any text, nothing to escape.
    QByteArray out("<FEFF");
    // QString already holds UTF-16, so surrogate pairs pass through unit by unit. "A" comes out as
    // <FEFF0041>.
    for (QChar c : text)
        appendHex16(out, c.unicode());
    out.append('>');
    return out;
}

// The glyphs' widths in thousandths of the em, runs of consecutive glyphs together.
QByteArray widthsArray(const TPdfFace &face, const std::vector<quint16> &glyphs)
{
    // The glyphs must be sorted and free of duplicates for the runs to form: 3, 4, 5 and 9 give
    // one entry from 3 with three widths and one from 9 with a single width.
    QByteArray w("[");
    for (size_t i = 0; i < glyphs.size();) {
        size_t j = i;
        while (j + 1 < glyphs.size() && glyphs[j + 1] == glyphs[j] + 1)
            ++j;
        appendInt(w, glyphs[i]);
        w.append(" [");
        for (size_t k = i; k <= j; ++k) {
            if (k > i)
                w.append(' ');
            // An advance of 1024 at 2048 units per em is written as 500.
            appendNumber(w, face.Advance(glyphs[k]) * 1000.0 / face.UnitsPerEm());
        }
        w.append("] ");
        i = j + 1;
    }
    w.append(']');
    return w;
}

// Builds the map from glyph numbers back to characters, which viewers use for copying and
// searching. It takes what Glyph recorded; a glyph no character led to is left out.
QByteArray toUnicode(const TPdfFace &face, const std::vector<quint16> &glyphs)
{
    QByteArray map("/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n"
                   "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                   "/CMapName /Adobe-Identity-UCS def /CMapType 2 def\n"
                   "1 begincodespacerange <0000> <FFFF> endcodespacerange\n");
    std::vector<std::pair<quint16, char32_t>> pairs;
    for (quint16 g : glyphs)
        if (g < face.CharactersOfGlyphs().size() && face.CharactersOfGlyphs()[g])
            pairs.emplace_back(g, face.CharactersOfGlyphs()[g]);
    // A block may hold at most 100 entries, so 250 pairs are written as blocks of 100, 100 and 50.
    for (size_t i = 0; i < pairs.size(); i += 100) {
        const size_t n = std::min<size_t>(100, pairs.size() - i);
        appendInt(map, qint64(n));
        map.append(" beginbfchar\n");
        for (size_t k = i; k < i + n; ++k) {
            map.append('<');
            appendHex16(map, pairs[k].first);
            map.append("> <");
            const char32_t c = pairs[k].second;
            // The target is UTF-16, so a character above 0xFFFF is written as two surrogates.
            if (c > 0xFFFF) {
                appendHex16(map, QChar::highSurrogate(c));
                appendHex16(map, QChar::lowSurrogate(c));
            } else {
                appendHex16(map, quint16(c));
            }
            map.append(">\n");
        }
        map.append("endbfchar\n");
    }
    map.append("endcmap CMapName currentdict /CMap defineresource pop end end\n");
    return map;
}

// PDF marks a subset font with six capitals before its name. They come from a hash of the glyph
// numbers, four bits a letter, so they run from A to P and the same glyph set gives the same tag.
QByteArray subsetTag(const std::vector<quint16> &glyphs)
{
    size_t h = 1469598103934665603ull;
    for (quint16 g : glyphs)
        h = (h ^ g) * 1099511628211ull;
    QByteArray tag(6, 'A');
    for (int i = 0; i < 6; ++i, h >>= 4)
        tag[i] = char('A' + (h & 15));
    return tag;
}

// What a face adds to a document, kept for the next document with the same
// glyphs (a run's titles mostly print the same letters).
struct TFaceObjects
{
    QByteArray subset;       // deflated
    qsizetype subsetLength;  // before deflating
    QByteArray widths;
    QByteArray toUnicode;    // deflated
    QByteArray tag;
};

// Looks up the face and its exact glyph list, and builds the font parts on the first request. The
// lock is held during the building, so a second thread waits for the result instead of repeating
// the work.
const TFaceObjects &faceObjects(const TPdfFace &face, const std::vector<quint16> &glyphs)
{
    static QMutex guard;
    static std::map<std::pair<int, std::vector<quint16>>, TFaceObjects> made;
    QMutexLocker lock(&guard);
    auto key = std::make_pair(face.Index(), glyphs);
    if (auto it = made.find(key); it != made.end())
        return it->second;
    if (made.size() > 256)
        made.clear();
    TFaceObjects o;
    const QByteArray subset = face.Subset(glyphs);
    o.subset = deflated(subset, TNivel::Melhor);
    o.subsetLength = subset.size();
    o.widths = widthsArray(face, glyphs);
    o.toUnicode = deflated(toUnicode(face, glyphs), TNivel::Melhor);
    o.tag = subsetTag(glyphs);
    return made.emplace(std::move(key), std::move(o)).first->second;
}

} // namespace

// offsets[i] is the position of object i + 1, and start is where the xref word itself begins. The
// output leaves in pieces through write, in order. An info of 0 leaves the entry out.
void PdfCrossReference(const std::vector<qint64> &offsets, qint64 start, int info,
                       const std::function<void(const QByteArray &)> &write)
{
    QByteArray table("xref\n0 ");
    // One more than the objects, because entry 0 heads the list of free entries.
    appendInt(table, qint64(offsets.size()) + 1);
    table.append("\n0000000000 65535 f \n");
    for (qint64 offset : offsets) {
        char line[32];
        // Readers find entries by position, so each line is exactly 20 bytes: an offset of 15
        // gives 0000000015 00000 n, a space and a newline. An object reserved but not written has
        // -1 and gets 0.
        std::snprintf(line, sizeof line, "%010lld 00000 n \n", static_cast<long long>(offset < 0 ? 0 : offset));
        table.append(line, 20);
        if (table.size() > 16384) {
            write(table);
            table.clear();
        }
    }
    table.append("trailer\n<< /Size ");
    appendInt(table, qint64(offsets.size()) + 1);
    table.append(" /Root 1 0 R");
    if (info) {
        table.append(" /Info ");
        appendInt(table, info);
        table.append(" 0 R");
    }
    table.append(" >>\nstartxref\n");
    appendInt(table, start);
    table.append("\n%%EOF\n");
    write(table);
}

// Opens the file and writes the catalog. The bytes above 127 in the second line mark the file as
// binary for transfer programs. The page list and the resources get their numbers now, as pages
// refer to them, but are written in Finish.
TPdfDocument::TPdfDocument(QIODevice &device, const QString &title, const QString &creator)
    : m_device(device), m_title(title), m_creator(creator)
{
    write(QByteArray("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n"));
    reserve();  // catalog
    m_pagesObject = reserve();
    m_resourcesObject = reserve();
    begin(catalogObject);
    write("<< /Type /Catalog /Pages " + QByteArray::number(m_pagesObject) + " 0 R >>\nendobj\n");
}

TPdfDocument::~TPdfDocument() = default;

// Hands out the next object number, counted from 1. The -1 stays until begin stores the real
// position, so an object can be referred to before it is written.
int TPdfDocument::reserve()
{
    m_objects.push_back(-1);
    return int(m_objects.size());
}

// Notes the current position as the object's offset, so its body must follow at once and end
// before another object begins.
void TPdfDocument::begin(int object)
{
    m_objects[size_t(object - 1)] = m_offset;
    QByteArray head = QByteArray::number(object);
    head.append(" 0 obj\n");
    write(head);
}

// After the first failed or short write nothing more goes out, and Finish raises the error. The
// offset counts bytes written by this document, not the device's position.
void TPdfDocument::write(const QByteArray &bytes)
{
    if (m_failed)
        return;
    if (m_device.write(bytes) != bytes.size()) {
        m_failed = true;
        return;
    }
    m_offset += bytes.size();
}

// Length covers the data alone; the line break before endstream is not part of it.
void TPdfDocument::writeStream(int object, const QByteArray &dictionary, const QByteArray &data)
{
    begin(object);
    write("<< " + dictionary + " /Length " + QByteArray::number(data.size()) + " >>\nstream\n");
    write(data);
    write(QByteArrayLiteral("\nendstream\nendobj\n"));
}

// Writes the page's new images, its content and its page object at once. Of its faces it merges
// just the glyph numbers, because the fonts can be cut down once the last page is known.
void TPdfDocument::AddPage(const TPdfPage &page)
{
    if (m_finished)
        throw Exception(QCoreApplication::translate("PdfDocument", "O documento PDF já foi concluído"));
    for (const TPdfPage::FaceUse &use : page.Faces()) {
        auto it = std::find_if(m_faces.begin(), m_faces.end(), [&](const FaceInDocument &f) { return f.face == use.face; });
        if (it == m_faces.end()) {
            // Reserves the font's number early; writeFace fills that object in from Finish.
            m_faces.push_back({use.face, {}, reserve()});
            it = m_faces.end() - 1;
        }
        std::vector<quint16> merged;
        merged.reserve(it->glyphs.size() + use.glyphs.size());
        std::set_union(it->glyphs.begin(), it->glyphs.end(), use.glyphs.begin(), use.glyphs.end(),
                       std::back_inserter(merged));
        it->glyphs.swap(merged);
    }
    // An image goes into the document the first time a page uses it; later pages find it by its
    // pointer.
    for (const TPdfImage *image : page.Images())
        if (std::none_of(m_images.begin(), m_images.end(), [&](const ImageInDocument &i) { return i.image == image; })) {
            m_images.push_back({image, reserve()});
            writeImage(m_images.back());
        }
    const int content = reserve();
    writeStream(content, "/Filter /FlateDecode", page.Content());
    const int object = reserve();
    begin(object);
    QByteArray dict("<< /Type /Page /Parent ");
    appendInt(dict, m_pagesObject);
    dict.append(" 0 R /MediaBox [0 0 ");
    appendNumber(dict, page.WidthPoints());
    dict.append(' ');
    appendNumber(dict, page.HeightPoints());
    dict.append("] /Resources ");
    // Pages share one resource dictionary, which is why it can wait until Finish has the complete
    // list of fonts and images.
    appendInt(dict, m_resourcesObject);
    dict.append(" 0 R /Contents ");
    appendInt(dict, content);
    dict.append(" 0 R >>\nendobj\n");
    write(dict);
    m_pages.push_back(object);
}

// Writes the image and, if it has transparency, a gray image of the same size as its mask.
void TPdfDocument::writeImage(ImageInDocument &i)
{
    const TPdfImage &image = *i.image;
    QByteArray dict("/Type /XObject /Subtype /Image /Width ");
    appendInt(dict, image.Width);
    dict.append(" /Height ");
    appendInt(dict, image.Height);
    dict.append(" /BitsPerComponent 8 /Filter /FlateDecode /ColorSpace ");
    dict.append(image.Gray ? "/DeviceGray" : "/DeviceRGB");
    if (!image.Alpha.isEmpty()) {
        // The image names the mask, so the number is needed first, but the mask's stream is
        // written after the image, as objects cannot nest.
        const int mask = reserve();
        QByteArray maskDict("/Type /XObject /Subtype /Image /Width ");
        appendInt(maskDict, image.Width);
        maskDict.append(" /Height ");
        appendInt(maskDict, image.Height);
        maskDict.append(" /BitsPerComponent 8 /ColorSpace /DeviceGray /Filter /FlateDecode");
        dict.append(" /SMask ");
        appendInt(dict, mask);
        dict.append(" 0 R");
        writeStream(i.object, dict, image.Pixels);
        writeStream(mask, maskDict, image.Alpha);
        return;
    }
    writeStream(i.object, dict, image.Pixels);
}

// Writes the five objects of a font: font file, descriptor, CID font, text mapping and last the
// Type0 font under the number AddPage reserved. Each is finished before the object that refers to
// it.
void TPdfDocument::writeFace(FaceInDocument &f)
{
    const TPdfFace &face = *f.face;
    // The printable ASCII glyphs always go in, so most documents of a run
    // share one subset and it is made once.
    std::vector<quint16> glyphs;
    glyphs.reserve(f.glyphs.size() + 96);
    const std::vector<quint16> &ascii = f.face->AsciiGlyphs();
    std::set_union(f.glyphs.begin(), f.glyphs.end(), ascii.begin(), ascii.end(), std::back_inserter(glyphs));
    const TFaceObjects &o = faceObjects(face, glyphs);
    const double em = face.UnitsPerEm();
    // Used in the descriptor and in both font dictionaries, which have to carry the same name.
    const QByteArray name = o.tag + '+' + face.PostScriptName().toLatin1();

    const int file = reserve();
    writeStream(file, "/Filter /FlateDecode /Length1 " + QByteArray::number(o.subsetLength), o.subset);

    const int descriptor = reserve();
    begin(descriptor);
    QByteArray d("<< /Type /FontDescriptor /FontName /");
    d.append(name);
    d.append(" /Flags ");
    // Flag bits: 32 for a nonsymbolic font, 64 for italic, 262144 for forced bold. A bold italic
    // face gets 262240.
    appendInt(d, 32 + (face.Italic() ? 64 : 0) + (face.Bold() ? 262144 : 0));
    d.append(" /FontBBox [");
    for (int i = 0; i < 4; ++i) {
        d.append(i ? " " : "");
        appendNumber(d, face.Box()[i] * 1000.0 / em);
    }
    d.append("] /ItalicAngle ");
    d.append(face.Italic() ? "-12" : "0");
    d.append(" /Ascent ");
    appendNumber(d, face.Ascent() * 1000);
    d.append(" /Descent ");
    // The sign changes because Qt gives the descent as a positive distance, while PDF wants it
    // negative below the baseline.
    appendNumber(d, -face.Descent() * 1000);
    d.append(" /CapHeight ");
    appendNumber(d, face.Ascent() * 1000);
    d.append(" /StemV ");
    d.append(face.Bold() ? "120" : "80");
    d.append(" /FontFile2 ");
    appendInt(d, file);
    d.append(" 0 R >>\nendobj\n");
    write(d);

    const int cid = reserve();
    begin(cid);
    QByteArray c("<< /Type /Font /Subtype /CIDFontType2 /BaseFont /");
    c.append(name);
    c.append(" /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor ");
    appendInt(c, descriptor);
    // Identity makes the two-byte codes written by Text glyph numbers directly. That is why Subset
    // must not renumber glyphs.
    c.append(" 0 R /CIDToGIDMap /Identity /W ");
    c.append(o.widths);
    c.append(" >>\nendobj\n");
    write(c);

    const int unicode = reserve();
    writeStream(unicode, "/Filter /FlateDecode", o.toUnicode);

    begin(f.object);
    QByteArray t("<< /Type /Font /Subtype /Type0 /BaseFont /");
    t.append(name);
    t.append(" /Encoding /Identity-H /DescendantFonts [");
    appendInt(t, cid);
    t.append(" 0 R] /ToUnicode ");
    appendInt(t, unicode);
    t.append(" 0 R >>\nendobj\n");
    write(t);
}

// Writes what had to wait for the last page, then the cross-reference table. It has to be called
// for the file to be readable, as the destructor writes nothing.
void TPdfDocument::Finish()
{
    if (m_finished)
        return;
    // Set before the work starts, so a second call returns at once even if the first one threw.
    m_finished = true;
    for (FaceInDocument &f : m_faces)
        writeFace(f);

    begin(m_resourcesObject);
    QByteArray r("<< /ProcSet [/PDF /Text /ImageB /ImageC] /Font <<");
    // These names must equal the ones Text and Image put into the page content, built from the
    // same indexes.
    for (const FaceInDocument &f : m_faces) {
        r.append(" /F");
        appendInt(r, f.face->Index());
        r.append(' ');
        appendInt(r, f.object);
        r.append(" 0 R");
    }
    r.append(" >> /XObject <<");
    for (const ImageInDocument &i : m_images) {
        r.append(" /Im");
        appendInt(r, i.image->Index);
        r.append(' ');
        appendInt(r, i.object);
        r.append(" 0 R");
    }
    r.append(" >> >>\nendobj\n");
    write(r);

    begin(m_pagesObject);
    QByteArray p("<< /Type /Pages /Count ");
    appendInt(p, qint64(m_pages.size()));
    p.append(" /Kids [");
    write(p);
    QByteArray kids;
    for (size_t i = 0; i < m_pages.size(); ++i) {
        appendInt(kids, m_pages[i]);
        kids.append(" 0 R ");
        // Long page lists go out in pieces of about 8 KB; a dictionary has no length to state, so
        // it can be split freely.
        if (kids.size() > 8192) {
            write(kids);
            kids.clear();
        }
    }
    kids.append("] >>\nendobj\n");
    write(kids);

    // Reserved before the table is written, since that counts and lists the objects known by then.
    const int info = reserve();
    begin(info);
    write("<< /Title " + pdfString(m_title) + " /Creator " + pdfString(m_creator) + " /Producer " + pdfString(m_creator)
          + " >>\nendobj\n");

    // The offset is passed by value before the first byte of the table goes out, so it points at
    // the xref word although write moves it on.
    PdfCrossReference(m_objects, m_offset, info, [this](const QByteArray &bytes) { write(bytes); });
    // The one place where an earlier write error surfaces; until this call AddPage gives no sign
    // of it.
    if (m_failed)
        throw Exception(
            QCoreApplication::translate("PdfDocument",
                                        "Não foi possível gravar o documento PDF: %1").arg(m_device.errorString()));
}
