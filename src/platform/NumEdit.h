#pragma once
// The numeric edit of the suite's windows: while focused it shows the plain
// number with a fixed count of decimals and lets only a valid number be
// typed; without the focus it paints the number formatted, with thousands
// separators when asked; leaving it checks the range. A pasted text is taken
// only when it is a number in the edit's own format; a number with more
// whole digits than the edit's column holds (Precision) is refused with a
// message, whether typed or pasted.
#include "platform/TEditControl.h"
#include "platform/core/ColumnLimit.h"

#include <QLineEdit>
#include <functional>

class QAction;
class QMenu;

class TNumEdit : public TControlT<QLineEdit>
{
    Q_OBJECT

public:
    explicit TNumEdit(QWidget *parent = nullptr);
    QString ClassName() const override { return QStringLiteral("TNumEdit"); }
    bool ReadOnly() const override { return isReadOnly(); }
    void SetReadOnly(bool readOnly) override { setReadOnly(readOnly); }

    Qt::Alignment Alignment() const { return m_alignment; }
    void SetAlignment(Qt::Alignment alignment);
    int Decimals() const { return m_decimals; }
    void SetDecimals(int decimals);
    double MaxValue() const { return m_maxValue; }
    void SetMaxValue(double value) { m_maxValue = value; }
    double MinValue() const { return m_minValue; }
    void SetMinValue(double value) { m_minValue = value; }
    bool ShowSeparator() const { return m_showSeparator; }
    void SetShowSeparator(bool show);
    // Digits of the column the value goes to, decimals included (15 by
    // default: what a double holds exactly).
    int Precision() const { return m_precision; }
    void SetPrecision(int digits) { m_precision = qBound(1, digits, 15); }
    // The column the value goes to.
    TColumnLimit Limit() const { return TColumnLimit(m_precision, m_decimals); }

    double Value() const;
    void SetValue(double value);
    // The text painted while the control has no focus.
    QString PaintedText() const;
    // Both bounds 0: no range.
    bool InRange() const;
    // Puts text in at the caret (over the selection) when the result is a
    // number in the edit's format; otherwise beeps, or shows the column's
    // limit, and keeps the text as it was. What a paste does.
    bool PasteText(const QString &text);
    // The paste action of a line edit's standard context menu; null when
    // it has none.
    static QAction *PasteActionOf(const QMenu &menu);

    std::function<void(QWidget &sender)> OnOutOfRange;
    // The refusal sound; tests listen to it.
    std::function<void()> OnBeep;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    enum class Check { Accepted, NotANumber, TooManyDigits };
    // Whether a whole text is a number in this edit's format and size.
    Check checked(const QString &candidate) const;
    // The text with insertion put in at the caret, over the selection.
    QString withInserted(const QString &insertion) const;
    void tooManyDigits();
    QString fixedText(double value) const;
    void refuse();
    // Applies the key filter; returns the character to type, null to drop it.
    QChar filtered(QChar key);
    bool allSelected() const { return hasSelectedText() && selectedText() == text(); }

    Qt::Alignment m_alignment = Qt::AlignRight;
    int m_decimals = 2;
    double m_maxValue = 0;
    double m_minValue = 0;
    bool m_showSeparator = true;
    int m_precision = 15;
    bool m_selectOnRelease = false;
};
