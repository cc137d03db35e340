/*
 * Sets up a data-bound table view and a variant with column bands, whose names are drawn on a
 * strip above the titles. The strip is a child widget that keeps no layout of its own: it asks the
 * view for each band's rectangle, which the view works out from the columns now shown.
 * updateGeometries makes room for the strip, and whatever shifts the columns, such as a resize, a
 * sideways scroll or a band being hidden, has to repaint it.
 */
#include "platform/cxGridDBTableView.h"
#include "platform/Main_StyleRepository.h"
#include "platform/TDataSetModel.h"
#include "platform/core/TDataSource.h"

#include <QHeaderView>
#include <QPainter>

TcxGridDBTableView::TcxGridDBTableView(QWidget *parent) : TCustomGridView(parent)
{
    SetReadOnly(false);
    SetGridStyleSheet(&Main_StyleRepository().Default);
    verticalHeader()->hide();
}

TcxGridDBColumn *TcxGridDBTableView::AddColumn(const QString &fieldName, const QString &caption, int width)
{
    TcxGridDBColumn *column = CreateColumn();
    column->SetFieldName(fieldName);
    if (!caption.isEmpty())
        column->SetCaption(caption);
    column->SetWidth(width);
    return column;
}

TDataSet *TcxGridDBTableView::TDataController::DataSet() const
{
    return view->DataSource() ? view->DataSource()->DataSet() : nullptr;
}

// The strip above the column titles that names each band.
class TBandHeader : public QWidget
{
public:
    explicit TBandHeader(TcxGridDBBandedTableView *view) : QWidget(view), m_view(view) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const TcxGridTableViewStyleSheet *sheet = m_view->GridStyleSheet();
        const TcxStyle style = sheet ? sheet->BandHeader : Main_StyleRepository().Style(9);
        painter.setFont(style.Font);
        for (int band = 0; band < m_view->BandCount(); ++band) {
            const QRect r = m_view->BandRect(band);
            if (r.isEmpty())
                continue;
            painter.fillRect(r, style.Color);
            painter.setPen(Qt::gray);
            // The outline of drawRect falls one pixel past the right and bottom edges, so the
            // rectangle is shrunk to keep it inside the band.
            painter.drawRect(r.adjusted(0, 0, -1, -1));
            painter.setPen(style.TextColor);
            painter.drawText(r, Qt::AlignCenter, m_view->Bands(band).Caption);
        }
    }

private:
    TcxGridDBBandedTableView *m_view;
};

TcxGridDBBandedTableView::TcxGridDBBandedTableView(QWidget *parent)
    : TcxGridDBTableView(parent), m_bandHeader(new TBandHeader(this))
{
    SetGridStyleSheet(&Main_StyleRepository().Default2);
    connect(horizontalHeader(), &QHeaderView::sectionResized, m_bandHeader, qOverload<>(&QWidget::update));
}

TcxGridDBBandedTableView::~TcxGridDBBandedTableView() = default;

int TcxGridDBBandedTableView::CreateBand(const QString &caption)
{
    m_bands.append({caption, true});
    ColumnsLaidOut();
    return int(m_bands.size()) - 1;
}

// The index has to be one that CreateBand returned, as it is not checked here. The loop both shows
// and hides columns; ColumnsLaidOut only hides them and could not bring a band's columns back.
void TcxGridDBBandedTableView::SetBandVisible(int index, bool visible)
{
    m_bands[index].Visible = visible;
    for (int i = 0; i < ColumnCount(); ++i)
        setColumnHidden(i, !ColumnShown(Column(i)));
    ColumnsLaidOut();
}

// A column whose band index is negative or past the last band depends on its own Visible alone.
bool TcxGridDBBandedTableView::ColumnShown(const TGridColumn *column) const
{
    const int band = column->BandIndex();
    const bool bandShown = band < 0 || band >= m_bands.size() || m_bands[band].Visible;
    return column->Visible() && bandShown;
}

void TcxGridDBBandedTableView::ColumnsLaidOut()
{
    for (int i = 0; i < ColumnCount(); ++i) {
        if (!ColumnShown(Column(i)))
            setColumnHidden(i, true);
    }
    updateGeometries();
    m_bandHeader->update();
}

// The strip is as high as the titles, so the height doubles as soon as there is one band.
int TcxGridDBBandedTableView::TitlesHeight() const
{
    const int titles = TcxGridDBTableView::TitlesHeight();
    return m_bands.isEmpty() ? titles : 2 * titles;
}

// Spans from the leftmost to the rightmost edge of the band's shown columns, in viewport
// coordinates: columns at 0 and 100, 100 and 80 wide, give a width of 180. With none shown, left
// stays above right and the result is empty, which makes the strip skip the band.
QRect TcxGridDBBandedTableView::BandRect(int index) const
{
    int left = INT_MAX;
    int right = INT_MIN;
    for (int i = 0; i < ColumnCount(); ++i) {
        if (Column(i)->BandIndex() != index || isColumnHidden(i))
            continue;
        left = qMin(left, columnViewportPosition(i));
        right = qMax(right, columnViewportPosition(i) + columnWidth(i));
    }
    if (left > right)
        return {};
    return QRect(left, 0, right - left, m_bandHeader->height());
}

void TcxGridDBBandedTableView::updateGeometries()
{
    TcxGridDBTableView::updateGeometries();
    // Setting the margins below resizes the viewport, which leads back into this method; m_placing
    // stops that from recursing. Without bands the base layout stands and the strip is hidden.
    if (m_placing || !m_bandHeader || m_bands.isEmpty()) {
        if (m_bandHeader)
            m_bandHeader->setVisible(!m_bands.isEmpty());
        return;
    }
    m_placing = true;
    const int bandHeight = horizontalHeader()->isHidden() ? 0 : horizontalHeader()->height();
    const QMargins margins = viewportMargins();
    const int titlesHeight = horizontalHeader()->height();
    // The base class leaves room for the titles only. With titles 20 high the top margin becomes
    // 40, the titles start 20 above the viewport and the strip 40 above it.
    setViewportMargins(margins.left(), titlesHeight + bandHeight, margins.right(), margins.bottom());
    const QRect vg = viewport()->geometry();
    horizontalHeader()->setGeometry(vg.left(), vg.top() - titlesHeight, vg.width(), titlesHeight);
    m_bandHeader->setGeometry(vg.left(), vg.top() - titlesHeight - bandHeight, vg.width(), bandHeight);
    m_bandHeader->show();
    m_placing = false;
}

void TcxGridDBBandedTableView::scrollContentsBy(int dx, int dy)
{
    TcxGridDBTableView::scrollContentsBy(dx, dy);
    // The strip lies outside the viewport and does not scroll with it; a vertical scroll leaves
    // the bands where they are.
    if (dx)
        m_bandHeader->update();
}
