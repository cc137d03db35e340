#pragma once
// The module's band report: a page, bands printed in a fixed order around
// the rows of a main data pipeline, and the elements each band draws. The
// same model is built in code or loaded from an XML template (docs/report-xml.md),
// and rendered page by page onto any paint device (ReportRender.h).
#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class TDataSet;
class TReport;
class TReportBand;

// Geometry of bands and elements: millimetres, 1/96 inch (screen units,
// the measure of the printed list), or inches (layouts drawn in inches).
enum class TReportUnits { utMillimeters, utScreenPixels, utInches };
enum class TReportOrientation { poPortrait, poLandscape };

struct TReportPage
{
    // "A4", "A3", "A5", "Letter", "Legal", or "Custom" with the size below.
    QString PaperName = QStringLiteral("A4");
    double PaperWidth = 210;   // mm, portrait sense
    double PaperHeight = 297;  // mm, portrait sense
    TReportOrientation Orientation = TReportOrientation::poPortrait;
    double MarginLeft = 10, MarginTop = 10, MarginRight = 10, MarginBottom = 10;  // mm

    // Sets the paper by name; raises for an unknown name.
    void SetPaperName(const QString &name);
    // Sheet size in mm as oriented.
    double Width() const { return Orientation == TReportOrientation::poPortrait ? PaperWidth : PaperHeight; }
    double Height() const { return Orientation == TReportOrientation::poPortrait ? PaperHeight : PaperWidth; }
};

enum class TBandKind { Title, PageHeader, ColumnHeader, GroupHeader, GroupFooter, Detail, Summary, PageFooter };

// BarPattern draws a one-dimensional bar code from its Text: "0" a narrow
// and "1" a wide element (three narrow), bars and spaces alternating from a
// bar; the elements fill the box's width, the bars its height.
// SubReport prints the bands of its own model (SubReportModel) over the rows
// of its pipeline inside the band that holds it, each time that band prints;
// it runs on over as many pages as its rows need.
// BarCode draws a Code 128 symbol of its text, or of its field's value when
// it has one, as vector bars filling the box.
enum class TElementKind { Label, DBText, Memo, DBMemo, Image, DBImage, Line, Shape, SystemVariable, BarPattern, SubReport, BarCode };

enum class TSystemVariable { PrintDate, PrintTime, PrintDateTime, PageNumber, PageCount, PageOfCount };

enum class TReportAlignment { taLeftJustify, taCenter, taRightJustify };

struct TReportFont
{
    QString Family = QStringLiteral("DejaVu Sans");
    double Size = 8;  // points
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    QColor Color = Qt::black;
    bool operator==(const TReportFont &) const = default;
};

class TReportElement
{
public:
    // Before a text element is painted (and measured): may replace the text
    // it would show, so the format can follow the current row.
    using GetTextHook = std::function<void(TReportElement &, QString &text)>;

    TReportElement(TElementKind kind, QString name) : Kind(kind), Name(std::move(name)) {}

    TElementKind Kind;
    QString Name;
    double Left = 0, Top = 0, Width = 0, Height = 0;  // report units, from the band's top-left
    bool Visible = true;
    QString Text;           // labels and memos; the elements of a bar pattern
    QString DataPipeline;   // empty: the report's main pipeline
    QString DataField;      // data elements
    QString DisplayFormat;  // numbers (FormatFloat picture) or dates (Delphi picture)
    TReportFont Font;
    TReportAlignment Alignment = TReportAlignment::taLeftJustify;
    bool Transparent = true;
    QColor Color = Qt::white;  // background when not transparent
    bool AutoSize = false;     // single-line texts: the width follows the text
    bool WordWrap = false;
    bool Stretch = false;      // memos grow the band; images scale into their box
    TSystemVariable Variable = TSystemVariable::PrintDate;
    double PenWidth = 0.2;     // lines and shapes, report units
    QColor PenColor = Qt::black;
    QColor BrushColor;         // shapes; invalid = no fill
    QByteArray Picture;        // images: PNG or JPEG bytes
    int Tag = 0;               // free for the code that drives the report
    GetTextHook OnGetText;

    double Right() const { return Left + Width; }
    // The bands a SubReport prints (made on first use): title and column
    // header once at its start (column headers again on each new page),
    // detail per row of the element's DataPipeline, summary at its end.
    // Data elements without a pipeline of their own read that pipeline.
    TReport &SubReportModel();
    TReport *SubReportModelIfAny() const { return m_subReport.get(); }

private:
    std::shared_ptr<TReport> m_subReport;
};

class TReportBand
{
public:
    using Hook = std::function<void(TReportBand &)>;

    TReportBand(TReport *report, TBandKind kind, QString name) : Kind(kind), Name(std::move(name)), m_report(report) {}

    TReport *Report() const { return m_report; }
    TBandKind Kind;
    QString Name;
    double Height = 10;       // report units; stretching elements make it taller
    bool Visible = true;
    bool NewPage = false;     // starts on a new page (unless the page is still empty)
    QString GroupField;       // group bands: a new group starts when this field changes
    Hook BeforePrint;         // may change visibility and texts
    Hook AfterPrint;

    // The band's width: the page's printable width in report units.
    double Width() const;

    TReportElement &Add(TElementKind kind, const QString &name = {});
    int ElementCount() const { return int(m_elements.size()); }
    TReportElement &Element(int index) const { return *m_elements.at(size_t(index)); }
    TReportElement *FindElement(const QString &name) const;
    void Remove(TReportElement *element);
    // The right edge of the rightmost element, 0 when the band is empty.
    double RightmostEdge() const;

private:
    TReport *m_report;
    std::vector<std::unique_ptr<TReportElement>> m_elements;
};

class TReport
{
public:
    using Hook = std::function<void(TReport &)>;

    TReport() = default;
    TReport(const TReport &) = delete;
    TReport &operator=(const TReport &) = delete;

    QString Name;
    TReportUnits Units = TReportUnits::utMillimeters;
    TReportPage Page;
    QString DataPipeline;      // the pipeline whose rows the detail band prints
    // "Screen" (the preview), "Printer" or "PDFFile".
    QString DeviceType = QStringLiteral("Screen");
    QString TextFileName;      // the PDF file of "PDFFile"
    bool ShowPrintDialog = true;
    Hook BeforePrint;          // before the pages are generated
    Hook AfterPrint;

    // Named data pipelines over datasets the caller owns.
    void SetPipeline(const QString &name, TDataSet *dataSet);
    TDataSet *Pipeline(const QString &name) const;
    TDataSet *MainPipeline() const { return Pipeline(DataPipeline); }
    QStringList PipelineNames() const;

    TReportBand &AddBand(TBandKind kind, const QString &name = {});
    // Appends a band made for this report (its Report() is this one).
    void AdoptBand(std::unique_ptr<TReportBand> band);
    int BandCount() const { return int(m_bands.size()); }
    TReportBand &Band(int index) const { return *m_bands.at(size_t(index)); }
    // The first band of the kind, nullptr when none.
    TReportBand *FindBand(TBandKind kind) const;
    // Bands and elements by name, those of subreports included.
    TReportBand *FindBandByName(const QString &name) const;
    TReportElement *FindElement(const QString &name) const;
    void Clear();

    // Unit conversion between the report's units and millimetres.
    double ToMillimeters(double units) const;
    double FromMillimeters(double mm) const;
    double PrintableWidth() const;   // report units
    double PrintableHeight() const;  // report units

    // The moment shown by the print date and time; the clock when unset.
    QDateTime PrintDateTime;
    // Pages of the last generation.
    int PageCount = 0;

    // The XML template (format described in docs/report-xml.md). Loading
    // replaces page, bands and elements; pipelines, device and hooks of the
    // report stay, band hooks go with their bands.
    QString SaveToXml() const;
    void LoadFromXml(const QString &xml);
    void SaveToFile(const QString &path) const;
    void LoadFromFile(const QString &path);

private:
    std::vector<std::unique_ptr<TReportBand>> m_bands;
    std::map<QString, TDataSet *> m_pipelines;
};

// Report units in one inch.
constexpr double UnitsPerInch(TReportUnits units)
{
    return units == TReportUnits::utMillimeters ? 25.4 : units == TReportUnits::utScreenPixels ? 96.0 : 1.0;
}

// The XML template's version that SaveToXml writes and LoadFromXml reads.
// Version 1 templates (no subreports or tags) still load.
inline constexpr int kReportXmlVersion = 2;
