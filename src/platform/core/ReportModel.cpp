/*
 * Holds a report as a tree of bands and elements and converts it to and from an XML template. A
 * band belongs to one report and measures its width from that report's page, while an element can
 * hold a nested report, so searching, writing and reading all recurse. The name tables near the
 * top serve both directions of the conversion. Loading reads the whole template into local
 * variables and changes the report only after the last check, and the file functions just wrap the
 * two XML ones.
 */
#include "platform/core/ReportModel.h"

#include "platform/core/Exceptions.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace {

// Upright sizes in millimeters; SetPaperName() copies them into the page.
struct Paper { const char *name; double width, height; };
constexpr Paper kPapers[] = {
    {"A3", 297, 420}, {"A4", 210, 297}, {"A5", 148, 210}, {"Letter", 215.9, 279.4}, {"Legal", 215.9, 355.6},
};

// One row of a table that pairs an enum value with its spelling in the template. The spellings are
// the file format: changing one makes templates already saved with it unreadable.
template<class E>
struct Names { E value; const char *name; };

constexpr Names<TBandKind> kBandNames[] = {
    {TBandKind::Title, "title"}, {TBandKind::PageHeader, "pageHeader"}, {TBandKind::ColumnHeader, "columnHeader"},
    {TBandKind::GroupHeader, "groupHeader"}, {TBandKind::GroupFooter, "groupFooter"}, {TBandKind::Detail, "detail"},
    {TBandKind::Summary, "summary"}, {TBandKind::PageFooter, "pageFooter"},
};
constexpr Names<TElementKind> kElementNames[] = {
    {TElementKind::Label, "label"}, {TElementKind::DBText, "dbText"}, {TElementKind::Memo, "memo"},
    {TElementKind::DBMemo, "dbMemo"}, {TElementKind::Image, "image"}, {TElementKind::DBImage, "dbImage"},
    {TElementKind::Line, "line"}, {TElementKind::Shape, "shape"}, {TElementKind::SystemVariable, "systemVariable"},
    {TElementKind::BarPattern, "barPattern"}, {TElementKind::SubReport, "subReport"}, {TElementKind::BarCode, "barCode"},
};
constexpr Names<TReportUnits> kUnitNames[] = {
    {TReportUnits::utMillimeters, "mm"}, {TReportUnits::utScreenPixels, "px96"}, {TReportUnits::utInches, "in"},
};

constexpr Names<TSystemVariable> kVariableNames[] = {
    {TSystemVariable::PrintDate, "printDate"}, {TSystemVariable::PrintTime, "printTime"},
    {TSystemVariable::PrintDateTime, "printDateTime"}, {TSystemVariable::PageNumber, "pageNumber"},
    {TSystemVariable::PageCount, "pageCount"}, {TSystemVariable::PageOfCount, "pageOfCount"},
};
constexpr Names<TReportAlignment> kAlignmentNames[] = {
    {TReportAlignment::taLeftJustify, "left"}, {TReportAlignment::taCenter, "center"},
    {TReportAlignment::taRightJustify, "right"},
};

// A value without a row gives an empty string, which valueOf() refuses when the template is read
// back. A new enum value therefore needs its row before it can be saved.
template<class E, size_t N>
QString nameOf(const Names<E> (&table)[N], E value)
{
    for (const auto &n : table)
        if (n.value == value)
            return QString::fromLatin1(n.name);
    return {};
}

QString unitsName(TReportUnits units) { return nameOf(kUnitNames, units); }

// Returns nothing for an unknown name instead of raising, so LoadFromXml() can report it in its
// own words. The comparison is case-sensitive: "mm" matches, "MM" does not.
std::optional<TReportUnits> unitsOfName(const QString &name)
{
    for (const auto &n : kUnitNames)
        if (name == QLatin1String(n.name))
            return n.value;
    return std::nullopt;
}

// The opposite of nameOf(), also case-sensitive. A missing attribute arrives here as an empty
// name, matches no row and raises, which is what makes "kind" mandatory on bands and elements.
template<class E, size_t N>
E valueOf(const Names<E> (&table)[N], QStringView name, const QXmlStreamReader &xml)
{
    for (const auto &n : table)
        if (name == QLatin1String(n.name))
            return n.value;
    throw Exception(
        QCoreApplication::translate("ReportModel", "Modelo de relatório inválido (linha %1): valor desconhecido \"%2\"")
                        .arg(xml.lineNumber())
                        .arg(name.toString()));
}

// Ten significant digits, no trailing zeros and a decimal point whatever the locale: 210.0 is
// written as "210" and 215.9 as "215.9". Reader::number() parses the same form.
QString num(double value) { return QString::number(value, 'g', 10); }
QString flag(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

} // namespace

// Takes the name in any case but stores the table's spelling: "a4" sets "A4", 210 and 297. An
// unknown name raises before any field has changed.
void TReportPage::SetPaperName(const QString &name)
{
    for (const auto &p : kPapers) {
        if (name.compare(QLatin1String(p.name), Qt::CaseInsensitive) == 0) {
            PaperName = QString::fromLatin1(p.name);
            PaperWidth = p.width;
            PaperHeight = p.height;
            return;
        }
    }
    // "Custom" changes the name only; the width and height stay as they were, for the caller to
    // set.
    if (name.compare(QLatin1String("Custom"), Qt::CaseInsensitive) == 0) {
        PaperName = QStringLiteral("Custom");
        return;
    }
    throw Exception(QStringLiteral("Papel desconhecido: %1").arg(name));
}

// Creates the nested report on first use. Code that only looks should call SubReportModelIfAny(),
// as the searches and the writer do, so that reading a model does not add empty reports to it.
TReport &TReportElement::SubReportModel()
{
    if (!m_subReport)
        m_subReport = std::make_shared<TReport>();
    return *m_subReport;
}

// Computed from the report's page at each call, in the report's units, so it follows later changes
// of paper, margins or units.
double TReportBand::Width() const { return m_report->PrintableWidth(); }

// Elements are held by pointer, so the returned reference stays valid while more are added and the
// vector grows. It ends when the element is removed or the band destroyed.
TReportElement &TReportBand::Add(TElementKind kind, const QString &name)
{
    m_elements.push_back(std::make_unique<TReportElement>(kind, name));
    return *m_elements.back();
}

TReportElement *TReportBand::FindElement(const QString &name) const
{
    for (const auto &e : m_elements)
        if (e->Name.compare(name, Qt::CaseInsensitive) == 0)
            return e.get();
    return nullptr;
}

// Matches by address and destroys the element, so the caller's pointer dangles afterwards. A
// pointer that is not in this band, or null, removes nothing.
void TReportBand::Remove(TReportElement *element)
{
    m_elements.erase(std::remove_if(m_elements.begin(), m_elements.end(),
                                    [element](const auto &e) { return e.get() == element; }),
                     m_elements.end());
}

// Starts from 0, so an empty band gives 0, and so does one whose elements all end left of the
// origin.
double TReportBand::RightmostEdge() const
{
    double right = 0;
    for (const auto &e : m_elements)
        right = std::max(right, e->Right());
    return right;
}

// Names are stored in lower case, which makes the lookup case-insensitive and is the form
// PipelineNames() returns: "Items" is listed as "items". A null data set removes the entry, and
// setting a name again replaces its data set.
void TReport::SetPipeline(const QString &name, TDataSet *dataSet)
{
    if (dataSet)
        m_pipelines[name.toLower()] = dataSet;
    else
        m_pipelines.erase(name.toLower());
}

TDataSet *TReport::Pipeline(const QString &name) const
{
    auto it = m_pipelines.find(name.toLower());
    return it == m_pipelines.end() ? nullptr : it->second;
}

QStringList TReport::PipelineNames() const
{
    QStringList names;
    for (const auto &[name, set] : m_pipelines)
        names << name;
    return names;
}

// The band gets this report as its owner. As with elements, the reference survives further
// additions, but not Clear() or a successful load.
TReportBand &TReport::AddBand(TBandKind kind, const QString &name)
{
    m_bands.push_back(std::make_unique<TReportBand>(this, kind, name));
    return *m_bands.back();
}

TReportBand *TReport::FindBand(TBandKind kind) const
{
    for (const auto &b : m_bands)
        if (b->Kind == kind)
            return b.get();
    return nullptr;
}

// Looks through this report's own bands first and only then, depth first, into nested reports, so
// an outer band wins over a nested one of the same name. An empty name finds the first unnamed
// band.
TReportBand *TReport::FindBandByName(const QString &name) const
{
    for (const auto &b : m_bands)
        if (b->Name.compare(name, Qt::CaseInsensitive) == 0)
            return b.get();
    for (const auto &b : m_bands)
        for (int i = 0; i < b->ElementCount(); ++i)
            if (const TReport *sub = b->Element(i).SubReportModelIfAny())
                if (auto *found = sub->FindBandByName(name))
                    return found;
    return nullptr;
}

// Same order as FindBandByName(): the elements of all the bands at this level come before any
// nested report.
TReportElement *TReport::FindElement(const QString &name) const
{
    for (const auto &b : m_bands)
        if (auto *e = b->FindElement(name))
            return e;
    for (const auto &b : m_bands)
        for (int i = 0; i < b->ElementCount(); ++i)
            if (const TReport *sub = b->Element(i).SubReportModelIfAny())
                if (auto *found = sub->FindElement(name))
                    return found;
    return nullptr;
}

// The band must not be null and must have been built with this report as owner, because it keeps
// that pointer for its measurements. A mismatch is a programming error, hence logic_error and not
// Exception.
void TReport::AdoptBand(std::unique_ptr<TReportBand> band)
{
    if (band->Report() != this)
        throw std::logic_error("band of another report");
    m_bands.push_back(std::move(band));
}

// Drops the bands with their elements; name, units, page and pipelines stay.
void TReport::Clear() { m_bands.clear(); }

// Goes through inches: at 96 units per inch, 48 units are half an inch, 12.7 mm.
double TReport::ToMillimeters(double units) const
{
    return units * 25.4 / UnitsPerInch(Units);
}

double TReport::FromMillimeters(double mm) const
{
    return mm * UnitsPerInch(Units) / 25.4;
}

// Page sizes and margins are in millimeters, the result in the report's units. A page 210 mm wide
// with margins of 10 mm leaves 190 mm, which at 96 units per inch is about 718.1.
double TReport::PrintableWidth() const { return FromMillimeters(Page.Width() - Page.MarginLeft - Page.MarginRight); }

double TReport::PrintableHeight() const { return FromMillimeters(Page.Height() - Page.MarginTop - Page.MarginBottom); }

// ---- XML template ---------------------------------------------------------

namespace {

// Family and size are written each time. The styles and the color are left out when they equal
// what readFont() assumes for a missing attribute (false, black), so those defaults must change on
// both sides together.
void writeFont(QXmlStreamWriter &w, const TReportFont &font)
{
    w.writeAttribute(QStringLiteral("fontFamily"), font.Family);
    w.writeAttribute(QStringLiteral("fontSize"), num(font.Size));
    if (font.Bold)
        w.writeAttribute(QStringLiteral("bold"), flag(true));
    if (font.Italic)
        w.writeAttribute(QStringLiteral("italic"), flag(true));
    if (font.Underline)
        w.writeAttribute(QStringLiteral("underline"), flag(true));
    if (font.Color != QColor(Qt::black))
        w.writeAttribute(QStringLiteral("fontColor"), font.Color.name());
}

// Declared ahead because writeElement() and writeBand() call each other for nested reports.
void writeBand(QXmlStreamWriter &w, const TReportBand &b);

// Most attributes are left out at their default value, and readElement() puts the same default
// back.
void writeElement(QXmlStreamWriter &w, const TReportElement &e)
{
    w.writeStartElement(QStringLiteral("element"));
    w.writeAttribute(QStringLiteral("kind"), nameOf(kElementNames, e.Kind));
    if (!e.Name.isEmpty())
        w.writeAttribute(QStringLiteral("name"), e.Name);
    w.writeAttribute(QStringLiteral("left"), num(e.Left));
    w.writeAttribute(QStringLiteral("top"), num(e.Top));
    w.writeAttribute(QStringLiteral("width"), num(e.Width));
    w.writeAttribute(QStringLiteral("height"), num(e.Height));
    if (!e.Visible)
        w.writeAttribute(QStringLiteral("visible"), flag(false));
    if (!e.DataPipeline.isEmpty())
        w.writeAttribute(QStringLiteral("pipeline"), e.DataPipeline);
    if (!e.DataField.isEmpty())
        w.writeAttribute(QStringLiteral("field"), e.DataField);
    if (!e.DisplayFormat.isEmpty())
        w.writeAttribute(QStringLiteral("displayFormat"), e.DisplayFormat);
    writeFont(w, e.Font);
    w.writeAttribute(QStringLiteral("alignment"), nameOf(kAlignmentNames, e.Alignment));
    // The background color is stored only for an opaque element; a transparent one reads back with
    // white.
    if (!e.Transparent) {
        w.writeAttribute(QStringLiteral("transparent"), flag(false));
        w.writeAttribute(QStringLiteral("color"), e.Color.name());
    }
    if (e.AutoSize)
        w.writeAttribute(QStringLiteral("autoSize"), flag(true));
    if (e.WordWrap)
        w.writeAttribute(QStringLiteral("wordWrap"), flag(true));
    if (e.Stretch)
        w.writeAttribute(QStringLiteral("stretch"), flag(true));
    if (e.Tag != 0)
        w.writeAttribute(QStringLiteral("tag"), QString::number(e.Tag));
    if (e.Kind == TElementKind::SystemVariable)
        w.writeAttribute(QStringLiteral("variable"), nameOf(kVariableNames, e.Variable));
    // Pen and brush are stored for lines and shapes only. An invalid brush color is left out and
    // reads back as an invalid QColor.
    if (e.Kind == TElementKind::Line || e.Kind == TElementKind::Shape) {
        w.writeAttribute(QStringLiteral("penWidth"), num(e.PenWidth));
        w.writeAttribute(QStringLiteral("penColor"), e.PenColor.name());
        if (e.BrushColor.isValid())
            w.writeAttribute(QStringLiteral("brushColor"), e.BrushColor.name());
    }
    // Child elements start here. QXmlStreamWriter takes attributes only before an element's
    // content, so a new attribute has to be written above this point.
    if (!e.Text.isEmpty())
        w.writeTextElement(QStringLiteral("text"), e.Text);
    // Base64 turns the picture's raw bytes into plain ASCII that XML can carry.
    if (!e.Picture.isEmpty())
        w.writeTextElement(QStringLiteral("picture"), QString::fromLatin1(e.Picture.toBase64()));
    // The nested bands become direct children of <element>, with no <report> or <page> around
    // them, which is how readElement() expects them.
    if (const TReport *sub = e.SubReportModelIfAny())
        for (int b = 0; b < sub->BandCount(); ++b)
            writeBand(w, sub->Band(b));
    w.writeEndElement();
}

void writeBand(QXmlStreamWriter &w, const TReportBand &b)
{
    w.writeStartElement(QStringLiteral("band"));
    w.writeAttribute(QStringLiteral("kind"), nameOf(kBandNames, b.Kind));
    if (!b.Name.isEmpty())
        w.writeAttribute(QStringLiteral("name"), b.Name);
    w.writeAttribute(QStringLiteral("height"), num(b.Height));
    if (!b.Visible)
        w.writeAttribute(QStringLiteral("visible"), flag(false));
    if (b.NewPage)
        w.writeAttribute(QStringLiteral("newPage"), flag(true));
    if (!b.GroupField.isEmpty())
        w.writeAttribute(QStringLiteral("groupField"), b.GroupField);
    for (int i = 0; i < b.ElementCount(); ++i)
        writeElement(w, b.Element(i));
    w.writeEndElement();
}

// Reads typed attributes of the element the stream stands on at the moment of the call. One Reader
// therefore serves successive elements, but an element's attributes must be read before the stream
// moves on to its children.
class Reader
{
public:
    explicit Reader(QXmlStreamReader &xml) : m_xml(xml) {}

    // The fallback stands in for an absent attribute only; one that is present but empty gives an
    // empty string. The typed readers below treat both cases as absent.
    QString str(const char *name, const QString &fallback = {}) const
    {
        const auto a = m_xml.attributes();
        return a.hasAttribute(QLatin1String(name)) ? a.value(QLatin1String(name)).toString() : fallback;
    }
    double number(const char *name, double fallback = 0) const
    {
        const QString text = str(name);
        if (text.isEmpty())
            return fallback;
        bool ok = false;
        const double v = text.toDouble(&ok);
        if (!ok)
            fail(QStringLiteral("atributo %1 não é um número").arg(QLatin1String(name)));
        return v;
    }
    // Accepts exactly "true" and "false", so "1" or "True" raises. No return is needed after
    // fail(), which is marked noreturn.
    bool boolean(const char *name, bool fallback) const
    {
        const QString text = str(name);
        if (text.isEmpty())
            return fallback;
        if (text == QLatin1String("true"))
            return true;
        if (text == QLatin1String("false"))
            return false;
        fail(QStringLiteral("atributo %1 não é true nem false").arg(QLatin1String(name)));
    }
    // Takes what QColor::fromString() understands, which includes the "#rrggbb" form the writer
    // produces.
    QColor color(const char *name, const QColor &fallback) const
    {
        const QString text = str(name);
        if (text.isEmpty())
            return fallback;
        QColor c = QColor::fromString(text);
        if (!c.isValid())
            fail(QStringLiteral("cor inválida \"%1\"").arg(text));
        return c;
    }
    [[noreturn]] void fail(const QString &what) const
    {
        throw Exception(
            QCoreApplication::translate("ReportModel",
                                        "Modelo de relatório inválido (linha %1): %2").arg(m_xml.lineNumber()).arg(what));
    }

private:
    QXmlStreamReader &m_xml;
};

// A missing family or size keeps the value the font already has, while missing styles and color
// are reset to plain black.
void readFont(const Reader &r, TReportFont &font)
{
    font.Family = r.str("fontFamily", font.Family);
    font.Size = r.number("fontSize", font.Size);
    font.Bold = r.boolean("bold", false);
    font.Italic = r.boolean("italic", false);
    font.Underline = r.boolean("underline", false);
    font.Color = r.color("fontColor", Qt::black);
}

std::unique_ptr<TReportBand> readBand(QXmlStreamReader &xml, TReport *owner, int version);

// Expects the stream on the <element> start tag and leaves it on the matching end tag, which the
// loop in readBand() relies on. The element joins the band before its attributes are read; if one
// is bad, the exception discards the unfinished band with it.
void readElement(QXmlStreamReader &xml, TReportBand &band, int version)
{
    Reader r(xml);
    auto &e = band.Add(valueOf(kElementNames, xml.attributes().value(QLatin1String("kind")), xml), r.str("name"));
    e.Left = r.number("left");
    e.Top = r.number("top");
    e.Width = r.number("width");
    e.Height = r.number("height");
    e.Visible = r.boolean("visible", true);
    e.DataPipeline = r.str("pipeline");
    e.DataField = r.str("field");
    e.DisplayFormat = r.str("displayFormat");
    readFont(r, e.Font);
    // Without the attribute the element keeps the alignment it was constructed with.
    if (const QString a = r.str("alignment"); !a.isEmpty())
        e.Alignment = valueOf(kAlignmentNames, a, xml);
    e.Transparent = r.boolean("transparent", true);
    e.Color = r.color("color", Qt::white);
    e.AutoSize = r.boolean("autoSize", false);
    e.WordWrap = r.boolean("wordWrap", false);
    e.Stretch = r.boolean("stretch", false);
    if (const QString v = r.str("variable"); !v.isEmpty())
        e.Variable = valueOf(kVariableNames, v, xml);
    e.PenWidth = r.number("penWidth", e.PenWidth);
    e.PenColor = r.color("penColor", Qt::black);
    e.BrushColor = r.color("brushColor", QColor());
    // Tags exist from version 2 on; in a version 1 template the attribute is ignored.
    if (version >= 2)
        e.Tag = int(r.number("tag", 0));
    // These two kinds came with version 2, so a template that declares version 1 and uses them is
    // refused.
    if ((e.Kind == TElementKind::SubReport || e.Kind == TElementKind::BarCode) && version < 2)
        r.fail(QStringLiteral("%1 requer a versão 2").arg(nameOf(kElementNames, e.Kind)));
    // Ends at this element's end tag, and also on malformed XML, without raising; LoadFromXml()
    // checks for that error once at the end. Children may come in any order, and a repeated text
    // or picture replaces the earlier one.
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("text")) {
            e.Text = xml.readElementText();
        } else if (xml.name() == QLatin1String("picture")) {
            e.Picture = QByteArray::fromBase64(xml.readElementText().toLatin1());
        } else if (xml.name() == QLatin1String("band") && e.Kind == TElementKind::SubReport) {
            // The nested report is created here at its first band and must be the owner passed to
            // readBand(), or AdoptBand() refuses the band. A subReport without bands gets no
            // model.
            TReport &sub = e.SubReportModel();
            sub.AdoptBand(readBand(xml, &sub, version));
        } else {
            r.fail(QStringLiteral("elemento inesperado <%1>").arg(xml.name().toString()));
        }
    }
}

// Returns the band unattached, though already tied to its owner: LoadFromXml() collects such bands
// until the whole template is read, while nested ones are adopted at once.
std::unique_ptr<TReportBand> readBand(QXmlStreamReader &xml, TReport *owner, int version)
{
    Reader r(xml);
    auto band = std::make_unique<TReportBand>(owner, valueOf(kBandNames, xml.attributes().value(QLatin1String("kind")), xml),
                                              r.str("name"));
    band->Height = r.number("height", band->Height);
    band->Visible = r.boolean("visible", true);
    band->NewPage = r.boolean("newPage", false);
    band->GroupField = r.str("groupField");
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("element"))
            r.fail(QStringLiteral("elemento inesperado <%1>").arg(xml.name().toString()));
        readElement(xml, *band, version);
    }
    return band;
}

} // namespace

// Writes the current version number whatever version the report was loaded from. Pipelines set
// with SetPipeline() are not part of the template, only their names where the report or an element
// refers to them.
QString TReport::SaveToXml() const
{
    QString out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("report"));
    w.writeAttribute(QStringLiteral("version"), QString::number(kReportXmlVersion));
    if (!Name.isEmpty())
        w.writeAttribute(QStringLiteral("name"), Name);
    w.writeAttribute(QStringLiteral("units"), unitsName(Units));
    if (!DataPipeline.isEmpty())
        w.writeAttribute(QStringLiteral("dataPipeline"), DataPipeline);

    w.writeStartElement(QStringLiteral("page"));
    w.writeAttribute(QStringLiteral("paper"), Page.PaperName);
    w.writeAttribute(QStringLiteral("width"), num(Page.PaperWidth));
    w.writeAttribute(QStringLiteral("height"), num(Page.PaperHeight));
    w.writeAttribute(QStringLiteral("orientation"),
                     Page.Orientation == TReportOrientation::poPortrait ? QStringLiteral("portrait") : QStringLiteral("landscape"));
    w.writeAttribute(QStringLiteral("marginLeft"), num(Page.MarginLeft));
    w.writeAttribute(QStringLiteral("marginTop"), num(Page.MarginTop));
    w.writeAttribute(QStringLiteral("marginRight"), num(Page.MarginRight));
    w.writeAttribute(QStringLiteral("marginBottom"), num(Page.MarginBottom));
    w.writeEndElement();

    for (const auto &b : m_bands)
        writeBand(w, *b);
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

// If anything raises, the report keeps its previous content. Registered pipelines stay in place on
// success too.
void TReport::LoadFromXml(const QString &text)
{
    QXmlStreamReader xml(text);
    Reader r(xml);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("report"))
        r.fail(QStringLiteral("falta o elemento <report>"));
    // A missing version counts as 0 and is refused, as is one newer than this code knows.
    const int version = int(r.number("version", 0));
    if (version < 1 || version > kReportXmlVersion)
        r.fail(QStringLiteral("versão %1 não suportada").arg(r.str("version")));

    // Starts from a default page, not the report's present one, so attributes missing in the
    // template do not inherit old settings.
    TReportPage page;
    std::vector<std::unique_ptr<TReportBand>> bands;
    const QString name = r.str("name");
    const QString units = r.str("units", QStringLiteral("mm"));
    const std::optional<TReportUnits> reportUnits = unitsOfName(units);
    if (!reportUnits)
        r.fail(QStringLiteral("unidade desconhecida \"%1\"").arg(units));
    const QString pipeline = r.str("dataPipeline");

    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("page")) {
            // The paper name is stored as written, without a lookup in kPapers; the size comes
            // from the width and height attributes.
            page.PaperName = r.str("paper", page.PaperName);
            page.PaperWidth = r.number("width", page.PaperWidth);
            page.PaperHeight = r.number("height", page.PaperHeight);
            const QString o = r.str("orientation", QStringLiteral("portrait"));
            if (o != QLatin1String("portrait") && o != QLatin1String("landscape"))
                r.fail(QStringLiteral("orientação desconhecida \"%1\"").arg(o));
            page.Orientation = o == QLatin1String("portrait") ? TReportOrientation::poPortrait : TReportOrientation::poLandscape;
            page.MarginLeft = r.number("marginLeft", page.MarginLeft);
            page.MarginTop = r.number("marginTop", page.MarginTop);
            page.MarginRight = r.number("marginRight", page.MarginRight);
            page.MarginBottom = r.number("marginBottom", page.MarginBottom);
            // Moves past </page>. Otherwise the next readNextStartElement() would meet that end
            // tag, return false and end the loop before the bands.
            xml.skipCurrentElement();
        } else if (xml.name() == QLatin1String("band")) {
            bands.push_back(readBand(xml, this, version));
        } else {
            r.fail(QStringLiteral("elemento inesperado <%1>").arg(xml.name().toString()));
        }
    }
    // Malformed or truncated XML merely ends the reading loops, so without this check a cut-off
    // template would load as a shorter report.
    if (xml.hasError())
        r.fail(xml.errorString());

    // Nothing from here on reports a template error. The old bands are destroyed by the last
    // assignment, so pointers to them or their elements end here.
    Name = name;
    Units = *reportUnits;
    DataPipeline = pipeline;
    Page = page;
    m_bands = std::move(bands);
}

// QSaveFile writes to a temporary file and replaces the target in commit(). If an earlier step
// fails, commit() is not reached and an existing file keeps its content.
void TReport::SaveToFile(const QString &path) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(SaveToXml().toUtf8()) < 0 || !file.commit())
        throw Exception(QCoreApplication::translate("ReportModel", "Não foi possível gravar o arquivo %1").arg(path));
}

void TReport::LoadFromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QCoreApplication::translate("ReportModel", "Não foi possível ler o arquivo %1").arg(path));
    // Decoded as UTF-8, the encoding SaveToFile() writes. Template errors from LoadFromXml() pass
    // through to the caller.
    LoadFromXml(QString::fromUtf8(file.readAll()));
}
