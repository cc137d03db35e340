#pragma once
// The printed list of a list window: the report base with a column-header
// band and a detail band filled from a grid's columns.
#include "framework/U_Relatorio_Default5.h"

class TForm;
class TDBGrid;
class TcxGridDBTableView;
class TcxGridDBBandedTableView;
class TCustomGridView;

class TF_Listagem5 : public TF_Relatorio_Default5
{
public:
    TF_Listagem5();

    TReportBand *ColumnHeaderBand1;
    TReportBand *DetailBand1;

    void CriaRelatorio(TDBGrid &Grid);
    void CriaRelatorio(TcxGridDBTableView &cxGridTV);
    void CriaRelatorio(TcxGridDBBandedTableView &cxGridBDTV);

private:
    enum class Tipo { Classico, Tabela, Bandas };
    void cria(TCustomGridView &grid, Tipo tipo);
    bool paisagem() const { return Report.Page.Orientation == TReportOrientation::poLandscape; }
};

// The width A4 landscape adds to portrait, in 1/96 inch: the footer's
// labels move by it when the list turns.
inline constexpr double kDeslocamentoPaisagem = 328;

// The list window's print button: the printed list of the first of the
// three grids that is set, titled by the translated "Listagem " and the
// window's caption, in the preview; nothing without a grid.
void ImprimeListagem(TForm &lista, TDBGrid *Grid, TcxGridDBTableView *cxGridTV, TcxGridDBBandedTableView *cxGridBandTV);
