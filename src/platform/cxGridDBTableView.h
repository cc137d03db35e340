#pragma once
// The table views of the grid library: a data controller over a data
// source, a controller with the focused column, the editing option and a
// style sheet; the banded view adds bands of columns under a band header.
#include "platform/TCustomGridView.h"

using TcxGridDBColumn = TGridColumn;
using TcxCustomGridColumn = TGridColumn;

class TcxGridDBTableView : public TCustomGridView
{
    Q_OBJECT

public:
    explicit TcxGridDBTableView(QWidget *parent = nullptr);

    TcxGridDBColumn *Columns(int index) const { return Column(index); }
    // A column bound to a field.
    TcxGridDBColumn *AddColumn(const QString &fieldName, const QString &caption = {}, int width = 64);

    struct TDataController
    {
        TcxGridDBTableView *view;
        TDataSource *DataSource() const { return view->DataSource(); }
        void SetDataSource(TDataSource *source) { view->SetDataSource(source); }
        TDataSet *DataSet() const;
        void CreateAllItems() { view->CreateAllColumns(); }
    } DataController{this};

    struct TController
    {
        TcxGridDBTableView *view;
        TcxGridDBColumn *FocusedColumn() const { return view->FocusedColumn(); }
        void SetFocusedColumn(TcxGridDBColumn *column) { view->SetFocusedColumn(column); }
    } Controller{this};

    struct TOptionsData
    {
        TcxGridDBTableView *view;
        bool Editing() const { return !view->ReadOnly(); }
        void SetEditing(bool editing) { view->SetReadOnly(!editing); }
    } OptionsData{this};
};

struct TcxGridBand
{
    QString Caption;
    bool Visible = true;
};

class TBandHeader;

class TcxGridDBBandedTableView : public TcxGridDBTableView
{
    Q_OBJECT

public:
    explicit TcxGridDBBandedTableView(QWidget *parent = nullptr);
    ~TcxGridDBBandedTableView() override;

    int BandCount() const { return int(m_bands.size()); }
    TcxGridBand &Bands(int index) { return m_bands[index]; }
    const TcxGridBand &Bands(int index) const { return m_bands[index]; }
    int CreateBand(const QString &caption);
    void SetBandVisible(int index, bool visible);
    // Visible and in a visible band.
    bool ColumnShown(const TGridColumn *column) const;
    // The band's span in viewport pixels (for the band header).
    QRect BandRect(int index) const;

protected:
    void ColumnsLaidOut() override;
    int TitlesHeight() const override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;

private:
    QList<TcxGridBand> m_bands;
    TBandHeader *m_bandHeader;
    bool m_placing = false;
};
