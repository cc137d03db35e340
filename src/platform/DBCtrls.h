#pragma once
// The edit controls of the windows, named as the suite names them: plain
// edits, memos and date edits, and their data-aware twins that show a
// field of a data source and write it back when the focus leaves them or
// when the dataset posts.
#include "platform/TEditControl.h"
#include "platform/TFieldDataLink.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>

// A data-aware control over a Qt widget class.
template<class Base>
class TDBControlT : public TControlT<Base>
{
public:
    explicit TDBControlT(QWidget *parent = nullptr) : TControlT<Base>(parent), m_link(new TFieldDataLink(this))
    {
        m_link->OnDataChange = [this] { Refresh(); };
        m_link->OnUpdateData = [this] { UpdateRecord(); };
    }
    TDataSource *DataSource() const { return m_link->DataSource(); }
    void SetDataSource(TDataSource *source) { m_link->SetDataSource(source); }
    const QString &DataField() const { return m_link->FieldName(); }
    void SetDataField(const QString &name) { m_link->SetFieldName(name); }
    TField *Field() const { return m_link->Field(); }
    TFieldDataLink *DataLink() override { return m_link; }
    void UpdateRecord() override
    {
        if (m_link->Modified())
            WriteField();
    }
    // Shows the field's value again.
    void Refresh()
    {
        m_showing = true;
        ShowField();
        m_showing = false;
    }

protected:
    virtual void ShowField() = 0;
    virtual void WriteField() = 0;
    // The user changed the control: the dataset goes into edit state, or
    // the field's value comes back when it may not be edited.
    void UserChanged()
    {
        if (m_showing)
            return;
        if (!Guarded([this] {
                if (!m_link->Edit())
                    Refresh();
            }))
            Refresh();
    }
    TFieldDataLink *m_link;

private:
    bool m_showing = false;
};

class TEdit : public TControlT<QLineEdit>
{
public:
    using TControlT::TControlT;
    QString ClassName() const override { return QStringLiteral("TEdit"); }
    bool ReadOnly() const override { return isReadOnly(); }
    void SetReadOnly(bool readOnly) override { setReadOnly(readOnly); }
};

class TDBEdit : public TDBControlT<QLineEdit>
{
public:
    explicit TDBEdit(QWidget *parent = nullptr);
    QString ClassName() const override { return QStringLiteral("TDBEdit"); }
    bool ReadOnly() const override { return isReadOnly(); }
    void SetReadOnly(bool readOnly) override
    {
        setReadOnly(readOnly);
        updateToolTip();
    }
    // A text column that holds digits only (GTIN, RNTRC): letters and other
    // characters are refused as they are typed or pasted, as a numeric
    // field's edit refuses what is no part of a number.
    void SetSomenteDigitos(bool somente);

protected:
    void ShowField() override;
    void WriteField() override;
    void focusInEvent(QFocusEvent *event) override;
    // A read-only text longer than the edit shows from its start, cut at
    // the end with an ellipsis, and whole in the tool tip.
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool elided() const;
    void updateToolTip();

    // What the user may type: the mask rules a masked field; otherwise the
    // field's valid characters (and digits only when so set).
    void applyValidChars(const TField *field);

    // The field's edit mask as last applied (QLineEdit's input mask).
    QString m_editMask;
    bool m_ownToolTip = false;
    bool m_somenteDigitos = false;
};

class TcxDBCalcEdit : public TDBEdit
{
public:
    using TDBEdit::TDBEdit;
    QString ClassName() const override { return QStringLiteral("TcxDBCalcEdit"); }
};

class TMemo : public TControlT<QPlainTextEdit>
{
public:
    using TControlT::TControlT;
    QString ClassName() const override { return QStringLiteral("TMemo"); }
    bool ReadOnly() const override { return isReadOnly(); }
    void SetReadOnly(bool readOnly) override { setReadOnly(readOnly); }
    void SetText(const QString &text) { setPlainText(text); }
    QString Text() const { return toPlainText(); }
};

class TDBMemo : public TDBControlT<QPlainTextEdit>
{
public:
    explicit TDBMemo(QWidget *parent = nullptr);
    QString ClassName() const override { return QStringLiteral("TDBMemo"); }
    bool ReadOnly() const override { return isReadOnly(); }
    void SetReadOnly(bool readOnly) override { setReadOnly(readOnly); }

protected:
    void ShowField() override;
    void WriteField() override { m_link->WriteText(toPlainText()); }
};

class TcxDBMemo : public TDBMemo
{
public:
    using TDBMemo::TDBMemo;
    QString ClassName() const override { return QStringLiteral("TcxDBMemo"); }
};

// A date edit that can be empty (Null).
class TNullableDateEdit : public QDateEdit
{
public:
    explicit TNullableDateEdit(QWidget *parent = nullptr);
    // Invalid when empty.
    QDate Date() const { return date() == minimumDate() ? QDate() : date(); }
    void SetDate(const QDate &value) { setDate(value.isValid() ? value : minimumDate()); }
};

class TcxDateEdit : public TControlT<TNullableDateEdit>
{
public:
    using TControlT::TControlT;
    QString ClassName() const override { return QStringLiteral("TcxDateEdit"); }
    bool ReadOnly() const override { return isReadOnly(); }
    void SetReadOnly(bool readOnly) override { setReadOnly(readOnly); }
};

class TcxDBDateEdit : public TDBControlT<TNullableDateEdit>
{
public:
    explicit TcxDBDateEdit(QWidget *parent = nullptr);
    QString ClassName() const override { return QStringLiteral("TcxDBDateEdit"); }
    bool ReadOnly() const override { return isReadOnly(); }
    void SetReadOnly(bool readOnly) override { setReadOnly(readOnly); }

protected:
    void ShowField() override;
    void WriteField() override;
};

class TDBDateEdit : public TcxDBDateEdit
{
public:
    using TcxDBDateEdit::TcxDBDateEdit;
    QString ClassName() const override { return QStringLiteral("TDBDateEdit"); }
};

// A combo box that can be made read-only like an edit.
class TReadOnlyComboBox : public QComboBox
{
public:
    using QComboBox::QComboBox;
    bool IsReadOnly() const { return m_readOnly; }
    void SetComboReadOnly(bool readOnly) { m_readOnly = readOnly; }
    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    bool m_readOnly = false;
};

// A list of another dataset's rows: shows ListField, writes KeyField's value.
class TDBLookupComboBox : public TDBControlT<TReadOnlyComboBox>
{
public:
    explicit TDBLookupComboBox(QWidget *parent = nullptr);
    QString ClassName() const override { return QStringLiteral("TDBLookupComboBox"); }
    bool ReadOnly() const override { return IsReadOnly(); }
    void SetReadOnly(bool readOnly) override { SetComboReadOnly(readOnly); }
    void SetListSource(TDataSource *source, const QString &keyField, const QString &listField);
    // Reads the list dataset's rows again.
    void ReloadList();
    QVariant KeyValue() const { return currentData(); }

protected:
    void ShowField() override;
    void WriteField() override { m_link->WriteValue(currentData()); }

private:
    TDataSource *m_listSource = nullptr;
    QString m_keyField;
    QString m_listField;
};

class TDBComboBox : public TDBControlT<TReadOnlyComboBox>
{
public:
    explicit TDBComboBox(QWidget *parent = nullptr);
    QString ClassName() const override { return QStringLiteral("TDBComboBox"); }
    bool ReadOnly() const override { return IsReadOnly(); }
    void SetReadOnly(bool readOnly) override { SetComboReadOnly(readOnly); }

protected:
    void ShowField() override;
    void WriteField() override { m_link->WriteText(currentText()); }
};

// A check box over a field: ticked while the field's text equals
// ValueChecked; writes ValueChecked or ValueUnchecked when clicked.
class TDBCheckBox : public TDBControlT<QCheckBox>
{
public:
    explicit TDBCheckBox(QWidget *parent = nullptr);
    QString ClassName() const override { return QStringLiteral("TDBCheckBox"); }
    bool ReadOnly() const override { return m_readOnly; }
    void SetReadOnly(bool readOnly) override { m_readOnly = readOnly; }
    QString ValueChecked = QStringLiteral("True");
    QString ValueUnchecked = QStringLiteral("False");

protected:
    void ShowField() override;
    void WriteField() override;
    void nextCheckState() override;

private:
    bool m_readOnly = false;
};
