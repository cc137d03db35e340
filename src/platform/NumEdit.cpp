/*
 * Holds a number as plain text and guards the ways in which the user can change it. A typed key
 * goes through filtered, which may edit the text itself, and then through the digit limit; a paste
 * is tested as the whole text it would produce. Value reads the number back from the text, and the
 * formatted version is only painted, not stored. Leaving the edit runs the range check before the
 * exit is reported, and a value out of range takes the focus back.
 */
#include "platform/NumEdit.h"
#include "platform/DialogService.h"
#include "platform/Main_StyleRepository.h"
#include "platform/core/FormatSettings.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QRegularExpression>
#include <QStyleOptionFrame>

namespace {

// Two decimals give ".00"; none gives an empty string, so that no separator is left hanging.
QString decimalsPicture(int decimals)
{
    return decimals > 0 ? QStringLiteral(".") + QString(decimals, QLatin1Char('0')) : QString();
}

bool isControlAllowed(QChar key)
{
    // Backspace and the characters of copy, paste and cut.
    return key == QChar(0x08) || key == QChar(0x03) || key == QChar(0x16) || key == QChar(0x18);
}

} // namespace

TNumEdit::TNumEdit(QWidget *parent) : TControlT<QLineEdit>(parent)
{
    setFont(ModuleFont());
    setAlignment(m_alignment);
    OnBeep = [] { QApplication::beep(); };
    setText(fixedText(0));
    // Text comes in only typed or through PasteText.
    setAcceptDrops(false);
    // Input methods commit text without a key press, which would pass by the key filter.
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

void TNumEdit::SetAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    setAlignment(alignment);
    update();
}

// The number is read from the text and written back with the new count: 1.50 at three decimals
// becomes 1.500.
void TNumEdit::SetDecimals(int decimals)
{
    const double value = Value();
    m_decimals = qBound(0, decimals, 255);
    SetValue(value);
}

void TNumEdit::SetShowSeparator(bool show)
{
    m_showSeparator = show;
    update();
}

// Has no thousands separators, because checked accepts only digits, a leading minus and one
// decimal separator.
QString TNumEdit::fixedText(double value) const
{
    return FormatFloat(QStringLiteral("0") + decimalsPicture(m_decimals), value);
}

// Collects the digits and the first decimal separator behind a leading "0", so empty text reads as
// 0. With a comma as separator, "-12,50" becomes "012,50", then 12.5, and the sign is put back
// last.
double TNumEdit::Value() const
{
    const QString shown = text();
    // Text equal to the object name counts as 0; otherwise the digit in a name such as "Edit1"
    // would be read as the value 1.
    if (shown == objectName() && !shown.isEmpty())
        return 0;
    const QChar separator = FormatSettings().DecimalSeparator;
    QString working = QStringLiteral("0");
    bool separatorSeen = false;
    for (const QChar c : shown) {
        if (c.isDigit()) {
            working += c;
        } else if (c == separator && !separatorSeen) {
            working += c;
            separatorSeen = true;
        }
    }
    double value = 0;
    TryStrToFloat(working, value);
    // A lone minus leaves working at "0" and is read as plain 0.
    if (working != QLatin1String("0") && shown.startsWith(QLatin1Char('-')))
        value = -value;
    return value;
}

// Neither the range nor the digit limit is tested here. Setting the text drops the selection, so
// it is made again while the edit has the focus and the next key replaces the number.
void TNumEdit::SetValue(double value)
{
    setText(fixedText(value));
    if (hasFocus())
        selectAll();
    update();
}

// With two decimals and separators on, 1234.5 uses the picture "#,##0.00"; the text of the edit
// stays plain.
QString TNumEdit::PaintedText() const
{
    const QString picture = (m_showSeparator ? QStringLiteral("#,##0") : QStringLiteral("0")) + decimalsPicture(m_decimals);
    return FormatFloat(picture, Value());
}

// The bounds themselves are allowed. A minimum of 0 with a maximum of 10 is a real range; only 0
// and 0 together switch the check off.
bool TNumEdit::InRange() const
{
    if (m_minValue == 0 && m_maxValue == 0)
        return true;
    const double value = Value();
    return m_minValue <= value && value <= m_maxValue;
}

// Unfinished numbers pass, since the user may still be typing: with two decimals and a comma, "",
// "-", "12," and ",5" match, while "1,234" does not. The separator is escaped because a bare "."
// would match any character.
TNumEdit::Check TNumEdit::checked(const QString &candidate) const
{
    const QString separator = QRegularExpression::escape(QString(FormatSettings().DecimalSeparator));
    const QString decimals = m_decimals > 0 ? QStringLiteral("(?:%1\\d{0,%2})?").arg(separator).arg(m_decimals) : QString();
    const QRegularExpression format(QStringLiteral("^-?(\\d*)%1$").arg(decimals));
    if (!format.match(candidate).hasMatch())
        return Check::NotANumber;
    return Limit().FitsDigits(IntegerDigitsOf(candidate, FormatSettings().DecimalSeparator)) ? Check::Accepted
                                                                                           : Check::TooManyDigits;
}

// Foretells what insert() will do: with "2,5" selected in "12,50", inserting "7" gives "170". The
// start of the selection is used because the caret may stand at its other end.
QString TNumEdit::withInserted(const QString &insertion) const
{
    QString result = text();
    int at = cursorPosition();
    if (hasSelectedText()) {
        at = selectionStart();
        result.remove(at, selectedText().size());
    }
    return result.insert(at, insertion);
}

void TNumEdit::tooManyDigits()
{
    MessageDlg(Limit().Message(), TMsgDlgType::mtWarning, mbOK);
}

bool TNumEdit::PasteText(const QString &pasted)
{
    if (isReadOnly())
        return false;
    // Both "," and "." stand for the decimal separator, as when typed.
    QString number = pasted.trimmed();
    number.replace(QLatin1Char('.'), FormatSettings().DecimalSeparator);
    number.replace(QLatin1Char(','), FormatSettings().DecimalSeparator);
    // The resulting text is tested, not just the pasted piece, which could be valid alone and
    // still give too many decimals. "1.234,50" ends up with two separators and is refused. Empty
    // text is refused too, as inserting it would delete the selection.
    const Check check = number.isEmpty() ? Check::NotANumber : checked(withInserted(number));
    if (check == Check::NotANumber)
        refuse();
    else if (check == Check::TooManyDigits)
        tooManyDigits();
    if (check != Check::Accepted)
        return false;
    insert(number);
    return true;
}

QAction *TNumEdit::PasteActionOf(const QMenu &menu)
{
    // Qt 6.5 names its standard actions; before, only the caption tells,
    // "&Paste" (as QLineEdit translates it) ahead of the shortcut's tab.
    const QString caption = QLineEdit::tr("&Paste");
    for (QAction *action : menu.actions()) {
        if (action->objectName() == QLatin1String("edit-paste") || action->text().section(QLatin1Char('\t'), 0, 0) == caption)
            return action;
    }
    return nullptr;
}

void TNumEdit::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    // The menu's paste goes through the same check as Ctrl+V.
    if (QAction *action = PasteActionOf(*menu)) {
        // Drops the line edit's own paste, which would otherwise also run and insert the text
        // unchecked.
        action->disconnect();
        connect(action, &QAction::triggered, this, [this] { PasteText(QGuiApplication::clipboard()->text()); });
    }
    // popup() returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void TNumEdit::refuse()
{
    if (OnBeep)
        OnBeep();
}

// A returned character is still to be typed by the caller. Null means the key is finished:
// refused, or already carried out here by changing the text or moving the caret.
QChar TNumEdit::filtered(QChar key)
{
    const QChar separator = FormatSettings().DecimalSeparator;
    if (key == QLatin1Char(',') || key == QLatin1Char('.'))
        key = separator;
    const bool allowed = key.isDigit() || key == QLatin1Char('-') || key == separator || isControlAllowed(key);
    const QString current = text();
    const int caret = cursorPosition();
    // Before the minus of a negative number only another minus is taken; a digit there would end
    // up in front of the sign.
    const bool beforeMinus = Value() < 0 && caret == 0 && current.startsWith(QLatin1Char('-')) && !hasSelectedText();
    if (!allowed || (beforeMinus && key != QLatin1Char('-')) || (key == separator && m_decimals == 0)) {
        refuse();
        return {};
    }
    if (key == QLatin1Char('-')) {
        // With everything selected the minus starts a new number instead of changing the sign.
        if (allSelected())
            return key;
        // The minus toggles the sign from any caret position, and measuring from the end keeps the
        // caret beside the same digit: in "12,50" with the caret at 1, fromEnd is 4 and the caret
        // moves to 2 in "-12,50". A value of 0 keeps its text.
        const int fromEnd = int(current.size()) - caret;
        const double value = Value();
        QString toggled = current;
        if (value > 0)
            toggled.prepend(QLatin1Char('-'));
        else if (value < 0 && toggled.startsWith(QLatin1Char('-')))
            toggled.remove(0, 1);
        setText(toggled);
        setCursorPosition(qMax(0, int(toggled.size()) - fromEnd));
        return {};
    }
    if (key == separator) {
        const int existing = int(current.indexOf(separator));
        // A second separator is not typed; the caret jumps behind the existing one.
        if (existing >= 0 && !allSelected()) {
            setCursorPosition(existing + 1);
            return {};
        }
        // Digits right of the caret become decimals, so the surplus is cut first: "12345" with the
        // caret at 1 and two decimals becomes "123", and then "1,23" once the separator is typed.
        if (!hasSelectedText() && current.size() - caret > m_decimals) {
            setText(current.left(caret + m_decimals));
            setCursorPosition(caret);
        }
        return key;
    }
    if (key == QChar(0x08) || isControlAllowed(key))
        return key;
    const int sep = int(current.indexOf(separator));
    const bool decimalsComplete = sep >= 0 && current.size() - sep - 1 >= m_decimals;
    // With the decimals full, a digit typed among them pushes the last one out: "12,50" with the
    // caret after the comma and a 7 becomes "12,5", then "12,75". At the very end there is nothing
    // to push out and the key is refused.
    if (sep >= 0 && caret > sep && decimalsComplete && !hasSelectedText()) {
        if (caret < current.size()) {
            QString shortened = current;
            shortened.chop(1);
            setText(shortened);
            setCursorPosition(caret);
        } else {
            refuse();
            return {};
        }
    }
    return key;
}

void TNumEdit::keyPressEvent(QKeyEvent *event)
{
    // Comes before the read-only test because PasteText makes that test itself.
    if (event->matches(QKeySequence::Paste)) {
        PasteText(QGuiApplication::clipboard()->text());
        return;
    }
    const QString typed = event->text();
    const bool clipboard = event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut);
    const bool passes = typed.isEmpty() || clipboard || typed == QLatin1String("\r") || typed == QLatin1String("\x1b")
                        || typed == QLatin1String("\t");
    if (passes || isReadOnly()) {
        TControlT<QLineEdit>::keyPressEvent(event);
        return;
    }
    const QChar key = filtered(typed.at(0));
    if (key.isNull())
        return;
    if (key == QChar(0x08)) {
        backspace();
        return;
    }
    // Tested after filtered, which may already have removed a decimal to make room.
    if (key.isDigit() && checked(withInserted(QString(key))) == Check::TooManyDigits) {
        tooManyDigits();
        return;
    }
    insert(QString(key));
}

void TNumEdit::focusInEvent(QFocusEvent *event)
{
    TControlT<QLineEdit>::focusInEvent(event);
    setText(fixedText(Value()));
    selectAll();
    // The click that gives the focus also places the caret and so clears the selection; the flag
    // has it made again on release.
    m_selectOnRelease = event->reason() == Qt::MouseFocusReason;
}

void TNumEdit::mouseReleaseEvent(QMouseEvent *event)
{
    // The middle button pastes the selection where the platform has one.
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        PasteText(QGuiApplication::clipboard()->text(QClipboard::Selection));
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
    // Only the first release after the focus came by mouse selects all, so later clicks can place
    // the caret.
    if (m_selectOnRelease) {
        m_selectOnRelease = false;
        selectAll();
    }
}

void TNumEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    update();
    // Another window taking the focus is no exit (TControlT's rule).
    if (windowChange(event))
        return;
    // The handler, or else the beep, reports the value; the focus then returns and DoExit is not
    // reached. The focus reason is not the mouse, so focusInEvent leaves m_selectOnRelease off.
    if (!InRange()) {
        if (OnOutOfRange)
            Guarded([this] { OnOutOfRange(*this); });
        else
            refuse();
        selectAll();
        setFocus(Qt::OtherFocusReason);
        return;
    }
    DoExit();
}

// With the focus, the line edit draws its plain text, caret and selection. Without it, the panel
// and PaintedText are drawn here, clipped so that a long number stays inside the contents area.
void TNumEdit::paintEvent(QPaintEvent *event)
{
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame frame;
    initStyleOption(&frame);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &painter, this);
    const QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &frame, this)
                           .marginsRemoved(textMargins())
                           .adjusted(2, 0, -3, 0);
    painter.setClipRect(area);
    painter.setFont(font());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.drawText(area, int(m_alignment | Qt::AlignVCenter), PaintedText());
}
