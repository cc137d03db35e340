/*
 * Writes a grid to a spreadsheet in two layers. ExportaGridExcel settles the file name with the
 * user and then hands it to ExportaGridParaArquivo, which reads the grid and reports failures by
 * exception. There the visible columns fix the sheet's column order, and headings, widths and
 * fields all follow that one list. The dataset is fetched in full before its rows are counted.
 */
#include "framework/U_ExportaGridExcel.h"

#include "platform/DialogService.h"
#include "platform/TCustomGridView.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SheetWriter.h"
#include "platform/core/TDataSet.h"
#include "platform/core/TDataSource.h"
#include "platform/cxGridDBTableView.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

// The unit's texts, in the context the translation files keep them under.
struct Textos
{
    Q_DECLARE_TR_FUNCTIONS(U_RotinasArquivo)
};

// A banded view is asked through ColumnShown; any other view goes by the column's own Visible
// flag. The grid's column order is kept.
std::vector<TGridColumn *> colunasVisiveis(TCustomGridView &grid)
{
    auto *bandas = dynamic_cast<TcxGridDBBandedTableView *>(&grid);
    std::vector<TGridColumn *> colunas;
    for (int i = 0; i < grid.ColumnCount(); ++i) {
        TGridColumn *c = grid.Column(i);
        if (bandas ? bandas->ColumnShown(c) : c->Visible())
            colunas.push_back(c);
    }
    return colunas;
}

// A null value leaves its cell unwritten. Numbers and dates go out as typed values, so the sheet
// can calculate with them; the remaining types go out as the field's display text.
void escreveCelula(TSheetWriter &xls, int linha, int coluna, const TField &campo, const QVariant &valor)
{
    if (VariantText::IsNull(valor))
        return;
    switch (campo.DataType()) {
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftLargeint: xls.WriteInteger(linha, coluna, VariantText::AsLargeInt(valor)); break;
    case TFieldType::ftFloat:
    case TFieldType::ftCurrency:
    case TFieldType::ftBCD: xls.WriteNumber(linha, coluna, VariantText::AsFloat(valor)); break;
    case TFieldType::ftDate:
    case TFieldType::ftDateTime:
    case TFieldType::ftTime: xls.WriteDateTime(linha, coluna, VariantText::AsDateTime(valor)); break;
    default: xls.WriteText(linha, coluna, campo.DisplayTextOf(valor)); break;
    }
}

} // namespace

void ExportaGridParaArquivo(TCustomGridView &grid, const QString &arquivo)
{
    // Upper-casing makes "lista.xls" and "lista.XLS" choose the same format.
    const QString extensao = QFileInfo(arquivo).suffix().toUpper();
    const bool legado = extensao == QLatin1String("XLS");
    if (!legado && extensao != QLatin1String("XLSX"))
        throw Exception(Textos::tr("Extensão de arquivo não suportada!"));
    const std::vector<TGridColumn *> colunas = colunasVisiveis(grid);
    TDataSet *dados = grid.DataSource() ? grid.DataSource()->DataSet() : nullptr;
    // Every row goes to the sheet: a list read on demand brings the rows it
    // has not read in one statement, not a window at a time.
    if (dados)
        dados->FetchAll();
    // Without an open dataset the count is 0 and the sheet gets only its headings. The heading
    // takes a row too, hence the + 1 in the limit check.
    const int linhas = dados && dados->Active() ? dados->RecordCount() : 0;
    // The legacy sheet's limits are checked before anything is written.
    if (legado && (linhas + 1 > kXlsMaxRows || int(colunas.size()) > kXlsMaxColumns))
        throw Exception(Textos::tr("A planilha XLS comporta no máximo %1 linhas e %2 colunas").arg(kXlsMaxRows).arg(kXlsMaxColumns));

    // completeBaseName drops only the last suffix, so "vendas.norte.xlsx" gives "vendas.norte";
    // the XLSX branch keeps at most 31 characters of it.
    auto xls = legado ? NewXlsWriter(arquivo, QFileInfo(arquivo).completeBaseName())
                      : NewXlsxWriter(arquivo, QFileInfo(arquivo).completeBaseName().left(31));
    // Grid widths are divided by 7 with 8.43 as the floor: a width of 70 gives 10, while 40 would
    // give 5.71 and so becomes 8.43.
    for (size_t c = 0; c < colunas.size(); ++c)
        xls->SetColumnWidth(int(c), std::max(8.43, colunas[c]->Width() / 7.0));
    for (size_t c = 0; c < colunas.size(); ++c)
        xls->WriteText(0, int(c), colunas[c]->Caption());
    // Fields are looked up once, in step with colunas. A column without a field holds null here:
    // its heading stays and its cells remain empty.
    std::vector<TField *> campos;
    for (TGridColumn *c : colunas)
        campos.push_back(dados ? dados->FindField(c->FieldName()) : nullptr);
    // Sheet row 0 holds the headings, so dataset row 0 lands on sheet row 1. The loop body runs
    // only when there are rows, which implies dados is set.
    for (int linha = 0; linha < linhas; ++linha)
        for (size_t c = 0; c < colunas.size(); ++c)
            if (campos[c])
                escreveCelula(*xls, linha + 1, int(c), *campos[c], dados->ValueAt(linha, campos[c]->Index()));
    xls->Close();
}

void ExportaGridExcel(TCustomGridView &grid)
{
    // The order matters: index 1 must stay the XLS filter, because the suffix is chosen by it
    // below.
    const QStringList filtros{Textos::tr("Excel XLSX (*.xlsx)"), Textos::tr("Excel XLS (*.xls)")};
    int filtro = 0;
    QString arquivo = DialogService::Instance().SaveFileName(Textos::tr("Exportar dados do grid"), {}, filtros, &filtro);
    if (arquivo.isEmpty())
        return;
    // A name typed without a suffix takes the filter's: "vendas" with filter 1 becomes
    // "vendas.xls". This comes before the existence check, so the question is about the final
    // name.
    if (QFileInfo(arquivo).suffix().isEmpty())
        arquivo += filtro == 1 ? QStringLiteral(".xls") : QStringLiteral(".xlsx");
    if (QFileInfo::exists(arquivo)
        && MessageDlg(Textos::tr("Arquivo já existe. Deseja substituí-lo?"), TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    ExportaGridParaArquivo(grid, arquivo);
    MessageDlg(Textos::tr("Exportação do grid concluída."), TMsgDlgType::mtInformation, mbOK);
}
