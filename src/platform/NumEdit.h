#pragma once
// The numeric edit of the suite's windows: while focused it shows the plain
// number with a fixed count of decimals and lets only a valid number be
// typed; without the focus it paints the number formatted, with thousands
// separators when asked; leaving it checks the range.
#include "platform/TEditControl.h"

#include <QLineEdit>
#include <functional>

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

    double Value() const;
    void SetValue(double value);
    // The text painted while the control has no focus.
    QString PaintedText() const;
    // Both bounds 0: no range.
    bool InRange() const;

    std::function<void(QWidget &sender)> OnOutOfRange;
    // The refusal sound; tests listen to it.
    std::function<void()> OnBeep;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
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
    bool m_selectOnRelease = false;
};
