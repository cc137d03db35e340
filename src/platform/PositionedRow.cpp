/*
 * Lays out toolbar controls in one row, sorted by a Left value and packed without gaps for hidden
 * ones. AddControl stores the place and the designed width as dynamic properties on the widget
 * itself, so the static Left and SetLeft work without the layout. Both sizeHint and setGeometry go
 * through placed() and width(), which keeps the size asked for equal to the size used.
 */
#include "platform/PositionedRow.h"

#include <QWidget>
#include <algorithm>

namespace {

constexpr int kGap = 2;
constexpr int kHeight = 26;
const char *const kLeft = "kaldoLeft";
const char *const kWidth = "kaldoWidth";

} // namespace

TPositionedRow::TPositionedRow(QWidget *parent) : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
    setSpacing(kGap);
}

TPositionedRow::~TPositionedRow()
{
    // The layout owns its items, but not the widgets inside them.
    qDeleteAll(m_items);
}

void TPositionedRow::AddControl(QWidget *control, int left, int width)
{
    control->setProperty(kLeft, left);
    control->setProperty(kWidth, width);
    addWidget(control);
}

int TPositionedRow::Left(const QWidget *control)
{
    return control->property(kLeft).toInt();
}

void TPositionedRow::SetLeft(QWidget *control, int left)
{
    control->setProperty(kLeft, left);
    // Changing the property alone moves nothing; invalidating makes the parent's layout place its
    // controls again.
    if (QWidget *parent = control->parentWidget(); parent && parent->layout())
        parent->layout()->invalidate();
}

void TPositionedRow::addItem(QLayoutItem *item)
{
    m_items.append(item);
}

QLayoutItem *TPositionedRow::itemAt(int index) const
{
    // Gives null past the end, which is how Qt's layout walks know to stop.
    return m_items.value(index);
}

QLayoutItem *TPositionedRow::takeAt(int index)
{
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

int TPositionedRow::width(const QLayoutItem *item)
{
    const QWidget *control = item->widget();
    const int designed = control ? control->property(kWidth).toInt() : 0;
    // A control designed 60 wide whose caption needs 75 gets 75; one needing 40 keeps 60.
    return std::max(designed, item->sizeHint().width());
}

QList<QLayoutItem *> TPositionedRow::placed() const
{
    QList<QLayoutItem *> shown;
    for (QLayoutItem *item : m_items) {
        if (!item->isEmpty())
            shown.append(item);
    }
    // Equal places keep the order the controls were added in.
    std::stable_sort(shown.begin(), shown.end(), [](const QLayoutItem *a, const QLayoutItem *b) {
        return Left(a->widget()) < Left(b->widget());
    });
    return shown;
}

QSize TPositionedRow::sizeHint() const
{
    int total = 0;
    const QList<QLayoutItem *> shown = placed();
    for (const QLayoutItem *item : shown)
        total += width(item);
    if (!shown.isEmpty())
        total += kGap * int(shown.size() - 1);
    return {total, kHeight};
}

void TPositionedRow::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    int x = rect.left();
    for (QLayoutItem *item : placed()) {
        const int w = width(item);
        item->setGeometry(QRect(x, rect.top(), w, kHeight));
        // Widths 60 and 75 from x = 0 put the second control at 62 and a third at 139.
        x += w + kGap;
    }
}
