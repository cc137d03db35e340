#include "platform/DBCtrls.h"
#include "platform/core/EditMask.h"
#include "platform/Main_StyleRepository.h"
#include "platform/core/FormatSettings.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>

TDBEdit::TDBEdit(QWidget *parent) : TDBControlT<QLineEdit>(parent)
{
    setFont(ModuleFont());
    connect(this, &QLineEdit::textEdited, this, [this] { UserChanged(); });
}

void TDBEdit::ShowField()
{
    const TField *field = Field();
    const QString editMask = field ? field->EditMask : QString();
    if (editMask != m_editMask) {
        m_editMask = editMask;
        setInputMask(TEditMask::Parse(editMask).qtInputMask);
    }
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

bool TDBEdit::elided() const
{
    if (!isReadOnly() || hasFocus() || text().isEmpty())
        return false;
    QStyleOptionFrame option;
    initStyleOption(&option);
    return fontMetrics().horizontalAdvance(displayText()) > textRect(*this, option).width();
}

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
    if (!m_link->Modified())
        Refresh();
    TDBControlT<QLineEdit>::focusInEvent(event);
}

TDBMemo::TDBMemo(QWidget *parent) : TDBControlT<QPlainTextEdit>(parent)
{
    setFont(ModuleFont());
    connect(this, &QPlainTextEdit::textChanged, this, [this] { UserChanged(); });
}

void TDBMemo::ShowField()
{
    const TField *field = Field();
    setPlainText(field ? field->AsString() : QString());
}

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
        if (m_readOnly)
            return;
        UserChanged();
        Guarded([this] { UpdateRecord(); });
    });
}

void TDBCheckBox::ShowField()
{
    const TField *field = Field();
    setChecked(field && !field->IsNull() && field->AsString() == ValueChecked);
}

void TDBCheckBox::WriteField()
{
    m_link->WriteText(isChecked() ? ValueChecked : ValueUnchecked);
}

void TDBCheckBox::nextCheckState()
{
    if (!m_readOnly)
        QCheckBox::nextCheckState();
}
