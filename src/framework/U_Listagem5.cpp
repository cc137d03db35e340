/*
 * Builds a printable list from a grid's columns and shows it in the preview. The three
 * CriaRelatorio overloads share cria, which binds the grid's dataset to the report and adds a
 * title and a data element for each column, left to right. When a column passes the right edge the
 * page turns to landscape, and a column that still does not fit is dropped. ImprimeListagem picks
 * the grid, sets the title and opens the preview.
 */
#include "framework/U_Listagem5.h"

#include "framework/C_EntryGrid5.h"
#include "framework/U_Preview.h"
#include "platform/DBGrids.h"
#include "platform/Forms.h"
#include "platform/core/TDataSource.h"
#include "platform/cxGridDBTableView.h"

#include <QCoreApplication>

#include <memory>

namespace {

bool numerico(TFieldType t)
{
    switch (t) {
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftFloat:
    case TFieldType::ftCurrency:
    case TFieldType::ftBCD:
    case TFieldType::ftLargeint: return true;
    default: return false;
    }
}

// The next element's left on a band: 10 units right of its rightmost element, 1 on an empty band.
double proximaEsquerda(const TReportBand &band)
{
    // With a first element at 1 and 100 wide, the right edge is 101 and the next element starts at
    // 111.
    return band.ElementCount() == 0 ? 1 : band.RightmostEdge() + 10;
}

} // namespace

// The band heights leave room for the elements cria places: titles end at 2 + 15 = 17 of 20, data
// texts at 1 + 15 = 16 of 17.
TF_Listagem5::TF_Listagem5()
{
    Report.Name = QStringLiteral("Listagem5");
    ColumnHeaderBand1 = &Report.AddBand(TBandKind::ColumnHeader, QStringLiteral("ColumnHeaderBand1"));
    ColumnHeaderBand1->Height = 20;
    DetailBand1 = &Report.AddBand(TBandKind::Detail, QStringLiteral("DetailBand1"));
    DetailBand1->Height = 17;
}

void TF_Listagem5::CriaRelatorio(TDBGrid &Grid) { cria(Grid, Tipo::Classico); }
void TF_Listagem5::CriaRelatorio(TcxGridDBTableView &cxGridTV) { cria(cxGridTV, Tipo::Tabela); }
void TF_Listagem5::CriaRelatorio(TcxGridDBBandedTableView &cxGridBDTV) { cria(cxGridBDTV, Tipo::Bandas); }

void TF_Listagem5::cria(TCustomGridView &grid, Tipo tipo)
{
    TDataSet *dados = grid.DataSource() ? grid.DataSource()->DataSet() : nullptr;
    if (!dados)
        return;
    Report.SetPipeline(QStringLiteral("DataSet"), dados);
    Report.DataPipeline = QStringLiteral("DataSet");
    // The static cast holds because only the banded overload passes Tipo::Bandas. For the other
    // two kinds the pointer stays null and no column is skipped for being hidden.
    auto *bandas = tipo == Tipo::Bandas ? static_cast<TcxGridDBBandedTableView *>(&grid) : nullptr;

    for (int i = 0; i < grid.ColumnCount(); ++i) {
        TGridColumn &coluna = *grid.Column(i);
        if (bandas && !bandas->ColumnShown(&coluna))
            continue;
        // Both positions are taken before anything is added, since the new elements would
        // themselves count in the band's edge.
        const double esquerdaTitulo = proximaEsquerda(*ColumnHeaderBand1);
        const double esquerdaTexto = proximaEsquerda(*DetailBand1);
        auto &titulo = ColumnHeaderBand1->Add(TElementKind::Label, QStringLiteral("QRLabel_%1").arg(i));
        titulo.Text = coluna.Caption();
        titulo.Left = esquerdaTitulo, titulo.Top = 2, titulo.Width = coluna.Width(), titulo.Height = 15;
        titulo.Font.Bold = true, titulo.Transparent = true, titulo.AutoSize = false;
        auto &texto = DetailBand1->Add(TElementKind::DBText, QStringLiteral("QRDBText_%1").arg(i));
        texto.DataField = coluna.FieldName();
        texto.Left = esquerdaTexto, texto.Top = 1, texto.Width = coluna.Width(), texto.Height = 15;

        const TField *campo = coluna.Field();
        const TFieldType tipoCampo = campo ? campo->DataType() : TFieldType::ftUnknown;
        // Numbers are right-aligned in every kind of grid; the table and banded kinds also
        // right-align strings and date-times. A column without a field counts as ftUnknown and
        // keeps the default alignment.
        bool direitaAlinhado = numerico(tipoCampo);
        if (tipo != Tipo::Classico)
            direitaAlinhado = direitaAlinhado || tipoCampo == TFieldType::ftString || tipoCampo == TFieldType::ftDateTime;
        if (direitaAlinhado) {
            titulo.Alignment = TReportAlignment::taRightJustify;
            texto.Alignment = TReportAlignment::taRightJustify;
        }

        // The first column that does not fit turns the page. The paisagem test lets this happen
        // once, so the footer labels are shifted a single time however many columns follow.
        if (texto.Right() > DetailBand1->Width() && !paisagem()) {
            Report.Page.Orientation = TReportOrientation::poLandscape;
            for (TReportElement *rodape : {QRLabel3, QRSysData1, QRLabel4, QRSysData2})
                rodape->Left += kDeslocamentoPaisagem;
            QRShape1->Width = Report.PrintableWidth();
        }
        // The width is read again because the turn may have made room. After a removal the next
        // column is placed from the elements that remain, so a narrower one further on can still
        // be printed.
        if (texto.Right() > DetailBand1->Width()) {
            // Still too wide: the column is not printed.
            ColumnHeaderBand1->Remove(&titulo);
            DetailBand1->Remove(&texto);
        }
    }
}

void ImprimeListagem(TForm &lista, TDBGrid *Grid, TcxGridDBTableView *cxGridTV, TcxGridDBBandedTableView *cxGridBandTV)
{
    if (!Grid && !cxGridTV && !cxGridBandTV)
        return;
    auto listagem = std::make_unique<TF_Listagem5>();
    if (Grid)
        listagem->CriaRelatorio(*Grid);
    else if (cxGridTV)
        listagem->CriaRelatorio(*cxGridTV);
    else
        listagem->CriaRelatorio(*cxGridBandTV);
    listagem->QRLabel1->Text = TF_EntryGrid5::IDS_0() + lista.Caption();
    // The report is a member of listagem, which lives through this call and is destroyed when the
    // function returns.
    MostraPreview(listagem->Report);
}
