#pragma once
// One column of a data grid: the field it shows and how.
#include <QString>
#include <QVariant>
#include <functional>

class TCustomGridView;
class TField;

enum class TcxDataSortOrder { soNone, soAscending, soDescending };

class TGridColumn
{
public:
    explicit TGridColumn(TCustomGridView *view) : m_view(view) {}
    virtual ~TGridColumn() = default;
    TGridColumn(const TGridColumn &) = delete;
    TGridColumn &operator=(const TGridColumn &) = delete;

    TCustomGridView *View() const { return m_view; }
    int Index() const;
    // The field of the view's dataset, nullptr when closed or not found.
    TField *Field() const;

    const QString &Name() const { return m_name; }
    void SetName(const QString &name) { m_name = name; }
    const QString &FieldName() const { return m_fieldName; }
    void SetFieldName(const QString &name);
    // The title; the field's display name when none was given.
    QString Caption() const;
    void SetCaption(const QString &caption);
    int Width() const { return m_width; }
    void SetWidth(int width);
    bool Visible() const { return m_visible; }
    void SetVisible(bool visible);
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
    TcxDataSortOrder SortOrder() const { return m_sortOrder; }
    void SetSortOrder(TcxDataSortOrder order);
    // A check column shows a box ticked when the value is ValueChecked.
    bool IsCheck() const { return m_check; }
    void SetCheck(const QVariant &valueChecked = 1, const QVariant &valueUnchecked = 0);
    const QVariant &ValueChecked() const { return m_valueChecked; }
    const QVariant &ValueUnchecked() const { return m_valueUnchecked; }
    // After the user changed the column's value in a cell (a tick, a typed
    // value), once the row was written; runs under the event guard.
    std::function<void()> OnEditValueChanged;
    // A button in the column's cells: beside the value (the ellipsis or
    // search button of an editable column) or filling the cell (a column
    // that only starts an action for its row). A click makes the row
    // current and runs OnButtonClick under the event guard; a disabled
    // button is drawn greyed and ignores clicks.
    enum class TButtonKind { None, Beside, WholeCell };
    void SetButton(TButtonKind kind, const QString &caption = QStringLiteral("..."));
    TButtonKind ButtonKind() const { return m_buttonKind; }
    const QString &ButtonCaption() const { return m_buttonCaption; }
    bool ButtonEnabled() const { return m_buttonEnabled; }
    void SetButtonEnabled(bool enabled);
    std::function<void()> OnButtonClick;
    // Banded views: the band the column sits in.
    int BandIndex() const { return m_bandIndex; }
    void SetBandIndex(int band);

private:
    void changed();

    TCustomGridView *m_view;
    QString m_name;
    QString m_fieldName;
    QString m_caption;
    int m_width = 64;
    bool m_visible = true;
    bool m_readOnly = false;
    TcxDataSortOrder m_sortOrder = TcxDataSortOrder::soNone;
    bool m_check = false;
    QVariant m_valueChecked;
    QVariant m_valueUnchecked;
    int m_bandIndex = 0;
    TButtonKind m_buttonKind = TButtonKind::None;
    QString m_buttonCaption;
    bool m_buttonEnabled = true;
};
