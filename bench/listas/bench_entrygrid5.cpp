// A list window over 100 000 rows: the time of a filter and of title clicks,
// the statements each prepares (constant whatever the row count) and the
// rows read from the driver (a screenful, not the set; at most one for the
// test query of the filter, which runs the criteria with LIMIT 1).
#include "framework/C_EntryGrid5.h"
#include "framework/C_FiltroGlobal2.h"
#include "framework/core/SecoesSQL.h"
#include "support/DbFixture.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QToolButton>
#include <cstdio>

namespace {

// A minimal list over bench_lista, with its view public so that main() can focus and click a
// column.
class Lista : public TF_EntryGrid5
{
public:
    Lista()
    {
        // The fixed order starts out as the last line of the SQL, the line main() prints after
        // each title click.
        MainTable.SQL.SetLines({QStringLiteral("SELECT id, nome, valor FROM bench_lista"), kMarcadorWhere,
                                kMarcadorOrderBy, QStringLiteral("ORDER BY id")});
        Vista = new TcxGridDBTableView(Client());
        // main() picks the clicked column by position, so the order of these calls matters. valor
        // is selected but gets no column, though the filter uses it.
        Vista->AddColumn(QStringLiteral("id"));
        Vista->AddColumn(QStringLiteral("nome"));
        Vista->DataController.SetDataSource(DS_MainTable);
        cxGridTV = Vista;
    }
    TcxGridDBTableView *Vista;
};

} // namespace

int main(int argc, char **argv)
{
    // Set before QApplication is built, since that is when Qt picks the platform plugin; it
    // replaces a value already in the environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Without the cluster the program ends with 0, so a skipped bench does not count as a failure.
    if (qEnvironmentVariableIsEmpty("KALDO_TEST_PGHOST")) {
        std::printf("KALDO_TEST_PGHOST is not set: start the test cluster first (see scripts/test)\n");
        return 0;
    }
    DbFixture db;
    db.dataBase();
    db.exec(QStringLiteral("create table bench_lista (id bigint primary key, nome text, valor numeric(15,2))"));
    // valor runs from 0 to 999 with 100 rows for each value, so 98 900 rows lie above the 10 of
    // the filter's first criterion.
    db.exec(QStringLiteral("insert into bench_lista select g, 'Nome ' || g, g % 1000 from generate_series(1, 100000) g"));
    db.exec(QStringLiteral("analyze bench_lista"));

    ScriptedDialogs dialogs;
    Lista *lista = TForm::Create<Lista>();
    lista->resize(600, 400);
    QElapsedTimer timer;
    timer.start();
    lista->show();
    // Runs the events show() queued, so that the first paint and the rows it reads fall within the
    // open time.
    QCoreApplication::processEvents();
    std::printf("open        %8.1f ms  %6d rows, %5d read, %d prepared\n", double(timer.nsecsElapsed()) / 1e6,
                lista->MainTable.RecordCount(), lista->MainTable.FetchedCount(), lista->MainTable.PrepareCount());

    // If the test query never opens, the filter line shows 0 prepared and -1 rows.
    int testePreparado = 0, testeLidas = -1;
    // Registered before the filter button is clicked, as the modal dialog opens inside that click.
    // Filling in the criteria is therefore part of the filter time.
    dialogs.answerModal([&](QWidget &w) {
        auto &f = static_cast<TF_FiltroGlobal2 &>(w);
        f.Q_Criterio.Append();
        f.Q_Criterio.FieldByName(QStringLiteral("CAMPO")).SetAsString(QStringLiteral("valor"));
        f.Q_Criterio.FieldByName(QStringLiteral("OPERADOR")).SetAsString(QStringLiteral("MAIOR"));
        f.Q_Criterio.FieldByName(QStringLiteral("VALOR1")).SetAsString(QStringLiteral("10"));
        // No Post() precedes this, so the first criterion relies on Append() to store it.
        f.Q_Criterio.Append();
        f.Q_Criterio.FieldByName(QStringLiteral("CONECTOR")).SetAsString(QStringLiteral("OU"));
        f.Q_Criterio.FieldByName(QStringLiteral("CAMPO")).SetAsString(QStringLiteral("nome"));
        f.Q_Criterio.FieldByName(QStringLiteral("OPERADOR")).SetAsString(QStringLiteral("INICIADO"));
        f.Q_Criterio.FieldByName(QStringLiteral("VALOR1")).SetAsString(QStringLiteral("Nome 1"));
        f.Q_Criterio.Post();
        // The test query is opened and closed when OK applies the filter:
        // its open is watched.
        f.QryTeste.AfterOpen = [&](TDataSet &d) {
            // This is the query's running total, not a difference like the figures for MainTable.
            testePreparado = static_cast<TQuery &>(d).PrepareCount();
            testeLidas = d.RecordCount();
        };
        f.B_OK1->click();
        return f.ModalResult();
    });
    const int antes = lista->MainTable.PrepareCount();
    timer.restart();
    // No processEvents() follows, unlike after show() and the title clicks, so painting still
    // queued is left out of the time.
    lista->B_Filtro->click();
    std::printf("filter      %8.1f ms  %6d rows, %5d read, %d prepared; test query %d prepared, %d rows\n",
                double(timer.nsecsElapsed()) / 1e6, lista->MainTable.RecordCount(), lista->MainTable.FetchedCount(),
                lista->MainTable.PrepareCount() - antes, testePreparado, testeLidas);

    // The same column is clicked three times with the filter still applied; the printed SQL line
    // shows the order after each click.
    for (int i = 0; i < 3; ++i) {
        lista->Vista->Controller.SetFocusedColumn(lista->Vista->Columns(1));
        const int preparadas = lista->MainTable.PrepareCount();
        timer.restart();
        lista->CliqueTituloCxGrid(*lista->Vista, lista->Vista->Columns(1));
        QCoreApplication::processEvents();
        std::printf("title click %8.1f ms  %6d rows, %5d read, %d prepared (%s)\n", double(timer.nsecsElapsed()) / 1e6,
                    lista->MainTable.RecordCount(), lista->MainTable.FetchedCount(),
                    lista->MainTable.PrepareCount() - preparadas, qPrintable(lista->MainTable.SQL.Lines().last()));
    }
    timer.restart();
    lista->Ativa_Desativa_Botoes();
    // The rows read are a running total: compare them with the last title click to see whether
    // updating the buttons fetched more.
    std::printf("buttons     %8.3f ms  %5d read\n", double(timer.nsecsElapsed()) / 1e6, lista->MainTable.FetchedCount());
    lista->close();
    // Freed by hand while db and app, destroyed only on return, still exist.
    lista->Free();
    return 0;
}
