/*
 * Builds the tick grid, reads which rows are ticked and rewrites the ticks through the query.
 * Functions that walk the grid fetch all rows first, then follow its visual order and skip hidden
 * rows. Because reopening a query can move rows, ticks, hidden rows and the current row are
 * carried across by id, not by row number.
 */
#include "edoc/SelecaoGrade.h"
#include "edoc/core/SelecaoEdoc.h"
#include "platform/cxGridDBTableView.h"
#include "platform/core/TQuery.h"

#include <QHeaderView>
#include <QSet>

namespace SelecaoGrade {

namespace {

void lerTudo(TQuery &lista)
{
    // Fetches in batches until nothing is left, so later loops see the whole result and not just
    // what the screen has loaded.
    while (lista.CanFetchMore())
        lista.FetchMore(1000);
}

} // namespace

void MontarGrade(TcxGridDBTableView *grade, TDataSource *fonte, const QString &prefixo,
                 std::initializer_list<Coluna> colunas)
{
    grade->SetDataSource(fonte);
    for (const Coluna &c : colunas) {
        TcxGridDBColumn *col = grade->AddColumn(QLatin1String(c.campo), QString());
        col->SetName(prefixo + QLatin1String(c.campo));
        col->SetVisible(c.visivel);
        if (qstrcmp(c.campo, "SEL") == 0) {
            col->SetCheck(1, 0);
            col->SetWidth(24);
        } else {
            col->SetReadOnly(true);
        }
    }
    // Editing is switched on for the whole grid; the read-only flag on the other columns is what
    // confines it to SEL.
    grade->OptionsData.SetEditing(true);
}

QList<int> LinhasDaGrade(const TcxGridDBTableView &grade)
{
    QList<int> linhas;
    const int total = grade.model() ? grade.model()->rowCount() : 0;
    linhas.reserve(total);
    QHeaderView *header = grade.verticalHeader();
    for (int visual = 0; visual < total; ++visual) {
        // Maps screen position to model row: if model row 4 is shown first, position 0 gives 4.
        // Hiding is recorded by model row, so the test comes after the mapping.
        const int logica = header->logicalIndex(visual);
        if (!grade.isRowHidden(logica))
            linhas << logica;
    }
    return linhas;
}

QList<QVariant> IdsMarcados(TQuery &lista, const TcxGridDBTableView &grade, const QString &campoId)
{
    QList<QVariant> ids;
    if (!lista.Active())
        return ids;
    // Settles a row still being edited before its tick is read.
    lista.CheckBrowseMode();
    lerTudo(lista);
    const int colId = lista.FieldByName(campoId).Index();
    const int colSel = lista.FieldByName(QStringLiteral("SEL")).Index();
    for (int linha : LinhasDaGrade(grade)) {
        if (lista.ValueAt(linha, colSel).toString() == QLatin1String("1"))
            ids << lista.ValueAt(linha, colId);
    }
    return ids;
}

void MarcarLinhas(TQuery &lista, const TcxGridDBTableView &grade, const QString &campoId,
                  const std::function<int(int)> &novoValor)
{
    if (!lista.Active())
        return;
    lista.CheckBrowseMode();
    const int colId = lista.FieldByName(campoId).Index();
    const int colSel = lista.FieldByName(QStringLiteral("SEL")).Index();
    lerTudo(lista);
    // Built after the full fetch, so ids from the last batches are found too.
    const IndiceIdLinha indice(lista, colId);
    const int atual = lista.RecNo();
    // The row list is complete before the first edit, so posting changes cannot disturb the walk.
    for (int linhaGrade : LinhasDaGrade(grade)) {
        const int linha = indice.linha(lista.ValueAt(linhaGrade, colId));
        if (linha < 0)
            continue;
        lista.SetRecNo(linha);
        lista.Edit();
        lista.Fields(colSel).SetValue(novoValor(lista.Fields(colSel).AsInteger()));
        lista.Post();
    }
    // Editing moved the current record, so the earlier one is restored; record numbers start at 0
    // and a negative one means there was none.
    if (atual >= 0 && atual < lista.RecordCount())
        lista.SetRecNo(atual);
}

void MarcarTodos(TQuery &lista, TcxGridDBTableView &grade, const QString &campoId, int valor)
{
    // The grid's filter outlives the reopen: the rows it hid stay out.
    QSet<qlonglong> filtrados;
    // Hidden rows are noted by id before closing: if id 50 was hidden at row 3 and returns at row
    // 5, row 5 is hidden.
    if (lista.Active()) {
        const int colId = lista.FieldByName(campoId).Index();
        for (int linha = 0; linha < lista.FetchedCount(); ++linha) {
            if (grade.isRowHidden(linha))
                filtrados.insert(IndiceIdLinha::chave(lista.ValueAt(linha, colId)));
        }
    }
    lista.Close();
    lista.Open();
    lista.First();
    if (!filtrados.isEmpty()) {
        lerTudo(lista);
        const int colId = lista.FieldByName(campoId).Index();
        for (int linha = 0; linha < lista.FetchedCount(); ++linha)
            grade.setRowHidden(linha, filtrados.contains(IndiceIdLinha::chave(lista.ValueAt(linha, colId))));
    }
    // The old tick is ignored, and rows hidden just above are left out because the walk skips
    // them.
    MarcarLinhas(lista, grade, campoId, [valor](int) { return valor; });
}

// Works on the query alone, without the grid, so ticks on rows the filter hides are kept as well.
void Remarcar(TQuery &lista, const QString &campoId)
{
    if (!lista.Active())
        return;
    lista.CheckBrowseMode();
    lerTudo(lista);
    QSet<qlonglong> marcados;
    {
        const int colId = lista.FieldByName(campoId).Index();
        const int colSel = lista.FieldByName(QStringLiteral("SEL")).Index();
        for (int linha = 0; linha < lista.FetchedCount(); ++linha) {
            if (lista.ValueAt(linha, colSel).toString() == QLatin1String("1"))
                marcados.insert(IndiceIdLinha::chave(lista.ValueAt(linha, colId)));
        }
    }
    // The clerk's current row stays current (the NFS-e tab acts on it).
    const QVariant atual = lista.IsEmpty() ? QVariant() : lista.FieldByName(campoId).Value();
    lista.Close();
    lista.Open();
    lerTudo(lista);
    const int colId = lista.FieldByName(campoId).Index();
    const int colSel = lista.FieldByName(QStringLiteral("SEL")).Index();
    const IndiceIdLinha indice(lista, colId);
    for (int linha = 0; linha < lista.FetchedCount(); ++linha) {
        const int valor = marcados.contains(IndiceIdLinha::chave(lista.ValueAt(linha, colId))) ? 1 : 0;
        // Only rows that differ are edited. A row that opens with SEL 1 but whose id was not
        // ticked before is set to 0; one already right is left untouched.
        if (lista.ValueAt(linha, colSel).toInt() == valor)
            continue;
        lista.SetRecNo(linha);
        lista.Edit();
        lista.Fields(colSel).SetValue(valor);
        lista.Post();
    }
    // If the earlier row is gone from the reopened list, or there was none, the first row becomes
    // current.
    const int linhaAtual = atual.isNull() ? -1 : indice.linha(atual);
    if (linhaAtual >= 0)
        lista.SetRecNo(linhaAtual);
    else if (!lista.IsEmpty())
        lista.First();
}

} // namespace SelecaoGrade
