#pragma once
// The console's ticks: every list keeps them in its column SEL (1 ticked,
// 0 not) as edits held in the query's cache. Rows are walked in the grid's
// order and filter, and each grid row finds its query row by the list's id
// column, since document numbers repeat across issuers and series.
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <initializer_list>

class TDataSource;
class TQuery;
class TcxGridDBTableView;

namespace SelecaoGrade {

// One column of a ticked list: its field and whether it is shown.
struct Coluna
{
    const char *campo;
    bool visivel;
};

// The grid's columns over fonte, each named prefixo + field; the tick
// column SEL (1 ticked, 0 not) is the only one the user edits.
void MontarGrade(TcxGridDBTableView *grade, TDataSource *fonte, const QString &prefixo,
                 std::initializer_list<Coluna> colunas);

// Rows of the grid in its order, without the rows its filter hides.
QList<int> LinhasDaGrade(const TcxGridDBTableView &grade);

// The ids of the grid's ticked rows, in the grid's order; rows not yet
// fetched for the screen count too.
QList<QVariant> IdsMarcados(TQuery &lista, const TcxGridDBTableView &grade, const QString &campoId);

// SEL of every shown row becomes novoValor(its SEL).
void MarcarLinhas(TQuery &lista, const TcxGridDBTableView &grade, const QString &campoId,
                  const std::function<int(int)> &novoValor);

// The list is reopened (unsaved ticks are dropped; the rows the grid's
// filter hid stay hidden) and every shown row gets SEL = valor.
void MarcarTodos(TQuery &lista, TcxGridDBTableView &grade, const QString &campoId, int valor);

// After an operation: the list re-read (its rows show what the database
// holds now) with the clerk's ticks as they stood, and no other. A row the
// list ticks by itself when it opens stays unticked unless the clerk had it
// ticked, so the next operation reaches only documents the clerk chose. A
// list that is not open is left alone.
void Remarcar(TQuery &lista, const QString &campoId);

} // namespace SelecaoGrade
