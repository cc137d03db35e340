#pragma once
// A row of toolbar controls placed as the suite's toolbars place them: in
// the order of each control's Left, side by side, the hidden ones taking no
// room. A control keeps its designed width unless its caption needs more,
// so nothing is cut and nothing overlaps when the captions or the set of
// shown controls change.
#include <QLayout>
#include <QList>

class TPositionedRow : public QLayout
{
public:
    explicit TPositionedRow(QWidget *parent);
    ~TPositionedRow() override;

    // Adds a control at its designed place and width.
    void AddControl(QWidget *control, int left, int width);
    static int Left(const QWidget *control);
    // Moves a control to another place in the order.
    static void SetLeft(QWidget *control, int left);

    void addItem(QLayoutItem *item) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override { return int(m_items.size()); }
    QSize sizeHint() const override;
    QSize minimumSize() const override { return sizeHint(); }
    void setGeometry(const QRect &rect) override;

private:
    // The shown items in the order of their Left.
    QList<QLayoutItem *> placed() const;
    static int width(const QLayoutItem *item);

    QList<QLayoutItem *> m_items;
};
