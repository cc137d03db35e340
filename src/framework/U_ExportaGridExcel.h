#pragma once
// A grid's visible columns and every row of its dataset (also rows the grid
// has not fetched yet) to a spreadsheet file the user chooses: XLSX, or the
// legacy XLS for a ".xls" name.
#include <QString>

class TCustomGridView;

void ExportaGridExcel(TCustomGridView &grid);
// The export itself, without dialogs; the format follows the extension.
void ExportaGridParaArquivo(TCustomGridView &grid, const QString &arquivo);
