#pragma once
// A PDF written as it is drawn, without a paint engine: pages of rectangles,
// lines, images and texts in the TrueType faces the fonts resolve to. A
// page's content is made once (TPdfPage) and can go into several documents
// (a title's own file and the file of a whole run); each document embeds a
// face once, as the subset of the glyphs its pages use, and an image once,
// however many pages show it. Pages are written to the device as they are
// added, so a document's memory does not grow with its pages.
//
// Coordinates are device units of `TPdfPage::Dpi` from the sheet's top-left
// corner, as the report's paged devices use them.
#include <QByteArray>
#include <QColor>
#include <QRectF>
#include <QString>
#include <QStringView>
#include <functional>
#include <memory>
#include <vector>

class QIODevice;
struct TReportFont;

// A face of the process, shared by every page and document: its glyphs,
// advances and line metrics read once from the font Qt resolves.
class TPdfFace
{
public:
    // The face of a report font (family, bold, italic); raises when the
    // resolved font has no TrueType outlines.
    static TPdfFace &Of(const TReportFont &font);

    int Index() const { return m_index; }
    // Glyph of a character (0: the font lacks it).
    quint16 Glyph(char32_t c);
    // Advance of a glyph in em units (UnitsPerEm per em).
    int Advance(quint16 glyph) const { return glyph < m_advances.size() ? m_advances[glyph] : m_advances.back(); }
    int UnitsPerEm() const { return m_unitsPerEm; }
    // Line metrics as fractions of the em, as Qt lays text out.
    double Ascent() const { return m_ascent; }
    double Descent() const { return m_descent; }
    double Leading() const { return m_leading; }
    double UnderlinePosition() const { return m_underlinePosition; }
    double UnderlineThickness() const { return m_underlineThickness; }

    // The glyphs of the printable ASCII characters, sorted.
    const std::vector<quint16> &AsciiGlyphs();
    // Width of a text in em fractions (no kerning, as the page draws it).
    double Width(QStringView text);

    // A TrueType font holding only `glyphs` (and the glyphs they are built
    // of), the glyph numbers kept, without hinting.
    QByteArray Subset(const std::vector<quint16> &glyphs) const;
    QString PostScriptName() const { return m_postScriptName; }
    const std::vector<char32_t> &CharactersOfGlyphs() const { return m_charOfGlyph; }
    // Font box in em units: xMin, yMin, xMax, yMax.
    const int *Box() const { return m_box; }
    bool Bold() const { return m_bold; }
    bool Italic() const { return m_italic; }

private:
    TPdfFace() = default;
    int m_index = 0;
    bool m_bold = false, m_italic = false;
    QByteArray m_head, m_hhea, m_maxp, m_hmtx, m_loca, m_glyf;
    bool m_longLoca = false;
    int m_numGlyphs = 0;
    int m_unitsPerEm = 2048;
    int m_box[4] = {0, 0, 0, 0};
    double m_ascent = 0, m_descent = 0, m_leading = 0, m_underlinePosition = 0, m_underlineThickness = 0;
    std::vector<int> m_advances;
    std::vector<char32_t> m_charOfGlyph;  // the first character seen per glyph, for text extraction
    std::vector<quint16> m_ascii;
    quint16 m_latin[256] = {};
    bool m_latinRead = false;
    QString m_postScriptName;
    class QRawFontHolder;
    std::shared_ptr<QRawFontHolder> m_raw;
    quint32 glyphOf(char32_t c);
    void glyphRange(int glyph, quint32 &from, quint32 &to) const;
};

// An image of the process: decoded and compressed once per distinct bytes.
struct TPdfImage
{
    int Index = 0;
    int Width = 0, Height = 0;
    bool Gray = false;
    QByteArray Pixels;  // deflated samples
    QByteArray Alpha;   // deflated alpha samples; empty when opaque
    // The image of PNG or JPEG bytes; nullptr when they decode to nothing.
    static const TPdfImage *Of(const QByteArray &bytes);
};

// One page's content and the faces, glyphs and images it uses.
class TPdfPage
{
public:
    static constexpr double Dpi = 600;
    TPdfPage(double widthPoints, double heightPoints);

    double WidthPoints() const { return m_width; }
    double HeightPoints() const { return m_height; }

    void FillRect(const QRectF &r, const QColor &color);
    void StrokeRect(const QRectF &r, double penWidth, const QColor &color);
    void Line(const QPointF &from, const QPointF &to, double penWidth, const QColor &color);
    // Many filled rectangles of one color (bars).
    void FillRects(const std::vector<QRectF> &rects, const QColor &color);
    void Image(const QRectF &r, const TPdfImage &image);
    // One line of text with its baseline starting at `origin`; sizeDevice is
    // the em in device units.
    void Text(TPdfFace &face, double sizeDevice, const QColor &color, const QPointF &origin, QStringView text,
              bool underline = false);
    // Texts and drawings after this are cut to the rectangle until Unclip.
    void Clip(const QRectF &r);
    void Unclip();

    // The content stream, deflated (made on the first call; the page takes
    // no more drawing after it).
    const QByteArray &Content() const;
    struct FaceUse
    {
        TPdfFace *face;
        std::vector<quint16> glyphs;  // unique; sorted once Faces() is asked
        std::vector<quint64> seen;    // a bit per glyph already listed
    };
    const std::vector<FaceUse> &Faces() const;
    const std::vector<const TPdfImage *> &Images() const { return m_images; }

private:
    double m_width, m_height;
    QByteArray m_ops;
    mutable QByteArray m_deflated;
    mutable std::vector<FaceUse> m_faces;
    mutable bool m_facesSorted = false;
    std::vector<const TPdfImage *> m_images;
    // Graphic state last written, so repeated settings are left out.
    QRgb m_fill = 0, m_stroke = 0;
    bool m_fillSet = false, m_strokeSet = false;
    double m_lineWidth = -1;
    bool m_clipped = false;
    FaceUse &useOf(TPdfFace &face);
    void fillColor(const QColor &c);
    void strokeColor(const QColor &c);
    void lineWidth(double w);
};

// The cross-reference table and trailer of objects 1 to n written at
// `offsets` (-1: a number never written), the catalogue object 1, the table
// at `start`; `info` 0 when there is no information object. Handed to
// `write` in pieces.
void PdfCrossReference(const std::vector<qint64> &offsets, qint64 start, int info,
                       const std::function<void(const QByteArray &)> &write);

// A document being written to a device: pages go out as they are added;
// Finish writes the faces, images and the cross-reference table.
class TPdfDocument
{
public:
    TPdfDocument(QIODevice &device, const QString &title, const QString &creator);
    ~TPdfDocument();
    TPdfDocument(const TPdfDocument &) = delete;
    TPdfDocument &operator=(const TPdfDocument &) = delete;

    void AddPage(const TPdfPage &page);
    int PageCount() const { return int(m_pages.size()); }
    // Raises when the device failed.
    void Finish();

private:
    struct FaceInDocument
    {
        TPdfFace *face;
        std::vector<quint16> glyphs;
        int object;
    };
    struct ImageInDocument
    {
        const TPdfImage *image;
        int object;
    };
    QIODevice &m_device;
    QString m_title, m_creator;
    qint64 m_offset = 0;
    std::vector<qint64> m_objects;  // offset of each object, from 1
    std::vector<int> m_pages;
    std::vector<FaceInDocument> m_faces;
    std::vector<ImageInDocument> m_images;
    int m_pagesObject = 0, m_resourcesObject = 0;
    bool m_finished = false;
    bool m_failed = false;
    int reserve();
    void begin(int object);
    void write(const QByteArray &bytes);
    void writeStream(int object, const QByteArray &dictionary, const QByteArray &data);
    void writeFace(FaceInDocument &f);
    void writeImage(ImageInDocument &i);
};
