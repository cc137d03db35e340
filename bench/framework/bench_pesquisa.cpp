// The lookup dialog over 100 000 entities: opening and a search return
// without fetching every row (the rows read from the driver are printed
// beside the rows the statement holds).
#include "framework/C_PesquisaGlobal5.h"
#include "platform/core/TQuery.h"
#include "support/DbFixture.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QToolButton>
#include <cstdio>

// The measuring happens inside the modal handler: Open blocks while the dialog is up, so the
// handler has to be registered first and takes the opening time on entry. It then fills in the
// search, clicks the button and reads both row counts before cancelling. The results are locals
// captured by reference, printed once Open has returned.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("KALDO_TEST_PGHOST")) {
        std::printf("KALDO_TEST_PGHOST is not set: start the test cluster first (see scripts/test)\n");
        return 0;
    }
    DbFixture db;
    db.dataBase();
    db.exec(QStringLiteral("insert into kaldo_ven.entidade (id_entidade, codigo_entidade, nome) "
                           "select g, g, 'Entidade ' || g from generate_series(1, 100000) g"));
    db.exec(QStringLiteral("analyze kaldo_ven.entidade"));

    ScriptedDialogs dialogs;
    TF_PesquisaGlobal5 dialogo;
    QElapsedTimer timer;
    double abrirMs = 0, pesquisarMs = 0;
    int lidasAoAbrir = 0, lidasNaPesquisa = 0, total = 0, achadas = 0;
    timer.start();
    dialogs.answerModal([&](QWidget &) {
        abrirMs = double(timer.nsecsElapsed()) / 1e6;
        total = dialogo.Query->RecordCount();
        lidasAoAbrir = dialogo.Query->FetchedCount();
        dialogo.ComboBox1->setCurrentText(QStringLiteral("Nome"));
        dialogo.ComboBox2->setCurrentText(QStringLiteral("Contendo"));
        // A 9 occurs in 100,000 - 9^5 = 40,951 of the numbers, so the search still matches far
        // more rows than a screen shows.
        dialogo.Word_Search->setText(QStringLiteral("9"));
        // Restarted here so that filling in the criteria is not timed.
        timer.restart();
        // click() runs directly connected slots before it returns, so the next line measures the
        // finished search.
        dialogo.B_Localiza->click();
        pesquisarMs = double(timer.nsecsElapsed()) / 1e6;
        achadas = dialogo.Query->RecordCount();
        lidasNaPesquisa = dialogo.Query->FetchedCount();
        return int(mrCancel);
    });
    dialogo.Open(QStringLiteral("select codigo_entidade \"Código\", nome \"Nome\" from kaldo_ven.entidade"), 1, 2, 3,
                 pgWordSearch, QStringLiteral("Código"));
    std::printf("open   %8.1f ms  %6d rows, %5d read\n", abrirMs, total, lidasAoAbrir);
    std::printf("search %8.1f ms  %6d rows, %5d read\n", pesquisarMs, achadas, lidasNaPesquisa);
    return 0;
}
