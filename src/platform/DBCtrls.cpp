/*
 * Moves values between dataset fields and Qt widgets. When the data link reports a change, Refresh
 * calls the control's ShowField; when the user changes the widget, UserChanged asks the link for
 * edit state, and UpdateRecord later calls WriteField if the link is modified. Some Qt signals
 * also fire when ShowField fills the widget, and the flag Refresh sets around it keeps those from
 * counting as user edits. The lookup combo and the check box call UpdateRecord at once, while the
 * other controls here leave it to the link or the base class.
 */
#include "platform/DBCtrls.h"
#include "platform/core/EditMask.h"
#include "platform/Main_StyleRepository.h"
#include "platform/core/FormatSettings.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>
#include <QValidator>
#include <functional>

TDBEdit::TDBEdit(QWidget *parent) : TDBControlT<QLineEdit>(parent)
{
    setFont(ModuleFont());
    // textEdited is emitted for the user's typing but not for setText, so showing a value never
    // starts an edit.
    connect(this, &QLineEdit::textEdited, this, [this] { UserChanged(); });
}

namespace {

// What an edit of the field lets the user type: a whole number takes
// digits and a sign, a decimal also the decimal separator and an exponent;
// any other field every character.
bool validChar(const TField &field, QChar c)
{
    if (!field.IsNumeric())
        return true;
    if (c.isDigit() || c == QLatin1Char('+') || c == QLatin1Char('-'))
        return true;
    return IsFloatType(field.DataType())
           && (c == FormatSettings().DecimalSeparator || c == QLatin1Char('E') || c == QLatin1Char('e'));
}

// Refuses a text holding a character the test does not take, so a typed
// or pasted letter never reaches a number's edit.
class TValidChars final : public QValidator
{
public:
    TValidChars(std::function<bool(QChar)> valid, QObject *parent) : QValidator(parent), m_valid(std::move(valid)) {}
    // Invalid makes QLineEdit reject the whole change, so one wrong character refuses an entire
    // paste. Characters are judged singly, not the number's form: "1E" passes while the user is on
    // the way to "1E5". An empty text is accepted, so the edit can be cleared.
    State validate(QString &input, int &) const override
    {
        for (const QChar c : input) {
            if (!m_valid(c))
                return Invalid;
        }
        return Acceptable;
    }

private:
    std::function<bool(QChar)> m_valid;
};

} // namespace

void TDBEdit::SetSomenteDigitos(bool somente)
{
    m_somenteDigitos = somente;
    applyValidChars(Field());
}

// Installs or removes the validator to suit the field, and may be called repeatedly. With an edit
// mask there is no validator, even when only digits are asked for.
void TDBEdit::applyValidChars(const TField *field)
{
    const bool restricted = m_editMask.isEmpty() && (m_somenteDigitos || (field && field->IsNumeric()));
    if (!restricted) {
        if (const QValidator *v = validator()) {
            // Detached before it is deleted, so the edit never holds a dangling validator.
            setValidator(nullptr);
            delete v;
        }
        return;
    }
    // An installed validator stays, since its test reads the current field and digit setting
    // itself.
    if (validator())
        return;
    // The field the edit shows may change (another dataset); the test reads
    // it at each character.
    setValidator(new TValidChars(
        [this](QChar c) {
            if (m_somenteDigitos)
                return c.isDigit();
            const TField *f = Field();
            return !f || validChar(*f, c);
        },
        this));
}

void TDBEdit::ShowField()
{
    const TField *field = Field();
    const QString editMask = field ? field->EditMask : QString();
    // The mask is set again only when it differs, and before the text, because QLineEdit fits a
    // text to the mask in force.
    if (editMask != m_editMask) {
        m_editMask = editMask;
        setInputMask(TEditMask::Parse(editMask).qtInputMask);
    }
    applyValidChars(field);
    // A masked value shows as typed, in the mask; otherwise the plain value
    // while typing and the formatted one after.
    setText(!field ? QString() : hasFocus() || !editMask.isEmpty() ? field->AsString() : field->DisplayText());
    // A long value shows its start, not its tail.
    if (!hasFocus())
        setCursorPosition(0);
    updateToolTip();
}

static QRect textRect(const QLineEdit &edit, const QStyleOptionFrame &option)
{
    // QLineEdit's own text margin is 2 pixels on each side.
    return edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit)
        .marginsRemoved(edit.textMargins())
        .adjusted(2, 0, -2, 0);
}

// True only for a read-only, unfocused edit whose text is wider than its text area, such as 150
// pixels of text in 100. With the focus the normal painting returns, so the user can scroll
// through the text.
bool TDBEdit::elided() const
{
    if (!isReadOnly() || hasFocus() || text().isEmpty())
        return false;
    QStyleOptionFrame option;
    initStyleOption(&option);
    return fontMetrics().horizontalAdvance(displayText()) > textRect(*this, option).width();
}

// m_ownToolTip records that the present tip was set here, so a tip set by other code is not
// cleared when the text fits.
void TDBEdit::updateToolTip()
{
    if (elided()) {
        setToolTip(displayText());
        m_ownToolTip = true;
    } else if (m_ownToolTip) {
        setToolTip(QString());
        m_ownToolTip = false;
    }
}

void TDBEdit::resizeEvent(QResizeEvent *event)
{
    TDBControlT<QLineEdit>::resizeEvent(event);
    updateToolTip();
}

// Cut text is drawn here in place of QLineEdit's painting: first the style's panel, then the
// shortened text in the same rectangle elided() measured.
void TDBEdit::paintEvent(QPaintEvent *event)
{
    if (!elided()) {
        TDBControlT<QLineEdit>::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame option;
    initStyleOption(&option);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
    const QRect r = textRect(*this, option);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.drawText(r, int(Qt::AlignLeft | Qt::AlignVCenter),
                     fontMetrics().elidedText(displayText(), Qt::ElideRight, r.width()));
}

void TDBEdit::WriteField()
{
    if (m_editMask.isEmpty())
        m_link->WriteText(text());
    else
        m_link->WriteText(TEditMask::Parse(m_editMask).StoredText(displayText()));
}

void TDBEdit::focusInEvent(QFocusEvent *event)
{
    // Swaps the formatted text for the plain value to type in. Pending changes are left alone, as
    // a refresh would overwrite them.
    if (!m_link->Modified())
        Refresh();
    TDBControlT<QLineEdit>::focusInEvent(event);
}

TDBMemo::TDBMemo(QWidget *parent) : TDBControlT<QPlainTextEdit>(parent)
{
    setFont(ModuleFont());
    // textChanged also fires on setPlainText; UserChanged ignores it while a refresh is running.
    connect(this, &QPlainTextEdit::textChanged, this, [this] { UserChanged(); });
}

void TDBMemo::ShowField()
{
    const TField *field = Field();
    setPlainText(field ? field->AsString() : QString());
}

// The minimum date stands for empty, so 30 December 1899 cannot be entered as a real date. Qt
// shows the special text at the minimum, and it has to be a space because an empty one turns the
// feature off.
TNullableDateEdit::TNullableDateEdit(QWidget *parent) : QDateEdit(parent)
{
    setFont(ModuleFont());
    setDisplayFormat(QtDateFormat(FormatSettings().ShortDateFormat));
    setCalendarPopup(true);
    setMinimumDate(QDate(1899, 12, 30));
    setSpecialValueText(QStringLiteral(" "));
    setDate(minimumDate());
}

TcxDBDateEdit::TcxDBDateEdit(QWidget *parent) : TDBControlT<TNullableDateEdit>(parent)
{
    connect(this, &QDateEdit::dateChanged, this, [this] { UserChanged(); });
}

void TcxDBDateEdit::ShowField()
{
    const TField *field = Field();
    SetDate(field && !field->IsNull() ? field->AsDateTime().date() : QDate());
}

// An empty edit writes Null. A pure date field receives the date, other types the start of that
// day, since the control holds no time.
void TcxDBDateEdit::WriteField()
{
    const QDate date = Date();
    const TField *field = Field();
    if (!field)
        return;
    if (!date.isValid())
        m_link->WriteValue(QVariant());
    else if (field->DataType() == TFieldType::ftDate)
        m_link->WriteValue(date);
    else
        m_link->WriteValue(date.startOfDay());
}

void TReadOnlyComboBox::showPopup()
{
    if (!m_readOnly)
        QComboBox::showPopup();
}

void TReadOnlyComboBox::keyPressEvent(QKeyEvent *event)
{
    // Tab and Backtab still pass, so the keyboard can leave a read-only combo.
    const bool navigation = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (m_readOnly && !navigation) {
        event->ignore();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void TReadOnlyComboBox::wheelEvent(QWheelEvent *event)
{
    if (m_readOnly) {
        // An ignored wheel event goes on to the parent, so a surrounding scroll area can still
        // scroll.
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

TDBLookupComboBox::TDBLookupComboBox(QWidget *parent) : TDBControlT<TReadOnlyComboBox>(parent)
{
    setFont(ModuleFont());
    // As wide as its longest entry, so no choice shows cut.
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // activated comes only from the user's choice, not from setCurrentIndex, so showing a record
    // writes nothing back.
    connect(this, qOverload<int>(&QComboBox::activated), this, [this] {
        UserChanged();
        Guarded([this] { UpdateRecord(); });
    });
}

void TDBLookupComboBox::SetListSource(TDataSource *source, const QString &keyField, const QString &listField)
{
    m_listSource = source;
    m_keyField = keyField;
    m_listField = listField;
    ReloadList();
}

// Each entry shows the list field's formatted text and carries the raw key as its data. Without an
// active list dataset the combo stays empty. The closing Refresh selects the field's entry again,
// as clear() dropped the selection.
void TDBLookupComboBox::ReloadList()
{
    clear();
    TDataSet *list = m_listSource ? m_listSource->DataSet() : nullptr;
    if (list && list->Active()) {
        const TField &key = list->FieldByName(m_keyField);
        const TField &shown = list->FieldByName(m_listField);
        for (int row = 0; row < list->RecordCount(); ++row)
            addItem(shown.DisplayTextOf(list->ValueAt(row, shown.Index())), list->ValueAt(row, key.Index()));
    }
    Refresh();
}

void TDBLookupComboBox::ShowField()
{
    const TField *field = Field();
    int found = -1;
    if (field && !field->IsNull()) {
        for (int i = 0; i < count() && found < 0; ++i) {
            // Compared as text, so key and field need not share a type. The first match wins; a
            // Null or unlisted value leaves index -1, nothing selected.
            if (VariantText::AsString(itemData(i)) == field->AsString())
                found = i;
        }
    }
    setCurrentIndex(found);
}

TDBComboBox::TDBComboBox(QWidget *parent) : TDBControlT<TReadOnlyComboBox>(parent)
{
    setFont(ModuleFont());
    setEditable(true);
    // Fires for typing and for a picked entry alike, and also for setEditText, which UserChanged
    // ignores during a refresh.
    connect(this, &QComboBox::editTextChanged, this, [this] { UserChanged(); });
}

void TDBComboBox::ShowField()
{
    const TField *field = Field();
    setEditText(field ? field->AsString() : QString());
}

TDBCheckBox::TDBCheckBox(QWidget *parent) : TDBControlT<QCheckBox>(parent)
{
    setFont(ModuleFont());
    // A click writes at once, so the handlers that follow read the new value.
    connect(this, &QCheckBox::clicked, this, [this] {
        // Qt emits clicked even when nextCheckState left the tick alone, so read-only is tested
        // here too.
        if (m_readOnly)
            return;
        UserChanged();
        Guarded([this] { UpdateRecord(); });
    });
}

void TDBCheckBox::ShowField()
{
    const TField *field = Field();
    // The comparison is exact, case included; Null or another text shows unticked.
    setChecked(field && !field->IsNull() && field->AsString() == ValueChecked);
}

void TDBCheckBox::WriteField()
{
    m_link->WriteText(isChecked() ? ValueChecked : ValueUnchecked);
}

// Qt calls this on a click before it emits clicked, so the handler above already sees the new
// state. Doing nothing keeps a read-only tick unchanged.
void TDBCheckBox::nextCheckState()
{
    if (!m_readOnly)
        QCheckBox::nextCheckState();
}
